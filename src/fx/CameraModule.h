#pragma once

namespace fx {

// The camera's part of start-up: installs the post-effect and shadow implementations behind
// their facades, lets the developer tools' camera front make the controller on the main
// camera, and drives the post-effect manager's frame update once a frame, before drawing,
// after every other step of the frame (nothing else calls it, and without it no post effect
// would ever switch on). The frame update is added once per run.
class CameraModule {
public:
    static void install();
};

}  // namespace fx
