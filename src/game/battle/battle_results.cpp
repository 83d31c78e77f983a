// The end of a battle: the result by the share of health each side lost, the result panel, the
// records of a hub or streak result, experience with level-ups and evolutions for the fielded
// units and the box, and the routing on: the Versus end menu, the streak, or the hub's
// post-battle talk, prize, run health and stage change. Also the glitch species' level drain
// after a battle and its sprite flicker during one.
#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "game/battle/battle_results.h"
#include "game/battle/battle_scene.h"
#include "game/battle/battle_streak.h"
#include "game/battle/clone_boss_battle.h"
#include "game/battle/other_world_boss.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/state/core_scene.h"
#include "game/state/music_table.h"
#include "game/state/npc_interface.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/trace.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// Compared with unit_name character for character, so the full stop is part of the name.
constexpr const char* kGlitchName = "GLITCHEL.";
constexpr const char* kVersusScene = "Files/Scenes/Versus/versus_mode";
constexpr double kMusicVolume = 0.177;
constexpr rt::Vec2 kCardHome{0, 14};
// The panel's backing starts at x 1236, so this offset moves its left edge to 1556, past the 1536
// width of the results backing. Sliding the panel in means moving it to offset 0.
constexpr rt::Vec2 kBoxExpAway{320, 0};
constexpr double kRowSpacing = 44;
constexpr const char* kExpShadowPath = "UnitUI/EXP/ExpBar/ExpShadow";
// A wait of the end sequence still open after this long is reported on standard error.
constexpr double kStallReport = 120;

const rt::Color kWhite = rt::Color();
const rt::Color kClear = rt::Color(1, 1, 1, 0);
const rt::Color kExpBlue = rt::Color::hex("#4992fb");
const rt::Color kPlayerBlue = rt::Color::hex("#317dff");

Globals& globals_of(const rt::Node& node) {
  return Game::of(node).globals;
}

NpcActorInterface* opponent(const Globals& globals) {
  // Null when there is no enemy or when it does not implement the interface. Callers take null, or
  // the empty name from opponent_name, to mean that there is nobody to record or talk to.
  return dynamic_cast<NpcActorInterface*>(globals.enemy.get());
}

std::string opponent_name(const Globals& globals) {
  const NpcActorInterface* actor = opponent(globals);
  return actor ? actor->npc_name() : std::string();
}

bool player_is_free(const Globals& globals) {
  const auto* player = dynamic_cast<const HubPlayerInterface*>(globals.player.get());
  // With no hub player there is nothing to wait for, so the answer is yes. The polls that use this
  // would otherwise not end.
  return !player || player->is_free();
}

bool in_party(const PlayerData& run, const Unit& record) {
  const Party& party = *run.player_party;
  return find_unit(party.begin(), party.end(), record) != party.end();
}

bool due_to_evolve(const UnitRecord& record) {
  // The comparison includes higher levels: a record that evolves at level 5 is due at 5 and still
  // due at 6, so a missed evolution is caught at the next level gained.
  return record.rix.evolve && record.rix.evolve->level <= record.lv;
}

// One level gained from banked experience; a unit that reaches level 9 keeps a full bar.
void level_record(UnitRecord& record) {
  // The old maximum must be taken off before it grows. With exp 200 and max_exp 100, the record
  // keeps 100 towards a new maximum of 150. The caller has to check that exp exceeds max_exp
  // first, because nothing here does.
  record.exp -= record.max_exp;
  record.max_exp *= 1.5;
  record.lv += 1;
  if (record.lv == 9) record.exp = record.max_exp;
}

// A share as the whole percent the panel counts up to, rounded up; the tolerance keeps a share
// such as 0.3 from reading as 30.000000000000004 and counting to 31.
int percent_of(double share) {
  return std::max(0, static_cast<int>(std::ceil(share * 100 - 1e-9)));
}

// The stage ends with this battle.
bool stage_advances(int stage, int battles_fought) {
  // The range check comes first because the table is indexed by stage. The count must match
  // exactly, so a stage ends on one particular battle and not on later ones.
  return stage >= 0 && stage < 3 &&
         BattleScene::advance_times[static_cast<std::size_t>(stage)] == battles_fought;
}

void fade(rt::Node2D* node, rt::Color to, double seconds) {
  if (node) rt::create_tween(node)->tween_modulate(node, to, seconds);
}

void fade_volume(rt::AudioPlayer* player, double volume, double seconds) {
  if (!player) return;
  // The fade starts from the volume the player has now, so a fade that begins while the music is
  // already quiet does not jump.
  rt::create_tween(player)->tween_method<double>(
      [player](double v) { player->set_volume_linear(static_cast<float>(v)); },
      player->volume_linear(), volume, seconds);
}

rt::Label* add_label(rt::Node* parent, const char* name, rt::Vec2 position, int font_size,
                     std::string text = "") {
  auto* label = parent->make_child<rt::Label>(name, std::move(text));
  label->position = position;
  label->font_size = font_size;
  label->outline_size = 3;
  return label;
}

rt::ColorRect* add_rect(rt::Node* parent, const char* name, rt::Vec2 position, rt::Vec2 size,
                        rt::Color color) {
  auto* rect = parent->make_child<rt::ColorRect>(name, size, color);
  rect->position = position;
  return rect;
}

// One side's score panel: its name, the bar and the percent it took from the other side.
void build_team_panel(rt::Node2D& results, const char* name, rt::Vec2 position, rt::Color bar,
                      const char* side_name) {
  auto* team = results.make_child<rt::Node2D>(name);
  team->position = position;
  add_label(team, "Label", {0, 0}, 24, side_name);
  add_rect(team, "ScoreBack", {0, 36}, {300, 22}, rt::Color::hex("#20202a"));
  // The bar is built at its full width of 300 and scaled to nothing. show_score sets the x scale
  // from the percent, so a score of 45 gives 0.45 of the width, or 135.
  add_rect(team, "ScoreBar", {0, 36}, {300, 22}, bar)->scale = {0, 1};
  add_label(team, "Score", {0, 66}, 40, "0%");
}

void build_battle_results(rt::Node2D& results) {
  results.modulate = kClear;
  // In the sky above the field, so the panel hides no unit.
  add_rect(&results, "Backing", {0, 84}, {1536, 150}, rt::Color::hex("#10101899"));
  build_team_panel(results, "EnemyTeam", {250, 96}, rt::Color::hex("#c52018"), "ENEMY");
  build_team_panel(results, "PlayerTeam", {986, 96}, kPlayerBlue, "PLAYER");
  auto* team = results.find_as<rt::Node2D>("PlayerTeam");
  // A plain node in spite of its name: it does not arrange its children, so result_notification
  // works out the position of a new notice itself.
  team->make_child<rt::Node2D>("VBoxContainer")->position = {320, 0};
  auto* notice = team->make_child<rt::Node2D>("ResultNotif");
  // This notice stays hidden as a template. result_notification duplicates it for each bonus line
  // and shows the copy.
  notice->hide();
  auto* text = notice->make_child<rt::RichTextLabel>("Label");
  text->position = {-60, 0};
  text->size = {260, 30};
  text->font_size = 18;
}

