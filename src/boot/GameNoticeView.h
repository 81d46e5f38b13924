#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace toolkit {
class Grid;
class Label;
class ScrollView;
}  // namespace toolkit

// The announcements of the game's notice service: a column of title buttons and the text of
// the selected announcement. Opened only during "Login" and "ChooseServer"; closed by its
// mask or its return button, and at once for an empty list.
class GameNoticeView : public engine::Cloneable<GameNoticeView> {
public:
    static constexpr const char* kTemplatePath =
        "external_res/ui/prefab/AnnouncementView/Announcement2";
    static constexpr const char* kObjectName = "GameNoticeView";

    engine::Ref<toolkit::Label> noticeLabel;
    engine::Ref<toolkit::ScrollView> sv;
    engine::Ref<toolkit::Grid> btnGridCtrl;
    engine::Ref<toolkit::Label> title;
    engine::Ref<engine::Object> btnCell;
    engine::Ref<engine::Object> parentTs;

    // Opens the view with the notices (objects with "noticeTitle", "content" and
    // "noticeOrder"), in the login states only.
    static void OpenView(const std::vector<nlohmann::json>& notices);

    // Shows the list: the title buttons sorted by order, the first notice shown.
    void Open(std::vector<nlohmann::json> notices);
    // Shows one notice.
    void UpdateView(const nlohmann::json& notice);
    void Close();

    // Turns each "%" with two hexadecimal digits into that byte; everything else, "+"
    // included, stays.
    static std::string percentDecode(std::string_view text);
    // Sorts by "noticeOrder" as integers; notices without a readable one follow the others in
    // the order they came.
    static void sortByOrder(std::vector<nlohmann::json>& notices);

protected:
    void onCreated() override;

private:
    std::vector<nlohmann::json> notices_;
};
