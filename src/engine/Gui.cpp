/*
 * Records what a GUI pass draws and hands out injected input. Controls without a rectangle take
 * their place from the innermost open row, and record() starts afresh with the first element of a
 * new frame. Injected clicks, typing and scrolls wait in queues, across frames if need be, until a
 * matching control takes them.
 */
#include "engine/Gui.h"

#include <algorithm>

#include "engine/PerRun.h"

namespace engine {
namespace {
std::int64_t currentFrame() {
    Runtime* runtime = Runtime::tryCurrent();
    return runtime ? runtime->time().frameCount() : 0;
}
}  // namespace

Gui& Gui::current() {
    return perRun<Gui>();
}

void Gui::record(Kind kind, std::string text, GuiRect rect) {
    const std::int64_t frame = currentFrame();
    if (frame != frame_) {
        frame_ = frame;
        elements_.clear();
        rows_.clear();
    }
    elements_.push_back(Element{kind, std::move(text), rect, contentColor, labelFontSize});
}

// Items of width 50 and 30 in a fresh row land at x 0 and 50 and leave the next at 80. Outside a
// row each lands at 0, 0.
GuiRect Gui::place(float width, float height) {
    if (rows_.empty()) return {0, 0, width, height};
    Row& row = rows_.back();
    GuiRect rect{row.x, row.y, width, height};
    row.x += width;
    return rect;
}

void Gui::box(GuiRect rect, const std::string& text) {
    record(Kind::Box, text, rect);
}

void Gui::label(GuiRect rect, const std::string& text) {
    record(Kind::Label, text, rect);
}

void Gui::label(const std::string& text, float width) {
    record(Kind::Label, text, place(width, 0));
}

bool Gui::button(GuiRect rect, const std::string& text) {
    record(Kind::Button, text, rect);
    auto it = std::find(clicks_.begin(), clicks_.end(), text);
    if (it == clicks_.end()) return false;
    // Takes one click only, so a caption clicked twice answers true to two button calls.
    clicks_.erase(it);
    return true;
}

bool Gui::button(const std::string& text, float width, float height) {
    return button(place(width, height), text);
}

std::string Gui::textField(const std::string& text, float width, float height) {
    std::string shown = text;
    if (!typing_.empty()) {
        shown = typing_.front();
        typing_.pop_front();
    }
    record(Kind::TextField, shown, place(width, height));
    return shown;
}

void Gui::beginHorizontal(float height) {
    // Recorded before the row is pushed, since the first record of a frame clears the rows and
    // would drop it.
    record(Kind::BeginHorizontal, {}, {0, 0, 0, height});
    const float y = rows_.empty() ? 0.0f : rows_.back().y;
    rows_.push_back(Row{0, y, height});
}

void Gui::endHorizontal() {
    record(Kind::EndHorizontal, {}, {});
    if (!rows_.empty()) {
        const Row done = rows_.back();
        rows_.pop_back();
        // In a scroll view at y 100, a row 20 high moves the next one to 120.
        if (!rows_.empty()) rows_.back().y = done.y + done.height;
    }
}

glm::vec2 Gui::beginScrollView(GuiRect rect, glm::vec2 position) {
    if (!scrolls_.empty()) {
        position = scrolls_.front();
        scrolls_.pop_front();
    }
    record(Kind::BeginScrollView, {}, rect);
    // The view serves as a row of height 0; the scroll position does not shift what is placed in
    // it.
    rows_.push_back(Row{rect.x, rect.y, 0});
    return position;
}

void Gui::endScrollView() {
    record(Kind::EndScrollView, {}, {});
    if (!rows_.empty()) rows_.pop_back();
}

std::vector<Gui::Element> Gui::drawn() const {
    // Old elements stay until the next record, so the frame is compared to keep an earlier pass
    // from being given out.
    return frame_ == currentFrame() ? elements_ : std::vector<Element>{};
}

std::vector<std::string> Gui::texts(Kind kind) const {
    std::vector<std::string> out;
    for (const Element& e : drawn())
        if (e.kind == kind) out.push_back(e.text);
    return out;
}

bool Gui::hasButton(const std::string& caption) const {
    const auto captions = texts(Kind::Button);
    return std::find(captions.begin(), captions.end(), caption) != captions.end();
}

void Gui::click(const std::string& caption) {
    clicks_.push_back(caption);
}

void Gui::type(const std::string& text) {
    typing_.push_back(text);
}

void Gui::scrollTo(glm::vec2 position) {
    scrolls_.push_back(position);
}

}  // namespace engine
