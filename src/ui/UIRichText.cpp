#include "ui/UIRichText.h"

#include <utf8.h>

#include <cmath>

#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "foundation/StringUtils.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextModel.h"
#include "toolkit/Widget.h"

namespace ui {

namespace {

constexpr std::string_view kOpen = "<img>";
constexpr std::string_view kClose = "</img>";

// The content split into the text between image elements and the elements themselves, in
// order: the pieces at odd places are the elements (each the shortest run from "<img>" to
// "</img>"); an "<img>" without its closing tag is text.
std::vector<std::string_view> splitElements(std::string_view content) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t open = content.find(kOpen, at);
        const std::size_t close =
            open == std::string_view::npos ? open : content.find(kClose, open + kOpen.size());
        if (close == std::string_view::npos) {
            out.push_back(content.substr(at));
            return out;
        }
        out.push_back(content.substr(at, open - at));
        out.push_back(content.substr(open, close + kClose.size() - open));
        at = close + kClose.size();
    }
}

}  // namespace

void UIRichText::onCreated() {
    takeTemplates();
}

void UIRichText::takeTemplates() {
    if (engine::Object* b = bg.get()) bgSprite = b->getBehaviour<toolkit::Sprite>();
    if (engine::Object* s = spriteTemplate.get()) {
        spriteTemplateSpr = s->getBehaviour<toolkit::Sprite>();
        if (toolkit::Sprite* spr = spriteTemplateSpr.get()) m_SprTemplateAtlas = spr->atlas();
    }
}

void UIRichText::remapClone(const engine::CloneMap& map) {
    labelTemplate = map.map(labelTemplate);
    bg = map.map(bg);
    spriteTemplate = map.map(spriteTemplate);
    bgSprite = map.map(bgSprite);
    spriteTemplateSpr = map.map(spriteTemplateSpr);
    for (auto& r : currentLine) r = map.map(r);
}

void UIRichText::SetContent(const std::string& content) {
    if (content == _content) return;
    _content = content;
    currentWidth = static_cast<float>(startWidth);
    layout(_content);
}

void UIRichText::Append(const std::string& text) {
    _content += text;
    layout(text);
}

void UIRichText::UpdateContent() {
    layout(_content);
}

void UIRichText::UpdateContent(const std::string& text) {
    bool anyImage = false;
    const std::vector<std::string_view> pieces = splitElements(text);
    for (std::size_t i = 1; i < pieces.size(); i += 2) {
        const std::string_view piece = pieces[i];
        anyImage = true;
        addImage(
            std::string(piece.substr(kOpen.size(), piece.size() - kOpen.size() - kClose.size())));
    }
    if (!anyImage) addText(_content);
    UpdateBg();
}

void UIRichText::RemoveAll() {
    const std::vector<engine::Object*> children = object().children();
    for (engine::Object* c : children) engine::Object::destroyImmediate(c);
    currentLine.clear();
    Reset();
}

void UIRichText::Reset() {
    _content.clear();
    currentWidth = currentHeight = maxHeight = 0.0f;
    currentLine.clear();
}

void UIRichText::layout(std::string_view content) {
    const std::vector<std::string_view> pieces = splitElements(content);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        if (piece.empty()) continue;
        if (i % 2 == 1) {
            addImage(std::string(
                piece.substr(kOpen.size(), piece.size() - kOpen.size() - kClose.size())));
        } else {
            addText(std::string(piece));
        }
    }
    UpdateBg();
}