void build_box_exp(rt::Node2D& box) {
  box.position = kBoxExpAway;
  add_rect(&box, "BG", {1236, 120}, {284, 460}, rt::Color::hex("#1c1c24cc"));
  box.make_child<rt::Node2D>("VBoxContainer")->position = {1250, 136};
}

void build_versus_menu(rt::Node2D& menu) {
  menu.hide();
  add_rect(&menu, "BG", {538, 300}, {460, 220}, rt::Color::hex("#1c1c24ee"));
  auto* winner = menu.make_child<rt::RichTextLabel>("Winner");
  winner->position = {568, 320};
  winner->size = {400, 40};
  winner->font_size = 30;
  // show_versus_menu finds the two entries by these node names and puts the selector at their
  // positions, so a change of name or place here carries over to the cursor.
  add_label(&menu, "Label", {640, 400}, 24, "New Draft");
  add_label(&menu, "Label2", {640, 448}, 24, "Back to Title");
  auto* selector = menu.make_child<rt::Node2D>("Selector");
  add_rect(selector, "Arrow", {-28, 8}, {14, 14}, kWhite);
}

rt::Label* score_of(const BattleScene& battle, const char* team) {
  return battle.find_as<rt::Label>(std::string("BattleResults/") + team + "/Score");
}

rt::ColorRect* score_bar_of(const BattleScene& battle, const char* team) {
  return battle.find_as<rt::ColorRect>(std::string("BattleResults/") + team + "/ScoreBar");
}

// The text and the bar are set together here so that they agree. The bonus in bounce_score later
// changes the text alone, which lets the number pass 100% while the bar keeps its length.
void show_score(const BattleScene& battle, const char* team, int score) {
  score_of(battle, team)->text = std::to_string(score) + "%";
  score_bar_of(battle, team)->scale.x = score / 100.0;
}

int empty_slots(const TeamSlots& team) {
  // A slot is empty when its reference equals a default-made one.
  return static_cast<int>(std::count(team.begin(), team.end(), UnitRef()));
}

// The children of a list panel that are not being freed.
std::vector<rt::Node2D*> live_children(const rt::Node& list) {
  // A node passed to queue_free stays among the children until it is really removed. Without this
  // filter, rows or notices cleared for a new result would still be counted and would push the new
  // ones out of place.
  std::vector<rt::Node2D*> live;
  for (std::size_t i = 0; i < list.child_count(); ++i)
    if (!list.child(i)->is_queued_for_deletion())
      live.push_back(static_cast<rt::Node2D*>(list.child(i)));
  return live;
}

std::vector<rt::Node2D*> box_rows(const BattleScene& battle) {
  return live_children(*battle.find("BoxExp/VBoxContainer"));
}

Unit row_record(const rt::Node& row) {
  // The row must carry the record that add_box_row stored. box_evolution replaces it with the
  // evolved one, so callers read it again after a level-up instead of keeping an old copy.
  return std::any_cast<Unit>(*row.meta("unit_dict"));
}

bool row_busy(const rt::Node& row) {
  // A row without the mark has not started gaining experience and counts as idle, so rows of level
  // 9 units, which get no task, do not hold up the wait in give_box_exp.
  const std::any* busy = row.meta("getting_exp");
  return busy && std::any_cast<bool>(*busy);
}

rt::ColorRect* bar_of(const rt::Node& node, const char* path) {
  return node.find_as<rt::ColorRect>(path);
}

void add_box_row(rt::Node& list, const Unit& record, std::size_t index) {
  auto* row = list.make_child<rt::Node2D>("BoxExpIndex");
  // Rows are placed by hand, 44 apart: index 0 at y 0, index 3 at y 132.
  row->position = {0, kRowSpacing * static_cast<double>(index)};
  row->set_meta("unit_dict", record);
  auto* sprite = row->make_child<rt::Sprite>("Sprite", creature_sheet);
  sprite->hframes = 40;
  sprite->vframes = 32;
  sprite->frame = record->rix.sprite;
  sprite->position = {18, 18};
  // A clear overlay on the sprite. The evolution animation colours it white to hide the change of
  // picture.
  add_rect(sprite, "BlinkTexture", {-16, -16}, {32, 32}, kClear);
  add_label(row, "Level", {44, 0}, 16, "lv" + std::to_string(record->lv));
  add_rect(row, "ExpShadow", {92, 8}, {150, 8}, rt::Color::hex("#ffffff30"));
  add_rect(row, "ExpBar", {92, 8}, {150, 8}, kExpBlue)->scale = {
      // Limited to 1 so that a record with more experience than its maximum does not draw a bar
      // longer than its shadow.
      std::min(1.0, record->exp / record->max_exp), 1};
}

// A copy of `sprite` showing `frame`, white and clear, laid beside it to cross-fade into.
rt::Sprite* add_evolved_copy(rt::Sprite& sprite, int frame) {
  // The duplicate brings the sprite's children along, so it has an overlay of its own. That
  // overlay is made white while the copy as a whole is clear, and fading the copy in therefore
  // shows a white shape first.
  std::unique_ptr<rt::Node> owned = sprite.duplicate();
  auto* copy = static_cast<rt::Sprite*>(owned.get());
  copy->set_name("Evolved");
  copy->frame = frame;
  copy->modulate = kClear;
  if (auto* blink = copy->find_as<rt::ColorRect>("BlinkTexture")) blink->color = kWhite;
  // Ownership passes to the sprite's parent here. The raw pointer returned to the caller stays
  // good because the node itself does not move.
  sprite.parent()->add_child(std::move(owned));
  return copy;
}

rt::ColorRect* blink_of(const rt::Node* sprite) {
  return sprite ? sprite->find_as<rt::ColorRect>("BlinkTexture") : nullptr;
}

void tween_color(rt::ColorRect* rect, rt::Color to, double seconds) {
  if (rect) rt::create_tween(rect)->tween_property(rect, &rt::ColorRect::color, to, seconds);
}

// The label and the bar of a unit's experience panel take `color` together.
void tint_exp_panel(UnitScene& unit, rt::Color color) {
  unit.find_as<rt::Label>("UnitUI/EXP/Label")->color = color;
  unit.find_as<rt::ColorRect>("UnitUI/EXP/ExpBar")->color = color;
}

// Six flashes of a unit's experience panel, white and then `color`; 0.72 s.
rt::Task<> flash_exp_panel(UnitRef unit, rt::Color color) {
  for (int i = 0; i < 6; ++i) {
    // A unit can be freed while the task sleeps, so the reference is tested again after each wait.
    // The parameter is taken by value because a reference to the caller's variable might not
    // outlive the first suspension.
    if (!unit) co_return;
    tint_exp_panel(*unit, kWhite);
    co_await rt::wait(0.06);
    if (!unit) co_return;
    tint_exp_panel(*unit, color);
    co_await rt::wait(0.06);
  }
}

void tint_box_row(rt::Node& row, rt::Color level, rt::Color bar) {
  row.find_as<rt::Label>("Level")->color = level;
  bar_of(row, "ExpBar")->color = bar;
}

void show_exp_shadow(rt::Node& node, const char* path, bool shown) {
  node.find_as<rt::Node2D>(path)->set_visible(shown);
}

