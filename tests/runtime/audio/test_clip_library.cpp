/*
 * Drives a ClipLibrary over a temporary folder and checks when it reuses a clip and when it loads
 * one again. The resolver given to the library counts its calls in resolved, so that count tells a
 * test whether a load was served from what the library already had. Each test starts with a fresh
 * folder holding one short WAV; any other sound is written by the test that needs it, before the
 * load that asks for it.
 */
#include "runtime/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>

#include "runtime/audio/audio_fixtures.h"
#include "runtime/audio/vorbis_fixtures.h"
#include "support/temp_dir.h"

namespace rt {
namespace {

class ClipLibraryTest : public ::testing::Test {
 protected:
  ClipLibraryTest()
      : library([this](const std::string& resource_path) {
          ++resolved;
          return dir / resource_path;
        }) {
    test::write_constant_wav(dir / "Files/SE/beep.wav", 16384, 0.1);
  }

  rt::testing::TempDir dir;
  int resolved = 0;
  // Declared last because the resolver reaches dir and resolved through this: both are built
  // before the library and outlive it.
  ClipLibrary library;
};

TEST_F(ClipLibraryTest, LoadsByResourcePathAndNamesTheClipByIt) {
  const auto clip = library.load("Files/SE/beep.wav");
  EXPECT_EQ(clip->path(), "Files/SE/beep.wav");
  EXPECT_NEAR(clip->length(), 0.1, 1e-9);
  EXPECT_NEAR(clip->samples()[0], 0.5f, 1e-4);
}

// Music comes as Ogg Vorbis and stays compressed: the clip holds no decoded samples.
TEST_F(ClipLibraryTest, LoadsAnOggFileAsAStreamedClip) {
  const auto bytes = test::encoded_tones(4410);
  const std::filesystem::path file = dir / "Files/BGMs/tones.ogg";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const auto clip = library.load("Files/BGMs/tones.ogg");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->streamed());
  EXPECT_TRUE(clip->samples().empty());
  EXPECT_EQ(clip->frames(), 4410);
  EXPECT_EQ(clip->path(), "Files/BGMs/tones.ogg");
}

TEST_F(ClipLibraryTest, SharesAClipWhileHeldAndLetsItGoAfterwards) {
  auto first = library.load("Files/SE/beep.wav");
  const auto second = library.load("Files/SE/beep.wav");
  EXPECT_EQ(first, second);
  EXPECT_EQ(resolved, 1);

  // One holder remains after this, so the next load must give the same clip without resolving its
  // path again.
  first.reset();
  const AudioClip* held = second.get();
  EXPECT_EQ(library.load("Files/SE/beep.wav").get(), held);
  EXPECT_EQ(resolved, 1);
}

TEST_F(ClipLibraryTest, KeepsShortClipsButReloadsALongOneOnceNoOneHoldsIt) {
  library.load("Files/SE/beep.wav");
  library.load("Files/SE/beep.wav");
  EXPECT_EQ(resolved, 1);
  // At 11 s this clip counts as long, the 0.1 s beep does not. No result is held, so both loads
  // resolve the path: 1 + 2 = 3.
  test::write_constant_wav(dir / "Files/BGM/song.wav", 16384, 11.0);
  library.load("Files/BGM/song.wav");
  library.load("Files/BGM/song.wav");
  EXPECT_EQ(resolved, 3);
}

TEST_F(ClipLibraryTest, AMissingSoundIsReportedOnceAndGivesNoClip) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(library.load("Files/SE/none.wav"), nullptr);
  EXPECT_EQ(library.load("Files/SE/none.wav"), nullptr);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Files/SE/none.wav"), std::string::npos);
  // A single newline shows that the second failed load stayed quiet.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

}  // namespace
}  // namespace rt
