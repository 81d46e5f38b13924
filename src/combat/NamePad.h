#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

#include "combat/INamePad.h"
#include "engine/Ref.h"

namespace actor {
class AbstractActor;
}
namespace data {
struct TplTouxianData;
}
namespace engine {
class Object;
}
namespace toolkit {
class Label;
class Sprite;
class SpriteAnimation;
class TweenPosition;
}  // namespace toolkit

namespace combat {

// The one name pad: widgets of a copy of the interface's name-pad template, found by child
// name, placed above the actor in the user-interface camera's space. Pads are never
// destroyed: dispose parks a pad, which switches its object off 3 s later, and getNamePad
// hands the last parked one out again. Title and emblem objects are parked by object name in
// a pool of their own and reused by any pad. Main thread only.
class NamePad : public INamePad {
public:
    static constexpr int PosIncreaseVal = 25;
    static constexpr float hideObjectTime = 3.0f;

    // A pad for the actor: the last parked one, or a new one from the template.
    static NamePad* getNamePad(actor::AbstractActor* actor, bool isShowBg);
    // Steps the parked pads (the combat renderer does, once a frame, with the unscaled time).
    static void updatePool(float time);
    static const std::vector<NamePad*>& namePadPool();
    // The parking object of titles and emblems, made on first use.
    static engine::Object* titlePoolRoot();
    // The first parked object of that name (taken out of the pool), or none.
    static engine::Object* GetInPool(const std::string& name);
    static void AddToPool(engine::Object* trans);

    NamePad(const NamePad&) = delete;
    NamePad& operator=(const NamePad&) = delete;
    ~NamePad() override;

    // --- INamePad ---
    bool IsDispose() const override { return disposed; }
    void setOffset(const glm::vec3& offsetIn) override { offset = offsetIn; }
    void switchRoot(bool is_ui) override;
    void setName(const std::string& name) override;
    void setUnionName(const std::string& name) override;
    void SetSpouseName(const std::string& name) override;
    void SetServerName(const std::string& name) override;
    void SetBattleTeamName(const std::string& name) override;
    void setTeamFlag(bool state) override { updateName(false, false); }
    void setTitleLevel(int32_t level) override;
    void setLevelUpFlag(bool state) override;
    void setColor(const glm::vec4& color) override;
    void updatePos(const glm::vec3& targetPos) override;
    void setVisible(bool value) override { setVisible(value, false); }
    void setDramaRelevant(bool value) override;
    void SetBackground(bool state) override;
    void setFlag(int32_t state) override;
    void setBuffAnim(const std::string& namePrefix) override { SetBuffAnim(namePrefix); }
    void SetNameTextState(bool state) override;
    void SetBattleTitleLevel(int32_t level) override;
    void SetTitle(std::vector<TitleInfo> titles) override;
    void SetTitleVisible(bool visible) override;
    void ShowTitleMsg(const std::string& msg, const glm::vec3& offset) override;
    void HideTitleMsg() override;
    void update(float time) override;
    void dispose() override;

    // --- the rest ---
    void setVisible(bool value, bool force);
    void resetHideTime() { hideTime = 0; }
    void OnLevelUpClick(engine::Object* go);
    void updateName(bool updateTitleLevel, bool resetTouxianPosition);
    void CheckSpouseNamePosition();
    void CheckTitlePosition();
    void setTouxianRootPos();
    void showTouxian(const data::TplTouxianData& info);
    void SetBuffAnim(const std::string& namePrefix);
    void ReSetflagPicPos(bool isOwner);
    static bool ComparerTitle(const TitleInfo& t1, const TitleInfo& t2) {
        return t1.index > t2.index;
    }
    void ClearTitle();
    // The object of a title: a parked one of its name filled, or a placeholder that its
    // template fills once it has loaded.
    static engine::Object* GetTitle(const TitleInfo& info, NamePad* pad);
    void applyChildrenLayer(int layer);

    engine::Object* object() const { return object_.get(); }
    const std::vector<engine::Ref<engine::Object>>& titleTrans() const { return _titleTrans; }
    engine::Object* touxianEffect() const { return touxianEff.get(); }

    // Widgets by child name.
    engine::Ref<toolkit::Label> nameTxt, unionNameTxt, spouseNameTxt, serverNameTxt,
        battleTeamNameTxt, lab_msg;
    engine::Ref<toolkit::Sprite> flagPic, bg, right, lab_msgBg, lab_msgArrow, battleTitleSprite;
    engine::Ref<toolkit::TweenPosition> flagTween;
    engine::Ref<engine::Object> titleRoot, touxianRoot, battleTitleEffectGO;
    engine::Ref<toolkit::SpriteAnimation> spr_buffAnim;
    engine::Ref<engine::Object> touxianEff;

    bool isShow = false;
    bool disposed = false;
    glm::vec3 offset{0.0f};
    engine::Ref<actor::AbstractActor> actor;
    std::string nameStr, unionNameStr, spouseNameStr, serverNameStr, battleTeamNameStr;
    int32_t titleLevel = 0;
    bool _is_UI = false;
    bool _dramaRelevant = false;
    float hideTime = 0;

private:
    NamePad() = default;
    void bindWidgets();
    void setRowText(engine::Ref<toolkit::Label>& label, std::string& store, const std::string& name,
                    const std::string& shown);
    static void fillTitle(engine::Object& title, const TitleInfo& info);

    engine::Ref<engine::Object> object_;
    std::vector<engine::Ref<toolkit::Label>> infoNameTransList;
    std::vector<engine::Ref<engine::Object>> _titleTrans;
};

}  // namespace combat
