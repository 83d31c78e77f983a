/*
 * Runs hub actors on a live map and checks how the progression code they carry decides where they
 * stand, which way they face and what follows a talk. The hub tests set a code with place(), and
 * those about talking then start interact() as a task and run the tree until the dialogue is off
 * and the player is free. A held Cancel carries those talks through their pages. The last test
 * needs no hub: it walks the dialogue table and measures its pages.
 */
#include "game/hub/npc_actor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/hub/box_pages.h"
#include "game/hub/character_parts.h"
#include "game/hub/hub_fixture.h"
#include "game/opponents/dialogue_table.h"
#include "game/opponents/npc_placement.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

class NpcActorTest : public HubTest {
 protected:
  rt::Vec2 start() const { return hub_map().point("stage_start_player")->position; }
  // The first hub trainer with a battle place of its own and a booster script.
  std::string trainer() const {
    // Keys are tried in table order, and the progression entry is dereferenced directly, so each
    // key listed needs one. Two positions are required because the tests use slots 0 and 1. With
    // no match the result is empty.
    for (std::string_view key : hub_trainer_keys()) {
      const ProgressionEntry& entry = *npc->progression.find(key);
      const NpcDialogue* scripts = dialogue_table().find(key);
      if (entry.positions.size() >= 2 && scripts && scripts->find("booster") &&
          key != player->player_name())
        return std::string(key);
    }
    return {};
  }
  bool called(const std::string& call) const {
    return std::find(npc->calls.begin(), npc->calls.end(), call) != npc->calls.end();
  }
};

TEST_F(NpcActorTest, AnActorStandsWhereItsCodeSaysOrOffTheMap) {
  open_hub(start(), {});
  const std::string key = trainer();
  ASSERT_FALSE(key.empty());
  actors->make_child<NpcActor>(key);
  actors->make_child<NpcActor>(player->player_name());
  run_for(0.05);
  const auto& positions = npc->progression.find(key)->positions;
  struct Case {
    std::string code;
    std::optional<std::size_t> slot;  // none: off the map
  };
  // A leading number picks the slot, so "1_lose" stands where "1" does. "booster" has no number
  // and falls back to slot 0, while "-1" takes the actor off the map.
  const Case cases[] = {{"0", 0}, {"1", 1}, {"1_lose", 1}, {"booster", 0}, {"-1", std::nullopt}};
  for (const Case& c : cases) {
    place(key, c.code);
    NpcActor& a = *actor(key);
    if (!c.slot) {
      EXPECT_EQ(a.position, kAbsentPoint.vec()) << c.code;
      continue;
    }
    const PositionSlot& slot = positions[*c.slot];
    EXPECT_EQ(a.position, snap_to_tile(slot.point.vec())) << c.code;
    EXPECT_EQ(a.facing_direction, facing_name(slot.facing)) << c.code;
    EXPECT_EQ(a.sprite->frame, facing_frames(slot.facing).stand) << c.code;
  }
  // The player's own character never stands in the hall, whatever its code.
  place(player->player_name(), "0");
  EXPECT_EQ(actor(player->player_name())->position, kAbsentPoint.vec());
}

TEST_F(NpcActorTest, CaelinsEventPutsGarrowBesideHer) {
  open_hub(start(), {"Caelin", "Garrow"});
  // Only Caelin is given a code here; Garrow's place, facing, dialogue code and lock must all
  // follow from hers.
  place("Caelin", "2");
  const NpcActor& caelin = *actor("Caelin");
  const NpcActor& garrow = *actor("Garrow");
  EXPECT_EQ(garrow.position, (caelin.position + rt::Vec2{48, 0}));
  EXPECT_EQ(garrow.facing_direction, "left");
  EXPECT_EQ(npc->progression.find("Garrow")->dialogue, "caelin");
  EXPECT_TRUE(caelin.direction_locked);
  EXPECT_TRUE(garrow.direction_locked);
}

