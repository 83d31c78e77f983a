/*
 * Keeps a tree of owned nodes consistent while children are added, moved, removed and freed.
 * Adding a child settles its name, links it, counts its frame callbacks into its ancestors and,
 * when the parent is in a tree, runs enter() over the new subtree; removal runs leave() and then
 * takes the count and the link back. Started tasks are listed on their owner, which cancels them
 * when it dies.
 */
#include "runtime/core/node.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/core/scene_tree.h"
#include "runtime/core/scheduler.h"

namespace rt {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::Node(const Node& other)
    : name_(other.name_),
      process_mode_(other.process_mode_),
      frame_callbacks_(other.frame_callbacks_),
      frame_callback_count_(other.frame_callbacks_ ? 1 : 0),
      meta_(other.meta_) {}

Node::~Node() {
  // Tasks are cancelled while the children and the shared handle are still in place.
  cancel_tasks();
  // Children die before the parent's handles read null, innermost first.
  while (!children_.empty()) children_.pop_back();
  if (life_) life_->node = nullptr;
}

const std::shared_ptr<NodeLife>& Node::life() {
  // Made on first request, so a node that nothing refers to carries no handle.
  if (!life_) life_ = std::make_shared<NodeLife>(NodeLife{this});
  return life_;
}

void Node::set_name(std::string name) {
  if (name == name_) return;
  if (parent_) name = parent_->unique_child_name(name);
  name_ = std::move(name);
}

std::string Node::path() const {
  if (!parent_) return "/" + name_;
  return parent_->path() + "/" + name_;
}

size_t Node::index_in_parent() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

Node* Node::child_named(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

std::string Node::unique_child_name(const std::string& wanted) const {
  if (!child_named(wanted)) return wanted;
  // Numbering starts at 2: a second "Unit" becomes "Unit2", the next "Unit3".
  for (int n = 2;; ++n) {
    std::string candidate = wanted + std::to_string(n);
    if (!child_named(candidate)) return candidate;
  }
}

// A sibling still queued for freeing gives its name up to a newcomer.
void Node::make_name_free(const std::string& name) {
  Node* holder = child_named(name);
  if (!holder || !holder->queued_for_deletion_) return;
  holder->name_ = unique_child_name("@" + name + "@");
}

Node* Node::add_child(std::unique_ptr<Node> child) {
  if (!child || child->parent_) throw std::logic_error("add_child: node already has a parent");
  // Must come before the unique name is chosen, or the newcomer would get a number because of a
  // sibling about to go.
  make_name_free(child->name_);
  child->name_ = unique_child_name(child->name_);
  child->parent_ = this;
  Node* raw = child.get();
  children_.push_back(std::move(child));
  // Counted before entering: a callback that switches frame callbacks on during enter() already
  // updates the ancestors through the parent link, and counting afterwards would add it twice.
  count_frame_callbacks(raw->frame_callback_count_);
  if (tree_) raw->enter(tree_);
  children_changed();
  return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() != child) continue;
    std::unique_ptr<Node> out = std::move(children_[i]);
    children_.erase(children_.begin() + static_cast<ptrdiff_t>(i));
    // Leaving first: a node that switches its callbacks off on the way out (a sound stopping)
    // is counted off through its parents once, and what it still counts then leaves with it.
    if (out->tree_) out->leave();
    count_frame_callbacks(-out->frame_callback_count_);
    out->parent_ = nullptr;
    children_changed();
    return out;
  }
  return nullptr;
}

void Node::move_child(Node* child, size_t index) {
  size_t from = child->index_in_parent();
  if (child->parent_ != this) return;
  // The index is the place after the child has been taken out, capped at the end: in A, B, C,
  // moving A to 1 gives B, A, C.
  index = std::min(index, children_.size() - 1);
  auto moving = std::move(children_[from]);
  children_.erase(children_.begin() + static_cast<ptrdiff_t>(from));
  children_.insert(children_.begin() + static_cast<ptrdiff_t>(index), std::move(moving));
  if (tree_ && child->frame_callback_count_ > 0) tree_->frame_callbacks_changed();
  children_changed();
}

