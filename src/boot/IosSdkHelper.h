#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>

// The iOS counterpart of the publisher SDK's surface. Stubs with fixed answers: nothing in
// this build wires it in, except that the safe area asks it for the screen orientation at
// start. Made on first use, one per run.
class IosSdkHelper {
public:
    static IosSdkHelper& getInstance();

    static double& iosMemory();  // -1 until a platform reports one

    void Init() {}
    void Exit() {}
    void Login() {}
    void Logout() {}
    void Pay(const std::string&, const std::string&) {}
    void ExitGame() {}
    void updateRoleInfo(const std::string&, bool, const std::string&) {}
    void SubmitCheckPoint(const std::string&) {}
    void UploadGameData(const std::string&, const std::string&) {}
    void SetQDCode(const std::string&) {}
    void RequestAppUpdate(const std::string&, const std::string&, const std::string&) {}
    void CallFunc(std::int32_t) {}

    std::string GetUserId() const { return {}; }
    std::string GetChannelName() const { return {}; }
    std::string GetChannelVersion() const { return {}; }
    std::string GetUUID() const { return {}; }
    std::string GetAuthData() const { return {}; }
    std::string GetScreenOrientation() const { return {}; }
    std::string GetConfigValue(const std::string&) const { return {}; }
    // The default is not returned.
    std::string GetConfigValue(const std::string&, const std::string&) const { return {}; }
    std::string GetAuthURL() const { return {}; }
    std::int32_t GetChannelType() const { return 0; }
    std::int32_t GetBatteryLevel() const { return 0; }
    bool IsChannelHasExitDialog() const { return false; }
    bool IsPhoneX() const { return false; }
    std::string GetAppVersion() const { return "1.0"; }
    std::string GetSDKVersion() const { return "1.0.0"; }
    std::string GetIosDevVersion() const { return "unKnow"; }
    double IOSMemory() const { return iosMemory(); }
    // (0, 0, screen width, screen height).
    glm::vec4 GetIOSSafeArea() const;
    glm::vec4 IOSSDKIXAreaOff() const { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};
