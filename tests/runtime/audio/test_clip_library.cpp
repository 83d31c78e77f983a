#include "runtime/audio/clip_library.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/audio/audio_fixtures.h"

namespace rt {
namespace {

class ClipLibraryTest : public testing::Test {
 protected:
  ClipLibraryTest()
      : library([this](const std::string& resource_path) {
          ++resolved;
          return (dir.path() / resource_path).string();
        }) {
    test::write_constant_wav(dir.path() / "Files/SE/beep.wav", 16384, 0.1);
  }

  test::TempDir dir;
  int resolved = 0;
  ClipLibrary library;
};

TEST_F(ClipLibraryTest, LoadsByResourcePathAndNamesTheClipByIt) {
  const auto clip = library.load("Files/SE/beep.wav");
  EXPECT_EQ(clip->path(), "Files/SE/beep.wav");
  EXPECT_NEAR(clip->length(), 0.1, 1e-9);
  EXPECT_NEAR(clip->samples()[0], 0.5f, 1e-4);
}

TEST_F(ClipLibraryTest, SharesAClipWhileHeldAndLetsItGoAfterwards) {
  auto first = library.load("Files/SE/beep.wav");
  const auto second = library.load("Files/SE/beep.wav");
  EXPECT_EQ(first, second);
  EXPECT_EQ(resolved, 1);

  first.reset();
  const AudioClip* held = second.get();
  EXPECT_EQ(library.load("Files/SE/beep.wav").get(), held);
  EXPECT_EQ(resolved, 1);
}

TEST_F(ClipLibraryTest, ReloadsOnceNoOneHoldsTheClip) {
  library.load("Files/SE/beep.wav");
  library.load("Files/SE/beep.wav");
  EXPECT_EQ(resolved, 2);
}

TEST_F(ClipLibraryTest, AMissingSoundThrowsNamingTheFile) {
  try {
    library.load("Files/SE/none.wav");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Files/SE/none.wav"), std::string::npos);
  }
}

}  // namespace
}  // namespace rt
