// The traders of the NPC data node: four gym leaders who, on an event code "2", offer one of
// their own prepared units for a unit of a species they ask for.
#include <string_view>

#include "game/game.h"
#include "game/opponents/npc_data.h"
#include "game/state/hub_interface.h"
#include "game/state/player_data.h"
#include "runtime/anim/tween.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/random/random.h"

namespace game {
namespace {

struct PreparedUnit {
  std::string_view species;
  int level;
};

// Each trader's units for stage 0, stage 1 and stages 2 and 3, all of the trader's colour, and
// the element of its "2" script that holds the offer line.
struct TraderRow {
  std::string_view key;
  std::array<PreparedUnit, 3> units;
  std::size_t offer_page;
};

// clang-format off
constexpr TraderRow kTraders[] = {
    {"Vessa",   {{{"flintoad", 4}, {"blazetoad", 5}, {"magmantis", 7}}}, 0},
    {"Pimlo",   {{{"bloomboar", 2}, {"thornback", 5}, {"gladewing", 7}}}, 0},
    {"Lunette", {{{"mossmouse", 4}, {"leafshade", 5}, {"sylvanix", 7}}}, 1},
    {"Oriane",  {{{"frostnip", 2}, {"frostfang", 4}, {"frostfang", 6}}}, 1},
};
// clang-format on

std::string fill_names(std::string line, const std::string& wanted, const std::string& offered) {
  for (const auto& [mark, name] :
       {std::pair<std::string_view, const std::string&>{"{0}", wanted}, {"{1}", offered}}) {
    // The search resumes behind the inserted name, so a name that itself contained the mark could
    // not loop forever. With "flintoad" and "magmantis", "{0} for {1}" becomes "flintoad for
    // magmantis".
    for (std::size_t at = line.find(mark); at != std::string::npos;
         at = line.find(mark, at + name.size()))
      line.replace(at, mark.size(), name);
  }
  return line;
}

// Null when no player is registered or the registered node is not a hub player; callers must
// check.
HubPlayerInterface* hub_player(const Globals& globals) {
  return dynamic_cast<HubPlayerInterface*>(globals.player.get());
}

// Without a hub player the answer is false, so a wait for the player to be freed ends instead of
// hanging.
bool player_locked(const Globals& globals) {
  const HubPlayerInterface* player = hub_player(globals);
  return player && !player->is_free();
}

const NpcActorInterface* enemy_actor(const Globals& globals) {
  return dynamic_cast<const NpcActorInterface*>(globals.enemy.get());
}

}  // namespace

// Must run before draw_trade, which dereferences the trader it looks up. Each of the four traders
// gets three units, and each unit draws from the game's random stream, so reordering kTraders
// changes which numbers every later unit gets.
void NpcData::prepare_traders() {
  Globals& globals = Game::of(*this).globals;
  for (const TraderRow& row : kTraders) {
    Trader trader;
    for (std::size_t i = 0; i < row.units.size(); ++i)
      trader.trade_vels[i] =
          globals.generate_vesling(std::string(row.units[i].species), row.units[i].level);
    // The stage-0 unit is the standing offer; draw_trade replaces it only from stage 1 on.
    trader.offer = trader.trade_vels[0];
    traders.set(row.key, trader);
  }
}

rt::Task<> NpcData::setup_trades() {
  co_await rt::wait(0.1);
  // The player and the hotel are looked up after the wait, so objects that registered during it
  // are seen.
  const Globals& globals = Game::of(*this).globals;
  const HubPlayerInterface* player = hub_player(globals);
  // The clone creature owns no units to trade.
  if (player && player->player_name() == "Kalvoth") co_return;
  const int stage = globals.hotel ? globals.hotel->game_level() : 0;
  for (const TraderRow& row : kTraders) draw_trade(std::string(row.key), stage);
}

void NpcData::draw_trade(const std::string& key, int stage) {
  Game& game = Game::of(*this);
  rt::Random& random = game.random().game;
  const PlayerData* run = game.globals.player_data.get();
  Trader& trader = *traders.find(key);
  const TraderRow& row = *std::find_if(std::begin(kTraders), std::end(kTraders),
                                       [&key](const TraderRow& r) { return r.key == key; });

  // Drawn before the box is checked, so this number is used up whether or not there is a choice to
  // make.
  const int draw = static_cast<int>(random.range(1, 100));
  if (stage >= 1) trader.offer = trader.trade_vels[stage == 1 ? 1 : 2];
  static const std::vector<Unit> kNoCards;
  const std::vector<Unit>& box = run ? *run->player_box : kNoCards;
  const std::vector<Unit>& shop =
      game.globals.hotel ? game.globals.hotel->card_shop_stock() : kNoCards;
  // A draw of 70 picks from a filled box and 71 from the shop. An empty box always falls back to
  // the shop, but an empty shop does not fall back to the box.
  const std::vector<Unit>& source = draw <= 70 && !box.empty() ? box : shop;
  // With nothing to ask for, the trader keeps its last request and its page as it stands.
  if (source.empty()) return;
  trader.wants = random.pick(source);
  // This one field is shared by all traders and holds the latest draw, so run_trade_status sets it
  // again for the trader being faced.
  wanted_vel = trader.wants;

  // The text comes from the dialogue table, not from the live script, whose marks are gone after
  // the first fill; a later draw can then insert new names.
  const NpcScript* pristine = find_script(dialogue_table(), key, "2");
  NpcDialogue* scripts = dialogue.find(key);
  NpcScript* offer_script = scripts ? scripts->find("2") : nullptr;
  if (!pristine || !offer_script || row.offer_page >= offer_script->size()) return;
  const std::string* line = (*pristine)[row.offer_page].page();
  if (!line) return;
  (*offer_script)[row.offer_page] =
      fill_names(*line, trader.wants->rix.name, trader.offer->rix.name);
}

void NpcData::show_trade_status() {
  rt::start(this, run_trade_status());
}

rt::Task<> NpcData::run_trade_status() {
  const Globals& globals = Game::of(*this).globals;
  const NpcActorInterface* enemy = enemy_actor(globals);
  const Trader* trader = enemy ? traders.find(enemy->npc_name()) : nullptr;
  MenusInterface* ui = globals.ui.get();
  if (!trader || !ui) co_return;
  // trade_vesling later compares the box with this field, so it has to match the offer on show.
  wanted_vel = trader->wants;
  ui->update_status(trader->offer);
  // Held by weak reference because the panel may be freed while the coroutine waits for a key; it
  // is checked again before sliding back.
  rt::Ref<rt::Node2D> panel(dynamic_cast<rt::Node2D*>(ui->status_menu()));
  if (!panel) co_return;
  rt::create_tween(panel.get())
      ->tween_property(panel.get(), &rt::Node2D::position, rt::Vec2{280, 0}, 0.3);
  rt::Ref<rt::Node> self(this);
  auto answered = [self] {
    // If this node or the input service is gone, the wait counts as answered, so the coroutine
    // cannot poll forever.
    const rt::Input* input = self ? self->tree()->service<rt::Input>() : nullptr;
    return !input || input->is_action_just_pressed(rt::Action::Accept) ||
           input->is_action_just_pressed(rt::Action::Cancel);
  };
  co_await rt::poll_until(answered, 0.01, -1);
  if (!panel) co_return;
  rt::create_tween(panel.get())
      ->tween_property(panel.get(), &rt::Node2D::position, rt::Vec2{596, 0}, 0.3);
}

void NpcData::trade_vesling() {
  Globals& globals = Game::of(*this).globals;
  const NpcActorInterface* enemy = enemy_actor(globals);
  PlayerData* run = globals.player_data.get();
  Trader* trader = enemy ? traders.find(enemy->npc_name()) : nullptr;
  if (!trader || !run) return;
  const std::string key = enemy->npc_name();
  // Saved before the progression is set to "trade1", so that refuse_trade can put it back
  // afterwards.
  const std::string code = entry(key).dialogue;
  Unit given;
  // Any unit of the wanted species will do, not just the record the trader picked; the first one
  // in box order is given away.
  if (wanted_vel)
    for (const Unit& unit : *run->player_box)
      if (unit->species == wanted_vel->species) {
        given = unit;
        break;
      }
  if (!given) {
    update_dialogue_progression(key, "trade1");
    rt::start(this, refuse_trade(key, code));
    return;
  }
  // From here the field names the very unit handed over, which may be another record than the one
  // asked for.
  wanted_vel = given;
  update_dialogue_progression(key, "trade0");
  globals.remove_vesling(given);
  // A unit has just left the box, so the offer always has room.
  rt::start(run, run->get_card(trader->offer));
}

// The trader says why once the closing speech box has freed the player, then offers again.
rt::Task<> NpcData::refuse_trade(std::string trader, std::string code) {
  // The names are taken by value because trade_vesling's own strings are gone once this coroutine
  // has suspended. The node itself is held weakly, and its loss counts as the player being free.
  rt::Ref<rt::Node> self(this);
  auto locked = [self] { return self && player_locked(Game::of(*self).globals); };
  auto freed = [locked] { return !locked(); };
  co_await rt::poll_until(freed, 0.01, -1);
  if (NpcActorInterface* actor = get_npc_node(trader)) {
    actor->set_dialogue_off();
    co_await actor->interact();
  }
  co_await rt::wait(0.1);
  co_await rt::poll_until(freed, 0.01, -1);
  // Restored last, because interact above has to run while "trade1" is still the trader's code.
  update_dialogue_progression(trader, code);
}

}  // namespace game
