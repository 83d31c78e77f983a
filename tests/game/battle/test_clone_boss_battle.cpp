// The clone boss's battle: the forfeit of an empty side, the mirror of the player's team, the
// second phase against the boss alone and how its result is counted, and Pirra's rescue with a
// creature placed or left in the box.
#include "game/battle/clone_boss_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/battle/battle_formation.h"
#include "game/battle/clone_boss_lines.h"
#include "game/battle/hub_fakes.h"
#include "game/moves/abilities/form_abilities.h"
#include "game/opponents/npc_teams.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/input/input.h"
#include "runtime/platform/resources.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

constexpr const char* kChampion = "Kestin";

// The finals' hub, which knows its champion.
class FinalsHub : public FakeHub {
 public:
  FinalsHub() { stage = 3; }
  std::string champion() const override { return kChampion; }
};

// The hidden fight as the hub starts it: a run at the finals, the boss's own team from the live
// team table in `enemy_party`, and `versus_kalvoth` set. The player holds Cancel, which runs
// through every page, and the computer plays the player's side.
class CloneBossTest : public BattleTest {
 protected:
  CloneBossTest() {
    tree.set_service(&mixer);
    tree.set_service(&clips);
    input.install(tree);
    level = tree.root()->make_child<FinalsHub>();
    level->make_child<FakeMenus>();
    run = level->make_child<PlayerData>();
    level->make_child<FakeNpcData>();
    level->make_child<FakeHubPlayer>();
    level->make_child<FakeCutscenes>();
    globals.enemy = level->make_child<FakeActor>("Kalvoth");
    tree.step();
    globals.test_mode = false;
    globals.normal_mode = true;
    globals.pre_battle_formation = false;
    globals.versus_kalvoth = true;
    setup_npc_teams(teams, globals);
    boss_party = battle_party(teams, "Kalvoth", 3);
    run->enemy_party = boss_party;
    tree.add_hook(rt::FramePhase::advance, [this](double) { note_page(); });
  }
  ~CloneBossTest() override {
    rt::Node* root = tree.root();
    while (root->child_count() > 0) root->remove_child(root->child(0));
  }

  // Puts `party` in the front row of the run's party and in the box; `box` joins the box only.
  void field(const std::vector<Unit>& party, const std::vector<Unit>& box = {}) {
    for (std::size_t i = 0; i < party.size(); ++i) {
      run->player_box->push_back(party[i]);
      (*run->player_party)[i] = party[i];
    }
    for (const Unit& benched : box) run->player_box->push_back(benched);
  }
  void open_battle() {
    input.press(rt::Action::Cancel);
    battle = level->find("Battle")->add_child(std::make_unique<BattleScene>());
    ref = battle;
  }
  UnitScene* boss() const { return ref ? ref->kalvoth.get() : nullptr; }
  // Every page of the speech, as the box shows it whole.
  bool spoke(const std::string& key, const std::string& champion = kChampion) const {
    for (const DialogueItem& item : clone_boss_script(key, champion)) {
      const std::string& page = std::get<std::string>(item.value);
      if (std::find(pages.begin(), pages.end(), page) == pages.end()) return false;
    }
    return true;
  }
  // A quick unit of a single HP: it strikes before its equal clone and fells it in one hit.
  Unit striker(int ap) { return custom(1, 999, 99, ap); }

  rt::Mixer mixer;
  rt::Resources resources;
  rt::ClipLibrary clips{[this](const std::string& path) { return resources.resolve(path); }};
  rt::Input input;
  FakeHub* level = nullptr;
  PlayerData* run = nullptr;
  TrainerTeams teams = declared_teams();
  SharedParty boss_party;
  rt::Ref<BattleScene> ref;
  std::vector<std::string> pages;

 private:
  void note_page() {
    if (!ref) return;
    const auto* text = ref->find_as<rt::Label>("SpeechBox/Dialogue");
    if (text && !text->text.empty() && (pages.empty() || pages.back() != text->text))
      pages.push_back(text->text);
  }
};

