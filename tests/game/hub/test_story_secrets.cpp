/*
 * Plays the hub's hidden events in an opened league level and checks what each one leaves behind:
 * the two code-word outings, the room behind the cursed door, the professor's battle and the late
 * warning. StorySecretsTest starts events by calling the director or by setting the keyboard's
 * fields, while RetroOutingPlayTest builds on it and goes through the same outings with key
 * presses alone once the player stands at the door. Most tests put the player in place, start the
 * event, run the clock until a condition holds or a time limit passes, and then read the result.
 * Results come from the player's position, the run's and the global event flags, on-screen labels,
 * and the text that the trace service writes into `traced`. That text piles up over a test, so a
 * check that a line was not said again has to empty it first.
 */
#include "game/hub/story_secrets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/battle/speech_box.h"
#include "game/hub/level_fixture.h"
#include "game/hub/retro_mode.h"
#include "game/hub/retro_overlay.h"
#include "game/hub/retro_script.h"
#include "game/menus/code_words.h"
#include "game/menus/keyboard_screen.h"
#include "game/opponents/npc_placement.h"
#include "game/state/music_table.h"
#include "runtime/anim/animation_player.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/trace.h"
#include "runtime/physics/trigger_area.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/label.h"
#include "runtime/render/particles.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

// A tile is 48 units and y grows downwards, so subtracting this gives the tile above.
constexpr rt::Vec2 kOneTileDown{0, 48};
// The points below are passed to place_actor() or compared through snap_to_tile(), so they need
// not be tile centres themselves.
constexpr rt::Vec2 kBelowKeyboardDoor{6744, -216};
constexpr rt::Vec2 kBelowCursedDoor{7032, -216};
constexpr rt::Vec2 kShipArrival{6768, -1506};
constexpr rt::Vec2 kTownArrival{8920, -1823};
constexpr rt::Vec2 kShipReturn{6607, -149};
constexpr rt::Vec2 kTruckStand{7588, -1854};
constexpr rt::Vec2 kRoomArrival{4000, -312};
constexpr rt::Vec2 kRoomReturn{3996, -453};
constexpr rt::Vec2 kArena{3938, 1423};
constexpr rt::Vec2 kRoomExit{7022, -134};
// These two are written straight into the player's position, so they have to be exact tile
// centres: 178 * 48 + 24 = 8568, and 8712 lies 144 units, or three tiles, to the right.
constexpr rt::Vec2 kInGlitchArea{8568, -1800};
constexpr rt::Vec2 kBesideGlitchArea{8712, -1800};

class StorySecretsTest : public LevelTest {
 protected:
  void SetUp() override {
    tap_in_fights = true;
    tree.set_service(&trace);
    // The title writes the save file first, so later writes hold the game's progress.
    game.save.save_data();
    open_league_level("Avel");
  }

  // The node lookups in this fixture are dereferenced unchecked, so a renamed node or path crashes
  // the test rather than failing an expectation.
  rt::AudioPlayer& music() const { return *level->find_as<rt::AudioPlayer>("BGMPlayer"); }
  KeyboardScreen& keyboard() const { return *keyboard_screen(menus()); }
  rt::Node2D& border() const { return *menus().shadow_border(); }
  // Whether a speech box began a page with this text since the trace was last cleared.
  bool said(const std::string& page) const { return traced.str().find(page) != std::string::npos; }
  bool in_cutscene() const { return globals.in_cutscene; }

  // Stands before the keyboard door, opens it and types `word` (Enter), as the keyboard would.
  void enter_at_door(const std::string& word) {
    CutsceneDirector::place_actor(*player, kBelowKeyboardDoor);
    director->interact_korv();
    // A failed ASSERT in a helper returns from the helper alone; the calling test carries on with
    // its next line, so a first failure here can bring further ones after it.
    ASSERT_TRUE(run_until([&] { return menus().state == UiState::keyboard; }, 3));
    // The word and the confirm mark are both in place before hide_keyboard() starts, because the
    // mark is what tells an entered word from a cancelled keyboard.
    keyboard().current_input = word;
    keyboard().keyboard_confirm = true;
    rt::start(&keyboard(), keyboard().hide_keyboard());
  }
  // Opens the question's page, shows it whole and goes on to its choice list.
  void reach_choices(SpeechBox& box) {
    ASSERT_TRUE(run_until([&] { return !box.is_off(); }, 3));
    run_for(0.4);
    tap(rt::Action::Accept);
    run_for(0.1);
    tap(rt::Action::Accept);
    run_for(0.4);
    // The list is left open with nothing picked. At the menorah, Accept then takes the answer that
    // leaves and Cancel the one that lights it.
    ASSERT_TRUE(box.choice_list() && box.choice_list()->child_count() > 0);
  }
  // An exact comparison, with no tolerance: the point is snapped first because actors come to rest
  // on tile positions.
  bool player_at(rt::Vec2 point) const { return player->position == snap_to_tile(point); }

