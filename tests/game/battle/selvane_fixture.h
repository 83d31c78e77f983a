#pragma once
// The Battle Selvane as a player meets it: the booted program switched from the title into the
// streak's scene with a box and formation of the test's own, the formation screen on or off,
// Auto Battle on, so that battles play themselves.
#include <string>
#include <vector>

#include "game/battle/battle_formation.h"
#include "game/battle/battle_scene.h"
#include "game/battle/battle_streak.h"
#include "game/menus/menus_node.h"
#include "game/menus/run_flags.h"
#include "game/state/core_scene.h"
#include "game/state/player_data.h"
#include "runtime/audio/audio_player.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/platform/resources.h"
#include "support/booted_game.h"

namespace game::test {

inline constexpr const char* kBuzzerSound = "Files/SoundEffects/buzzer.wav";

class SelvaneTest : public BootedGame {
 protected:
  SelvaneTest() {
    tree->set_service(&mixer);
    tree->set_service(&clips);
  }
  // Players stop their sounds as they leave, so every node goes while the mixer lives.
  ~SelvaneTest() override { shut_down(); }
  void SetUp() override { launch_to_menu(); }

  // From the title into the streak. The streak's box; `placed[i]` is the formation cell of box unit
  // i (-1: not placed).
  void open_streak(const std::vector<Unit>& box, const std::vector<int>& placed,
                   bool formation_screen) {
    Globals& g = globals();
    set_run_flags(g, kSelvaneRun);
    g.auto_battle = true;
    g.pre_battle_formation = formation_screen;
    g.sv_box = make_unit_list();
    g.sv_party = make_party();
    for (std::size_t i = 0; i < box.size(); ++i) {
      g.sv_box->push_back(box[i]);
      if (i < placed.size() && placed[i] >= 0)
        (*g.sv_party)[static_cast<std::size_t>(placed[i])] = box[i];
    }
    dynamic_cast<CoreScene*>(g.core.get())->change_scene(battle_selvane_scene_path);
    ASSERT_TRUE(run_to_scene("BattleSelvane"));
    ASSERT_TRUE(run_until([this] { return globals().battle.get() != nullptr; }, 2));
  }
  // Runs until the formation screen takes the input.
  bool formation_opens(double limit_seconds = 10) {
    return run_until([this] { return formation().menu_state() == BattleMenuState::party; },
                     limit_seconds);
  }

  BattleScene& battle() { return *dynamic_cast<BattleScene*>(globals().battle.get()); }
  BattleFormation& formation() { return battle().formation(); }
  BattleStreak& streak() { return battle().streak(); }
  PlayerData& run() { return *globals().player_data; }
  MenusNode& menus() { return *current_menus(globals()); }
  std::string battle_sound() { return battle().gui_player()->stream(); }

  // A unit no streak party can stand against, and one that stands against none.
  Unit champion(const std::string& species = "verdling") {
    Unit unit = globals().generate_vesling(species, 9);
    unit->bonus_health += 4000;
    unit->bonus_power += 900;
    unit->bonus_speed += 900;
    return unit;
  }
  Unit straggler(const std::string& species = "verdling") {
    Unit unit = globals().generate_vesling(species, 1);
    unit->bonus_power -= 500;
    unit->bonus_speed -= 500;
    return unit;
  }
  Unit unit(const std::string& species, int level = 3) {
    return globals().generate_vesling(species, level);
  }

  rt::Mixer mixer;
  rt::Resources resources;
  rt::ClipLibrary clips{[this](const std::string& path) { return resources.resolve(path); }};
};

}  // namespace game::test
