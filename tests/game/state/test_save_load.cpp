// The save file: first write, round trip, bad files refused byte for byte, the start-up
// recovery, export and import through the chooser, drops and the browser download, and the
// root scene's change_scene.
#include <gtest/gtest.h>

#include "game/boot.h"
#include "game/state/core_scene.h"
#include "game/state/save_format.h"
#include "runtime/core/scene_registry.h"
#include "runtime/core/scene_tree.h"
#include "runtime/input/input.h"
#include "runtime/io/atomic_file.h"
#include "runtime/io/base64.h"
#include "runtime/io/serializer.h"
#include "runtime/platform/fake_file_dialog.h"
#include "runtime/platform/platform.h"
#include "runtime/random/random.h"
#include "support/run_until.h"
#include "support/temp_dir.h"

namespace game {
namespace {

// When read_file yields no value the result is an empty string, so a comparison here cannot tell
// an absent file from an empty one.
std::string read(const std::string& path) {
  return rt::read_file(path, 1 << 24).value_or("");
}

// The file must hold a value that decodes, because the result is dereferenced without a check. Use
// it after the game has written the save, not on the broken files.
rt::Value read_save_value(const std::string& path) {
  return *rt::decode_value(read(path)).value;
}

// Stands for one machine on which the program can be started several times. The data folder,
// platform, scene registry and input outlive a restart, while the tree and the game are held by
// pointer so that relaunch can replace them.
struct SaveTest : ::testing::Test {
  rt::testing::TempDir data;
  rt::RandomService random{7};
  rt::Platform platform;
  rt::SceneRegistry scenes;
  rt::Input input;
  std::unique_ptr<rt::SceneTree> tree = std::make_unique<rt::SceneTree>();
  std::unique_ptr<Game> game;
  // Borrowed: boot receives the owning pointer. It is good for the current launch, and each launch
  // sets it anew.
  rt::FakeFileDialog* dialog = nullptr;

  SaveTest() {
    // Must come before launch, so that the game reads and writes in the same temporary folder that
    // save_path points into.
    platform.set_data_dir(data.path());
    platform.set_touchscreen_override(false);
    tree->set_service(&scenes);
    input.install(*tree);
  }
  // Left to the members' own destruction, the game would go while the tree still held its nodes,
  // so the ordered shut-down is called here.
  ~SaveTest() override { shut_down(); }
  // The nodes go first, then the game, then the tree it is registered with.
  void shut_down() {
    // The tree must exist at this point. The function ends by resetting it, so a second call is
    // valid only once relaunch has made a new one.
    rt::Node* root = tree->root();
    while (root->child_count() > 0) root->remove_child(root->child(0));
    game.reset();
    tree.reset();
  }
  std::string save_path() const { return data / save_file_name; }

  // Starts the program: the root scene loads what is there; 1 s later the title has written.
  void launch() {
    // The game is built before boot, which takes it by reference, and the raw dialog pointer is
    // taken before the move leaves the unique pointer empty.
    game = std::make_unique<Game>(*tree, random, platform);
    auto fake = std::make_unique<rt::FakeFileDialog>();
    dialog = fake.get();
    boot(*game, scenes, std::move(fake));
    test_support::run_for(*tree, 1);
  }
  // Acts as a restart of the program: what carries over does so through the files in the data
  // folder, since the game object is new. The new tree has none of the old one's services, so the
  // registry and the input are installed again.
  void relaunch() {
    shut_down();
    tree = std::make_unique<rt::SceneTree>();
    tree->set_service(&scenes);
    input.install(*tree);
    launch();
  }
  rt::Node* scenes_node() { return tree->root()->find("Core/Scenes"); }
};

// With no file present the start prints "saving" and no "loading". That first file has 3 options,
// and the next explicit save_data writes 4, so the two writes are checked apart.
TEST_F(SaveTest, TheFirstFileHoldsTheDefaultsAndLaterWritesTheWholeOptions) {
  testing::internal::CaptureStdout();
  launch();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "saving\n");
  rt::Value first = read_save_value(save_path());
  EXPECT_EQ(first, default_save_dict());
  std::vector<std::string> keys;
  for (const auto& [key, value] : first.as_dict()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"player_bp", "options", "decks", "decks_cleared", "LC",
                                            "LC_cleared", "event_flags", "suspended_game"}));
  EXPECT_EQ(first.find("options")->size(), 3u);
  EXPECT_EQ(first.find("decks")->size(), 24u);
  EXPECT_EQ(first.find("LC")->size(), 84u);
  game->save.save_data();
  EXPECT_EQ(read_save_value(save_path()).find("options")->size(), 4u);
}