  rt::Label& retro_label(const char* path) const {
    return *kqv_overlay(&menus())->find_as<rt::Label>(std::string("KQVBattle/") + path);
  }
  rt::Node2D& pointer() const {
    return *kqv_overlay(&menus())->find_as<rt::Node2D>(kqv_paths::pointer);
  }

  // Moves the level on one stage at a time, with a short run after each step. A level already at
  // or past `stage` is left as it is, so this cannot take a test back.
  void advance_to_stage(int stage) {
    while (level->game_level() < stage) {
      rt::start(level, level->advance_time());
      run_for(0.1);
    }
  }
  rt::Node& battles() const { return *level->find("Battle"); }
  // Ends the running battle as the player wins or loses it.
  void finish_battle(bool won) {
    // A won and a lost battle differ here in battles_won alone. It is raised before the battle is
    // queued for freeing, so that the count is already right when the waiting event finds the
    // battle gone.
    ASSERT_EQ(battles().child_count(), 1u);
    if (won) ++run().battles_won;
    battles().child(0)->queue_free();
  }
  rt::Node& candles() const { return *level->find("Tiles/TZR/Fire"); }
  // The cast is unchecked, so each child of the Fire node has to be a particle emitter; a node of
  // another type placed there would break the count.
  int lit_candles() const {
    int lit = 0;
    for (std::size_t i = 0; i < candles().child_count(); ++i)
      lit += static_cast<rt::Particles*>(candles().child(i))->emitting ? 1 : 0;
    return lit;
  }

  // `traced` stands before `trace` because members are built in order of declaration and the trace
  // is handed this stream when it is built.
  std::ostringstream traced;
  rt::Trace trace{tree, traced};
};

// ------------------------------------------------------------------ the keyboard door

TEST_F(StorySecretsTest, TheFirstWordOpensTheShipOnceAndTheShipWarpBringsThePlayerBack) {
  enter_at_door("KORV");
  ASSERT_TRUE(run_until([&] { return player_at(kShipArrival); }, 3));
  EXPECT_TRUE(run().event_flags.get("pirra_event"));
  EXPECT_FALSE(run().event_flags.get("glitchel_event"));
  EXPECT_EQ(player->facing_direction, "down");
  EXPECT_EQ(level->find_as<rt::Node2D>("Objects/Truck")->position, snap_to_tile(kTruckStand));
  ASSERT_TRUE(run_until([&] { return music().stream() == music::retro_surfing.path; }, 3));
  EXPECT_NEAR(music().volume_db(), -15, 1e-3);
  // Read as soon as the stream changes, so a position near 7 seconds means that the track was
  // started partway in and not from its beginning.
  EXPECT_NEAR(music().playback_position(), 7.0, 0.2);
  // The outing holds the door's cutscene on until the ship warp ends it.
  run_for(5);
  EXPECT_TRUE(in_cutscene());

  // Calls the warp directly in place of walking the player onto it; the cutscene that has been on
  // since the door ends here.
  director->meridane_warp();
  ASSERT_TRUE(run_until([&] { return !in_cutscene(); }, 3));
  EXPECT_TRUE(player_at(kShipReturn));
  EXPECT_EQ(player->facing_direction, "down");
  EXPECT_TRUE(player_free());

  // The word is spent for the run: the handle burns and pushes the player back a tile.
  enter_at_door("KORV");
  ASSERT_TRUE(talk_until([&] { return !in_cutscene(); }));
  EXPECT_EQ(player->position, snap_to_tile(kBelowKeyboardDoor) + kOneTileDown);
  EXPECT_TRUE(said("The handle is blistering!"));
}

TEST_F(StorySecretsTest, WordsThatOpenNothingPushBackWithoutALine) {
  // One letter too many, the wrong case and one letter too few: a word has to match in full and in
  // capitals.
  for (const char* word : {"TALBERNS", "korv", "KOR", ""}) {
    SCOPED_TRACE(word);
    enter_at_door(word);
    ASSERT_TRUE(run_until([&] { return !in_cutscene(); }, 3));
    EXPECT_EQ(player->position, snap_to_tile(kBelowKeyboardDoor) + kOneTileDown);
    EXPECT_TRUE(player_free());
  }
  // The trace is not emptied inside the loop, so this one check covers all the words tried. It
  // also tells this push from the one for a spent word, which does come with a line.
  EXPECT_FALSE(said("blistering"));
  EXPECT_FALSE(run().event_flags.get("pirra_event"));
  EXPECT_FALSE(run().event_flags.get("glitchel_event"));
}

