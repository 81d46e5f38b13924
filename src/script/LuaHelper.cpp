#include "script/LuaHelper.h"

#include <utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "boot/LoginController.h"
#include "boot/LoginFlow.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "foundation/StringUtils.h"
#include "foundation/TimeManager.h"
#include "net/Client.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Table.h"
#include "toolkit/TextModel.h"
#include "ui/FaceUse.h"
#include "ui/UIManager.h"

namespace script {

namespace {

using foundation::StringUtils;
using toolkit::Label;
using toolkit::Sprite;

std::vector<std::string> splitAt(const std::string& text, std::string_view mark) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t next = text.find(mark, at);
        if (next == std::string::npos) {
            out.push_back(text.substr(at));
            return out;
        }
        out.push_back(text.substr(at, next - at));
        at = next + mark.size();
    }
}

std::string sanitized(const std::string& text) {
    std::string out;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

std::size_t codePoints(const std::string& text) {
    return static_cast<std::size_t>(utf8::unchecked::distance(text.begin(), text.end()));
}

std::string withoutUnits(std::string text) {
    StringUtils::replaceAll(text, LuaHelper::kUnit, "");
    return text;
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A line label: a copy of the template under the table, growing with its text.
Label* newLineLabel(Label& templateLabel, std::vector<Label*>& labels) {
    engine::Object* table = labels.empty() ? nullptr : labels.back()->object().parent();
    engine::Object& copy = engine::Object::instantiate(templateLabel.object(), table);
    LuaHelper::PL_SetParent(table, &copy);
    copy.setName(labels.empty()
                     ? std::string("0")
                     : LuaHelper::nextLineLabelName(labels.back()->object().name(), labels.size()));
    auto* label = copy.getBehaviour<Label>();
    label->setOverflowMethod(Label::Overflow::ResizeFreely);
    label->setText({});
    labels.push_back(label);
    return label;
}

std::shared_ptr<const engine::Atlas> faceAtlas() {
    ui::UIManager* manager = ui::UIManager::instance();
    return manager != nullptr ? manager->TxtPicAtlas : nullptr;
}

}  // namespace

std::string LuaHelper::nextLineLabelName(const std::string& previous, std::size_t index) {
    // The names read as decimal integers of 32 bits: ten ones at most, then the index.
    const std::string candidate = previous + "1";
    std::int32_t value = 0;
    const auto r = std::from_chars(candidate.data(), candidate.data() + candidate.size(), value);
    if (r.ec == std::errc() && r.ptr == candidate.data() + candidate.size() && index <= 10)
        return std::to_string(value);
    return std::to_string(index);
}

void LuaHelper::PL_SetParent(engine::Object* parent, engine::Object* child) {
    if (child == nullptr) return;
    child->setParent(parent, false);
    child->transform().setLocalPosition(glm::vec3(0.0f));
    child->transform().setLocalScale(glm::vec3(1.0f));
}

std::vector<std::string> LuaHelper::PL_GetListByChar(const std::string& text) {
    std::string t = text;
    StringUtils::replaceAll(t, "\r\n", kLineMark);
    StringUtils::replaceAll(t, "\n", kLineMark);
    return splitAt(t, kLineMark);
}

std::vector<std::string> LuaHelper::PL_GetListByPic(const std::string& line) {
    std::string t = line;
    StringUtils::replaceAll(t, "\r\n", kPicMark);
    StringUtils::replaceAll(t, "\n", kPicMark);
    return splitAt(t, kPicMark);
}

void LuaHelper::PL_SetPic(Sprite* sprite, const std::string& code, int depth) {
    if (sprite == nullptr) return;
    sprite->setAtlas(faceAtlas());
    sprite->setSpriteName("_" + code + "#1");
    sprite->setDepth(depth);
    sprite->makePixelPerfect();
    auto* face = sprite->object().getBehaviour<ui::FaceUse>();
    if (face == nullptr) face = &sprite->object().addBehaviour<ui::FaceUse>();
    face->us = sprite;
}

std::string LuaHelper::PL_GetPicToStr(int picWidth, int unitWidth) {
    std::size_t n = 0;
    if (unitWidth > 0 && picWidth > 0)
        n = static_cast<std::size_t>(
            std::ceil(static_cast<double>(picWidth) / static_cast<double>(unitWidth)));
    std::string out(kHidden);
    for (std::size_t i = 0; i < n; ++i) out += kUnit;
    return out + "[-]";
}

void LuaHelper::SL(Label* label, const std::string& rawText) {
    if (label == nullptr) return;
    engine::Object& target = label->object();
    label->setText({});
    const std::vector<engine::Object*> previous = target.children();
    for (engine::Object* c : previous) engine::Object::destroyImmediate(c);
    const std::string text = sanitized(rawText);
    if (codePoints(text) < 3) {
        label->setOverflowMethod(Label::Overflow::ResizeFreely);
        label->setText(text);
        return;
    }
    // The template keeps the label's width and overflow, so that it wraps like the label.
    engine::Object& tplObject = engine::Object::instantiate(target, &target);
    PL_SetParent(&target, &tplObject);
    tplObject.setName("DaskLabel");
    Label& templateLabel = *tplObject.getBehaviour<Label>();
    templateLabel.setText({});
    engine::Object& tableObject = engine::Object::create("DaskTable", &target);
    tableObject.setLayer(target.layer());
    PL_SetParent(&target, &tableObject);
    auto& table = tableObject.addBehaviour<toolkit::Table>();
    table.columns = 1;
    table.pivot = label->pivot();
    table.cellAlignment = label->pivot();
    label->setEnabled(true);

    std::vector<Label*> labels;
    {
        engine::Object& first = engine::Object::instantiate(tplObject, &tableObject);
        PL_SetParent(&tableObject, &first);
        first.setName("0");
        auto* l = first.getBehaviour<Label>();
        l->setOverflowMethod(Label::Overflow::ResizeFreely);
        labels.push_back(l);
    }
    Label* current = labels.front();
    current->setText(std::string(kUnit));
    const int unitWidth = current->width();
    current->setText({});

    std::vector<Sprite*> sprites;
    std::vector<std::string> placeholders;
    const std::vector<std::string> lines = PL_GetListByChar(text);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::vector<std::string> pieces = PL_GetListByPic(lines[li]);
        std::string rebuilt = pieces.front();
        for (std::size_t pi = 1; pi < pieces.size(); ++pi) {
            const std::string& piece = pieces[pi];
            if (codePoints(piece) < 3) {
                // No full face code: the marker and what follows stay text.
                rebuilt += std::string(kPicMark) + piece;
                continue;
            }
            engine::Object& spriteObject =
                engine::Object::create(std::to_string(sprites.size()), &target);
            spriteObject.setLayer(tplObject.layer());
            PL_SetParent(&target, &spriteObject);
            auto& sprite = spriteObject.addBehaviour<Sprite>();
            sprite.setPivot(table.pivot);
            const std::size_t codeBytes = StringUtils::utf8PrefixBytes(piece, 3);
            PL_SetPic(&sprite, piece.substr(0, codeBytes), templateLabel.depth());
            sprites.push_back(&sprite);
            placeholders.push_back(PL_GetPicToStr(sprite.width(), unitWidth));
            rebuilt += placeholders.back() + piece.substr(codeBytes);
        }
        current = PL_AddStrToLabel(current, rebuilt, &templateLabel, labels, li + 1 < lines.size());
    }
    PL_SetPicPoint(labels, sprites, placeholders);
    PL_CheckLblForMart(labels);
}

