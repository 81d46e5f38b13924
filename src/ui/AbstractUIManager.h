#pragma once

namespace ui {

// The view manager as the simulation code sees it. The UI states hide and show the views
// through it; the view manager derives from it.
class AbstractUIManager {
public:
    virtual ~AbstractUIManager() = default;

    // true: the UI camera draws both view layers; false: only its base layer (the game's
    // views disappear) and the main scene camera is enabled.
    virtual void SetUIVisible(bool b) = 0;
};

}  // namespace ui
