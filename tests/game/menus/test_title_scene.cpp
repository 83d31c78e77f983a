// The title: its first half second, the save write, the menu's moves and the Continue row, what
// each entry starts, Quit, the Kalvoth Mode entry after the unlock, the League Challenge overlay
// and the background battle.
#include "game/menus/title_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "game/battle/battle_scene.h"
#include "game/menus/hud.h"
#include "game/menus/lc_select.h"
#include "game/menus/suspended_run.h"
#include "game/opponents/encounter_sets.h"
#include "game/opponents/npc_progression.h"
#include "game/state/player_data.h"
#include "game/state/save_format.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/trace.h"
#include "runtime/io/atomic_file.h"
#include "runtime/io/serializer.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/text_layout.h"
#include "support/booted_game.h"
#include "support/game_font.h"

namespace game::test {
namespace {

using rt::Action;

// The helpers look their nodes up again on each call, so they stay right when a relaunch replaces
// the title. Those that go through title() dereference the current scene as a TitleScene, so call
// them only while the title is showing; after a change of scene, check globals() instead.
class TitleTest : public BootedGame {
 protected:
  TitleScene& title() { return *scene_as<TitleScene>(); }
  std::string info() { return title().find_as<rt::RichTextLabel>("InfoBox/Text")->text; }
  bool info_shown() { return title().find_as<rt::Node2D>("InfoBox")->is_visible(); }
  std::string last_sound() { return title().gui_player()->stream(); }
  bool continue_shown() { return title().find_as<rt::Node2D>("Menu/Continue")->is_visible(); }
  bool saved() { return std::filesystem::exists(data / save_file_name); }
  // Reads the points from the file and not from globals, so it shows what was really written. Call
  // it only once a save exists, since the decoded value and the field are both dereferenced.
  int saved_bp() {
    const std::string bytes = rt::read_file(data / save_file_name, 1 << 20).value_or("");
    return rt::decode_value(bytes).value->find("player_bp")->as_int();
  }
  // The species of each slot of a team of encounter entries ("" for an empty slot).
  static std::vector<std::string> species_of(const TeamSpec& team) {
    std::vector<std::string> out;
    for (const UnitSpec& slot : team) {
      // get_if gives null when the slot holds another alternative of the variant. Such a slot
      // still adds an entry, so two teams are compared slot by slot.
      const auto* entry = std::get_if<SpeciesEntry>(&slot);
      out.push_back(entry ? entry->species : "");
    }
    return out;
  }
  // A suspended run as the hub stores it: a League Challenge run as Caelin, fresh from its start.
  static void suspend_a_run(Game& game) {
    rt::Value record = PlayerData().suspend_record();
    record["player_name"] = std::string("Caelin");
    // The flags are set on a copy, so the running game's own LC_mode and LC_character stay as they
    // were. The Continue tests rely on this: whatever they find set afterwards must have come out
    // of the record.
    Globals flags = game.globals;
    flags.normal_mode = flags.LC_mode = true;
    flags.LC_character = "Caelin";
    record["global_data"] = flags.global_data();
    record["npc_progression"] = progression_to_value(initial_progression());
    record["level"] = level_to_value(LevelRecord{});
    game.globals.suspended_game = record;
  }
};

TEST_F(TitleTest, IgnoresInputUntilItHasWrittenTheSaveHalfASecondIn) {
  launch();
  ASSERT_EQ(scene_name(), "TitleScene");
  // Either press would show if it were taken: Down would move the cursor off Play, and Accept
  // would start an entry. The menu is found resting on Play below.
  tap(Action::down);
  tap(Action::Accept);
  // In steps of 1/60 s the first time at or past 0.48 is frame 29, at 0.483 s, which is the last
  // frame before the change expected at 0.5 s.
  run_until([this] { return tree->now_seconds() >= 0.48; }, 1);
  EXPECT_EQ(title().state, TitleState::locked);
  EXPECT_FALSE(saved());
  run_until([this] { return title().state == TitleState::menu; }, 1);
  EXPECT_NEAR(tree->now_seconds(), 0.5, 1.0 / 60);
  EXPECT_TRUE(saved());
  EXPECT_EQ(title().menu_index, kPlay);
  EXPECT_EQ(info(),
            "[center][color=bdbdbd]-Play-[center][color=fffaf6]\n[center]Start a normal run.");
  EXPECT_TRUE(globals().pre_battle_formation);
}

TEST_F(TitleTest, UpOnPlayWithoutASuspendedRunWrapsToQuit) {
  launch_to_menu();
  EXPECT_FALSE(continue_shown());
  tap(Action::up);
  EXPECT_EQ(title().menu_index, kQuit);
  EXPECT_EQ(last_sound(), "Files/SoundEffects/cursor.wav");
  EXPECT_EQ(info(), title().infobox_contents[kQuit]);
  // Down from the last entry wraps the other way, back to the first.
  tap(Action::down);
  EXPECT_EQ(title().menu_index, kPlay);
}

TEST_F(TitleTest, TheTraceFollowsTheMenusStateAndCursor) {
  std::ostringstream out;
  rt::Trace trace(*tree, out);
  // The trace is registered before the launch so that it is already listening when the menu opens
  // at half a second.
  tree->set_service(&trace);
  launch_to_menu();
  tap(Action::up);
  // The trace is a local of this test while the tree belongs to the fixture and outlives it, so
  // the tree must let go of it before the test returns.
  tree->set_service<rt::Trace>(nullptr);
  const std::string lines = out.str();
  const auto menu = lines.find("0.500 title.state menu");
  // The trace writes the cursor as a number; 8 is Quit, the row that Up reaches from Play.
  const auto quit = lines.find("title.menu_index 8");
  EXPECT_NE(menu, std::string::npos) << lines;
  EXPECT_NE(quit, std::string::npos) << lines;
  // Both are offsets into the same text, so the smaller one was written first: the menu opens,
  // then the cursor moves.
  EXPECT_LT(menu, quit);
}

TEST_F(TitleTest, UpOnPlayWithASuspendedRunSelectsContinueAndLeavesItEitherWay) {
  launch_to_menu(suspend_a_run);
  ASSERT_TRUE(continue_shown());
  struct Case {
    Action key;
    int entry;
  };
  for (Case c : {Case{Action::up, kQuit}, Case{Action::down, kPlay}}) {
    // The first round ends on Quit, so the cursor is put back on Play before Up is pressed again.
    title().menu_index = kPlay;
    tap(Action::up);
    // Continue is not reached through menu_index. While it is selected the title counts as locked,
    // and the row's own selector marks it, so a check for the menu state alone would miss this
    // case.
    EXPECT_EQ(title().state, TitleState::locked);
    EXPECT_TRUE(title().find_as<rt::Node2D>("Menu/Continue/Selector")->is_visible());
    EXPECT_EQ(info(), info_text("-Continue-", "Continue suspended game."));
    run_for(0.1);
    tap(c.key);
    EXPECT_EQ(title().state, TitleState::menu);
    EXPECT_EQ(title().menu_index, c.entry);
    EXPECT_FALSE(title().find_as<rt::Node2D>("Menu/Continue/Selector")->is_visible());
  }
}

TEST_F(TitleTest, ContinueWritesTheSuspendedFlagsBackAndLoadsTheHub) {
  launch_to_menu(suspend_a_run);
  tap(Action::up);
  run_for(0.1);
  tap(Action::Accept);
  // The flags are checked straight after the press, before the hub has loaded, so it is the title
  // that writes them back.
  EXPECT_TRUE(globals().resuming_game);
  EXPECT_TRUE(globals().LC_mode);
  EXPECT_EQ(globals().LC_character, "Caelin");
  EXPECT_TRUE(run_to_scene("Level"));
}

// A record edited in the file (here its level part lost) is refused before any flag is written
// back, and stays in the save as it was.
TEST_F(TitleTest, ContinueRefusesARecordThatCannotBeContinuedAndKeepsIt) {
  launch_to_menu([](Game& game) {
    suspend_a_run(game);
    game.globals.suspended_game.as_dict().erase("level");
  });
  const rt::Value kept = globals().suspended_game;
  tap(Action::up);
  run_for(0.1);
  tap(Action::Accept);
  // Half a second leaves time for a change of scene to show, had one been started.
  run_for(0.5);
  EXPECT_EQ(scene_name(), "TitleScene");
  EXPECT_FALSE(globals().resuming_game);
  // The record does hold LC_mode as true, so false here means that none of its flags got through.
  EXPECT_FALSE(globals().LC_mode);
  EXPECT_EQ(globals().suspended_game, kept);
}

TEST_F(TitleTest, EachEntryStartsItsModeWithItsFlags) {
  struct Case {
    int entry;
    const char* scene;
    bool normal, lc, versus, kalvoth, test;
  };
  const Case cases[] = {
      {kPlay, "Level", true, false, false, false, false},
      {kVersusMode, "VersusMode", false, false, true, false, true},
      {kHiddenMode, "Level", false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Each case starts from a new launch, because the one before it has left the title and changed
    // the flags. The unlock is set for all three, though it is there for kHiddenMode, which does
    // not start without it.
    relaunch_to_menu([](Game& g) { g.globals.event_flags.set("kalvoth_unlocked", true); });
    // The cursor opens on Play, so an entry's value is also the number of Down presses that reach
    // it; for Play that is none.
    taps(Action::down, c.entry);
    tap(Action::Accept);
    EXPECT_EQ(title().state, TitleState::locked);
    EXPECT_EQ(last_sound(), "Files/SoundEffects/accept.wav");
    EXPECT_EQ(title().battle()->process_mode(), rt::ProcessMode::disabled);
    ASSERT_TRUE(run_to_scene(c.scene));
    const Globals& g = globals();
    EXPECT_EQ(g.normal_mode, c.normal);
    EXPECT_EQ(g.LC_mode, c.lc);
    EXPECT_EQ(g.versus_mode, c.versus);
    EXPECT_EQ(g.kalvoth_mode, c.kalvoth);
    // The battle behind the menu runs with test_mode and auto_battle on, so starting a mode has to
    // clear what it does not want. Play ends with both off, while Versus Mode keeps test_mode and
    // drops only auto_battle.
    EXPECT_EQ(g.test_mode, c.test);
    EXPECT_FALSE(g.sv_mode);
    EXPECT_FALSE(g.auto_battle);
  }
}

TEST_F(TitleTest, TheEntriesThatCannotStartYetChangeNothing) {
  struct Case {
    int entry;
    const char* sound;
  };
  // The unknown entries say nothing.
  for (const Case& c : {Case{kPlaceholder, ""}, Case{kHiddenMode, ""}}) {
    SCOPED_TRACE(c.entry);
    relaunch_to_menu();
    taps(Action::down, c.entry);
    // Moving down the menu leaves the cursor sound in the player, so it is emptied first; what
    // last_sound() gives afterwards can only come from Accept.
    title().gui_player()->set_stream("");
    tap(Action::Accept);
    run_for(0.5);
    EXPECT_EQ(scene_name(), "TitleScene");
    EXPECT_EQ(title().state, TitleState::menu);
    EXPECT_EQ(last_sound(), c.sound);
    EXPECT_FALSE(globals().sv_mode);
    // The unlock is not set in this test, so the row keeps its name hidden.
    EXPECT_EQ(title().find_as<rt::Label>("Menu/Rows/Row5/Label")->text, "????");
  }
}

// Battle Selvane opens the starter decks over a locked title; a pick fills the streak's own box
// and party and loads the streak, a Cancel hold leaves them empty and gives the menu back.
TEST_F(TitleTest, BattleSelvaneStartsTheStreakWithThePickedDeckOrGoesBackToTheMenu) {
  for (const bool pick : {true, false}) {
    SCOPED_TRACE(pick);
    relaunch_to_menu();
    globals().sv_box->push_back(globals().generate_vesling("kindlet", 3));  // a streak before
    taps(Action::down, kBattleSelvane);
    tap(Action::Accept);
    EXPECT_EQ(title().state, TitleState::locked);
    EXPECT_EQ(last_sound(), "Files/SoundEffects/accept.wav");
    EXPECT_TRUE(globals().sv_mode);
    // The unit put in above is already gone, so an earlier streak's box is emptied on Accept,
    // before any deck is picked. That is why going back with Cancel leaves it empty too.
    EXPECT_TRUE(globals().sv_box->empty());
    ASSERT_TRUE(run_until([this] { return title().menus()->state == UiState::starter; }, 1));
    EXPECT_EQ(title().battle()->process_mode(), rt::ProcessMode::disabled);
    tap(Action::right);  // the menu underneath does not move
    EXPECT_EQ(title().menu_index, kBattleSelvane);
    if (!pick) {
      hold(Action::Cancel, 3);
      run_for(0.5);
      EXPECT_EQ(scene_name(), "TitleScene");
      EXPECT_EQ(title().state, TitleState::menu);
      EXPECT_FALSE(globals().sv_mode);
      EXPECT_TRUE(globals().sv_box->empty());
      // The battle was disabled while the decks were open; with inherit it follows its parent
      // again and goes on behind the menu.
      EXPECT_EQ(title().battle()->process_mode(), rt::ProcessMode::inherit);
      EXPECT_TRUE(title().find_as<rt::Node2D>("Menu/Selector")->is_visible());
      EXPECT_FALSE(title().menus()->hud()->is_visible());
      continue;
    }
    tap(Action::Accept);
    ASSERT_TRUE(run_to_scene("BattleSelvane"));
    const Globals& g = globals();
    ASSERT_EQ(g.sv_box->size(), 2u);
    // The name of the chosen deck is also the species of the first unit in its box.
    EXPECT_EQ(g.sv_box->front()->species, g.deck_selected);
    // The search compares the unit handles themselves, so the party has to share its units with
    // the box. Equal copies would fail here.
    for (const Unit& unit : *g.sv_box)
      EXPECT_NE(std::find(g.sv_party->begin(), g.sv_party->end(), unit), g.sv_party->end());
    EXPECT_TRUE(g.sv_mode);
    EXPECT_FALSE(g.normal_mode || g.LC_mode || g.versus_mode || g.kalvoth_mode || g.test_mode);
    EXPECT_FALSE(g.auto_battle);
  }
}

TEST_F(TitleTest, TheUnlockNamesKalvothModeAsSoonAsTheMenuOpens) {
  // Nothing is pressed after the launch, so both texts must be in place by the time the menu
  // opens.
  launch_to_menu([](Game& g) { g.globals.event_flags.set("kalvoth_unlocked", true); });
  EXPECT_EQ(title().find_as<rt::Label>("Menu/Rows/Row5/Label")->text, "Kalvoth Mode");
  EXPECT_EQ(title().infobox_contents[kHiddenMode],
            info_text("-Kalvoth Mode-", "Clone the opponent's deck before each battle!"));
}

// The size `label`'s text takes when laid out in the game's font, wrapped at its width.
rt::Vec2 laid_out_size(const rt::RichTextLabel& label, GameFont& font) {
  auto width_of = [&font, &label](std::string_view s) { return font.width(s, label.font_size); };
  const rt::TextBox box{label.size, rt::HAlign::left, rt::VAlign::top, true};
  // The markup is parsed before the layout, so tags such as [center] are not measured as text.
  return rt::layout_text(rt::parse_rich_text(label.text), box, font.line_height(label.font_size),
                         width_of)
      .size;
}

TEST_F(TitleTest, EveryEntrysInfoFitsItsBox) {
  GameFont font;
  if (!font.available()) GTEST_SKIP() << "no font";
  // The unlock is set so that Kalvoth Mode's own sentence is among the texts measured.
  launch_to_menu([](Game& g) { g.globals.event_flags.set("kalvoth_unlocked", true); });
  auto& label = *title().find_as<rt::RichTextLabel>("InfoBox/Text");
  for (const std::string& text : title().infobox_contents) {
    // Each text goes into the real label, so it is measured with the font size and box that the
    // title uses.
    label.text = text;
    const rt::Vec2 size = laid_out_size(label, font);
    EXPECT_LE(size.x, label.size.x) << text;
    EXPECT_LE(size.y, label.size.y) << text;
  }
}

TEST_F(TitleTest, QuitWritesTheSaveAndClosesThreeTenthsOfASecondLater) {
  launch_to_menu();
  // The save made as the menu opened is already written, so 17 can reach the file only through a
  // later write, the one Quit makes.
  globals().player_bp = 17;
  tap(Action::up);
  // Pressed by hand and stepped once, so that the time read next is that of the frame which took
  // the key. Any further frames run by a tap would shift the 0.3 s measured below.
  input.press(Action::Accept);
  tree->step();
  const double pressed = tree->now_seconds();
  // The save is on disk in the same frame as the press and does not wait for the close.
  EXPECT_EQ(saved_bp(), 17);
  // 0.28 is 0.02 s short of the close, a little more than one frame of 1/60 s, so quitting must
  // not have been requested yet.
  run_until([this, pressed] { return tree->now_seconds() >= pressed + 0.28; }, 1);
  EXPECT_FALSE(platform.quit_requested());
  run_until([this] { return platform.quit_requested(); }, 1);
  EXPECT_NEAR(tree->now_seconds() - pressed, 0.3, 1.0 / 60);
}

TEST_F(TitleTest, OptionsAndTheCollectionLockTheMenuAndGiveItBackOnCancel) {
  launch_to_menu();
  for (int entry : {static_cast<int>(kOptions), static_cast<int>(kCollection)}) {
    SCOPED_TRACE(entry);
    while (title().menu_index != entry) tap(Action::down);
    tap(Action::Accept);
    run_for(0.2);
    EXPECT_EQ(title().state, TitleState::locked);
    // Unlike the starter decks and the League Challenge overlay, these two screens leave the
    // battle behind them running.
    EXPECT_EQ(title().battle()->process_mode(), rt::ProcessMode::inherit);
    tap(Action::down);  // the open screen has the input, not the menu
    EXPECT_EQ(title().menu_index, entry);
    // The collection's see-through panel would show the info box through it.
    EXPECT_EQ(info_shown(), entry != kCollection);
    tap(Action::Cancel);
    run_for(0.2);
    EXPECT_EQ(title().state, TitleState::menu);
    EXPECT_EQ(scene_name(), "TitleScene");
    EXPECT_EQ(title().menu_index, entry);
    EXPECT_TRUE(info_shown());
  }
}

TEST_F(TitleTest, TheLeagueChallengeOverlayFreezesTheBattleAndClosesOnlyOnCancel) {
  launch_to_menu();
  taps(Action::down, kLeagueChallenge);
  tap(Action::Accept);
  ASSERT_NE(title().lc_select(), nullptr);
  // Kalvoth Mode turns on LC_mode together with kalvoth_mode, so this entry has to leave the
  // second one off.
  EXPECT_FALSE(globals().kalvoth_mode);
  run_for(0.3);
  EXPECT_EQ(title().lc_select()->position, rt::Vec2(0, 0));
  EXPECT_EQ(title().battle()->process_mode(), rt::ProcessMode::disabled);
  EXPECT_FALSE(info_shown());
  // These presses belong to the overlay now, and neither of them may close it.
  tap(Action::down);
  tap(Action::Accept);
  EXPECT_NE(title().lc_select(), nullptr);
  tap(Action::Cancel);
  EXPECT_EQ(last_sound(), "Files/SoundEffects/cancel.wav");
  // The battle runs again from the press itself, while the overlay is given 0.3 s to go away
  // before lc_select() must be null.
  EXPECT_EQ(title().battle()->process_mode(), rt::ProcessMode::inherit);
  run_for(0.3);
  EXPECT_EQ(title().lc_select(), nullptr);
  EXPECT_EQ(title().state, TitleState::menu);
  EXPECT_TRUE(info_shown());
}

TEST_F(TitleTest, TheBackgroundBattleFightsTwoPartiesOfTheThirdEncounterSetByItself) {
  launch_to_menu();
  EXPECT_TRUE(globals().test_mode);
  EXPECT_TRUE(globals().auto_battle);
  BattleScene& fight = *title().battle();
  // The battle has a sound player of its own, apart from the title's, and it is kept silent behind
  // the menu.
  EXPECT_EQ(fight.gui_player()->volume_linear(), 0);
  auto* sets = title().find_as<EncounterSets>("Encounters");
  // Sets and parties count from 0, so set 2 is the third; its party 0 is the player's side and its
  // party 1 the enemy's.
  EXPECT_EQ(species_of(fight.player_team_ref), species_of(sets->party(2, 0)));
  EXPECT_EQ(species_of(fight.enemy_team_ref), species_of(sets->party(2, 1)));
  // No key is pressed here, so the fight must reach its end through auto_battle; battle_result
  // stays empty until there is an outcome.
  EXPECT_TRUE(run_until([&fight] { return !fight.battle_result.empty(); }, 600));
}

}  // namespace
}  // namespace game::test
