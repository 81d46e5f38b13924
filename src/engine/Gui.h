#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

// A rectangle in screen pixels, origin top left.
struct GuiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const GuiRect&) const = default;
};

struct GuiColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const GuiColor&) const = default;
    static GuiColor white() { return {1, 1, 1, 1}; }
    static GuiColor red() { return {1, 0, 0, 1}; }
    static GuiColor yellow() { return {1, 0.92f, 0.016f, 1}; }
};

// The immediate-mode GUI of the GUI pass (Behaviour::onGui). Nothing is drawn: every call
// of a pass is recorded with its text, place and colour, so that what a frame drew can be
// read back, and clicks and typing are injected to be taken by the next pass that draws the
// matching control. One per runtime (current()); main thread only.
class Gui {
public:
    enum class Kind {
        Box,
        Label,
        Button,
        TextField,
        BeginHorizontal,
        EndHorizontal,
        BeginScrollView,
        EndScrollView
    };
    struct Element {
        Kind kind;
        std::string text;
        GuiRect rect;  // where it was drawn (inside a row: placed after the row's last item)
        GuiColor color;
        int fontSize = 0;  // the label font size of the skin when drawn
    };

    static Gui& current();

    // What controls draw with: the content colour and the skin's label font size.
    GuiColor contentColor = GuiColor::white();
    int labelFontSize = 0;

    void box(GuiRect rect, const std::string& text);
    void label(GuiRect rect, const std::string& text);
    // A label in the current row or scroll view, `width` wide.
    void label(const std::string& text, float width);
    // True in the pass that takes an injected click on a button of this caption.
    bool button(GuiRect rect, const std::string& text);
    // A button in the current row, width by height.
    bool button(const std::string& text, float width, float height);
    // A text field in the current row; gives the text, or the injected typing.
    std::string textField(const std::string& text, float width, float height);
    void beginHorizontal(float height);
    void endHorizontal();
    // Gives the scroll position (the one passed, or an injected scroll).
    glm::vec2 beginScrollView(GuiRect rect, glm::vec2 position);
    void endScrollView();

    // --- for tests and tools ---
    // The elements drawn in the current frame's GUI pass (none when it drew nothing).
    std::vector<Element> drawn() const;
    // The texts of the drawn elements of one kind, in drawing order.
    std::vector<std::string> texts(Kind kind) const;
    bool hasButton(const std::string& caption) const;
    // The next pass's button of this caption reports a click (each click is taken once).
    void click(const std::string& caption);
    // The next pass's text field gives this text.
    void type(const std::string& text);
    void scrollTo(glm::vec2 position);

private:
    void record(Kind kind, std::string text, GuiRect rect);
    GuiRect place(float width, float height);

    std::int64_t frame_ = -1;
    std::vector<Element> elements_;
    std::deque<std::string> clicks_;
    std::deque<std::string> typing_;
    std::deque<glm::vec2> scrolls_;
    struct Row {
        float x, y, height;
    };
    std::vector<Row> rows_;
};

}  // namespace engine