// Saves progress, then edits the file behind the game's back so that "decks" holds one key in
// place of the 24 defaults. After the restart decks_unlocked has size 1, which shows that the
// stored table is not merged with the defaults.
TEST_F(SaveTest, ProgressSurvivesARestartAndTablesAreReplacedWhole) {
  launch();
  game->globals.player_bp = 12;
  game->globals.decks_cleared.set("verdik", true);
  game->globals.event_flags.set("hazen", true);
  game->save.save_data();
  // A stored table that lacks keys stays without them.
  rt::Value stored = read_save_value(save_path());
  stored["decks"] = rt::Value::dict();
  stored["decks"]["verdik"] = true;
  ASSERT_TRUE(rt::write_file_atomic(save_path(), rt::encode_value(stored)));
  testing::internal::CaptureStdout();
  relaunch();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "loading\nsaving\n");
  EXPECT_EQ(game->globals.player_bp, 12);
  EXPECT_TRUE(game->globals.decks_cleared.get("verdik"));
  EXPECT_TRUE(game->globals.event_flags.get("hazen"));
  EXPECT_EQ(game->globals.decks_unlocked.size(), 1u);
}

// Changes one entry of an otherwise default save, so that a refusal can be put down to that entry
// alone.
std::string with(const std::string& key, const rt::Value& v) {
  rt::Value save = default_save_dict();
  save[key] = v;
  return rt::encode_value(save);
}

std::string without(const std::string& key) {
  rt::Value save = default_save_dict();
  save.as_dict().erase(key);
  return rt::encode_value(save);
}

// The text names the case in failure messages and also serves as the file name in the import test,
// so it must be unique and fit for a path.
struct BadFile {
  const char* what;
  std::string bytes;
};

std::vector<BadFile> bad_files() {
  rt::Value not_bool = rt::Value::dict();
  not_bool["verdik"] = 1;
  rt::Value loud = rt::Value::dict();
  loud["bgm_volume"] = 3.0;
  rt::Value odd_option = rt::Value::dict();
  odd_option["turbo"] = 1;
  // The garbage case passes its length because a plain C string would stop at the first NUL: 17
  // written bytes and the closing NUL make 18. The oversized case is max_save_bytes + 12 bytes
  // long, 10 spaces over the limit and then the two braces.
  return {
      {"not a dictionary", "[1,2,3]"},
      {"a key missing", without("LC_cleared")},
      {"player_bp a string", with("player_bp", "lots")},
      {"a table of numbers", with("decks", not_bool)},
      {"a volume out of range", with("options", loud)},
      {"an unknown option", with("options", odd_option)},
      {"suspended_game an array", with("suspended_game", rt::Value::array())},
      {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 18)},
      {"an empty file", ""},
      {"a truncated file", rt::encode_value(default_save_dict()).substr(0, 100)},
      {"an oversized file", std::string(rt::max_save_bytes + 10, ' ') + "{}"},
  };
}

// Offers each bad file twice, through the chooser and as a drop, and then compares the save's
// bytes, the live globals and the address of the title node. An unchanged address shows that no
// scene change took place.
TEST_F(SaveTest, ABadFileImportedOrDroppedChangesNothing) {
  launch();
  game->globals.player_bp = 5;
  game->save.save_data();
  const std::string before = read(save_path());
  for (const BadFile& bad : bad_files()) {
    std::string path = data.make_file(std::string("bad/") + bad.what + ".save", bad.bytes);
    rt::Node* title = scenes_node()->child(0);
    game->save.import_save();
    dialog->choose(path);
    platform.drop_files({path});
    // Gives a scene change that waits for the tree time to happen before the title is compared.
    test_support::run_for(*tree, 0.1);
    EXPECT_EQ(read(save_path()), before) << bad.what;
    EXPECT_EQ(game->globals.player_bp, 5) << bad.what;
    EXPECT_EQ(scenes_node()->child(0), title) << bad.what;
  }
}

