// The node tree: paths, names, ready order, weak handles, duplication and the 2D inheritance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/node2d.h"
#include "runtime/core/scene_registry.h"
#include "runtime/core/scene_tree.h"

using namespace rt;

namespace {

// Writes its callbacks to a log owned by the test, which must outlive the node.
struct Logged : Node {
  std::vector<std::string>* log;
  Logged(std::string name, std::vector<std::string>* l) : Node(std::move(name)), log(l) {}
  void enter_tree() override { log->push_back("enter " + name()); }
  void ready() override { log->push_back("ready " + name()); }
};

TEST(Node, ChildrenAreReadyBeforeTheirParentAndEnterTopDown) {
  SceneTree tree;
  std::vector<std::string> log;
  auto parent = std::make_unique<Logged>("Parent", &log);
  parent->make_child<Logged>("A", &log)->make_child<Logged>("A1", &log);
  parent->make_child<Logged>("B", &log);
  EXPECT_TRUE(log.empty());
  // Nothing is logged while the branch is detached; adding it to the root sets off all the
  // callbacks. Each child's whole subtree enters and becomes ready before the next sibling enters,
  // so B enters only after A is ready.
  tree.root()->add_child(std::move(parent));
  EXPECT_EQ(log, (std::vector<std::string>{"enter Parent", "enter A", "enter A1", "ready A1",
                                           "ready A", "enter B", "ready B", "ready Parent"}));
}

TEST(Node, PathsResolveNamesWithSpacesParentsAndTheRoot) {
  SceneTree tree;
  Node* menu = tree.root()->make_child<Node>("Menu");
  Node* panel = menu->make_child<Node>("Party Panel");
  Node* slot = panel->make_child<Node>("Slot 1");
  EXPECT_EQ(tree.root()->find("Menu/Party Panel/Slot 1"), slot);
  // The first step up reaches the panel, the second the menu.
  EXPECT_EQ(slot->find("../.."), menu);
  EXPECT_EQ(slot->find("/root/Menu"), menu);
  EXPECT_EQ(slot->path(), "/root/Menu/Party Panel/Slot 1");
  EXPECT_EQ(menu->find("Party Panel/Missing"), nullptr);
  // An absolute path has to begin with the root's own name; any other first part finds nothing
  // instead of falling back to a relative search.
  EXPECT_EQ(menu->find("/elsewhere/Menu"), nullptr);
}

TEST(Node, SiblingNamesStayUniqueAndAQueuedNodeGivesItsNameUp) {
  SceneTree tree;
  Node* a = tree.root()->make_child<Node>("Unit");
  Node* b = tree.root()->make_child<Node>("Unit");
  EXPECT_EQ(a->name(), "Unit");
  EXPECT_EQ(b->name(), "Unit2");
  // The node stays a child until the end of the next step but no longer holds its name. The new
  // node can therefore be called Unit at once, and find() must skip the queued one.
  a->queue_free();
  Node* c = tree.root()->make_child<Node>("Unit");
  EXPECT_EQ(c->name(), "Unit");
  EXPECT_EQ(tree.root()->find("Unit"), c);
  tree.step();
  // Only b and c are left.
  EXPECT_EQ(tree.root()->child_count(), 2u);
}

TEST(Node, RefsReadNullOnceTheNodeIsFreed) {
  SceneTree tree;
  Node* n = tree.root()->make_child<Node>("N");
  Node* child = n->make_child<Node>("C");
  Ref<Node> ref(n), child_ref(child);
  n->queue_free();
  // queue_free() merely marks the node, so the ref still holds until step() frees it. The child
  // goes with its parent, and refs to it become null too.
  EXPECT_TRUE(ref);
  tree.step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child_ref);
}

struct Tagged : Node2D {
  int tag = 0;
  using Node2D::Node2D;

 protected:
  // Copies through the derived type, so that tag and the dynamic type survive duplicate(); the
  // casts in the test below depend on it.
  std::unique_ptr<Node> clone() const override { return std::make_unique<Tagged>(*this); }
};

TEST(Node, DuplicateCopiesTheSubtreeWithItsPropertiesAndMetadata) {
  auto original = std::make_unique<Tagged>("Card");
  original->tag = 7;
  original->position = {3, 4};
  // Stored as a std::string on purpose: any_cast needs the exact type when the value is read back.
  original->set_meta("unit", std::string("brakk"));
  original->make_child<Tagged>("Icon")->tag = 9;
  std::unique_ptr<Node> copy = original->duplicate();
  auto* card = dynamic_cast<Tagged*>(copy.get());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->tag, 7);
  EXPECT_EQ(card->position, Vec2(3, 4));
  EXPECT_EQ(std::any_cast<std::string>(*card->meta("unit")), "brakk");
  auto* icon = card->find_as<Tagged>("Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->tag, 9);
  // The copied subtree has its own Icon and does not share the original's.
  EXPECT_NE(icon, original->find("Icon"));
}