const std::array<const char*, 5> kHungerPhrases = {"So hungry...", "Feed me...", "Snack time!",
                                                   "Nom nom...", "More... MORE..."};
// The glitch unit's sprite stretches and squashes while it feeds.
const std::array<std::pair<rt::Vec2, double>, 6> kFeedingPulse = {
    {{{3, 5}, 0.2}, {{4, 4}, 0.4}, {{3, 5}, 0.6}, {{4, 4}, 0.6}, {{3, 5}, 0.6}, {{4, 4}, 0.6}}};
const std::array<int, 4> kGlitchFrames = {1246, 1245, 1246, 1245};

}  // namespace

void BattleResults::build_result_panels() {
  // The three root nodes must already be in the battle scene, since the lookups are dereferenced
  // at once. This only fills them in.
  build_battle_results(*battle_.find_as<rt::Node2D>("BattleResults"));
  build_box_exp(*battle_.find_as<rt::Node2D>("BoxExp"));
  build_versus_menu(*battle_.find_as<rt::Node2D>("VersusMenu"));
}

// ------------------------------------------------------------------ the end sequence

rt::Task<> BattleResults::end_battle() {
  Globals& globals = globals_of(battle_);
  // Burns and end-of-battle effects come before the result is worked out, so the health they
  // change counts in the shares lost.
  co_await fire_battle_end();
  co_await rt::wait(0.6);
  const std::optional<bool> result = co_await get_battle_result();
  // No result, as in test mode, is handled as a loss. Test mode leaves the sequence further down,
  // before that loss could reach the records.
  const bool won = result.value_or(false);
  if (globals.versus_kalvoth) {
    const bool second_phase = co_await battle_.clone_boss().play_result(won);
    // The clone boss goes on to a second phase, so this end sequence stops before records,
    // experience and routing.
    if (second_phase) co_return;
  }
  if (globals.versus_mode) {
    // The menu waits for the player's choice, so it is started as a task of its own and this
    // sequence finishes without it.
    rt::start(&battle_, show_versus_menu());
    co_return;
  }
  const auto glitchel =
      std::find_if(battle_.player_team.begin(), battle_.player_team.end(),
                   [](const UnitRef& u) { return u && u->unit_name == kGlitchName; });
  // The drain comes before the experience is given, so start_exp works with the lowered level. A
  // unit drained from level 9 to 8 therefore takes part in the experience again.
  if (glitchel != battle_.player_team.end()) co_await glitchel_event(*glitchel);
  if (globals.test_mode) co_return;
  if (PlayerData* run = globals.player_data.get(); run && globals.kalvoth_mode) {
    // In this mode the box and party were built from the opponent's records for this battle. They
    // are replaced with new empty lists, and as a result fill_box_rows finds no rows and
    // give_box_exp returns at once.
    run->player_box = make_unit_list();
    run->player_party = make_party();
  }
  if (!globals.sv_mode)
    record_hub_result(won);
  else if (!battle_.record_streak_result(won))
    co_return;
  if (globals.sv_mode && !won) {
    // The loss has already been counted by record_streak_result, which let the sequence continue
    // because health was left. Taking the health may now end the run, and then no experience is
    // given.
    const bool run_goes_on = co_await battle_.streak().sv_lose_health();
    if (!run_goes_on) co_return;
  }
  // Experience is shown while the units still stand on the field, because the bars belong to them.
  // leave_field must follow it.
  co_await start_exp();
  co_await leave_field();
  if (globals.sv_mode) {
    co_await battle_.streak().sv_end_battle();
    co_return;
  }
  co_await post_battle_talk();
  // This also ends loop_glitchel_sprite, which tests the flag around its long wait.
  battle_.battle_over = true;
  end_battle_bgm();
  std::function<bool()> player_free = [&globals] { return player_is_free(globals); };
  co_await rt::poll_watched(player_free, 0.1, kStallReport, "the player to be free");
  co_await post_battle();
  // The scene is freed last because the steps above, post_battle included, still read the battle's
  // fields.
  battle_.queue_free();
}

rt::Task<> BattleResults::fire_battle_end() {
  // Burns and effects may take units out of the list meanwhile: the next unit is the first one
  // still in it that has not had its turn here, so each unit still standing goes once.
  UnitNodes done;
  auto not_done = [&done](const UnitRef& u) {
    return u && std::find(done.begin(), done.end(), u) == done.end();
  };
  for (auto next =
           std::find_if(battle_.units_in_play.begin(), battle_.units_in_play.end(), not_done);
       next != battle_.units_in_play.end();
       next = std::find_if(battle_.units_in_play.begin(), battle_.units_in_play.end(), not_done)) {
    // Copied out of the list, since the waits below may let the list change and leave the iterator
    // pointing at nothing valid. For the same reason the loop searches from the beginning each
    // time.
    const UnitRef unit = *next;
    done.push_back(unit);
    if (unit->burn_amount > 0) co_await battle_.suffer_burn(unit);
    co_await battle_.trigger_effects(unit, Phase::on_battle_end);
  }
}

void BattleResults::record_hub_result(bool won) {
  Globals& globals = globals_of(battle_);
  PlayerData* run = globals.player_data.get();
  if (!run) return;
  const std::string npc = opponent_name(globals);
  auto* data = dynamic_cast<NpcDataInterface*>(globals.npc.get());
  if (data && !npc.empty()) {
    // The NPC's records count from its own side.
    data->set_dialogue(npc, won ? "1_lose" : "1_win");
    data->add_battle_result(npc, won ? "lose" : "win");
  }
  // The conditional picks the counter itself, not a copy of its value, so the increment lands in
  // the run's data.
  ++(won ? run->battles_won : run->battles_lost);
  const int fought = run->battles_fought;
  // Due after battles 2, 6, 12, 18 and so on. The test for more than zero is needed because 0 % 6
  // is also 0.
  if (fought == 2 || (fought > 0 && fought % 6 == 0)) globals.booster_due = true;
}

bool BattleScene::record_streak_result(bool won) {
  Globals& globals = globals_of(*this);
  PlayerData* run = globals.player_data.get();
  if (!run) return false;
  if (won) {
    ++run->battles_won;
    // Wins up to the 29th battle continue the streak. At 30 the victory screen is started and
    // false is returned, which tells end_battle to stop there.
    if (run->battles_fought <= 29) return true;
    if (MenusInterface* ui = globals.ui.get()) rt::start(ui, ui->sv_victory(false));
    return false;
  }
  ++run->battles_lost;
  // The health is read as it stands before this loss is charged; end_battle takes the health
  // afterwards through sv_lose_health.
  return run->player_hp >= 1;
}

rt::Task<> BattleResults::leave_field() {
  const bool streak = globals_of(battle_).sv_mode;
  // In a streak the enemy units leave and the player's stay for the next battle; otherwise
  // everyone in play leaves. The list is a copy because the loop waits between units, during which
  // the scene's own lists may change.
  const UnitNodes leaving = streak ? UnitNodes(battle_.enemy_team.begin(), battle_.enemy_team.end())
                                   : battle_.units_in_play;
  for (const UnitRef& unit : leaving) {
    if (!unit || unit == battle_.kalvoth) continue;
    if (unit->team == 1) unit->card_sprite()->position = kCardHome;
    unit->play_backwards("ot_spawn");
    // The exits are staggered: with three units the last one starts 0.2 s after the first, and the
    // wait after the loop gives it time to finish.
    co_await rt::wait(0.1);
  }
  co_await rt::wait(0.8);
}

