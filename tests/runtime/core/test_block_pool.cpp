// The block pool: blocks of every size are usable, and a freed block serves the next request of
// its size class (where the pool is on; under AddressSanitizer it passes everything through).
#include "runtime/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/node.h"

namespace rt {
namespace {

TEST(BlockPool, BlocksOfEverySizeHoldTheirBytes) {
  std::vector<std::pair<void*, std::size_t>> blocks;
  for (std::size_t size : {1u, 31u, 32u, 33u, 200u, 4096u, 4097u, 20000u}) {
    void* block = allocate_block(size);
    std::memset(block, 0x5a, size);
    blocks.emplace_back(block, size);
  }
  for (auto [block, size] : blocks) {
    EXPECT_EQ(static_cast<unsigned char*>(block)[size - 1], 0x5a);
    free_block(block, size);
  }
}

TEST(BlockPool, AFreedBlockServesTheNextOfItsClass) {
  if (!block_pool_enabled()) GTEST_SKIP() << "blocks go straight to the allocator here";
  void* first = allocate_block(100);
  free_block(first, 100);
  // 100 and 120 bytes share a class of 32-byte steps; 200 bytes do not.
  void* same_class = allocate_block(120);
  EXPECT_EQ(same_class, first);
  void* other_class = allocate_block(200);
  EXPECT_NE(other_class, first);
  free_block(same_class, 120);
  free_block(other_class, 200);
}

TEST(BlockPool, NodesOfEveryClassComeAndGoThroughIt) {
  for (int round = 0; round < 3; ++round) {
    auto parent = std::make_unique<Node>("Parent");
    for (int i = 0; i < 50; ++i) parent->make_child<Node>("Child");
    EXPECT_EQ(parent->child_count(), 50u);
    EXPECT_EQ(parent->child(49)->name(), "Child50");
  }
}

}  // namespace
}  // namespace rt
