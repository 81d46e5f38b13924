#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "actor/PointProcess.h"
#include "control/IControlPanel.h"
#include "control/ItemButton.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "foundation/MathHelper.h"

namespace actor {
class Actor;
}
namespace toolkit {
class Sprite;
class Label;
class Widget;
}  // namespace toolkit

namespace control {

// The on-screen battle control of the hero, a behaviour on the battle panel's object: the
// joystick at the bottom left, the skill buttons at the bottom right, the mount, target
// switch and camera-mode buttons. It also turns taps on the scene into walk orders, target
// locks or contacts, one-finger drags into camera turns, pinches (or right-mouse drags) into
// camera zoom, and tells the scripts when nobody touched the screen for a while. Three
// pointer trackers do the raw bookkeeping and call back into it. One per game; main thread
// only.
class ControlPanel : public engine::Behaviour, public IControlPanel {
public:
    static constexpr const char* kKind = "ControlPanel";
    static constexpr float MAX_HANDLE_DIS = 60;
    static constexpr float MIN_HANDLE_DIS = 8;
    static constexpr float DRAG_HOLD_TIME = 0.2f;
    static constexpr float TOUCH_IDLE_TIME = 15;
    static constexpr float MOUNT_CD = 0.8f;
    static constexpr const char* CAMERA_MODE_KEY = "System_Setting_cameraModeSetting";

    // Settings of the panel object.
    bool followMove = true;
    bool hideWhileIdle = false;
    bool stopHangWhileMove = false;

    ControlPanel();
    ~ControlPanel() override;

    static ControlPanel* instance();
    // The actor the panel drives (normally the hero).
    static void registerActor(actor::Actor* actor);
    static actor::Actor* getRegisterActor();
    static bool touchMode();
    static void setTouchMode(bool value);

    // --- IControlPanel ---
    void clickScene(const glm::vec3& point) override;
    float getDargHoldTime() const override { return DRAG_HOLD_TIME; }
    void initSkills(actor::AbstractActor* hero) override;
    bool IsScaling() const override { return isScaling; }
    bool IsEnablePan() const override;
    void setEnablePan(bool pan, bool rotate) override;
    void moveStick(const glm::vec3& point, bool reset) override;
    void setScaling(bool scaling) override { isScaling = scaling; }
    void setStickEnter(const glm::vec3& point) override;
    void SetCameraBtnState(bool value) override;
    void setSkillList(const std::vector<int32_t>& ids) override;

    void setEnable(bool value);
    static bool enabled();
    void setMountBtnEnable(bool value);
    void onMoveDir(glm::vec3 dir);
    void switchTarget();
    void stopHang();
    void OnClickCameraBtn();
    void OnClickMountBtn();

    // The screen-to-interface mapping: GUI units are the root's world units, the screen
    // height being 2.
    static glm::vec3 screenPtToGUIPt(const glm::vec3& p);
    static glm::vec3 GUIPtToScreenPt(const glm::vec3& g);

    // --- what the tests look at ---
    bool isTouchMove = false;
    bool isScaling = false;
    float joyStickRadius = 0;
    float mountCD() const { return _mountCD; }
    float touchIdleTime() const { return _touchIdleTime; }
    bool onIdleState() const { return _onIdle; }
    ItemButton* attackButton() const { return _btnAttack.get(); }
    const std::vector<std::unique_ptr<ItemButton>>& itemButtons() const { return btnItemList; }
    engine::Object* joyStick() const { return _joyStick.get(); }
    engine::Object* stick() const { return _stick.get(); }
    const glm::vec3& originPos() const { return _originPos; }
    const foundation::Rect& sceneLimitBox() const { return _sceneLimitBox; }
    actor::PointProcess& mouseTracker() { return _mousePP; }
    actor::PointProcess& touchTracker(int index) { return index == 0 ? _touchPP_I : _touchPP_II; }
    bool cameraState() const { return _cameraState; }

protected:
    void onStarted() override;
    void onUpdate() override;
    void onDestroyed() override;

private:
    void create();
    void firstFrame();
    void updateBtns(float dt);
    void touchStep(float dt);
    void mouseStep(float dt);
    void checkMutiTouch();
    void checkHoldDrag();
    void checkTouchIdleTime();
    void onIdle();
    void SetJoyStickAlpha();
    bool IsTouchJoystick(const glm::vec3& p) const;
    bool IsTouchMount(const glm::vec3& p) const;
    bool IsTouchMoveDistance(const glm::vec3& p) const;
    void InitCameraBtnSpr();
    void setBaseGuiPosition(const glm::vec3& g);
    glm::vec3 baseGuiPosition() const;
    bool screenRectOf(engine::Object* o, glm::vec3& min, glm::vec3& max) const;
    static bool overWidget(const glm::vec3& p);

    bool _cameraState = true;
    float _mountCD = 0;
    float _touchIdleTime = 0;
    engine::Ref<engine::Object> _stick;
    engine::Ref<engine::Object> _mountBtn;
    engine::Ref<toolkit::Sprite> _stickSpr;
    engine::Ref<toolkit::Widget> _joyBg;
    glm::vec3 _originPos{0.0f};
    actor::PointProcess _mousePP;
    actor::PointProcess _touchPP_I;
    actor::PointProcess _touchPP_II;
    bool _onIdle = true;
    std::vector<std::unique_ptr<ItemButton>> btnItemList;
    std::unique_ptr<ItemButton> _btnAttack;
    engine::Ref<engine::Object> _btnSwitch;
    engine::Ref<engine::Object> _joyStick;
    engine::Ref<engine::Object> _resetButton;
    engine::Ref<toolkit::Label> _resetButtonLab;
    glm::vec3 _enterPos{0.0f};
    glm::vec3 _lastMousePos{0.0f};
    glm::vec3 _scaleVect{0.0f};
    foundation::Rect _sceneLimitBox{};
    bool _started = false;
};

}  // namespace control
