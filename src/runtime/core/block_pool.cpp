/*
 * Recycles freed blocks through per-thread lists, one for each 32-byte step up to 4096 bytes.
 * free_block() pushes onto the list that allocate_block() pops from, and both find it from the
 * size they are given, so the two sizes must agree.
 */
#include "runtime/core/block_pool.h"

#include <array>
#include <new>
#include <vector>

namespace rt {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 32;
constexpr std::size_t kLargest = 4096;  // larger blocks are rare and go to the allocator

using FreeLists = std::array<std::vector<void*>, kLargest / kGrain>;

// Never destroyed: a block may be freed during the program's own teardown.
FreeLists& free_lists() {
  thread_local FreeLists* lists = new FreeLists;
  return *lists;
}

std::size_t size_class(std::size_t size) {
  // Sizes 1 to 32 give class 0, 33 gives 1 and 4096 gives 127, the last list. Size 0 would wrap
  // around, which pooled() rules out.
  return (size + kGrain - 1) / kGrain - 1;
}

bool pooled(std::size_t size) {
  return kPooled && size > 0 && size <= kLargest;
}

}  // namespace

bool block_pool_enabled() {
  return kPooled;
}

void* allocate_block(std::size_t size) {
  if (!pooled(size)) return ::operator new(size);
  const std::size_t cls = size_class(size);
  std::vector<void*>& list = free_lists()[cls];
  // A new block gets its class's full size, 64 bytes for a request of 33, so it fits later
  // requests of that class.
  if (list.empty()) return ::operator new((cls + 1) * kGrain);
  void* block = list.back();
  list.pop_back();
  return block;
}

void free_block(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!pooled(size)) {
    ::operator delete(block);
    return;
  }
  std::vector<void*>& list = free_lists()[size_class(size)];
  // Growing the list can throw, which must not escape a noexcept function.
  try {
    list.push_back(block);
  } catch (const std::bad_alloc&) {
    ::operator delete(block);
  }
}

}  // namespace rt
