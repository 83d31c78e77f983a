/*
 * Checks whole-file writing, reading, copying, renaming and removing against a real folder on
 * disk. Every test runs in a fresh temporary folder that is deleted afterwards, so tests cannot
 * see one another's files. Results are judged by the bytes of a file and often by the sorted list
 * of names in the folder too, so a leftover temporary file fails a test just as wrong content
 * does.
 */
#include "runtime/io/atomic_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rt {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vesling-io-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real folder name afterwards. That is why dir_ is taken from pattern after the
    // call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }

  std::string content(const std::string& name) const {
    // A failed read turns into a marker text, so the comparison fails with a readable message
    // instead of throwing on an empty optional. The cap is 1 MiB.
    return read_file(path(name), 1 << 20).value_or("<unreadable>");
  }

  // Names in the folder, sorted: shows that no temporary file was left behind.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives entries in no specified order, so the comparisons need a sort.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(AtomicFile, FirstWriteCreatesTheFileWithoutABackup) {
  std::string error;
  ASSERT_TRUE(write_file_atomic(path("game.save"), "first", &error)) << error;
  EXPECT_EQ(content("game.save"), "first");
  EXPECT_EQ(listing(), std::vector<std::string>{"game.save"});
}

TEST_F(AtomicFile, RewriteKeepsThePreviousFileAsBackup) {
  // The explicit length 4 keeps the embedded zero byte, which would otherwise end the literal
  // after "a".
  const std::string binary("a\0b\xff", 4);
  ASSERT_TRUE(write_file_atomic(path("game.save"), "first"));
  ASSERT_TRUE(write_file_atomic(path("game.save"), binary));
  ASSERT_TRUE(write_file_atomic(path("game.save"), "third"));
  EXPECT_EQ(content("game.save"), "third");
  // After three writes the backup holds the second content and "first" is gone: one older
  // generation is kept.
  EXPECT_EQ(content("game.save.bak"), binary);
  EXPECT_EQ(listing(), (std::vector<std::string>{"game.save", "game.save.bak"}));
}

// Each case makes one step of the write fail even for root; the old state must survive whole.
TEST_F(AtomicFile, FailedWriteLeavesEverythingAsItWas) {
  struct Case {
    const char* name;
    const char* blocker;  // a non-empty folder created at this name
    bool old_file;        // game.save holds "old" beforehand
    const char* target;
  };
  const Case cases[] = {
      {"rename over a folder fails", "game.save", false, "game.save"},
      {"backup over a folder fails", "game.save.bak", true, "game.save"},
      {"missing folder", nullptr, true, "missing/game.save"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture folder, so it is emptied before each of them.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    if (c.blocker) {
      fs::create_directory(path(c.blocker));
      put(std::string(c.blocker) + "/inside", "kept");
    }
    if (c.old_file) put("game.save", "old");
    const std::vector<std::string> before = listing();

    std::string error;
    EXPECT_FALSE(write_file_atomic(path(c.target), "new", &error));
    EXPECT_FALSE(error.empty());
    // Comparing the names catches both a leftover temporary file and a backup made before the
    // failing step.
    EXPECT_EQ(listing(), before);
    if (c.blocker) {
      EXPECT_EQ(content(std::string(c.blocker) + "/inside"), "kept");
    }
    if (c.old_file) {
      EXPECT_EQ(content("game.save"), "old");
    }
  }
}

TEST_F(AtomicFile, ReadRefusesFilesOverTheCapAndNonFiles) {
  put("five", "12345");
  // The cap is inclusive: five bytes pass a cap of 5 and are refused at 4 below. An empty file
  // under a cap of 0 yields an empty string, which is not the same as nullopt.
  EXPECT_EQ(read_file(path("five"), 5), "12345");
  put("empty", "");
  EXPECT_EQ(read_file(path("empty"), 0), "");

  std::string error;
  EXPECT_EQ(read_file(path("five"), 4, &error), std::nullopt);
  EXPECT_NE(error.find("five"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(read_file(path("absent"), 100, &error), std::nullopt);
  EXPECT_FALSE(error.empty());
  fs::create_directory(path("folder"));
  EXPECT_EQ(read_file(path("folder"), 100), std::nullopt);
  EXPECT_FALSE(file_exists(path("folder")));
}

TEST_F(AtomicFile, CopyReplacesTheDestinationWithExactBytes) {
  // This is 204817 bytes; the odd 17 make the last chunk a partial one for any even chunk size.
  const std::string large(200 * 1024 + 17, 'x');  // spans several read chunks
  put("source", large);
  put("dest", "old");
  ASSERT_TRUE(copy_file(path("source"), path("dest")));
  EXPECT_EQ(read_file(path("dest"), 1 << 20), large);
  EXPECT_EQ(listing(), (std::vector<std::string>{"dest", "source"}));

  // A missing source must not cost the destination its present content.
  EXPECT_FALSE(copy_file(path("absent"), path("dest")));
  EXPECT_EQ(read_file(path("dest"), 1 << 20), large);
}

TEST_F(AtomicFile, MovingAsideAndRemoving) {
  put("game.save", "broken");
  ASSERT_TRUE(rename_file(path("game.save"), path("game.save.bad")));
  EXPECT_FALSE(file_exists(path("game.save")));
  EXPECT_EQ(content("game.save.bad"), "broken");

  ASSERT_TRUE(remove_file(path("game.save.bad")));
  EXPECT_FALSE(file_exists(path("game.save.bad")));
  std::string error;
  // Removing a file that is already gone counts as a failure, not as a success with nothing to do.
  EXPECT_FALSE(remove_file(path("game.save.bad"), &error));
  EXPECT_FALSE(rename_file(path("absent"), path("elsewhere"), &error));
  EXPECT_NE(error.find("absent"), std::string::npos) << error;
}

}  // namespace
}  // namespace rt
