#include "runtime/audio/clip_library.h"

namespace rt {

std::shared_ptr<const AudioClip> ClipLibrary::load(const std::string& resource_path) {
  std::weak_ptr<const AudioClip>& cached = clips_[resource_path];
  if (auto clip = cached.lock()) return clip;
  auto clip = AudioClip::load_wav(resolver_(resource_path), resource_path);
  cached = clip;
  return clip;
}

}  // namespace rt
