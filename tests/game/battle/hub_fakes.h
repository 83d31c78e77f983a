#pragma once
// Recording fakes of what the battle calls after a hub battle: the hub level with its music
// players, the NPC data, the opponent's actor and the walking player. Each registers itself
// like the real node does; the menus and the cutscene director are the game state's fakes.
#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state/fakes.h"
#include "game/state/npc_interface.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/render/sprite.h"

namespace game::test {

class FakeHub : public HubInterface {
 public:
  FakeHub() : HubInterface("Level") {
    make_child<rt::AudioPlayer>("BattlePlayer");
    make_child<rt::AudioPlayer>("BGMPlayer");
    make_child<rt::Node>("Battle");
  }
  void ready() override { Game::of(*this).globals.hotel = this; }
  int game_level() const override { return stage; }
  void generate_shop_cards() override { ++restocks; }
  Unit booster_pull(int) override { return nullptr; }
  const std::vector<Unit>& card_shop_stock() const override { return stock; }
  rt::Value suspend_record() const override { return rt::Value::dict(); }

  rt::AudioPlayer* music(const char* name) const { return find_as<rt::AudioPlayer>(name); }

  int stage = 0;
  int restocks = 0;
  std::vector<Unit> stock;
};

// Keeps its own progression codes and results; pays and takes run health as the real data does.
class FakeNpcData : public NpcDataInterface {
 public:
  FakeNpcData() : NpcDataInterface("NpcData") {}
  void ready() override { Game::of(*this).globals.npc = this; }

  void set_dialogue(const std::string& npc_name, std::string code) override {
    calls.push_back("dialogue " + npc_name + " " + code);
  }
  void add_battle_result(const std::string& npc_name, const std::string& key) override {
    calls.push_back("result " + npc_name + " " + key);
  }
  void get_money() override {
    PlayerData& run = *Game::of(*this).globals.player_data;
    paid.push_back(run.prize_money);
    run.set_money(run.money() + static_cast<int>(run.prize_money));
    run.prize_money = 0;
  }
  void player_lose_hp() override {
    Globals& globals = Game::of(*this).globals;
    PlayerData& run = *globals.player_data;
    const double loss = globals.hotel->game_level() > 2 ? 120 : 20;
    run.player_hp = std::max(0.0, run.player_hp - loss);
    ++health_losses;
  }

  std::vector<std::string> calls;
  std::vector<double> paid;
  int health_losses = 0;
};

// Talks for `talk_seconds` after its box opened (0.3 s after interact).
class FakeActor : public rt::Node2D, public NpcActorInterface {
 public:
  explicit FakeActor(std::string name) : rt::Node2D("Actor"), name_(std::move(name)) {
    balloon_ = make_child<rt::Sprite>("Balloon");
    balloon_player_ = make_child<rt::AnimationPlayer>("BalloonPlayer");
    balloon_player_->add_animation("popup", rt::Animation(0.1));
  }
  const std::string& npc_name() const override { return name_; }
  rt::Task<> interact() override {
    ++talks;
    open_ = true;
    rt::start(this, close_later());
    co_await rt::wait(0.3);
  }
  bool dialogue_off() const override { return !open_; }
  void set_dialogue_off() override { open_ = false; }
  void setup_npc() override {}
  void face_facing_direction() override {}
  void face_direction(Facing) override {}
  void set_direction_locked(bool) override {}
  rt::Sprite* balloon() override { return balloon_; }
  rt::AnimationPlayer* balloon_player() override { return balloon_player_; }

  int talks = 0;
  double talk_seconds = 1.0;
  double closed_at = -1;  // virtual seconds at which the box closed

 private:
  rt::Task<> close_later() {
    co_await rt::wait(0.3 + talk_seconds);
    open_ = false;
    closed_at = tree()->now_seconds();
  }

  std::string name_;
  bool open_ = false;
  rt::Sprite* balloon_ = nullptr;
  rt::AnimationPlayer* balloon_player_ = nullptr;
};

class FakeHubPlayer : public rt::Node, public HubPlayerInterface {
 public:
  FakeHubPlayer() : rt::Node("Player") {}
  void ready() override { Game::of(*this).globals.player = this; }
  bool is_free() const override { return free; }
  void lock() override { free = false; }
  const std::string& player_name() const override { return name; }
  void set_player_name(std::string player) override { name = std::move(player); }

  bool free = true;
  std::string name = "Avel";
};

}  // namespace game::test
