/*
 * Runs the deck screen, from building its tiles to handing the chosen pair to the player.
 * setup_starters fills sets_ and tiles_ in table order, and one position, line * 8 + column,
 * indexes both and also picks the coin frames. show_starters slides the screen in and then gives
 * it the input through the menus' state; starter_input moves the selection, buys a locked deck or
 * picks an open one. Picking, or leaving in sv_mode, ends in hide_starters, which sets the state
 * to off. Bought and cleared decks live in the globals, so tiles and details are painted from
 * there.
 */
#include "game/menus/starter_screen.h"

#include "game/game.h"
#include "game/menus/menus_node.h"
#include "game/menus/screen_parts.h"
#include "game/menus/starter_deck_table.h"
#include "game/state/player_data.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/screen.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

constexpr double kShownX = 168;
// Far enough left to hide the whole screen: the back panel starts at -24 and is 8 * 116 + 380 =
// 1308 wide, so its right edge lies at -1400 - 24 + 1308 = -116.
constexpr double kHiddenX = -1400;
constexpr double kTopY = 96;
constexpr double kTileWidth = 104;
constexpr double kTileHeight = 132;
constexpr double kTileGap = 12;
const rt::Color kWhite = rt::Color::hex("#ffffff");
const rt::Color kBlack = rt::Color::hex("#000000");
const rt::Color kUntinted = rt::Color::hex("#8a8a8a");

// A tile's parts; the details panel has the same at twice the size.
rt::Node2D* build_tile(rt::Node& parent, const std::string& name, double size) {
  auto* tile = parent.make_child<rt::Node2D>(name);
  auto* bg = tile->make_child<rt::ColorRect>("BG");
  bg->size = {kTileWidth * size, kTileHeight * size};
  bg->color = kUntinted;
  auto* plate = tile->make_child<rt::ColorRect>("Nameplate");
  // The nameplate fills the bottom 30 units of the tile: y 102 to 132 at size 1, 204 to 264 at
  // size 2.
  plate->position = {0, (kTileHeight - 30) * size};
  plate->size = {kTileWidth * size, 30 * size};
  plate->color = kUntinted;
  auto* label = tile->make_child<rt::RichTextLabel>("Name");
  label->font_size = static_cast<int>(16 * size);
  label->outline_size = 3;
  label->autowrap = false;
  label->position = {6 * size, (kTileHeight - 27) * size};
  for (int coin = 0; coin < 2; ++coin) {
    auto* sprite =
        tile->make_child<rt::Sprite>(coin == 0 ? "Coin1" : "Coin2", StarterScreen::coin_sheet);
    // The sheet is square, so the column count serves for the rows too. Its 7 * 7 = 49 frames are
    // just enough for the blank coin at 0 and two coins for each of 24 decks, the last being 2 *
    // 23 + 2 = 48.
    sprite->hframes = StarterScreen::kCoinSheetColumns;
    sprite->vframes = StarterScreen::kCoinSheetColumns;
    sprite->position = {(30 + coin * 44) * size, 40 * size};
    sprite->scale = {1.25 * size, 1.25 * size};
  }
  auto* badge = tile->make_child<rt::Sprite>("Badge", StarterScreen::cleared_mark);
  badge->position = {(kTileWidth - 20) * size, 80 * size};
  badge->scale = {1.5 * size, 1.5 * size};
  auto* selector = tile->make_child<rt::ColorRect>("Selector");
  // A strip 4 high above the tile that sticks out 4 on both sides; these margins do not grow with
  // the size.
  selector->position = {-4, -4};
  selector->size = {kTileWidth * size + 8, 4};
  selector->color = rt::Color::hex("#f8f8f8");
  selector->hide();
  return tile;
}

rt::Color light_shade(const Game& game, const Unit& unit) {
  return rt::Color::hex(game.vesl_types.color(unit->rix.color, Shade::light).c_str());
}

// A coin's "loop": a turn about its upright axis every two seconds, `lead_in` into the period.
std::shared_ptr<rt::Tween> spin_coin(rt::Sprite* coin, double lead_in) {
  // The height is the reference because the turn changes only x. A tween killed halfway leaves x
  // narrow, so x is restored before the new turn starts.
  const double width = coin->scale.y;
  coin->scale.x = width;
  auto tween = rt::create_tween(coin);
  tween->set_loops();
  // The loop repeats the lead-in too, so the closing pause is shortened by the same amount and the
  // period stays at 2 s: 0.4 + 0.25 + 0.25 + 1.1 for the second coins. Otherwise the two coins
  // would drift apart.
  if (lead_in > 0) tween->tween_interval(lead_in);
  tween->tween_property(coin, &rt::Node2D::scale, rt::Vec2{0.1 * width, width}, 0.25);
  tween->tween_property(coin, &rt::Node2D::scale, rt::Vec2{width, width}, 0.25);
  tween->tween_interval(1.5 - lead_in);
  return tween;
}

}  // namespace

