#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace toolkit {
class Label;
class TweenAlpha;
class TweenPosition;
}  // namespace toolkit

// The floating notice host under the UI root: the parent of the notice items ("MsgGo") and
// their template ("MsgGo/Item"). The "Init" state places it; it lives for the whole run.
class CS_NoticeView : public engine::Cloneable<CS_NoticeView> {
public:
    static constexpr const char* kTemplatePath = "external_res/ui/prefab/Login/CS_NoticeView";

    engine::Ref<engine::Object> _MsgGo;
    engine::Ref<engine::Object> _MsgItemTplGo;

    // An item object: the pool's first, or a new copy of the template under "MsgGo" (with a
    // NoticeMsgItem); none without a template.
    engine::Object* GetMsgItemGo();

protected:
    void onCreated() override;
};

// One notice on screen: a label on a panel that slides up and fades out, then goes back to
// the pool.
class NoticeMsgItem : public engine::Cloneable<NoticeMsgItem> {
public:
    std::string _contentMsg;
    bool _isShow = false;
    engine::Ref<toolkit::TweenPosition> _tweenPosition;
    engine::Ref<toolkit::TweenAlpha> _tweenAlpha;
    engine::Ref<toolkit::Label> _ContentLab;

    void UpdateContent(const std::string& text) { _contentMsg = text; }
    void show();
    void hide();

protected:
    void onCreated() override;

private:
    bool hideRegistered_ = false;
};

// The process-wide entry point of the floating notices: shows a text on a pooled item above
// the items already on show.
class CS_NoticeViewController {
public:
    // The most item objects the pool keeps; further ones are destroyed.
    static constexpr std::size_t MAX_MSG_COUNT = 5;
    // The height between two notices on show.
    static constexpr float kItemSpacing = 45.0f;

    // Made on first use, when it looks the host ("CS_NoticeView") up once.
    static CS_NoticeViewController& Instance();

    // Shows one notice; an empty text, or no host, shows nothing.
    void ShowNoticeMsg(const std::string& text);

    engine::Ref<CS_NoticeView> _view;
    engine::Ref<engine::Object> _viewGo;
    std::vector<std::string> _MsgStrList;
    std::vector<engine::Ref<engine::Object>> _MsgGoPoolList;
    std::vector<engine::Ref<engine::Object>> _curMsgGoList;

    void Init();

private:
    // Lays out the items on show: the newest lowest, each older one a spacing higher.
    void UpdateMsgUIPos();
};
