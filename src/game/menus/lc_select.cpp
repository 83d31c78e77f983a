/*
 * Shows the League Challenge characters in a grid with a preview beside it, sells locked ones for
 * player_bp and starts a run with an unlocked one. ready builds the nodes, fills character_list
 * and the grid from the catalogue and starts the preview's walk; process reads input while the
 * state is `select`. A move ends in update_selector, which corrects the index and redraws the
 * preview, while Accept leads to buy_character or pick_character depending on LC_unlocked. What is
 * unlocked, cleared or revealed is read from Globals at each redraw. Nodes are found by name, so
 * the lookups must match the names given at creation.
 */
#include "game/menus/lc_select.h"

#include <cctype>

#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/menus/menu_input.h"
#include "game/menus/run_flags.h"
#include "game/menus/screen_parts.h"
#include "game/menus/title_scene.h"
#include "game/state/character_sheet.h"
#include "game/state/core_scene.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// Badges of 16 x 16 in seven columns and six rows; frame 0 is clear.
constexpr const char* kBadgeSheet = "Files/Sprites/badges.png";
constexpr int kBadgeColumns = 7;
constexpr int kBadgeRows = 6;

// The grid fills the left of the panel, the preview its right.
constexpr rt::Vec2 kGridOrigin{104, 150};
constexpr double kCellPitch = 66;
constexpr double kCellSize = 60;
constexpr rt::Vec2 kPreviewOrigin{940, 130};
constexpr double kPreviewWidth = 480;

const rt::Color kClear(1, 1, 1, 0);
const rt::Color kNearBlack(0.01f, 0.01f, 0.01f, 1);
const rt::Color kBlack(0, 0, 0, 1);
const rt::Color kWhite(1, 1, 1, 1);
const rt::Color kRefusedRed = rt::Color::hex("#e60000");

// A character of the grid whose reveal waits for a flag of the persistent progress.
struct HiddenCharacter {
  const char* key;
  const char* flag;
};
constexpr HiddenCharacter kHiddenCharacters[] = {
    {"Hazen", "hazen"}, {"Mordane", "mordane"}, {"Varkul", "varkul"}};

std::string title_case(const std::string& key) {
  std::string out = key;
  bool word_start = true;
  for (char& c : out) {
    // toupper and tolower are undefined for most negative values, which a plain char can hold,
    // hence the cast.
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(word_start ? std::toupper(u) : std::tolower(u));
    // Only a space starts a new word: "RED fox-cub" becomes "Red Fox-cub".
    word_start = c == ' ';
  }
  return out;
}

// A character's sheet; a blank cell and the empty preview have none, so they draw nothing and
// ask for no file.
std::string character_sheet(const std::string& key) {
  return key.empty() || LcPools::is_blank(key) ? std::string() : character_sheet_path(key);
}

rt::Sprite* character_sprite(rt::Node& parent, const char* name, const std::string& key) {
  auto* sprite = parent.make_child<rt::Sprite>(name, character_sheet(key));
  sprite->hframes = kCharacterSheetColumns;
  sprite->vframes = kCharacterSheetRows;
  sprite->frame = facing_frames(Facing::down).stand;
  return sprite;
}

rt::Sprite* badge_sprite(rt::Node& parent, int frame) {
  auto* badge = parent.make_child<rt::Sprite>("Badge", kBadgeSheet);
  badge->hframes = kBadgeColumns;
  badge->vframes = kBadgeRows;
  badge->frame = frame;
  return badge;
}

// Four thin bars around a cell.
void add_frame(rt::Node& parent, double size, double thickness, rt::Color color) {
  const double far = size - thickness;
  const rt::Vec2 origins[] = {{0, 0}, {0, far}, {0, 0}, {far, 0}};
  const rt::Vec2 sizes[] = {
      {size, thickness}, {size, thickness}, {thickness, size}, {thickness, size}};
  for (int side = 0; side < 4; ++side)
    parent.make_child<rt::ColorRect>("Edge", sizes[side], color)->position = origins[side];
}

}  // namespace

LcSelect::LcSelect() : rt::Node2D("LcSelect") {
  make_child<LcData>();
  set_frame_callbacks(true);
}

bool LcSelect::is_hidden(const std::string& key, const Globals& globals) {
  // A flag that was never set reads as false, so these characters stay hidden until it is set;
  // keys outside the table are never hidden.
  for (const HiddenCharacter& hidden : kHiddenCharacters)
    if (key == hidden.key) return !globals.event_flags.get(hidden.flag, false);
  return false;
}

const LcPools& LcSelect::pools() const {
  return find_as<LcData>("LCData")->catalogue;
}

