#include "runtime/render/texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>

namespace rt {

namespace {

std::unique_ptr<Texture> load_texture(SDL_Renderer* renderer, const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return nullptr;
  // In the frame's own pixel format the software renderer blits scaled sprites on a fast path.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) return nullptr;
  auto texture = std::make_unique<Texture>();
  texture->handle = SDL_CreateTextureFromSurface(renderer, surface);
  texture->width = surface->w;
  texture->height = surface->h;
  SDL_FreeSurface(surface);
  if (!texture->handle) return nullptr;
  // Pixel art: never blur when scaled.
  SDL_SetTextureScaleMode(texture->handle, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture->handle, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, ResourceResolver resolver)
    : renderer_(renderer), resolver_(std::move(resolver)) {}

TextureCache::~TextureCache() {
  for (auto& [path, texture] : textures_) {
    if (texture) SDL_DestroyTexture(texture->handle);
  }
}

const Texture* TextureCache::get(const std::string& resource_path) {
  auto it = textures_.find(resource_path);
  if (it != textures_.end()) return it->second.get();
  std::string file = resolver_(resource_path);
  std::unique_ptr<Texture> texture = load_texture(renderer_, file);
  if (!texture) {
    std::fprintf(stderr, "vesling: cannot load image %s (%s): %s\n", resource_path.c_str(),
                 file.c_str(), SDL_GetError());
  }
  // A failure is remembered too, so a missing image is reported once, not every frame.
  return textures_.emplace(resource_path, std::move(texture)).first->second.get();
}

}  // namespace rt
