#include "game/hub/tv_screen.h"

#include <optional>

#include "game/menus/screen_parts.h"
#include "runtime/render/canvas.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

constexpr const char* kSetTexture = "Files/Sprites/Hub/tv.png";
constexpr const char* kGlowTexture = "Files/Sprites/Hub/tv_glow.png";
constexpr const char* kRetroTexture = "Files/Sprites/Hub/tv_kqv.png";
// The screen's top-left corner from the middle of the set.
constexpr rt::Vec2 kScreenCorner{-38, -32};
// Where the creatures wait before the loop first brings one in.
constexpr rt::Vec2 kFirstShown{38, 13};
constexpr rt::Vec2 kWaiting{84, 13};
constexpr rt::Vec2 kBarAt{10, 32};
constexpr rt::Vec2 kBarSize{56, 2};
constexpr double kBarGap = 4;

// Drawing between a ScreenEdge that opens and the one that closes stays inside the screen, so
// the creatures slide in and out from behind the casing. Both are children of `Sprites` with
// nothing above them in z, so the screen's drawing falls between them.
class ScreenEdge : public rt::Node2D {
 public:
  ScreenEdge(const char* name, bool opens) : rt::Node2D(name), opens_(opens) {}
  void draw(rt::Canvas& canvas) const override {
    if (!opens_) {
      canvas.set_clip(std::nullopt);
      return;
    }
    const rt::Transform2 to_screen = canvas.view() * canvas.item_transform();
    const rt::Vec2 a = to_screen.apply({0, 0});
    const rt::Vec2 b = to_screen.apply(kTvScreenSize);
    canvas.set_clip(rt::Rect2{a, b - a});
  }

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<ScreenEdge>(*this); }

 private:
  bool opens_;
};

rt::Sprite* add_creature(rt::Node& screen, const char* name, rt::Vec2 at) {
  auto* creature = screen.make_child<rt::Sprite>(name, creature_sheet_texture);
  creature->hframes = creature_sheet_columns;
  creature->vframes = creature_sheet_rows;
  creature->position = at;
  return creature;
}

void add_bars(rt::Node& screen) {
  auto* bars = screen.make_child<rt::Node2D>("Bars");
  bars->position = kBarAt;
  const char* names[] = {"HP", "Power", "Speed"};
  const char* colours[] = {"#7ee08a", "#f08a5c", "#7cc4f4"};
  for (int i = 0; i < 3; ++i) {
    auto* bar = bars->make_child<rt::ColorRect>(names[i], kBarSize, rt::Color::hex(colours[i]));
    bar->position = {0, i * kBarGap};
    bar->scale = {0, 1};
  }
}

}  // namespace

rt::Node2D* add_tv_screen(rt::Node& objects, rt::Vec2 position) {
  auto* tv = objects.make_child<rt::Node2D>("TV Screen");
  tv->position = position;
  tv->make_child<rt::Sprite>("Set", kSetTexture);

  auto* screen = tv->make_child<rt::Node2D>("Sprites");
  screen->position = kScreenCorner;
  screen->make_child<ScreenEdge>("ClipOpen", true);
  screen->make_child<rt::ColorRect>("BG", kTvScreenSize, rt::Color::hex("#0c0e16"));
  auto* glow = screen->make_child<rt::Sprite>("SpriteShadow", kGlowTexture);
  glow->position = kFirstShown + rt::Vec2{0, 10};
  add_creature(*screen, "Sprite1", kFirstShown);
  add_creature(*screen, "Sprite2", kWaiting);
  add_bars(*screen);
  screen->make_child<ScreenEdge>("ClipClose", false);

  auto* retro = tv->make_child<rt::Sprite>("KQV", kRetroTexture);
  retro->position = kScreenCorner + kTvScreenSize * 0.5;
  retro->hide();
  return tv;
}

}  // namespace game
