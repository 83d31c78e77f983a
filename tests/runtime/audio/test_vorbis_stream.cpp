/*
 * Checks that random access to a Vorbis stream gives exactly what decoding it from start to end
 * gives. All tests but the last read the same encoded bytes, and the jump test compares single
 * frames with a reference decoded in order.
 */
#include "runtime/audio/vorbis_stream.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/audio/vorbis_fixtures.h"

namespace rt {
namespace {

constexpr int kFrames = 50000;

// Encoded once, on first use, and shared by the tests, so the bytes stay alive for every stream
// opened on them.
const std::vector<unsigned char>& tones() {
  static const auto bytes = test::encoded_tones(kFrames, 44100, {{"LOOPSTART", "1234"}});
  return bytes;
}

TEST(VorbisStream, KnowsItsExactLengthFormatAndTags) {
  const VorbisStream stream(tones().data(), tones().size(), "tones");
  EXPECT_EQ(stream.frames(), kFrames);
  EXPECT_EQ(stream.channels(), 2);
  EXPECT_EQ(stream.rate(), 44100);
  EXPECT_EQ(stream.tag("LOOPSTART"), "1234");
  // Names must match in full: a mere prefix of LOOPSTART does not find its value.
  EXPECT_EQ(stream.tag("LOOP"), "");
}

TEST(VorbisStream, AJumpAnywhereReadsWhatReadingInOrderReads) {
  const auto reference = test::decoded_in_order(tones());
  // Block edges, the last frame, and jumps back as a loop makes them.
  const int jumps[] = {0, 2047, 2048, 31000, kFrames - 1, 1234, 17, kFrames - 2, 1234};
  // One stream serves all the jumps, so each starts from the decoder state the previous one left
  // behind.
  VorbisStream stream(tones().data(), tones().size(), "tones");
  for (int index : jumps) {
    // Reads on for up to three frames to show that decoding continues correctly after the jump.
    // The limit keeps the jump to 49999 at a single frame.
    for (int i = index; i < std::min(index + 3, kFrames); ++i) {
      const auto frame = stream.frame(i);
      EXPECT_EQ(frame[0], reference[i][0]) << "frame " << i << " after a jump to " << index;
      EXPECT_EQ(frame[1], reference[i][1]) << "frame " << i << " after a jump to " << index;
    }
  }
}

TEST(VorbisStream, OutsideTheStreamIsSilence) {
  VorbisStream stream(tones().data(), tones().size(), "tones");
  for (int index : {-1, kFrames, kFrames + 5000}) {
    EXPECT_EQ(stream.frame(index), (std::array<float, 2>{0.0f, 0.0f})) << index;
  }
}

TEST(VorbisStream, BytesThatAreNoVorbisThrowNamingTheSound) {
  const std::vector<unsigned char> junk(4000, 0x55);
  try {
    // The constructor itself must throw, before any frame is asked for.
    VorbisStream(junk.data(), junk.size(), "Files/BGMs/junk.ogg");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Files/BGMs/junk.ogg"), std::string::npos);
  }
}

}  // namespace
}  // namespace rt