TEST_F(StorySecretsTest, CancelOnAnEmptyKeyboardLeavesQuietlyEvenAfterAnOuting) {
  // The second visit is the telling one, as it follows an outing opened with a confirmed word.
  for (int visit = 0; visit < 2; ++visit) {
    CutsceneDirector::place_actor(*player, kBelowKeyboardDoor);
    director->interact_korv();
    ASSERT_TRUE(run_until([&] { return menus().state == UiState::keyboard; }, 3));
    run_for(0.5);
    tap(rt::Action::Cancel);
    ASSERT_TRUE(run_until([&] { return !in_cutscene(); }, 3));
    // Still on the starting tile: cancelling does not push the player back as a wrong word does.
    EXPECT_TRUE(player_at(kBelowKeyboardDoor));
    EXPECT_TRUE(player_free());
    // enter_at_door() sets this to true between the visits. Were it left so, the second Cancel
    // would pass for an entered word.
    EXPECT_FALSE(keyboard().keyboard_confirm);
    // Between the visits, an outing opens and ends.
    if (visit == 0) {
      enter_at_door("TALBERN");
      ASSERT_TRUE(run_until([&] { return player_at(kTownArrival); }, 3));
      director->meridane_warp();
      ASSERT_TRUE(run_until([&] { return !in_cutscene(); }, 3));
    }
  }
}

TEST_F(StorySecretsTest, TheDoorAnswersToTheWordsOfTheSettingsFile) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before the door is tried. The level is already open by now, so the words have to be read later
  // than SetUp().
  std::ofstream(save_dir.path() + "/" + CodeWords::file_name) << R"({"first_code_word": "BRIM"})";
  // The file's word takes the place of the usual one, so KORV now counts as a wrong word and sets
  // no flag.
  enter_at_door("KORV");
  ASSERT_TRUE(run_until([&] { return !in_cutscene(); }, 3));
  EXPECT_FALSE(run().event_flags.get("pirra_event"));
  enter_at_door("BRIM");
  ASSERT_TRUE(run_until([&] { return player_at(kShipArrival); }, 3));
  EXPECT_TRUE(run().event_flags.get("pirra_event"));
}

// ------------------------------------------------------------------ the glitch area

TEST_F(StorySecretsTest, OnlyUpOrDownHeldLongEnoughInTheAreaCallsUpGlitchel) {
  enter_at_door("TALBERN");
  ASSERT_TRUE(run_until([&] { return player_at(kTownArrival); }, 3));
  EXPECT_TRUE(run().event_flags.get("glitchel_event"));
  ASSERT_TRUE(run_until([&] { return music().stream() == music::retro_volcanic_town.path; }, 3));
  auto encountered = [&] { return retro_label("EnemyStatus/Name").text == "GLITCHEL"; };
  auto hold = [&](rt::Action action, double seconds) {
    // The extra step after the release gives the game a frame with the key up before the next hold
    // begins.
    input.press(action);
    run_for(seconds);
    input.release(action);
    tree.step();
  };

  // Held on the spot, so that only the counting is tried here; pacing as played comes below.
  player->state = PlayerState::locked;
  player->position = kInGlitchArea;
  // Eight seconds in all, longer than the up or down spells below, so a count that took sideways
  // keys as well would have reached its end here.
  hold(rt::Action::left, 4);
  hold(rt::Action::right, 4);
  EXPECT_FALSE(encountered());
  // Stepping out drops the count: two spells of about twelve counts each call up nothing.
  hold(rt::Action::up, 3.8);
  player->position = kBesideGlitchArea;
  // Time outside has to pass for the area to notice that the player has gone; moving out and back
  // between two frames would go unseen.
  run_for(0.5);
  player->position = kInGlitchArea;
  hold(rt::Action::down, 3.8);
  // Twelve and twelve make about twenty-four, past the seventeen needed, so a count carried over
  // the step outside would have shown itself by now.
  EXPECT_FALSE(encountered());
  // Held on, the seventeenth count comes.
  input.press(rt::Action::up);
  // Twelve counts in 3.8 seconds put seventeen at about 5.4 seconds, so the limit of 8 is enough
  // even when counting from nothing.
  ASSERT_TRUE(run_until(encountered, 8));
  input.release(rt::Action::up);
  EXPECT_EQ(retro_label("EnemyStatus/Level").text, "146");
}