// Two files are dropped at once and the first one counts: player_bp is 40 at once, before the tree
// runs. The new title appears within the next 0.1 s, and after a further second the save file
// holds 40 as well.
TEST_F(SaveTest, AGoodImportReplacesTheSaveAndReturnsToTheTitle) {
  launch();
  rt::Value other = default_save_dict();
  other["player_bp"] = 40;
  std::string first = data.make_file("in/first.save", rt::encode_value(other));
  std::string second = data.make_file("in/second.save", rt::encode_value(default_save_dict()));
  rt::Node* old_title = scenes_node()->child(0);
  platform.drop_files({first, second});
  EXPECT_EQ(game->globals.player_bp, 40);
  test_support::run_for(*tree, 0.1);
  ASSERT_EQ(scenes_node()->child_count(), 1u);
  EXPECT_NE(scenes_node()->child(0), old_title);
  EXPECT_EQ(scenes_node()->find("TitleScene"), scenes_node()->child(0));
  test_support::run_for(*tree, 1);
  EXPECT_EQ(read_save_value(save_path()).find("player_bp")->as_int(), 40);
}

// export_save opens the chooser, and the copy exists once a path is chosen. By then the exporting
// flag must be down again.
TEST_F(SaveTest, ExportCopiesTheFileToTheChosenPath) {
  launch();
  game->save.export_save();
  ASSERT_EQ(dialog->popups().size(), 1u);
  EXPECT_EQ(dialog->popups()[0].mode, rt::FileDialogMode::save_file);
  EXPECT_EQ(dialog->popups()[0].file_name, save_file_name);
  EXPECT_EQ(dialog->popups()[0].start_dir, platform.desktop_dir());
  dialog->choose(data / "exported.save");
  EXPECT_EQ(read(data / "exported.save"), read(save_path()));
  EXPECT_FALSE(game->save.exporting);
}

// The names are overridden after launch, so one running game is taken through both platforms. On
// the web the export is a page script with the whole save as base64, and the popup count stays at
// the 2 that Android opened.
TEST_F(SaveTest, AndroidStartsTheChooserInDownloadsAndTheBrowserDownloads) {
  launch();
  platform.set_name_override("Android");
  game->save.export_save();
  game->save.import_save();
  ASSERT_EQ(dialog->popups().size(), 2u);
  EXPECT_EQ(dialog->popups()[0].start_dir, SaveLoad::android_download_folder);
  EXPECT_EQ(dialog->popups()[1].start_dir, SaveLoad::android_download_folder);
  platform.set_name_override("Web");
  game->save.export_save();
  ASSERT_EQ(platform.page_scripts().size(), 1u);
  const std::string& script = platform.page_scripts()[0];
  EXPECT_NE(
      script.find("data:application/octet-stream;base64," + rt::base64_encode(read(save_path()))),
      std::string::npos);
  EXPECT_NE(script.find("a.download='vesling_tarnwick.save'"), std::string::npos);
  EXPECT_EQ(dialog->popups().size(), 2u);
}

TEST_F(SaveTest, AnUnreadableSaveIsMovedAsideAndTheBackupTaken) {
  launch();
  game->globals.player_bp = 9;
  game->save.save_data();  // the backup of this write holds 9
  game->globals.player_bp = 10;
  game->save.save_data();
  // Writes the broken text directly and not through save_data. The 10 expected below can therefore
  // not come from the save file itself, and it is the later of the two saved values, not the 9.
  ASSERT_TRUE(rt::write_file_atomic(save_path(), "{\"player_bp\": broken"));
  const std::string broken = read(save_path());
  relaunch();
  EXPECT_EQ(read(save_path() + ".bad"), broken);
  EXPECT_EQ(game->globals.player_bp, 10);
  EXPECT_EQ(read_save_value(save_path()).find("player_bp")->as_int(), 10);
}

// The unreadable file is there before the first launch, so no earlier save of this game exists to
// fall back on. Its bytes are kept under ".bad" while the defaults take its place.
TEST_F(SaveTest, AnUnreadableSaveWithoutBackupStartsFromTheDefaults) {
  data.make_file(save_file_name, "not a save");
  launch();
  EXPECT_EQ(read(save_path() + ".bad"), "not a save");
  EXPECT_EQ(read_save_value(save_path()), default_save_dict());
}

TEST_F(SaveTest, ChangeSceneLeavesExactlyTheNewSceneReachableByName) {
  launch();
  auto* core = dynamic_cast<CoreScene*>(tree->root()->find("Core"));
  ASSERT_NE(core, nullptr);
  rt::Node* old_title = scenes_node()->child(0);
  core->change_scene(title_scene_path);
  EXPECT_EQ(scenes_node()->child(0), old_title);  // the old one runs on until the wait is over
  tree->step();
  ASSERT_EQ(scenes_node()->child_count(), 1u);
  EXPECT_NE(scenes_node()->child(0), old_title);
  EXPECT_EQ(scenes_node()->child(0)->name(), "TitleScene");
}

}  // namespace
}  // namespace game