TEST_F(NpcActorTest, TalkingTurnsTheActorToThePlayerUnlessItIsLocked) {
  open_hub(start(), {"Dravic"});
  place("Dravic", "0");
  NpcActor& dravic = *actor("Dravic");
  // An actor turning to a player who faces left must face right, which is frame 1. The locked pass
  // keeps the "up" frame, 0.
  player->facing_direction = "left";
  for (bool locked : {false, true}) {
    dravic.facing_direction = "up";
    dravic.face_facing_direction();
    dravic.direction_locked = locked;
    // The frame is checked before the tree steps, so the turn has to happen before the talk first
    // suspends.
    rt::start(&dravic, dravic.interact());
    EXPECT_EQ(dravic.sprite->frame, locked ? 0 : 1);
    tree.step();
    input.press(rt::Action::Cancel);
    ASSERT_TRUE(run_until([&] { return dravic.dialogue_off() && player->is_free(); }));
    input.release(rt::Action::Cancel);
    // This step lets the release register before the next pass presses Cancel again.
    tree.step();
  }
}

TEST_F(NpcActorTest, ThePostBattleTalkIsFollowedByTheOwedBoosterOnlyInAnOrdinaryRun) {
  struct Case {
    const char* name;
    bool lc_mode;
    int stage;
    bool hands_over;
  };
  const Case cases[] = {
      {"an ordinary run", false, 0, true},
      {"League Challenge", true, 0, false},
      {"the finals", false, 3, false},
  };
  for (const Case& c : cases) {
    open_hub(start(), {});
    const std::string key = trainer();
    actors->make_child<NpcActor>(key);
    hub->stage = c.stage;
    globals.LC_mode = c.lc_mode;
    globals.booster_due = true;
    run_for(0.05);
    // As the battle leaves it: the player won, and the talk follows.
    place(key, "1_lose");
    NpcActor& trainer_actor = *actor(key);
    // Locking the player first gives the wait below its meaning: is_free() can only come true once
    // something in the talk lets go.
    player->state = PlayerState::locked;
    rt::start(&trainer_actor, trainer_actor.interact());
    input.press(rt::Action::Cancel);
    ASSERT_TRUE(run_until([&] { return trainer_actor.dialogue_off() && player->is_free(); }, 30))
        << c.name;
    input.release(rt::Action::Cancel);
    EXPECT_EQ(npc->progression.find(key)->dialogue, "1_lost") << c.name;
    // rfind with position 0 is a prefix test, so any recorded call starting with "booster "
    // counts, whatever its arguments.
    const auto booster = std::find_if(npc->calls.begin(), npc->calls.end(),
                                      [](const auto& s) { return s.rfind("booster ", 0) == 0; });
    EXPECT_EQ(booster != npc->calls.end(), c.hands_over) << c.name;
    EXPECT_EQ(globals.booster_due, !c.hands_over) << c.name;
    // queue_free() defers the removal, so the tree runs on a little before the next case opens a
    // hub of its own.
    hub->queue_free();
    run_for(0.05);
  }
}

// Every page a person of the hall can say, down every choice, fits in its speech box.
void expect_pages_fit(const NpcScript& script, const std::string& who) {
  // An item may hold a page, choices or neither. Each choice's branch is itself a script, so the
  // recursion ends at scripts without choices; `who` is passed down unchanged to name the speaker
  // in a failure.
  for (const NpcScriptItem& item : script) {
    if (const std::string* page = item.page()) {
      EXPECT_LE(box_lines(*page), kBoxLines) << who << ": " << *page;
    }
    if (const std::vector<NpcChoice>* choices = item.choices())
      for (const NpcChoice& choice : *choices) expect_pages_fit(choice.branch, who);
  }
}

TEST(NpcActorPages, EveryPageOfTheDialogueTableFitsTheSpeechBox) {
  for (const auto& [npc, scripts] : dialogue_table())
    for (const auto& [code, script] : scripts) expect_pages_fit(script, npc + " " + code);
}

}  // namespace
}  // namespace game::test