TEST_F(StorySecretsTest, GlitchelsFourAnswersGiveTheirGiftsAndEndTheOuting) {
  struct Case {
    const char* label;
    std::vector<rt::Action> moves;
    rt::Vec2 pointer;
  };
  // The answers form a grid with columns at x -20 and 210 and rows at y 278 and 370. Each
  // encounter starts on EXP at the top left. The way to YOU holds no press to the right, so it
  // ends in the right-hand column only if left wraps round.
  const Case cases[] = {
      {"EXP", {}, {-20, 278}},
      {"$", {rt::Action::down}, {-20, 370}},
      {"HP", {rt::Action::right}, {210, 278}},
      {"YOU", {rt::Action::left, rt::Action::up, rt::Action::up, rt::Action::down}, {210, 370}},
  };
  // A full box of ten still takes the caught creature.
  while (run().player_box->size() < 10)
    run().player_box->push_back(globals.generate_vesling("kindlet", 2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The label still reads EXP from the case before, and the wait below would end at once if it
    // were not emptied.
    retro_label("InputBox/BALL").text.clear();
    const int candies = run().item_bag.get("rare_candy");
    const int money = run().money();
    const std::size_t box = run().player_box->size();
    // Below full health, so that the HP answer can be seen: it brings 35 up to 100, and the other
    // answers leave 35.
    run().player_hp = 35;
    // The encounter is started without the outing around it, so the cutscene flag is raised by
    // hand. Without it the wait for the cutscene's end would have nothing to wait for.
    globals.in_cutscene = true;
    ASSERT_TRUE(director->start_beside("glitchel_encounter"));
    // Sounds play on for as long as the mixer is moved on with the clock; Cancel held runs
    // through the creature's two pages.
    input.press(rt::Action::Cancel);
    ASSERT_TRUE(run_until(
        [&] {
          mixer.advance(1.0 / 60);
          return retro_label("InputBox/BALL").text == "EXP";
        },
        30));
    input.release(rt::Action::Cancel);
    EXPECT_EQ(retro_label("InputBox/RUN").text, "$");
    EXPECT_EQ(retro_label("InputBox/HEALTH").text, "HP");
    EXPECT_EQ(retro_label("InputBox/YOU").text, "YOU");
    // Cancel does nothing on the grid.
    tap(rt::Action::Cancel);
    for (rt::Action move : c.moves) tap(move);
    run_for(0.05);
    EXPECT_EQ(pointer().position, c.pointer);
    tap(rt::Action::Accept);
    ASSERT_TRUE(run_until([&] { return !in_cutscene(); }, 30));
    EXPECT_TRUE(player_at(kShipReturn));
    EXPECT_TRUE(player_free());
    EXPECT_FLOAT_EQ(music().pitch_scale(), 1.0f);

    const std::string label = c.label;
    EXPECT_EQ(run().item_bag.get("rare_candy"), candies + (label == "EXP" ? 9 : 0));
    EXPECT_EQ(run().money(), money + (label == "$" ? 500 : 0));
    EXPECT_DOUBLE_EQ(run().player_hp, label == "HP" ? 100.0 : 35.0);
    // YOU makes a box of ten into eleven, while the other answers leave its size alone.
    ASSERT_EQ(run().player_box->size(), box + (label == "YOU" ? 1 : 0));
    if (label == "YOU") {
      // The species key ends in a full stop, unlike the name shown on the enemy's label.
      EXPECT_EQ(run().player_box->back()->species, "GLITCHEL.");
      EXPECT_EQ(run().player_box->back()->lv, 9);
    }
  }
}

// ------------------------------------------------------------------ the outings, as played

// A player at the keys: walks by holding the arrows, opens the door with Accept, types on the
// letter keyboard and reads the retro pages.
class RetroOutingPlayTest : public StorySecretsTest {
 protected:
  // Holds `direction` until the player has walked `tiles` tiles that way.
  void walk(rt::Action direction, int tiles) {
    const rt::Vec2 steps[] = {{0, -48}, {0, 48}, {-48, 0}, {48, 0}};
    // Picks the row of `steps`; an action other than up, down or left counts as right.
    const int way = direction == rt::Action::up     ? 0
                    : direction == rt::Action::down ? 1
                    : direction == rt::Action::left ? 2
                                                    : 3;
    // Worked out from where the player stands now and compared exactly, so a walk has to begin
    // with the player at rest on a tile.
    const rt::Vec2 target = player->position + steps[way] * tiles;
    input.press(direction);
    const bool arrived = run_until([&] { return player->position == target; }, 30);
    // Released before the check, so that a walk that fell short does not leave the key held for
    // what follows.
    input.release(direction);
    ASSERT_TRUE(arrived) << "stopped at " << player->position.x << ", " << player->position.y;
    run_for(0.5);
  }
  // Moves the keyboard's cursor to each letter in turn, types it, then goes down to Enter.
  void type_on_keyboard(const std::string& word) {
    ASSERT_TRUE(run_until([&] { return menus().state == UiState::keyboard; }, 3));
    for (const char letter : word) {
      // Each letter has to be on the keyboard's map. One found in no row would leave the cursor
      // where it was, and the Accept below would type that key instead.
      for (int row = 0; row < KeyboardScreen::rows; ++row) {
        const auto column = KeyboardScreen::keyb_map[static_cast<std::size_t>(row)].find(letter);
        if (column == std::string_view::npos) continue;
        // Up wraps round the rows; down from the last one would leave for Enter.
        while (keyboard().keyb_selector().row != row) tap(rt::Action::up);
        // Only right is pressed, so reaching a column to the left relies on the cursor wrapping at
        // the end of the row.
        while (keyboard().keyb_selector().column != static_cast<int>(column))
          tap(rt::Action::right);
      }
      tap(rt::Action::Accept);
    }
    while (!keyboard().enter_row_active()) tap(rt::Action::down);
    tap(rt::Action::Accept);
  }
  // From below the door, facing it: Accept, and the word.
  void open_door_with(const std::string& word) {
    CutsceneDirector::place_actor(*player, kBelowKeyboardDoor);
    CutsceneDirector::face_direction(*player, "up");
    run_for(0.1);
    tap(rt::Action::Accept);
    type_on_keyboard(word);
  }
  std::string box_text() const {
    return kqv_overlay(&menus())->find_as<rt::Label>(kqv_paths::box_text)->text;
  }
  // Taps Accept on every retro page until `done`, with the sounds played on.
  bool read_pages_until(const std::function<bool()>& done, double limit = 40) {
    return run_until(
        [&] {
          mixer.advance(1.0 / 60);
          // Asked before the tap, so the page that ends the wait stays on screen and is not
          // pressed away.
          if (done()) return true;
          // A press every twelfth frame comes to about five a second, and none is made while the
          // text box is empty, so no press lands on a screen that shows no page.
          if (!box_text().empty() && tree.frame() % 12 == 0) tap(rt::Action::Accept);
          return false;
        },
        limit);
  }
  // The end of the cutscene, the handheld flag going down and the arrival are asked for together,
  // so a state halfway through the warp does not count.
  bool back_from_the_outing() const {
    return !in_cutscene() && !globals.kqv && player_at(kShipReturn);
  }
  // The warp has switched the handheld off: the hub's own step, camera and look.
  void expect_hub_view() {
    // The view and the music get time to change back before they are read.
    run_for(1.5);
    EXPECT_EQ(player->speed, 4);
    EXPECT_EQ(player->camera->zoom, (rt::Vec2{1, 1}));
    EXPECT_FALSE(kqv_overlay(&menus())->is_visible());
    EXPECT_EQ(music().stream(), music::hub[0].path);
  }
};

TEST_F(RetroOutingPlayTest, KorvTheShipTheTruckAndTheBallThenTheHandleBurns) {
  run().player_box->clear();
  run().add_vesling_to_box("brinnow", 4);
  const std::size_t box_before = run().player_box->size();
  open_door_with("KORV");
  ASSERT_TRUE(run_until([&] { return player_at(kShipArrival); }, 5));
  EXPECT_TRUE(globals.kqv);
  EXPECT_EQ(player->speed, 2);
  EXPECT_TRUE(kqv_overlay(&menus())->is_visible());

  // Surfing up to the deck and along it to the truck's left end.
  ASSERT_TRUE(run_until([&] { return !in_cutscene() || player_free(); }, 3));
  const rt::Vec2 truck = level->find_as<rt::Node2D>("Objects/Truck")->position;
  walk(rt::Action::up, static_cast<int>((player->position.y - truck.y) / 48));
  // Stops 96 units, two tiles, short of the truck's position. From x 6768 to 96 before 7588 is 724
  // units, or 15 whole tiles; the climb before it, from y -1506 to -1854, is 348 units, or 7.
  walk(rt::Action::right, static_cast<int>((truck.x - 96 - player->position.x) / 48));
  tap(rt::Action::Accept);
  ASSERT_TRUE(read_pages_until([&] { return box_text() == retro_script().wild_appears; }));
  // The page's text can be up while the animation still runs, so the pointer is read and Accept
  // pressed only after it has stopped.
  ASSERT_TRUE(run_until([&] { return !kqv_animation(&menus())->is_playing(); }, 3));
  run_for(0.1);
  EXPECT_EQ(pointer().position, kKqvPointerCells[0]);
  tap(rt::Action::Accept);  // BALL
  ASSERT_TRUE(run_until([&] { return back_from_the_outing(); }, 20));
  ASSERT_EQ(run().player_box->size(), box_before + 1);
  EXPECT_EQ(run().player_box->back()->species, "pirra");
  EXPECT_EQ(run().player_box->back()->lv, 5);
  expect_hub_view();

  open_door_with("KORV");
  ASSERT_TRUE(talk_until([&] { return !in_cutscene(); }));
  EXPECT_TRUE(said("The handle is blistering!"));
  EXPECT_EQ(player->position, snap_to_tile(kBelowKeyboardDoor) + kOneTileDown);
  EXPECT_FALSE(globals.kqv);
}

TEST_F(RetroOutingPlayTest, TalbernAndPacingTheTallGrassGiveNineCandies) {
  const int candies = run().item_bag.get("rare_candy");
  open_door_with("TALBERN");
  ASSERT_TRUE(run_until([&] { return player_at(kTownArrival); }, 5));
  // Round the old lady into the tall grass, then up and down it until something answers.
  walk(rt::Action::left, 1);
  walk(rt::Action::up, 1);
  const double grass_x = 179 * 48 + 24;  // the grass strip's right-hand column
  // The column is at 179 * 48 + 24 = 8616. One tile left of the arrival at 8920 that is about 256
  // units away, so 5 whole tiles.
  walk(rt::Action::left, static_cast<int>((player->position.x - grass_x) / 48));
  auto encountered = [&] { return retro_label("EnemyStatus/Name").text == "GLITCHEL"; };
  // Either turning point or the encounter ends a pass. Six passes at most keep the loop finite,
  // and the check after it fails if nothing has answered by then.
  for (int pace = 0; pace < 6 && !encountered(); ++pace) {
    const rt::Action way = pace % 2 == 0 ? rt::Action::down : rt::Action::up;
    input.press(way);
    // The turning points are tile centres at y -1656 and -1944, which makes 288 units, or six
    // tiles, for a full pass.
    const double turn_y = pace % 2 == 0 ? -35 * 48 + 24 : -41 * 48 + 24;
    run_until([&] { return encountered() || player->position.y == turn_y; }, 10);
    input.release(way);
  }
  ASSERT_TRUE(encountered());
  EXPECT_EQ(retro_label("EnemyStatus/Level").text, "146");
  ASSERT_TRUE(read_pages_until([&] { return retro_label("InputBox/BALL").text == "EXP"; }));
  run_for(0.1);
  EXPECT_EQ(pointer().position, kKqvPointerCells[0]);
  tap(rt::Action::Accept);  // EXP
  ASSERT_TRUE(run_until([&] { return back_from_the_outing(); }, 20));
  EXPECT_EQ(run().item_bag.get("rare_candy"), candies + 9);
  expect_hub_view();
}

// ------------------------------------------------------------------ the cursed-key room

TEST_F(StorySecretsTest, TheCursedDoorWantsTheKeyOnceAndThenOpensFreely) {
  CutsceneDirector::place_actor(*player, kBelowCursedDoor);
  director->tzr_door();
  ASSERT_TRUE(talk_until([&] { return !in_cutscene(); }));
  EXPECT_TRUE(said("The door is locked."));
  EXPECT_TRUE(player_at(kBelowCursedDoor));

  // One key exactly, so that the count of 0 further down shows it was used up.
  run().item_bag.set("cursed_key", 1);
  director->tzr_door();
  ASSERT_TRUE(talk_until([&] { return player_at(kRoomArrival) && !in_cutscene(); }));
  EXPECT_TRUE(said("Used the CURSED KEY."));
  EXPECT_EQ(run().item_bag.get("cursed_key"), 0);
  EXPECT_TRUE(run().event_flags.get("used_cursed_key"));
  EXPECT_EQ(player->speed, 2);
  EXPECT_EQ(player->camera->zoom, (rt::Vec2{3, 3}));
  EXPECT_EQ(border().modulate, rt::Color::hex("#ffffff"));
  EXPECT_EQ(director->get_npc_node("Varkul")->position, snap_to_tile({3958, 804}));

  director->tzr_warp_out();
  ASSERT_TRUE(run_until([&] { return !in_cutscene(); }, 3));
  EXPECT_TRUE(player_at(kRoomExit));
  EXPECT_EQ(player->speed, 4);
  EXPECT_EQ(player->camera->zoom, (rt::Vec2{1, 1}));
  EXPECT_EQ(border().modulate.a, 0);

  // The spent key leaves the door open for the rest of the run, without a word.
  traced.str("");
  // Emptied because the line about the key from the first entry is still in the trace and would be
  // found again.
  director->tzr_door();
  ASSERT_TRUE(run_until([&] { return player_at(kRoomArrival) && !in_cutscene(); }, 3));
  EXPECT_FALSE(said("CURSED KEY"));
}

TEST_F(StorySecretsTest, FennickHandsOverTheKeyAndStepsOutOfTheStory) {
  NpcActor& fennick = actor("Fennick");
  CutsceneDirector::place_actor(fennick, {1120, 324});
  // Locked beforehand, so that finding him unlocked at the end is the event's own doing.
  fennick.direction_locked = true;
  npc().update_dialogue_progression("Fennick", "tzr");
  director->play_event("tzr");
  ASSERT_TRUE(talk_until([&] { return !in_cutscene(); }));
  EXPECT_EQ(run().item_bag.get("cursed_key"), 1);
  EXPECT_EQ(npc().progression.find("Fennick")->dialogue, "tzr_end");
  EXPECT_FALSE(fennick.direction_locked);
  EXPECT_EQ(fennick.facing_direction, "down");
}

// Cancel at the menorah lights it; the flag is in the save file before the battle, which the
// player then wins or loses.
TEST_F(StorySecretsTest, TheMenorahRitualRevealsVarkulWhateverTheBattleBrings) {
  struct Case {
    bool won;
    const char* menorah_after;
    bool border_on_return;
  };
  // The stage reached here is the number that battle_party() is given for Varkul further down.
  advance_to_stage(1);
  // Stands in for a key already spent, so the door opens without asking for one.
  run().event_flags.set("used_cursed_key", true);
  for (const Case& c :
       {Case{false, "It rejects you.", true}, Case{true, "You prevailed.", false}}) {
    SCOPED_TRACE(c.won ? "won" : "lost");
    // Each case is a run of its own as far as the room knows.
    run().event_flags.set("varkul_ritual", false);
    run().event_flags.set("varkul_beaten", false);
    // This flag belongs to the globals and not to the run. Unless it is lowered, the second case
    // would find it already up and would not wait for the ritual.
    globals.event_flags.set("varkul", false);
    CutsceneDirector::place_actor(*player, kBelowCursedDoor);
    director->tzr_door();
    ASSERT_TRUE(run_until([&] { return player_at(kRoomArrival) && !in_cutscene(); }, 3));

    director->menorah();
    reach_choices(player->speech_box());
    tap(rt::Action::Cancel);
    ASSERT_TRUE(run_until([&] { return globals.event_flags.get("varkul"); }, 5));
    std::ifstream saved(game.save.save_location());
    const std::string file((std::istreambuf_iterator<char>(saved)), {});
    // Searched as raw text, so it relies on the file being written with no space after the colon.
    EXPECT_NE(file.find("\"varkul\":true"), std::string::npos) << file;

    ASSERT_TRUE(run_until([&] { return player_at(kArena) && !in_cutscene(); }, 30));
    EXPECT_EQ(lit_candles(), static_cast<int>(candles().child_count()));
    // Keeps the check above from passing on an empty or nearly empty set of candles.
    EXPECT_GT(candles().child_count(), 1u);
    EXPECT_EQ(music().stream(), music::otherworld_talk.path);

    director->varkul_event();
    ASSERT_TRUE(run_until([&] { return battles().child_count() == 1; }, 15));
    EXPECT_EQ(run().enemy_party, npc().battle_party("Varkul", 1));
    finish_battle(c.won);
    ASSERT_TRUE(talk_until([&] { return !in_cutscene(); }));
    EXPECT_TRUE(player_at(kRoomReturn));
    // A defeat puts all the candles out, while a victory leaves them burning.
    EXPECT_EQ(lit_candles(), c.won ? static_cast<int>(candles().child_count()) : 0);
    EXPECT_EQ(varkul_battle_result(*director), c.won ? "win" : "lose");
    EXPECT_TRUE(globals.event_flags.get("varkul"));

    traced.str("");
    director->menorah();
    ASSERT_TRUE(talk_until([&] { return !in_cutscene(); }));
    EXPECT_TRUE(said(c.menorah_after));
    director->tzr_warp_out();
    ASSERT_TRUE(run_until([&] { return !in_cutscene(); }, 3));
    director->tzr_door();
    ASSERT_TRUE(run_until([&] { return player_at(kRoomArrival) && !in_cutscene(); }, 3));
    // The border's alpha is 1 on the way back in after a defeat, and not after a victory.
    EXPECT_EQ(border().modulate.a == 1, c.border_on_return);
    director->tzr_warp_out();
    ASSERT_TRUE(run_until([&] { return !in_cutscene(); }, 3));
  }
}

// The ritual is had once a run: a continued run brings its flags back, and the menorah no
// longer asks.
TEST_F(StorySecretsTest, AContinuedRunRemembersTheRitual) {
  director->menorah();
  reach_choices(player->speech_box());
  tap(rt::Action::Cancel);
  ASSERT_TRUE(run_until([&] { return player_at(kArena) && !in_cutscene(); }, 30));
  const rt::Value record = run().suspend_record();
  // Puts the flags back to those of a new run. The "none" read next shows that they are really
  // gone, so what comes after restore() can only come from the record.
  run().event_flags = RunFields{}.event_flags;
  EXPECT_EQ(varkul_battle_result(*director), "none");
  ASSERT_TRUE(run().restore(record));
  // No battle was fought here: a ritual held without a victory already reads as a defeat, so
  // suspending the run before the battle does not win a second try.
  EXPECT_EQ(varkul_battle_result(*director), "lose");

  traced.str("");
  director->menorah();
  ASSERT_TRUE(talk_until([&] { return !in_cutscene(); }));
  EXPECT_TRUE(said("It rejects you."));
  EXPECT_FALSE(said("terrifying presence"));
}

// Only the player's own body wakes these areas; an actor walking through starts nothing.
TEST_F(StorySecretsTest, TheEventAreasAnswerOnlyToThePlayer) {
  NpcActor& passer_by = actor("Pell");
  for (const char* area : {"varkul", "telvin_event", "tzr_room"}) {
    SCOPED_TRACE(area);
    const rt::Rect2 rect =
        level->find_as<rt::TriggerArea>(std::string("TransAreas/") + area)->global_rect();
    // Half a tile in from the area's corner on both axes, which puts the actor inside the area.
    passer_by.position = rect.position + rt::Vec2{24, 24};
    run_for(1);
    EXPECT_FALSE(in_cutscene());
    EXPECT_TRUE(player_free());
  }
  EXPECT_FALSE(run().event_flags.get("telvin_event"));
}

TEST_F(StorySecretsTest, LeaveAtTheMenorahEndsTheCutsceneAndLightsNothing) {
  director->menorah();
  reach_choices(player->speech_box());
  tap(rt::Action::Accept);
  ASSERT_TRUE(run_until([&] { return !in_cutscene(); }, 3));
  // Time for anything the ritual might still start late, so that the checks below do not pass
  // merely by being early.
  run_for(3);
  EXPECT_FALSE(globals.event_flags.get("varkul"));
  EXPECT_EQ(lit_candles(), 0);
  EXPECT_EQ(varkul_battle_result(*director), "none");
}

// ------------------------------------------------------------------ the professor

TEST_F(StorySecretsTest, AWonSecretBattleTakesTheProfessorAway) {
  director->telvin_event();
  // No frame is run after the call, so the stage and the flag have to be set at once and not in a
  // later step of the event.
  EXPECT_EQ(level->game_level(), 3);
  EXPECT_TRUE(run().event_flags.get("telvin_event"));
  NpcActor& professor = actor("Telvin");
  EXPECT_EQ(professor.position, player->position - kOneTileDown);
  ASSERT_TRUE(talk_until([&] { return battles().child_count() == 1; }));
  EXPECT_EQ(run().enemy_party, npc().battle_party("Telvin", 3));
  EXPECT_EQ(player->facing_direction, "up");
  finish_battle(true);
  ASSERT_TRUE(run_until([&] { return !in_cutscene(); }, 10));
  // Compared as a raw point: he is put at exactly 9999, not on the centre of a tile.
  EXPECT_EQ(professor.position, (rt::Vec2{9999, 9999}));
  EXPECT_EQ(npc().progression.find("Telvin")->dialogue, "-1");
}

TEST_F(StorySecretsTest, ALostSecretBattleEndsTheRun) {
  // The whole battle, its results and its payout, as in a played run (without the formation).
  globals.test_mode = false;
  globals.pre_battle_formation = false;
  // A lone young unit stands no chance against the professor's stage-three team.
  Party weak{};
  // The other slots of the party stay empty, and the box is cut down to this one creature too, so
  // there is nobody to take over when it falls.
  weak[1] = globals.generate_vesling("kindlet", 1);
  run().player_box->assign({weak[1]});
  *run().player_party = weak;
  director->telvin_event();
  ASSERT_TRUE(talk_until([&] { return battles().child_count() == 1; }));
  // The battle is fought out to its end here instead of being freed by finish_battle(), hence the
  // far longer limit.
  ASSERT_TRUE(talk_until([&] { return !in_cutscene() && player_free(); }, 300));
  ASSERT_TRUE(run_until([&] { return run().player_hp < 1; }, 10));
  EXPECT_NE(npc().progression.find("Telvin")->dialogue, "0");
  // Still one tile above the player: after a defeat he stays, where a victory sends him off.
  EXPECT_EQ(actor("Telvin").position, player->position - kOneTileDown);
  EXPECT_TRUE(said("Not this week, then."));
}

TEST_F(StorySecretsTest, TheWarningComesOnceAfterTheEndgame) {
  rt::TriggerArea& area = *level->find_as<rt::TriggerArea>("TransAreas/quellan_event");
  const rt::Vec2 inside = area.global_rect().position + rt::Vec2{24, 24};
  // Five tiles up, 240 units, to be clear of the area.
  const rt::Vec2 outside = inside + rt::Vec2{0, -5 * 48};
  // Goes from outside to inside, so that each call makes a fresh entry. Where no event starts
  // there is no cutscene to wait for, and it still returns true.
  auto cross = [&] {
    player->position = outside;
    run_for(0.1);
    player->position = inside;
    run_for(0.1);
    return talk_until([&] { return !in_cutscene(); });
  };
  // A crossing before the endgame must not use up the one warning, which is why the flag is
  // checked here as well.
  ASSERT_TRUE(cross());
  EXPECT_FALSE(run().event_flags.get("anything_stupid"));
  run().event_flags.set("endgame", true);
  ASSERT_TRUE(cross());
  EXPECT_TRUE(run().event_flags.get("anything_stupid"));
  EXPECT_TRUE(said("anything stupid"));
  traced.str("");
  ASSERT_TRUE(cross());
  EXPECT_FALSE(said("anything stupid"));
}

}  // namespace
}  // namespace game::test