// Counts fixed updates, one per step while it is in the tree. With off_on_exit it switches its
// callbacks off from inside exit_tree(), that is, while the removal is still under way.
struct Ticking : Node {
  int* ticks;
  bool off_on_exit;
  Ticking(std::string name, int* t, bool off) : Node(std::move(name)), ticks(t), off_on_exit(off) {
    set_frame_callbacks(true);
  }
  void fixed_update(double) override { ++*ticks; }
  void exit_tree() override {
    if (off_on_exit) set_frame_callbacks(false);
  }
};

// Taking a subtree out of the tree, whether its nodes keep their callbacks or switch them off on
// the way out, leaves every other node's callbacks running.
TEST(Node, RemovingASubtreeLeavesTheOtherFrameCallbacksRunning) {
  for (bool off_on_exit : {false, true}) {
    SCOPED_TRACE(off_on_exit);
    SceneTree tree;
    int kept_ticks = 0, removed_ticks = 0;
    Node* holder = tree.root()->make_child<Node>("Holder");
    // The node that must keep ticking sits in a neighbouring branch under the same holder, ahead
    // of the one taken out.
    holder->make_child<Node>("Field")->make_child<Ticking>("Menu", &kept_ticks, false);
    Node* scene = holder->make_child<Node>("Scene");
    scene->make_child<Ticking>("Sound", &removed_ticks, off_on_exit);
    tree.step();
    ASSERT_EQ(kept_ticks, 1);

    std::unique_ptr<Node> out = holder->remove_child(scene);
    tree.step();
    EXPECT_EQ(kept_ticks, 2);
    EXPECT_EQ(removed_ticks, 1);
    tree.root()->add_child(std::move(out));
    tree.step();
    EXPECT_EQ(kept_ticks, 3);
    // A node that kept its callbacks ticks again once it is back, making 2. One that switched them
    // off stays off, since entering the tree does not turn them on again.
    EXPECT_EQ(removed_ticks, off_on_exit ? 1 : 2);
  }
}

TEST(Node2D, TransformsVisibilityAndColoursInheritDownTheTree) {
  SceneTree tree;
  auto* parent = tree.root()->make_child<Node2D>("P");
  parent->position = {100, 50};
  parent->scale = {2, 2};
  parent->modulate = Color(0.5f, 1, 1, 1);
  auto* child = parent->make_child<Node2D>("C");
  child->position = {10, 5};
  child->self_modulate = Color(1, 0.5f, 1, 1);
  child->z_index = 2;
  parent->z_index = 1;
  // The parent's scale applies to the child's offset before its position is added: 100 + 10 * 2 =
  // 120 and 50 + 5 * 2 = 60.
  EXPECT_EQ(child->global_position(), Vec2(120, 60));
  // The parent's modulate and the child's self_modulate multiply channel by channel, and z values
  // add: 1 + 2 = 3.
  EXPECT_EQ(child->draw_color(), Color(0.5f, 0.5f, 1, 1));
  EXPECT_EQ(child->effective_z(), 3);
  // Goes the other way, solving for the local position: (140 - 100) / 2 = 20 and (70 - 50) / 2 =
  // 10.
  child->set_global_position({140, 70});
  EXPECT_EQ(child->position, Vec2(20, 10));
  parent->set_visible(false);
  EXPECT_FALSE(child->is_visible_in_tree());
  auto* layer = tree.root()->make_child<CanvasLayer>("HUD");
  auto* hud = layer->make_child<Node2D>("Money");
  hud->position = {5, 5};
  EXPECT_EQ(hud->global_position(), Vec2(5, 5));
  // A canvas layer passes its visibility down to its children as a Node2D parent does.
  layer->set_visible(false);
  EXPECT_FALSE(hud->is_visible_in_tree());
}

TEST(SceneRegistry, CreatesRegisteredScenesByPath) {
  SceneRegistry scenes;
  scenes.add("Files/Scenes/Menu/entry.tscn", [] { return std::make_unique<Tagged>("Entry"); });
  auto entry = scenes.instantiate_as<Tagged>("Files/Scenes/Menu/entry.tscn");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name(), "Entry");
  EXPECT_EQ(scenes.instantiate("Files/Scenes/none.tscn"), nullptr);
  // The scene exists but is no CanvasLayer, so the typed call gives null just as an unknown path
  // does.
  EXPECT_EQ(scenes.instantiate_as<CanvasLayer>("Files/Scenes/Menu/entry.tscn"), nullptr);
}

}  // namespace