StarterScreen::StarterScreen() : rt::Node2D("Starters") {
  position = {kHiddenX, kTopY};
  hide();
  auto* back = make_child<rt::ColorRect>("Back");
  back->position = {-24, -24};
  back->size = {kColumns * (kTileWidth + kTileGap) + 380, 3 * (kTileHeight + kTileGap) + 60};
  back->color = rt::Color::hex("#181c28f0");
  bp_label_ = make_child<rt::Label>("BP");
  bp_label_->font_size = 28;
  bp_label_->outline_size = 3;
  bp_label_->position = {kColumns * (kTileWidth + kTileGap) + 20, -12};
  details_ = build_tile(*this, "Details", 2);
  details_->position = {kColumns * (kTileWidth + kTileGap) + 20, 40};
  // Local to the panel, 20 below its double-size tile, which is 264 high.
  details_->make_child<rt::Node2D>("Units")->position = {0, 2 * kTileHeight + 20};
}

MenusNode& StarterScreen::menus() const {
  // The cast is unchecked, so this screen must be a direct child of a MenusNode.
  return *static_cast<MenusNode*>(parent());
}

rt::Node2D* StarterScreen::tile(int position) const {
  // A position outside the tiles, or a call before setup_starters, gives null.
  return position >= 0 && position < static_cast<int>(tiles_.size()) ? tiles_[position] : nullptr;
}

bool StarterScreen::unlocked(int position) const {
  // A deck without an entry counts as locked. The position is not checked, so it must be a valid
  // index into sets_.
  return Game::of(*this).globals.decks_unlocked.get(sets_[position].key, false);
}

void StarterScreen::setup_starters() {
  Game& game = Game::of(*this);
  update_bp_label();
  int position = 0;
  // Sets and tiles are appended together, which keeps their indexes equal to the table row. A
  // second run would add the decks again behind the first ones.
  for (const StarterDeckRow& row : starter_deck_rows()) {
    StarterSet set{std::string(row.key), std::string(row.name), row.cost, {}, row.formation};
    set.vels[0] = game.globals.generate_vesling(set.key, row.lead_level);
    set.vels[1] = game.globals.generate_vesling(std::string(row.second), row.second_level);
    sets_.push_back(std::move(set));
    rt::Node2D* tile = build_tile(*this, "Deck" + std::to_string(position), 1);
    tile->position = {(position % kColumns) * (kTileWidth + kTileGap),
                      (position / kColumns) * (kTileHeight + kTileGap)};
    tiles_.push_back(tile);
    paint_tile(*tile, position, unlocked(position));
    ++position;
  }
  // Needs the finished tile list, so it comes after the loop.
  coin_shine();
}

// A locked deck shows blank coins and "???"; an open one its name, its coins in its units'
// colours and the cycle of its background.
void StarterScreen::paint_tile(rt::Node2D& tile, int position, bool open) {
  const Game& game = Game::of(*this);
  const StarterSet& set = sets_[position];
  auto* coin1 = tile.find_as<rt::Sprite>("Coin1");
  auto* coin2 = tile.find_as<rt::Sprite>("Coin2");
  coin1->frame = open ? 2 * position + 1 : 0;
  coin2->frame = open ? 2 * position + 2 : 0;
  coin1->modulate = open ? light_shade(game, set.vels[0]) : kWhite;
  coin2->modulate = open ? light_shade(game, set.vels[1]) : kWhite;
  tile.find_as<rt::RichTextLabel>("Name")->text = open ? set.name : "???";
  tile.find_as<rt::Sprite>("Badge")->modulate =
      game.globals.decks_cleared.get(set.key, false) ? kWhite : kBlack;
  // A locked tile keeps its grey parts. The background loop starts once per tile, here during
  // set-up for an open deck or later when the deck is bought.
  if (!open) return;
  const rt::Color lead = light_shade(game, set.vels[0]);
  tile.find_as<rt::ColorRect>("Nameplate")->color = lead;
  // The loop outlives this call, so it holds a Ref that turns empty when the node goes away.
  rt::Ref<rt::ColorRect> bg(tile.find_as<rt::ColorRect>("BG"));
  rt::start(&tile, setup_deck_bg(bg, lead, light_shade(game, set.vels[1])));
}

