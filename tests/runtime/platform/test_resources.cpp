/*
 * Checks how asset paths become file paths. A path is first tested by is_resource_path, then
 * resolve joins it to the root, or returns an empty string if it was refused; exists follows the
 * same rule. The root is taken from an environment variable if set, and otherwise found near the
 * executable.
 */
#include "runtime/platform/resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace fs = std::filesystem;
using rt::testing::ScopedEnv;
using rt::testing::TempDir;

namespace {

struct PathCase {
  const char* path;
  bool accepted;
};

class ResourcePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ResourcePaths, ResolveUnderTheRootOrRefuse) {
  const PathCase& c = GetParam();
  // The root is given with a trailing slash, which must not be doubled in the result.
  rt::Resources resources("/assets/");
  EXPECT_EQ(rt::Resources::is_resource_path(c.path), c.accepted) << c.path;
  EXPECT_EQ(resources.resolve(c.path), c.accepted ? std::string("/assets/") + c.path : "")
      << c.path;
}

// Two dots are refused only as a whole path component, so "..hidden" and "a..png" pass.
// "Files/Sprites/.." is refused even though it stays under the root, and backslashes don't get
// around the rule.
INSTANTIATE_TEST_SUITE_P(Cases, ResourcePaths,
                         ::testing::Values(PathCase{"Files/Sprites/vesl_sheet.png", true},
                                           PathCase{"Files/BGMs/title.ogg", true},
                                           PathCase{"Files/Fonts/..hidden/a.ttf", true},
                                           PathCase{"Files/Sprites/a..png", true},
                                           PathCase{"", false}, PathCase{"/etc/passwd", false},
                                           PathCase{"..", false}, PathCase{"../secret", false},
                                           PathCase{"Files/../../secret", false},
                                           PathCase{"Files/Sprites/..", false},
                                           PathCase{"Files\\..\\secret", false}));

TEST(Resources, ExistsOnlyForFilesInsideTheRoot) {
  TempDir temp;
  temp.make_file("root/Files/Sprites/icon.png");
  temp.make_file("outside.png");
  rt::Resources resources(temp / "root");
  EXPECT_TRUE(resources.exists("Files/Sprites/icon.png"));
  EXPECT_FALSE(resources.exists("Files/Sprites/missing.png"));
  // Proves that the outside file is really there, so the refusal below comes from the path rule
  // and not from a missing file.
  EXPECT_TRUE(fs::exists(temp / "root/../outside.png"));
  EXPECT_FALSE(resources.exists("../outside.png"));
}

TEST(Resources, RootComesFromTheEnvironmentFirst) {
  TempDir temp;
  {
    ScopedEnv assets("VESLING_ASSETS", temp.path());
    EXPECT_EQ(rt::Resources::find_root(), temp.path());
    EXPECT_EQ(rt::Resources().resolve("Files/Title/logo.png"), temp / "Files/Title/logo.png");
  }
  // Without it, the test's own folder: it is both the executable's folder and the build tree.
  ScopedEnv assets("VESLING_ASSETS", std::nullopt);
  fs::path exe_dir = fs::read_symlink("/proc/self/exe").parent_path();
  // Compares the folders themselves, so a different spelling or a symlink doesn't matter.
  EXPECT_TRUE(fs::equivalent(rt::Resources::find_root(), exe_dir));
}

}  // namespace
