#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"

namespace engine {
class Object;
}
namespace toolkit {
class Label;
class Sprite;
class SpriteAnimation;
}  // namespace toolkit

namespace ui {

// What both forms of the item cell share: the square item slot of bags, reward lists, shops
// and equipment screens, filled by the scripts from a table of display keys. The children are
// looked up by path below the cell's object when the cell is set up (a missing one makes its
// operations do nothing).
class ItemCellParts {
public:
    engine::Ref<toolkit::Sprite> Icon;
    engine::Ref<toolkit::Sprite> mask;
    engine::Ref<toolkit::Label> Num;
    engine::Ref<toolkit::Sprite> Bind;
    engine::Ref<toolkit::Sprite> select;
    engine::Ref<toolkit::Sprite> up;
    engine::Ref<toolkit::Sprite> suitBg;
    engine::Ref<toolkit::Sprite> suit;
    engine::Ref<toolkit::Label> level;
    engine::Ref<engine::Object> effectGO;
    engine::Ref<engine::Object> star;

    script::LuaTableRef DataLuaTable;
    script::LuaFunctionRef OnClickGo;
    bool isShowTips = true;
    int EDBType = 0;
    std::string pathStr;

    // Shows the row of stars up to the level (0 hides the row).
    void SetStar(int starLevel);
    // The upgrade arrow: shown above 0, its sprite chosen by 1, 2 or 3.
    void SetUp(int i);
    void SetMask(int n);
    void SetSuit(bool active, const std::string& bgSprite, const std::string& suitSprite);
    void SetLevel(bool active, const std::string& text);
    // Deactivates the cell's effects, then places one effect holder for every id of the text
    // (ids split by "|" and ","); the effect parent shows when the text is not empty. A piece
    // that is no decimal integer is an error for the caller (std::invalid_argument).
    void SetEffectView(const std::string& effectText);

    // Minutes (not limited to an hour) and seconds: 125 gives "02:05", 3,725 "62:05".
    static std::string ToTimeFormatHHMMSS(int seconds);
    // The object's name behind the names of its ancestors, joined by "/", below "UI Root".
    static std::string PrintPath(const engine::Object* object);

protected:
    // Looks up the children both forms have.
    void findCommonParts(engine::Object& cell, bool starOptional);
    // Applies the keys of the table both forms read, in the table's order; `requireNumber`
    // runs between "qualityBg" and "effectStr" for the extended form.
    void applyKeys(const script::LuaTableRef& table, bool alwaysShowIcon,
                   const std::function<void(const script::LuaTableRef&)>& requireNumber);
    virtual void SetColorBgParts(const std::optional<std::string>& name) = 0;
    virtual void SetFragmentParts(bool on) = 0;
    void setIconParts(const std::optional<std::string>& name, bool showEmpty);
    // The border animation objects in red, orange, pink order (none when any is missing).
    void showBorderFor(const std::string* frameName, engine::Object* red, engine::Object* orange,
                       engine::Object* pink);

    ItemCellParts() = default;
    ItemCellParts(const ItemCellParts&) = default;
    virtual ~ItemCellParts() = default;
};

// The item cell as a plain object: it makes its own engine object from the view manager's
// item-cell template under the parent the script names. Its engine object keeps it (through
// the object's MonoData); Destroy lets go of the object without destroying it, which its
// parent's owner does. A cell made without a parent has no object and does nothing.
class ItemCell : public engine::Tracked, public ItemCellParts {
public:
    // Makes a cell under the parent (none: a cell without an object).
    static ItemCell* Create(engine::Object* parentGo);
    ~ItemCell() override;

    engine::Ref<engine::Object> gameObject;
    engine::Ref<engine::Object> parentGo;
    engine::Ref<toolkit::Sprite> BG;
    engine::Ref<toolkit::Sprite> Dark;
    engine::Ref<toolkit::Sprite> Fragment;  // the darkening sprite
    engine::Ref<engine::Object> Expired;
    engine::Ref<engine::Object> m_tranferMark;
    engine::Ref<toolkit::SpriteAnimation> m_redQualityEffect;
    engine::Ref<toolkit::SpriteAnimation> m_orangeQualityEffect;
    engine::Ref<toolkit::SpriteAnimation> m_pinkQualityEffect;
    std::string normalBG = "boxbg11_cm";

