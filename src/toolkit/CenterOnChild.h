#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/HandlerList.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/EventReceiver.h"

namespace toolkit {

class ScrollView;

// Keeps one child of its object (a grid of cells inside a scroll view, as a rule) at the
// centre of the scroll view's panel: after a release the scroll view asks it to re-centre,
// and it springs the panel (strength springStrength) so that the active child nearest the
// centre, allowing for the momentum the content still had, comes to the middle.
//
// With nextPageThreshold above 0, a drag of more than that many pixels along the movement
// turns to the neighbour of the child centred before (in the direction dragged) even when
// that child is still the nearest. onCenter hears every centring with the centred object;
// onFinished runs when the spring lands.
class CenterOnChild : public engine::Cloneable<CenterOnChild> {
public:
    CenterOnChild() = default;
    CenterOnChild(const CenterOnChild& other)
        : engine::Cloneable<CenterOnChild>(other),
          springStrength(other.springStrength),
          nextPageThreshold(other.nextPageThreshold) {}

    float springStrength = 8.0f;
    float nextPageThreshold = 0.0f;
    engine::HandlerList<void(engine::Object*)> onCenter;
    std::function<void()> onFinished;

    engine::Object* centeredObject() const { return centered_.get(); }
    ScrollView* scrollView() const { return scrollView_.get(); }

    void recenter();
    // Springs the panel so that the target comes to its centre.
    void centerOn(engine::Object* target);

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override { recenter(); }

private:
    bool findScrollView();

    engine::Ref<ScrollView> scrollView_;
    engine::Ref<engine::Object> centered_;
};

// Centres its object in the list when it is clicked: through the nearest centre-on-child
// among its parents when there is one, otherwise by springing the nearest panel so that the
// object comes to its centre.
class CenterOnClick : public engine::Cloneable<CenterOnClick>, public EventReceiver {
public:
    float springStrength = 10.0f;

    // What a click does.
    void centerNow();
    void handleClick() override { centerNow(); }
};

}  // namespace toolkit
