/*
 * Checks that parse_app_options turns a list of arguments into options, or reports a problem as
 * text in error. An empty error means success.
 */
#include <gtest/gtest.h>

#include "runtime/app/app_options.h"

using rt::parse_app_options;

TEST(AppOptions, ReadsEveryFlag) {
  auto p =
      parse_app_options({"--headless", "--seed", "42", "--data-dir", "/tmp/d", "--seconds", "1.5",
                         "--script", "s.txt", "--screenshot", "out.png", "--trace", "run.trace"});
  // Stops here on failure, since the options mean little once parsing has been refused.
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.seed, 42u);
  EXPECT_EQ(p.options.data_dir, "/tmp/d");
  EXPECT_EQ(p.options.seconds, 1.5);
  EXPECT_EQ(p.options.script, "s.txt");
  EXPECT_EQ(p.options.screenshot, "out.png");
  EXPECT_EQ(p.options.trace, "run.trace");
}

TEST(AppOptions, RefusesWhatItCannotRead) {
  // Covers missing values, a negative and a non-numeric seed, bad durations and an unknown flag.
  // "nan" is worth its own case because it compares false with everything, so a plain "less than
  // zero" check would let it through.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"--seed"},
                                                                             {"--seed", "-3"},
                                                                             {"--seed", "x"},
                                                                             {"--seconds", "nan"},
                                                                             {"--seconds", "-1"},
                                                                             {"--data-dir"},
                                                                             {"--trace"},
                                                                             {"--frobnicate"}}) {
    EXPECT_NE(parse_app_options(args).error, "") << args[0];
  }
  // Without the flag the seed stays unset, which differs from a seed of 0.
  EXPECT_FALSE(parse_app_options({}).options.seed.has_value());
}
