/*
 * Opens fonts on demand and renders strings into white textures, handed out as pointers into a
 * cache. The cache is a list ordered by use and an index from key to list node, and the two must
 * change together. A failed start is folded into an empty font name, after which every font lookup
 * gives null, widths are 0 and no image is made.
 */
#include "runtime/render/text_renderer.h"

#include <cstdio>

namespace rt {

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string font_file)
    : renderer_(renderer), font_file_(std::move(font_file)) {
  if (font_file_.empty()) {
    std::fprintf(stderr,
                 "vesling: no font found (DotGothic16 or DejaVu Sans); text is not drawn\n");
  } else if (TTF_Init() == 0) {
    ttf_ready_ = true;
  } else {
    std::fprintf(stderr, "vesling: SDL_ttf failed (%s); text is not drawn\n", TTF_GetError());
    font_file_.clear();
  }
}

TextRenderer::~TextRenderer() {
  while (!recent_.empty()) evict_oldest();
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  // Fonts have to be closed before the library shuts down, so this comes last.
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextRenderer::font(int size, int outline) {
  if (!has_font() || size <= 0) return nullptr;
  auto key = std::make_pair(size, outline);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(font_file_.c_str(), size);
  if (font) {
    TTF_SetFontOutline(font, outline);
  } else {
    std::fprintf(stderr, "vesling: cannot open font %s: %s\n", font_file_.c_str(), TTF_GetError());
  }
  // A failed open is stored as null, so it is reported once per size and outline and not tried
  // again.
  fonts_.emplace(key, font);
  return font;
}

double TextRenderer::width(std::string_view text, int size) {
  TTF_Font* f = font(size, 0);
  int w = 0, h = 0;
  if (!f || text.empty() || TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) return 0;
  return w;
}

double TextRenderer::line_height(int size) {
  TTF_Font* f = font(size, 0);
  return f ? TTF_FontLineSkip(f) : 0;
}

SDL_Texture* TextRenderer::render(TTF_Font* font, const std::string& text, int& w, int& h) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  w = surface->w;
  h = surface->h;
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

const TextImage* TextRenderer::image(const std::string& text, int size, int outline) {
  if (text.empty()) return nullptr;
  // The numbers come first, so colons in the text cannot make two keys collide: "a:b" at size 16
  // with outline 2 becomes "16:2:a:b".
  std::string key = std::to_string(size) + ':' + std::to_string(outline) + ':' + text;
  auto found = index_.find(key);
  if (found != index_.end()) {
    // Splicing moves the node without invalidating iterators, so the index needs no update.
    recent_.splice(recent_.begin(), recent_, found->second);
    return &found->second->image;
  }
  TTF_Font* fill_font = font(size, 0);
  TTF_Font* outline_font = outline > 0 ? font(size, outline) : nullptr;
  if (!fill_font || (outline > 0 && !outline_font)) return nullptr;
  TextImage image;
  image.fill = render(fill_font, text, image.width, image.height);
  if (outline_font) {
    image.outline = render(outline_font, text, image.outline_width, image.outline_height);
  }
  if (recent_.size() >= capacity) evict_oldest();
  // An image whose texture could not be made is cached as well, so a non-null result may hold a
  // null fill.
  recent_.push_front(Entry{key, image});
  index_.emplace(std::move(key), recent_.begin());
  return &recent_.front().image;
}

void TextRenderer::evict_oldest() {
  Entry& last = recent_.back();
  if (last.image.fill) SDL_DestroyTexture(last.image.fill);
  if (last.image.outline) SDL_DestroyTexture(last.image.outline);
  // The key is a reference into the list's last entry, so the index is cleared before that entry
  // goes.
  index_.erase(last.key);
  recent_.pop_back();
}

}  // namespace rt