TEST(CloneBossLines, EverySpeechHasItsPagesAndOnlyThePraiseNamesTheChampion) {
  const std::vector<std::pair<std::string, std::size_t>> counts = {
      {"forfeit", 3},        {"praise", 2},       {"surprise", 4},     {"lead_in", 2},
      {"hover", 1},          {"attack", 2},       {"clones_ready", 3}, {"rescue_shock", 2},
      {"rescue_resolve", 2}, {"rescue_fight", 1}, {"phase_two", 2},    {"phase_two_fight", 1},
      {"regret", 2},         {"triumph", 1}};
  const std::vector<CloneBossSpeech>& speeches = clone_boss_speeches();
  ASSERT_EQ(speeches.size(), counts.size());
  std::set<std::string> seen;
  for (std::size_t i = 0; i < speeches.size(); ++i) {
    const CloneBossSpeech& speech = speeches[i];
    EXPECT_EQ(speech.key, counts[i].first);
    EXPECT_EQ(speech.pages.size(), counts[i].second) << speech.key;
    for (std::size_t p = 0; p < speech.pages.size(); ++p) {
      const std::string& page = speech.pages[p];
      EXPECT_TRUE(seen.insert(page).second) << "twice: " << page;
      // Three lines of the box at most.
      EXPECT_GE(page.size(), 20u) << page;
      EXPECT_LE(page.size(), 72u) << page;
      const bool names_champion = page.find(kChampionMark) != std::string::npos;
      EXPECT_EQ(names_champion, speech.key == "praise" && p == 1) << page;
    }
  }
  const DialogueScript praise = clone_boss_script("praise", kChampion);
  EXPECT_NE(std::get<std::string>(praise[1].value).find(kChampion), std::string::npos);
  EXPECT_THROW(clone_boss_script("farewell"), std::out_of_range);
}

// With nobody placed, the formation's start leads to the boss's disappointment and a loss.
TEST_F(CloneBossTest, AnEmptySideForfeitsAfterTheBossHasHadItsSay) {
  open_battle();
  ASSERT_TRUE(run_until(
      [this] { return ref && ref->formation().menu_state() == BattleMenuState::party; }, 10));
  input.release(rt::Action::Cancel);
  tree.step();
  input.press(rt::Action::Cancel);
  tree.step();
  input.release(rt::Action::Cancel);
  tree.step();
  input.press(rt::Action::Accept);
  tree.step();
  input.release(rt::Action::Accept);
  input.press(rt::Action::Cancel);
  ASSERT_TRUE(run_until([this] { return !ref || !ref->battle_result.empty(); }, 120));
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->battle_result, "lose");
  EXPECT_TRUE(ref->clone_boss().player_forfeit());
  EXPECT_TRUE(spoke("forfeit"));
  EXPECT_FALSE(spoke("praise"));
  EXPECT_EQ(run->enemy_party, boss_party);
}

// The volley copies the player's own records onto the enemy side, the opponent's team table
// stays untouched, and beating the clones brings the boss down into the same battle.
TEST_F(CloneBossTest, TheMirrorFightsWithThePlayersRecordsAndAWinBringsTheBossDown) {
  field({striker(3), striker(3)});
  const Party party = *run->player_party;
  const Party boss_table = *boss_party;
  open_battle();
  ASSERT_TRUE(run_until([this] { return ref && ref->current_act_unit.get() != nullptr; }, 120));
  EXPECT_TRUE(spoke("praise") && spoke("attack") && spoke("clones_ready"));
  EXPECT_FALSE(spoke("surprise"));
  EXPECT_EQ(ref->clone_boss().pirra_state(), PirraState::absent);
  EXPECT_EQ(*run->enemy_party, party);
  EXPECT_NE(run->enemy_party, run->player_party);
  EXPECT_EQ(*boss_party, boss_table);
  for (int slot = 1; slot <= 2; ++slot) {
    UnitScene* clone = at(2, slot);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->unit_dict, party[static_cast<std::size_t>(slot - 1)]);
    EXPECT_EQ(clone->sprite_2d()->modulate, rt::Color::hex("#ea94ff"));
  }
  ASSERT_NE(boss(), nullptr);
  const UnitNodes& in_play = ref->units_in_play;
  EXPECT_EQ(std::count(in_play.begin(), in_play.end(), ref->kalvoth), 0);
  EXPECT_FALSE(ref->final_battle);

  ASSERT_TRUE(run_until(
      [this] { return !ref || (ref->final_battle && ref->current_act_unit.get() != nullptr); },
      600));
  ASSERT_TRUE(ref) << ::testing::PrintToString(all_events());
  EXPECT_TRUE(spoke("phase_two") && spoke("phase_two_fight"));
  TeamSlots boss_alone;
  boss_alone[1] = ref->kalvoth;
  EXPECT_EQ(ref->enemy_team, boss_alone);
  EXPECT_EQ(ref->enemy_team_copy, boss_alone);
  EXPECT_DOUBLE_EQ(ref->enemy_hp, boss()->max_hp());
  EXPECT_EQ(ref->battle_result, "");
  EXPECT_TRUE(run->defeated_trainers.empty()) << "the clones fell, not the boss";
  EXPECT_EQ(ref->effects_in_play.count(Phase::on_death, boss(), abilities::kalvoth_death), 1);
  for (int slot = 1; slot <= 2; ++slot) {
    UnitScene* unit = at(1, slot);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->unit_dict, party[static_cast<std::size_t>(slot - 1)]);
    EXPECT_EQ(unit->position, BattleScene::battle_positions[0][static_cast<std::size_t>(slot - 1)]);
    EXPECT_DOUBLE_EQ(unit->cur_hp, unit->max_hp()) << "struck first, nothing lost";
    EXPECT_EQ(unit->ap, 3 - game.moves.active.at("tackle").cost) << "one tackle spent";
  }
}

