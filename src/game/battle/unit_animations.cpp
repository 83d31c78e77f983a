/*
 * Builds two sets of keyframed animations in code, motions of the creature sprite and colour
 * flashes of the overlay on it, and hands them to a unit's two players. A motion is written as a
 * short list of poses, to which motion() adds rest at both ends and, for moves that strike, a key
 * that sets signal_attack. UnitScene::play_to_hit_frame waits for that flag. The sets are built on
 * the first call and shared after that, so they hold no state of a single unit.
 */
#include "game/battle/unit_animations.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/unit_scene.h"
#include "runtime/anim/animation_player.h"
#include "runtime/render/color_rect.h"

namespace game {
namespace {

using rt::Color;
using rt::Vec2;

constexpr const char* kSprite = "Sprite/Sprite2D";
constexpr const char* kFlash = "Sprite/Sprite2D/BlinkTexture";
// The sprite's size at rest, the same 4 that build_creature gives it; poses stretch or squash
// around it, as 4.6 by 3.4 does on landing a stomp.
constexpr double kScale = 4;

double deg(double d) {
  return d * M_PI / 180.0;
}

// One key of the creature sprite: offset (forward is -x, the holder mirrors the enemy side),
// tilt in degrees, size and tint.
struct Pose {
  // Fields left out mean rest: {0.1, {12, 0}, 5} is 12 units back and tilted 5 degrees, at normal
  // size and without tint.
  double t;
  Vec2 pos{};
  double tilt = 0;
  Vec2 scale{kScale, kScale};
  Color tint{};
};

// A motion of the creature sprite from rest through `poses` back to rest at `length`; with a
// hit time, a key there sets the unit's signal_attack.
rt::Animation motion(double length, std::vector<Pose> poses, double hit = -1) {
  // Rest keys at 0 and at `length` make a motion start and end in place. Poses must be given in
  // order of time and lie between the two.
  poses.insert(poses.begin(), Pose{0});
  poses.push_back(Pose{length});
  std::vector<rt::Keyframe<Vec2>> pos, scale;
  std::vector<rt::Keyframe<double>> tilt;
  std::vector<rt::Keyframe<Color>> tint;
  // Each pose writes a key on all four tracks, so a value not repeated in the next pose runs back
  // to rest by then. That is why a tint meant to last is given again in each pose.
  for (const Pose& p : poses) {
    pos.push_back({p.t, p.pos});
    scale.push_back({p.t, p.scale});
    tilt.push_back({p.t, deg(p.tilt)});
    tint.push_back({p.t, p.tint});
  }
  rt::Animation a(length);
  a.track(kSprite, &rt::Node2D::position, pos);
  a.track(kSprite, &rt::Node2D::scale, scale);
  a.track(kSprite, &rt::Node2D::rotation, tilt);
  a.track(kSprite, &rt::Node2D::self_modulate, tint);
  // A negative time means no hit key. play_to_hit_frame on such a motion has no key to wait for
  // and can run into its timeout.
  if (hit >= 0)
    a.method_track<UnitScene>(".", {{hit, [](UnitScene& u) { u.signal_attack = true; }}});
  return a;
}

// Every value the motions touch, at rest; "UnitUI" comes back after a death.
rt::Animation reset() {
  // Without poses this leaves two rest keys, which put back position, size, tilt and tint,
  // whatever the last animation left behind.
  rt::Animation a = motion(0.01, {});
  a.track("UnitUI", &rt::Node2D::modulate, std::vector<rt::Keyframe<Color>>{{0, Color()}});
  a.track(kFlash, &rt::ColorRect::color, std::vector<rt::Keyframe<Color>>{{0, Color(1, 1, 1, 0)}});
  return a;
}

rt::Animation spawn() {
  // The first pose comes 0.001 s after the rest key, so the creature seems to start from nothing.
  // It then overshoots to 4.6 at 0.2 s and settles at 4 by 0.3 s.
  rt::Animation a = motion(0.4, {{0.001, {}, 0, {0, 0}, Color(1, 1, 1, 0)},
                                 {0.2, {}, 0, {4.6, 4.6}},
                                 {0.3, {}, 0, {kScale, kScale}}});
  // A key at time 0 shows the unit's root node, so a unit hidden until now appears as the motion
  // starts.
  a.track<rt::Node2D, int>(".", [](rt::Node2D& n, int v) { n.set_visible(v != 0); }, {{0, 1}});
  return a;
}

rt::Animation death() {
  // Built without motion(), which would bring the sprite back to rest at the end. Here the last
  // keys leave it faded, sunk and tilted until RESET or another motion puts it right.
  rt::Animation a(0.7);
  a.track(kSprite, &rt::Node2D::self_modulate,
          std::vector<rt::Keyframe<Color>>{{0, Color()}, {0.7, Color(1, 1, 1, 0)}});
  a.track(kSprite, &rt::Node2D::position,
          std::vector<rt::Keyframe<Vec2>>{{0, Vec2{}}, {0.7, Vec2{12, 18}}});
  a.track(kSprite, &rt::Node2D::rotation,
          std::vector<rt::Keyframe<double>>{{0, 0.0}, {0.7, deg(25)}});
  a.track("UnitUI", &rt::Node2D::modulate,
          std::vector<rt::Keyframe<Color>>{{0, Color()}, {0.5, Color(1, 1, 1, 0)}});
  return a;
}

// A flash of the white overlay in `c`, `pulses` times over `length`.
rt::Animation flash(Color c, int pulses, double length) {
  std::vector<rt::Keyframe<Color>> keys;
  // A pulse takes two steps, up and down. For 2 pulses over 0.24 s the step is 0.06 s: full colour
  // at 0.06 and 0.18, clear at 0, 0.12 and 0.24.
  const double step = length / (2.0 * pulses);
  for (int i = 0; i < pulses; ++i) {
    // The clear keys keep the flash's own red, green and blue and drop just the alpha, so the fade
    // doesn't drift through another colour.
    keys.push_back({2 * i * step, Color(c.r, c.g, c.b, 0)});
    keys.push_back({(2 * i + 1) * step, c});
  }
  keys.push_back({length, Color(c.r, c.g, c.b, 0)});
  rt::Animation a(length);
  a.track(kFlash, &rt::ColorRect::color, keys);
  return a;
}

using Library = rt::AnimationPlayer::Library;

void put(Library& lib, const std::string& name, rt::Animation a) {
  lib[name] = std::make_shared<const rt::Animation>(std::move(a));
}

void add_motions(Library& lib) {
  const Color grey(0.6f, 0.6f, 0.65f), red(1, 0.55f, 0.55f), ice(0.6f, 0.85f, 1);
  // The sprite draws back 12 by 0.1 s, lunges 28 forward at 0.18 s, where the hit key lies, and is
  // home again by 0.45 s.
  put(lib, "mt_punch", motion(0.45, {{0.1, {12, 0}, 5}, {0.18, {-28, 0}, -8}}, 0.18));
  put(lib, "mt_lunge", motion(0.5, {{0.12, {14, 4}, 6}, {0.22, {-40, -6}, -12}}, 0.22));
  put(lib, "mt_slash", motion(0.45, {{0.1, {6, 0}, 15}, {0.2, {-20, 0}, -25}}, 0.2));
  put(lib, "mt_blast",
      motion(0.5, {{0.15, {}, 0, {3.6, 4.4}}, {0.25, {-10, 0}, 0, {4.6, 3.6}}}, 0.25));
  put(lib, "mt_sneeze", motion(0.5, {{0.2, {4, 0}, 8, {4.2, 4.2}}, {0.28, {-14, 0}, -10}}, 0.28));
  put(lib, "mt_shudder",
      motion(0.4, {{0.05, {6, 0}}, {0.1, {-6, 0}}, {0.2, {6, 0}}, {0.3, {-6, 0}}}, 0.2));
  put(lib, "mt_stomp", motion(0.5, {{0.15, {0, -30}}, {0.25, {0, 4}, 0, {4.6, 3.4}}}, 0.25));
  put(lib, "mt_upheave", motion(0.55, {{0.2, {0, -20}, 0, {4.4, 4.4}}, {0.3, {-8, 0}}}, 0.3));
  put(lib, "mt_shake", motion(0.3, {{0.06, {-8, 0}}, {0.12, {8, 0}}, {0.18, {-8, 0}}}, 0.12));
  put(lib, "mt_sway", motion(0.5, {{0.12, {}, 10}, {0.25, {}, -10}, {0.38, {}, 10}}, 0.25));
  put(lib, "mt_lick", motion(0.4, {{0.2, {-16, 0}, -6}}, 0.2));
  put(lib, "mt_extreme_speed", motion(0.3, {{0.08, {-60, 0}, -15}}, 0.08));
  put(lib, "mt_shadow_force",
      motion(0.5, {{0.15, {}, 0, {kScale, kScale}, Color(1, 1, 1, 0.2f)}, {0.25, {-40, 0}}}, 0.25));
  put(lib, "ot_harden", motion(0.45, {{0.2, {}, 0, {4.3, 4.3}, grey}}, 0.2));
  put(lib, "ot_rest", motion(0.6, {{0.3, {0, 8}, 20}}, 0.3));
  put(lib, "ot_skill", motion(0.4, {{0.15, {0, -16}}, {0.2, {0, -12}}}, 0.2));
  put(lib, "ot_attract",
      motion(0.5, {{0.12, {}, 0, {4.3, 4.3}, Color(1, 0.7f, 0.9f)}, {0.25, {}, 0, {3.8, 3.8}}},
             0.25));
  put(lib, "ot_charge", motion(0.5, {{0.2, {}, 0, {4.4, 3.6}}, {0.35, {}, 0, {3.8, 4.4}}}, 0.3));
  put(lib, "ot_sing", motion(0.8, {{0.2, {}, 8}, {0.4, {}, -8}, {0.6, {}, 8}}, 0.4));
  // Played backwards these bring a hidden unit back, crossing the same hit key.
  put(lib, "ot_fly_charge", motion(0.5, {{0.25, {0, -100}}, {0.49, {0, -220}}}, 0.25));
  // The far pose lies at 0.49 of 0.5 s, so the return to rest takes only the last 0.01 s. The
  // caller has to hide the unit at the end if it is to stay out of sight.
  put(lib, "ot_dig", motion(0.5, {{0.25, {0, 30}, 0, {4, 2}}, {0.49, {0, 60}, 0, {4, 0.3}}}, 0.25));

  // Reactions and dodges carry no hit time. Positive x pushes the unit backwards, away from its
  // opponent.
  put(lib, "ht_knocked", motion(0.4, {{0.1, {24, 0}, 10}}));
  put(lib, "ht_flinched", motion(0.25, {{0.06, {10, 0}, 4}}));
  put(lib, "ht_stomped", motion(0.4, {{0.08, {0, 10}, 0, {4.8, 2.6}}}));
  // The ice tint is given at 0.05 and again at 1.28 s to hold it for that whole stretch; with one
  // key it would start to fade at once.
  put(lib, "ht_frozen",
      motion(1.4, {{0.05, {}, 0, {kScale, kScale}, ice}, {1.28, {}, 0, {kScale, kScale}, ice}}));
  put(lib, "ot_spooked", motion(0.4, {{0.1, {8, -4}}, {0.2, {-4, 0}}, {0.3, {6, -2}}}));
  put(lib, "dg_duck", motion(0.35, {{0.1, {0, 20}, 0, {4.4, 3.2}}}));
  put(lib, "dg_illusion", motion(0.4, {{0.1, {}, 0, {kScale, kScale}, Color(1, 1, 1, 0.2f)}}));
  put(lib, "dg_protect", motion(0.4, {{0.1, {}, 0, {kScale, kScale}, Color(0.6f, 0.8f, 1.6f)}}));

  put(lib, "ot_teleport", motion(0.5, {{0.49, {0, -20}, 0, {0.5, 8}, Color(1, 1, 1, 0)}}));
  put(lib, "ot_angry",
      motion(0.6, {{0.1, {4, 0}, 0, {kScale, kScale}, red},
                   {0.2, {-4, 0}, 0, {kScale, kScale}, red},
                   {0.4, {4, 0}, 0, {kScale, kScale}, red}}));
  put(lib, "ot_exhausted", motion(0.6, {{0.3, {0, 6}, 0, {4.2, 3.8}, grey}}));
  put(lib, "ot_overclock",
      motion(0.6, {{0.1, {3, 0}, 0, {kScale, kScale}, Color(1.4f, 1.4f, 0.6f)},
                   {0.3, {-3, 0}, 0, {kScale, kScale}, Color(1.4f, 1.4f, 0.6f)}}));
  put(lib, "ot_stunned", motion(0.8, {{0.2, {}, 6}, {0.4, {}, -6}, {0.6, {}, 6}}));
  // The width shrinks to 0 halfway and opens again, like a card being turned over; 0.25 s is the
  // moment when a change of picture can't be seen.
  put(lib, "ot_transform", motion(0.5, {{0.25, {}, 0, {0, kScale}}}));
  put(lib, "kalvoth_hover", motion(1.0, {{0.99, {0, -40}}}));
  put(lib, "kalvoth_defeat", motion(1.2, {{1.19, {0, 20}, 180, {2, 2}, Color(1, 1, 1, 0)}}));
  put(lib, "ot_spawn", spawn());
  put(lib, "ot_death", death());
  put(lib, "RESET", reset());
}

void add_flashes(Library& lib) {
  // Alphas below 1 let the creature show through the flash.
  put(lib, "hurt", flash(Color(1, 1, 1, 0.8f), 2, 0.24));
  put(lib, "burn", flash(Color(1, 0.48f, 0.1f, 0.7f), 2, 0.4));
  put(lib, "heal", flash(Color(0.09f, 0.76f, 0.13f, 0.6f), 2, 0.5));
  put(lib, "level_up", flash(Color(1, 0.9f, 0.3f, 0.6f), 3, 0.6));
  put(lib, "mod_atk", flash(Color(1, 0.3f, 0.3f, 0.6f), 1, 0.5));
  put(lib, "mod_def", flash(Color(0.3f, 0.5f, 1, 0.6f), 1, 0.5));
  put(lib, "mod_speed", flash(Color(1, 1, 0.4f, 0.6f), 1, 0.5));
}

// Returned as const, so no player can change the set that other units use as well.
std::shared_ptr<const Library> build(void (*fill)(Library&)) {
  auto lib = std::make_shared<Library>();
  fill(*lib);
  return lib;
}

}  // namespace

void add_unit_animations(rt::AnimationPlayer& main, rt::AnimationPlayer& blink) {
  // Function statics are filled once, on the first call; later units just receive the same two
  // pointers.
  static const std::shared_ptr<const Library> motions = build(add_motions);
  static const std::shared_ptr<const Library> flashes = build(add_flashes);
  main.set_library(motions);
  blink.set_library(flashes);
}

}  // namespace game