rt::Task<> BattleResults::post_battle_talk() {
  Globals& globals = globals_of(battle_);
  battle_.anm_player()->play_backwards("start battle");
  [[maybe_unused]] const bool faded =
      co_await rt::wait_for_animation(battle_.anm_player(), UnitScene::animation_timeout);
  if (MenusInterface* ui = globals.ui.get()) ui->toggle_hint();
  // During a cutscene there is no talk, and the menus' state is left as it is because the last
  // line of this method is skipped.
  if (globals.in_cutscene) co_return;
  // The task keeps its own reference, so the poll below does not depend on who globals.enemy is by
  // then. If the opponent goes away, the cast gives null and the wait ends.
  const rt::Ref<rt::Node> enemy = globals.enemy;
  if (NpcActorInterface* actor = opponent(globals)) {
    co_await actor->interact();
    co_await rt::wait(0.1);
    std::function<bool()> talked = [enemy] {
      const auto* talker = dynamic_cast<const NpcActorInterface*>(enemy.get());
      return !talker || talker->dialogue_off();
    };
    co_await rt::poll_watched(talked, 0.1, kStallReport, "the opponent's post-battle talk");
  }
  if (MenusInterface* ui = globals.ui.get()) ui->state = UiState::off;
}

// ------------------------------------------------------------------ the result

rt::Task<std::optional<bool>> BattleResults::get_battle_result() {
  Globals& globals = globals_of(battle_);
  // Shares, not absolute health, decide. If the player lost 0.40 of its health and the enemy 0.55,
  // the player wins even if its units lost more points.
  const double player_ratio = battle_.share_lost(1);
  const double enemy_ratio = battle_.share_lost(2);
  // An equal share lost is a defeat.
  const bool won = player_ratio < enemy_ratio;
  battle_.battle_result = won ? "win" : "lose";
  rt::trace(battle_.tree(), "battle.end", battle_.battle_result);
  PlayerData* run = globals.player_data.get();
  const std::string npc = opponent_name(globals);
  if (won && run && !npc.empty() && !globals.sv_mode && !globals.test_mode)
    run->defeated_trainers.push_back(npc);
  // The win or loss text is already set, but without a result panel; the empty value tells
  // end_battle that nothing was decided.
  if (globals.test_mode) co_return std::nullopt;
  co_await show_result_panel(player_ratio, enemy_ratio, won);
  co_return won;
}

rt::Task<> BattleResults::show_result_panel(double player_ratio, double enemy_ratio, bool won) {
  const Globals& globals = globals_of(battle_);
  // Both scores go back to 0 and old notices are removed before the panel fades in, so that the
  // numbers of an earlier battle do not flash up.
  for (const char* team : {"PlayerTeam", "EnemyTeam"}) show_score(battle_, team, 0);
  rt::Node* notices = battle_.find("BattleResults/PlayerTeam/VBoxContainer");
  for (std::size_t i = 0; i < notices->child_count(); ++i) notices->child(i)->queue_free();
  auto* results = battle_.find_as<rt::Node2D>("BattleResults");
  fade(results, kWhite, 0.2);
  co_await rt::wait(0.3);
  co_await count_up_scores(player_ratio, enemy_ratio);
  if (globals.normal_mode || globals.LC_mode) play_battle_result_bgm();
  co_await flash_winner(won);
  // A full share lost means that the whole enemy team fell. The two bonuses stack: 100% becomes
  // 200%, and 400% with a flawless victory. They change the shown number alone, and exp_amount
  // does not use them.
  if (won && enemy_ratio >= 1)
    co_await show_bonus("[color=fffaf6]enemy wipeout:[/color] [color=f6ce29]2x");
  // Equal counts mean that the team has no more gaps than its copy. If the copy has three empty
  // slots and the team four, a unit is missing and the bonus is left out.
  if (won && empty_slots(battle_.player_team) == empty_slots(battle_.player_team_copy))
    co_await show_bonus("[color=fffaf6]flawless victory:[/color] [color=f6ce29]2x");
  co_await rt::wait(0.6);
  fade(results, kClear, 0.2);
}

rt::Task<> BattleResults::count_up_scores(double player_ratio, double enemy_ratio) {
  // Each panel shows the share its side took from the other.
  const int player_target = percent_of(enemy_ratio);
  const int enemy_target = percent_of(player_ratio);
  // Both sides count in step, one percent per 0.01 s, and the lower one stops early. Targets of 40
  // and 55 take 55 rounds, about 0.55 s. Two zero targets skip the loop and leave the 0% set
  // before.
  for (int player = 0, enemy = 0; player < player_target || enemy < enemy_target;) {
    if (player < player_target) ++player;
    if (enemy < enemy_target) ++enemy;
    show_score(battle_, "PlayerTeam", player);
    show_score(battle_, "EnemyTeam", enemy);
    co_await rt::wait(0.01);
  }
}

rt::Task<> BattleResults::flash_winner(bool won) {
  const std::string team = std::string("BattleResults/") + (won ? "PlayerTeam" : "EnemyTeam");
  auto* label = battle_.find_as<rt::Label>(team + "/Label");
  auto* bar = battle_.find_as<rt::ColorRect>(team + "/ScoreBar");
  // The bar's colour differs by side, so it is remembered and put back after each white flash.
  const rt::Color own = bar->color;
  for (int i = 0; i < 8; ++i) {
    label->modulate = rt::Color::hex("#bdb6ac");
    bar->color = kWhite;
    co_await rt::wait(0.02);
    label->modulate = kWhite;
    bar->color = own;
    co_await rt::wait(0.02);
  }
}

rt::Task<> BattleResults::show_bonus(std::string text) {
  result_notification(std::move(text));
  co_await rt::wait(0.3);
  // Started without waiting, so the number bounces while the sequence goes on. The next bonus
  // begins its bounce 0.5 s later, after this one's 0.24 s, and so the two do not double or scale
  // the label at the same time.
  rt::start(&battle_, bounce_score(score_of(battle_, "PlayerTeam"), 2));
  co_await rt::wait(0.2);
}

void BattleResults::result_notification(std::string text) {
  auto* team = battle_.find_as<rt::Node2D>("BattleResults/PlayerTeam");
  std::unique_ptr<rt::Node> owned = team->find("ResultNotif")->duplicate();
  auto* notice = static_cast<rt::Node2D*>(owned.get());
  auto* label = notice->find_as<rt::RichTextLabel>("Label");
  label->text = std::move(text);
  notice->show();
  notice->modulate = kClear;
  rt::Node* list = team->find("VBoxContainer");
  // The live notices are counted before the new one joins the list, which puts the first at y 0
  // and the second at y 34. Counting afterwards would leave a gap at the top.
  notice->position = {0, 34.0 * static_cast<double>(live_children(*list).size())};
  list->add_child(std::move(owned));
  auto tween = rt::create_tween(notice);
  // Fading in and sliding left from -60 to -133 run together instead of one after the other.
  tween->set_parallel().set_trans(rt::Transition::bounce);
  tween->tween_modulate(notice, kWhite, 0.1);
  tween->tween_position(label, {-133, 0}, 0.1);
}

