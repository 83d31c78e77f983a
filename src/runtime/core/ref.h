#pragma once
#include <memory>

namespace rt {

class Node;

// Shared between a node and every weak handle to it; the node clears it when it dies.
struct NodeLife {
  Node* node;
};

// A weak handle to a node: reads null once the node has been freed. Coroutines hold every node
// other than their owner this way across a suspension.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* node);  // defined in node.h, which knows Node
  template <class U>
  Ref(const Ref<U>& other) : life_(other.life()) {
    static_assert(std::is_base_of_v<T, U>, "Ref converts only to a base class");
  }

  T* get() const { return life_ && life_->node ? static_cast<T*>(life_->node) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  const std::shared_ptr<NodeLife>& life() const { return life_; }

 private:
  std::shared_ptr<NodeLife> life_;
};

}  // namespace rt
