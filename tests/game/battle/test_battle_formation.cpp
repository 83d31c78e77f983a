// The pre-battle formation: the box list, placing, lifting and swapping units on the field with
// the fourth unit refused, the enemy view, the status screen, the battle options and the start,
// an empty box, Kalvoth Mode's box taken from the opponent, and where the menus' panels stand
// beside the field.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/selvane_fixture.h"
#include "game/battle/unit_scene.h"
#include "game/menus/status_panel.h"
#include "runtime/render/box.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "support/screen_rects.h"

namespace game::test {
namespace {

using rt::Action;

class FormationTest : public SelvaneTest {
 protected:
  // Four units in the box; the first three stand in cells 0, 1 and 4.
  void open_with_four() {
    box = {unit("verdling"), unit("kindlet"), unit("brinnow"), unit("thornet")};
    open_streak(box, {0, 1, 4}, true);
    ASSERT_TRUE(formation_opens());
  }
  Unit cell(int index) { return (*run().player_party)[static_cast<std::size_t>(index)]; }
  UnitScene* field_unit(int index) {
    return battle().player_team[static_cast<std::size_t>(index)].get();
  }
  bool settled(BattleMenuState state) {
    return run_until([this, state] { return formation().menu_state() == state; }, 3);
  }
  rt::Color list_name_colour(int row) {
    return menus()
        .find("Status/Party/VList")
        ->child(static_cast<std::size_t>(row))
        ->as_node2d()
        ->find_as<rt::Label>("Label")
        ->color;
  }

