#pragma once

#include "engine/Behaviour.h"

namespace scene {

// Gives its object a one-level detail group holding every renderer of the object and its
// descendants (inactive ones included), drawn down to 8 % of the screen height, and then
// removes itself.
class LODHelper : public engine::Cloneable<LODHelper> {
public:
    static constexpr float kTransitionHeight = 0.08f;

    // A helper made from a template waits until the whole tree is built (`deferred`), so that
    // the renderers below it exist; it then runs apply and goes.
    explicit LODHelper(bool deferred = false) : deferred_(deferred) {}
    LODHelper(const LODHelper& other) : Cloneable(other) {}

    // Sets the detail group up.
    void apply();

protected:
    void onCreated() override;

private:
    bool deferred_ = false;
};

}  // namespace scene
