/*
 * Draws small scenes through a Renderer and reads the result back: shoot() renders the tree, saves
 * a PNG and reloads it for checks on single pixels or counts of one colour. The fixture gives each
 * test a temporary directory with a two-pixel sheet, an empty tree and the back end named by the
 * test parameter. The same pixel tests run on the headless and window back ends, which must
 * therefore agree. The recording back end has its own suite, which checks the list of draw calls.
 * The last test needs no fixture and draws text straight to a surface.
 */
#include "runtime/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/core/scene_tree.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/font_finder.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/sprite.h"
#include "runtime/render/text_renderer.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// gtest finds this by the argument's type and prints both colours when a comparison fails. The
// channels are ints because a Uint8 would stream as a character.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb black{0, 0, 0}, red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};

// Owns surface_ and frees it. shoot() returns a prvalue, which C++17 builds straight in the
// caller's variable, so no second object holds the pointer.
class Screenshot {
 public:
  explicit Screenshot(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which at() relies on.
    // A file that fails to load leaves surface_ null, and freeing null does nothing.
    if (loaded) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Screenshot() { SDL_FreeSurface(surface_); }
  // Has to be checked before the other accessors, which dereference surface_.
  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb at(int x, int y) const {
    // pitch is the length of a row in bytes and may exceed width * 4. x and y are not checked, so
    // keep them inside the picture.
    auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // Pixels in the rectangle that are not black.
  int lit(int x0, int y0, int w, int h) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += !(at(x, y) == black);
    return n;
  }
  int count(Rgb c, int x0, int y0, int w, int h) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += at(x, y) == c;
    return n;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

enum class Backend { headless, window, recording };

class RendererTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vesling_render_" + std::to_string(SDL_GetPerformanceCounter()));
    fs::create_directories(dir_ / "Files" / "Sprites");
    write_sheet(dir_ / "Files" / "Sprites" / "sheet.png");
    // root is a copy, so the resolver does not depend on the fixture's member.
    ResourceResolver resolve = [root = dir_](const std::string& p) { return (root / p).string(); };
    if (GetParam() == Backend::headless) {
      renderer_ = Renderer::headless(resolve);
    } else if (GetParam() == Backend::recording) {
      renderer_ = Renderer::recording(resolve);
    } else {
      // SDL's dummy video driver: the window path without a display, the same everywhere.
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
      try {
        renderer_ = Renderer::windowed(WindowOptions{"test", false, false}, resolve);
      } catch (const std::exception& e) {
        // A skip in SetUp() keeps the test body from running, but TearDown() still removes the
        // directory.
        GTEST_SKIP() << "no window here: " << e.what();
      }
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Two opaque pixels side by side: red, blue.
  static void write_sheet(const fs::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<Uint8*>(s->pixels);
    const Uint8 pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::copy(pixels, pixels + 8, p);
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
  }

  Screenshot shoot() {
    renderer_->render_tree(tree_);
    fs::path file = dir_ / "shot.png";
    EXPECT_TRUE(renderer_->screenshot(file.string()));
    return Screenshot(file);
  }

  // At scale 8 with its top left corner on the given point, the sheet covers 16 x 8 pixels: red on
  // the first 8 columns, blue on the next 8. Tests use the returned pointer to change one more
  // property.
  Sprite* sheet_sprite(const char* name, Vec2 at) {
    auto* s = tree_.root()->make_child<Sprite>(name, "Files/Sprites/sheet.png");
    s->centered = false;
    s->position = at;
    s->scale = {8, 8};
    return s;
  }

  fs::path dir_;
  SceneTree tree_;
  std::unique_ptr<Renderer> renderer_;
};

TEST_P(RendererTest, DrawsRectsAndSpriteFramesAtLogicalSize) {
  auto* rect = tree_.root()->make_child<ColorRect>("Rect", Vec2{20, 20}, Color{0, 1, 0, 1});
  rect->position = {10, 10};
  sheet_sprite("Plain", {100, 100});
  sheet_sprite("Flipped", {100, 200})->flip_h = true;
  auto* second = sheet_sprite("SecondFrame", {100, 300});
  // Frame 1 of 2 is the blue pixel alone, 8 x 8 on screen, hence black already at x = 109.
  second->hframes = 2;
  second->frame = 1;
  // A negative scale mirrors (the rectangle path); a half turn goes through the triangle path.
  sheet_sprite("Mirrored", {400, 100})->scale = {-8, 8};
  // The turn is about the sprite's origin, here its top left corner, so the picture moves to x 484
  // to 500, y 92 to 100, with blue on the left.
  sheet_sprite("Turned", {500, 100})->rotation = 3.14159265358979;
  Screenshot shot = shoot();
  ASSERT_TRUE(shot.loaded());
  EXPECT_EQ(shot.width(), 1536);
  EXPECT_EQ(shot.height(), 864);
  EXPECT_EQ(shot.at(5, 5), black);
  EXPECT_EQ(shot.at(12, 12), green);
  EXPECT_EQ(shot.at(28, 28), green);
  EXPECT_EQ(shot.at(31, 31), black);
  // Each texel covers 8 x 8 pixels.
  EXPECT_EQ(shot.at(103, 104), red);
  EXPECT_EQ(shot.at(112, 104), blue);
  EXPECT_EQ(shot.at(103, 204), blue);
  EXPECT_EQ(shot.at(112, 204), red);
  EXPECT_EQ(shot.at(103, 304), blue);
  EXPECT_EQ(shot.at(109, 304), black);
  // Exactly 8 x 8 pixels: the counted area leaves a margin, so smoothing or a shifted edge would
  // change the number.
  EXPECT_EQ(shot.count(red, 96, 96, 24, 16), 64);
  EXPECT_EQ(shot.at(387, 104), blue);
  EXPECT_EQ(shot.at(396, 104), red);
  EXPECT_EQ(shot.at(487, 96), blue);
  EXPECT_EQ(shot.at(496, 96), red);
  EXPECT_EQ(shot.at(490, 104), black);
}

TEST_P(RendererTest, OrderVisibilityTintAndCamera) {
  Node* root = tree_.root();
  auto* camera = root->make_child<Camera2D>("Camera");
  camera->position = {1000, 1000};
  // World: at the camera's position, so drawn at the screen centre.
  auto* world = root->make_child<ColorRect>("World", Vec2{10, 10}, Color{1, 1, 1, 1});
  world->position = {1000, 1000};
  world->modulate = Color{1, 0, 0, 1};
  auto* under = root->make_child<ColorRect>("Under", Vec2{10, 10}, Color{0, 0, 1, 1});
  under->position = {1000, 1000};
  under->z_index = -1;
  auto* hidden = root->make_child<ColorRect>("Hidden", Vec2{10, 10}, Color{0, 1, 0, 1});
  hidden->position = {1020, 1000};
  hidden->set_visible(false);
  // Screen space, over the world wherever the camera is.
  auto* layer = root->make_child<CanvasLayer>("Hud");
  layer->make_child<ColorRect>("Hud", Vec2{10, 10}, Color{0, 1, 0, 1})->position = {773, 432};
  Screenshot shot = shoot();
  ASSERT_TRUE(shot.loaded());
  // The camera shifts the world by (-232, -568), so World starts at (768, 432). Hud starts at x =
  // 773 and covers its right half: 770 shows World, 775 shows Hud. Hidden would have been at 788.
  EXPECT_EQ(shot.at(770, 434), red);
  EXPECT_EQ(shot.at(775, 434), green);
  EXPECT_EQ(shot.at(790, 434), black);
}

TEST_P(RendererTest, OverlayLaysAFlatColourOverTheSpritesOwnPixels) {
  // An opaque overlay: the silhouette in that colour; a half-clear one blends over the picture.
  sheet_sprite("Silhouette", {100, 100})->overlay = Color{0, 1, 0, 1};
  sheet_sprite("Half", {100, 200})->overlay = Color{1, 1, 1, 0.5f};
  sheet_sprite("Clear", {100, 300})->overlay = Color{0, 1, 0, 0};
  Screenshot shot = shoot();
  ASSERT_TRUE(shot.loaded());
  EXPECT_EQ(shot.count(green, 100, 100, 16, 8), 128);
  EXPECT_EQ(shot.at(120, 104), black) << "nothing beside the sprite is covered";
  // White at half alpha over red gives about 0.5 * 255 in green while red stays at 255; the
  // tolerance of 2 allows for rounding.
  const Rgb half_red = shot.at(103, 204), half_blue = shot.at(112, 204);
  EXPECT_EQ(half_red.r, 255);
  EXPECT_NEAR(half_red.g, 128, 2);
  EXPECT_NEAR(half_blue.r, 128, 2);
  EXPECT_EQ(half_blue.b, 255);
  EXPECT_EQ(shot.at(103, 304), red);
  EXPECT_EQ(shot.at(112, 304), blue);
}

TEST_P(RendererTest, MissingImageDrawsNothing) {
  tree_.root()->make_child<Sprite>("Lost", "Files/Sprites/none.png")->position = {50, 50};
  Screenshot shot = shoot();
  ASSERT_TRUE(shot.loaded());
  EXPECT_EQ(shot.lit(0, 0, 100, 100), 0);
}

TEST_P(RendererTest, TextDrawsWithOutlineColoursAndTypesOut) {
  // Glyph shapes depend on the font found, so the checks below ask only that some pixels of a
  // colour appear. The counted areas start 5 pixels early to take in the outline.
  if (find_font_file([](const std::string& p) { return p; }).empty()) GTEST_SKIP() << "no font";
  Node* root = tree_.root();
  auto* label = root->make_child<Label>("Label", "Hello");
  label->font_size = 32;
  label->position = {100, 100};
  label->color = Color{0, 1, 0, 1};
  label->outline_size = 2;
  label->outline_color = Color{1, 0, 0, 1};
  auto* rich = root->make_child<RichTextLabel>("Rich", "[color=0000ff]Blue[/color]");
  rich->font_size = 32;
  rich->position = {100, 300};
  auto* typing = root->make_child<RichTextLabel>("Typing", "Nothing yet");
  typing->font_size = 32;
  typing->position = {100, 500};
  typing->visible_characters = 0;
  Screenshot shot = shoot();
  ASSERT_TRUE(shot.loaded());
  EXPECT_GT(shot.count(green, 95, 95, 200, 50), 0);
  EXPECT_GT(shot.count(red, 95, 95, 200, 50), 0);
  EXPECT_GT(shot.count(blue, 95, 295, 200, 50), 0);
  EXPECT_EQ(shot.lit(95, 495, 300, 50), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, RendererTest,
                         ::testing::Values(Backend::headless, Backend::window),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           return info.param == Backend::headless ? "headless" : "window";
                         });

using RecordingTest = RendererTest;

// What the drawing back ends blit, the recording one keeps, frame by frame, and blits nothing.
TEST_P(RecordingTest, KeepsEachFramesDrawsOnTheScreenAndLeavesThePixelsAlone) {
  Node* root = tree_.root();
  auto* camera = root->make_child<Camera2D>("Camera");
  // Half the screen width plus 1000: x is shifted by -1000 and y stays, so the rectangle at 1010
  // is expected at 10.
  camera->position = {768 + 1000, 432};
  auto* rect = root->make_child<ColorRect>("Rect", Vec2{20, 20}, Color{0, 1, 0, 1});
  rect->position = {1010, 10};
  sheet_sprite("Flipped", {1100, 200})->flip_h = true;
  auto* turned = root->make_child<ColorRect>("Turned", Vec2{10, 10}, Color{1, 0, 0, 0.5});
  turned->position = {1300, 300};
  turned->rotation = 3.14159265358979 / 2;
  root->make_child<Sprite>("Lost", "Files/Sprites/none.png");
  Screenshot shot = shoot();
  ASSERT_TRUE(shot.loaded());
  EXPECT_EQ(shot.lit(0, 0, shot.width(), shot.height()), 0);
  // A second frame of the same tree. Three calls afterwards, not six, show that the recorder
  // starts afresh with each frame; Lost adds none.
  renderer_->render_tree(tree_);
  const DrawRecorder* recorded = renderer_->recorded();
  ASSERT_NE(recorded, nullptr);
  const std::vector<DrawCall>& calls = recorded->calls();
  ASSERT_EQ(calls.size(), 3u);
  using Box = std::array<float, 4>;
  auto box = [](const SDL_FRect& r) { return Box{r.x, r.y, r.w, r.h}; };
  EXPECT_EQ(calls[0].kind, DrawCall::Kind::fill);
  EXPECT_EQ(box(calls[0].dest), (Box{10, 10, 20, 20}));
  EXPECT_EQ(calls[0].color.g, 255);
  EXPECT_EQ(calls[1].kind, DrawCall::Kind::copy);
  EXPECT_NE(calls[1].texture, nullptr);
  EXPECT_EQ(box(calls[1].dest), (Box{100, 200, 16, 8}));
  EXPECT_EQ(calls[1].source.w, 2);
  EXPECT_EQ(calls[1].flip, SDL_FLIP_HORIZONTAL);
  EXPECT_EQ(calls[2].kind, DrawCall::Kind::geometry);
  // A quarter turn sends the x axis down and the y axis left, so the square placed at (300, 300)
  // spans x 290 to 300.
  const Box turned_box{290, 300, 10, 10};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(box(calls[2].dest)[i], turned_box[i], 1e-3);
  // 0.5 * 255 = 127.5, rounded up.
  EXPECT_EQ(calls[2].color.a, 128);
}

// The alias gives this suite its own name, so the pixel tests above are not run on a back end that
// draws no pixels.
INSTANTIATE_TEST_SUITE_P(Recorder, RecordingTest, ::testing::Values(Backend::recording),
                         [](const ::testing::TestParamInfo<Backend>&) { return "recording"; });

TEST(TextWithoutFont, MeasuresZeroAndDrawsNothing) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    // The inner block ends the cache, text renderer and canvas before the SDL renderer they were
    // given is destroyed.
    TextureCache textures(sdl, [](const std::string& p) { return p; });
    TextRenderer text(sdl, "");
    Canvas canvas(sdl, textures, text);
    EXPECT_EQ(canvas.text_width("Hello", 16), 0);
    EXPECT_EQ(canvas.line_height(16), 0);
    Label label("Label", "Hello");
    label.size = {64, 64};
    label.horizontal_alignment = HAlign::center;
    label.autowrap = true;
    canvas.begin_item(label.global_transform(), label.draw_color());
    label.draw(canvas);
    // SDL may queue draws, so present before the pixels are read.
    SDL_RenderPresent(sdl);
    const auto* px = static_cast<const Uint32*>(surface->pixels);
    // A new surface is zero-filled and its rows have no padding at this width, so one sweep over
    // 64 * 64 pixels shows whether anything was touched.
    EXPECT_EQ(std::count(px, px + 64 * 64, 0u), 64 * 64);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace rt
