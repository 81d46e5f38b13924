/*
 * Hands out the run's Screen and resizes it; a resize overwrites safeArea, so set a custom one
 * afterwards.
 */
#include "engine/Screen.h"

#include "engine/PerRun.h"

namespace engine {

Screen::Screen() = default;

void Screen::setResolution(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    safeArea = PixelRect{0, 0, static_cast<float>(newWidth), static_cast<float>(newHeight)};
}

Screen& Screen::shared() {
    return perRun<Screen>();
}

}  // namespace engine