TitleScene* LcSelect::title() const {
  // Null when the parent is not a TitleScene; the callers check for that and then only go without
  // sound.
  return dynamic_cast<TitleScene*>(parent());
}

void LcSelect::ready() {
  build_panels();
  update_bp_label();
  setup_character_select();
  rt::start(this, animate_character_preview());
  rt::start(this, take_input_soon());
}

rt::Task<> LcSelect::take_input_soon() {
  co_await rt::wait(0.3);
  state = LcSelectState::select;
}

void LcSelect::build_panels() {
  make_child<rt::ColorRect>("Backing", rt::Vec2{1400, 740}, rt::Color::hex("#141a2bee"))
      ->position = {68, 62};
  add_label(*this, "Heading", "LEAGUE CHALLENGE", {104, 84}, 40);
  add_label(*this, "BP", "", {690, 88}, 34)->color = rt::Color::hex("#7ac6ff");
  add_label(*this, "Hint", "Z: choose or unlock     X: back", {104, 752}, 22)->color =
      rt::Color::hex("#9aa3b5");
  make_child<rt::Node2D>("Grid")->position = kGridOrigin;
  auto* selector = make_child<rt::Node2D>("Selector");
  add_frame(*selector, kCellSize + 8, 4, rt::Color::hex("#f2c14e"));

  auto* preview = make_child<rt::Node2D>("Preview");
  preview->position = kPreviewOrigin;
  preview->make_child<rt::ColorRect>("Background", rt::Vec2{kPreviewWidth, 300}, kWhite);
  // The light is the lit floor the character stands on.
  auto* light = preview->make_child<rt::ColorRect>("Light", rt::Vec2{260, 26}, kWhite);
  light->position = {(kPreviewWidth - 260) / 2, 236};
  // The alpha sits in self_modulate, so update_deck_details can set `color` from the tint and the
  // light stays translucent.
  light->self_modulate = rt::Color(1, 1, 1, 0.6f);
  auto* portrait = character_sprite(*preview, "Portrait", "");
  portrait->position = {kPreviewWidth / 2, 140};
  portrait->scale = {3.5, 3.5};
  auto* badge = badge_sprite(*preview, 0);
  badge->position = {kPreviewWidth - 44, 44};
  badge->scale = {3, 3};
  preview->make_child<rt::ColorRect>("Nameplate", rt::Vec2{kPreviewWidth, 56}, kWhite)->position = {
      0, 312};
  auto* label = preview->make_child<rt::RichTextLabel>("Label");
  label->position = {20, 322};
  label->size = {kPreviewWidth - 40, 40};
  label->font_size = 30;
  label->outline_size = 3;
  preview->make_child<rt::Node2D>("Starters")->position = {10, 390};
}

// Appends to character_list without clearing it, so a second call would list each character twice.
void LcSelect::setup_character_select() {
  for (const auto& [key, data] : pools()) {
    if (key == LcPools::kKalvothKey) continue;
    // The key is listed before its cell is made, because add_cell ends in dress_cell, which reads
    // it back from character_list. The skipped key takes no index, so cell numbers follow
    // character_list and not the catalogue.
    character_list.push_back(key);
    add_cell(key, static_cast<int>(character_list.size()) - 1);
  }
  selector_index = 0;
  update_selector();
}

void LcSelect::add_cell(const std::string& key, int index) {
  auto* cell = find("Grid")->make_child<rt::Node2D>("Cell" + std::to_string(index));
  cell->position = {kCellPitch * (index % kColumns), kCellPitch * (index / kColumns)};
  cell->make_child<rt::ColorRect>("Frame", rt::Vec2{kCellSize, kCellSize},
                                  rt::Color::hex("#28324d"));
  auto* portrait = character_sprite(*cell, "Portrait", key);
  portrait->position = {kCellSize / 2, kCellSize / 2};
  portrait->scale = {0.85, 0.85};
  auto* badge = badge_sprite(*cell, pools().at(key).badge);
  badge->position = {kCellSize - 10, kCellSize - 10};
  dress_cell(index);
}

// Brings a cell in line with Globals, both when it is built and after a purchase. A key absent
// from LC_unlocked or LC_cleared counts as false, giving a dark portrait or a black badge. An
// invisible cell keeps its place in the grid.
void LcSelect::dress_cell(int index) {
  const Globals& globals = Game::of(*this).globals;
  const std::string& key = character_list.at(index);
  auto* cell = find_as<rt::Node2D>("Grid/Cell" + std::to_string(index));
  const bool invisible = LcPools::is_blank(key) || is_hidden(key, globals);
  cell->modulate = invisible ? kClear : kWhite;
  cell->find_as<rt::Sprite>("Portrait")->self_modulate =
      globals.LC_unlocked.get(key, false) ? kWhite : kNearBlack;
  cell->find_as<rt::Sprite>("Badge")->self_modulate =
      globals.LC_cleared.get(key, false) ? kWhite : kBlack;
}

