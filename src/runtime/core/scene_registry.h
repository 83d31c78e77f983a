#pragma once
// Factories for prefabricated scenes, looked up by their resource path
// ("Files/Scenes/Battle/battle.tscn", say).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/core/node.h"

namespace rt {

class SceneRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Node>()>;
  void add(std::string path, Factory factory) { factories_[std::move(path)] = std::move(factory); }
  bool has(const std::string& path) const { return factories_.count(path) > 0; }
  // Null for a path nobody registered.
  std::unique_ptr<Node> instantiate(const std::string& path) const {
    auto it = factories_.find(path);
    return it == factories_.end() ? nullptr : it->second();
  }
  template <class T>
  std::unique_ptr<T> instantiate_as(const std::string& path) const {
    std::unique_ptr<Node> n = instantiate(path);
    if (!dynamic_cast<T*>(n.get())) return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(n.release()));
  }

 private:
  std::unordered_map<std::string, Factory> factories_;
};

}  // namespace rt
