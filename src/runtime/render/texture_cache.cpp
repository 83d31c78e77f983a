#include "runtime/render/texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>

namespace rt {

namespace {

// In the frame's own pixel format the software renderer blits scaled sprites on a fast path.
SDL_Surface* load_surface(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return surface;
}

// Every pixel white, its alpha kept: the picture's shape, to be tinted by the colour it is drawn
// with.
void whiten(SDL_Surface& surface) {
  SDL_LockSurface(&surface);
  for (int y = 0; y < surface.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) row[x] |= 0x00ffffffu;
  }
  SDL_UnlockSurface(&surface);
}

std::unique_ptr<Texture> load_texture(SDL_Renderer* renderer, const std::string& file,
                                      bool silhouette) {
  SDL_Surface* surface = load_surface(file);
  if (!surface) return nullptr;
  if (silhouette) whiten(*surface);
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
  for (const Textures* textures : {&textures_, &silhouettes_})
    for (const auto& [path, texture] : *textures)
      if (texture) SDL_DestroyTexture(texture->handle);
}

const Texture* TextureCache::get(const std::string& resource_path) {
  return find_or_load(textures_, resource_path, false);
}

const Texture* TextureCache::silhouette(const std::string& resource_path) {
  return find_or_load(silhouettes_, resource_path, true);
}

const Texture* TextureCache::find_or_load(Textures& textures, const std::string& resource_path,
                                          bool silhouette) {
  auto it = textures.find(resource_path);
  if (it != textures.end()) return it->second.get();
  std::string file = resolver_(resource_path);
  std::unique_ptr<Texture> texture = load_texture(renderer_, file, silhouette);
  if (!texture) {
    std::fprintf(stderr, "vesling: cannot load image %s (%s): %s\n", resource_path.c_str(),
                 file.c_str(), SDL_GetError());
  }
  // A failure is remembered too, so a missing image is reported once, not every frame.
  return textures.emplace(resource_path, std::move(texture)).first->second.get();
}

}  // namespace rt