void LcSelect::update_bp_label() {
  find_as<rt::Label>("BP")->text = "$" + std::to_string(Game::of(*this).globals.player_bp);
}

void LcSelect::process(double) {
  if (state == LcSelectState::select) selector_input();
}

void LcSelect::selector_input() {
  const int cells = static_cast<int>(character_list.size());
  const int column = selector_index % kColumns;
  auto cursor = [this] {
    if (TitleScene* owner = title()) owner->play_cursor_SE();
  };
  if (just_pressed(*this, rt::Action::Accept)) {
    const std::string& key = selected_key();
    const Globals& globals = Game::of(*this).globals;
    // The selector can stand on an invisible cell, so Accept has to test for one itself; it then
    // does nothing, not even a sound.
    if (LcPools::is_blank(key) || is_hidden(key, globals)) return;
    if (globals.LC_unlocked.get(key, false))
      pick_character();
    else
      rt::start(this, buy_character());
    return;
  }
  if (just_pressed(*this, rt::Action::right)) {
    cursor();
    // Left and right wrap within the row. In a short last row this can point past the end, which
    // update_selector turns into 0.
    selector_index += column == kColumns - 1 ? -(kColumns - 1) : 1;
  } else if (just_pressed(*this, rt::Action::left)) {
    cursor();
    selector_index += column == 0 ? kColumns - 1 : -1;
  } else if (just_pressed(*this, rt::Action::down)) {
    cursor();
    // If there were 6 columns and 20 cells, down from 12 would reach 18, but from 13 it would
    // reach 19, which is not below cells - 1, so it goes to column 1 of the top row.
    selector_index = selector_index + kColumns < cells - 1 ? selector_index + kColumns : column;
  } else if (just_pressed(*this, rt::Action::up)) {
    cursor();
    // Up from the top row jumps to the last row in the same column: with the same numbers, 0 goes
    // to 0 + 6 * 3 = 18, while 4 goes to 22 and update_selector resets it to 0.
    selector_index = selector_index - kColumns >= 0
                         ? selector_index - kColumns
                         : selector_index + kColumns * ((cells - 1) / kColumns);
  } else {
    return;
  }
  update_selector();
}

void LcSelect::update_selector() {
  // The last entry of character_list can't be selected: its index counts as out of range like
  // anything beyond it, and the selector returns to the first cell. Down uses the same limit.
  if (selector_index >= static_cast<int>(character_list.size()) - 1) selector_index = 0;
  find_as<rt::Node2D>("Selector")->position =
      kGridOrigin + rt::Vec2{kCellPitch * (selector_index % kColumns) - 4,
                             kCellPitch * (selector_index / kColumns) - 4};
  update_deck_details();
}

void LcSelect::update_deck_details() {
  const Globals& globals = Game::of(*this).globals;
  auto* preview = find_as<rt::Node2D>("Preview");
  // The old rows go before anything else, so a hidden or locked character shows no starters.
  // Removing a child moves the rest up, so child 0 is taken until none is left.
  rt::Node* starters = preview->find("Starters");
  while (starters->child_count() > 0) starters->remove_child(starters->child(0));
  const std::string& key = selected_key();
  const bool shown = !LcPools::is_blank(key) && !is_hidden(key, globals);
  auto* portrait = preview->find_as<rt::Sprite>("Portrait");
  auto* label = preview->find_as<rt::RichTextLabel>("Label");
  auto* badge = preview->find_as<rt::Sprite>("Badge");
  auto* light = preview->find_as<rt::ColorRect>("Light");
  for (rt::Node2D* part : std::initializer_list<rt::Node2D*>{portrait, label, badge, light})
    part->set_visible(shown);
  auto* background = preview->find_as<rt::ColorRect>("Background");
  auto* nameplate = preview->find_as<rt::ColorRect>("Nameplate");
  if (!shown) return;
  const LcCharacterData& data = pools().at(key);
  portrait->texture = character_sheet(key);
  badge->frame = data.badge;
  badge->self_modulate = globals.LC_cleared.get(key, false) ? kWhite : kBlack;
  // A locked character shows only a silhouette, its badge and its price; the return below comes
  // before the name and starters are filled in.
  if (!globals.LC_unlocked.get(key, false)) {
    portrait->self_modulate = kNearBlack;
    light->color = kNearBlack;
    background->color = nameplate->color = kWhite;
    const char* price_colour = data.cost > globals.player_bp ? "#e64039" : "#7ac6ff";
    label->text = std::string("Unlock: [color=") + price_colour + "]$" + std::to_string(data.cost);
    return;
  }
  const rt::Color tint = data.tint();
  portrait->self_modulate = kWhite;
  background->color = nameplate->color = tint;
  // The lit floor is the tint halfway to white.
  light->color = {(tint.r + 1) / 2, (tint.g + 1) / 2, (tint.b + 1) / 2, tint.a};
  label->text = title_case(key);
  for (std::size_t i = 0; i < data.starters.size(); ++i)
    add_starter_row(data.starters[i], static_cast<int>(i));
}

