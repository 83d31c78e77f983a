// The other-world boss's opening: whom the copy of his actor throws out of the battle, and that
// the thrown unit leaves without dying, counts for nothing in the result and keeps its record;
// then the same through the real hub's director and actor.
#include "game/battle/other_world_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "game/battle/hub_fakes.h"
#include "game/battle/unit_scene.h"
#include "game/hub/character_parts.h"
#include "game/hub/level_fixture.h"
#include "runtime/core/trace.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

constexpr const char* kWeakHit = "Files/SoundEffects/hit_weak.wav";

template <class List>
bool holds(const List& list, const UnitRef& unit) {
  return std::find(list.begin(), list.end(), unit) != list.end();
}

// A hub run against the other-world boss: the level with its `Battle` node, the menus, the run
// state, the NPC data, the boss's actor (with the sprite and walk cycles the director's copy
// takes), the walking player and the director, and sound services so that units may play their
// sounds.
class OtherWorldBossTest : public BattleTest {
 protected:
  OtherWorldBossTest() {
    tree.set_service(&mixer);
    tree.set_service(&clips);
    level = tree.root()->make_child<FakeHub>();
    level->make_child<FakeMenus>();
    run = level->make_child<PlayerData>();
    level->make_child<FakeNpcData>();
    boss = level->make_child<FakeActor>(kOtherWorldBoss);
    add_character_sprite(*boss, "Sprite", kOtherWorldBoss);
    add_walk_animations(*boss->make_child<rt::AnimationPlayer>("AnimationPlayer"), "Sprite", false);
    level->make_child<FakeHubPlayer>();
    cutscenes = level->make_child<FakeCutscenes>();
    cutscenes->actors[kOtherWorldBoss] = boss;
    tree.step();
    globals.enemy = boss;
    globals.test_mode = false;
    globals.normal_mode = true;
    globals.pre_battle_formation = false;
  }
  ~OtherWorldBossTest() override {
    // Players stop their sounds as they leave, so every node goes while the mixer lives.
    rt::Node* root = tree.root();
    while (root->child_count() > 0) root->remove_child(root->child(0));
  }

  // A record of that rarity that wins at once against the trainer's weakling, below level 9
  // and far from its next level, so that a battle's experience shows in its record.
  Unit fighter(int rarity) {
    Unit made = custom(200, 200, 99, 5);
    made->rix.rarity = rarity;
    made->lv = 5;
    made->exp = 0;
    made->max_exp = 1e6;
    return made;
  }
  // The run's party (rarity 0: the slot stays empty) against one weakling, in a battle under the
  // level's `Battle` node, run until the units stand on the field. Probes watch every death phase
  // of every unit from then on.
  std::array<Unit, 6> open(const std::array<int, 6>& rarities) {
    std::array<Unit, 6> party;
    for (std::size_t i = 0; i < party.size(); ++i) {
      if (rarities[i] == 0) continue;
      party[i] = fighter(rarities[i]);
      run->player_box->push_back(party[i]);
      (*run->player_party)[i] = party[i];
    }
    (*run->enemy_party)[1] = custom(5, 1, 1, 1);
    battle = level->find("Battle")->add_child(std::make_unique<BattleScene>());
    ref = battle;
    run_until([this] { return !battle->units_in_play.empty(); }, 1);
    for (const UnitRef& unit : battle->units_in_play)
      for (Phase phase : {Phase::on_death, Phase::on_ally_death, Phase::on_enemy_death})
        probe(phase, *unit);
    return party;
  }
  // Runs until the battle start has registered the units, after the opening.
  bool run_past_opening() {
    return run_until([this] { return battle->enemy_hp > 0; }, 30);
  }
  UnitScene* unit_of(const Unit& record) const {
    for (const UnitRef& unit : battle->player_team)
      if (unit && unit->unit_dict == record) return unit.get();
    return nullptr;
  }

  rt::Mixer mixer;
  rt::Resources resources;
  rt::ClipLibrary clips{[this](const std::string& path) { return resources.resolve(path); }};
  FakeHub* level = nullptr;
  PlayerData* run = nullptr;
  FakeActor* boss = nullptr;
  FakeCutscenes* cutscenes = nullptr;
  rt::Ref<BattleScene> ref;
};

struct ThrowCase {
  const char* name;
  std::array<int, 6> rarities;  // by slot; 0 is an empty slot
  int thrown;                   // the slot thrown out, 0 for none
  const char* opponent = kOtherWorldBoss;
};

class ThrowTest : public OtherWorldBossTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowTest, TheWeakestOfTheFrontRowIsThrownOutWithoutDying) {
  const ThrowCase& c = GetParam();
  if (std::string(c.opponent) != kOtherWorldBoss)
    globals.enemy = level->make_child<FakeActor>(c.opponent);
  const std::array<Unit, 6> party = open(c.rarities);
  std::vector<UnitRecord> before;
  for (const Unit& record : party) before.push_back(record ? *record : UnitRecord());
  ASSERT_TRUE(run_past_opening());

