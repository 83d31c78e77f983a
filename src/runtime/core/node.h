#pragma once
// The scene tree's node: a named object with ordered children, lifecycle callbacks, per-node
// metadata, the tasks it owns and weak handles that outlive it.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/block_pool.h"
#include "runtime/core/ref.h"

namespace rt {

class Node2D;
class SceneTree;
struct TaskRoot;

enum class ProcessMode { inherit, always, disabled };

class Node {
 public:
  explicit Node(std::string name = "Node");
  // Copies the node's own properties, never its place in a tree, children, tasks or handles.
  Node(const Node& other);
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  // Nodes come from the block pool: a battle makes and frees a thousand of them.
  static void* operator new(std::size_t size) { return allocate_block(size); }
  static void operator delete(void* node, std::size_t size) noexcept { free_block(node, size); }

  const std::string& name() const { return name_; }
  void set_name(std::string name);
  Node* parent() const { return parent_; }
  SceneTree* tree() const { return tree_; }
  bool is_inside_tree() const { return tree_ != nullptr; }
  bool is_ready() const { return ready_done_; }
  std::string path() const;

  size_t child_count() const { return children_.size(); }
  Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  size_t index_in_parent() const;
  Node* add_child(std::unique_ptr<Node> child);
  template <class T>
  T* add_child(std::unique_ptr<T> child) {
    T* raw = child.get();
    add_child(std::unique_ptr<Node>(std::move(child)));
    return raw;
  }
  template <class T, class... Args>
  T* make_child(Args&&... args) {
    return add_child(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Detaches a child without freeing it (it leaves the tree); null when it is not a child.
  std::unique_ptr<Node> remove_child(Node* child);
  void move_child(Node* child, size_t index);

  // Relative "A/B C/D", ".." for the parent, or absolute from the tree's root "/root/A".
  Node* find(std::string_view path) const;
  template <class T>
  T* find_as(std::string_view path) const {
    return dynamic_cast<T*>(find(path));
  }

  // Frees the node and its subtree at the end of the frame, after the deferred calls.
  void queue_free();
  bool is_queued_for_deletion() const { return queued_for_deletion_; }

  // Switching processing off freezes the whole subtree: callbacks, timers, tweens, animations
  // and the subtree's coroutines.
  void set_process_mode(ProcessMode mode);
  ProcessMode process_mode() const { return process_mode_; }
  bool can_process() const;

  void set_meta(const std::string& key, std::any value) { meta_[key] = std::move(value); }
  const std::any* meta(const std::string& key) const;
  bool has_meta(const std::string& key) const { return meta_.count(key) > 0; }
  void remove_meta(const std::string& key) { meta_.erase(key); }

  // A deep copy of the subtree, outside any tree.
  std::unique_ptr<Node> duplicate() const;

  // The node as a 2D item, or null: a cheaper test than dynamic_cast on paths run every frame.
  virtual Node2D* as_node2d() { return nullptr; }
  const Node2D* as_node2d() const { return const_cast<Node*>(this)->as_node2d(); }

  Ref<Node> ref() { return Ref<Node>(this); }
  const std::shared_ptr<NodeLife>& life();

  // Lifecycle: enter_tree top-down, ready once per node with children before their parent,
  // exit_tree when the node leaves the tree.
  virtual void enter_tree() {}
  virtual void ready() {}
  virtual void exit_tree() {}
  virtual void fixed_update(double /*dt*/) {}
  virtual void process(double /*dt*/) {}
  // Called on a node when a child is added, removed, moved, shown or hidden.
  virtual void children_changed() {}
  // The tree calls process and fixed_update only on nodes that switched this on (a class that
  // overrides them does so when it is made), and walks only the subtrees that hold such nodes.
  void set_frame_callbacks(bool on);
  // A node with frame callbacks on keeps a fast-forwarding tree stepping frame by frame, unless
  // its callbacks only report what is timed across the clock's jumps (a sound's end).
  virtual bool needs_every_frame() const { return true; }

  // Bookkeeping of started tasks (used by the scheduler).
  void attach_task_root(TaskRoot* root);
  void detach_task_root(TaskRoot* root);
  size_t task_count() const { return tasks_.size(); }
  void cancel_tasks();

 protected:
  // Each node class overrides this to copy itself for duplicate().
  virtual std::unique_ptr<Node> clone() const { return std::make_unique<Node>(*this); }

 private:
  friend class SceneTree;
  void enter(SceneTree* tree);
  void leave();
  Node* child_named(std::string_view name) const;
  std::string unique_child_name(const std::string& wanted) const;
  void make_name_free(const std::string& name);
  void count_frame_callbacks(int delta);

  std::string name_;
  Node* parent_ = nullptr;
  SceneTree* tree_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  ProcessMode process_mode_ = ProcessMode::inherit;
  bool ready_done_ = false;
  bool queued_for_deletion_ = false;
  bool frame_callbacks_ = false;
  // Nodes in this subtree, this one included, with frame callbacks on.
  int frame_callback_count_ = 0;
  std::map<std::string, std::any> meta_;
  std::vector<TaskRoot*> tasks_;
  std::shared_ptr<NodeLife> life_;
};

template <class T>
Ref<T>::Ref(T* node) {
  if (node) life_ = static_cast<Node*>(node)->life();
}

}  // namespace rt
