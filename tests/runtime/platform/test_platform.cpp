/*
 * Checks the layer between the game and the operating system: where saves and the desktop are,
 * what the device is, the window settings, quitting and dropped files. Folder lookups run against
 * temporary folders and replaced environment variables, so the results don't depend on the
 * machine. SDL events are built by hand and passed to handle_sdl_event, which turns them into a
 * quit flag or a dropped_files signal.
 */
#include "runtime/platform/platform.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace fs = std::filesystem;
using rt::testing::ScopedEnv;
using rt::testing::TempDir;
using ::testing::ElementsAre;

namespace {

TEST(PlatformDataDir, OverrideCreatesTheFolderAndNamesFilesInIt) {
  TempDir temp;
  rt::Platform platform;
  std::string dir = temp / "nested/saves";
  // The trailing slash must not survive: user_data_dir returns the path without it, and user_file
  // adds exactly one.
  ASSERT_TRUE(platform.set_data_dir(dir + "/"));
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(platform.user_data_dir(), dir);
  EXPECT_EQ(platform.user_file("vesling_tarnwick.save"), dir + "/vesling_tarnwick.save");
}

TEST(PlatformDataDir, FolderThatCannotBeCreatedKeepsThePreviousOne) {
  TempDir temp;
  rt::Platform platform;
  ASSERT_TRUE(platform.set_data_dir(temp / "good"));
  // A plain file in the middle of the path makes creation fail for any user. A folder without
  // write permission would not stop root.
  std::string blocker = temp.make_file("plain_file");
  std::string error;
  // On failure the error text names the path and the earlier folder stays in use, so saving can go
  // on.
  EXPECT_FALSE(platform.set_data_dir(blocker + "/sub", &error));
  EXPECT_THAT(error, ::testing::HasSubstr(blocker));
  EXPECT_EQ(platform.user_data_dir(), temp / "good");
}

TEST(PlatformDataDir, DefaultIsTheGamesFolderUnderTheUsersDataHome) {
  TempDir temp;
  ScopedEnv data_home("XDG_DATA_HOME", temp.path());
  rt::Platform platform;
  std::string dir = platform.user_data_dir();
  EXPECT_EQ(dir, temp / "Tarnwick/Vesling");
  // Asking for the default folder also creates it.
  EXPECT_TRUE(fs::is_directory(dir));
}

struct DesktopCase {
  const char* what;
  const char* user_dirs;    // content of the user-dirs file, or null for no file
  const char* make_folder;  // a folder to create under $HOME, or null
  const char* expected;     // relative to $HOME; "" is $HOME itself
};

class PlatformDesktop : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(PlatformDesktop, FollowsTheUserDirsFileThenDesktopThenHome) {
  const DesktopCase& c = GetParam();
  TempDir home;
  ScopedEnv home_env("HOME", home.path());
  // Both variables are cleared so that the desktop settings of whoever runs the test can't leak
  // in. The user-dirs file is then looked up in .config under the temporary home.
  ScopedEnv config_env("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv desktop_env("XDG_DESKTOP_DIR", std::nullopt);
  if (c.user_dirs) home.make_file(".config/user-dirs.dirs", c.user_dirs);
  if (c.make_folder) home.make_folder(c.make_folder);
  std::string expected = *c.expected ? home / c.expected : home.path();
  EXPECT_EQ(rt::Platform().desktop_dir(), expected) << c.what;
}

// A named folder counts only if it exists: "Gone" is never created, so the answer falls to
// Desktop, and without that to home. In "other entries ignored" the folder Down does exist, yet
// home is returned, because only the desktop key is read. Indented lines are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformDesktop,
    ::testing::Values(
        DesktopCase{"relative to home", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
                    "Schreibtisch", "Schreibtisch"},
        DesktopCase{"last assignment wins",
                    "XDG_DESKTOP_DIR=\"$HOME/Old\"\n  XDG_DESKTOP_DIR=\"$HOME/New\"\n", "New",
                    "New"},
        DesktopCase{"other entries ignored", "XDG_DOWNLOAD_DIR=\"$HOME/Down\"\n", "Down", ""},
        DesktopCase{"named folder missing", "XDG_DESKTOP_DIR=\"$HOME/Gone\"\n", "Desktop",
                    "Desktop"},
        DesktopCase{"no file, Desktop exists", nullptr, "Desktop", "Desktop"},
        DesktopCase{"no file, no Desktop", nullptr, nullptr, ""}));

TEST(PlatformDesktop, AbsoluteEntryAndConfigHomeAndEnvironment) {
  TempDir home, config, elsewhere;
  ScopedEnv home_env("HOME", home.path());
  ScopedEnv config_env("XDG_CONFIG_HOME", config.path());
  ScopedEnv desktop_env("XDG_DESKTOP_DIR", std::nullopt);
  // One object answers all three questions while the environment changes around it, so desktop_dir
  // must look everything up again on each call and not cache its first answer.
  rt::Platform platform;
  EXPECT_EQ(platform.desktop_dir(), home.path());

  ScopedEnv desktop_set("XDG_DESKTOP_DIR", elsewhere.make_folder("from_env"));
  EXPECT_EQ(platform.desktop_dir(), elsewhere / "from_env");

  // The environment variable is still set here, so this shows that the file outranks it. With
  // XDG_CONFIG_HOME set, the file lies directly in that folder, without a .config level.
  config.make_file("user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + elsewhere.make_folder("abs") + "\"\n");
  EXPECT_EQ(platform.desktop_dir(), elsewhere / "abs");
}

TEST(PlatformIdentity, NameAndTouchscreenOverrides) {
  rt::Platform platform;
  EXPECT_EQ(platform.name(), SDL_GetPlatform());
  platform.set_name_override("Android");
  EXPECT_EQ(platform.name(), "Android");
  // An empty name removes the override, so "" can't itself be used as a platform name.
  platform.set_name_override("");
  EXPECT_EQ(platform.name(), SDL_GetPlatform());

  // Compared with SDL's own count so that it holds on machines with and without a touch device.
  EXPECT_EQ(platform.has_touchscreen(), SDL_GetNumTouchDevices() > 0);
  platform.set_touchscreen_override(true);
  EXPECT_TRUE(platform.has_touchscreen());
  platform.set_touchscreen_override(false);
  EXPECT_FALSE(platform.has_touchscreen());
}

TEST(PlatformWindow, SettingsAreRecordedHeadlessAndAppliedToAWindow) {
  rt::Platform platform;
  EXPECT_FALSE(platform.is_fullscreen());
  // Set before any window exists: the values are kept and have to be applied when attach_window is
  // called.
  platform.set_fullscreen(true);
  platform.set_vsync(false);
  EXPECT_TRUE(platform.is_fullscreen());
  EXPECT_FALSE(platform.vsync());

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  platform.attach_window(window);
  // SDL2's desktop fullscreen flag contains this bit too, so the check passes for either kind of
  // fullscreen.
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  platform.set_fullscreen(false);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_FALSE(platform.is_fullscreen());
  // Detach before destroying, so the platform doesn't hold a pointer to a dead window; the video
  // subsystem goes last.
  platform.attach_window(nullptr);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(PlatformQuit, RequestAndWindowClose) {
  rt::Platform platform;
  EXPECT_FALSE(platform.quit_requested());
  platform.request_quit();
  EXPECT_TRUE(platform.quit_requested());

  // A fresh object is needed, as the first one's flag is already set and would hide a missed
  // SDL_QUIT.
  rt::Platform closed;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  closed.handle_sdl_event(quit);
  EXPECT_TRUE(closed.quit_requested());
}

TEST(PlatformPageBridge, RecordsEveryScriptInOrder) {
  rt::Platform platform;
  platform.run_page_script("document.title = 'a';");
  platform.run_page_script("console.log(1);");
  EXPECT_THAT(platform.page_scripts(), ElementsAre("document.title = 'a';", "console.log(1);"));
}

// Each signal adds one inner list to drops, so the tests can tell one drop of two files from two
// drops of one.
class PlatformDrop : public ::testing::Test {
 protected:
  PlatformDrop() {
    platform.dropped_files.connect(
        [this](std::vector<std::string> paths) { drops.push_back(paths); });
  }
  void send(Uint32 type, const char* file = nullptr) {
    SDL_Event event{};
    event.type = type;
    // In SDL2 the receiver of a drop event releases the string with SDL_free, so it has to come
    // from SDL's allocator; a literal must not be passed. Begin and complete events carry null.
    event.drop.file = file ? SDL_strdup(file) : nullptr;
    platform.handle_sdl_event(event);
  }
  rt::Platform platform;
  std::vector<std::vector<std::string>> drops;
};

TEST_F(PlatformDrop, OneDropOfSeveralFilesArrivesAsOneList) {
  send(SDL_DROPBEGIN);
  send(SDL_DROPFILE, "/tmp/first.save");
  send(SDL_DROPFILE, "/tmp/second.save");
  // Nothing may be reported before the complete event, or a multi-file drop would arrive in
  // pieces.
  EXPECT_TRUE(drops.empty());
  send(SDL_DROPCOMPLETE);
  EXPECT_THAT(drops, ElementsAre(ElementsAre("/tmp/first.save", "/tmp/second.save")));
}

TEST_F(PlatformDrop, LoneFilesTextAndEmptyDrops) {
  // A file with no begin event before it is reported as a list of one. The text drop and the empty
  // list after it must not fire the signal at all.
  send(SDL_DROPFILE, "/tmp/alone.save");
  send(SDL_DROPBEGIN);
  send(SDL_DROPTEXT, "some text");
  send(SDL_DROPCOMPLETE);
  platform.drop_files({});
  EXPECT_THAT(drops, ElementsAre(ElementsAre("/tmp/alone.save")));
}

TEST_F(PlatformDrop, TestsCanDropDirectly) {
  platform.drop_files({"/a", "/b"});
  EXPECT_THAT(drops, ElementsAre(ElementsAre("/a", "/b")));
}

}  // namespace
