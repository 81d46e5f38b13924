#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The screen's orientation by the numbers the platform reports (3 is landscape left).
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

enum class RuntimePlatform { Android, IPhone, LinuxPlayer, LinuxEditor };

// A rectangle in pixels, origin bottom left.
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Screen and device facts as the platform reports them. Headless runs have no device, so
// they hold plain defaults (a 1280x720 landscape screen); tests set what they need.
class Screen {
public:
    Screen();

    int width = 1280;
    int height = 720;
    float dpi = 160.0f;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    // Allowed automatic orientations.
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    bool autorotateToPortrait = false;
    bool autorotateToPortraitUpsideDown = false;
    // The part of the screen not covered by notches or rounded corners; the whole screen by
    // default.
    PixelRect safeArea{0, 0, 1280, 720};

    std::string deviceModel = "Headless";
    std::string deviceName = "headless";
    std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
    std::string operatingSystem = "Linux";
    int systemMemorySize = 4096;  // megabytes
    std::string graphicsDeviceName = "None";
    std::string graphicsDeviceVendor = "None";
    int graphicsMemorySize = 0;  // megabytes
    int graphicsShaderLevel = 0;
    RuntimePlatform platform = RuntimePlatform::Android;
    // Seconds without input before the screen dims; kSystemSetting leaves it to the device,
    // kNeverSleep keeps the screen on.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    int sleepTimeout = kSystemSetting;

    // Sets the size and makes the safe area the whole screen.
    void setResolution(int newWidth, int newHeight);

    // The facts of this run (the runtime's, or the process's when no runtime exists).
    static Screen& shared();
};

}  // namespace engine
