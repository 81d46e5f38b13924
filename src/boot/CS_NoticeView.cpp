#include "boot/CS_NoticeView.h"

#include <algorithm>

#include "engine/PerRun.h"
#include "engine/Transform.h"
#include "toolkit/EventDelegate.h"
#include "toolkit/Label.h"
#include "toolkit/Tween.h"

void CS_NoticeView::onCreated() {
    _MsgGo = object().findChild("MsgGo");
    _MsgItemTplGo = object().findChild("MsgGo/Item");
}

engine::Object* CS_NoticeView::GetMsgItemGo() {
    auto& pool = CS_NoticeViewController::Instance()._MsgGoPoolList;
    while (!pool.empty()) {
        engine::Ref<engine::Object> first = pool.front();
        pool.erase(pool.begin());
        if (first) return first.get();
    }
    if (!_MsgItemTplGo || !_MsgGo) return nullptr;
    engine::Object& copy = engine::Object::instantiate(*_MsgItemTplGo, _MsgGo.get());
    copy.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    if (copy.getBehaviour<NoticeMsgItem>() == nullptr) copy.addBehaviour<NoticeMsgItem>();
    return &copy;
}

void NoticeMsgItem::onCreated() {
    if (engine::Object* bg = object().findChild("BG"))
        _tweenPosition = bg->getBehaviour<toolkit::TweenPosition>();
    _tweenAlpha = object().getBehaviour<toolkit::TweenAlpha>();
    if (engine::Object* label = object().findChild("BG/Label"))
        _ContentLab = label->getBehaviour<toolkit::Label>();
}

void NoticeMsgItem::show() {
    _isShow = true;
    CS_NoticeViewController::Instance()._curMsgGoList.emplace_back(&object());
    object().setActive(true);
    if (_ContentLab) _ContentLab->setText(_contentMsg);
    for (toolkit::Tweener* tween : {static_cast<toolkit::Tweener*>(_tweenPosition.get()),
                                    static_cast<toolkit::Tweener*>(_tweenAlpha.get())}) {
        if (tween == nullptr) continue;
        tween->resetToBeginning();
        tween->playForward();
    }
    if (_tweenAlpha && !hideRegistered_) {
        _tweenAlpha->onFinished.emplace_back(this, &NoticeMsgItem::hide);
        hideRegistered_ = true;
    }
}

void NoticeMsgItem::hide() {
    _isShow = false;
    object().setActive(false);
    CS_NoticeViewController& controller = CS_NoticeViewController::Instance();
    std::erase(controller._curMsgGoList, engine::Ref<engine::Object>(&object()));
    std::erase(controller._MsgGoPoolList, nullptr);
    if (controller._MsgGoPoolList.size() >= CS_NoticeViewController::MAX_MSG_COUNT)
        engine::Object::destroy(&object());
    else
        controller._MsgGoPoolList.emplace_back(&object());
}

CS_NoticeViewController& CS_NoticeViewController::Instance() {
    struct Slot {
        CS_NoticeViewController controller;
        bool ready = false;
    };
    Slot& slot = engine::perRun<Slot>();
    if (!slot.ready) {
        slot.ready = true;
        slot.controller.Init();
    }
    return slot.controller;
}

void CS_NoticeViewController::Init() {
    _viewGo = engine::Object::find("CS_NoticeView");
    if (_viewGo) _view = _viewGo->getBehaviour<CS_NoticeView>();
}

void CS_NoticeViewController::ShowNoticeMsg(const std::string& text) {
    _MsgStrList.push_back(text);
    std::string msg;
    if (!_MsgStrList.empty()) {
        msg = std::move(_MsgStrList.back());
        _MsgStrList.pop_back();
    }
    if (msg.empty() || !_view) return;
    engine::Object* go = _view->GetMsgItemGo();
    if (go == nullptr) return;
    if (auto* item = go->getBehaviour<NoticeMsgItem>()) {
        item->UpdateContent(msg);
        item->show();
        UpdateMsgUIPos();
    }
}

void CS_NoticeViewController::UpdateMsgUIPos() {
    std::erase(_curMsgGoList, nullptr);
    const std::size_t n = _curMsgGoList.size();
    for (std::size_t i = 0; i < n; ++i)
        _curMsgGoList[i]->transform().setLocalPosition(
            {0.0f, static_cast<float>(n - i) * kItemSpacing, 0.0f});
}