Node* Node::find(std::string_view path) const {
  const Node* at = this;
  if (!path.empty() && path.front() == '/') {
    if (!tree_) return nullptr;
    at = tree_->root_container();
    path.remove_prefix(1);
    // The first element names the tree's root itself.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    if (first != at->name_) return nullptr;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // Empty and "." parts are skipped, so "A//B" finds the same node as "A/B" and an empty path
  // gives the starting node. Stepping above the top ends the walk with null.
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    at = part == ".." ? at->parent_ : at->child_named(part);
  }
  return const_cast<Node*>(at);
}

void Node::queue_free() {
  if (queued_for_deletion_) return;
  queued_for_deletion_ = true;
  // Outside a tree only the mark is set; enter() hands the node to the tree if it joins one later.
  if (tree_) tree_->queue_free(this);
}

void Node::set_process_mode(ProcessMode mode) {
  if (mode == process_mode_) return;
  process_mode_ = mode;
  if (tree_) tree_->processing_changed();
}

void Node::set_frame_callbacks(bool on) {
  if (on == frame_callbacks_) return;
  frame_callbacks_ = on;
  count_frame_callbacks(on ? 1 : -1);
}

void Node::count_frame_callbacks(int delta) {
  if (delta == 0) return;
  if (tree_) tree_->frame_callbacks_changed();
  // Each ancestor's count covers its whole subtree, so a change has to climb to the top.
  for (Node* n = this; n; n = n->parent_) n->frame_callback_count_ += delta;
}

bool Node::can_process() const {
  // The nearest node with a mode other than inherit decides: an `always` node below a `disabled`
  // one still runs. With none set, processing is on.
  for (const Node* n = this; n; n = n->parent_) {
    if (n->process_mode_ == ProcessMode::disabled) return false;
    if (n->process_mode_ == ProcessMode::always) return true;
  }
  return true;
}

const std::any* Node::meta(const std::string& key) const {
  auto it = meta_.find(key);
  return it == meta_.end() ? nullptr : &it->second;
}

std::unique_ptr<Node> Node::duplicate() const {
  std::unique_ptr<Node> copy = clone();
  for (auto& c : children_) copy->add_child(c->duplicate());
  return copy;
}

void Node::enter(SceneTree* tree) {
  tree_ = tree;
  enter_tree();
  // Walk by index: a callback may add children while the walk goes on.
  for (size_t i = 0; i < children_.size(); ++i)
    if (!children_[i]->tree_) children_[i]->enter(tree);
  if (!ready_done_) {
    // The flag outlasts leave(), so a node that is removed and added again does not get a second
    // ready().
    ready_done_ = true;
    ready();
  }
  if (queued_for_deletion_) tree->queue_free(this);
}

void Node::leave() {
  // Children leave before their parent, last one first, and tree_ is cleared after exit_tree() so
  // that the callback can still reach the tree.
  for (size_t i = children_.size(); i-- > 0;) children_[i]->leave();
  exit_tree();
  tree_ = nullptr;
}

void Node::attach_task_root(TaskRoot* root) {
  root->owner_index = tasks_.size();
  tasks_.push_back(root);
}

void Node::detach_task_root(TaskRoot* root) {
  size_t i = root->owner_index;
  // A root that is not at its recorded slot is ignored, so detaching twice does nothing.
  if (i >= tasks_.size() || tasks_[i] != root) return;
  // The last task fills the gap, which avoids shifting but changes the order: removing A from A,
  // B, C leaves C, B. The moved task's owner_index must follow it.
  tasks_[i] = tasks_.back();
  tasks_[i]->owner_index = i;
  tasks_.pop_back();
}

void Node::cancel_tasks() {
  // The list is read afresh on each turn, and the loop relies on cancel_root() taking the root off
  // it.
  while (!tasks_.empty()) {
    TaskRoot* root = tasks_.back();
    root->top->scheduler->cancel_root(root);
  }
}

}  // namespace rt
