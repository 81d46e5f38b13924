// Chat lines from other players laid out under a label, and the same text in a rich text of
// a narrow width: any bytes must lay out without fault, and nothing of the text may be lost.
// The line labels, without their markup and placeholder units, spell the input without its
// markup, line breaks and face codes (spaces aside: a line may break at one); the rich text's
// labels spell the text between its image elements exactly.
#include <utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "script/LuaHelper.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextModel.h"
#include "toolkit/UIRoot.h"
#include "ui/UIManager.h"
#include "ui/UIRichText.h"

namespace {

struct World {
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    engine::Object* chat = nullptr;
    engine::Object* rich = nullptr;
};
World* g_world = nullptr;

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

std::string without(std::string text, std::initializer_list<std::string_view> marks) {
    for (std::string_view m : marks) replaceAll(text, m, "");
    return text;
}

// What a reader sees of the chat text: faces become a placeholder of one unit (markup reads
// around it as around the real one), each line loses its markup, then units and spaces go.
std::string expectedChat(const std::string& input) {
    std::string text;
    utf8::replace_invalid(input.begin(), input.end(), std::back_inserter(text));
    replaceAll(text, "\r\n", "①");
    replaceAll(text, "\n", "①");
    std::string out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t line = text.find("①", at);
        const std::string chunk = text.substr(at, line == std::string::npos ? line : line - at);
        std::string rebuilt;
        std::size_t p = 0;
        for (bool head = true;; head = false) {
            const std::size_t mark = chunk.find("②", p);
            std::string piece = chunk.substr(p, mark == std::string::npos ? mark : mark - p);
            if (!head) {
                if (utf8::distance(piece.begin(), piece.end()) >= 3) {
                    auto it = piece.begin();
                    utf8::advance(it, 3, piece.end());
                    piece = "[00000000]③[-]" + std::string(it, piece.end());
                } else {
                    piece = "②" + piece;
                }
            }
            rebuilt += piece;
            if (mark == std::string::npos) break;
            p = mark + std::string_view("②").size();
        }
        out += toolkit::TextModel::stripMarkup(rebuilt);
        if (line == std::string::npos) break;
        at = line + std::string_view("①").size();
    }
    return without(out, {"③", " ", "\t"});
}

std::string shownChat(engine::Object& chat) {
    std::string out;
    engine::Object* table = chat.findChild("DaskTable");
    if (table == nullptr) return {};
    for (engine::Object* c : table->children())
        if (auto* l = c->getBehaviour<toolkit::Label>())
            out += toolkit::TextModel::stripMarkup(l->text());
    return without(out, {"③", " ", "\t"});
}

std::string expectedRich(const std::string& input) {
    std::string out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t open = input.find("<img>", at);
        const std::size_t close = open == std::string::npos ? open : input.find("</img>", open + 5);
        if (close == std::string::npos) {
            out += input.substr(at);
            break;
        }
        out += input.substr(at, open - at);
        at = close + 6;
    }
    std::string clean;
    utf8::replace_invalid(out.begin(), out.end(), std::back_inserter(clean));
    return clean;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    g_world = new World();
    engine::Screen::shared().setResolution(1280, 720);
    engine::Object& root = engine::Object::create("UI Root");
    root.setTag("UI Root");
    root.addBehaviour<toolkit::UIRoot>();
    ui::UIManager* manager = ui::UIManager::instance();
    if (manager == nullptr) abort();
    manager->TxtPicAtlas = std::make_shared<engine::Atlas>(
        "txtpic", 256, 256,
        std::vector<engine::AtlasSprite>{{"_001#1", 0, 0, 30, 30}, {"_abc#1", 0, 0, 45, 20}});
    engine::Object& chat = engine::Object::create("Chat", &root);
    auto& label = chat.addBehaviour<toolkit::Label>();
    label.setFontSize(20);
    label.setOverflowMethod(toolkit::Label::Overflow::ResizeHeight);
    label.setDimensions(120, 20);
    g_world->chat = &chat;

    engine::Object& templates = engine::Object::create("Templates", &root);
    templates.setActive(false);
    engine::Object& labelObject = engine::Object::create("Label", &templates);
    auto& l = labelObject.addBehaviour<toolkit::Label>();
    l.setFontSize(20);
    l.setOverflowMethod(toolkit::Label::Overflow::ResizeFreely);
    engine::Object& proto = engine::Object::create("Rich", &templates);
    proto.addBehaviour<ui::UIRichText>().labelTemplate = &labelObject;
    g_world->rich = &engine::Object::instantiate(proto, &root);
    g_world->rich->setActive(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    auto* label = g_world->chat->getBehaviour<toolkit::Label>();
    script::LuaHelper::SL(label, input);
    if (g_world->chat->findChild("DaskTable") != nullptr) {
        // Every visible code point of the text is shown, in order (a tag the wrapping splits
        // may show as text, which loses nothing).
        const std::string shown = shownChat(*g_world->chat);
        const std::string expected = expectedChat(input);
        auto s = shown.begin();
        for (auto e = expected.begin(); e != expected.end();) {
            const char32_t want = utf8::unchecked::next(e);
            bool found = false;
            while (!found && s != shown.end()) found = utf8::unchecked::next(s) == want;
            if (!found) {
                std::fprintf(stderr, "chat shows \"%s\", the text is \"%s\"\n", shown.c_str(),
                             expected.c_str());
                abort();
            }
        }
    }

    auto* rich = g_world->rich->getBehaviour<ui::UIRichText>();
    rich->RemoveAll();
    rich->constrainWidth = 100;
    rich->Append(input);
    std::string placed;
    for (engine::Object* c : g_world->rich->children())
        if (auto* l = c->getBehaviour<toolkit::Label>()) placed += l->text();
    if (placed != expectedRich(input)) {
        std::fprintf(stderr, "rich text placed \"%s\"\n", placed.c_str());
        abort();
    }
    return 0;
}
