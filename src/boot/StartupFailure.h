#pragma once

#include <memory>
#include <string>

#include "engine/Routine.h"

// A failure the start-up cannot go on from (a template, the configuration document or the
// scripts that cannot be loaded). With a UI root and the native dialogue it is shown there:
// with a retry, OK retries and Cancel quits; without, OK quits. Without a UI root it is logged
// and the application quits at once. Quitting this way ends the run with kExitCode; a run
// that ends while such a dialogue is still open ends with it too.
class StartupFailure {
public:
    static constexpr int kExitCode = 3;
    static constexpr const char* kTemplateText =
        "화면 리소스를 불러오지 못했습니다. 터치해서 다시 시도합니다.";
    static constexpr const char* kScriptText = "게임을 시작하지 못했습니다.";

    // Logs the failure and asks (see above); the routine ends once the player chose, with
    // `retry` set when the start-up is to try again. Without a UI root it ends at once with
    // `retry` false, the quit requested.
    static engine::Routine ask(std::string title, std::string text, std::shared_ptr<bool> retry);
    // Logs the failure and offers only to quit; without a UI root quits at once.
    static void fatal(const std::string& title, const std::string& text);

    // A failure dialogue waits for the player.
    static bool pending();
    // Quits with kExitCode.
    static void quit();
};