void UIRichText::addText(std::string text) {
    std::string clean;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(clean));
    std::string rest = std::move(clean);
    const toolkit::Label* model =
        labelTemplate ? labelTemplate->getBehaviour<toolkit::Label>() : nullptr;
    const toolkit::TextStyle style = model ? model->style() : toolkit::TextStyle{};
    while (!rest.empty()) {
        const float printed = toolkit::TextModel::measure(rest, style).x;
        const bool wraps = constrainWidth != 0 && printed > 0.0f &&
                           currentWidth + printed >= static_cast<float>(constrainWidth);
        if (!wraps) {
            if (engine::Object* l = makeLabel(rest, 0)) {
                const auto* label = l->getBehaviour<toolkit::Label>();
                place(*l, static_cast<float>(label->width()), static_cast<float>(label->height()));
            }
            return;
        }
        if (rest.find("[url") != std::string::npos) {
            // Links are not split: the label wraps its own text below the row.
            newLine();
            if (engine::Object* l = makeLabel(rest, constrainWidth - 10)) {
                const auto* label = l->getBehaviour<toolkit::Label>();
                place(*l, static_cast<float>(label->width()), static_cast<float>(label->height()));
            }
            return;
        }
        const auto length =
            static_cast<std::size_t>(utf8::unchecked::distance(rest.begin(), rest.end()));
        const double share = std::floor((static_cast<double>(constrainWidth) - currentWidth) /
                                        printed * static_cast<double>(length));
        std::size_t fit =
            share >= 1.0 ? static_cast<std::size_t>(std::min<double>(share, length)) : 0;
        if (fit < 1) {
            // A nearly full row: the text goes on in the next; an empty row takes at least
            // one code point.
            if (currentWidth > 0.0f || !currentLine.empty()) {
                newLine();
                continue;
            }
            fit = 1;
        }
        fit = std::min(fit, length);
        const std::size_t bytes = foundation::StringUtils::utf8PrefixBytes(rest, fit);
        const float rowTop = currentHeight;
        if (engine::Object* l = makeLabel(rest.substr(0, bytes), 0)) {
            const auto* label = l->getBehaviour<toolkit::Label>();
            place(*l, static_cast<float>(label->width()), static_cast<float>(label->height()));
        }
        if (currentHeight == rowTop) newLine();
        rest.erase(0, bytes);
    }
}

engine::Object* UIRichText::makeLabel(const std::string& text, int overflowWidth) {
    engine::Object* source = labelTemplate.get();
    if (source == nullptr || source->getBehaviour<toolkit::Label>() == nullptr) return nullptr;
    engine::Object& copy = engine::Object::instantiate(*source, &object());
    copy.setActive(true);
    copy.transform().setLocalScale(glm::vec3(1.0f));
    auto* label = copy.getBehaviour<toolkit::Label>();
    if (overflowWidth != 0) label->setOverflowWidth(overflowWidth);
    label->setText(text);
    return &copy;
}

void UIRichText::addImage(const std::string& spriteName) {
    engine::Object* source = spriteTemplate.get();
    if (source == nullptr || !m_SprTemplateAtlas ||
        m_SprTemplateAtlas->sprite(spriteName) == nullptr)
        return;
    engine::Object& copy = engine::Object::instantiate(*source, &object());
    copy.setActive(true);
    copy.transform().setLocalScale(glm::vec3(1.0f));
    copy.transform().setLocalPosition(glm::vec3(0.0f));
    auto* sprite = copy.getBehaviour<toolkit::Sprite>();
    if (sprite == nullptr) return;
    sprite->setSpriteName(spriteName);
    place(copy, static_cast<float>(sprite->width()), static_cast<float>(sprite->height()));
}

void UIRichText::place(engine::Object& element, float w, float h) {
    if (constrainWidth != 0 && currentWidth + w >= static_cast<float>(constrainWidth)) newLine();
    float drop = 0.0f;
    if (h > maxHeight) {
        if (maxHeight != 0.0f) {
            for (const auto& r : currentLine)
                if (engine::Object* o = r.get())
                    o->transform().setLocalPosition(o->transform().localPosition() -
                                                    glm::vec3(0.0f, h - maxHeight, 0.0f));
        }
        maxHeight = h;
    } else {
        drop = maxHeight - h;
    }
    element.transform().setLocalPosition(glm::vec3(currentWidth, currentHeight - drop, 0.0f));
    currentWidth += w;
    currentLine.emplace_back(&element);
}

void UIRichText::newLine() {
    currentHeight -= maxHeight;
    currentWidth = 0.0f;
    maxHeight = 0.0f;
    currentLine.clear();
}

void UIRichText::UpdateBg() {
    toolkit::Sprite* sprite = bgSprite.get();
    if (sprite == nullptr) return;
    const auto b = toolkit::Widget::relativeBounds(transform(), true);
    sprite->setDimensions(static_cast<int>(b.size().x) + 26, static_cast<int>(b.size().y) + 16);
}

}  // namespace ui
