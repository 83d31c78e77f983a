#pragma once
// The NPC data of a hub run (`globals.npc`, a child of the hub level, new with every level): the
// progression table, the trainer team table and the dialogue table, and the operations the
// battle, the story events and the dialogue scripts call on them: codes, facings, gifts, prize
// and run health, battle start and battle music, the shops, story events and the traders.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "game/opponents/dialogue_binding.h"
#include "game/opponents/dialogue_table.h"
#include "game/opponents/npc_progression.h"
#include "game/opponents/npc_teams.h"
#include "game/state/npc_interface.h"
#include "runtime/core/task.h"

namespace rt {
class ColorRect;
}

namespace game {

class NpcActorInterface;

class NpcData : public NpcDataInterface, public DialogueActions {
 public:
  explicit NpcData(std::string name = "NpcData") : NpcDataInterface(std::move(name)) {}

  // Both exist from creation; the ready step fills the teams.
  ProgressionTable progression = initial_progression();
  TrainerTeams teams = declared_teams();
  // Empty until the ready step assigns it, a moment after the teams are built. A run's own copy
  // of the table: only the traders' trade pages change during a run. find_script picks the
  // script of a code, and bind_script makes it playable for a speech box.
  DialogueTable dialogue;

  // Registers as `globals.npc`, prepares the traders' units, builds the teams at once, and the
  // dialogue table 0.001 s later.
  void ready() override;

  // ---- what the scripts call (each runs at the end of the frame the speech box reached it)
  // Moves an NPC to a new code; it plays that code's script at its next talk and stands where
  // the code says at its next placement. An unknown key is a data fault (std::out_of_range).
  void update_dialogue_progression(const std::string& npc_key, const std::string& code) override;
  // The actor turns back to its own facing.
  void reset_npc_facing(const std::string& npc_key) override;
  // Locks the menus and the player, counts the battle, hands the team table's own party to the
  // run as the enemy party and adds the battle under the hub's `Battle`, with its music. A key
  // without a party at the stage is refused and changes nothing.
  void start_battle(const std::string& team_key) override;
  // A booster of a colour word ("random" draws one) with its reveal; nothing with a full box.
  void get_booster(const std::string& colour_word) override;
  // Starts a story event; the champion's two events only at the finals, unknown names never.
  void play_cutscene(const std::string& event) override;
  // A unit of a species at a level with the card display; nothing with a full box.
  void get_card(const std::string& species, int level) override;
  // Shows the offered unit of the trader being talked to until Accept or Cancel.
  void show_trade_status() override;
  // Trades the first box unit of the wanted species for the offer, or has the trader refuse.
  void trade_vesling() override;
  // Open the card shop, the item shop and the starter-deck screen of the menus node.
  void show_card_shop() override;
  void show_item_shop() override;
  void show_starters();
  // One of an item for the bag, with its notification.
  void get_item(const std::string& item_key) override;
  // Each makes a guest character selectable in the League Challenge from now on.
  void toggle_hazen() override;
  void toggle_mordane() override;

  // ---- what the battle and the story events call
  void set_dialogue(const std::string& npc_name, std::string code) override {
    update_dialogue_progression(npc_name, code);
  }
  // `result` is "win" or "lose", counted from the NPC's side.
  void add_battle_result(const std::string& npc_name, const std::string& result) override;
  // Pays the waiting prize into the run's money with its notification, and clears it.
  void get_money() override;
  // A lost battle costs 20 run health, 120 at the final stage; never below 0. The new health is
  // stored at once; the HUD's bar then shrinks to it while it flashes.
  void player_lose_hp() override;
  // Five red-white flashes of the HUD's run-health bar, then its colour for the health left:
  // green above 50, red below 25, amber between.
  rt::Task<> flash_player_healthbar();
  // Persistent BP, with its notification.
  void get_bp(int amount);
  // An emote over an actor, 0.8 s in all: the balloon pops up 0.2 s in and shows its emote's two
  // frames twice, 0.15 s each. An emote without frames of its own shows the empty frame.
  rt::Task<> balloon(std::string npc_key, std::string emote);
  // The first actor under the hub's `Actors` with that character key, or null.
  NpcActorInterface* get_npc_node(std::string_view npc_key) const;
  // The music of the battle about to start on the hub's `BattlePlayer`, the hub music silenced
  // but kept in its place. The retro handheld mode keeps the hub music.
  void play_battle_bgm();

  // The party a battle against `team_key` at `stage` fields, or null (refused and logged) when
  // the key has none there.
  SharedParty battle_party(std::string_view team_key, int stage) const {
    return game::battle_party(teams, team_key, stage);
  }

  // ---- the traders (npc_trades.cpp)
  // A trader's prepared units for stage 0, stage 1 and stages 2 and 3, and what it offers and
  // asks for now; the request is empty until the first set-up.
  struct Trader {
    std::array<Unit, 3> trade_vels;
    Unit offer;
    Unit wants;
  };
  KeyedTable<Trader> traders;
  // The request in force: that of the trader whose offer was shown last, and the box unit that
  // goes while a trade goes through.
  Unit wanted_vel;
  // Draws every trader's request anew (from the box, or now and then the card shop; always the
  // shop while the box is empty), takes the stage's offer and writes both names into the
  // trader's offer page, starting again from the table's own wording. Nothing in Kalvoth Mode.
  rt::Task<> setup_trades();

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<NpcData>(*this); }

 private:
  rt::Task<> build_dialogue();
  rt::Task<> relock_player();
  rt::Task<> shrink_health_bar();
  rt::ColorRect* hud_part(const char* name) const;
  double run_health() const;
  rt::Task<> run_trade_status();
  rt::Task<> refuse_trade(std::string trader, std::string code);
  void prepare_traders();
  void draw_trade(const std::string& key, int stage);
  ProgressionEntry& entry(std::string_view npc_key);
};

}  // namespace game
