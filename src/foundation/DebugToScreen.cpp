/*
 * Draws a developer panel and handles its clicks in the same pass, changing state directly or
 * forwarding to the camera, the control panel, scripts and the installed hooks. Layout and
 * frame-rate measurements live in the overlay's own fields, while logs, text and render toggles
 * sit in a per-run record that the static calls can reach without an instance. Log creates the
 * overlay on demand, onUpdate measures the frame rate over short windows, and onGui redraws
 * everything from both sets of state.
 */
#include "foundation/DebugToScreen.h"

#include <fmt/format.h>

#include "control/IControlPanel.h"
#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "foundation/CommonUtils.h"
#include "foundation/TimeManager.h"
#include "fx/ICameraCtrl.h"
#include "ui/AbstractControlFactory.h"

namespace foundation {
namespace {

double realNow() {
    return engine::Runtime::current().time().realtimeSinceStartup();
}

// Null while there is no control factory, so callers check the result at each use instead of
// keeping it.
fx::ICameraCtrl* cameraCtrl() {
    auto* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetCameraCtrl() : nullptr;
}

control::IControlPanel* controlPanel() {
    auto* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetControlPanel() : nullptr;
}

// Assert is not counted, so the errors-only view hides assertions along with warnings and plain
// messages.
bool isErrorKind(engine::LogType type) {
    return type == engine::LogType::Error || type == engine::LogType::Exception;
}

}  // namespace

const char* LogMsg::typeName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return "Error";
        case engine::LogType::Assert:
            return "Assert";
        case engine::LogType::Warning:
            return "Warning";
        case engine::LogType::Log:
            return "Log";
        case engine::LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

std::string LogMsg::toString() const {
    return fmt::format("◆{}:{}\n{}\n", typeName(type), condition, stackTrace);
}

DebugToScreen::Shared& DebugToScreen::shared() {
    return engine::perRun<Shared>();
}

DebugToScreen::Hooks& DebugToScreen::hooks() {
    return engine::perRun<Hooks>();
}

// Does not test isInit itself; Log does that before calling, and each call here creates another
// object. The toggles are copies of the stored settings: the panel's buttons flip the copies, and
// nothing here writes them back.
void DebugToScreen::Init() {
    engine::Object& object = engine::Object::create("DebugToScreen");
    object.setSurvivesSceneChange(true);
    object.addBehaviour<DebugToScreen>();
    Shared& s = shared();
    s.isInit = true;
    auto& prefs = engine::Preferences::current();
    s.isHDR = prefs.getInt("System_Setting_HDR", 0) != 0;
    s.isBloom = prefs.getInt("System_Setting_BLOOM", 0) != 0;
    s.isPost = prefs.getInt("System_Setting_Anti", 0) != 0;
}

void DebugToScreen::Log(const LogMsg& msg) {
    if (!shared().isInit) Init();
    shared().logs.push_back(msg);
}

void DebugToScreen::ShowText(const std::string& text) {
    shared().text = text;
}

GameInfo DebugToScreen::getGameInfo() {
    return shared()._gameInfo;
}

// The frame rate reaches the shared figures in any case; this switch decides whether onUpdate
// refreshes the average as well.
void DebugToScreen::setUpdateGameInfo(bool value) {
    shared()._isUpdateGameInfo = value;
}

void DebugToScreen::refreshSystemInfo() {
    shared()._gameInfo.fps = _fpsNum;
    shared()._gameInfo.fpsAvg = _fpsAvg;
}

std::string DebugToScreen::fpsText() const {
    // The hook reports seconds, so a lag of 0.045 is shown as 45ms; without a hook it shows 0ms.
    const float lag = hooks().serverLag ? hooks().serverLag() : 0.0f;
    return fmt::format(" FPS: {:.1f} {:.0f}ms", _fpsNum, lag * 1000.0f);
}

// Sizes are fractions of the screen as it is at this moment, and the font scales with the width:
// 22 at 960 pixels, 44 at 1920.
void DebugToScreen::onStarted() {
    const engine::Screen& screen = engine::Screen::shared();
    screenW = static_cast<float>(screen.width);
    screenH = static_cast<float>(screen.height);
    w1 = 0.07f * screenW;
    w9 = 0.9f * screenW;
    h8 = 0.08f * screenH;
    h1 = 0.1f * screenH;
    h9 = 0.9f * screenH;
    fontSize = static_cast<int32_t>(screenW / 960.0f * 22.0f);
    _frames = 0;
    // The first window begins here, so time spent before the overlay started does not lower the
    // first reading.
    _lastInterval = realNow();
}

void DebugToScreen::onUpdate() {
    ++_frames;
    const double now = realNow();
    if (now > _lastInterval + updateInterval) {
        // Divides by the time that really passed, not by updateInterval: 7 frames in 0.112 seconds
        // give 62.5. The strict comparison above keeps the divisor above zero for an interval of 0
        // or more.
        _fpsNum = static_cast<float>(_frames / (now - _lastInterval));
        shared()._gameInfo.fps = _fpsNum;
        _frames = 0;
        _framesavtick += 1;
        _framesav += _fpsNum;
        // The mean of all window readings since the start, each weighing the same: windows of 60
        // and 30 give 45.
        _fpsAvg = _framesav / _framesavtick;
        _lastInterval = now;
        if (shared()._isUpdateGameInfo) refreshSystemInfo();
    }
}

void DebugToScreen::onGui() {
    if (!showDebugBtn) return;
    engine::Gui& gui = engine::Gui::current();
    Shared& s = shared();
    gui.contentColor = engine::GuiColor::white();
    gui.box({220, 5, 130, 20}, fpsText());
    // The label size is set on the first drawn pass only, after which this overlay leaves it
    // alone.
    if (!isInitFontSize) {
        gui.labelFontSize = fontSize;
        isInitFontSize = true;
    }

    gui.beginHorizontal(h1);
    // When the panel is open the toggle drops below the top row. The position is computed before
    // the click is handled, so it moves on the next pass, while the content below follows the new
    // state at once.
    const float showY = isShow ? h8 + 10 : 0;
    if (gui.button({(screenW - w1) * 0.5f, showY, w1, h8}, showBtnName)) {
        isShow = !isShow;
        showBtnName = isShow ? "Hide" : "Show";
    }
    if (!isShow) {
        // This early exit has to close the horizontal group too, to stay paired with
        // beginHorizontal.
        gui.endHorizontal();
        if (!s.text.empty()) gui.label(s.text, screenW);
        return;
    }
    drawPanelRow();

    // These buttons share a line with the show/hide toggle, which spans 0.465 to 0.535 of the
    // width. Slots 3 to 5 end at 0.42 and slot 8 starts at 0.56, so slots 6 and 7 stay free for
    // it.
    const float fixedY = h8 + 10;
    // The button call comes first in the condition, so the button is drawn even when its hook is
    // not installed.
    if (gui.button({w1 * 8, fixedY, w1, h8}, "modelAlive") && hooks().showModelObjects)
        hooks().showModelObjects();
    if (gui.button({w1 * 9, fixedY, w1, h8}, "effecrAlive") && hooks().showEffectObjects)
        hooks().showEffectObjects();
    gui.button({w1 * 10, fixedY, w1, h8}, "atlasAlive");
    if (gui.button({w1 * 3, fixedY, w1, h8}, "viewbm"))
        CommonUtils::CallMethod("lua_monitor", "BeginMonitorAllView");
    if (gui.button({w1 * 4, fixedY, w1, h8}, "viewem"))
        CommonUtils::CallMethod("lua_monitor", "EndMonitorAllView");
    if (gui.button({w1 * 5, fixedY, w1, h8}, "ShowBV"))
        CommonUtils::CallMethod("DebugUtil", "ShowBV");
    gui.endHorizontal();

    pos = gui.beginScrollView({0, 0, screenW, h9}, pos);
    // Counted after drawPanelRow, because its Clear button may just have emptied the list.
    const std::size_t n = s.logs.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Reversed order shows the newest first: with three messages the indexes run 2, 1, 0.
        const LogMsg& msg = s.logs[s.isReverse ? n - 1 - i : i];
        if (isAll || isErrorKind(msg.type)) DrawLog(msg);
    }
    gui.endScrollView();
    // DrawLog leaves the colour of the last message set, so it is put back here.
    gui.contentColor = engine::GuiColor::white();
}

