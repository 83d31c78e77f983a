/*
 * Formats each event into one stamped line and writes it to a stream that is either borrowed or
 * owned by the trace; trace() finds the trace through the tree's services and does nothing without
 * one.
 */
#include "runtime/core/trace.h"

#include <cstdio>
#include <fstream>

#include "runtime/core/scene_tree.h"

namespace rt {

Trace::Trace(const SceneTree& tree, std::ostream& out) : tree_(tree), out_(out) {}

std::unique_ptr<Trace> Trace::to_file(const SceneTree& tree, const std::string& path,
                                      std::string* error) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*file) {
    if (error) *error = "cannot write the trace " + path;
    return nullptr;
  }
  // The trace refers to the stream itself, so moving the owning pointer in afterwards leaves that
  // reference valid.
  auto trace = std::make_unique<Trace>(tree, *file);
  trace->owned_ = std::move(file);
  return trace;
}

Trace::~Trace() {
  out_.flush();
}

void Trace::event(std::string_view kind, std::string_view detail) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", tree_.now_seconds());
  std::string line = stamp;
  line += ' ';
  line += kind;
  if (!detail.empty()) {
    line += ' ';
    // A detail of two lines, a and b, comes out as "a b", so one event stays one line.
    for (char c : detail) line += (c == '\n' || c == '\r') ? ' ' : c;
  }
  line += '\n';
  // Flushed line by line, so a run that dies still leaves what it saw.
  out_ << line << std::flush;
}

void trace(const SceneTree* tree, std::string_view kind, std::string_view detail) {
  if (Trace* t = tree ? tree->service<Trace>() : nullptr) t->event(kind, detail);
}

bool tracing(const SceneTree* tree) {
  return tree && tree->service<Trace>() != nullptr;
}

}  // namespace rt
