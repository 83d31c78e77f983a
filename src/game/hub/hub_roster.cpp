/*
 * Rewrites the dialogue codes of the hub's people for one stage, group by group. Each key that
 * gets a role is added to the outcome's `chosen`, which the draw, the event walk and the idle fill
 * consult before they take someone, so the order of the groups is a ranking. The lists and the
 * progression table belong to the caller and carry state into the next stage, while the outcome is
 * built afresh on each call. The fixed table of where event set-ups put their people is kept here
 * too.
 */
#include "game/hub/hub_roster.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/random/random.h"

namespace game {
namespace {

constexpr int kDrawnTrainers = 12;
constexpr int kIdleBystanders = 15;
constexpr int kEventsPerStage = 3;

// clang-format off
const std::vector<std::string> kEventKeys = {
    "Corvan", "Garrow", "Caelin", "Lunette", "Vantor", "Quellan", "Zorath", "Orsik", "Velmire",
    "Marlock", "Pimlo", "Sefira", "Oriane", "Vessa", "Dravic",
    "CorvanDravic", "VessaRhosyn", "OrianeDessa", "PalmiroNorvia", "OrsikGribble", "CorvanKQV",
    "TobinIvo", "Hazen", "BelisseDunmore", "TZR"};
// clang-format on

// What placing an event key does besides taking its place in the stage.
struct EventRule {
  std::string_view key;
  std::string_view dropped_when_chosen;  // the event gives way to this key's own role
  // Set for Quellan alone; the dropped event still uses up its position in the list.
  bool dropped_at_stage_2 = false;
  std::vector<std::string_view> extras;  // taken for the event: no other role this stage
  std::vector<std::string_view> absent;  // of the extras, those sent away ("-1")
  std::optional<EventSetup> setup;       // special keys place their own people
};

using S = EventSetup;
// Keys without a row, such as Zorath, are plain events that take their place and get code "2". The
// extras may name more people than the set-up places: TobinIvo also reserves Dorwin and Lunette,
// which keeps them from turning up as bystanders.
const std::vector<EventRule>& event_rules() {
  // clang-format off
  static const std::vector<EventRule> rules = {
      {"Caelin",  "Garrow",  false, {"Garrow"},  {"Garrow"},  {}},
      {"Vantor",  "Lunette", false, {"Lunette"}, {"Lunette"}, {}},
      {"Marlock", "",        false, {"Vessa"},   {"Vessa"},   {}},
      {"Quellan", "",        true,  {"Pell", "Ilvane", "Hollic"}, {"Pell", "Ilvane", "Hollic"}, {}},
      {"CorvanDravic",   "", false, {"Dravic", "Corvan"},                        {}, S::blue_dravic},
      {"VessaRhosyn",    "", false, {"Vessa", "Rhosyn"},                         {}, S::vessa_rhosyn},
      {"OrianeDessa",    "", false, {"Oriane", "Dessa"},                         {}, S::oriane_dessa},
      {"PalmiroNorvia",  "", false, {"Palmiro", "Norvia", "Fennick", "Talrick"}, {}, S::palmiro_norvia},
      {"OrsikGribble",   "", false, {"Orsik", "Gribble", "Isolene"},             {}, S::orsik_gribble},
      {"CorvanKQV",      "", false, {"Corvan"},                                  {}, S::blue_kqv},
      {"TobinIvo",       "", false, {"Tobin", "Ivo", "Dorwin", "Lunette"},       {}, S::tobin_n},
      {"Hazen",          "", false, {"Oriane"},                                  {}, S::hazen},
      {"BelisseDunmore", "", false, {"Belisse", "Dunmore", "Pyrren", "Wendal"},  {}, S::belisse_dunmore},
      {"TZR",            "", false, {"Fennick"},                                 {}, S::tzr},
  };
  // clang-format on
  return rules;
}

// Null means a plain event, not an error.
const EventRule* rule_of(std::string_view key) {
  for (const EventRule& rule : event_rules())
    if (rule.key == key) return &rule;
  return nullptr;
}

using F = Facing;
// Built once on first use and never changed, so the references event_setup_row() hands out stay
// valid. The code need not equal the event key: Hazen's row gives "1" and TZR's gives "tzr".
const std::vector<EventSetupRow>& setup_rows() {
  // clang-format off
  static const std::vector<EventSetupRow> rows = {
      {S::blue_dravic,     "CorvanDravic",   {{"Corvan", {1131, 1231}, F::left}, {"Dravic", {1081, 1231}, F::right}}, true},
      {S::vessa_rhosyn,    "VessaRhosyn",    {{"Vessa", {1402, 775}, F::left}, {"Rhosyn", {1352, 775}, F::right}}, true},
      {S::oriane_dessa,    "OrianeDessa",    {{"Dessa", {639, 1050}, F::left}, {"Oriane", {589, 1050}, F::right}}, true},
      {S::palmiro_norvia,  "PalmiroNorvia",  {{"Palmiro", {201, 1105}, F::down}, {"Norvia", {201, 1166}, F::down}}, true},
      {S::orsik_gribble,   "OrsikGribble",   {{"Orsik", {1833, 778}, F::right}, {"Gribble", {1878, 778}, F::left}}, true},
      {S::blue_kqv,        "CorvanKQV",      {{"Corvan", {865, 722}, F::up}}, true},
      {S::tobin_n,         "TobinIvo",       {{"Ivo", {1407, 873}, F::right}, {"Tobin", {1448, 873}, F::left}}, true},
      {S::hazen,           "1",              {{"Hazen", {70, 888}, F::right}}, false},
      {S::belisse_dunmore, "BelisseDunmore", {{"Dunmore", {683, 460}, F::right}, {"Belisse", {727, 460}, F::up}}, true},
      {S::tzr,             "tzr",            {{"Fennick", {1120, 324}, F::up}}, true},
  };
  // clang-format on
  return rows;
}

bool contains(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Removes every copy and does nothing when the key is missing, so it can be repeated at each
// stage.
void erase_key(std::vector<std::string>& keys, std::string_view key) {
  keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}

// Works out one stage and is then spent, because choose() moves the outcome out of it. It keeps
// references to the arguments, which must outlive it.
class StageRoster {
 public:
  StageRoster(RosterLists& lists, ProgressionTable& progression, const RosterContext& context,
              rt::Random& random)
      : lists_(lists), progression_(progression), context_(context), random_(random) {}

  // Codes are written in layers, the later replacing the earlier: "-1" for the listed trainers not
  // yet chosen, then "1", the codes of guests and events, and "0" for bystanders. Whoever is
  // passed over ends at "-1" instead of keeping the code of the stage before.
  RosterOutcome choose() {
    erase_key(lists_.trainers, context_.player_name);
    erase_key(lists_.events, context_.player_name);
    start_fixed_trainers();
    // Taken after the fixed trainers are chosen, so that none of them is drawn a second time.
    std::vector<std::string> battling = drawable_trainers();
    for (const std::string& key : lists_.trainers)
      if (!chosen(key)) set_code(key, "-1");
    random_.shuffle(battling);
    draw_battle_trainers(battling);
    // Copied before guests and events join `chosen`, so it holds just the fixed and drawn
    // trainers.
    out_.trainers = out_.chosen;
    for (const std::string& key : out_.trainers) set_code(key, "1");
    add_chance_guests();
    if (context_.stage >= 1) walk_events();
    fill_idle();
    return std::move(out_);
  }

 private:
  bool chosen(std::string_view key) const { return contains(out_.chosen, key); }
  // Appends without looking for the key first, so `chosen` may hold a key twice; chosen() asks
  // merely whether it is there.
  void choose_key(std::string_view key) { out_.chosen.emplace_back(key); }

  void set_code(std::string_view key, std::string code) {
    ProgressionEntry* entry = progression_.find(key);
    if (!entry)
      throw std::out_of_range("the roster names " + std::string(key) +
                              ", who has no progression entry");
    entry->dialogue = std::move(code);
  }

  // The player's own character is never one of them: nobody meets themself in the hall.
  void choose_fixed(std::string_view key) {
    if (key != context_.player_name) choose_key(key);
  }

  void start_fixed_trainers() {
    if (context_.stage == 0) {
      choose_fixed("Pell");
      choose_fixed("Ilvane");
    } else if (context_.stage == 2) {
      if (context_.velmire_event) {
        choose_fixed("Pell");
      } else {
        // Written here because the key leaves the list next, and the reset in choose() walks that
        // list. Once off it, Pell is neither drawn nor idle at this stage or a later one.
        set_code("Pell", "-1");
        erase_key(lists_.trainers, "Pell");
      }
    }
  }

  // A trainer qualifies when the stage is among the entry's `battle` stages and no role has been
  // given yet. Every key of the list needs a progression entry.
  std::vector<std::string> drawable_trainers() const {
    std::vector<std::string> keys;
    for (const std::string& key : lists_.trainers) {
      const std::vector<int>& stages = progression_.find(key)->battle;
      if (!chosen(key) && std::find(stages.begin(), stages.end(), context_.stage) != stages.end())
        keys.push_back(key);
    }
    return keys;
  }

  // Takes from the front of the shuffled list. The fixed trainers come on top of the twelve: stage
  // 0 has Pell and Ilvane plus 12, so 14, or 11 if just 9 can be drawn.
  void draw_battle_trainers(const std::vector<std::string>& battling) {
    if (context_.stage == 3) {
      const std::string champion = context_.player_name == "Hazen" ? "Mordane"
                                   : battling.empty()              ? ""
                                                                   : battling.front();
      // With nobody to draw, `champion` stays unset and no key is chosen.
      if (champion.empty()) return;
      choose_key(champion);
      out_.champion = champion;
      return;
    }
    const std::size_t count = std::min<std::size_t>(kDrawnTrainers, battling.size());
    for (std::size_t i = 0; i < count; ++i) choose_key(battling[i]);
  }

  // A card gift at stage 0, and the trio challenge at stages 0 and 1.
  void add_chance_guests() {
    // Rolls 0 and 1 bring the guest, higher ones do not. At other stages no number is rolled.
    if (context_.stage == 0 && random_.range(0, 9) < 2) {
      choose_key("Fennra");
      set_code("Fennra", "2");
    }
    const bool trio = context_.stage <= 1 && random_.range(0, 9) < 1;
    if (trio) {
      // Marked as chosen although sent away, so that neither the event walk of stage 1 nor the
      // idle fill brings Quellan back.
      choose_key("Quellan");
      set_code("Quellan", "-1");
    }
    // Written at every stage, which clears a challenge left from the stage before.
    set_code("Dorrin", trio ? "2" : "-1");
  }

  // The index moves up once on entry and once per position taken. Stage 1 makes it 1, places
  // positions 1, 2 and 3 and ends at 4; stage 2 makes it 5 and places 5, 6 and 7. If stage 1
  // passes over chosen keys at 2 and 3, it places 1, 4 and 5 and also ends at 4, so stage 2 can
  // meet position 5 again.
  void walk_events() {
    ++lists_.event_index;
    if (context_.stage == 3 || context_.player_name == "Kalvoth") return;
    int placed = 0;
    for (std::size_t i = 0; i < lists_.events.size() && placed < kEventsPerStage; ++i) {
      const std::string key = lists_.events[i];
      if (chosen(key) || static_cast<int>(i) < lists_.event_index) continue;
      // Counted before placing: an event dropped by its rule uses up a position but none of the
      // three places.
      ++lists_.event_index;
      if (place_event(key)) ++placed;
    }
  }

  // False when the event's rule drops it for this stage.
  bool place_event(const std::string& key) {
    const EventRule* rule = rule_of(key);
    if (rule) {
      // Has to come before the extras are chosen, since they include this same key. With Garrow
      // already drawn as a trainer, Caelin's event is dropped.
      if (!rule->dropped_when_chosen.empty() && chosen(rule->dropped_when_chosen)) return false;
      if (rule->dropped_at_stage_2 && context_.stage == 2) return false;
      for (std::string_view extra : rule->extras) choose_key(extra);
      for (std::string_view away : rule->absent) set_code(away, "-1");
    }
    choose_key(key);
    out_.events.push_back(key);
    // People of a set-up get their code from its row later. A plain event gets "2" under its own
    // key, the code NpcActor::stage_event() tests for.
    if (rule && rule->setup)
      out_.setups.push_back(*rule->setup);
    else
      set_code(key, "2");
    return true;
  }

  void fill_idle() {
    // A copy is shuffled, so the caller's list keeps its order. Fewer than fifteen are placed when
    // the unchosen keys run out.
    std::vector<std::string> idle = lists_.trainers;
    random_.shuffle(idle);
    int filled = 0;
    for (const std::string& key : idle) {
      if (filled == kIdleBystanders) break;
      if (chosen(key)) continue;
      set_code(key, "0");
      choose_key(key);
      out_.idle.push_back(key);
      ++filled;
    }
  }

  RosterLists& lists_;
  ProgressionTable& progression_;
  const RosterContext& context_;
  rt::Random& random_;
  RosterOutcome out_;
};

}  // namespace

// Every enumerator needs a row in setup_rows(), or asking for it throws.
const EventSetupRow& event_setup_row(EventSetup setup) {
  for (const EventSetupRow& row : setup_rows())
    if (row.setup == setup) return row;
  throw std::out_of_range("an event set-up without a row");
}

// The events come in their literal order; nothing here shuffles them.
RosterLists RosterLists::initial() {
  RosterLists lists;
  for (std::string_view key : hub_trainer_keys()) lists.trainers.emplace_back(key);
  lists.events = kEventKeys;
  return lists;
}

RosterOutcome choose_stage_roster(RosterLists& lists, ProgressionTable& progression,
                                  const RosterContext& context, rt::Random& random) {
  return StageRoster(lists, progression, context, random).choose();
}

}  // namespace game