// The colours are taken by value because the coroutine goes on long after its caller has returned.
// The lead colour stays for 8 s, and each later 7 s wait includes the 1 s fade started just before
// it, which leaves 6 s of steady colour. A full cycle after the start takes 14 s. The node is
// checked after every wait, since it may have been freed meanwhile.
rt::Task<> setup_deck_bg(rt::Ref<rt::ColorRect> bg, rt::Color lead, rt::Color second) {
  if (!bg) co_return;
  bg->color = lead;
  co_await rt::wait(8);
  while (bg) {
    auto there = rt::create_tween(bg.get());
    there->tween_property(bg.get(), &rt::ColorRect::color, second, 1);
    co_await rt::wait(7);
    if (!bg) co_return;
    auto back = rt::create_tween(bg.get());
    back->tween_property(bg.get(), &rt::ColorRect::color, lead, 1);
    co_await rt::wait(7);
  }
}

// Every open coin turns in step: first coins together, the second coins 0.4 s behind.
void StarterScreen::coin_shine() {
  // Old tweens are stopped first, or two would drive the same coin. Restarting all of them also
  // brings a newly bought deck's coins into step with the rest.
  for (const auto& shine : shines_) shine->kill();
  shines_.clear();
  std::vector<rt::Node2D*> shown;
  for (int position = 0; position < static_cast<int>(tiles_.size()); ++position)
    if (unlocked(position)) shown.push_back(tiles_[position]);
  // The details panel always takes part, even while it shows a locked deck's blank coins.
  shown.push_back(details_);
  for (rt::Node2D* tile : shown) {
    shines_.push_back(spin_coin(tile->find_as<rt::Sprite>("Coin1"), 0));
    shines_.push_back(spin_coin(tile->find_as<rt::Sprite>("Coin2"), 0.4));
  }
}

rt::Task<> StarterScreen::show_starters() {
  rt::Ref<StarterScreen> self(this);
  Globals& globals = Game::of(*this).globals;
  MenusNode& m = menus();
  if (!globals.test_mode && !globals.sv_mode) set_walker_free(globals, false);
  m.hide_hud();
  update_bp_label();
  show();
  auto slide = rt::create_tween(this);
  slide->tween_position(this, {kShownX, kTopY}, 0.2);
  // Matches the length of the slide. The screen may be gone afterwards, so from here on everything
  // goes through self.
  co_await rt::wait(0.2);
  if (!self) co_return;
  // Selector and details are ready before the state changes, because that state is what opens the
  // input.
  self->select_starter(true);
  self->update_deck_details();
  self->menus().state = UiState::starter;
}

// The state turns off at once, while the slide still has 0.3 s to run. The screen is only parked
// to the left; it is not hidden.
void StarterScreen::hide_starters() {
  MenusNode& m = menus();
  select_starter(false);
  auto slide = rt::create_tween(this);
  slide->tween_position(this, {kHiddenX, kTopY}, 0.3);
  m.show_hud();
  m.state = UiState::off;
}

void StarterScreen::starter_input() {
  MenusNode& m = menus();
  if (m.just_pressed(rt::Action::Accept)) {
    // Accept picks an open deck and tries to buy a locked one, so a fresh purchase needs a second
    // press to be picked. Picking closes the screen, hence the return before the direction keys.
    if (unlocked(selected())) {
      m.play_accept_SE();
      pick_starter(selected());
      return;
    }
    buy_starter(selected());
  }
  if (m.just_pressed(rt::Action::right)) {
    m.play_cursor_SE();
    move_to((starter_index_ + 1) % kColumns, starter_line_);
  }
  if (m.just_pressed(rt::Action::left)) {
    m.play_cursor_SE();
    // Columns wrap around. Adding kColumns first keeps the left step from going negative: column 0
    // becomes (0 + 8 - 1) % 8 = 7.
    move_to((starter_index_ + kColumns - 1) % kColumns, starter_line_);
  }
  if (m.just_pressed(rt::Action::down)) {
    m.play_cursor_SE();
    // Lines stop at the edges instead of wrapping; the cursor sound plays either way.
    if (starter_line_ < kRows - 1) move_to(starter_index_, starter_line_ + 1);
  }
  if (m.just_pressed(rt::Action::up)) {
    m.play_cursor_SE();
    if (starter_line_ > 0) move_to(starter_index_, starter_line_ - 1);
  }
  if (m.held(rt::Action::Cancel) && Game::of(*this).globals.sv_mode) close_without_pick();
}

void StarterScreen::move_to(int column, int line) {
  // The old selector has to be hidden before the indexes change, as select_starter works on the
  // current selection.
  select_starter(false);
  starter_index_ = column;
  starter_line_ = line;
  select_starter(true);
  update_deck_details();
}

