#pragma once
// Draws the scene tree on SDL_Renderer. Two back ends share every drawing path: a window (the
// frame is drawn at the logical 1536 x 864 and scaled to the window with black bars, by whole
// steps in fullscreen) and a headless one on a software surface that needs no display. A third,
// for measuring, is the headless one with its draws kept in a recorder instead of rasterized.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/math.h"
#include "runtime/render/canvas.h"
#include "runtime/render/draw_recorder.h"
#include "runtime/render/texture_cache.h"

struct SDL_Window;
struct SDL_Surface;

namespace rt {

class SceneTree;
class TextRenderer;
struct DrawPass;

struct WindowOptions {
  std::string title = "Vesling";
  bool fullscreen = false;
  bool vsync = true;
};

class Renderer {
 public:
  // Both throw std::runtime_error when SDL cannot give what is needed.
  static std::unique_ptr<Renderer> headless(ResourceResolver resolver);
  static std::unique_ptr<Renderer> windowed(const WindowOptions& options,
                                            ResourceResolver resolver);
  // Loads textures and text like headless() but draws no pixel: each frame's draws are kept in
  // recorded(), replaced by the next frame's, and the frame surface stays as it was.
  static std::unique_ptr<Renderer> recording(ResourceResolver resolver);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Draws a whole frame and shows it.
  void render_tree(SceneTree& tree);
  // The last frame as a PNG of the logical size; false (with a line on stderr) on failure.
  bool screenshot(const std::string& path);

  void set_fullscreen(bool on);
  bool is_headless() const { return window_ == nullptr; }
  SDL_Window* window() const { return window_; }
  Canvas& canvas() { return *canvas_; }
  TextureCache& textures() { return *textures_; }
  // Null unless made by recording().
  const DrawRecorder* recorded() const { return recorder_.get(); }

  Color clear_color{0, 0, 0, 1};

 private:
  Renderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer,
           ResourceResolver resolver);
  void draw_passes(const std::vector<DrawPass>& passes);
  void show_frame();

  SDL_Window* window_;
  SDL_Surface* surface_;  // the headless frame
  SDL_Renderer* renderer_;
  SDL_Texture* frame_ = nullptr;  // the window's frame at logical size
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<DrawRecorder> recorder_;
};

}  // namespace rt