  std::vector<Unit> box;
};

TEST_F(FormationTest, AFourthUnitIsRefusedAndADropOnAPlacedUnitSwapsThem) {
  open_with_four();
  EXPECT_EQ(formation().formation_position(), (FormationCell{1, 1}));
  taps(Action::down, 3);
  tap(Action::Accept);
  ASSERT_TRUE(settled(BattleMenuState::formation));
  EXPECT_EQ(formation().pickedup_vel(), box[3]);

  tap(Action::up);  // cell 3, empty, with three units placed
  tap(Action::Accept);
  ASSERT_TRUE(settled(BattleMenuState::formation));
  EXPECT_EQ(battle_sound(), kBuzzerSound);
  EXPECT_EQ(cell(3), nullptr);
  EXPECT_EQ(formation().pickedup_vel(), box[3]);

  tap(Action::down);  // cell 4, where the third unit stands
  tap(Action::Accept);
  run_for(0.1);
  ASSERT_TRUE(settled(BattleMenuState::formation));
  EXPECT_EQ(cell(4), box[3]);
  ASSERT_NE(field_unit(4), nullptr);
  EXPECT_EQ(field_unit(4)->unit_dict, box[3]);
  EXPECT_EQ(formation().pickedup_vel(), box[2]);

  // Cancel with the swapped unit in the hand leaves it out of the party, still in the box.
  tap(Action::Cancel);
  EXPECT_EQ(formation().menu_state(), BattleMenuState::formation);
  EXPECT_EQ(formation().pickedup_vel(), nullptr);
  EXPECT_EQ(std::count(run().player_party->begin(), run().player_party->end(), box[2]), 0);
  EXPECT_EQ(run().player_box->size(), 4u);
}

TEST_F(FormationTest, LiftingAPlacedUnitTakesItOffTheFieldAndCancelFreesItInTheList) {
  open_with_four();
  tap(Action::left);  // the field, empty hand, cursor on cell 4
  ASSERT_TRUE(settled(BattleMenuState::formation));
  const rt::Color placed_colour = list_name_colour(2);
  const UnitRef lifted(field_unit(4));
  tap(Action::Accept);
  run_for(0.1);
  ASSERT_TRUE(settled(BattleMenuState::formation));
  EXPECT_EQ(formation().pickedup_vel(), box[2]);
  EXPECT_EQ(cell(4), nullptr);
  run_for(0.05);
  EXPECT_FALSE(lifted);
  EXPECT_EQ(std::count(battle().units_in_play.begin(), battle().units_in_play.end(), lifted), 0);

  tap(Action::Cancel);
  EXPECT_EQ(formation().pickedup_vel(), nullptr);
  EXPECT_NE(list_name_colour(2), placed_colour);
  tap(Action::Cancel);  // with an empty hand, back to the list
  EXPECT_EQ(formation().menu_state(), BattleMenuState::party);
  EXPECT_EQ(formation().formation_position(), (FormationCell{1, 1}));
}

// Rows wrap both ways; left from the front column looks at the enemy side on the same row, and
// right from the enemy's front column comes back.
TEST_F(FormationTest, TheCursorWrapsAndTheEnemyViewKeepsTheRow) {
  open_with_four();
  tap(Action::left);
  ASSERT_TRUE(settled(BattleMenuState::formation));
  struct Step {
    Action key;
    BattleMenuState state;
    FormationCell cell;
  };
  const Step steps[] = {
      {Action::up, BattleMenuState::formation, {0, 1}},
      {Action::up, BattleMenuState::formation, {2, 1}},
      {Action::down, BattleMenuState::formation, {0, 1}},
      {Action::left, BattleMenuState::formation, {0, 0}},
      {Action::left, BattleMenuState::enemy_team_search, {0, 0}},
      {Action::left, BattleMenuState::enemy_team_search, {0, 1}},
      {Action::left, BattleMenuState::enemy_team_search, {0, 1}},
      {Action::up, BattleMenuState::enemy_team_search, {2, 1}},
      {Action::right, BattleMenuState::enemy_team_search, {2, 0}},
      {Action::right, BattleMenuState::formation, {2, 0}},
      {Action::right, BattleMenuState::formation, {2, 1}},
      {Action::right, BattleMenuState::party, {1, 1}},
  };
  for (const Step& step : steps) {
    tap(step.key);
    EXPECT_EQ(formation().menu_state(), step.state);
    EXPECT_EQ(formation().formation_position(), step.cell);
  }
}

TEST_F(FormationTest, InfoOpensTheStatusScreenOfAPlacedUnitAndNothingOnAnEmptyCell) {
  open_with_four();
  tap(Action::left);
  ASSERT_TRUE(settled(BattleMenuState::formation));
  tap(Action::up);  // cell 3: empty
  tap(Action::Info);
  run_for(0.1);
  EXPECT_EQ(formation().menu_state(), BattleMenuState::formation);
  EXPECT_NE(menus().state, UiState::status);

  tap(Action::down);  // cell 4: the third box unit
  tap(Action::Info);
  ASSERT_TRUE(run_until([this] { return menus().state == UiState::status; }, 1));
  EXPECT_EQ(menus().displayed_unit(), box[2]);
  EXPECT_EQ(menus().party_index(), 2);
  tap(Action::Cancel);
  ASSERT_TRUE(settled(BattleMenuState::formation));
}

TEST_F(FormationTest, TheOptionsToggleTheirLabelsAndStartBattleHandsOverToTheBattle) {
  open_with_four();
  auto* auto_label = menus().find_as<rt::RichTextLabel>("Status/Party/Options/AutoBattle");
  auto* pre_label = menus().find_as<rt::RichTextLabel>("Status/Party/Options/PreBattle");
  tap(Action::up);  // from the first row round to the start entry
  ASSERT_TRUE(settled(BattleMenuState::battle_options));
  EXPECT_EQ(formation().battle_options_index(), BattleFormation::kStartBattleRow);
  taps(Action::up, 2);
  tap(Action::Accept);
  EXPECT_FALSE(globals().auto_battle);
  EXPECT_EQ(auto_label->text, "Auto Battle: [color=999999]OFF[/color]");
  tap(Action::Accept);
  EXPECT_EQ(auto_label->text, "Auto Battle: [color=379dab]ON[/color]");
  tap(Action::down);
  tap(Action::Accept);
  EXPECT_FALSE(globals().pre_battle_formation);
  EXPECT_EQ(pre_label->text, "Pre-Battle: [color=999999]OFF[/color]");

  // The field and the banner make room for the panels and the music steps back.
  run_for(0.5);
  const auto* music = scene()->find_as<rt::AudioPlayer>("BattlePlayer");
  EXPECT_NEAR(music->volume_linear(), 0.07, 1e-6);
  EXPECT_EQ(battle().unit_field()->position, (rt::Vec2{-196, 93}));
  EXPECT_EQ(battle().unit_field()->scale, (rt::Vec2{0.75, 0.75}));
  tap(Action::Cancel);  // Cancel goes to the start entry
  EXPECT_EQ(formation().battle_options_index(), BattleFormation::kStartBattleRow);
  tap(Action::Accept);
  EXPECT_EQ(formation().menu_state(), BattleMenuState::off);
  ASSERT_TRUE(run_until([this] { return battle().current_act_unit.get() != nullptr; }, 5));
  EXPECT_FALSE(menus().find_as<rt::Node2D>("Status/Party/Options/StartBattle")->is_visible());
  EXPECT_EQ(battle().player_team_copy, battle().player_team);
  EXPECT_NEAR(music->volume_linear(), 0.177, 1e-6);
  EXPECT_EQ(battle().unit_field()->position, (rt::Vec2{0, -48}));
  EXPECT_EQ(battle().unit_field()->scale, (rt::Vec2{1, 1}));
}

// Kalvoth Mode empties the box after every battle: a list with nothing in it shows and edits
// nothing, and its cursor still reaches the options.
TEST_F(FormationTest, AnEmptyBoxShowsAndEditsNothing) {
  open_streak({}, {}, true);
  ASSERT_TRUE(formation_opens());
  for (Action key : {Action::Accept, Action::Info, Action::right}) {
    tap(key);
    run_for(0.05);
    EXPECT_EQ(formation().menu_state(), BattleMenuState::party);
    EXPECT_EQ(formation().pickedup_vel(), nullptr);
    EXPECT_NE(menus().state, UiState::status);
  }
  tap(Action::left);
  tap(Action::Accept);  // catches nothing on an empty cell
  ASSERT_TRUE(settled(BattleMenuState::formation));
  EXPECT_EQ(formation().pickedup_vel(), nullptr);
  tap(Action::Cancel);
  tap(Action::down);
  EXPECT_TRUE(settled(BattleMenuState::battle_options));
}

TEST_F(FormationTest, KalvothModeFieldsTheOpponentsOwnRecordsOnePointFasterEachTime) {
  open_with_four();
  const SharedParty opponents = make_party();
  (*opponents)[1] = unit("kindlet");
  (*opponents)[4] = unit("brinnow");
  const double speed = (*opponents)[1]->bonus_speed;
  run().enemy_party = opponents;
  for (int formation_count = 1; formation_count <= 2; ++formation_count) {
    formation().setup_kalvoth_mode();
    ASSERT_EQ(run().player_box->size(), 2u);
    EXPECT_EQ((*run().player_box)[0], (*opponents)[1]);
    EXPECT_EQ((*run().player_box)[1], (*opponents)[4]);
    EXPECT_EQ((*run().player_party)[4], (*opponents)[4]);
    EXPECT_NE(run().player_party, opponents);
    EXPECT_DOUBLE_EQ((*opponents)[1]->bonus_speed, speed + formation_count);
  }
}

// The size every shown text under `node` is drawn at, in screen pixels, with its text.
void shown_text_sizes(const rt::Node& node, std::vector<std::pair<double, std::string>>& out) {
  for (std::size_t i = 0; i < node.child_count(); ++i) {
    const rt::Node* child = node.child(i);
    const auto* drawn = dynamic_cast<const rt::Node2D*>(child);
    if (drawn && !drawn->is_visible_in_tree()) continue;
    const double scale = drawn ? drawn->global_transform().y.y : 1;
    if (const auto* label = dynamic_cast<const rt::Label*>(child); label && !label->text.empty())
      out.emplace_back(label->font_size * scale, label->text);
    if (const auto* rich = dynamic_cast<const rt::RichTextLabel*>(child);
        rich && !rich->text.empty())
      out.emplace_back(rich->font_size * scale, rich->text);
    shown_text_sizes(*child, out);
  }
}

// A full box of ten, and units on the bottom and back cells of the field, next to where the
// panels stand.
TEST_F(FormationTest, TheListAndStatusPanelStandOnScreenClearOfTheFieldWithReadableText) {
  std::vector<Unit> box;
  for (const char* species : {"verdik", "kindlet", "brinnow", "ohmlet", "fernox", "tufkin",
                              "thornet", "cindrel", "tidrel", "brakk"})
    box.push_back(unit(species));
  open_streak(box, {2, 3, 5}, true);
  ASSERT_TRUE(formation_opens());
  run_for(0.5);
  MenusNode& m = menus();
  const rt::Rect2 list = on_screen(*m.find_as<rt::ColorRect>("Status/Party/ListBack"));
  const rt::Rect2 status = on_screen(*m.status_panel()->find_as<rt::ColorRect>("BG"));
  EXPECT_TRUE(inside_screen(list));
  EXPECT_TRUE(inside_screen(status));
  EXPECT_FALSE(overlap(list, status));
  int units = 0;
  for (const auto* team : {&battle().player_team, &battle().enemy_team}) {
    for (const UnitRef& field_unit : *team) {
      if (!field_unit) continue;
      ++units;
      const auto* card = field_unit->find_as<rt::Box>("Card/CardSprite/Panel");
      const rt::Rect2 drawn = on_screen(*card);
      SCOPED_TRACE(field_unit->unit_dict->species);
      EXPECT_TRUE(inside_screen(drawn));
      EXPECT_FALSE(overlap(drawn, list));
      EXPECT_FALSE(overlap(drawn, status));
    }
  }
  EXPECT_GE(units, 4);
  // The smallest text there is a move box's unchosen option; none is drawn below 13 px.
  std::vector<std::pair<double, std::string>> sizes;
  shown_text_sizes(*m.find("Status/Party/VList"), sizes);
  shown_text_sizes(*m.status_panel(), sizes);
  ASSERT_GT(sizes.size(), 20u);
  for (const auto& [size, text] : sizes) EXPECT_GE(size, 13) << text;
}

}  // namespace
}  // namespace game::test
