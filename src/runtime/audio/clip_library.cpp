#include "runtime/audio/clip_library.h"

#include <cstdio>

namespace rt {

std::shared_ptr<const AudioClip> ClipLibrary::load(const std::string& resource_path) {
  std::weak_ptr<const AudioClip>& cached = clips_[resource_path];
  if (auto clip = cached.lock()) return clip;
  try {
    auto clip = AudioClip::load(resolver_(resource_path), resource_path);
    cached = clip;
    if (clip->frames() <= kKeptFrames) kept_.push_back(clip);
    return clip;
  } catch (const std::runtime_error& e) {
    // A missing sound is a fault of the build, not of the player: say so once, play silence.
    if (missing_.insert(resource_path).second) std::fprintf(stderr, "%s\n", e.what());
    return nullptr;
  }
}

}  // namespace rt
