#pragma once

namespace engine {

// Work that finishes over several frames (a package load, a web request). A routine can wait
// for one: it resumes in the first frame, in the routine phase, at which isDone() is true.
// The operation is polled on the main thread; an implementation whose work runs elsewhere
// keeps its own synchronisation.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    // From 0 to 1; 1 when done.
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

}  // namespace engine
