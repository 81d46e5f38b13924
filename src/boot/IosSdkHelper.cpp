#include "boot/IosSdkHelper.h"

#include "engine/PerRun.h"
#include "engine/Screen.h"

namespace {

struct Memory {
    double value = -1.0;
};

}  // namespace

IosSdkHelper& IosSdkHelper::getInstance() {
    return engine::perRun<IosSdkHelper>();
}

double& IosSdkHelper::iosMemory() {
    return engine::perRun<Memory>().value;
}

glm::vec4 IosSdkHelper::GetIOSSafeArea() const {
    const engine::Screen& screen = engine::Screen::shared();
    return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}