rt::Task<> BattleResults::bounce_score(rt::Ref<rt::Label> score, int mult) {
  if (!score) co_return;
  // atoi stops at the percent sign, so "100%" reads as 100 and becomes "200%" for a multiplier of
  // 2.
  score->text = std::to_string(std::atoi(score->text.c_str()) * mult) + "%";
  auto tween = rt::create_tween(score.get());
  tween->tween_scale(score.get(), {0.7, 0.7}, 0.05);
  tween->tween_scale(score.get(), {1.5, 1.5}, 0.1);
  tween->tween_scale(score.get(), {1, 1}, 0.05);
  for (int i = 0; i < 6; ++i) {
    score->color = kWhite;
    co_await rt::wait(0.02);
    if (!score) co_return;
    score->color = kPlayerBlue;
    co_await rt::wait(0.02);
    if (!score) co_return;
  }
}

// ------------------------------------------------------------------ experience

double BattleResults::exp_amount() const {
  const Globals& globals = globals_of(battle_);
  // Streak amounts go by sv_level and take precedence over the hub's. Outside the streak and
  // normal mode the amount is 0, so the bars are shown but gain nothing.
  if (globals.sv_mode) return battle_.sv_level == 0 ? 90 : battle_.sv_level == 1 ? 220 : 480;
  if (!globals.normal_mode) return 0;
  const int stage = globals.hotel ? globals.hotel->game_level() : 0;
  const double amount = stage == 0 ? 140 : stage == 1 ? 290 : 920;
  const bool beat_boss =
      battle_.battle_result == "win" && opponent_name(globals) == kOtherWorldBoss;
  // Beating the other-world boss triples the stage's amount, for example 3 * 290 = 870 in stage 1.
  // A loss to it gives the plain amount.
  return beat_boss ? 3 * amount : amount;
}

rt::Task<> BattleResults::start_exp() {
  // The rows must exist before give_box_exp looks for them; with none, that method returns without
  // sliding the panel in.
  fill_box_rows();
  const double amount = exp_amount();
  co_await give_team_exp(amount);
  co_await give_box_exp(amount);
}

void BattleResults::fill_box_rows() {
  rt::Node* list = battle_.find("BoxExp/VBoxContainer");
  for (std::size_t i = 0; i < list->child_count(); ++i) list->child(i)->queue_free();
  const PlayerData* run = globals_of(battle_).player_data.get();
  if (!run) return;
  // Counts the rows made, not the box entries, so party members leave no gap in the list. Rows
  // follow the order of player_box, and get_box_exp relies on that order to match records to rows.
  std::size_t index = 0;
  for (const Unit& record : *run->player_box)
    if (!in_party(*run, record)) add_box_row(*list, record, index++);
}

rt::Task<> BattleResults::give_team_exp(double amount) {
  // A list of its own, taken from player_team_copy so that fallen units get their share too. The
  // poll at the end captures it by reference, which works because it lives as long as this task
  // does.
  UnitNodes team;
  for (const UnitRef& unit : battle_.player_team_copy)
    if (unit && unit->unit_dict) team.push_back(unit);
  for (const UnitRef& unit : team) {
    const UnitRecord& record = *unit->unit_dict;
    unit->find_as<rt::Node2D>("UnitUI/EXP/ExpBar")->scale = {
        std::min(1.0, record.exp / record.max_exp), 1};
    // The panel's label reads only while a level is being gained or lost.
    unit->find_as<rt::Node2D>("UnitUI/EXP/Label")->scale = {0, 1};
    // Level 9 is the highest level that gains anything: such a unit keeps its panel hidden and is
    // passed over again when the experience is handed out.
    if (record.lv >= 9) continue;
    fade(unit->find_as<rt::Node2D>("UnitUI/EXP"), kWhite, 0.1);
    if (unit->cur_hp >= 1) continue;
    // A fallen unit comes back, faded, to watch its bar.
    unit->show();
    unit->sprite_2d()->scale = {4, 4};
    unit->sprite_2d()->find_as<rt::ColorRect>("BlinkTexture")->color = kClear;
    fade(unit->unit_ui(), kWhite, 0.2);
    rt::Sprite* sprite = unit->sprite_2d();
    rt::create_tween(sprite)->tween_property(sprite, &rt::Node2D::self_modulate,
                                             rt::Color::hex("#ffffff96"), 0.3);
  }
  co_await rt::wait(0.3);
  for (const UnitRef& unit : team) {
    if (!unit || unit->unit_dict->lv >= 9) continue;
    // The mark is set before the task starts, so the poll below cannot find the team idle too
    // early. get_exp clears it when the bar has settled.
    unit->getting_exp = true;
    unit->unit_dict->exp += amount;
    rt::start(&battle_, get_exp(unit));
  }
  std::function<bool()> done = [&team] {
    return std::none_of(team.begin(), team.end(),
                        [](const UnitRef& u) { return u && u->getting_exp; });
  };
  co_await rt::poll_watched(done, 0.1, kStallReport, "the team's experience bars");
}

rt::Task<> BattleResults::get_exp(UnitRef unit) {
  while (unit && unit->unit_dict) {
    // Read again in each round because an evolution in level_up gives the unit a new record.
    const Unit record = unit->unit_dict;
    if (record->lv >= 9) {
      fade_exp_display(*unit);
      co_return;
    }
    // The ratio is kept from before level_record changes the numbers, so the bar first fills to
    // the end. With exp 60 of 100 and 140 gained, the ratio is 2: the bar fills, the unit levels
    // and 100 of 150 remain. The next round stops at two thirds.
    const double ratio = record->exp / record->max_exp;
    // A bar exactly full stays full and unlevelled.
    const bool levelled = ratio > 1;
    if (levelled) level_record(*record);
    auto* bar = unit->find_as<rt::Node2D>("UnitUI/EXP/ExpBar");
    rt::create_tween(bar)
        ->tween_scale(bar, {std::min(ratio, 1.0), 1}, 0.6)
        .set_trans(rt::Transition::quad)
        .set_ease(rt::EaseType::in);
    co_await rt::wait(0.6);
    if (!unit) co_return;
    if (!levelled) break;
    co_await level_up(unit);
  }
  co_await rt::wait(0.3);
  if (!unit) co_return;
  unit->getting_exp = false;
  fade_exp_display(*unit);
  co_await rt::wait(0.1);
}

void BattleResults::fade_exp_display(UnitScene& unit) {
  // Clears the mark here as well, because the level 9 exit of get_exp ends through this method
  // without reaching the line that normally does it.
  unit.getting_exp = false;
  fade(unit.find_as<rt::Node2D>("UnitUI/EXP"), kClear, 0.2);
  // A fallen unit was brought back merely to show its bar, so its sprite and panel fade out again.
  // A living one loses just the experience panel.
  if (unit.cur_hp >= 1) return;
  rt::Sprite* sprite = unit.sprite_2d();
  rt::create_tween(sprite)->tween_property(sprite, &rt::Node2D::self_modulate, kClear, 0.2);
  fade(unit.unit_ui(), kClear, 0.2);
}