void StarterScreen::select_starter(bool on) {
  tiles_[selected()]->find_as<rt::Node2D>("Selector")->set_visible(on);
}

// The pair is added to whatever the box already holds, while the party is replaced. hide_starters
// already turns the state off, but nothing here waits, so the party is filled before this function
// returns.
void StarterScreen::pick_starter(int position) {
  Globals& globals = Game::of(*this).globals;
  const StarterSet& set = sets_[position];
  globals.deck_selected = set.key;
  const UnitList box = screen_box(globals);
  for (const Unit& unit : set.vels) box->push_back(unit);
  hide_starters();
  set_player_party(set);
  MenusNode& m = menus();
  m.setup_party_menu();
  rt::start(&m, m.refresh_formation_after(0.1));
}

void StarterScreen::set_player_party(const StarterSet& set) {
  const SharedParty party = screen_party(Game::of(*this).globals);
  // Emptying all the places first leaves just the pair. For THICKET the formation {1, 4} puts
  // verdik in the middle of the front row and smokit in the middle of the back row.
  party->fill(nullptr);
  (*party)[set.formation[0]] = set.vels[0];
  (*party)[set.formation[1]] = set.vels[1];
}

// Emptying the box is how the opener learns that no deck was picked.
void StarterScreen::close_without_pick() {
  Globals& globals = Game::of(*this).globals;
  globals.sv_box->clear();
  globals.sv_party->fill(nullptr);
  hide_starters();
}

void StarterScreen::buy_starter(int position) {
  Globals& globals = Game::of(*this).globals;
  MenusNode& m = menus();
  const StarterSet& set = sets_[position];
  // An exact match is enough: 3 BP buy a deck that costs 3 and leave 0.
  if (globals.player_bp < set.cost) {
    m.play_buzzer_SE();
    rt::start(this, refuse_unlock());
    return;
  }
  m.play_accept_SE();
  globals.player_bp -= set.cost;
  update_bp_label();
  // The unlock is stored before the coins and details are refreshed, because both ask unlocked()
  // and would otherwise still treat the deck as locked.
  globals.decks_unlocked.set(set.key, true);
  paint_tile(*tiles_[position], position, true);
  coin_shine();
  update_deck_details();
}

rt::Task<> StarterScreen::refuse_unlock() {
  rt::Ref<StarterScreen> self(this);
  // The locked state keeps further presses out until the short wait is over; then the input
  // returns to this screen.
  menus().state = UiState::locked;
  shake_refused(details_->find_as<rt::RichTextLabel>("Name"), kWhite, 0.1);
  co_await rt::wait(0.2);
  if (self) self->menus().state = UiState::starter;
}

void StarterScreen::update_deck_details() {
  const Game& game = Game::of(*this);
  const int position = selected();
  const StarterSet& set = sets_[position];
  const bool open = unlocked(position);
  rt::Node* units = details_->find("Units");
  clear_children(*units);
  auto* name = details_->find_as<rt::RichTextLabel>("Name");
  auto* coin1 = details_->find_as<rt::Sprite>("Coin1");
  auto* coin2 = details_->find_as<rt::Sprite>("Coin2");
  coin1->frame = open ? 2 * position + 1 : 0;
  coin2->frame = open ? 2 * position + 2 : 0;
  coin1->modulate = open ? light_shade(game, set.vels[0]) : kWhite;
  coin2->modulate = open ? light_shade(game, set.vels[1]) : kWhite;
  const rt::Color shade = open ? light_shade(game, set.vels[0]) : kUntinted;
  details_->find_as<rt::ColorRect>("BG")->color = shade;
  details_->find_as<rt::ColorRect>("Nameplate")->color = shade;
  details_->find_as<rt::Sprite>("Badge")->modulate =
      open && game.globals.decks_cleared.get(set.key, false) ? kWhite : kBlack;
  name->color = kWhite;
  if (!open) {
    // Blue when the player can pay, red when not: a cost of 3 with 2 BP reads "$3" in red. A
    // locked deck returns here and lists no units.
    const char* price = set.cost <= game.globals.player_bp ? "#7ac6ff" : "#e64039";
    name->text = std::string("Unlock: [color=") + price + "]$" + std::to_string(set.cost);
    return;
  }
  name->text = set.name;
  double y = 0;
  for (const Unit& unit : set.vels) {
    add_unit_row(*units, game, *unit, y);
    y += 56;
  }
}

void StarterScreen::update_bp_label() {
  bp_label_->text = "$" + std::to_string(Game::of(*this).globals.player_bp);
}

}  // namespace game
