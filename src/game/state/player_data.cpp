/*
 * Changes the run's money, box, party and bag, and turns the run state into a record and back. Box
 * and party are held through shared pointers, so a loan swaps the pointers, and a restore puts new
 * arrays in place instead of editing the old ones. A restore reads the known keys into a scratch
 * copy of the fields, ties the party to the box again, and writes to the node only when all of
 * that has worked. The menus are optional: without them the state still changes and the display is
 * skipped.
 */
#include "game/state/player_data.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/state/state_services.h"
#include "runtime/anim/animation_player.h"
#include "runtime/core/wait.h"
#include "runtime/render/label.h"

namespace game {

void PlayerData::ready() {
  StateServices::of(*this).globals.player_data = this;
  rt::start(this, show_money_when_menus_ready());
}

// The menus node of the same scene registers in its own ready step; a frame later it is there.
rt::Task<> PlayerData::show_money_when_menus_ready() {
  // The label is first written after this wait, because at ready time globals.ui may not be set
  // yet.
  co_await rt::wait(0.01);
  show_money();
}

// Without menus or a money label this does nothing, so set_money also works where no HUD exists.
void PlayerData::show_money() const {
  MenusInterface* ui = StateServices::of(*this).globals.ui.get();
  rt::Label* label = ui ? ui->money_label() : nullptr;
  if (!label) return;
  // Built with append: g++ 12 warns falsely about assigning a short literal.
  label->text = std::string(1, '$').append(std::to_string(money_));
}

// A debt is cut off, not carried over: set_money(-30) stores 0 and the label reads "$0".
void PlayerData::set_money(int money) {
  money_ = std::max(money, 0);
  show_money();
}

// An ordinary function, not a coroutine: the unit is generated during the call itself, and the
// returned task is that of the overload below.
rt::Task<> PlayerData::get_card(std::string species, int level, CardShow show) {
  return get_card(StateServices::of(*this).globals.generate_vesling(species, level), show);
}

// `self` and `ui` are held as references because the node or the menus may go away during the
// booster wait; both are tested again afterwards. The box is looked up after the wait too, so the
// unit goes into whichever box the node holds by then. The menus rebuild comes last, since it has
// to see the new entry.
rt::Task<> PlayerData::get_card(Unit unit, CardShow show) {
  rt::Ref<PlayerData> self(this);
  rt::Ref<MenusInterface> ui = StateServices::of(*this).globals.ui;
  if (ui) {
    ui->setup_card(ui->card(), unit);
    if (rt::AnimationPlayer* player = ui->get_card_player()) {
      player->play("RESET");
      player->play(show == CardShow::booster ? "get_booster" : "get_card");
    }
  }
  if (show == CardShow::booster) co_await rt::wait(1.7);
  if (!self) co_return;
  self->player_box->push_back(unit);
  if (ui) ui->setup_party_menu();
}

void PlayerData::add_vesling_to_box(const std::string& species, int level, UnitParams params) {
  player_box->push_back(StateServices::of(*this).globals.generate_vesling(species, level, params));
}

// A key the bag does not hold is ignored and no entry is made for it.
void PlayerData::consume_item(const std::string& key) {
  if (int* count = item_bag.find(key)) --*count;
}

// Only the two pointers are put aside; no unit is copied. The loan therefore needs arrays of its
// own: emptying player_party in place would empty the array own_team_ also points to.
bool PlayerData::lend_team(std::vector<Unit> loaned) {
  if (own_team_) return false;
  own_team_ = OwnTeam{player_box, player_party};
  player_box = std::make_shared<std::vector<Unit>>(std::move(loaned));
  player_party = make_party();
  return true;
}

// The pointers are copied back before the reset, which destroys the struct they are read from.
// Once they are replaced, this node no longer holds the loan's arrays.
void PlayerData::return_own_team() {
  if (!own_team_) return;
  player_box = own_team_->box;
  player_party = own_team_->party;
  own_team_.reset();
}

namespace {

// An empty slot is written as null so that the others keep their positions: units in slots 0 and 2
// give unit, null, unit, null, null, null. read_party counts on all six being there.
rt::Value party_value(const Party& party) {
  rt::Value v = rt::Value::array();
  for (const Unit& u : party) v.push_back(u ? unit_to_value(*u) : rt::Value());
  return v;
}

// Each entry is dereferenced untested, so the box must never hold an empty unit; read_box refuses
// a record that would bring one in.
rt::Value box_value(const std::vector<Unit>& box) {
  rt::Value v = rt::Value::array();
  for (const Unit& u : box) v.push_back(unit_to_value(*u));
  return v;
}

template <class V>
rt::Value table_value(const KeyedTable<V>& table) {
  rt::Value v = rt::Value::dict();
  for (const auto& [key, value] : table) v[key] = value;
  return v;
}

}  // namespace

// The key names must match those in kFields, as a key unknown there is skipped on restore without
// an error. During a loan the party and box come from own_team_, while the other fields are taken
// as they stand.
rt::Value PlayerData::suspend_record() const {
  rt::Value v = rt::Value::dict();
  v["player_hp"] = player_hp;
  v["money"] = money_;
  v["battles_fought"] = battles_fought;
  v["battles_won"] = battles_won;
  v["battles_lost"] = battles_lost;
  v["prize_money"] = prize_money;
  v["event_flags"] = table_value(event_flags);
  rt::Value trainers = rt::Value::array();
  for (const std::string& key : defeated_trainers) trainers.push_back(key);
  v["defeated_trainers"] = std::move(trainers);
  v["player_party"] = party_value(own_team_ ? *own_team_->party : *player_party);
  v["enemy_party"] = party_value(*enemy_party);
  v["player_box"] = box_value(own_team_ ? *own_team_->box : *player_box);
  v["item_bag"] = table_value(item_bag);
  return v;
}

namespace {

// What a restore builds up before anything is written to the node.
struct Restoring {
  // Starts as a copy of the node's fields in restore(), so a key the record lacks keeps its
  // present value. The copy shares the node's party and box arrays, which is why the readers build
  // new arrays and never write through these pointers.
  RunFields fields;
  int money;
  const SpeciesCatalogue& vslg;
  const ItemCatalogue& item;
};

// The range is tested before the cast to int: 3000000000 is refused instead of being narrowed to
// some other number. `out` is left alone on failure.
bool read_count(const rt::Value& v, int& out) {
  if (!v.is_int() || v.as_int() < INT_MIN || v.as_int() > INT_MAX) return false;
  out = static_cast<int>(v.as_int());
  return true;
}

// Infinity and NaN are refused, so later sums and comparisons on health and prize money start from
// a finite value.
bool read_real(const rt::Value& v, double& out) {
  if (!v.is_number() || !std::isfinite(v.as_number())) return false;
  out = v.as_number();
  return true;
}

// Exactly six slots are required. A null slot stays empty, but a slot that holds something
// unreadable refuses the whole party instead of dropping one unit.
bool read_party(const rt::Value& v, SharedParty& out, const SpeciesCatalogue& vslg) {
  if (!v.is_array() || v.size() != 6) return false;
  auto party = make_party();
  for (std::size_t i = 0; i < 6; ++i) {
    const rt::Value& slot = v.as_array()[i];
    if (slot.is_null()) continue;
    (*party)[i] = unit_from_value(slot, vslg);
    if (!(*party)[i]) return false;
  }
  out = party;
  return true;
}

bool read_box(const rt::Value& v, UnitList& out, const SpeciesCatalogue& vslg) {
  if (!v.is_array()) return false;
  auto box = make_unit_list();
  for (const rt::Value& entry : v.as_array()) {
    Unit unit = unit_from_value(entry, vslg);
    if (!unit) return false;
    box->push_back(std::move(unit));
  }
  out = box;
  return true;
}

// The table is replaced, not merged: a record with just "endgame" leaves a table with that single
// flag. Flag names are not checked, only that each value is a boolean.
bool read_flags(const rt::Value& v, KeyedTable<bool>& out) {
  if (!v.is_dict()) return false;
  KeyedTable<bool> flags;
  for (const auto& entry : v.as_dict()) {
    if (!entry.value.is_bool()) return false;
    flags.set(entry.key, entry.value.as_bool());
  }
  out = std::move(flags);
  return true;
}

bool read_trainers(const rt::Value& v, std::vector<std::string>& out) {
  if (!v.is_array()) return false;
  std::vector<std::string> keys;
  for (const rt::Value& key : v.as_array()) {
    if (!key.is_string()) return false;
    keys.push_back(key.as_string());
  }
  out = std::move(keys);
  return true;
}

// Counts of catalogue items only: the item screen looks every bag key up.
bool read_bag(const rt::Value& v, KeyedTable<int>& out, const ItemCatalogue& items) {
  if (!v.is_dict()) return false;
  KeyedTable<int> bag;
  for (const auto& entry : v.as_dict()) {
    // A count of 0 is valid and keeps the item's entry in the bag; -1 refuses the record.
    int count = 0;
    if (!items.dict.contains(entry.key) || !read_count(entry.value, count) || count < 0)
      return false;
    bag.set(entry.key, count);
  }
  out = std::move(bag);
  return true;
}

// Plain function pointers hold lambdas only if these capture nothing, so whatever a reader needs,
// the catalogues included, travels in Restoring.
struct FieldReader {
  const char* key;
  bool (*read)(const rt::Value&, Restoring&);
};

// The run-state keys of a suspended-run record; its other keys belong to other parts.
const FieldReader kFields[] = {
    {"player_hp",
     [](const rt::Value& v, Restoring& r) { return read_real(v, r.fields.player_hp); }},
    {"money", [](const rt::Value& v, Restoring& r) { return read_count(v, r.money); }},
    {"battles_fought",
     [](const rt::Value& v, Restoring& r) { return read_count(v, r.fields.battles_fought); }},
    {"battles_won",
     [](const rt::Value& v, Restoring& r) { return read_count(v, r.fields.battles_won); }},
    {"battles_lost",
     [](const rt::Value& v, Restoring& r) { return read_count(v, r.fields.battles_lost); }},
    {"prize_money",
     [](const rt::Value& v, Restoring& r) { return read_real(v, r.fields.prize_money); }},
    {"event_flags",
     [](const rt::Value& v, Restoring& r) { return read_flags(v, r.fields.event_flags); }},
    {"defeated_trainers",
     [](const rt::Value& v, Restoring& r) { return read_trainers(v, r.fields.defeated_trainers); }},
    {"player_party",
     [](const rt::Value& v, Restoring& r) { return read_party(v, r.fields.player_party, r.vslg); }},
    {"enemy_party",
     [](const rt::Value& v, Restoring& r) { return read_party(v, r.fields.enemy_party, r.vslg); }},
    {"player_box",
     [](const rt::Value& v, Restoring& r) { return read_box(v, r.fields.player_box, r.vslg); }},
    {"item_bag",
     [](const rt::Value& v, Restoring& r) { return read_bag(v, r.fields.item_bag, r.item); }},
};

// Null means the key is no run-state field, and read_record passes over it.
const FieldReader* field_reader(const std::string& key) {
  for (const FieldReader& f : kFields)
    if (key == f.key) return &f;
  return nullptr;
}

// Party slots come back as copies; each must become the box entry equal to it again. Works on
// a new party array, so a refused record leaves the node's own party untouched.
bool relink_party(RunFields& fields) {
  // With a box of A and B and a party slot read as a copy of B, the slot ends up pointing at the
  // box's own B, so a change to the party unit shows in the box as well. Empty slots are skipped,
  // and a party unit with no match in the box refuses the record.
  const auto& box = *fields.player_box;
  auto party = std::make_shared<Party>(*fields.player_party);
  for (Unit& slot : *party) {
    if (!slot) continue;
    auto it = find_unit(box.begin(), box.end(), slot);
    if (it == box.end()) return false;
    slot = *it;
  }
  fields.player_party = party;
  return true;
}

// Missing keys are no error. Relinking waits until the loop is done, because the party may be read
// before the box it has to be matched with.
bool read_record(const rt::Value& record, Restoring& r) {
  if (!record.is_dict()) return false;
  for (const auto& entry : record.as_dict()) {
    const FieldReader* reader = field_reader(entry.key);
    if (reader && !reader->read(entry.value, r)) return false;
  }
  return relink_party(r.fields);
}

}  // namespace

// Needs no node: the scratch fields start from the defaults and are dropped on return.
bool PlayerData::can_restore(const rt::Value& record, const SpeciesCatalogue& vslg,
                             const ItemCatalogue& item) {
  Restoring r{RunFields{}, 0, vslg, item};
  return read_record(record, r);
}

bool PlayerData::restore(const rt::Value& record) {
  const StateServices& state = StateServices::of(*this);
  Restoring r{*this, money_, state.vslg, state.item};
  if (!read_record(record, r)) return false;
  // The cast limits the assignment to the RunFields part, leaving the node base and the private
  // members alone. Money then goes through set_money, which cuts a negative amount to 0 and
  // refreshes the label.
  static_cast<RunFields&>(*this) = std::move(r.fields);
  set_money(r.money);
  return true;
}

}  // namespace game
