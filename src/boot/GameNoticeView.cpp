#include "boot/GameNoticeView.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "boot/LoginPhaseView.h"
#include "boot/LoginStateMachineMgr.h"
#include "boot/LuaCallSDK.h"
#include "engine/Transform.h"
#include "foundation/TimeManager.h"
#include "toolkit/Grid.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Toggle.h"
#include "ui/UIEventListenerEx.h"

namespace {

std::string textOf(const nlohmann::json& notice, const char* key) {
    auto it = notice.find(key);
    if (it == notice.end()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::optional<long long> orderOf(const nlohmann::json& notice) {
    auto it = notice.find("noticeOrder");
    if (it == notice.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<long long>();
    if (!it->is_string()) return std::nullopt;
    const std::string& s = it->get_ref<const std::string&>();
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void setLabel(engine::Object& at, const char* path, const std::string& text) {
    if (engine::Object* o = at.findChild(path))
        if (auto* label = o->getBehaviour<toolkit::Label>()) label->setText(text);
}

}  // namespace

std::string GameNoticeView::percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

void GameNoticeView::sortByOrder(std::vector<nlohmann::json>& notices) {
    // Notices without a readable order go after the ordered ones, in the order they came: a
    // comparison that called them equal to every other notice would be no ordering at all, and
    // sorting by it could read past the list.
    std::stable_sort(notices.begin(), notices.end(),
                     [](const nlohmann::json& a, const nlohmann::json& b) {
                         const auto x = orderOf(a), y = orderOf(b);
                         if (!x || !y) return x.has_value() && !y.has_value();
                         return *x < *y;
                     });
}

void GameNoticeView::OpenView(const std::vector<nlohmann::json>& notices) {
    LoginStateMachineMgr* mgr = LoginStateMachineMgr::existing();
    const std::string state = mgr ? mgr->currentName() : std::string();
    if (state != LoginStateDefine::Login && state != LoginStateDefine::ChooseServer) return;
    foundation::TimeManager::startRoutine(CreateLoginPhaseView(
        kTemplatePath, kObjectName, LoginPhaseLog::Script, [notices](engine::Object& view) {
            view.addBehaviour<GameNoticeView>().Open(notices);
            OrderPanelDepths(view);
        }));
}

void GameNoticeView::onCreated() {
    const std::string prefix =
        LuaCallSDK::GetConfigValue("GameNotice", "old") == "new" ? "new/" : "old/";
    auto onClose = engine::Delegate<void(engine::Object*)>::fromCallable(
        [self = engine::Ref<GameNoticeView>(this)](engine::Object*) {
            if (self) self->Close();
        });
    for (const char* path : {"Mask", "bg/return"})
        if (engine::Object* o = object().findChild(prefix + path))
            ui::UIEventListenerEx::GetEx(*o).onClick.add(onClose);
    auto find = [&](const char* path) { return object().findChild(prefix + path); };
    if (engine::Object* o = find("info/ScrollView/Label"))
        noticeLabel = o->getBehaviour<toolkit::Label>();
    if (engine::Object* o = find("info/ScrollView")) sv = o->getBehaviour<toolkit::ScrollView>();
    if (engine::Object* o = find("btnSv/Table")) {
        parentTs = o;
        btnGridCtrl = o->getBehaviour<toolkit::Grid>();
    }
    if (engine::Object* o = find("info/title")) title = o->getBehaviour<toolkit::Label>();
    btnCell = find("btnSv/btnCell");
}

void GameNoticeView::Close() {
    engine::Object::destroy(&object());
}

void GameNoticeView::Open(std::vector<nlohmann::json> notices) {
    if (notices.empty()) {
        Close();
        return;
    }
    sortByOrder(notices);
    notices_ = std::move(notices);
    if (btnCell && parentTs) {
        for (std::size_t i = 0; i < notices_.size(); ++i) {
            engine::Object& button = engine::Object::instantiate(*btnCell, parentTs.get());
            button.transform().setLocalScale({1.0f, 1.0f, 1.0f});
            button.setActive(true);
            const std::string name = percentDecode(textOf(notices_[i], "noticeTitle"));
            setLabel(button, "nor/label", name);
            setLabel(button, "sel/label", name);
            if (auto* looks = button.getBehaviour<toolkit::ToggledObjects>())
                looks->setState(i == 0);
            if (i == 0)
                if (auto* toggle = button.getBehaviour<toolkit::Toggle>()) toggle->set(true);
            ui::UIEventListenerEx::GetEx(button).onClick.add(
                engine::Delegate<void(engine::Object*)>::fromCallable(
                    [self = engine::Ref<GameNoticeView>(this), i](engine::Object*) {
                        if (self && i < self->notices_.size()) self->UpdateView(self->notices_[i]);
                    }));
        }
    }
    UpdateView(notices_.front());
    if (btnGridCtrl) btnGridCtrl->reposition();
}

void GameNoticeView::UpdateView(const nlohmann::json& notice) {
    if (title) title->setText(percentDecode(textOf(notice, "noticeTitle")));
    if (noticeLabel) noticeLabel->setText(percentDecode(textOf(notice, "content")));
    if (sv) sv->resetPosition();
}
