/*
 * Plays NPC talk scripts through the walker and checks the pages, actions and choice lists they
 * produce. A test either hands a script straight to walk_script or talks through Hall, which looks
 * the script up by NPC and current code, walks it with the given picks and writes the reached code
 * changes back. Those codes are the shared state: in a test with several talks, each one starts
 * where the last left off, so their order matters. Picks are used up one per choice list, and
 * expected actions are built with the small helpers at the top.
 */
#include "game/opponents/dialogue_walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/opponents/dialogue_table.h"
#include "game/state/species_catalogue.h"

namespace game {
namespace {

// Arguments left out become empty strings and level 0, so an expected action built here also
// states that the script leaves those fields unused.
NpcAction act(NpcOp op, std::string key = "", std::string code = "", int level = 0) {
  return {op, std::move(key), std::move(code), level};
}
// The NPC goes in the key and the new code in the code field, the same two fields Hall::talk reads
// when it applies the change.
NpcAction to(const std::string& npc, const std::string& code) {
  return act(NpcOp::update_dialogue_progression, npc, code);
}
NpcAction reset(const std::string& npc) {
  return act(NpcOp::reset_npc_facing, npc);
}

// The hall's codes as the talks move them on: each talk plays the script of the NPC's code at
// the start of the talk and then applies the code changes it reached, as the deferred calls
// do once the frame ends.
struct Hall {
  // Current code by NPC name. An NPC needs an entry before talk is called on it, since talk reads
  // with at, which throws for a missing name.
  std::map<std::string, std::string> codes;

