/*
 * Holds the whole dialogue table to fixed rules and exact totals, so that a slip in a script is
 * reported with its NPC and code. The main test walks the table once and hands one shared Tally to
 * the check functions, which add to counts and append fault texts instead of asserting. Totals are
 * compared after the walk, and one assertion at the end prints all the faults together. Since the
 * totals are exact, adding or removing a page, label or action means updating the expected numbers
 * as well. A smaller test covers the lookup and its fallback to the idle talk.
 */
#include "game/opponents/dialogue_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/opponents/npc_progression.h"
#include "game/state/item_catalogue.h"
#include "game/state/species_catalogue.h"

namespace game {
namespace {

const DialogueTable& table() {
  return dialogue_table();
}

// Trainers whose "1_lose" script must also play "champion_beaten". The action lists are compared
// exactly, so a trainer who plays it without being listed here fails as well.
const std::set<std::string> kChampionCandidates = {"Kestin",  "Avel",  "Maelis",  "Velora",
                                                   "Bastrel", "Tamsk", "Orlesse", "Mordane"};
// Trader key to the position of its trade page in its "2" script.
const std::map<std::string, std::size_t> kTradePage = {
    {"Pimlo", 0}, {"Vessa", 0}, {"Lunette", 1}, {"Oriane", 1}};
// The keys that play_cutscene may carry. They are matched whole and with case, so a new event has
// to be added here before a script can start it.
const std::set<std::string> kEventNames = {"caelin_event",
                                           "vantor_event",
                                           "velmire_event",
                                           "quellan_event",
                                           "marlock_event2",
                                           "pell_event",
                                           "dorrin_event",
                                           "champion_beaten",
                                           "blue_dravic_event",
                                           "vessa_rhosyn_event",
                                           "oriane_dessa_event",
                                           "palmiro_norvia_event",
                                           "orsik_gribble_event",
                                           "blue_kqv_event",
                                           "tobin_n_event",
                                           "belisse_dunmore_event",
                                           "old_man_event",
                                           "old_lady_event",
                                           "tzr"};
// The keys that get_booster may carry; "random" counts as a colour word of its own and has its own
// row in the booster totals.
const std::set<std::string> kColourWords = {"red",   "blue",  "green", "yellow",
                                            "white", "black", "random"};

// Gives the names used as keys of Tally::uses, so they must match the spelling in the expected
// "action uses" map. The switch has no default, which lets a compiler warn when a new NpcOp is
// left out.
std::string op_name(NpcOp op) {
  switch (op) {
    case NpcOp::update_dialogue_progression:
      return "update_dialogue_progression";
    case NpcOp::reset_npc_facing:
      return "reset_npc_facing";
    case NpcOp::start_battle:
      return "start_battle";
    case NpcOp::get_booster:
      return "get_booster";
    case NpcOp::play_cutscene:
      return "play_cutscene";
    case NpcOp::get_card:
      return "get_card";
    case NpcOp::show_trade_status:
      return "show_trade_status";
    case NpcOp::trade_vesling:
      return "trade_vesling";
    case NpcOp::show_card_shop:
      return "show_card_shop";
    case NpcOp::show_item_shop:
      return "show_item_shop";
    case NpcOp::get_item:
      return "get_item";
    case NpcOp::toggle_hazen:
      return "toggle_hazen";
    case NpcOp::toggle_mordane:
      return "toggle_mordane";
  }
  // Reached only by a value without a case above. Its uses would be counted under "?", a key the
  // expected map lacks, so the comparison would fail.
  return "?";
}

// Everything the validator counts, gathered in one walk over the table.
struct Tally {
  // Most of these are filled by tally_items; scripts and action_only are counted by the test
  // itself, as they concern whole scripts and not items.
  int scripts = 0, pages = 0, empty_pages = 0, labels = 0, nested_lists = 0, action_only = 0;
  std::map<std::string, int> scripts_per_code;
  // Maps a number of codes to how many NPCs have that many: an NPC with seven scripts adds one to
  // entry 7.
  std::map<int, int> npcs_by_code_count;
  std::map<std::size_t, int> lists_by_size;
  std::map<std::string, int> uses;
  std::map<std::string, int> booster_colours;
  // One text for each broken rule. The test passes only if this is still empty at the end.
  std::vector<std::string> faults;
};

// Builds the prefix of the fault texts, such as Orsik "2a", so that a report leads straight to the
// script.
std::string where(const std::string& npc, const std::string& code) {
  return npc + " \"" + code + "\"";
}

// The script of an NPC and code, empty where the table lacks it.
const NpcScript& script_of(const std::string& npc, const std::string& code) {
  // Static because a reference to it is returned; a local script would be gone by the time the
  // caller reads it.
  static const NpcScript none;
  const NpcDialogue* scripts = table().find(npc);
  const NpcScript* script = scripts ? scripts->find(code) : nullptr;
  return script ? *script : none;
}

// Counts the top level only. Pages inside the branches of a choice list are left out, which lets
// the form checks judge each branch by itself.
int count_pages(const NpcScript& script) {
  return static_cast<int>(
      std::count_if(script.begin(), script.end(), [](const auto& i) { return i.page(); }));
}

// Also true for an empty script, so callers that need at least one page must check the count
// separately.
bool only_pages(const NpcScript& script) {
  return count_pages(script) == static_cast<int>(script.size());
}

// Walks a script and its branches: counts, and the rules every script keeps.
void tally_items(const NpcScript& script, const std::string& at, int depth, Tally& t) {
  // Kept for one level only: each branch starts with its own false, so a branch may open with a
  // page even when an action stood before the choice list.
  bool acted = false;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const NpcScriptItem& item = script[i];
    if (const std::string* page = item.page()) {
      // Actions follow the pages they close; none stands before a page.
      if (acted) t.faults.push_back(at + ": a page after an action: " + *page);
      ++t.pages;
      if (page->empty()) ++t.empty_pages;
      if (page->size() > 78) t.faults.push_back(at + ": page over 78 characters: " + *page);
      if (page->find('\n') != std::string::npos) t.faults.push_back(at + ": line break in page");
    } else if (const NpcAction* action = item.action()) {
      ++t.uses[op_name(action->op)];
      acted = true;
    } else {
      const auto& options = *item.choices();
      ++t.lists_by_size[options.size()];
      if (depth > 0) ++t.nested_lists;
      // A choice list must be the last item. In a script of four items it may only stand at i = 3,
      // where i + 1 equals the size.
      if (i + 1 != script.size()) t.faults.push_back(at + ": items after a choice list");
      for (const NpcChoice& option : options) {
        ++t.labels;
        if (option.label.size() < 3 || option.label.size() > 20)
          t.faults.push_back(at + ": label length: " + option.label);
        // The path grows by the label at each level, so a fault inside a branch names the option
        // that leads to it. A depth above 0 is what marks a list as nested.
        tally_items(option.branch, at + " / " + option.label, depth + 1, t);
      }
    }
  }
}

// Every action of a script and its branches, in written order.
void collect_actions(const NpcScript& script, std::vector<NpcAction>& out) {
  // Goes depth first: the actions of the first option, with any lists inside it, come before those
  // of the second. Callers compare the result with an ordered list, so this order matters.
  for (const NpcScriptItem& item : script) {
    if (const NpcAction* action = item.action()) out.push_back(*action);
    if (const auto* options = item.choices())
      for (const NpcChoice& option : *options) collect_actions(option.branch, out);
  }
}

// The arguments of every action: whose key it names, and the words, events and gifts it
// passes.
void check_arguments(const std::string& npc, const std::string& code, const NpcScript& script,
                     const SpeciesCatalogue& vslg, const ItemCatalogue& items, Tally& t) {
  std::vector<NpcAction> actions;
  collect_actions(script, actions);
  const std::string at = where(npc, code);
  for (const NpcAction& a : actions) {
    switch (a.op) {
      case NpcOp::update_dialogue_progression:
      case NpcOp::reset_npc_facing:
      case NpcOp::start_battle: {
        // An NPC acts for itself, with two exceptions where a talk moves another NPC on: Corvan's
        // "2" sets Quenna's code, and Quenna's "Corvan" sets Corvan's. The exception covers the
        // progression update alone, so a battle or a facing reset still has to name the speaker.
        const bool errand = a.op == NpcOp::update_dialogue_progression &&
                            ((npc == "Corvan" && code == "2" && a.key == "Quenna") ||
                             (npc == "Quenna" && code == "Corvan" && a.key == "Corvan"));
        if (a.key != npc && !errand) t.faults.push_back(at + ": acts for " + a.key);
        break;
      }
      case NpcOp::get_booster:
        if (!kColourWords.count(a.key)) t.faults.push_back(at + ": colour word " + a.key);
        // Counted even when the word is unknown, so a misspelt colour shows up both as a fault and
        // as an extra row in the totals.
        ++t.booster_colours[a.key];
        break;
      case NpcOp::play_cutscene:
        if (!kEventNames.count(a.key)) t.faults.push_back(at + ": event " + a.key);
        break;
      case NpcOp::get_card: {
        const SpeciesRecord* species = vslg.find(a.key);
        // The null test comes first because the rarity is read through the pointer. A gift must be
        // a known species of rarity 1 at level 1 or 2.
        if (!species || species->rarity != 1 || a.level < 1 || a.level > 2)
          t.faults.push_back(at + ": gift " + a.key);
        break;
      }
      case NpcOp::get_item:
        if (!items.dict.contains(a.key)) t.faults.push_back(at + ": item " + a.key);
        break;
      // The remaining actions are not checked for arguments here; their place in a script is left
      // to the form checks and their number to the totals.
      default:
        break;
    }
  }
}

// The shape of a trainer's battle offer: pages, then accept, advice and leave.
void check_offer(const std::string& npc, const NpcScript& script, Tally& t) {
  const std::string at = where(npc, "1");
  const std::size_t pages = static_cast<std::size_t>(count_pages(script));
  const bool hazen = npc == "Hazen";
  // The choice list is one item after the pages, and Hazen has toggle_hazen between them. With two
  // pages Hazen's script is thus four items long: the pages at 0 and 1, the toggle at 2 and the
  // list at 3.
  const std::size_t expected_size = pages + (hazen ? 2 : 1);
  // The page count is tested first, so an empty script is turned away before back() is called on
  // it. Returning here lets the code below rely on a choice list at the end.
  if (pages < 1 || pages > 3 || script.size() != expected_size || !script.back().choices()) {
    t.faults.push_back(at + ": not 1 to 3 pages and a choice list");
    return;
  }
  if (hazen && (!script[pages].action() || script[pages].action()->op != NpcOp::toggle_hazen))
    t.faults.push_back(at + ": toggle_hazen is not before the choice list");
  const auto& options = *script.back().choices();
  // Avel's offer has no advice option, so its two options are accept and leave. The others have
  // advice at index 1.
  const std::size_t expected_options = npc == "Avel" ? 2 : 3;
  if (options.size() != expected_options) {
    t.faults.push_back(at + ": wrong number of options");
    return;
  }
  // The size must be the page count plus one and the last item the battle, which leaves no room
  // for another action or a list: two pages need exactly three items.
  const NpcScript& accept = options.front().branch;
  const int accept_pages = count_pages(accept);
  if (accept_pages < 1 || accept_pages > 2 || accept.size() != std::size_t(accept_pages) + 1 ||
      !accept.back().action() || accept.back().action()->op != NpcOp::start_battle)
    t.faults.push_back(at + ": accept is not 1 or 2 pages and the battle");
  if (expected_options == 3) {
    // Advice is pages alone, except that Hazen's may hold other items as well; its page count is
    // limited all the same.
    const NpcScript& advice = options[1].branch;
    const bool advice_ok =
        count_pages(advice) >= 1 && count_pages(advice) <= 3 && (only_pages(advice) || hazen);
    if (!advice_ok) t.faults.push_back(at + ": advice is not 1 to 3 pages");
  }
  // Taken from the back so that it is the right branch with two options as well as with three.
  // Leaving may say nothing at all, since an empty branch is accepted.
  const NpcScript& leave = options.back().branch;
  const bool leave_ok = leave.size() <= 2 && count_pages(leave) <= 1 &&
                        (leave.empty() || leave.back().page() ||
                         leave.back().action()->op == NpcOp::reset_npc_facing);
  if (!leave_ok) t.faults.push_back(at + ": leave is not empty, a page, a reset or both");
}

// A script of 1 to `max_pages` pages followed by exactly `tail`.
void check_pages_then(const std::string& at, const NpcScript& script, int min_pages, int max_pages,
                      const std::vector<NpcAction>& tail, Tally& t) {
  // Three facts are combined: the first `pages` items are all pages, the actions equal `tail` in
  // order, and the size is the sum of both. The size is what catches a list without actions: one
  // page and such a list make two items, while an empty tail allows one.
  const int pages = count_pages(script);
  std::vector<NpcAction> actions;
  collect_actions(script, actions);
  const bool pages_first =
      std::all_of(script.begin(), script.begin() + std::min<std::size_t>(pages, script.size()),
                  [](const auto& i) { return i.page(); });
  if (pages < min_pages || pages > max_pages || !pages_first || actions != tail ||
      script.size() != pages + tail.size())
    t.faults.push_back(at + ": not " + std::to_string(min_pages) + " to " +
                       std::to_string(max_pages) + " pages and the expected actions");
}

// Shortens the expected lists. The level is left to its default, so this suits the actions that
// carry none and not get_card, whose level would take part in the comparison.
NpcAction act(NpcOp op, std::string key = "", std::string code = "") {
  return {op, std::move(key), std::move(code)};
}

// The trainer cycle: idle, the offer, the two results, the talks after them, the booster.
void check_trainer(const std::string& npc, const NpcDialogue& scripts, Tally& t,
                   std::map<std::string, int>& resets_by_code) {
  // Having a "1" script is what makes an NPC a trainer, and a trainer needs all seven codes. The
  // result scripts "1_lose" and "1_win" play once and move the code on to "1_lost" and "1_won",
  // the talks that follow.
  for (const char* code : {"0", "1", "1_lose", "1_lost", "1_win", "1_won", "booster"})
    if (!scripts.contains(code)) t.faults.push_back(where(npc, code) + ": missing");
  if (t.faults.size() > 200) return;
  check_offer(npc, *scripts.find("1"), t);
  const bool hazen = npc == "Hazen";
  const NpcAction reset = act(NpcOp::reset_npc_facing, npc);

  // The order is part of the rule. For Mordane the list becomes toggle_mordane, the update to
  // "1_lost", then "champion_beaten"; for Hazen it is the update, then the reset; for a trainer
  // outside all these cases it is the update alone.
  std::vector<NpcAction> lose = {act(NpcOp::update_dialogue_progression, npc, "1_lost")};
  if (npc == "Mordane") lose.insert(lose.begin(), act(NpcOp::toggle_mordane));
  if (kChampionCandidates.count(npc)) lose.push_back(act(NpcOp::play_cutscene, "champion_beaten"));
  if (hazen) lose.push_back(reset);
  check_pages_then(where(npc, "1_lose"), *scripts.find("1_lose"), 1, 2, lose, t);

  // Winning has neither the toggle nor the champion scene, so the list is the update, followed for
  // Hazen by the reset.
  std::vector<NpcAction> win = {act(NpcOp::update_dialogue_progression, npc, "1_won")};
  if (hazen) win.push_back(reset);
  check_pages_then(where(npc, "1_win"), *scripts.find("1_win"), 1, 2, win, t);

  for (const char* code : {"0", "1_lost", "1_won"}) {
    const NpcScript& script = *scripts.find(code);
    // Whether these talks end with a reset differs from trainer to trainer, so both forms pass
    // here. The number of trainers that do it is fixed in the totals, so a reset added or lost by
    // mistake is still noticed.
    const bool resets = !script.empty() && script.back().action() &&
                        script.back().action()->op == NpcOp::reset_npc_facing;
    resets_by_code[code] += resets;
    std::vector<NpcAction> tail;
    if (resets) tail.push_back(reset);
    // Comparing with a std::string compares the text; two char pointers would compare addresses.
    // The idle talk may run to five pages, the later talks to three.
    check_pages_then(where(npc, code), script, 1, code == std::string("0") ? 5 : 3, tail, t);
  }

  const NpcScript& booster = *scripts.find("booster");
  std::vector<NpcAction> actions;
  collect_actions(booster, actions);
  std::vector<NpcAction> tail;
  if (hazen) tail.push_back(reset);
  // The last action is copied from the script itself, because the colour differs between trainers.
  // This call then checks only the page count, the order and the absence of extra actions; that
  // the action is a booster is tested separately below.
  if (!actions.empty()) tail.push_back(actions.back());
  check_pages_then(where(npc, "booster"), booster, 1, 2, tail, t);
  if (actions.empty() || actions.back().op != NpcOp::get_booster)
    t.faults.push_back(where(npc, "booster") + ": does not end with get_booster");
  if (hazen && (actions.empty() || actions.back().key != "black"))
    t.faults.push_back("Hazen's booster is not black");
}

void check_trade(const std::string& npc, const NpcScript& script, std::size_t longest_name,
                 Tally& t) {
  const std::string at = where(npc, "2");
  // at() throws for an NPC outside kTradePage, so the caller looks the name up first.
  const std::size_t page = kTradePage.at(npc);
  // For Lunette the trade page is at 1, so the script needs four items: pages at 0 and 1, the
  // status at 2 and the choice at 3. As the last two are not pages, a count of page + 1 makes all
  // the items before them pages, which the dereference of `sentence` below relies on.
  const bool shaped = script.size() == page + 3 && count_pages(script) == int(page) + 1 &&
                      script[page + 1].action() &&
                      script[page + 1].action()->op == NpcOp::show_trade_status &&
                      script.back().choices() && script.back().choices()->size() == 2;
  if (!shaped) {
    t.faults.push_back(at + ": not the trade page, the status and a choice of two");
    return;
  }
  // The overflow test takes off the three characters of each of the two placeholders and adds two
  // names. With a longest name of 12, a sentence of 60 gives 60 - 6 + 24 = 78 and just fits; one
  // of 61 does not. It counts each placeholder once.
  const std::string& sentence = *script[page].page();
  if (sentence.find("{0}") == std::string::npos || sentence.find("{1}") == std::string::npos)
    t.faults.push_back(at + ": the trade page lacks {0} or {1}");
  // The run writes shown species names into the sentence; the longest must still fit a page.
  if (sentence.size() - 6 + 2 * longest_name > 78)
    t.faults.push_back(at + ": the trade page overflows with long species names");
  const auto& options = *script.back().choices();
  std::vector<NpcAction> accept, decline;
  collect_actions(options[0].branch, accept);
  // Accepting holds the trade alone, without a page before it, so the size of the branch is
  // checked along with its actions.
  if (options[0].branch.size() != 1 || accept != std::vector{act(NpcOp::trade_vesling)})
    t.faults.push_back(at + ": accepting does not trade");
  check_pages_then(at + " decline", options[1].branch, 1, 1, {act(NpcOp::reset_npc_facing, npc)},
                   t);
}

// Scripts outside the trainer cycle whose length and actions are fixed: the shop keepers, the
// professor, the guards, the grunts, the trio, the retro corner, the hidden bosses, the event
// steps and the talks after events.
void check_fixed_forms(Tally& t) {
  // One row for each expected script. Equal minimum and maximum pages mean an exact length, and an
  // empty tail means that the script must hold no action.
  struct Form {
    std::string npc, code;
    int min_pages, max_pages;
    std::vector<NpcAction> tail;  // the actions after the pages
  };
  // Builds an update for the NPC given, who need not be the speaker: Quenna's "Corvan" script
  // first returns Quenna to "0" and then moves Corvan to "2b".
  auto own = [](const std::string& npc, const std::string& code) {
    return act(NpcOp::update_dialogue_progression, npc, code);
  };
  auto reset = [](const std::string& npc) { return act(NpcOp::reset_npc_facing, npc); };
  std::vector<Form> forms = {
      {"Nelloc", "0", 1, 1, {act(NpcOp::show_card_shop)}},
      {"Nelloc", "Varkul", 1, 1, {}},
      {"Nelloc", "Kalvoth", 1, 1, {}},
      {"Quenna", "0", 1, 1, {act(NpcOp::show_item_shop)}},
      {"Quenna", "Corvan", 3, 3, {own("Quenna", "0"), own("Corvan", "2b")}},
      {"Quenna", "Kalvoth", 1, 1, {}},
      {"Corvan", "2", 2, 2, {own("Corvan", "2a"), own("Quenna", "Corvan"), reset("Corvan")}},
      {"Corvan", "2a", 2, 2, {reset("Corvan")}},
      {"Corvan", "2c", 2, 2, {reset("Corvan")}},
      {"Fennra", "0a", 1, 1, {reset("Fennra")}},
      {"Garrow", "0a", 1, 1, {}},
      {"Garrow", "0b", 1, 1, {}},
      {"Orsik", "2a", 2, 2, {reset("Orsik")}},
      {"Orsik", "2b", 2, 2, {reset("Orsik")}},
      {"Telvin", "0", 3, 3, {own("Telvin", "0a")}},
      {"Telvin", "0a", 1, 1, {}},
      {"Telvin", "end", 2, 2, {}},
      {"Stannard", "0", 2, 2, {reset("Stannard")}},
      {"VexilF", "0", 1, 1, {}},
      {"VexilM", "0", 1, 1, {}},
      {"VexilM", "event", 1, 1, {}},
      {"VexilM", "letter_open", 1, 1, {}},
      {"Marlock", "0", 2, 2, {reset("Marlock")}},
      {"Marlock", "2", 1, 1, {}},
      {"Dravic", "2", 3, 3, {act(NpcOp::start_battle, "Dravic")}},
      {"Zorath", "2a", 1, 1, {}},
      {"Sefira", "2", 3, 3, {reset("Sefira")}},
      {"Lunette", "0", 1, 5, {}},
      {"Old Corvan", "0", 1, 1, {}},
      {"Varkul", "0", 1, 1, {reset("Varkul")}},
      {"Kalvoth", "0", 1, 1, {reset("Kalvoth")}},
      {"Dorrin", "0", 1, 1, {}},
      {"Dorrin", "1_lose", 1, 2, {reset("Dorrin")}},
      {"Dorrin", "1_win", 1, 2, {reset("Dorrin")}},
      {"Kalvoth", "1_lose", 1, 2, {reset("Kalvoth")}},
      {"Kalvoth", "1_win", 1, 2, {reset("Kalvoth")}},
      {"Caelin", "caelin_won", 1, 2, {reset("Caelin")}},
      {"Garrow", "caelin_lost", 1, 2, {reset("Garrow")}},
      {"Garrow", "caelin_won", 1, 2, {reset("Garrow")}},
      {"Lunette", "vantor_won", 1, 2, {reset("Lunette")}},
      {"Lunette", "vantor_lost", 1, 2, {}},
      {"Quellan", "quellan_won", 1, 2, {}},
      {"Pell", "bug_lost", 1, 2, {}},
      {"Pell", "bug_won", 1, 2, {}},
      {"Fennick", "tzr_end", 1, 2, {reset("Fennick")}},
      {"Corvan", "CorvanDravic_lost", 1, 2, {reset("Corvan")}},
      {"Corvan", "CorvanKQV_end", 1, 2, {reset("Corvan")}},
  };
  // Rows that differ only in name and code are added by loops, so the checks below treat them like
  // the written ones.
  for (const char* npc : {"Albrin"})
    for (const char* code : {"0", "marlock", "end"})
      forms.push_back({npc, code, 1, 1, {reset(npc)}});
  for (const char* npc : {"Waylen", "Ruvo"}) {
    forms.push_back({npc, "0", 1, 1, {reset(npc)}});
    for (const char* code : {"lost", "won"}) forms.push_back({npc, code, 1, 2, {reset(npc)}});
  }
  for (const char* npc : {"Pell", "Ilvane", "Hollic"})
    for (const char* code : {"quellan_lost", "quellan_won"})
      forms.push_back({npc, code, 1, 2, {reset(npc)}});
  for (const auto& [npc, page] : kTradePage)
    for (const char* code : {"trade0", "trade1"}) forms.push_back({npc, code, 1, 1, {}});
  // Both partners after a pair event.
  const std::vector<std::pair<std::string, std::vector<std::string>>> pair_ends = {
      {"CorvanDravic_won", {"Corvan", "Dravic"}},   {"VessaRhosyn_end", {"Vessa", "Rhosyn"}},
      {"OrianeDessa_lost", {"Oriane", "Dessa"}},    {"OrianeDessa_won", {"Oriane", "Dessa"}},
      {"PalmiroNorvia_end", {"Palmiro", "Norvia"}}, {"OrsikGribble_end", {"Orsik", "Gribble"}},
      {"TobinIvo_end", {"Tobin", "Ivo"}},           {"BelisseDunmore_end", {"Belisse", "Dunmore"}}};
  for (const auto& [code, partners] : pair_ends)
    for (const std::string& npc : partners) forms.push_back({npc, code, 1, 2, {reset(npc)}});

  for (const Form& f : forms) {
    const NpcScript& script = script_of(f.npc, f.code);
    // script_of returns an empty script for an unknown NPC or code, so both are reported as
    // missing, and check_pages_then is skipped to avoid a second fault for the same cause.
    if (script.empty()) {
      t.faults.push_back(where(f.npc, f.code) + ": missing");
      continue;
    }
    check_pages_then(where(f.npc, f.code), script, f.min_pages, f.max_pages, f.tail, t);
  }
  // This is the one empty page that the totals allow. The other forms accept an empty page too, so
  // only the total of 1 keeps a second one out.
  if (script_of("Zorath", "2") != NpcScript{""})
    t.faults.push_back("Zorath \"2\" is not one empty page");
}

// The colours of the gifts that a choice of colours or a fixed gift hands over.
void check_gift_colours(const SpeciesCatalogue& vslg, Tally& t) {
  // Gives the colour of the first known species in the branch, or none if there is no such card.
  // An unknown species is passed over here because check_arguments already reports it.
  auto colour_of_gift = [&](const NpcScript& branch) {
    std::vector<NpcAction> actions;
    collect_actions(branch, actions);
    for (const NpcAction& a : actions)
      if (a.op == NpcOp::get_card && vslg.find(a.key)) return vslg.find(a.key)->color;
    return Colour::none;
  };
  const NpcScript& gift = script_of("Fennra", "2");
  // Gathered in option order, so swapping two options fails even if the same six colours are
  // offered. Without a choice list the vector stays empty and fails as well.
  std::vector<Colour> colours;
  if (!gift.empty() && gift.back().choices())
    for (const NpcChoice& option : *gift.back().choices())
      colours.push_back(colour_of_gift(option.branch));
  using C = Colour;
  if (colours != std::vector<Colour>{C::green, C::red, C::blue, C::yellow, C::white, C::black})
    t.faults.push_back("Fennra's gift colours are not green, red, blue, yellow, white, black");
  const NpcScript& advice = script_of("Garrow", "2");
  if (advice.empty() || !advice.back().choices() ||
      colour_of_gift(advice.back().choices()->back().branch) != Colour::red)
    t.faults.push_back("Garrow's last answer does not hand over a red card");
  // These gifts explain the total of eight get_card uses: six from Fennra, one from Garrow and one
  // from Corvan.
  if (colour_of_gift(script_of("Corvan", "2b")) != Colour::yellow)
    t.faults.push_back("Corvan's thanks do not hand over a yellow card");
}

std::string report(const std::vector<std::string>& faults) {
  std::ostringstream out;
  for (const std::string& f : faults) out << "\n  " << f;
  return out.str();
}

TEST(DialogueTable, MeetsEveryCountAndForm) {
  const SpeciesCatalogue vslg;
  const ItemCatalogue items;
  // Needed before the walk, since check_trade measures the trade sentences against the longest
  // name in the whole catalogue.
  std::size_t longest_name = 0;
  for (const std::string& key : vslg.keys())
    longest_name = std::max(longest_name, vslg.rix(key).name.size());
  Tally t;
  std::map<std::string, int> resets_by_code;
  for (const auto& [npc, scripts] : table()) {
    ++t.npcs_by_code_count[static_cast<int>(scripts.size())];
    if (!scripts.contains("0")) t.faults.push_back(npc + " has no \"0\" script");
    for (const auto& [code, script] : scripts) {
      ++t.scripts;
      ++t.scripts_per_code[code];
      const std::string at = where(npc, code);
      if (script.empty()) t.faults.push_back(at + ": empty script");
      tally_items(script, at, 0, t);
      check_arguments(npc, code, script, vslg, items, t);
      const bool starts_with_page = !script.empty() && script.front().page();
      // Scripts that open without a page must consist of one play_cutscene and nothing else. An
      // empty script lands here too, so it is counted and reported twice.
      if (!starts_with_page) {
        ++t.action_only;
        const bool event_start = script.size() == 1 && script[0].action() &&
                                 script[0].action()->op == NpcOp::play_cutscene;
        if (!event_start) t.faults.push_back(at + ": opens with no page and starts no event");
      }
    }
    // The trade and trainer checks are separate, so an NPC with both a "1" script and a trade page
    // goes through both.
    if (scripts.contains("1")) check_trainer(npc, scripts, t, resets_by_code);
    if (kTradePage.count(npc)) check_trade(npc, *scripts.find("2"), longest_name, t);
  }
  check_gift_colours(vslg, t);
  check_fixed_forms(t);

  // Puts a wrong total into the same fault list instead of stopping, so one run shows all
  // differences. Both sides must be comparable and printable, which is why sizes are given as
  // std::size_t and tables as full maps.
  auto expect = [&](const std::string& what, auto got, auto want) {
    if (got != want) {
      std::ostringstream out;
      out << what << ": " << ::testing::PrintToString(got) << ", expected "
          << ::testing::PrintToString(want);
      t.faults.push_back(out.str());
    }
  };
  expect("NPCs", table().size(), std::size_t{97});
  // The same people as the progression table, each with a script for its first code.
  const ProgressionTable progression = initial_progression();
  std::set<std::string> progression_keys, dialogue_keys;
  for (const auto& [npc, entry] : progression) {
    progression_keys.insert(npc);
    const NpcDialogue* scripts = table().find(npc);
    // A first code of "-1" means the NPC starts with nothing to say, so no script is required for
    // it. For the others the code itself must exist, as the fallback to "0" would otherwise hide
    // the gap.
    if (entry.dialogue != "-1" && !(scripts && scripts->contains(entry.dialogue)))
      t.faults.push_back(where(npc, entry.dialogue) + ": first code without a script");
  }
  for (const auto& [npc, scripts] : table()) dialogue_keys.insert(npc);
  // Comparing the sets both ways catches a name that is missing from either table, which a count
  // of 97 alone would not.
  expect("NPC keys", dialogue_keys, progression_keys);
  // This equals the sum of the rows in "scripts per code" below, so a new script changes both.
  expect("scripts", t.scripts, 695);
  expect("pages", t.pages, 1150);
  expect("empty pages", t.empty_pages, 1);
  // Follows from the list sizes below: 6 lists of 2, 84 of 3 and 1 of 6 give 12 + 252 + 6 = 270
  // labels.
  expect("labels", t.labels, 270);
  expect("scripts that only start an event", t.action_only, 26);
  expect("choice lists by size", t.lists_by_size,
         std::map<std::size_t, int>{{2, 6}, {3, 84}, {6, 1}});
  expect("nested choice lists", t.nested_lists, 1);
  expect("distinct codes", t.scripts_per_code.size(), std::size_t{56});
  // Starts above the expected counts so that the first entry replaces it.
  int fewest = 99, most = 0;
  for (const auto& [codes, n] : t.npcs_by_code_count) {
    fewest = std::min(fewest, codes);
    most = std::max(most, codes);
  }
  // Seven is the length of the trainer cycle, and 53 NPCs have exactly that many codes. Looking up
  // a count that no NPC has adds a zero entry, which then fails the comparison.
  expect("fewest and most codes of an NPC", std::pair{fewest, most}, std::pair{1, 16});
  expect("NPCs with 1, 7 and 16 codes",
         std::vector{t.npcs_by_code_count[1], t.npcs_by_code_count[7], t.npcs_by_code_count[16]},
         std::vector{6, 53, 1});
  // The 82 trainers set the rows for the cycle. "1_lose" and "1_win" reach 84 because Dorrin and
  // Kalvoth have these two scripts without being trainers.
  expect("scripts per code", t.scripts_per_code,
         std::map<std::string, int>{{"0", 97},
                                    {"1", 82},
                                    {"1_lose", 84},
                                    {"1_lost", 82},
                                    {"1_win", 84},
                                    {"1_won", 82},
                                    {"booster", 82},
                                    {"2", 17},
                                    {"2a", 3},
                                    {"2b", 2},
                                    {"2c", 1},
                                    {"0a", 3},
                                    {"0b", 1},
                                    {"end", 2},
                                    {"event", 1},
                                    {"letter", 1},
                                    {"letter_open", 1},
                                    {"trade0", 4},
                                    {"trade1", 4},
                                    {"bug", 1},
                                    {"bug_lost", 1},
                                    {"bug_won", 1},
                                    {"lost", 2},
                                    {"won", 2},
                                    {"quellan_lost", 4},
                                    {"quellan_won", 4},
                                    {"caelin", 1},
                                    {"caelin_lost", 1},
                                    {"caelin_won", 2},
                                    {"vantor", 1},
                                    {"vantor_lost", 1},
                                    {"vantor_won", 1},
                                    {"tzr", 1},
                                    {"tzr_end", 1},
                                    {"marlock", 1},
                                    {"CorvanDravic", 2},
                                    {"CorvanDravic_lost", 1},
                                    {"CorvanDravic_won", 2},
                                    {"CorvanKQV", 1},
                                    {"CorvanKQV_end", 1},
                                    {"VessaRhosyn", 2},
                                    {"VessaRhosyn_end", 2},
                                    {"OrianeDessa", 2},
                                    {"OrianeDessa_lost", 2},
                                    {"OrianeDessa_won", 2},
                                    {"PalmiroNorvia", 2},
                                    {"PalmiroNorvia_end", 2},
                                    {"OrsikGribble", 2},
                                    {"OrsikGribble_end", 2},
                                    {"TobinIvo", 2},
                                    {"TobinIvo_end", 2},
                                    {"BelisseDunmore", 2},
                                    {"BelisseDunmore_end", 2},
                                    {"Corvan", 1},
                                    {"Varkul", 1},
                                    {"Kalvoth", 2}});
  // Several rows can be checked by hand: 82 offers and Dravic's "2" give 83 battles, each
  // trainer's booster script gives 82 boosters, and the four traders give four status calls and
  // four trades.
  expect("action uses", t.uses,
         std::map<std::string, int>{{"update_dialogue_progression", 185},
                                    {"reset_npc_facing", 171},
                                    {"start_battle", 83},
                                    {"get_booster", 82},
                                    {"play_cutscene", 35},
                                    {"get_card", 8},
                                    {"show_trade_status", 4},
                                    {"trade_vesling", 4},
                                    {"show_card_shop", 1},
                                    {"show_item_shop", 1},
                                    {"get_item", 1},
                                    {"toggle_hazen", 1},
                                    {"toggle_mordane", 1}});
  // The rows add up to 82, the number of get_booster uses, so moving a trainer to another colour
  // changes two rows and leaves the sum alone.
  expect("booster colours", t.booster_colours,
         std::map<std::string, int>{{"random", 21},
                                    {"white", 13},
                                    {"red", 11},
                                    {"yellow", 11},
                                    {"black", 10},
                                    {"green", 9},
                                    {"blue", 7}});
  expect("trainers whose idle talk, lost talk and won talk end turned back",
         std::vector{resets_by_code["0"], resets_by_code["1_lost"], resets_by_code["1_won"]},
         std::vector{69, 1, 5});
  EXPECT_TRUE(t.faults.empty()) << t.faults.size() << " faults:" << report(t.faults);
}

// A code without a script plays the NPC's idle talk; only "-1" and a stranger get nothing.
TEST(DialogueTable, FindScriptFallsBackToTheIdleTalk) {
  struct Case {
    std::string npc, code, plays;
  };
  for (const Case& c : std::vector<Case>{{"Sefira", "2a", "0"},
                                         {"VexilF", "1_lose", "0"},
                                         {"Varkul", "1_win", "0"},
                                         {"Sefira", "2", "2"},
                                         {"Brannoc", "1_lost", "1_lost"}}) {
    // Pointers are compared, so the lookup has to return the very script stored in the table, not
    // an equal copy. The cases with an existing code show that the fallback does not replace a
    // script that is there.
    const NpcScript* script = find_script(table(), c.npc, c.code);
    EXPECT_EQ(script, table().find(c.npc)->find(c.plays)) << c.npc << " " << c.code;
  }
  // Brannoc has an idle talk, as each NPC must, so the null result shows that "-1" is handled
  // before the fallback.
  EXPECT_EQ(find_script(table(), "Brannoc", "-1"), nullptr);
  EXPECT_EQ(find_script(table(), "Nobody", "0"), nullptr);
}

}  // namespace
}  // namespace game
