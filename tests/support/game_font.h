#pragma once
// The game's own font on a small software renderer, for tests that lay text out as the screens
// draw it. Without a font on the machine `available()` is false and widths read 0.
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <string_view>

#include "runtime/render/font_finder.h"
#include "runtime/render/text_renderer.h"

namespace game::test {

class GameFont {
 public:
  GameFont()
      : file_(rt::find_font_file([](const std::string& p) { return p; })),
        surface_(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        text_(std::make_unique<rt::TextRenderer>(renderer_, file_)) {}
  GameFont(const GameFont&) = delete;
  GameFont& operator=(const GameFont&) = delete;
  ~GameFont() {
    text_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  bool available() const { return !file_.empty(); }
  double width(std::string_view text, int size) { return text_->width(text, size); }
  double line_height(int size) { return text_->line_height(size); }

 private:
  std::string file_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<rt::TextRenderer> text_;
};

}  // namespace game::test
