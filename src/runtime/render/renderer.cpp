/*
 * Turns a scene tree into SDL drawing, one frame at a time. A factory creates the SDL objects and
 * the private constructor builds the texture cache, text renderer and canvas on them. render_tree
 * then collects the passes, clears the target, lets each node draw itself through the shared
 * canvas and presents the result; with a recorder it stops once the nodes have drawn. In a window
 * the drawing goes to frame_, which show_frame copies to the screen and screenshot reads back.
 */
#include "runtime/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <stdexcept>

#include "runtime/core/scene_tree.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/font_finder.h"
#include "runtime/render/screen.h"
#include "runtime/render/sdl_color.h"
#include "runtime/render/text_renderer.h"

namespace rt {

namespace {

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// Tries an accelerated driver first, then any that can render to textures. Null when both fail,
// which windowed() checks through its frame.
SDL_Renderer* create_window_renderer(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, flags);
}

}  // namespace

// Takes over the SDL handles, which the destructor releases. The window is null for a headless
// renderer, the surface for a windowed one.
Renderer::Renderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer,
                   ResourceResolver resolver)
    : window_(window), surface_(surface), renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Looked up first, because the resolver is moved into the texture cache next.
  std::string font = find_font_file(resolver);
  textures_ = std::make_unique<TextureCache>(renderer_, std::move(resolver));
  text_ = std::make_unique<TextRenderer>(renderer_, std::move(font));
  canvas_ = std::make_unique<Canvas>(renderer_, *textures_, *text_);
}

std::unique_ptr<Renderer> Renderer::headless(ResourceResolver resolver) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, screen_width, screen_height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) fail("cannot create the headless frame");
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    // No Renderer owns the surface yet, so it is freed here before the throw.
    SDL_FreeSurface(surface);
    fail("cannot create the software renderer");
  }
  return std::unique_ptr<Renderer>(new Renderer(nullptr, surface, renderer, std::move(resolver)));
}

std::unique_ptr<Renderer> Renderer::recording(ResourceResolver resolver) {
  std::unique_ptr<Renderer> result = headless(std::move(resolver));
  result->recorder_ = std::make_unique<DrawRecorder>();
  result->canvas_->record_into(result->recorder_.get());
  return result;
}

std::unique_ptr<Renderer> Renderer::windowed(const WindowOptions& options,
                                             ResourceResolver resolver) {
  // SDL counts these starts; each is paired with one SDL_QuitSubSystem, in the failure branch
  // below or in the destructor.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start SDL video");
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, screen_width, screen_height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // Each step runs only if the one before it succeeded, so checking the frame alone covers window,
  // renderer and texture.
  SDL_Renderer* renderer = window ? create_window_renderer(window, options.vsync) : nullptr;
  SDL_Texture* frame =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   screen_width, screen_height)
               : nullptr;
  if (!frame) {
    // Copied before the clean-up, whose SDL calls could replace the error text.
    std::string error = SDL_GetError();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open the window: " + error);
  }
  SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
  // With a logical size set, SDL itself scales and letterboxes what is drawn to the window.
  SDL_RenderSetLogicalSize(renderer, screen_width, screen_height);
  auto result =
      std::unique_ptr<Renderer>(new Renderer(window, nullptr, renderer, std::move(resolver)));
  result->frame_ = frame;
  result->set_fullscreen(options.fullscreen);
  return result;
}

Renderer::~Renderer() {
  // Everything made on the SDL renderer goes before it.
  canvas_.reset();
  text_.reset();
  textures_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void Renderer::set_fullscreen(bool on) {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Whole steps only in fullscreen: a 3840 x 2160 desktop would fit 2.5 times the frame, so it is
  // shown at 2 times, 3072 x 1728, with bars on all sides.
  SDL_RenderSetIntegerScale(renderer_, on ? SDL_TRUE : SDL_FALSE);
}

void Renderer::render_tree(SceneTree& tree) {
  std::vector<DrawPass> passes = build_draw_list(*tree.root());
  if (recorder_) {
    recorder_->clear();
    draw_passes(passes);
    return;
  }
  // Without a frame texture the target is already the headless surface.
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
  SDL_Color c = to_sdl_color(clear_color);
  // The alpha of clear_color is ignored, so a frame starts opaque.
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
  draw_passes(passes);
  show_frame();
}

void Renderer::draw_passes(const std::vector<DrawPass>& passes) {
  for (const DrawPass& pass : passes) {
    canvas_->set_view(pass.view);
    for (const DrawItem& item : pass.items) {
      // Must come before draw(), as nodes read their transform and colour back from the canvas.
      canvas_->begin_item(item.transform, item.color);
      item.node->draw(*canvas_);
    }
  }
  // Keeps a clip from the last pass from carrying over into later drawing.
  canvas_->set_clip(std::nullopt);
}

void Renderer::show_frame() {
  if (frame_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing ignores the logical viewport, so the bars around the frame turn black too.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  // Also flushes the headless renderer's queued drawing into its surface.
  SDL_RenderPresent(renderer_);
}

bool Renderer::screenshot(const std::string& path) {
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, screen_width, screen_height, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = shot != nullptr;
  // Read from the frame texture, since a window's back buffer is undefined after a present.
  if (ok && frame_) ok = SDL_SetRenderTarget(renderer_, frame_) == 0;
  if (ok) {
    ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                              shot->pitch) == 0;
  }
  // Put back even after a failure, so the window is the target again.
  if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
  if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok)
    std::fprintf(stderr, "vesling: cannot write screenshot %s: %s\n", path.c_str(), SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace rt
