#include "boot/StartupFailure.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "ui/IDialogPanel.h"
#include "ui/UIDialoguePanel.h"

namespace {

struct State {
    int open = 0;  // dialogues waiting for the player
};

State& state() {
    return engine::perRun<State>();
}

// The native dialogue when the interface exists to show it.
ui::UIDialoguePanel* dialogue() {
    if (engine::Object::findWithTag("UI Root") == nullptr) return nullptr;
    return ui::UIDialoguePanel::instance();
}

}  // namespace

bool StartupFailure::pending() {
    return state().open > 0;
}

void StartupFailure::quit() {
    engine::Application::Quit(kExitCode);
}

engine::Routine StartupFailure::ask(std::string title, std::string text,
                                    std::shared_ptr<bool> retry) {
    *retry = false;
    engine::Log::error("start-up failed: {}", text);
    ui::UIDialoguePanel* panel = dialogue();
    if (panel == nullptr) {
        quit();
        co_return;
    }
    auto answered = std::make_shared<bool>(false);
    ++state().open;
    panel->Show(
        static_cast<int>(ui::DialogShowType::OK_Cancel), title, text,
        [answered, retry] {
            *retry = true;
            *answered = true;
        },
        [answered] {
            *answered = true;
            quit();
        });
    while (!*answered) co_await engine::nextFrame();
    --state().open;
}

void StartupFailure::fatal(const std::string& title, const std::string& text) {
    engine::Log::error("start-up failed: {}", text);
    ui::UIDialoguePanel* panel = dialogue();
    if (panel == nullptr) {
        quit();
        return;
    }
    ++state().open;
    panel->Show(
        static_cast<int>(ui::DialogShowType::OK), title, text, [] { quit(); }, [] { quit(); });
}
