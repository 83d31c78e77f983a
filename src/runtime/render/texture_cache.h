#pragma once
// Images loaded once per resource path and kept for the renderer's lifetime.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

// Turns a resource path ("Files/Sprites/x.png") into a file path that can be opened.
using ResourceResolver = std::function<std::string(const std::string& resource_path)>;

struct Texture {
  SDL_Texture* handle = nullptr;
  int width = 0;
  int height = 0;
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, ResourceResolver resolver);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // Null when the image cannot be loaded; that is reported on stderr once per path.
  const Texture* get(const std::string& resource_path);
  // The same image with every pixel white and its alpha kept, for drawing its shape in a flat
  // colour.
  const Texture* silhouette(const std::string& resource_path);

 private:
  using Textures = std::unordered_map<std::string, std::unique_ptr<Texture>>;
  const Texture* find_or_load(Textures& textures, const std::string& resource_path,
                              bool silhouette);

  SDL_Renderer* renderer_;
  ResourceResolver resolver_;
  Textures textures_;
  Textures silhouettes_;
};

}  // namespace rt
