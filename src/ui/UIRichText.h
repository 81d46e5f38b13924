#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Atlas;
class CloneMap;
class Object;
}  // namespace engine
namespace toolkit {
class Sprite;
}

namespace ui {

// Lays a content of plain text and inline image elements ("<img>name</img>") out as rows of
// label and sprite widgets under its object, wrapping at `constrainWidth` (0: one endless
// row), and fits a background sprite around the result. Elements of a row share their bottom
// edge; x grows to the right and rows fall from y 0 downwards. Text is measured with the
// toolkit's one text model in the label template's settings and split only between code
// points; no text is ever dropped: a text that does not fit the rest of a row goes on in the
// next, and an empty row takes at least one code point.
class UIRichText : public engine::Cloneable<UIRichText> {
public:
    UIRichText() = default;
    UIRichText(const UIRichText&) = default;

    engine::Ref<engine::Object> labelTemplate;
    engine::Ref<engine::Object> bg;
    engine::Ref<engine::Object> spriteTemplate;
    int constrainWidth = 0;
    int startWidth = 0;
    // Taken from bg and spriteTemplate once, when the object is created.
    engine::Ref<toolkit::Sprite> bgSprite;
    engine::Ref<toolkit::Sprite> spriteTemplateSpr;
    std::shared_ptr<const engine::Atlas> m_SprTemplateAtlas;

    std::string _content;
    float currentWidth = 0.0f;
    float currentHeight = 0.0f;
    float maxHeight = 0.0f;
    std::vector<engine::Ref<engine::Object>> currentLine;

    // Lays a new content out after what is there (nothing when it equals the stored one).
    void SetContent(const std::string& content);
    // Lays out only the appended text, going on in the current row.
    void Append(const std::string& text);
    // Lays the whole stored content out again, after what is there.
    void UpdateContent();
    // Lays out only the image elements of the text, or the stored content as one text when
    // the text holds none; then fits the background.
    void UpdateContent(const std::string& text);
    void RemoveAll();
    void Reset();
    void UpdateBg();
    // Takes the background's sprite and the image template's sprite and atlas (done when the
    // object is created, and again once a template has named them).
    void takeTemplates();

protected:
    void onCreated() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    void layout(std::string_view content);
    void addText(std::string text);
    void addImage(const std::string& spriteName);
    engine::Object* makeLabel(const std::string& text, int overflowWidth);
    void place(engine::Object& element, float w, float h);
    void newLine();
};

}  // namespace ui