void LcSelect::add_starter_row(const LcStarter& starter, int index) {
  const SpeciesRecord& species = Game::of(*this).vslg.rix(starter.species);
  auto* row = find("Preview/Starters")->make_child<rt::Node2D>("Row" + std::to_string(index));
  row->position = {0, 62.0 * index};
  row->make_child<rt::ColorRect>("Back", rt::Vec2{kPreviewWidth - 20, 56},
                                 rt::Color::hex("#1f273d"));
  auto* sprite = row->make_child<rt::Sprite>("Sprite", creature_sheet);
  sprite->hframes = 40;
  sprite->vframes = 32;
  sprite->frame = species.sprite;
  sprite->position = {34, 28};
  sprite->scale = {1.5, 1.5};
  auto* name = add_label(*row, "Label", species.name, {76, 12}, 26);
  // The cast comes before the subtraction because size() is unsigned and a short name would wrap
  // to a huge number. Each character beyond 10 narrows the label by 4%: 15 characters give 1 -
  // 0.04 * 5 = 0.8.
  const int extra = static_cast<int>(species.name.size()) - 10;
  if (extra > 0) name->scale.x = 1 - 0.04 * extra;
  add_label(*row, "Level", "lv" + std::to_string(starter.level), {340, 14}, 24);
  auto* colour = row->make_child<rt::Sprite>("Color", colour_icon_path(species.color));
  colour->position = {430, 28};
  colour->scale = {2, 2};
}

rt::Task<> LcSelect::animate_character_preview() {
  // Runs without end and changes only the frame, so update_deck_details can swap the texture at
  // any moment without restarting the walk.
  for (std::size_t step = 0;; step = (step + 1) % std::size(kWalkFrames)) {
    find_as<rt::Sprite>("Preview/Portrait")->frame = kWalkFrames[step];
    co_await rt::wait(kWalkStep);
  }
}

rt::Task<> LcSelect::buy_character() {
  Globals& globals = Game::of(*this).globals;
  const std::string key = selected_key();
  if (is_hidden(key, globals)) co_return;
  const LcCharacterData& data = pools().at(key);
  TitleScene* owner = title();
  if (data.cost > globals.player_bp) {
    if (owner) owner->play_buzzer_SE();
    // Stops process from reading input during the shake, so another Accept can't start a second
    // one while the label is off its resting place.
    state = LcSelectState::locked;
    auto* label = find_as<rt::RichTextLabel>("Preview/Label");
    label->modulate = kRefusedRed;
    const rt::Vec2 rest = label->position;
    auto shake = rt::create_tween(this);
    // The steps run in sequence: 4 to the right by 0.1 s, back by 0.2 s, then red to white by 0.3
    // s. Input returns after 0.2 s, while the colour is still fading.
    shake->tween_position(label, rest + rt::Vec2{4, 0}, 0.1);
    shake->tween_position(label, rest, 0.1);
    shake->tween_modulate(label, kWhite, 0.1);
    co_await rt::wait(0.2);
    state = LcSelectState::select;
    co_return;
  }
  if (owner) owner->play_accept_SE();
  // The cost is at most player_bp here, so paying can't take the balance below zero. Nothing from
  // here on waits, so payment, unlock and redraw happen in one go. The character isn't picked yet:
  // with LC_unlocked set, the next Accept does that.
  globals.player_bp -= data.cost;
  globals.LC_unlocked.set(key, true);
  update_bp_label();
  dress_cell(selector_index);
  update_deck_details();
}

void LcSelect::pick_character() {
  Globals& globals = Game::of(*this).globals;
  if (TitleScene* owner = title()) owner->play_accept_SE();
  // The choice and the run flags are stored before the scene change is asked for, so the level can
  // find them in Globals.
  globals.lc_selected = globals.LC_character = selected_key();
  set_run_flags(globals, kLeagueChallengeRun);
  // Keeps process from reading a second Accept while the scene changes.
  state = LcSelectState::locked;
  if (auto* core = dynamic_cast<CoreScene*>(globals.core.get()))
    core->change_scene(level_scene_path);
}

}  // namespace game
