#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "runtime/audio/mixer.h"

namespace rt {

// Loads sounds by resource path ("Files/BGMs/..."): WAV decoded, Ogg Vorbis kept compressed and
// streamed. A clip is loaded once and shared by every player that holds it, and let go when the
// last one drops it: music tracks are large.
class ClipLibrary {
 public:
  // Turns a resource path into a file path the platform can open.
  using Resolver = std::function<std::string(const std::string& resource_path)>;

  explicit ClipLibrary(Resolver resolver) : resolver_(std::move(resolver)) {}

  // Throws std::runtime_error naming the file when it cannot be loaded.
  std::shared_ptr<const AudioClip> load(const std::string& resource_path);

 private:
  Resolver resolver_;
  // Short clips (sound effects, replayed all the time) stay loaded; longer ones (music) are
  // shared while something plays them and loaded again afterwards.
  static constexpr int kKeptFrames = 10 * AudioClip::kRate;
  std::unordered_map<std::string, std::weak_ptr<const AudioClip>> clips_;
  std::vector<std::shared_ptr<const AudioClip>> kept_;
  std::unordered_set<std::string> missing_;
};

}  // namespace rt