Label* LuaHelper::PL_AddStrToLabel(Label* current, const std::string& line, Label* templateLabel,
                                   std::vector<Label*>& labels, bool more) {
    if (current == nullptr || templateLabel == nullptr) return current;
    const std::string hiddenUnit = std::string(kHidden) + std::string(kUnit);
    // The line wraps as the template label would wrap it; the head is its first visual line
    // and the rest goes on from the source text (only the space a line broke at is dropped).
    const toolkit::TextStyle style = templateLabel->style();
    const float width = templateLabel->wrapWidth();
    std::string rest = line;
    toolkit::TextLayout wrapped;
    for (;;) {
        templateLabel->setText({});
        toolkit::TextModel::layout(rest, style, width, 0, wrapped);
        if (wrapped.lines.size() < 2) break;
        std::string head = rest.substr(0, wrapped.lines[0].byteEnd);
        std::string tail = rest.substr(wrapped.lines[0].byteEnd);
        if (!tail.empty() && (tail.front() == ' ' || tail.front() == '\t')) tail.erase(0, 1);
        // A placeholder is kept whole: a head that ends inside one gives it to the next line.
        if (const std::size_t at = head.rfind(hiddenUnit); at != std::string::npos) {
            const std::string last = head.substr(at + hiddenUnit.size());
            if (withoutUnits(last).empty()) {
                tail = hiddenUnit + last + tail;
                head.erase(at);
            }
        }
        if (head.size() >= kHidden.size() &&
            head.compare(head.size() - kHidden.size(), kHidden.size(), kHidden) == 0) {
            head.erase(head.size() - kHidden.size());
            tail = std::string(kHidden) + tail;
        }
        // Every pass places something (so the loop ends), or the rest goes into this label
        // as it is.
        if (head.empty()) break;
        current->setText(head);
        current->markAsChanged();
        current = newLineLabel(*templateLabel, labels);
        rest = std::move(tail);
    }
    templateLabel->setText({});
    current->setText(rest);
    current->markAsChanged();
    if (more) return newLineLabel(*templateLabel, labels);
    return current;
}

