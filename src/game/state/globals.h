#pragma once
// The game's global state (`globals`): the registry of live scene objects, the run flags and
// selections, the Battle Selvane's box and party, the persistent progress the save file keeps,
// and the unit factory with level scaling and evolution.
#include <string>

#include "game/state/battle_interface.h"
#include "game/state/hub_interface.h"
#include "game/state/keyed_table.h"
#include "game/state/menus_interface.h"
#include "game/state/unit_record.h"
#include "runtime/core/ref.h"
#include "runtime/io/value.h"

namespace rt {
struct RandomService;
}

namespace game {

class PlayerData;
class SpeciesCatalogue;

class Globals {
 public:
  Globals(const SpeciesCatalogue& vslg, rt::RandomService& random);

  // Registry: each object writes its own field when it becomes ready. The handles are weak, so
  // a field whose object was freed reads null.
  rt::Ref<rt::Node> core;
  rt::Ref<rt::Node> player;
  rt::Ref<rt::Node> enemy;
  rt::Ref<BattleInterface> battle;
  rt::Ref<HubInterface> hotel;
  rt::Ref<PlayerData> player_data;
  rt::Ref<rt::Node> npc;
  rt::Ref<CutscenesInterface> cutscenes;
  rt::Ref<MenusInterface> ui;
  rt::Ref<rt::Node> versus_menu;

  // Run flags and switches; they keep their values across scene changes until the next run
  // entry writes them.
  bool normal_mode = false;
  bool test_mode = true;
  bool auto_battle = true;
  bool pre_battle_formation = true;
  bool in_cutscene = false;
  bool kqv = false;
  bool booster_due = false;
  bool versus_kalvoth = false;
  bool kalvoth_mode = false;
  bool LC_mode = false;
  bool sv_mode = false;
  bool versus_mode = false;
  bool resuming_game = false;

  // Selections of the current run.
  std::string deck_selected;
  std::string lc_selected;
  std::string LC_character = "Avel";

  // The Battle Selvane's box and party, handed to its battle as the very same arrays.
  UnitList sv_box = make_unit_list();
  SharedParty sv_party = make_party();

  // Persistent progress. The save load replaces each table whole, so a table may lack keys
  // that the defaults have.
  int player_bp = 0;
  KeyedTable<double> options;
  KeyedTable<bool> decks_unlocked;
  KeyedTable<bool> decks_cleared;
  KeyedTable<bool> LC_unlocked;
  KeyedTable<bool> LC_cleared;
  KeyedTable<bool> event_flags;
  rt::Value suspended_game = rt::Value::dict();

  // The run flags and selections a suspended run carries, each under its own name.
  rt::Value global_data() const;
  // Writes a suspended run's flags and selections back by name; other keys are ignored. A field
  // of the wrong type refuses the whole record, changing nothing (false).
  bool restore_global_data(const rt::Value& data);

  // A new unit record of `species` (a catalogue key) at `level`. Draws two numbers from the
  // game stream: the price offset, then the id.
  Unit generate_vesling(const std::string& species, int level, UnitParams params = {});
  // A species stat scaled to a level: about 60 % at level 1, 5 % more per level, all of it at 9.
  static int level_scale(int stat, int level);
  // Evolves a unit of the run's box: the evolved record takes the old one's place in the box
  // and in the party, and is returned. Callers check first that the species evolves at the
  // unit's level; a unit whose species does not evolve is returned unchanged.
  Unit get_evolution(const Unit& unit);
  // Takes a unit out of the run: its first equal box entry goes, and an equal party slot empties.
  void remove_vesling(const Unit& unit);

 private:
  const SpeciesCatalogue& vslg_;
  rt::RandomService& random_;
};

}  // namespace game
