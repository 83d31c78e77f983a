/*
 * Wires the runtime together and drives it from start to end. open() must succeed first: it
 * creates the renderer and audio device, real or headless, then the optional trace, registers the
 * services on the scene tree and loads the input script. run() then repeats step(), which pumps
 * events, advances the tree by whole fixed frames, draws when there is a window, lets the platform
 * persist user data and checks for a quit or the time limit. In a browser the page's main loop
 * calls step() instead.
 */
#include "runtime/app/app.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "runtime/anim/animator.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"

namespace rt {

namespace {
// At most this many frames catch up after a stall, so a long pause never turns into a burst.
constexpr int max_catch_up_frames = 4;
}  // namespace

App::App(AppOptions options)
    : options_(std::move(options)),
      random_(options_.seed.value_or(SDL_GetPerformanceCounter())),
      clips_([this](const std::string& path) { return resources_.resolve(path); }),
      tree_(std::make_unique<SceneTree>()) {}

App::~App() {
  script_.reset();
  // The tree holds a raw pointer to the renderer and its audio hook uses audio_, so it goes before
  // both; those in turn must go while SDL is still up.
  tree_.reset();
  renderer_.reset();
  audio_.reset();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

bool App::open(std::string* error) {
  if (!options_.data_dir.empty() && !platform_.set_data_dir(options_.data_dir, error)) return false;
  ResourceResolver resolver = [this](const std::string& path) { return resources_.resolve(path); };
  if (options_.headless) {
    // No subsystem is started, so this works on a machine without a display.
    SDL_Init(0);
    renderer_ = Renderer::headless(resolver);
    audio_ = std::make_unique<NullAudioDevice>(mixer_);
  } else {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      *error = std::string("no display available (") + SDL_GetError() + "); try --headless";
      return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a window there would run
    // unseen, so say so instead.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
      *error = "no display available; try --headless";
      return false;
    }
    try {
      renderer_ = Renderer::windowed(WindowOptions{}, resolver);
    } catch (const std::exception& e) {
      *error = std::string(e.what()) + "; try --headless";
      return false;
    }
    platform_.attach_window(renderer_->window());
    audio_ = std::make_unique<SdlAudioDevice>(mixer_);
  }
  if (!options_.trace.empty()) {
    trace_ = Trace::to_file(*tree_, options_.trace, error);
    if (!trace_) return false;
  }
  register_services();
  if (!load_script(error)) return false;
  // Taken last, so the time spent loading does not count as lag in the first step.
  last_ticks_ = SDL_GetTicks64();
  return true;
}

void App::register_services() {
  SceneTree& t = *tree_;
  t.set_service(&random_);
  t.set_service(&platform_);
  t.set_service(&resources_);
  t.set_service(&mixer_);
  t.set_service(&clips_);
  t.set_service(&scenes_);
  t.set_service(renderer_.get());
  if (trace_) t.set_service(trace_.get());
  input_.install(t);
  physics_.install(t);
  install_animation(t);
  // By the time since the last frame, which is more than one frame after a fast-forward jump.
  t.add_hook(FramePhase::advance, [this, &t](double) {
    const int64_t now = t.now_ticks();
    // audio_ticks_ remembers how far the sound has come, so a jump of 2 s in tree time advances
    // the device by 2 s in one call.
    audio_->advance(ticks_to_seconds(now - audio_ticks_));
    audio_ticks_ = now;
  });
}

bool App::load_script(std::string* error) {
  if (options_.script.empty()) return true;
  std::ifstream in(options_.script);
  if (!in) {
    *error = "cannot read the script " + options_.script;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    script_ =
        std::make_unique<InputScript>(input_, parse_input_script(text.str(), options_.script));
  } catch (const std::exception& e) {
    *error = e.what();
    return false;
  }
  script_->on_check = [this](const std::string& what) { run_check(what); };
  script_->on_screenshot = [this](const std::string& file) {
    // A headless step() does not draw, so the tree is rendered here before the picture is taken.
    renderer_->render_tree(*tree_);
    renderer_->screenshot(file);
  };
  return true;
}

// "check PATH" prints whether the node at PATH exists and, for a text node, what it shows.
void App::run_check(const std::string& what) {
  Node* node = tree_->root()->find(what);
  std::string shown = node ? "present" : "missing";
  if (auto* label = dynamic_cast<Label*>(node)) shown = "\"" + label->text + "\"";
  if (auto* rich = dynamic_cast<RichTextLabel*>(node)) shown = "\"" + rich->text + "\"";
  std::printf("check %s: %s\n", what.c_str(), shown.c_str());
  std::fflush(stdout);
}

void App::pump_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) platform_.request_quit();
    input_.handle_sdl_event(event);
    platform_.handle_sdl_event(event);
  }
}

void App::run_frame() {
  tree_->step();
}

bool App::time_is_up() const {
  // A negative limit means none; the limit is in tree time, not wall time.
  return options_.seconds >= 0 && tree_->now_ticks() >= seconds_to_ticks(options_.seconds);
}

bool App::step() {
  if (finished_) return false;
  pump_events();
  if (options_.headless) {
    // Headless runs one step of the tree per pass without waiting for real time.
    run_frame();
  } else {
    uint64_t now = SDL_GetTicks64();
    lag_ += static_cast<double>(now - last_ticks_) / 1000.0;
    last_ticks_ = now;
    int frames = 0;
    // A lag of 0.04 s runs two frames of 1/60 s and keeps about 0.007 s for the next pass. The
    // time limit is tested before each frame, so catching up stops once it is reached.
    while (lag_ >= frame_seconds && frames < max_catch_up_frames && !time_is_up()) {
      run_frame();
      lag_ -= frame_seconds;
      ++frames;
    }
    // After a 1 s stall four frames run and the remaining 0.93 s or so are dropped.
    if (frames == max_catch_up_frames) lag_ = 0;
    renderer_->render_tree(*tree_);
#ifndef __EMSCRIPTEN__
    // The browser paces the passes itself, one per animation frame.
    if (frames == 0) SDL_Delay(1);
#endif
  }
  platform_.persist_user_data();
  if (platform_.quit_requested() || time_is_up()) finish();
  return !finished_;
}

void App::finish() {
  if (finished_) return;
  finished_ = true;
  trace(tree_.get(), "close", "");
  if (!options_.screenshot.empty()) {
    renderer_->render_tree(*tree_);
    if (!renderer_->screenshot(options_.screenshot)) return;
  }
}

// The last child goes first, and the count is read again on each pass.
void App::close_scenes() {
  Node* root = tree_->root();
  while (root->child_count() > 0) root->remove_child(root->child(root->child_count() - 1));
}

#ifdef __EMSCRIPTEN__
void App::browser_frame(void* app) {
  // step() returns false once the app has finished; without the cancel the browser would keep
  // calling.
  if (!static_cast<App*>(app)->step()) emscripten_cancel_main_loop();
}
#endif

int App::run() {
#ifdef __EMSCRIPTEN__
  // Unwinds out of main, leaving its stack (this app and the game) in place for the page's life.
  emscripten_set_main_loop_arg(&App::browser_frame, this, 0, true);
#else
  while (step()) {
  }
#endif
  // Errors recorded by the scheduler turn into a failing exit status.
  return tree_->scheduler().errors().empty() ? 0 : 1;
}

}  // namespace rt
