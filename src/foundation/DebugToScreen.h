#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Log.h"

namespace foundation {

// One captured engine log message.
struct LogMsg {
    engine::LogType type = engine::LogType::Log;
    std::string condition;
    std::string stackTrace;

    LogMsg() = default;
    LogMsg(std::string message, std::string trace, engine::LogType kind)
        : type(kind), condition(std::move(message)), stackTrace(std::move(trace)) {}
    // "◆<type name>:<condition>\n<stackTrace>\n"
    std::string toString() const;
    static const char* typeName(engine::LogType type);
};

// Figures for the scripts; the overlay itself writes only fps and fpsAvg.
struct GameInfo {
    float graphicsMemorySize = 0;
    float systemMemorySize = 0;
    float totalAllocatedMemory = 0;
    float totalReservedMemory = 0;
    float totalUnusedReservedMemory = 0;
    float runtimeUseMemory = 0;
    float runtimeHeapMemory = 0;
    float fps = 0;
    float fpsAvg = 0;
    int32_t drawCall = 0;
    int32_t triangles = 0;
};

// The developer overlay on its own persistent engine object "DebugToScreen": a frame-rate
// and server-lag box, a viewer of the captured log messages with an errors-only filter,
// render toggles, a frame-rate cap, switches for camera pan rotation and the network
// client's message log, a cache clear, a script command line and dump buttons. It is created
// hidden; showDebugBtn decides whether it draws at all. Main thread only.
class DebugToScreen : public engine::Behaviour {
public:
    // Frame-rate measuring interval, seconds.
    float updateInterval = 0.1f;
    float _fpsNum = 0;
    float _fpsAvg = 0;
    float _framesavtick = 0;
    float _framesav = 0;
    double _lastInterval = 0;
    int32_t _frames = 0;
    std::string debugString;
    bool showDebugBtn = false;
    int32_t fontSize = 0;
    std::string showBtnName = "Show";
    std::string allBtnName = "Error";
    bool isShow = false;
    bool isAll = true;
    int32_t fpsLimit = 0;
    bool isInitFontSize = false;
    float screenW = 0, screenH = 0;
    float w1 = 0, w9 = 0, h8 = 0, h1 = 0, h9 = 0;
    glm::vec2 pos{0, 0};

    // What the overlay reaches outside the foundation; start-up installs these. Unset ones
    // read as 0 / off and do nothing.
    struct Hooks {
        std::function<float()> serverLag;         // ActorInterpreter::serverLag, seconds
        std::function<bool()> clientLogEnabled;   // Client::isLog
        std::function<void(bool)> setClientLog;   // Client::isLog = value
        std::function<void()> clearCache;         // the engine's downloaded-package cache
        std::function<void()> showModelObjects;   // ModelObject::ShowMBObj
        std::function<void()> showEffectObjects;  // Effect::ShowEffectObj
    };
    static Hooks& hooks();

    // Creates the object "DebugToScreen" (surviving scene changes) with the overlay on it and
    // reads the render toggles from the persisted preferences.
    static void Init();
    // Appends a captured message, creating the overlay first when there is none.
    static void Log(const LogMsg& msg);
    static void ShowText(const std::string& text);
    static GameInfo getGameInfo();
    static void setUpdateGameInfo(bool value);
    static void startRecord() {}
    static void finishRecord() {}

    // Process-wide state of the overlay, kept per run.
    struct Shared {
        GameInfo _gameInfo;
        bool _isUpdateGameInfo = false;
        bool isInit = false;
        std::vector<LogMsg> logs;
        std::string text;
        bool isReverse = false;
        bool isPost = false;
        bool isHDR = false;
        bool isBloom = false;
    };
    static Shared& shared();

    // The frame-rate and lag box's text.
    std::string fpsText() const;
    void refreshSystemInfo();

protected:
    void onStarted() override;
    void onUpdate() override;
    void onGui() override;

private:
    void DrawLog(const LogMsg& msg);
    void drawPanelRow();
};

}  // namespace foundation
