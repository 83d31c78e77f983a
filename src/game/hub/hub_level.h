#pragma once
// The hub level (`Files/Scenes/Level/level_scene`, registered as `globals.hotel`): the scene of
// every normal, League Challenge and Kalvoth Mode run. It holds the stage, the final stage's
// champion, the two shop stocks, the roster lists and the cursor into the shuffled event list;
// it starts a new run when it becomes ready, writes each stage's roster, restocks the card
// shop, steps the stage clock, picks the stage music and runs the hall's TV.
//
// Its children, reached by path from elsewhere:
//   Battle         the parent of a running battle (a battle runs exactly while it has a child)
//   Actors         the player and every NPC actor
//   BattlePlayer   the battle music; BGMPlayer the hub music
//   NpcData        the run's NPC tables and their operations (`globals.npc`)
//   PlayerData     the run state (`globals.player_data`)
//   UI             the menus node and the HUD (add_menus)
// The tile map with its covers, trigger areas and map objects (`Tiles`, `Covers`, `TransAreas`,
// `Objects`) is added beside them where the constructor says; every use of those nodes here
// looks them up and does nothing while they are missing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/hub/hub_roster.h"
#include "game/state/hub_interface.h"
#include "game/state/shop_interface.h"

namespace game {

class MenusNode;
class NpcData;
class PlayerData;

// The card shop reaches the stock and the booster pulls through HubShopInterface.
class HubLevel : public HubInterface, public HubShopInterface {
 public:
  static constexpr int final_stage = 3;

  HubLevel();

  void ready() override;

  // ---- read by the battle, the menus and the events
  int game_level() const override { return game_level_; }
  std::string champion() const override { return champion_; }
  const std::vector<Unit>& card_shop_stock() const override { return card_shop_stock_; }
  const std::vector<std::string>& item_shop_stock() const { return item_shop_stock_; }
  const RosterLists& roster_lists() const { return lists_; }
  int event_index() const { return lists_.event_index; }
  int loop_index() const { return loop_index_; }

  // ---- the stage roster
  // Writes the codes of the stage, places every NPC actor from them and starts the events'
  // own set-ups, which place their people 0.1 s later.
  void get_active_trainers();

  // ---- shop stock, boosters, stage clock, music
  // Six new cards (colour pulls in a normal run, the character's pool in the League Challenge
  // and Kalvoth Mode).
  void generate_shop_cards() override;
  Unit booster_pull(int booster_index) override;
  // The next stage: new roster, the capture ball and the TV's retro screen put away, and the
  // traders' requests drawn again 0.01 s later. The shop keeps its stock.
  rt::Task<> advance_time();
  // The current stage's hub music from its beginning, at the volume the player already has.
  void set_bgm();
  // Straight to the last stage, with none of the stage advance (the professor's secret battle).
  void skip_to_final_stage() { game_level_ = final_stage; }

  // ---- suspending and resuming
  rt::Value suspend_record() const override;

  // The character played (the walking player's), or "" while there is none.
  std::string player_name() const;

 private:
  rt::Task<> start_new_run();
  rt::Task<> resume_run();
  void refuse_resume();
  rt::Task<> run_setup(EventSetup setup);
  rt::Task<> loop_tv_sprites();
  rt::Task<> set_tv_sprite();
  void setup_every_npc();
  void move_off_map(rt::Node* node) const;
  void move_actor_off_map(const std::string& npc_key);
  void prepare_stage_screen();
  void hide_office_computer();
  NpcData& npc() const { return *npc_; }

  int game_level_ = 0;
  std::string champion_ = "Kestin";
  std::vector<Unit> card_shop_stock_;
  std::vector<std::string> item_shop_stock_ = {"rare_candy", "hp_up", "atk_up",
                                               "speed_up",   "ap_up", "pp_up"};
  RosterLists lists_ = RosterLists::initial();
  int loop_index_ = 0;

  NpcData* npc_ = nullptr;
  PlayerData* run_ = nullptr;
  MenusNode* menus_ = nullptr;
};

}  // namespace game
