#pragma once
// How often each value stands in a list, for tests that check a table's distributions.
#include <map>
#include <vector>

namespace game::test {

template <class T>
std::map<T, int> histogram(const std::vector<T>& values) {
  std::map<T, int> out;
  for (const T& v : values) ++out[v];
  return out;
}

}  // namespace game::test
