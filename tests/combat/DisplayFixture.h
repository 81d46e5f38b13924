#pragma once

// The overhead display's tests: the combat tests' actors with a main camera looking along +z
// from (0, 0, -10), a UI root with an orthographic UI camera two units high at its centre (so
// the main camera's centre is the UI point (0, 0)), the combat atlas of the cells the numbers
// and bars ask for (each cell at an x of its own), a name-pad template with every child the
// pads look for in the view manager, and the client's UI locator handing out the real overhead
// display and name pads.

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatSpriteUtils.h"
#include "combat/CombatTestSupport.h"
#include "combat/CombatUIRoot.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "toolkit/Kinds.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIRoot.h"
#include "ui/ToolkitControlFactory.h"
#include "ui/UIManager.h"

namespace combattest {

inline const std::vector<std::string>& atlasCells() {
    static const std::vector<std::string> cells = [] {
        std::vector<std::string> names = {
            "bb_bg",      "bb_hp",         "bb_hp_g",           "bb_hp_w",         "god_hp_bg",
            "god_hp",     "msz_sb",        "msz_sb1",           "msz_bj",          "attack_bj",
            "msz_jiaxue", "msz_hx",        "font_jingyan_main", "font_jinbi_main", "partner_hb",
            "icon_du",    "tanhao_yellow", "flag_bossdl",       "wenhao_black",    "wenhao_blue",
            "title_a",    "title_b"};
        for (const char* suffix :
             {"_role", "_monster", "_baoji", "_attack", "_jiaxue", "_jingyan", "_pet", "_du"})
            for (char d : std::string("0123456789-"))
                names.push_back(std::string("number_") + d + suffix);
        return names;
    }();
    return cells;
}

// A 1024 x 1024 atlas: cell i at x = 8 i, y = 16, 8 x 24 pixels (bars 64 x 16).
inline std::shared_ptr<engine::Atlas> combatAtlas() {
    std::vector<engine::AtlasSprite> sprites;
    const auto& names = atlasCells();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool bar = names[i].rfind("bb_", 0) == 0 || names[i].rfind("god_", 0) == 0;
        sprites.push_back(
            {names[i], static_cast<uint32_t>(8 * i), 16, bar ? 64u : 8u, bar ? 16u : 24u});
    }
    return std::make_shared<engine::Atlas>("CombatAtlas", 1024, 1024, std::move(sprites));
}

class DisplayTest : public CombatTest {
protected:
    DisplayTest() {
        toolkit::registerComponentKinds();
        engine::Screen::shared().setResolution(1280, 720);
        uiRoot.setTag("UI Root");
        uiRoot.addBehaviour<toolkit::UIRoot>();
        auto& uiCamera = uiCameraObject.addBehaviour<toolkit::UICamera>();
        uiCamera.camera().orthographic = true;
        uiCamera.camera().orthographicSize = 1;
        uiCamera.camera().cullingMask = -1;
        mainCamera.setTag("MainCamera");
        mainCamera.addBehaviour<engine::Camera>();
        mainCamera.transform().setPosition({0, 0, -10});
        // The client's own locator and view manager, with what the skills subsystem filled in.
        ui::AbstractControlFactory::setInstance(std::make_shared<ui::ToolkitControlFactory>());
        ui::AbstractUIManager::setInstanceType<ui::UIManager>();
        viewManager = ui::UIManager::instance();
        renderer = combat::CombatSpriteUtils::Instance();
        renderer->initUIAtlas(combatAtlas());
        viewManager->namePad = namePadTemplate();
    }

    // The name of the atlas cell a record shows (by its left texture coordinate).
    static std::string cellOf(const combat::CombatSprite& sp) {
        const auto& names = atlasCells();
        const int i = static_cast<int>(sp.data.ua * 1024.0f / 8.0f + 0.5f);
        return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : "?";
    }
    static std::vector<std::string> cells(const std::vector<combat::CombatSprite*>& list) {
        std::vector<std::string> out;
        for (const auto* sp : list) out.push_back(cellOf(*sp));
        return out;
    }

    // The pad template: the children a pad looks for, with sizes that make rows and titles
    // easy to tell apart.
    static std::shared_ptr<engine::ObjectTemplate> namePadTemplate() {
        using engine::TemplateComponent;
        using engine::TemplateNode;
        auto label = [](const char* name, int width) {
            return TemplateNode(
                name, true, 5,
                {TemplateComponent{
                    "UILabel",
                    {{"text", ""}, {"width", std::to_string(width)}, {"height", "20"}}}});
        };
        auto sprite = [](const char* name, std::vector<TemplateNode> children = {}) {
            return TemplateNode(name, true, 5, {TemplateComponent{"UISprite", {{"height", "30"}}}},
                                std::move(children));
        };
        TemplateNode flag = sprite("flag");
        flag.components.push_back(TemplateComponent{"TweenPosition", {{"enabled", "false"}}});
        TemplateNode msg = label("msg", 100);
        msg.active = false;
        msg.children.push_back(sprite("Sprite", {sprite("Sprite")}));
        TemplateNode buffAnim("BuffAnim", false, 5, {TemplateComponent{"UISpriteAnimation", {}}});
        TemplateNode god = sprite("godSprite", {TemplateNode("Effect", true, 5)});
        TemplateNode root("NamePad", true, 5, {},
                          {label("text", 120), label("unionName", 100), label("spouseName", 100),
                           label("serverName", 100), label("battleTeamName", 100), flag,
                           sprite("bg"), sprite("right"), msg, TemplateNode("title", true, 5),
                           TemplateNode("effect", true, 5), buffAnim, god});
        return std::make_shared<engine::ObjectTemplate>("NamePad", std::move(root));
    }

    void frame(double dt = 0.1) {
        static_cast<engine::ManualClock&>(runtime.clock()).advance(dt);
        step(dt);
    }

    engine::Object& uiRoot = engine::Object::create("UI Root");
    engine::Object& uiCameraObject = engine::Object::create("Camera", &uiRoot);
    engine::Object& mainCamera = engine::Object::create("Main Camera");
    ui::UIManager* viewManager = nullptr;
    combat::CombatSpriteUtils* renderer = nullptr;
};

}  // namespace combattest
