#pragma once

namespace engine {

// The main thread is the one that runs the frame loop. It is the thread that loaded the
// program until a runtime claims the calling thread with setMainThread().
void setMainThread();
bool isMainThread();

}  // namespace engine