void LuaHelper::PL_SetPicPoint(const std::vector<Label*>& labels,
                               const std::vector<Sprite*>& sprites,
                               const std::vector<std::string>& placeholders) {
    std::size_t face = 0;
    const std::string gap = std::string(kHidden) + "[-]";
    for (Label* label : labels) {
        if (label == nullptr) continue;
        const std::string text = label->text();
        const int w = label->width();
        const int column = toolkit::pivotColumn(label->pivot());
        // The placeholder runs collapse to split points; other units stay as they are.
        std::vector<std::string> parts;
        {
            std::string part;
            std::size_t at = 0;
            while (at < text.size()) {
                if (text.compare(at, kHidden.size(), kHidden) == 0) {
                    std::size_t end = at + kHidden.size();
                    std::size_t units = 0;
                    while (text.compare(end, kUnit.size(), kUnit) == 0) {
                        end += kUnit.size();
                        ++units;
                    }
                    if (units > 0 && text.compare(end, 3, "[-]") == 0) {
                        parts.push_back(std::move(part));
                        part.clear();
                        at = end + 3;
                        continue;
                    }
                }
                part += text[at++];
            }
            parts.push_back(std::move(part));
        }
        if (parts.size() == 1) continue;
        label->setText({});
        const int base = 2 - (column * w) / 2;
        for (std::size_t j = 0; j < parts.size(); ++j) {
            label->setText(label->text() + parts[j]);
            if (j + 1 == parts.size()) break;
            if (face >= sprites.size() || face >= placeholders.size()) {
                label->setText(label->text() + gap);
                continue;
            }
            Sprite* sprite = sprites[face];
            LuaHelper::PL_SetParent(&label->object(), &sprite->object());
            float x = static_cast<float>(label->width() + base + (sprite->width() * column) / 2);
            if (column == 0 && label->text().empty()) x = 0.0f;
            sprite->transform().setLocalPosition(glm::vec3(x, 0.0f, 0.0f));
            label->setText(label->text() + placeholders[face]);
            ++face;
        }
    }
}