  for (std::size_t i = 0; i < party.size(); ++i) {
    if (!party[i]) continue;
    SCOPED_TRACE("slot " + std::to_string(i + 1));
    const bool thrown = static_cast<int>(i) + 1 == c.thrown;
    EXPECT_EQ(battle->player_team[i].get() != nullptr, !thrown);
    EXPECT_EQ(*party[i], before[i]);
    if (thrown) continue;
    const UnitRef unit = battle->player_team[i];
    EXPECT_DOUBLE_EQ(unit->cur_hp, unit->max_hp());
    EXPECT_TRUE(holds(battle->units_in_play, unit));
    EXPECT_TRUE(holds(battle->player_team_copy, unit));
  }
  EXPECT_EQ(trace("phase"), std::vector<std::string>());
  const bool any_thrown = c.thrown != 0;
  EXPECT_EQ(std::count(cutscenes->sounds.begin(), cutscenes->sounds.end(), kWeakHit),
            any_thrown ? 1 : 0);
  EXPECT_EQ(battle->other_world_boss().varkul_node() != nullptr,
            std::string(c.opponent) == kOtherWorldBoss);
}

INSTANTIATE_TEST_SUITE_P(
    Parties, ThrowTest,
    ::testing::Values(ThrowCase{"ALoneUnitFightsUnharmed", {0, 2, 0, 0, 0, 0}, 0},
                      ThrowCase{"ALoneBackRowUnitFightsUnharmed", {0, 0, 0, 0, 1, 0}, 0},
                      ThrowCase{"AFullFrontRowLosesItsLowestRarity", {3, 1, 2, 0, 0, 0}, 2},
                      ThrowCase{"EqualRaritiesLoseTheLowestSlot", {2, 1, 1, 1, 0, 0}, 2},
                      ThrowCase{"TheFrontRowGoesFirstEvenWhenRarer", {0, 0, 3, 1, 0, 0}, 3},
                      ThrowCase{"AnEmptyFrontRowLosesTheBackRows", {0, 0, 0, 2, 1, 1}, 5},
                      ThrowCase{"AnotherOpponentThrowsNoOne", {3, 1, 2, 0, 0, 0}, 0, "Marla"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OtherWorldBossTest, TheThrownUnitHasNoPartInTheResultAndKeepsItsRecord) {
  const std::array<Unit, 6> party = open({1, 2, 0, 0, 0, 0});
  const UnitRecord thrown_before = *party[0];
  const double rest_health = unit_of(party[1])->max_hp();
  ASSERT_TRUE(run_to_end());
  EXPECT_EQ(battle->battle_result, "win");
  EXPECT_DOUBLE_EQ(battle->player_hp, rest_health);
  EXPECT_DOUBLE_EQ(battle->share_lost(1), 0);
  ASSERT_TRUE(run_until([this] { return !ref; }, 600));
  EXPECT_EQ(*party[0], thrown_before);
  EXPECT_GT(party[1]->exp, 0);
}

// ------------------------------------------------------------------ through the real hub

class HubThrowTest : public LevelTest {
 protected:
  void SetUp() override {
    tree.set_service(&trace);
    open_league_level("Avel");
    fight_real_battles();
    // The boss has no team before the first stage change.
    rt::start(level, level->advance_time());
    run_for(0.1);
  }
  std::ostringstream traced;
  rt::Trace trace{tree, traced};
};

TEST_F(HubThrowTest, VarkulsCopyThrowsTheWeakestFrontUnitOutBeforeTheFirstTurn) {
  for (std::size_t i = 0; i < 3; ++i) {
    const Unit made = globals.generate_vesling("verdling", 5);
    run().player_box->push_back(made);
    (*run().player_party)[i] = made;
  }
  director->varkul_event();
  ASSERT_TRUE(run_until([&] { return battle() && battle()->enemy_hp > 0; }, 60));
  BattleScene& fight = *battle();
  const rt::Node2D* copy = fight.other_world_boss().varkul_node();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->find("Sprite"), nullptr);
  EXPECT_EQ(copy->find("NPCArea"), nullptr);
  // Equal rarities: the first slot goes.
  EXPECT_EQ(fight.player_team[0].get(), nullptr);
  EXPECT_NE(fight.player_team[1].get(), nullptr);
  const rt::Node* cutscene_sounds = level->find("UI/CutscenePlayer");
  ASSERT_NE(cutscene_sounds, nullptr);
  EXPECT_NE(traced.str().find(" sound " + cutscene_sounds->path() + " " + kWeakHit),
            std::string::npos)
      << traced.str();
}

}  // namespace
}  // namespace game::test