rt::Task<> BattleResults::level_up(UnitRef unit) {
  if (!unit || !unit->unit_dict) co_return;
  const Unit record = unit->unit_dict;
  unit->find_as<rt::Label>("UnitUI/LvLabel")->text = "lv" + std::to_string(record->lv);
  show_exp_shadow(*unit, kExpShadowPath, false);
  unit->find_as<rt::Node2D>("UnitUI/EXP/Label")->scale = {1, 1};
  unit->flash("level_up");
  co_await flash_exp_panel(unit, kExpBlue);
  co_await rt::wait(0.3);
  if (!unit) co_return;
  show_exp_shadow(*unit, kExpShadowPath, true);
  // Below level 9 the bar is emptied, so the next round of get_exp fills it from the left. At
  // level 9 it stays full.
  if (record->lv >= 9)
    unit->getting_exp = false;
  else
    unit->find_as<rt::Node2D>("UnitUI/EXP/ExpBar")->scale.x = 0;
  // Waited for here, so that get_exp takes up the evolved record in its next round.
  if (due_to_evolve(*record)) co_await unit_evolve(unit);
}

rt::Task<> BattleResults::unit_evolve(UnitRef unit) {
  if (!unit) co_return;
  const Unit evolved = globals_of(battle_).get_evolution(unit->unit_dict);
  rt::start(unit.get(), battle_.show_action_name(unit, unit->unit_name + " is evolving!"));
  co_await rt::wait(0.6);
  if (!unit) co_return;
  rt::Ref<rt::Sprite> old(unit->sprite_2d());
  rt::Ref<rt::Sprite> copy(add_evolved_copy(*old, evolved->rix.sprite));
  // The old creature glows, dims and then turns all white.
  rt::ColorRect* glow = blink_of(old.get());
  auto glowing = rt::create_tween(glow);
  glowing->tween_property(glow, &rt::ColorRect::color, rt::Color::hex("#ffffff73"), 0.4);
  glowing->tween_interval(0.4);
  glowing->tween_property(glow, &rt::ColorRect::color, kClear, 0.4);
  glowing->tween_interval(0.2);
  glowing->tween_property(glow, &rt::ColorRect::color, kWhite, 0.8);
  // Covers the glow exactly: 0.4 + 0.4 + 0.4 + 0.2 + 0.8 = 2.2 s. The old creature is then fully
  // white, and the white copy can take its place unseen. Change the two together.
  co_await rt::wait(2.2);
  if (!unit || !old || !copy) co_return;
  // The steps run in turn, 2.5 s in all: the copy appears over the old sprite before that one
  // fades, so there is no moment with neither. The waits below add up to 3.0 s, which lets both
  // fades end before the old sprite is shown again.
  auto tween = rt::create_tween(copy.get());
  tween->tween_modulate(copy.get(), kWhite, 1.0);
  tween->tween_modulate(old.get(), kClear, 1.5);
  co_await rt::wait(0.9);
  if (!unit || !copy) co_return;
  rt::start(unit.get(), battle_.hide_action_name(unit));
  co_await rt::wait(0.7);
  if (!copy) co_return;
  tween_color(blink_of(copy.get()), kClear, 0.8);
  co_await rt::wait(0.8);
  if (!unit || !old || !copy) co_return;
  rt::start(unit.get(), battle_.show_action_name(unit, "Evolved into " + evolved->rix.name + "!"));
  co_await rt::wait(0.6);
  if (!unit || !old || !copy) co_return;
  // The unit keeps its own sprite node, since other code reaches it through the unit. It takes the
  // new picture and is made visible, and then the copy is dropped.
  old->frame = evolved->rix.sprite;
  old->modulate = kWhite;
  old->scale = {4, 4};
  blink_of(old.get())->color = kClear;
  copy->queue_free();
  unit->play("ot_skill");
  [[maybe_unused]] const bool ended = co_await unit->wait_animation_end();
  if (!unit) co_return;
  // Until this point the unit still holds the old record; the names and picture shown above come
  // from the local evolved one.
  unit->unit_dict = evolved;
  rt::start(unit.get(), battle_.hide_action_name(unit));
}

rt::Task<> BattleResults::give_box_exp(double amount) {
  if (box_rows(battle_).empty()) co_return;
  const Globals& globals = globals_of(battle_);
  auto* box = battle_.find_as<rt::Node2D>("BoxExp");
  rt::create_tween(box)->tween_position(box, {0, 0}, 0.3);
  co_await rt::wait(0.6);
  if (globals.normal_mode || globals.LC_mode || globals.sv_mode)
    co_await get_box_exp(amount * 0.75);
  co_await rt::wait(0.1);
  std::function<bool()> done = [this] {
    // The rows are looked up anew at each poll, so one that was freed meanwhile drops out of the
    // wait.
    const std::vector<rt::Node2D*> rows = box_rows(battle_);
    return std::none_of(rows.begin(), rows.end(), [](rt::Node2D* row) { return row_busy(*row); });
  };
  co_await rt::poll_watched(done, 0.1, kStallReport, "the box's experience rows");
  rt::create_tween(box)->tween_position(box, kBoxExpAway, 0.2);
}

rt::Task<> BattleResults::get_box_exp(double amount) {
  const PlayerData* run = globals_of(battle_).player_data.get();
  if (!run) co_return;
  const std::vector<rt::Node2D*> rows = box_rows(battle_);
  std::size_t next_row = 0;
  for (const Unit& record : *run->player_box) {
    if (in_party(*run, record)) continue;
    if (next_row == rows.size()) break;
    // A row is used up for every box unit outside the party, before the level test. Skipping the
    // count for level 9 units would give the following records the wrong rows.
    rt::Node2D* row = rows[next_row++];
    if (record->lv >= 9) continue;
    record->exp += amount;
    rt::start(&battle_, box_unit_exp(record, row));
  }
}

rt::Task<> BattleResults::box_unit_exp(Unit record, rt::Ref<rt::Node2D> row) {
  if (!row) co_return;
  row->set_meta("getting_exp", true);
  while (true) {
    // Works as in get_exp: the ratio is taken before the level is applied, and surplus experience
    // goes into another round. A ratio of exactly 1 ends the loop without a level.
    const double ratio = record->exp / record->max_exp;
    const bool levelled = ratio > 1;
    if (levelled) level_record(*record);
    auto* bar = bar_of(*row, "ExpBar");
    rt::create_tween(bar)
        ->tween_scale(bar, {std::min(ratio, 1.0), 1}, 0.2)
        .set_trans(rt::Transition::quad)
        .set_ease(rt::EaseType::out);
    co_await rt::wait(0.2);
    if (!row || !levelled) break;
    co_await box_level_up(row);
    if (!row) co_return;
    // An evolution puts the new record in the row.
    record = row_record(*row);
    // Leaving before the reset below keeps the bar full at level 9.
    if (record->lv >= 9) break;
    bar_of(*row, "ExpBar")->scale.x = 0;
  }
  // If the row is gone, so is its mark, and box_rows no longer lists it; there is nothing to
  // clear.
  if (row) row->set_meta("getting_exp", false);
}

