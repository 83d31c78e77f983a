/*
 * Checks that a bound script only queues its calls: nothing reaches the target node until the
 * scene tree steps, and then the calls arrive in the order in which the script reached them. Plain
 * script data goes through bind_script, play_first_options walks the result, and the recording
 * node turns each call into a line of text in a log owned by the test. Comparing the log with a
 * list therefore checks order and arguments at once. A test has to step the tree before it can
 * expect entries there.
 */
#include "game/opponents/dialogue_binding.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "runtime/core/scene_tree.h"

namespace game {
namespace {

// An NPC data node that writes down every call it receives.
class RecordingNpcData : public rt::Node, public DialogueActions {
 public:
  explicit RecordingNpcData(std::vector<std::string>* log) : rt::Node("NpcData"), log_(log) {}

  void update_dialogue_progression(const std::string& npc, const std::string& code) override {
    log_->push_back("code " + npc + " " + code);
  }
  void reset_npc_facing(const std::string& npc) override { log_->push_back("reset " + npc); }
  void start_battle(const std::string& team) override { log_->push_back("battle " + team); }
  void get_booster(const std::string& colour) override { log_->push_back("booster " + colour); }
  void play_cutscene(const std::string& event) override { log_->push_back("event " + event); }
  void get_card(const std::string& species, int level) override {
    log_->push_back("card " + species + " " + std::to_string(level));
  }
  void show_trade_status() override { log_->push_back("trade status"); }
  void trade_vesling() override { log_->push_back("trade"); }
  void show_card_shop() override { log_->push_back("card shop"); }
  void show_item_shop() override { log_->push_back("item shop"); }
  void get_item(const std::string& item) override { log_->push_back("item " + item); }
  void toggle_hazen() override { log_->push_back("hazen"); }
  void toggle_mordane() override { log_->push_back("mordane"); }

 private:
  // Borrowed from the test, which must keep the vector alive for as long as calls can still run.
  std::vector<std::string>* log_;
};

// Plays a bound script the way a speech box does, without waiting: pages are skipped, actions
// called, and at each choice list the first option taken.
void play_first_options(const DialogueScript& script, std::vector<std::string>& pages) {
  for (const DialogueItem& item : script) {
    if (const auto* page = std::get_if<std::string>(&item.value)) {
      pages.push_back(*page);
    } else if (const auto* action = std::get_if<DialogueAction>(&item.value)) {
      (*action)();
    } else {
      // A choice list needs at least one option here, since front() is taken without a check.
      play_first_options(std::get<std::vector<DialogueChoice>>(item.value).front().branch, pages);
      // A choice ends the script, so the walk stops here and does not return to the items after
      // the list.
      return;
    }
  }
}

TEST(DialogueBinding, ActionsRunAtTheEndOfTheFrameInTheOrderReached) {
  rt::SceneTree tree;
  std::vector<std::string> log;
  auto* npc = tree.root()->make_child<RecordingNpcData>(&log);
  // The untaken "Leave it" branch must leave no trace in the pages or the log, while the taken one
  // mixes a page with calls that use the key alone or the key with a level.
  const NpcScript script = {
      "Well played.",
      NpcAction{NpcOp::update_dialogue_progression, "Orsik", "2a", 0},
      std::vector<NpcChoice>{{"Take it",
                              {"Here.", NpcAction{NpcOp::get_card, "kindlet", "", 1},
                               NpcAction{NpcOp::get_booster, "white", "", 0},
                               NpcAction{NpcOp::reset_npc_facing, "Orsik", "", 0}}},
                             {"Leave it", {"Suit yourself."}}},
  };
  const DialogueScript bound = bind_script(script, *npc, *npc);
  std::vector<std::string> pages;
  play_first_options(bound, pages);
  EXPECT_EQ(pages, (std::vector<std::string>{"Well played.", "Here."}));
  EXPECT_TRUE(log.empty()) << "a call ran before the frame ended";
  tree.step();
  EXPECT_EQ(log, (std::vector<std::string>{"code Orsik 2a", "card kindlet 1", "booster white",
                                           "reset Orsik"}));
  // Binding has to keep the options that were not played too, so the last label is read back from
  // the bound copy.
  const auto& options = std::get<std::vector<DialogueChoice>>(bound.back().value);
  EXPECT_EQ(options.back().label, "Leave it");
}

TEST(DialogueBinding, CallsOfAFreedNodeAreDropped) {
  rt::SceneTree tree;
  std::vector<std::string> log;
  auto* npc = tree.root()->make_child<RecordingNpcData>(&log);
  const DialogueScript bound =
      bind_script({NpcAction{NpcOp::show_card_shop, "", "", 0}}, *npc, *npc);
  const auto& open_shop = std::get<DialogueAction>(bound.front().value);
  open_shop();
  npc->queue_free();
  tree.step();  // the call was queued before the free, so it still runs
  // The action object outlives its node; calling it now must neither crash nor add a second "card
  // shop" line.
  open_shop();
  tree.step();
  EXPECT_EQ(log, std::vector<std::string>{"card shop"});
}

}  // namespace
}  // namespace game