    void SetParent(engine::Object* parent);
    void Destroy();

    void SetLuaData(const script::LuaTableRef& table);
    // The older feeder: "item_count" (a count of "1" shows nothing) and "item_bind".
    void SetData(const script::LuaTableRef& table);
    void SetIcon(const std::optional<std::string>& name) { setIconParts(name, false); }
    void SetColorBg(const std::optional<std::string>& name) { SetColorBgParts(name); }
    void SetNumber(int number);
    void SetFragment(bool on) { SetFragmentParts(on); }
    void SetSelect(bool flag);
    bool IsSelect() const;
    void SetEBD(int type);
    void SetNormalBG(const std::string& name) { normalBG = name; }
    void SetDarkVisible(bool flag);
    void SetExpired(bool flag);
    void SetTransferMark(bool flag);
    void ShowBD();
    void SetLock(bool) { SetData(nullptr); }
    // Kept for the scripts; they do nothing.
    void OnClickLock() {}
    void OnClickDelete() {}
    void OnClickAdd() {}
    void SetAdd(bool) {}
    void SetDeleteVisible(bool) {}

    void OnClickIcon(engine::Object* clicked);

    // Drops the cells that are gone from the list of cells made, and writes the live ones to
    // the engine log.
    static void ShowICNow();
    static std::vector<engine::Ref<ItemCell>>& wkList();

protected:
    void SetColorBgParts(const std::optional<std::string>& name) override;
    void SetFragmentParts(bool on) override;

private:
    ItemCell() = default;
    void build(engine::Object& parent);
    void clearDisplay();
    void releaseHandlers();
};

// The item cell as a behaviour on a ready-made slot inside a view's template. It adds
// darkening by a requirement count, a native click action and the "Source" tip of a darkened
// cell.
class ItemCellEx : public engine::Cloneable<ItemCellEx>, public ItemCellParts {
public:
    ItemCellEx() = default;
    ItemCellEx(const ItemCellEx&) = default;

    engine::Ref<toolkit::Sprite> BD;
    engine::Ref<engine::Object> Dark;
    engine::Ref<toolkit::Sprite> Fragment;  // the upgrade arrow's sprite
    engine::Ref<engine::Object> m_redQualityEffectGo;
    engine::Ref<engine::Object> m_orangeQualityEffectGo;
    engine::Ref<engine::Object> m_pinkQualityEffectGo;
    engine::Ref<toolkit::SpriteAnimation> m_redQualityEffect;
    engine::Ref<toolkit::SpriteAnimation> m_orangeQualityEffect;
    engine::Ref<toolkit::SpriteAnimation> m_pinkQualityEffect;
    script::LuaFunctionRef OnClickLockGo;
    int LockTimeInt = 0;
    std::function<void(const script::LuaTableRef&)> _onClickDelegate;
    int requireNumber = 0;
    int state = 0;

    void SetLuaData(const script::LuaTableRef& table);
    void SetIcon(const std::optional<std::string>& name) { setIconParts(name, true); }
    void SetColorBg(const std::optional<std::string>& name) { SetColorBgParts(name); }
    // Always shown: below 10,000 the number, else the ten-thousands followed by "만".
    void SetNumber(int number);
    // Wraps the count in the colour markup, for a colour of exactly six characters.
    void SetNumberColor(const std::string& color);
    void SetFragment(bool on) { SetFragmentParts(on); }
    void SetSelect(bool flag);
    bool IsSelect() const;
    void SetEBD(int type);
    void SetDarkVisible(bool flag);
    void setRequireNumber(int n);
    void SetBindIconActive(bool flag);
    void ShowBD();
    void CleanBG();
    void SetLock(bool) {}
    void SetDeleteVisible(bool) {}
    void SetCD(float) {}

    void OnClickIcon(engine::Object* clicked);
    // Looks up the parts below the cell's object (when it is created, and again once a
    // template has built the parts' components).
    void findParts();

    static void ShowICNow();
    static std::vector<engine::Ref<ItemCellEx>>& wkList();

protected:
    void onCreated() override;
    void onDestroyed() override;
    void SetColorBgParts(const std::optional<std::string>& name) override;
    void SetFragmentParts(bool on) override;
};

}  // namespace ui