rt::Task<> BattleResults::box_level_up(rt::Ref<rt::Node2D> row) {
  if (!row) co_return;
  const Unit record = row_record(*row);
  show_exp_shadow(*row, "ExpShadow", false);
  row->find_as<rt::Label>("Level")->text = "lv" + std::to_string(record->lv);
  for (int i = 0; i < 6; ++i) {
    co_await rt::wait(0.06);
    if (!row) co_return;
    tint_box_row(*row, kExpBlue, rt::Color::hex("#b1d0fa"));
    co_await rt::wait(0.06);
    if (!row) co_return;
    tint_box_row(*row, kWhite, kExpBlue);
  }
  co_await rt::wait(0.3);
  if (!row) co_return;
  show_exp_shadow(*row, "ExpShadow", true);
  if (due_to_evolve(*record)) co_await box_evolution(row);
}

rt::Task<> BattleResults::box_evolution(rt::Ref<rt::Node2D> row) {
  if (!row) co_return;
  const Unit evolved = globals_of(battle_).get_evolution(row_record(*row));
  // The record is replaced before the animation starts, so box_unit_exp reads the evolved one even
  // if the sprites vanish and this task returns early.
  row->set_meta("unit_dict", evolved);
  rt::Ref<rt::Sprite> old(row->find_as<rt::Sprite>("Sprite"));
  rt::Ref<rt::Sprite> copy(add_evolved_copy(*old, evolved->rix.sprite));
  auto flash = rt::create_tween(row.get());
  // Both run together: the old sprite turns white while the white copy fades in over it, so the
  // two shapes merge. Afterwards the old one fades and the copy's overlay clears to show the new
  // picture.
  flash->set_parallel().set_trans(rt::Transition::quad).set_ease(rt::EaseType::in);
  flash->tween_property(blink_of(old.get()), &rt::ColorRect::color, kWhite, 0.4);
  flash->tween_modulate(copy.get(), kWhite, 0.4);
  co_await rt::wait(0.4);
  if (!old || !copy) co_return;
  auto settle = rt::create_tween(row.get());
  settle->set_parallel();
  settle->tween_modulate(old.get(), kClear, 0.5);
  settle->tween_property(blink_of(copy.get()), &rt::ColorRect::color, kClear, 0.9);
  co_await rt::wait(1.0);
}

// ------------------------------------------------------------------ after the talk

double BattleResults::hub_prize(bool won) const {
  const Globals& globals = globals_of(battle_);
  const int stage = globals.hotel ? globals.hotel->game_level() : 0;
  // Draws from the game's random source, so a second call would give another prize and shift later
  // draws. post_battle calls it once and stores the result.
  double prize = (stage == 0   ? 10
                  : stage == 1 ? 20
                               : 30) +
                 static_cast<double>(Game::of(battle_).random().game.range(0, 8));
  // The order of steps affects the rounding. In stage 1 a draw of 5 gives 25; a loss makes it
  // 12.5, rounded to 13; LC_mode makes that 19.5, cut to 19; the last factor would make it 76.
  if (!won) prize = std::round(prize / 2);
  if (globals.LC_mode) prize = std::trunc(prize * 1.5);
  const auto* player = dynamic_cast<const HubPlayerInterface*>(globals.player.get());
  if (player && player->player_name() == kOtherWorldBoss) prize *= 4;
  return prize;
}

rt::Task<> BattleResults::post_battle() {
  Globals& globals = globals_of(battle_);
  PlayerData* run = globals.player_data.get();
  if (!run) co_return;
  const bool won = battle_.battle_result == "win";
  run->prize_money = hub_prize(won);
  // New shop cards come after battles with an even count.
  if (run->battles_fought % 2 == 0 && globals.hotel) globals.hotel->generate_shop_cards();
  std::function<bool()> player_free = [&globals] { return player_is_free(globals); };
  co_await rt::poll_watched(player_free, 0.01, kStallReport, "the player to be free");
  // Fetched again because the run's data may have been replaced or dropped during the wait.
  run = globals.player_data.get();
  if (!run) co_return;
  auto* npc = dynamic_cast<NpcDataInterface*>(globals.npc.get());
  // The loss is charged before the health is tested, so a player brought below 1 by this battle
  // goes to the game over screen and gets neither the money nor a stage change.
  if (!won && npc) npc->player_lose_hp();
  if (run->player_hp < 1) {
    battle_.sv_result = "defeat";
    if (MenusInterface* ui = globals.ui.get()) co_await ui->sv_game_over(false);
    co_return;
  }
  if (npc) npc->get_money();
  const int stage = globals.hotel ? globals.hotel->game_level() : 0;
  // The same test as in end_battle_bgm, so the music stays quiet for exactly the battles whose
  // count ends a stage.
  if (stage_advances(stage, run->battles_fought) && globals.cutscenes)
    globals.cutscenes->advance_time();
}

// ------------------------------------------------------------------ Versus Mode

rt::Task<> BattleResults::show_versus_menu() {
  auto* menu = battle_.find_as<rt::Node2D>("VersusMenu");
  menu->find_as<rt::RichTextLabel>("Winner")->text = battle_.battle_result == "win"
                                                         ? "[color=317dff]Player 1[/color] wins!"
                                                         : "[color=c52018]Player 2[/color] wins!";
  menu->show();
  auto* selector = menu->find_as<rt::Node2D>("Selector");
  const char* entries[] = {"Label", "Label2"};
  int entry = 0;
  while (true) {
    selector->position = menu->find_as<rt::Node2D>(entries[entry])->position;
    co_await rt::wait(0.01);
    if (battle_.action_just_pressed(rt::Action::up) ||
        battle_.action_just_pressed(rt::Action::down)) {
      battle_.play_cursor_SE();
      // With two entries, up and down both switch to the other one, and the cursor wraps round at
      // either end.
      entry = 1 - entry;
    }
    if (battle_.action_just_pressed(rt::Action::Accept)) break;
  }
  battle_.play_accept_SE();
  if (auto* core = dynamic_cast<CoreScene*>(globals_of(battle_).core.get()))
    core->change_scene(entry == 0 ? kVersusScene : title_scene_path);
}

// ------------------------------------------------------------------ music

void BattleResults::play_battle_result_bgm() {
  const Globals& globals = globals_of(battle_);
  HubInterface* hub = globals.hotel.get();
  // The clone boss's first phase keeps its music, and a loss keeps the battle music.
  if (!hub || (globals.versus_kalvoth && !battle_.final_battle) || battle_.battle_result != "win")
    return;
  if (globals.kqv) {
    if (auto* player = hub->find_as<rt::AudioPlayer>("BGMPlayer"))
      play_track(*player, music::retro_victory);
    return;
  }
  // The table is read with a bounds check, so a game level without an entry throws instead of
  // reading past the end.
  if (auto* player = hub->find_as<rt::AudioPlayer>("BattlePlayer"))
    play_track(*player, music::victory.at(static_cast<std::size_t>(hub->game_level())));
}

