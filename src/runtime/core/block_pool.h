#pragma once
// Memory for the objects a battle makes and drops by the thousand: nodes (a unit's displays are
// about a hundred) and coroutine frames. The general allocator spends more time merging and
// splitting those freed blocks than the battle spends on its rules, so freed blocks are kept,
// by size class, for the next object of that class. The pool never gives memory back: it holds
// at most the peak of such objects alive at once, until the program ends. One pool per thread.
// Under AddressSanitizer every block goes straight to the allocator, so misuse is still caught.
#include <cstddef>

namespace rt {

void* allocate_block(std::size_t size);
// `size` is the one the block was allocated with.
void free_block(void* block, std::size_t size) noexcept;
// False under AddressSanitizer, where blocks are not kept.
bool block_pool_enabled();

}  // namespace rt