void DebugToScreen::drawPanelRow() {
    engine::Gui& gui = engine::Gui::current();
    Shared& s = shared();
    if (gui.button("Rev", w1, h8)) s.isReverse = !s.isReverse;
    if (gui.button(allBtnName, w1, h8)) {
        isAll = !isAll;
        // The caption names the view a click switches to, not the current one.
        allBtnName = isAll ? "Error" : "All";
    }
    if (gui.button("Clear", w1, h8)) s.logs.clear();
    if (gui.button(s.isPost ? "关闭抗锯齿" : "开启抗锯齿", w1, h8)) {
        s.isPost = !s.isPost;
        // The toggle flips even without a camera controller; the camera is then not told.
        if (auto* camera = cameraCtrl()) camera->setAntiAliasing(s.isPost);
    }
    if (gui.button(s.isHDR ? "关闭HDR" : "开启HDR", w1, h8)) {
        s.isHDR = !s.isHDR;
        if (auto* camera = cameraCtrl()) camera->setHDR(s.isHDR);
    }
    if (gui.button(s.isBloom ? "关闭Bloom" : "开启Bloom", w1, h8)) {
        s.isBloom = !s.isBloom;
        if (auto* camera = cameraCtrl()) camera->setPostFX(s.isBloom);
    }
    if (auto* panel = controlPanel()) {
        // Read from the panel on every pass, so a change made elsewhere shows up in the caption.
        const bool enabled = panel->IsEnablePan();
        if (gui.button(enabled ? "+Spin" : "-Spin", w1, h8)) panel->setEnablePan(!enabled, true);
    }
    if (gui.button(fmt::format("FPS:{}", fpsLimit), w1, h8)) {
        // Cycles 0, 5, 30, 60 and back to 0; any other value also returns to 0.
        switch (fpsLimit) {
            case 0:
                fpsLimit = 5;
                break;
            case 5:
                fpsLimit = 30;
                break;
            case 30:
                fpsLimit = 60;
                break;
            default:
                fpsLimit = 0;
                break;
        }
        TimeManager::Instance()->setFrameRate(fpsLimit);
    }
    const bool clientLog = hooks().clientLogEnabled && hooks().clientLogEnabled();
    if (gui.button(clientLog ? "Msg:On" : "Msg:Off", w1, h8) && hooks().setClientLog)
        hooks().setClientLog(!clientLog);
    if (gui.button("Clear Cache", w1, h8) && hooks().clearCache) hooks().clearCache();
    // The edited text must be stored back, since the field is drawn from debugString again on the
    // next pass.
    debugString = gui.textField(debugString, w1, h8);
    if (gui.button("run", w1, h8))
        CommonUtils::CallMethod("DebugUtil", "run", {script::ScriptValue(debugString)});
}

void DebugToScreen::DrawLog(const LogMsg& msg) {
    engine::Gui& gui = engine::Gui::current();
    // Red covers the same kinds as isErrorKind; Assert falls to white with plain messages.
    switch (msg.type) {
        case engine::LogType::Error:
        case engine::LogType::Exception:
            gui.contentColor = engine::GuiColor::red();
            break;
        case engine::LogType::Warning:
            gui.contentColor = engine::GuiColor::yellow();
            break;
        default:
            gui.contentColor = engine::GuiColor::white();
            break;
    }
    gui.label(msg.toString(), w9);
}

}  // namespace foundation