// The second phase counts the boss's own health: a boss left untouched when no AP is left is
// the player's loss, not a win over the beaten clones. The strikers spend their only AP on the
// clones, and this boss has none to spend.
TEST_F(CloneBossTest, AnUntouchedBossWhenNoApIsLeftWinsTheSecondPhase) {
  field({striker(1), striker(1)});
  const Unit kalvoth = (*boss_party)[1];
  kalvoth->bonus_ap = -(kalvoth->rix.ap);
  open_battle();
  ASSERT_TRUE(run_until([this] { return ref && ref->final_battle; }, 600));
  const UnitRef kalvoth_unit = ref->kalvoth;
  const double boss_health = kalvoth_unit->max_hp();
  ASSERT_TRUE(run_until([this] { return !ref || !ref->battle_result.empty(); }, 600));
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->battle_result, "lose");
  ASSERT_TRUE(kalvoth_unit);
  EXPECT_DOUBLE_EQ(kalvoth_unit->cur_hp, boss_health);
  ASSERT_TRUE(run_until([this] { return !ref; }, 600));
  EXPECT_TRUE(spoke("triumph"));
  EXPECT_EQ(run->battles_lost, 1);
  EXPECT_EQ(run->battles_won, 0);
}

struct RescueCase {
  const char* name;
  bool placed;  // Pirra stands in the party, else it waits in the box
  PirraState state;
};

class RescueTest : public CloneBossTest, public ::testing::WithParamInterface<RescueCase> {};

// Owning Pirra turns the volley back: no clones, and the boss fights in person from the start.
TEST_P(RescueTest, PirraShieldsTheTeamAndTheBossFightsInPerson) {
  const RescueCase& c = GetParam();
  const Unit pirra = unit("pirra");
  if (c.placed) {
    field({striker(3), pirra});
  } else {
    field({striker(3)}, {pirra});
  }
  open_battle();
  ASSERT_TRUE(
      run_until([this] { return ref && ref->clone_boss().pirra_node().get() != nullptr; }, 120));
  const UnitRef pirra_node = ref->clone_boss().pirra_node();
  EXPECT_EQ(ref->clone_boss().pirra_state(), c.state);
  EXPECT_EQ(pirra_node->unit_name, "Pirra");
  const bool on_team = std::count(ref->player_team.begin(), ref->player_team.end(), pirra_node);
  EXPECT_EQ(on_team, c.placed);
  ASSERT_TRUE(run_until([this] { return ref->current_act_unit.get() != nullptr; }, 120));
  EXPECT_TRUE(spoke("surprise") && spoke("rescue_shock") && spoke("rescue_fight"));
  EXPECT_FALSE(spoke("clones_ready"));
  EXPECT_TRUE(ref->final_battle);
  EXPECT_EQ(run->enemy_party, boss_party);
  TeamSlots boss_alone;
  boss_alone[1] = ref->kalvoth;
  EXPECT_EQ(ref->enemy_team, boss_alone);
  EXPECT_EQ(ref->enemy_team_copy, boss_alone);
  EXPECT_EQ(ref->effects_in_play.count(Phase::on_death, boss(), abilities::kalvoth_death), 1);
  if (c.placed) {
    ASSERT_TRUE(pirra_node);
    EXPECT_EQ(pirra_node->position, pirra_node->home_coords);
    EXPECT_EQ(pirra_node->z_index, 0);
  } else {
    run_for(1.0);
    EXPECT_FALSE(pirra_node) << "the creature made for the scene has left";
  }
}

INSTANTIATE_TEST_SUITE_P(Pirra, RescueTest,
                         ::testing::Values(RescueCase{"InTheBox", false, PirraState::box},
                                           RescueCase{"OnTheField", true, PirraState::party}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