void LuaHelper::PL_CheckLblForMart(const std::vector<Label*>& labels) {
    std::vector<std::string> carry;
    for (Label* label : labels) {
        if (label == nullptr) continue;
        std::string text;
        for (const std::string& tag : carry) text += tag;
        text += label->text();
        carry.clear();
        for (const std::string& piece : splitAt(text, "[")) {
            if (piece.size() >= 4 && piece.compare(0, 2, "-]") == 0 && !carry.empty())
                carry.erase(carry.begin());
            if (piece.size() >= 8 && piece[6] == ']' &&
                std::all_of(piece.begin(), piece.begin() + 6, isHex))
                carry.push_back("[" + piece.substr(0, 6) + "]");
        }
        // A bracket the text leaves open would take the closing tags in and hide what
        // follows it (other players' text): the colour then simply ends with the label.
        const std::size_t open = text.rfind('[');
        if (open == std::string::npos || text.find(']', open) != std::string::npos)
            for (std::size_t i = 0; i < carry.size(); ++i) text += "[-]";
        label->setText(text);
    }
}

void LuaHelper::ReadHeadPic(Sprite* sprite, int profession, int sex, int type, bool pixelPerfect) {
    static constexpr const char* professions[] = {"zs", "fs", "js"};
    static constexpr const char* sexes[] = {"m", "w"};
    if (profession < 1 || profession > 3) {
        engine::ScriptLog::error("not find this profession--->{}", profession);
        return;
    }
    if (sex < 1 || sex > 2) {
        engine::ScriptLog::error("not find this sex--->{}", sex);
        return;
    }
    if (sprite == nullptr) return;
    ui::UIManager* manager = ui::UIManager::instance();
    sprite->setAtlas(manager != nullptr ? manager->HeadPicAtlas : nullptr);
    sprite->setSpriteName(std::string(professions[profession - 1]) + "_" + sexes[sex - 1] + "_0" +
                          std::to_string(type));
    if (pixelPerfect) sprite->makePixelPerfect();
}

std::string LuaHelper::FaceNameList() {
    std::vector<std::string>& names = ui::FaceUse::SpriteNameList();
    if (names.empty()) {
        if (const auto atlas = faceAtlas())
            for (const engine::AtlasSprite& s : atlas->sprites()) names.push_back(s.name);
    }
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += kFaceNameSeparator;
        out += names[i];
    }
    return out;
}

void LuaHelper::SetlblExText(Label* label, const std::string& text) {
    if (label == nullptr) return;
    static constexpr int spacing[] = {0, 0, 18, 12, 0, 0};
    int ideographs = 0;
    const std::string clean = sanitized(text);
    for (auto it = clean.begin(); it != clean.end();) {
        const char32_t cp = utf8::unchecked::next(it);
        if (cp >= 0x4E00 && cp <= 0x9FBB) ++ideographs;
    }
    label->setSpacingX(static_cast<float>(ideographs < 6 ? spacing[ideographs] : 0));
    label->setText(text);
}

namespace {

// Asked from a script: entering the login releases the script host, which must not happen
// under the script call still running, so the return starts in the next frame's timer step.
void reload(int flag) {
    foundation::TimeManager::addTimerFunc(
        0.0f, 0.0f, 1, {},
        foundation::TimerCallBack::fromCallable([flag](const foundation::ObjectArray&) {
            net::Client::Instance().Disconnect();
            if (const auto& reloadLoginLevel = LoginFlow::current().reloadLoginLevel)
                reloadLoginLevel(flag);
        }));
}

}  // namespace

void LuaHelper::SetsdkInitFinish() {
    LoginController::sdkInitFinish() = true;
}

void LuaHelper::SetisSdkLogout() {
    LoginController::isSdkLogout() = true;
}

void LuaHelper::reLoadLogin() {
    reload(0);
}

void LuaHelper::reLoadCharCreate() {
    reload(1);
}

}  // namespace script
