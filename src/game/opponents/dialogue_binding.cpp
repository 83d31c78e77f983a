/*
 * Rebuilds a table script, branch by branch, as a script of pages, choice lists and callables.
 * Binding runs no operation itself: a callable, when reached, queues perform on the owner's scene
 * tree, and perform then picks the operation by the action's op.
 */
#include "game/opponents/dialogue_binding.h"

#include "runtime/core/scene_tree.h"

namespace game {

// The meaning of key depends on op: an NPC, a team, a colour word, an event, a species or an item.
// Only the progression update reads code, and only get_card reads level. There is no default case,
// so an NpcOp added without a case here would do nothing when reached.
void perform(const NpcAction& a, DialogueActions& actions) {
  switch (a.op) {
    case NpcOp::update_dialogue_progression:
      return actions.update_dialogue_progression(a.key, a.code);
    case NpcOp::reset_npc_facing:
      return actions.reset_npc_facing(a.key);
    case NpcOp::start_battle:
      return actions.start_battle(a.key);
    case NpcOp::get_booster:
      return actions.get_booster(a.key);
    case NpcOp::play_cutscene:
      return actions.play_cutscene(a.key);
    case NpcOp::get_card:
      return actions.get_card(a.key, a.level);
    case NpcOp::show_trade_status:
      return actions.show_trade_status();
    case NpcOp::trade_vesling:
      return actions.trade_vesling();
    case NpcOp::show_card_shop:
      return actions.show_card_shop();
    case NpcOp::show_item_shop:
      return actions.show_item_shop();
    case NpcOp::get_item:
      return actions.get_item(a.key);
    case NpcOp::toggle_hazen:
      return actions.toggle_hazen();
    case NpcOp::toggle_mordane:
      return actions.toggle_mordane();
  }
}

namespace {

// The action is taken by value and stored in the callable, so the bound script does not depend on
// the table entry it came from.
DialogueAction deferred_call(NpcAction action, rt::Node& owner, DialogueActions& actions) {
  rt::Ref<rt::Node> node(&owner);
  DialogueActions* target = &actions;
  return [node, target, action] {
    rt::Node* n = node.get();
    // A node that still exists but has left the tree has nowhere to queue the call, so the action
    // is dropped.
    if (!n || !n->tree()) return;
    // The queued function copies target and action again, because the speech box may discard the
    // outer callable before the queue runs.
    n->tree()->defer(n, [target, action] { perform(action, *target); });
  };
}

}  // namespace

DialogueScript bind_script(const NpcScript& script, rt::Node& owner, DialogueActions& actions) {
  DialogueScript out;
  out.reserve(script.size());
  for (const NpcScriptItem& item : script) {
    // page() and action() give null for an item of another kind, so what is left must be a choice
    // list. A further kind of item would need its own branch before the else, which reads
    // choices() without a test.
    if (const std::string* page = item.page()) {
      out.emplace_back(*page);
    } else if (const NpcAction* action = item.action()) {
      out.emplace_back(deferred_call(*action, owner, actions));
    } else {
      std::vector<DialogueChoice> choices;
      // Each branch is a script of its own and is bound with the same owner and actions, so
      // choices can nest to any depth. An empty branch becomes an empty script.
      for (const NpcChoice& option : *item.choices())
        choices.push_back({option.label, bind_script(option.branch, owner, actions)});
      out.emplace_back(std::move(choices));
    }
  }
  return out;
}

}  // namespace game
