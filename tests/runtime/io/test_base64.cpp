/*
 * Checks the base64 encoder on every input length modulo three, covering both padding forms, and
 * on bytes that are not text.
 */
#include <gtest/gtest.h>

#include "runtime/io/base64.h"

TEST(Base64, EncodesTheStandardVectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\x00\xfe", 3), "/wD+"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(rt::base64_encode(in), out) << in;
}
