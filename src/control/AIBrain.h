#pragma once

#include <string>
#include <utility>

namespace control {

// A think routine over a behaviour of type T (its body). The timed update thinks once its
// interval has been exceeded; the hero's brain is made to think by the hero itself.
template <class T>
class AIBrain {
public:
    virtual ~AIBrain() = default;

    virtual bool Think() { return true; }
    virtual bool start() {
        isActive = true;
        return true;
    }
    virtual bool Stop() {
        isActive = false;
        return true;
    }
    virtual bool update(float dt) {
        if (!isActive) return false;
        elapse += dt;
        if (elapse <= thinkInterval) return false;
        elapse = 0;
        return Think();
    }

    float ThinkInterval() const { return thinkInterval; }
    void ThinkInterval(float value) { thinkInterval = value; }
    T* Body() const { return body; }
    void Body(T* value) { body = value; }
    bool IsActive() const { return isActive; }

protected:
    float thinkInterval = 0;
    T* body = nullptr;
    float elapse = 0;
    bool isActive = false;
};

// Scratch memory of a brain.
struct BlackBoard {
    virtual ~BlackBoard() = default;
};

// The hang brain's memory of the collection point it works: a new target resets the count of
// contacts made on it.
struct AutoCollectBlackBoard : BlackBoard {
    static constexpr float MAX_IDLE_TIME = 10;

    const std::string& currentTargetId() const { return currentTargetId_; }
    void currentTargetId(std::string id) {
        currentTargetId_ = std::move(id);
        contactCount = 0;
    }
    void IncreaseCount(int n) { contactCount += n; }

    int contactCount = 0;
    float idleTime = 0;

private:
    std::string currentTargetId_;
};

}  // namespace control
