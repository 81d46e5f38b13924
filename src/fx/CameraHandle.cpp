/*
 * Pushes the camera values as one complete set per call, changed or not, so settings made
 * elsewhere since the last call are overwritten. The camera is looked up on each call and not
 * kept.
 */
#include "fx/CameraHandle.h"

#include "fx/ICameraCtrl.h"
#include "ui/AbstractControlFactory.h"

namespace fx {

void CameraHandle::updateProperties() const {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    ICameraCtrl* camera = factory ? factory->GetCameraCtrl() : nullptr;
    if (camera == nullptr) return;
    camera->movementAxisDamping(movementAxisDamping);
    camera->distanceDamping(distanceDamping);
    camera->rotateHDamping(rotateHDamping);
    camera->rotateVDamping(rotateVDamping);
    camera->offsetDamping(offsetDamping);
    camera->fovDamping(fovDamping);
    camera->distance(distance);
    camera->angle(angle);
    camera->horAngle(horAngle);
    camera->fov(fov);
    camera->targetOffset(targetOffset);
}

}  // namespace fx
