#pragma once
// The run state (`player_data`): run health, money, battle counters, the prize waiting to be
// paid, the run's story flags, beaten trainers, the party, the coming opponent's party, the box
// and the item bag. One lives in each run scene and registers itself when it becomes ready.
#include <optional>
#include <string>
#include <vector>

#include "game/state/keyed_table.h"
#include "game/state/unit_record.h"
#include "runtime/core/node.h"
#include "runtime/core/task.h"
#include "runtime/io/value.h"

namespace game {

class ItemCatalogue;
class SpeciesCatalogue;

// The fields a suspended run carries besides the money, which has a setter of its own.
struct RunFields {
  double player_hp = 100.0;
  int battles_fought = 0;
  int battles_won = 0;
  int battles_lost = 0;
  double prize_money = 0;
  KeyedTable<bool> event_flags{
      {"marlock_event", false},  {"velmire_event", false},   {"pirra_event", false},
      {"glitchel_event", false}, {"telvin_event", false},    {"letter_open", false},
      {"endgame", false},        {"anything_stupid", false}, {"used_cursed_key", false}};
  std::vector<std::string> defeated_trainers;
  // Every unit in the party is the very object of a box entry.
  SharedParty player_party = make_party();
  SharedParty enemy_party = make_party();
  UnitList player_box = make_unit_list();
  KeyedTable<int> item_bag{{"rare_candy", 0}, {"hp_up", 0},     {"atk_up", 0},   {"speed_up", 0},
                           {"ap_up", 0},      {"pp_up", 0},     {"letter", 0},   {"cursed_key", 0},
                           {"front_half", 0}, {"back_half", 0}, {"torn_page", 0}};
};

// How a received card is shown.
enum class CardShow { card, booster };

class PlayerData : public rt::Node, public RunFields {
 public:
  explicit PlayerData(std::string name = "PlayerData") : rt::Node(std::move(name)) {}

  int money() const { return money_; }
  // The next payout pays the prize this many times over, then the factor is 1 again (a story
  // event that doubles its battle's prize sets it before the battle pays).
  double prize_multiplier = 1;
  // Never below 0; the HUD's money label follows every change.
  void set_money(int money);

  // Receives a unit with the card display, then adds it to the box and has the menus rebuild
  // the party list. A species key makes a new unit at `level`; a record goes in as it is. A
  // booster card enters the box only after its 1.7 s reveal. No box limit is tested here.
  rt::Task<> get_card(std::string species, int level, CardShow show = CardShow::card);
  rt::Task<> get_card(Unit unit, CardShow show = CardShow::card);
  // Adds a new unit to the box quietly: no display, no party-list rebuild, no limit.
  void add_vesling_to_box(const std::string& species, int level, UnitParams params = {});
  // One of an item fewer in the bag; callers use only what the bag holds.
  void consume_item(const std::string& key);

  // A loaned team: the player's own box and party step aside, the very arrays with their records,
  // and `loaned` takes the box with an empty party. Nothing done to the loan reaches the own
  // team, and a suspended-run record made meanwhile keeps the own team, never the loan. A
  // second loan while one stands is refused (false).
  bool lend_team(std::vector<Unit> loaned);
  // The own box and party come back as they stepped aside; the loan is dropped. Nothing
  // happens without a loan.
  void return_own_team();
  bool team_on_loan() const { return own_team_.has_value(); }

  // The run state's part of a suspended-run record: each field under its own name.
  rt::Value suspend_record() const;
  // Writes the record's run-state fields back by name; keys of other parts are ignored. Every
  // field it holds is checked first, and one bad field leaves the node as it was (false).
  // Afterwards each party slot holds the box entry equal to it again.
  bool restore(const rt::Value& record);
  // Whether restore() would take the record, without touching any run state.
  static bool can_restore(const rt::Value& record, const SpeciesCatalogue& vslg,
                          const ItemCatalogue& item);

  void ready() override;

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<PlayerData>(*this); }

 private:
  rt::Task<> show_money_when_menus_ready();
  void show_money() const;

  struct OwnTeam {
    UnitList box;
    SharedParty party;
  };

  int money_ = 0;
  std::optional<OwnTeam> own_team_;
};

}  // namespace game
