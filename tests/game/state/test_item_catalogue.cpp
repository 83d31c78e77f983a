/*
 * Checks the item table against a fixed copy of its rows, then uses the items on units. The effect
 * tests share one pattern: pick() puts a unit in the box, selects it and puts one item in the bag,
 * the effect runs as a task, and the test reads the unit, the bag, the fake menus and the time
 * taken. A refused item must leave all of these alone and finish at once. Evolution is checked
 * both in a normal run and with sv_mode set, where a placed unit gives up its party slot instead
 * of passing it on.
 */
#include "game/state/item_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "state_fixture.h"

namespace game {
namespace {

// Stands for the type held by a record's func: a UnitEffect is called with a unit, a PlainEffect
// with no argument, and key covers whatever is neither.
enum class Kind { unit, plain, key };

struct Row {
  const char* key;
  const char* name;
  const char* desc;  // null for a key item's hint
  int sprite;
  const char* target;
  Kind kind;
  int cost;
};

// Row order is part of the expectation, since row i is compared with the catalogue's key at
// position i. Moving a row here without moving it in the catalogue fails the test.
const Row kItems[] = {
    {"rare_candy", "Rare Candy", "Raise a Vesling's LEVEL by 1.", 0, "vesling", Kind::unit, 80},
    {"atk_up", "Attack Up", "Raise a Vesling's ATTACK by 5.", 1, "vesling", Kind::unit, 70},
    {"hp_up", "HP Up", "Raise a Vesling's HEALTH by 5.", 3, "vesling", Kind::unit, 70},
    {"speed_up", "Speed Up", "Raise a Vesling's SPEED by 5.", 2, "vesling", Kind::unit, 70},
    {"ap_up", "AP Up", "Raise a Vesling's AP by 1.", 4, "vesling", Kind::unit, 120},
    {"pp_up", "PP Up", "Raise a Vesling's PP by 1.", 5, "vesling", Kind::unit, 80},
    {"letter", "Letter", "Found in the Break Room.", 12, "none", Kind::plain, 0},
    {"cursed_key", "Cursed Key", nullptr, 13, "", Kind::key, 0},
    {"front_half", "Front Half of KEY", nullptr, 13, "", Kind::key, 0},
    {"back_half", "Back Half of KEY", nullptr, 13, "", Kind::key, 0},
    {"torn_page", "Torn Page", nullptr, 14, "", Kind::key, 0},
};

TEST(ItemTable, ElevenItemsInCatalogueOrder) {
  const ItemCatalogue item;
  // The sizes must agree before the loop, which uses the same index for the table and for key_at.
  ASSERT_EQ(item.dict.size(), std::size(kItems));
  for (size_t i = 0; i < std::size(kItems); ++i) {
    const Row& row = kItems[i];
    // Stops at the first key out of order, as the later rows would only repeat the same shift.
    ASSERT_EQ(item.dict.key_at(i), row.key);
    const ItemRecord& r = item.at(row.key);
    EXPECT_EQ(r.name, row.name);
    // For key items this only asks that some hint exists; the wording of three of them is tested
    // separately below.
    if (row.desc)
      EXPECT_EQ(r.desc, row.desc);
    else
      EXPECT_FALSE(r.desc.empty()) << row.key;
    EXPECT_EQ(r.sprite, row.sprite) << row.key;
    EXPECT_EQ(r.target, row.target) << row.key;
    EXPECT_EQ(r.cost, row.cost) << row.key;
    // The last branch is a fallback: a func of any other type is counted as a key item, so a new
    // effect type would need its own Kind to be told apart.
    const Kind kind = std::holds_alternative<UnitEffect>(r.func)    ? Kind::unit
                      : std::holds_alternative<PlainEffect>(r.func) ? Kind::plain
                                                                    : Kind::key;
    EXPECT_EQ(kind, row.kind) << row.key;
  }
  // The loop compares only the type of each effect. These two lines compare the function itself,
  // once for each callable type.
  EXPECT_EQ(std::get<UnitEffect>(item.at("rare_candy").func), &items::rare_candy);
  EXPECT_EQ(std::get<PlainEffect>(item.at("letter").func), &items::letter);
  // at() throws for a key that is not in the table; it neither adds a record nor returns an empty
  // one.
  EXPECT_THROW(item.at("potion"), std::out_of_range);
}

TEST(ItemTable, KeyHalvesAndPageHintTheDoorWords) {
  const ItemCatalogue item;
  // The searches below include the quotation marks, so the letters must stand quoted in the hint
  // and not merely occur inside some word.
  const std::string front = item.at("front_half").desc, back = item.at("back_half").desc;
  EXPECT_NE(front.find("\"KO\""), std::string::npos);
  EXPECT_NE(back.find("\"RV\""), std::string::npos);
  EXPECT_NE(item.at("torn_page").desc.find("TALBERN"), std::string::npos);
}

class ItemEffectTest : public test::RunTest {
 protected:
  // A unit in the box, selected in the party list, with one of `item` in the bag.
  Unit pick(const std::string& species, int level, const std::string& item, UnitParams p = {}) {
    // The extra kindlet keeps the picked unit off index 0, so an effect that always took the first
    // row would be noticed. After the first pick of a test, the kindlet is row 0 and the unit row
    // 1.
    give("kindlet", 1);
    Unit unit = give(species, level, p);
    menus->setup_party_menu();
    // The picked unit was added last, so its index is the box size minus one. This also holds in
    // loops, where each pick adds two more units and the earlier ones stay.
    menus->selected = static_cast<int>(run->player_box->size()) - 1;
    run->item_bag.set(item, 1);
    return unit;
  }
  rt::Node* row(int i) { return menus->party_list()->child(static_cast<size_t>(i)); }
};

// One use of an item that must be turned down; `what` only names the case in a failure message.
struct Refusal {
  const char* what;
  UnitEffect effect;
  const char* item;
  const char* species;
  int level;
  UnitParams params;
};

TEST_F(ItemEffectTest, RefusedItemsChangeNothingAndTakeNoTime) {
  // The bonuses in the table rely on these base values: 4 AP + 6 and 3 PP + 7 both give exactly
  // 10, and 4 AP + 8 gives 12. If the species change, the cases no longer sit on the limit, so
  // this fails first.
  ASSERT_EQ(game.vslg.rix("verdling").ap, 4);
  ASSERT_EQ(game.vslg.rix("verdling").pp, 3);
  const Refusal refusals[] = {
      {"rare candy at level 9", &items::rare_candy, "rare_candy", "kindlewolf", 9, {}},
      {"AP Up at 10 AP", &items::ap_up, "ap_up", "verdling", 3, {.bonus_ap = 6}},
      {"PP Up at 10 PP", &items::pp_up, "pp_up", "verdling", 3, {.bonus_pp = 7}},
      {"AP Up past 10 AP", &items::ap_up, "ap_up", "verdling", 3, {.bonus_ap = 8}},
  };
  for (const Refusal& r : refusals) {
    const Unit unit = pick(r.species, r.level, r.item, r.params);
    // Copies the record itself, not the handle. A second handle would show the same changes and
    // the comparison below could never fail.
    const UnitRecord before = *unit;
    // Exactly zero means that the task ended without waiting a single frame.
    EXPECT_EQ(run_task(r.effect(unit)), 0.0) << r.what;
    EXPECT_EQ(*unit, before) << r.what;
    EXPECT_EQ(run->item_bag.get(r.item), 1) << r.what;
    EXPECT_TRUE(menus->statuses.empty()) << r.what;
  }
}

// The member pointer lets one loop check power, health and speed; `label` and `bar` are the paths
// of the nodes that should light up for that stat.
struct StatCase {
  UnitEffect effect;
  const char* item;
  int UnitRecord::*bonus;
  const char* label;
  const char* bar;
  const char* species;
  int gain;
};

TEST_F(ItemEffectTest, StatItemsAddLessTheRarerTheSpecies) {
  const StatCase cases[] = {
      {&items::atk_up, "atk_up", &UnitRecord::bonus_power, "Stats/ATK", "Stats/Bars/ATKBar",
       "lavarch", 1},
      {&items::atk_up, "atk_up", &UnitRecord::bonus_power, "Stats/ATK", "Stats/Bars/ATKBar",
       "verdling", 10},
      {&items::hp_up, "hp_up", &UnitRecord::bonus_health, "Stats/HP", "Stats/Bars/HealthBar",
       "kindlewolf", 7},
      {&items::speed_up, "speed_up", &UnitRecord::bonus_speed, "Stats/SPD", "Stats/Bars/SPDBar",
       "verdikaiser", 5},
      {&items::speed_up, "speed_up", &UnitRecord::bonus_speed, "Stats/SPD", "Stats/Bars/SPDBar",
       "hearthlord", 2},
      {&items::hp_up, "hp_up", &UnitRecord::bonus_health, "Stats/HP", "Stats/Bars/HealthBar",
       "hexling", 1},
  };
  for (const StatCase& c : cases) {
    const Unit unit = pick(c.species, 3, c.item);
    // Ties the computed value to the bonus checked below: both must equal the same gain, for
    // example 7 for a kindlewolf and 10 for a verdling.
    EXPECT_EQ(items::get_item_value(*unit), c.gain) << c.species;
    rt::Node2D* label = menus->stat(c.label);
    rt::Node2D* bar = menus->stat(c.bar);
    // The menus live through the whole loop, so entries of an earlier case would spoil the count
    // of one below.
    menus->statuses.clear();
    // No frame is stepped before the next checks, so the bonus, the bag, the status refresh and
    // the colours must all be done before the effect first waits.
    rt::TaskRef ref = rt::start(scene, c.effect(unit));
    EXPECT_EQ((*unit).*c.bonus, c.gain) << c.species;
    EXPECT_EQ(run->item_bag.get(c.item), 0) << c.species;
    ASSERT_EQ(menus->statuses.size(), 1u);
    EXPECT_EQ(menus->statuses[0], unit);
    EXPECT_EQ(label->modulate, rt::Color::hex("#00eeff"));
    EXPECT_EQ(bar->modulate, rt::Color::hex("#00eeff"));
    // The bump is an animation and needs some frames before the scale differs from 1.0, whereas
    // the colour is set at once.
    tree.step_frames(2);
    EXPECT_GT(label->scale.x, 1.0) << "the label is bumped";
    EXPECT_EQ(bar->scale.x, 1.0) << "the bar only flashes";
    // Two frames have already passed since the effect started, so they are taken off here to
    // measure its full 0.55 s.
    const double start = tree.now_seconds() - 2.0 / 60;
    test_support::run_until(
        tree, [&ref] { return ref.done(); }, 2);
    EXPECT_NEAR(tree.now_seconds() - start, 0.55, 1.0 / 60);
    // Both the colour and the scale must be back to their defaults when the task ends, or a second
    // use would start from a tinted or enlarged label.
    EXPECT_EQ(label->modulate, rt::Color());
    EXPECT_EQ(label->scale.x, 1.0);
  }
}

// `after` is the whole bonus once the item is used, not the gain: a verdling with bonus_ap 5 ends
// at 7, so the item added 2.
struct PointCase {
  UnitEffect effect;
  const char* item;
  const char* species;
  UnitParams params;
  int UnitRecord::*bonus;
  int after;
};

// The limit is tested before the points are added and the sum is not cut. A verdling with 4 + 5 =
// 9 AP is still below 10, gains 2 and ends at 11. A kindlewolf, at the same 9 AP, gains only 1 and
// ends at 10.
TEST_F(ItemEffectTest, PointItemsStopAtTenButMayPassIt) {
  ASSERT_EQ(game.vslg.rix("kindlewolf").rarity, 2);
  ASSERT_EQ(game.vslg.rix("kindlewolf").ap, 4);
  const PointCase cases[] = {
      {&items::ap_up, "ap_up", "verdling", {.bonus_ap = 5}, &UnitRecord::bonus_ap, 7},
      {&items::ap_up, "ap_up", "kindlewolf", {.bonus_ap = 5}, &UnitRecord::bonus_ap, 6},
      {&items::pp_up, "pp_up", "verdling", {.bonus_pp = 6}, &UnitRecord::bonus_pp, 8},
      {&items::pp_up, "pp_up", "kindlewolf", {}, &UnitRecord::bonus_pp, 1},
  };
  for (const PointCase& c : cases) {
    const Unit unit = pick(c.species, 2, c.item, c.params);
    EXPECT_EQ(run_task(c.effect(unit)), 0.0) << c.species;
    EXPECT_EQ((*unit).*c.bonus, c.after) << c.species;
    EXPECT_EQ(run->item_bag.get(c.item), 0) << c.species;
  }
}

// Level 8 is the last one at which the candy still works, as level 9 is refused. The kindlewolf
// stays the same unit here: its level rises, the exp is kept, and the exp needed for the next
// level grows by half.
TEST_F(ItemEffectTest, RareCandyRaisesALevelAndLeavesTheExp) {
  const Unit unit = pick("kindlewolf", 8, "rare_candy", {.exp = 21});
  const double max_exp = unit->max_exp;
  // The level is shown twice, in the unit's list row and in the stats panel, and both must flash.
  rt::Node2D* row_level = row(1)->find_as<rt::Node2D>("Level");
  rt::TaskRef ref = rt::start(scene, items::rare_candy(unit));
  EXPECT_EQ(unit->lv, 9);
  EXPECT_EQ(unit->exp, 21);
  EXPECT_EQ(unit->max_exp, max_exp * 1.5);
  EXPECT_EQ(run->item_bag.get("rare_candy"), 0);
  EXPECT_EQ(row_level->modulate, rt::Color::hex("#00eeff"));
  EXPECT_EQ(menus->stat("Stats/Level")->modulate, rt::Color::hex("#00eeff"));
  // No frame has been stepped since the start, so unlike in the stat test nothing has to be taken
  // off.
  const double start = tree.now_seconds();
  test_support::run_until(
      tree, [&ref] { return ref.done(); }, 2);
  EXPECT_NEAR(tree.now_seconds() - start, 0.55, 1.0 / 60);
  // The box still ends with the same handle, so no evolution replaced the unit.
  EXPECT_EQ(run->player_box->back(), unit);
}

TEST_F(ItemEffectTest, RareCandyThatReachesTheEvolutionLevelEvolvesInTheList) {
  // A verdling evolves at 3, so one candy at level 2 is just enough.
  ASSERT_EQ(game.vslg.rix("verdling").evolve, (Evolve{"verdik", 3}));
  const Unit unit = pick("verdling", 2, "rare_candy", {.bonus_health = 4, .exp = 17});
  (*run->player_party)[0] = unit;
  // Fetched before the candy is used: the checks below expect the evolved sprite in this very row,
  // not in a rebuilt list.
  rt::Node* the_row = row(1);
  auto* old_sprite = the_row->find_as<rt::Sprite>("Sprite");
  // The item returns once the cross-fade into the evolved sprite has played out.
  EXPECT_GT(run_task(items::rare_candy(unit)), 0);

  // Evolution puts a new unit with its own id in the old one's place, carrying over the bonuses
  // and the exp. The handle held in `unit` still means the old one, so the result has to be read
  // from the box.
  const Unit evolved = run->player_box->back();
  EXPECT_EQ(evolved->species, "verdik");
  EXPECT_EQ(evolved->lv, 3);
  EXPECT_NE(evolved->id, unit->id);
  EXPECT_EQ(evolved->bonus_health, 4);
  EXPECT_EQ(evolved->exp, 17);
  // Outside sv_mode the party slot follows the evolution and must hold the same object as the box.
  EXPECT_EQ((*run->player_party)[0], evolved);

  ASSERT_EQ(the_row->child_count(), 3u) << "Level, the old sprite and the evolved one";
  auto* new_sprite = dynamic_cast<rt::Sprite*>(the_row->child(2));
  ASSERT_TRUE(new_sprite);
  // The cross-fade must end with the evolved species' frame fully shown and the old sprite still
  // present but wholly transparent.
  EXPECT_EQ(new_sprite->frame, game.vslg.rix("verdik").sprite);
  EXPECT_EQ(new_sprite->modulate, rt::Color::hex("#ffffff"));
  EXPECT_EQ(old_sprite->modulate.a, 0.0f);
  EXPECT_EQ(old_sprite->find_as<rt::ColorRect>("BlinkTexture")->color, rt::Color::hex("#ffffff"));
}

// Runs the evolution with sv_mode set and a fake battle in the scene, which records the ids of the
// units taken off the field.
class StreakEvolutionTest : public ItemEffectTest {
 protected:
  void SetUp() override {
    ItemEffectTest::SetUp();
    globals.sv_mode = true;
    battle = scene->make_child<test::FakeBattle>();
  }
  test::FakeBattle* battle = nullptr;
};

TEST_F(StreakEvolutionTest, PlacedUnitLeavesTheFieldAndItsSlot) {
  const Unit unit = pick("verdling", 2, "rare_candy");
  (*run->player_party)[2] = unit;
  // The field must be told the id of the unit that stood there; the evolved unit has a different
  // one.
  const std::int64_t id = unit->id;
  run_task(items::rare_candy(unit));
  EXPECT_EQ(battle->removed, std::vector<std::int64_t>{id});
  EXPECT_FALSE((*run->player_party)[2]) << "the evolved unit waits on the bench";
  EXPECT_EQ(run->player_box->back()->species, "verdik");
}

// The slot belongs to another unit here, so an evolution that cleared slots or called the battle
// without checking who is placed would fail.
TEST_F(StreakEvolutionTest, BenchedUnitLeavesPartyAndFieldAlone) {
  const Unit unit = pick("verdling", 2, "rare_candy");
  const Unit other = run->player_box->front();
  (*run->player_party)[0] = other;
  run_task(items::rare_candy(unit));
  EXPECT_EQ((*run->player_party)[0], other);
  EXPECT_TRUE(battle->removed.empty());
  EXPECT_EQ(run->player_box->back()->species, "verdik");
}

// Both units are picked while the menus exist, because pick() needs them. The evolving one comes
// last so that it is the back of the box.
TEST_F(ItemEffectTest, ItemsStillWorkWithoutMenus) {
  const Unit strong = pick("verdling", 3, "atk_up");
  const Unit evolving = pick("verdling", 2, "rare_candy");
  // Freeing is deferred, so a step is needed before the menus are really gone.
  menus->queue_free();
  tree.step();
  // The stat item keeps its 0.55 s even with nothing to flash, while the evolution below ends at
  // once.
  EXPECT_NEAR(run_task(items::atk_up(strong)), 0.55, 1.0 / 60);
  EXPECT_EQ(strong->bonus_power, 10);
  EXPECT_EQ(run_task(items::rare_candy(evolving)), 0.0) << "nothing to animate";
  EXPECT_EQ(run->player_box->back()->species, "verdik");
}

TEST_F(ItemEffectTest, LetterOpensThroughTheCutscene) {
  EXPECT_EQ(run_task(items::letter()), 0.0) << "without a director the letter stays shut";
  auto* cutscenes = scene->make_child<test::FakeCutscenes>();
  // Sets the count afresh after the first call, so the zero below can only come from the letter
  // that was really opened.
  run->item_bag.set("letter", 1);
  EXPECT_NEAR(run_task(items::letter()), 0.5, 1.0 / 60);
  EXPECT_EQ(cutscenes->letters_opened, 1);
  EXPECT_EQ(run->item_bag.get("letter"), 0);
}

}  // namespace
}  // namespace game
