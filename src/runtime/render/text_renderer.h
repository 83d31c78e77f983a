#pragma once
// Text through SDL_ttf: fonts opened per size, and rendered runs of text kept in a small
// least-recently-used cache, so labels whose text does not change cost nothing per frame.
#include <SDL2/SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace rt {

// One run of text as white glyphs, tinted when drawn, so a colour change needs no new image.
struct TextImage {
  SDL_Texture* fill = nullptr;
  SDL_Texture* outline = nullptr;  // null without an outline; larger by the outline on each side
  int width = 0, height = 0;
  int outline_width = 0, outline_height = 0;
};

class TextRenderer {
 public:
  // An empty file name means there is no font: text measures 0 and draws nothing.
  TextRenderer(SDL_Renderer* renderer, std::string font_file);
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer();

  bool has_font() const { return !font_file_.empty(); }
  double width(std::string_view text, int size);
  double line_height(int size);
  // Valid until the next call; null for empty text or when the font is missing.
  const TextImage* image(const std::string& text, int size, int outline);

 private:
  struct Entry {
    std::string key;
    TextImage image;
  };
  static constexpr size_t capacity = 256;

  TTF_Font* font(int size, int outline);
  SDL_Texture* render(TTF_Font* font, const std::string& text, int& w, int& h);
  void evict_oldest();

  SDL_Renderer* renderer_;
  std::string font_file_;
  bool ttf_ready_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::list<Entry> recent_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace rt
