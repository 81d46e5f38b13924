#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"

// Wires the process-wide services together: every front of the lower folders gets the
// implementation of this build. Run by GameInit::Start (or the editors' start-up); a later
// call in the same run does nothing.
class RunTimeEnv {
public:
    static void initGameEnv();
};

// The start-up sequence, run once per process after the engine is up: the environment, the
// SDK listener on the persistent object, the object "CheckMode" (which puts the login state
// machine into "Init"), the first-entry flag, the default settings and the persistent
// "GameStart".
class GameInit {
public:
    static void Start();
    // Sets the first-entry flag; the argument has no effect.
    static void firstLogin(int flag);
};

// Created on the object "CheckMode" of the first scene: puts the login state machine into
// its first state.
class CheckMode : public engine::Behaviour {
protected:
    void onCreated() override;
};

// The persistent object "GameStart": quits on the back key, hands the package download's
// progress (written by download threads) to the scripts once a frame, tears the game down
// when destroyed, and returns the game to the "Login" state.
class GameStart : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "GameStart";

    // The single instance, made on a fresh object of its name on first use and after the
    // previous one was destroyed.
    static GameStart& Instance();
    // The instance if it lives now; never makes one.
    static GameStart* existing();

    // Any thread.
    std::atomic<std::int64_t> packageResourceDownload_currentSize{0};
    std::atomic<std::int64_t> packageResourceDownload_totalSize{0};
    std::atomic<bool> packageResourceDownload_Error{false};
    // Main thread.
    std::function<void()> packageResourceDownloadCallback;
    std::function<void()> packageResourceDownloadErrorCallback;

    // Sets the first-entry flag and changes the login state machine to "Login"; the argument
    // has no effect.
    void reloadLoginLevel(int flag);

protected:
    void onUpdate() override;
    void onDestroyed() override;
};