  // Returns the walk as it was played, while codes already holds the state for the next talk. An
  // unknown NPC, a code without a script and a pick beyond a list all surface as
  // std::out_of_range, so a mistyped name stops the test.
  ScriptWalk talk(const std::string& npc, const std::vector<int>& picks = {}) {
    const NpcScript* script = find_script(dialogue_table(), npc, codes.at(npc));
    if (!script) throw std::out_of_range("no talk with " + npc);
    ScriptWalk walk = walk_script(*script, picks);
    // Changes are applied in script order, so the last one for an NPC wins. They may name someone
    // other than the speaker: Corvan's talk at "2" also moves Quenna's code. Writing through
    // operator[] lets that NPC be one the hall has not listed.
    for (const NpcAction& a : walk.actions)
      if (a.op == NpcOp::update_dialogue_progression) codes[a.key] = a.code;
    return walk;
  }
  ScriptWalk talk_code(const std::string& npc, const std::string& code,
                       const std::vector<int>& picks = {}) {
    // Sets or overwrites the code first, so this also works on an empty Hall and can repeat a talk
    // whose code has since moved on.
    codes[npc] = code;
    return talk(npc, picks);
  }
};

// A script built by hand, with one choice nested in a branch of another, pins down the walker's
// rules apart from the real table. The page behind the outer choice appears in none of the
// expected walks: once a list is reached, the chosen branch is all that follows.
TEST(DialogueWalker, PlaysPagesActionsAndTheChosenBranchOnly) {
  const std::vector<NpcChoice> inner = {{"Deep", {"Two."}}, {"Last", {"Three."}}};
  const std::vector<NpcChoice> outer = {{"First", {"One.", act(NpcOp::get_item, "atk_up")}},
                                        {"Second", {inner}}};
  const NpcScript script = {"Hello.", act(NpcOp::toggle_hazen), outer, "Never shown."};
  struct Case {
    std::vector<int> picks;
    std::vector<std::string> pages;
    std::size_t actions;
    std::size_t lists;
  };
  // Picks {1, 0} take "Second" in the outer list and "Deep" in the inner one: page "Two.", the
  // opening action alone, two lists. Picks {0} take "First", which adds the item for two actions
  // and meets one list. A cancelled or missing pick takes the last entry, so {} ends at "Three."
  // just as {1} does.
  for (const Case& c :
       std::vector<Case>{{{0}, {"Hello.", "One."}, 2, 1},
                         {{1, 0}, {"Hello.", "Two."}, 1, 2},
                         {{1}, {"Hello.", "Three."}, 1, 2},
                         {{}, {"Hello.", "Three."}, 1, 2},
                         {{kCancelPick, kCancelPick}, {"Hello.", "Three."}, 1, 2}}) {
    const ScriptWalk walk = walk_script(script, c.picks);
    EXPECT_TRUE(walk.opens_box);
    EXPECT_EQ(walk.pages, c.pages);
    EXPECT_EQ(walk.actions.size(), c.actions);
    EXPECT_EQ(walk.choices.size(), c.lists);
  }
  // The outer list has entries 0 and 1. Index 2 must throw and not fall back to the last entry as
  // a cancel does.
  EXPECT_THROW(walk_script(script, {2}), std::out_of_range);
  // Without a page or a choice there is nothing to put in a box, so a script of a lone cutscene
  // reports none.
  EXPECT_FALSE(walk_script({act(NpcOp::play_cutscene, "tzr")}).opens_box);
}

// The battle offer and the talks after a win and a loss, for a trainer of the hall.
TEST(DialogueFlows, TrainerCycle) {
  struct Case {
    std::vector<int> picks;
    bool battles;
  };
  // Entry 0 accepts. The two other entries and Cancel must all leave without a battle.
  for (const Case& c :
       std::vector<Case>{{{0}, true}, {{1}, false}, {{2}, false}, {{kCancelPick}, false}}) {
    Hall hall{{{"Brannoc", "1"}}};
    const ScriptWalk offer = hall.talk("Brannoc", c.picks);
    ASSERT_EQ(offer.choices.size(), 1u);
    EXPECT_EQ(offer.choices[0].size(), 3u);
    // The empty check has to come first, because back() on an empty vector is undefined.
    const bool battles =
        !offer.actions.empty() && offer.actions.back() == act(NpcOp::start_battle, "Brannoc");
    EXPECT_EQ(battles, c.battles) << "pick " << c.picks[0];
    // The offer itself must not move the code. Someone who declines can ask again, and the
    // battle's result is what replaces "1".
    EXPECT_EQ(hall.codes["Brannoc"], "1");
  }

  struct Result {
    std::string written_by_battle, after_talk;
  };
  // The suffix tells the trainer's own result, not the player's: "1_lose" is a beaten trainer. The
  // first talk afterwards turns "1_lose" into "1_lost" and "1_win" into "1_won".
  for (const Result& r : {Result{"1_lose", "1_lost"}, Result{"1_win", "1_won"}}) {
    Hall hall{{{"Brannoc", "1"}}};
    const ScriptWalk post = hall.talk_code("Brannoc", r.written_by_battle);
    EXPECT_TRUE(post.opens_box);
    // A single code change and nothing else, so the talk after a battle cannot start another one.
    EXPECT_EQ(post.actions, std::vector{to("Brannoc", r.after_talk)});
    EXPECT_EQ(hall.codes["Brannoc"], r.after_talk);
    // Talking again plays the after-talk and offers no second battle.
    const ScriptWalk again = hall.talk("Brannoc");
    EXPECT_TRUE(again.choices.empty());
    EXPECT_FALSE(again.pages.empty());
    EXPECT_EQ(hall.codes["Brannoc"], r.after_talk);
  }
}

TEST(DialogueFlows, BoosterScriptsHandOverTheTrainersColour) {
  struct Case {
    std::string npc, colour;
    std::vector<NpcAction> before;
  };
  for (const Case& c : std::vector<Case>{{"Brannoc", "yellow", {}},
                                         {"Corvan", "random", {}},
                                         {"Hazen", "black", {reset("Hazen")}}}) {
    // The script is fetched from the table by its "booster" code and walked directly, since no
    // code has to be carried into a later talk.
    const ScriptWalk walk = walk_script(*dialogue_table().find(c.npc)->find("booster"));
    // The hand-over is expected last. Hazen's script resets his facing before it, and the
    // comparison is on the whole list, so an extra or swapped action fails.
    std::vector<NpcAction> expected = c.before;
    expected.push_back(act(NpcOp::get_booster, c.colour));
    EXPECT_TRUE(walk.opens_box) << c.npc;
    EXPECT_EQ(walk.actions, expected) << c.npc;
  }
}

// Both candidates move their code before the ceremony starts, and the ceremony comes last. The
// extra parentheses around the braced lists are needed because the macro would otherwise split its
// arguments at the commas between the elements.
TEST(DialogueFlows, ChampionCandidatesCallTheCeremonyWhenBeaten) {
  const NpcAction ceremony = act(NpcOp::play_cutscene, "champion_beaten");
  Hall hall;
  EXPECT_EQ(hall.talk_code("Kestin", "1_lose").actions,
            (std::vector{to("Kestin", "1_lost"), ceremony}));
  EXPECT_EQ(hall.talk_code("Mordane", "1_lose").actions,
            (std::vector{act(NpcOp::toggle_mordane), to("Mordane", "1_lost"), ceremony}));
  // A defeat is the plain trainer form.
  EXPECT_EQ(hall.talk_code("Kestin", "1_win").actions, std::vector{to("Kestin", "1_won")});
  // Avel, who also fights in the early stages, offers only accept and leave.
  const ScriptWalk avel = hall.talk_code("Avel", "1");
  // No pick was given, so the walk took the last entry, which is the one that leaves. The list
  // must have exactly one accept and one leave, against three entries for Brannoc.
  ASSERT_EQ(avel.choices.size(), 1u);
  EXPECT_EQ(avel.choices[0].size(), 2u);
  EXPECT_EQ(avel.actions, std::vector{reset("Avel")});
  EXPECT_EQ(hall.talk_code("Avel", "1", {0}).actions.back(), act(NpcOp::start_battle, "Avel"));
}

// The toggle stands ahead of the choice in his script, so it is the first action on accept, on
// refusal and on Cancel alike.
TEST(DialogueFlows, HazenSetsHisFlagOnEveryOfferWhateverTheAnswer) {
  for (const std::vector<int>& picks : {std::vector<int>{0}, {1}, {kCancelPick}}) {
    Hall hall{{{"Hazen", "1"}}};
    const ScriptWalk walk = hall.talk("Hazen", picks);
    ASSERT_FALSE(walk.actions.empty());
    EXPECT_EQ(walk.actions.front(), act(NpcOp::toggle_hazen));
    // Accepting ends in the battle. The other answers end by resetting his facing, so the last
    // action alone tells the two apart.
    EXPECT_EQ(walk.actions.back(),
              picks[0] == 0 ? act(NpcOp::start_battle, "Hazen") : reset("Hazen"));
  }
}

// One hall carries the errand through seven talks. Corvan goes "2", "2a", "2b", "2c", while Quenna
// goes "0", "Corvan" and back to "0". Each talk relies on the codes written by the one before, so
// the steps cannot be reordered.
TEST(DialogueFlows, CoffeeErrandAcrossTheRivalAndTheItemShop) {
  const SpeciesCatalogue vslg;
  Hall hall{{{"Corvan", "2"}, {"Quenna", "0"}}};
  // Before the errand her talk opens the shop.
  EXPECT_EQ(hall.talk("Quenna").actions, std::vector{act(NpcOp::show_item_shop)});

  // This one talk writes both codes: Corvan waits at "2a", and Quenna's "Corvan" makes her next
  // talk the coffee one and not the shop.
  EXPECT_EQ(hall.talk("Corvan").pages.size(), 2u);
  EXPECT_EQ(hall.codes,
            (std::map<std::string, std::string>{{"Corvan", "2a"}, {"Quenna", "Corvan"}}));
  EXPECT_EQ(hall.talk("Corvan").actions, std::vector{reset("Corvan")});  // the reminder

  // Fetching the coffee puts her back to "0" and moves Corvan on to "2b". Without the second
  // change he would go on giving the reminder.
  const ScriptWalk coffee = hall.talk("Quenna");
  EXPECT_EQ(coffee.pages.size(), 3u);
  EXPECT_EQ(coffee.actions, (std::vector{to("Quenna", "0"), to("Corvan", "2b")}));

  const ScriptWalk thanks = hall.talk("Corvan");
  // A hard stop, because the next lines index all three actions.
  ASSERT_EQ(thanks.actions.size(), 3u);
  EXPECT_EQ(thanks.actions[0], to("Corvan", "2c"));
  EXPECT_EQ(thanks.actions[1], reset("Corvan"));
  const NpcAction& gift = thanks.actions[2];
  // The gift is checked field by field and not as a whole action: which card it is stays open, so
  // long as it is a yellow species of rarity 1 at level 1.
  EXPECT_EQ(gift.op, NpcOp::get_card);
  EXPECT_EQ(gift.level, 1);
  ASSERT_NE(vslg.find(gift.key), nullptr);
  EXPECT_EQ(vslg.find(gift.key)->color, Colour::yellow);
  EXPECT_EQ(vslg.find(gift.key)->rarity, 1);

  // At "2c" he only resets his facing, so the gift cannot be collected twice.
  EXPECT_EQ(hall.talk("Corvan").actions, std::vector{reset("Corvan")});
  EXPECT_EQ(hall.codes["Corvan"], "2c");
  EXPECT_EQ(hall.talk("Quenna").actions, std::vector{act(NpcOp::show_item_shop)});
}

TEST(DialogueFlows, ColourGiftIsOfferedOnceAndCancelTakesBlack) {
  const SpeciesCatalogue vslg;
  using C = Colour;
  // Same order as the entries of the choice list, so a pick indexes straight into it.
  const std::vector<Colour> colours = {C::green, C::red, C::blue, C::yellow, C::white, C::black};
  // Runs through Cancel and then entries 0 to 5, which relies on kCancelPick lying directly below
  // 0.
  for (int pick = kCancelPick; pick < 6; ++pick) {
    Hall hall{{{"Fennra", "2"}}};
    const ScriptWalk gift = hall.talk("Fennra", {pick});
    ASSERT_EQ(gift.choices.size(), 1u);
    EXPECT_EQ(gift.choices[0].size(), 6u);
    // The code moves on before the choice shows, and again in the branch.
    ASSERT_EQ(gift.actions.size(), 4u);
    // Because this change precedes the list, no answer, Cancel included, can leave the offer open
    // for a second gift.
    EXPECT_EQ(gift.actions[0], to("Fennra", "0a"));
    EXPECT_EQ(gift.actions[1].op, NpcOp::get_card);
    EXPECT_EQ(gift.actions[1].level, 2);
    // Cancel stands for the last entry, index 5, which is black.
    EXPECT_EQ(vslg.find(gift.actions[1].key)->color, colours[pick == kCancelPick ? 5 : pick]);
    EXPECT_EQ(gift.actions[2], to("Fennra", "0a"));
    EXPECT_EQ(gift.actions[3], reset("Fennra"));
    // Now at "0a": no list and no card, just the reset.
    const ScriptWalk after = hall.talk("Fennra");
    EXPECT_TRUE(after.choices.empty());
    EXPECT_EQ(after.actions, std::vector{reset("Fennra")});
  }
}

TEST(DialogueFlows, GarrowsAdviceAndTheCardForKeepingRed) {
  const SpeciesCatalogue vslg;
  struct Case {
    int pick;
    std::string code;
    std::size_t pages;
    bool card;
  };
  // Entries 0 and 1 share the short advice of five pages. Entry 2 and Cancel share the long one of
  // nine pages, which ends with the card and a code of its own.
  for (const Case& c : std::vector<Case>{{0, "0a", 5, false},
                                         {1, "0a", 5, false},
                                         {2, "0b", 9, true},
                                         {kCancelPick, "0b", 9, true}}) {
    Hall hall{{{"Garrow", "2"}}};
    const ScriptWalk walk = hall.talk("Garrow", {c.pick});
    EXPECT_EQ(walk.pages.size(), c.pages);
    EXPECT_EQ(hall.codes["Garrow"], c.code);
    // The card has to be the final action. The list is never empty here, because each branch moves
    // the code away from "2".
    const bool card = walk.actions.back().op == NpcOp::get_card;
    EXPECT_EQ(card, c.card);
    if (card) {
      EXPECT_EQ(vslg.find(walk.actions.back().key)->color, Colour::red);
    }
    // Neither "0a" nor "0b" leads to a further action, so the card is given once. The element type
    // is spelled out because an empty list gives nothing to deduce it from.
    EXPECT_EQ(hall.talk("Garrow").actions, std::vector<NpcAction>{});
  }
}

TEST(DialogueFlows, QuizRewardsBlueThenWhiteOnly) {
  struct Case {
    std::vector<int> picks;
    std::string code;
    bool reward;
  };
  // Entry 1 of the first list is "Blue" and leads to the second question, where entry 0 is the
  // right answer. Only {1, 0} ends at "2a" with the item. The other answers, Cancel at either
  // question among them, end at "2b" without it.
  for (const Case& c : std::vector<Case>{{{0}, "2b", false},
                                         {{2}, "2b", false},
                                         {{kCancelPick}, "2b", false},
                                         {{1, 0}, "2a", true},
                                         {{1, 1}, "2b", false},
                                         {{1, 2}, "2b", false},
                                         {{1, kCancelPick}, "2b", false}}) {
    Hall hall{{{"Orsik", "2"}}};
    const ScriptWalk walk = hall.talk("Orsik", c.picks);
    EXPECT_EQ(walk.choices.front(), (std::vector<std::string>{"Green", "Blue", "Yellow"}));
    EXPECT_EQ(hall.codes["Orsik"], c.code);
    // Searched for anywhere in the walk, since the reset comes last and hides the reward from
    // back().
    const bool reward = std::find(walk.actions.begin(), walk.actions.end(),
                                  act(NpcOp::get_item, "atk_up")) != walk.actions.end();
    EXPECT_EQ(reward, c.reward);
    EXPECT_EQ(walk.actions.back(), reset("Orsik"));
    const ScriptWalk after = hall.talk("Orsik");
    // Right or wrong, the quiz is over: both codes answer with two pages and a reset.
    EXPECT_EQ(after.pages.size(), 2u);
    EXPECT_EQ(after.actions, std::vector{reset("Orsik")});
  }
}

TEST(DialogueFlows, TradersShowTheOfferAndTradeOrDecline) {
  struct Case {
    std::string trader;
    std::size_t trade_page;
  };
  // The page naming the trade comes first for Pimlo and second for Lunette, hence the index.
  for (const Case& c : std::vector<Case>{{"Pimlo", 0}, {"Lunette", 1}}) {
    Hall hall{{{c.trader, "2"}}};
    const ScriptWalk trade = hall.talk(c.trader, {0});
    ASSERT_GT(trade.pages.size(), c.trade_page);
    // The walker returns the page text with its placeholders unfilled, so both must still be there
    // for the two names of the trade.
    EXPECT_NE(trade.pages[c.trade_page].find("{0}"), std::string::npos);
    EXPECT_NE(trade.pages[c.trade_page].find("{1}"), std::string::npos);
    EXPECT_EQ(trade.actions,
              (std::vector{act(NpcOp::show_trade_status), act(NpcOp::trade_vesling)}));
    // The same hall can be used again because accepting does not touch the trader's code, which is
    // still "2" after both talks.
    const ScriptWalk decline = hall.talk(c.trader, {kCancelPick});
    EXPECT_EQ(decline.actions, (std::vector{act(NpcOp::show_trade_status), reset(c.trader)}));
    EXPECT_EQ(hall.codes[c.trader], "2");
    // The result codes are set by hand here. Each gives one closing page and no action, so the
    // trade is not offered again.
    for (const char* result : {"trade0", "trade1"}) {
      const ScriptWalk after = hall.talk_code(c.trader, result);
      EXPECT_EQ(after.pages.size(), 1u);
      EXPECT_TRUE(after.actions.empty());
    }
  }
}

TEST(DialogueFlows, EventStartsOpenNoBox) {
  struct Case {
    std::string npc, code, event;
  };
  // These scripts consist of the cutscene alone. A page in front of it would open a box, and a
  // second action would break the exact comparison.
  for (const Case& c : std::vector<Case>{{"Caelin", "2", "caelin_event"},
                                         {"Garrow", "caelin", "caelin_event"},
                                         {"Lunette", "vantor", "vantor_event"},
                                         {"Pell", "bug", "pell_event"},
                                         {"Dorrin", "2", "dorrin_event"},
                                         {"Fennick", "tzr", "tzr"},
                                         {"Corvan", "CorvanKQV", "blue_kqv_event"},
                                         {"Dravic", "CorvanDravic", "blue_dravic_event"},
                                         {"Dunmore", "BelisseDunmore", "belisse_dunmore_event"},
                                         {"Old Lady", "0", "old_lady_event"}}) {
    Hall hall;
    const ScriptWalk walk = hall.talk_code(c.npc, c.code);
    EXPECT_FALSE(walk.opens_box) << c.npc;
    EXPECT_EQ(walk.actions, std::vector{act(NpcOp::play_cutscene, c.event)}) << c.npc;
  }
  // The letter: handing it over starts the boss's scene, Cancel keeps it.
  Hall hall;
  EXPECT_EQ(hall.talk_code("VexilM", "letter", {0}).actions,
            std::vector{act(NpcOp::play_cutscene, "marlock_event2")});
  // The letter code is set afresh, so this talk does not depend on the one before. Keeping the
  // letter shows two pages and triggers nothing.
  const ScriptWalk keep = hall.talk_code("VexilM", "letter", {kCancelPick});
  EXPECT_TRUE(keep.actions.empty());
  EXPECT_EQ(keep.pages.size(), 2u);
  // Dravic's own event speaks his script, which starts his battle.
  EXPECT_EQ(hall.talk_code("Dravic", "2").actions, std::vector{act(NpcOp::start_battle, "Dravic")});
}

TEST(DialogueFlows, CodesAfterEventsSpeakAndTurnBackWhereTheyShould) {
  struct Case {
    std::string npc, code;
    bool resets;
  };
  // The flag marks whether the talk ends by resetting the NPC's facing. It is not uniform even for
  // one NPC: Lunette does so after "vantor_won" but not after "vantor_lost".
  for (const Case& c : std::vector<Case>{{"Caelin", "caelin_won", true},
                                         {"Garrow", "caelin_lost", true},
                                         {"Lunette", "vantor_won", true},
                                         {"Lunette", "vantor_lost", false},
                                         {"Quellan", "quellan_won", false},
                                         {"Hollic", "quellan_lost", true},
                                         {"Pell", "bug_won", false},
                                         {"Waylen", "lost", true},
                                         {"Dorrin", "1_lose", true},
                                         {"Fennick", "tzr_end", true},
                                         {"Kalvoth", "1_win", true},
                                         {"Corvan", "CorvanDravic_lost", true},
                                         {"Oriane", "OrianeDessa_won", true},
                                         {"Telvin", "end", false},
                                         {"Albrin", "marlock", true}}) {
    Hall hall;
    const ScriptWalk walk = hall.talk_code(c.npc, c.code);
    EXPECT_TRUE(walk.opens_box) << c.npc << " " << c.code;
    EXPECT_GE(walk.pages.size(), 1u);
    EXPECT_LE(walk.pages.size(), 2u);
    const std::vector<NpcAction> expected =
        c.resets ? std::vector{reset(c.npc)} : std::vector<NpcAction>{};
    EXPECT_EQ(walk.actions, expected) << c.npc << " " << c.code;
    // These codes are resting points: the talk leaves them as they are, so the same lines play
    // again next time.
    EXPECT_EQ(hall.codes[c.npc], c.code);
  }
  // The professor's welcome plays once, then his short reminder.
  Hall hall{{{"Telvin", "0"}}};
  // The three-page welcome moves him to "0a" by itself, and the next talk then has a single page.
  EXPECT_EQ(hall.talk("Telvin").pages.size(), 3u);
  EXPECT_EQ(hall.codes["Telvin"], "0a");
  EXPECT_EQ(hall.talk("Telvin").pages.size(), 1u);
}

}  // namespace
}  // namespace game