void BattleResults::end_battle_bgm() {
  const Globals& globals = globals_of(battle_);
  HubInterface* hub = globals.hotel.get();
  if (!hub) return;
  // The battle music fades over 1 s even when a return below keeps the hub's own music from coming
  // back.
  fade_volume(hub->find_as<rt::AudioPlayer>("BattlePlayer"), 0, 1.0);
  const int stage = hub->game_level();
  const int fought = globals.player_data ? globals.player_data->battles_fought : 0;
  // A stage change brings its own music; the finals and the other-world boss keep the hub quiet.
  if (stage_advances(stage, fought) || stage == 3 || opponent_name(globals) == kOtherWorldBoss)
    return;
  // The player's volume setting scales the base level: at 0.5 the music rises to 0.0885.
  fade_volume(hub->find_as<rt::AudioPlayer>("BGMPlayer"),
              kMusicVolume * globals.options.get("bgm_volume", 1.0), 2.0);
}

// ------------------------------------------------------------------ the glitch species

rt::Task<> BattleResults::glitchel_event(UnitRef glitchel) {
  if (!glitchel) co_return;
  UnitNodes prey;
  for (const UnitRef& unit : battle_.player_team)
    if (unit) prey.push_back(unit);
  // Shuffling and then taking the first match gives each suitable unit the same chance. The
  // shuffle uses the game's random source even when no unit turns out to be suitable.
  Game::of(battle_).random().game.shuffle(prey);
  const auto target = std::find_if(prey.begin(), prey.end(), [](const UnitRef& u) {
    // The glitch species does not feed on its own kind, and it spares units with 1 health or less
    // and those of level 2 or below.
    return u->unit_name != kGlitchName && u->cur_hp > 1 && u->level > 2;
  });
  if (target == prey.end()) co_return;
  co_await drain_level(glitchel, *target);
}

rt::Task<> BattleResults::drain_level(UnitRef glitchel, UnitRef target) {
  // Remembered before the unit moves, because the lunge shifts it by relative steps and the way
  // back needs the exact starting place.
  const rt::Vec2 home = glitchel->position;
  co_await rt::wait(0.3);
  if (!glitchel || !target) co_return;
  // The phrase comes from the cosmetic random source, so choosing it does not disturb the draws
  // that decide the game.
  const std::size_t phrase =
      static_cast<std::size_t>(Game::of(battle_).random().cosmetic.range(0, 4));
  rt::start(glitchel.get(), battle_.show_action_name(glitchel, kHungerPhrases.at(phrase)));
  glitchel->unit_ui()->hide();
  co_await rt::wait(0.8);
  if (!glitchel || !target) co_return;
  rt::start(glitchel.get(), battle_.hide_action_name(glitchel));
  auto approach = rt::create_tween(glitchel.get());
  // The steps run in turn: fade out, move while clear, fade in. The unit seems to vanish and
  // appear 80 to the right of its target. They take 1.5 s, within the 1.8 s wait. The return works
  // the same way.
  approach->tween_modulate(glitchel.get(), kClear, 0.5);
  approach->tween_position(glitchel.get(), target->position + rt::Vec2{80, 0}, 0.2);
  approach->tween_modulate(glitchel.get(), kWhite, 0.8);
  co_await rt::wait(1.8);
  if (!glitchel || !target) co_return;
  fade(target->find_as<rt::Node2D>("UnitUI/EXP"), kWhite, 0.1);
  co_await rt::wait(0.3);
  if (!glitchel || !target) co_return;
  auto lunge = rt::create_tween(glitchel.get());
  lunge->tween_position(glitchel.get(), {20, 0}, 0.2).as_relative();
  lunge->tween_position(glitchel.get(), {-30, 0}, 0.4).as_relative();
  rt::Sprite* sprite = glitchel->sprite_2d();
  auto pulse = rt::create_tween(sprite);
  for (const auto& [scale, seconds] : kFeedingPulse) pulse->tween_scale(sprite, scale, seconds);
  co_await rt::wait(0.2);
  if (!glitchel || !target) co_return;
  target->flash("hurt");
  target->play("ot_exhausted");
  auto* bar = target->find_as<rt::Node2D>("UnitUI/EXP/ExpBar");
  // Only the drawn bar runs empty; the record's experience is not touched.
  rt::create_tween(bar)->tween_scale(bar, {0, 1}, 0.8);
  co_await rt::wait(0.8);
  if (!glitchel || !target) co_return;
  // Slows the target's animation while it loses its level. The last line sets the speed back to
  // normal.
  target->player()->speed_scale = 0.4;
  // Only the level goes; the experience and everything else stay.
  target->unit_dict->lv -= 1;
  co_await level_down(target);
  co_await rt::wait(0.6);
  if (!glitchel || !target) co_return;
  fade(target->find_as<rt::Node2D>("UnitUI/EXP"), kClear, 0.2);
  auto back = rt::create_tween(glitchel.get());
  back->tween_modulate(glitchel.get(), kClear, 0.5);
  back->tween_position(glitchel.get(), home, 0.2);
  back->tween_modulate(glitchel.get(), kWhite, 0.8);
  target->player()->speed_scale = 1;
}

rt::Task<> BattleResults::level_down(UnitRef unit) {
  if (!unit || !unit->unit_dict) co_return;
  unit->find_as<rt::Label>("UnitUI/LvLabel")->text = "lv" + std::to_string(unit->unit_dict->lv);
  show_exp_shadow(*unit, kExpShadowPath, false);
  auto* label = unit->find_as<rt::Label>("UnitUI/EXP/Label");
  // level_up shows this label without setting its text, so the wording must be put back at the end
  // of this method. Otherwise the next level gained would be announced as a loss.
  label->text = "LEVEL DOWN";
  label->scale = {1, 1};
  co_await flash_exp_panel(unit, rt::Color::hex("#fa4848"));
  if (!unit) co_return;
  // The flashing ends on red. The bar has to be blue again because get_exp fills it without
  // setting a colour.
  unit->find_as<rt::ColorRect>("UnitUI/EXP/ExpBar")->color = kExpBlue;
  co_await rt::wait(0.1);
  if (!unit) co_return;
  label = unit->find_as<rt::Label>("UnitUI/EXP/Label");
  label->color = kExpBlue;
  label->scale = {0, 1};
  label->text = "LEVEL UP";
  show_exp_shadow(*unit, kExpShadowPath, true);
}

rt::Task<> BattleScene::loop_glitchel_sprite(UnitRef node) {
  while (node && !battle_over) {
    co_await rt::wait(8.0);
    if (!node || battle_over) co_return;
    // Read anew each time round, so a frame changed since the last flicker, for instance by an
    // evolution, is the one restored.
    const int own = node->sprite_2d()->frame;
    for (const int frame : kGlitchFrames) {
      // The flicker lasts four frames of 0.08 s, 0.32 s in all, and the node is tested after each
      // wait before it is touched again.
      node->sprite_2d()->frame = frame;
      co_await rt::wait(0.08);
      if (!node) co_return;
    }
    node->sprite_2d()->frame = own;
  }
}

}  // namespace game
