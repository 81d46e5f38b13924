/*
 * Connects the camera code to the facades that other code calls, then ties the post-effect update
 * to the frame's time step.
 */
#include "fx/CameraModule.h"

#include <memory>

#include "engine/FrameHooks.h"
#include "engine/Runtime.h"
#include "fx/CameraCtrl.h"
#include "fx/PostFXHelper.h"
#include "fx/PostFXUtils.h"
#include "fx/ShadowHelper.h"
#include "fx/ShadowUtils.h"

namespace fx {
namespace {

// Its address serves as the hook's key; the value is not used.
constexpr char kPostUpdateHook = 0;  // names the per-run post-effect update

CameraCtrlFront* makeController() {
    return CameraCtrl::inst();
}

}  // namespace

void CameraModule::install() {
    PostFXHelper::Implement(std::make_shared<PostFXUtilsImplement>());
    ShadowHelper::Implemenet(std::make_shared<ShadowUtilsImplement>());
    CameraCtrlFront::setMaker(&makeController);
    engine::addRunHookOnce(engine::FrameHook::BeforeDraw, &kPostUpdateHook, [] {
        // Time is read inside the hook, so each frame passes its own step.
        PostFXHelper::update(engine::Runtime::current().time().deltaTime());
    });
}

}  // namespace fx
