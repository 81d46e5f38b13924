#pragma once

#include <cstddef>

namespace engine::detail {

// Memory for engine objects and behaviours, from pools of their own, one per size, so that
// things made one after another lie next to each other and what a destroyed one gave back
// serves the next made of its size. Sizes up to kLargestPooled come from the pools, larger
// ones from the heap as they are. The pools keep their memory for the process. Any thread;
// under the address sanitizer every block is memory of its own, so that a use after its
// release is still caught.
inline constexpr std::size_t kLargestPooled = 512;
void* poolAllocate(std::size_t size);
void poolRelease(void* block, std::size_t size) noexcept;

}  // namespace engine::detail
