#pragma once
// The event trace of a run (`vesling --trace FILE`): one line per observable event, stamped with
// the virtual time, for tests and tools that follow a run from the outside.
//
// Line form: "<seconds> <kind> <detail>", the time with three decimals, the kind one word without
// spaces, the detail free text to the end of the line (line breaks become spaces). A tree has a
// trace only while one is wanted; trace() on a tree without one costs a service lookup.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace rt {

class SceneTree;

class Trace {
 public:
  // Writes to `out`, which must outlive the trace, stamped with `tree`'s clock.
  Trace(const SceneTree& tree, std::ostream& out);
  // A trace into a new file at `path`; null, with the reason in *error, when it cannot be made.
  static std::unique_ptr<Trace> to_file(const SceneTree& tree, const std::string& path,
                                        std::string* error);
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;
  ~Trace();

  void event(std::string_view kind, std::string_view detail);

 private:
  const SceneTree& tree_;
  std::unique_ptr<std::ostream> owned_;
  std::ostream& out_;
};

// Writes an event to the trace of `tree`, if it has one; a null tree writes nothing.
void trace(const SceneTree* tree, std::string_view kind, std::string_view detail);
bool tracing(const SceneTree* tree);

}  // namespace rt
