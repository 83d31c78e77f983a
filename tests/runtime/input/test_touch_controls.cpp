/*
 * Checks the on-screen buttons, first as a fixed layout on a 1536 by 864 logical screen, then as a
 * source of input. Finger events enter through Input::handle_sdl_event, whose touch signal passes
 * them to TouchControls; the controls find the button under the finger and press or release its
 * action on the same Input. Those changes wait for the latch, so tests step the tree before
 * reading an action. The last test shows controls made without a touchscreen staying hidden and
 * ignoring fingers.
 */
#include "runtime/input/touch_controls.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/core/scene_tree.h"
#include "runtime/input/input.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"

namespace rt {
namespace {

// An action without a button would get a default point, not an error.
Vec2 middle(Action a) {
  for (const auto& b : TouchControls::buttons())
    if (b.action == a) return b.rect.position + b.rect.size / 2;
  return {};
}

TEST(TouchLayout, EveryActionHasOneButtonOnScreenAndNoneOverlap) {
  const auto& buttons = TouchControls::buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Rect2& r = buttons[i].rect;
    // The middle of each button must map back to its own action; if another button covered it, the
    // other action could come back.
    EXPECT_EQ(TouchControls::action_at(middle(buttons[i].action)), buttons[i].action);
    EXPECT_GE(r.position.x, 0);
    EXPECT_GE(r.position.y, 0);
    EXPECT_LE(r.position.x + r.size.x, 1536);
    EXPECT_LE(r.position.y + r.size.y, 864);
    // Comparing only with earlier buttons checks each pair once and never a button with itself.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(buttons[i].action, buttons[j].action);
  }
  // The d-pad's centre, the middle of the screen and the gap between buttons are no button.
  for (Vec2 p : {Vec2{200, 652}, Vec2{768, 432}, Vec2{1340, 660}, Vec2{0, 0}})
    EXPECT_EQ(TouchControls::action_at(p), std::nullopt) << p.x << "," << p.y;
}

struct TouchTest : ::testing::Test {
  SceneTree tree;
  Input input;
  TouchControls* controls = nullptr;
  TouchTest() {
    input.install(tree);
    // True stands for a device with a touchscreen, which makes the controls visible and
    // responsive.
    controls = tree.root()->make_child<TouchControls>(true);
  }
  // A finger event at a point of the logical screen, through the app's event path.
  void finger(Uint32 type, Vec2 screen_point, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(screen_point.x / 1536);
    e.tfinger.y = static_cast<float>(screen_point.y / 864);
    input.handle_sdl_event(e);
  }
  // Each face is a child node named after its action, so the action name finds it.
  Color face_color(Action a) const { return controls->find_as<ColorRect>(action_name(a))->color; }
};

TEST_F(TouchTest, DrawsAFaceAndTextForEveryButtonAboveTheScene) {
  EXPECT_TRUE(controls->is_visible());
  EXPECT_GT(controls->layer, 1);
  for (const auto& b : TouchControls::buttons()) {
    auto* face = controls->find_as<ColorRect>(action_name(b.action));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->position, b.rect.position);
    EXPECT_EQ(face->size, b.rect.size);
    auto* text = face->find_as<Label>("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, b.text);
  }
}

TEST_F(TouchTest, AFingerHoldsTheButtonItIsOn) {
  finger(SDL_FINGERDOWN, middle(Action::Accept));
  tree.step();
  EXPECT_TRUE(input.is_action_just_pressed(Action::Accept));
  Color held = face_color(Action::Accept);
  // Cancel is not touched in this test, so its face serves as the idle colour to compare with.
  EXPECT_NE(held, face_color(Action::Cancel));
  // A small move within the button must change nothing. Releasing and pressing again would show as
  // a new press in this frame.
  finger(SDL_FINGERMOTION, middle(Action::Accept) + Vec2{10, -10});
  tree.step();
  EXPECT_TRUE(input.is_action_pressed(Action::Accept));
  EXPECT_FALSE(input.is_action_just_pressed(Action::Accept));
  finger(SDL_FINGERUP, middle(Action::Accept));
  tree.step();
  EXPECT_TRUE(input.is_action_just_released(Action::Accept));
  EXPECT_EQ(face_color(Action::Accept), face_color(Action::Cancel));
}

TEST_F(TouchTest, SlidingMovesTheHoldFromButtonToButtonAndOffThePad) {
  finger(SDL_FINGERDOWN, middle(Action::left));
  tree.step();
  // One motion event both releases the old button and presses the new one, so both edges land in
  // the same frame.
  finger(SDL_FINGERMOTION, middle(Action::up));
  tree.step();
  EXPECT_TRUE(input.is_action_just_released(Action::left));
  EXPECT_TRUE(input.is_action_just_pressed(Action::up));
  // No button lies here, so the hold ends, but the finger is still followed and can press again
  // without a new finger-down.
  finger(SDL_FINGERMOTION, {768, 432});
  tree.step();
  EXPECT_TRUE(input.is_action_just_released(Action::up));
  // Sliding back onto a button from nowhere presses it.
  finger(SDL_FINGERMOTION, middle(Action::down));
  tree.step();
  EXPECT_TRUE(input.is_action_just_pressed(Action::down));
}

TEST_F(TouchTest, FingersAreTrackedApart) {
  finger(SDL_FINGERDOWN, middle(Action::right), 1);
  finger(SDL_FINGERDOWN, middle(Action::Info), 2);
  // A second finger on the same button. Info then has two holders, and lifting finger 2 must not
  // end the hold of finger 3.
  finger(SDL_FINGERDOWN, middle(Action::Info), 3);
  tree.step();
  EXPECT_TRUE(input.is_action_pressed(Action::right));
  EXPECT_TRUE(input.is_action_pressed(Action::Info));
  finger(SDL_FINGERUP, middle(Action::Info), 2);
  tree.step();
  EXPECT_TRUE(input.is_action_pressed(Action::Info));
  // The controls' own view of the button has to agree with Input while one finger remains.
  EXPECT_TRUE(controls->is_held(Action::Info));
  finger(SDL_FINGERUP, middle(Action::Info), 3);
  tree.step();
  EXPECT_TRUE(input.is_action_just_released(Action::Info));
  EXPECT_TRUE(input.is_action_pressed(Action::right));
}

TEST_F(TouchTest, ALetterboxedScreenMapsFromTheAreaItFills) {
  // The area is in fractions of the window: it starts at 0.1 across and is 0.8 wide. A touch at
  // 0.9 gives (0.9 - 0.1) / 0.8 = 1, the right edge at 1536.
  controls->set_screen_area({{0.1, 0}, {0.8, 1}});
  Vec2 p = controls->to_screen(0.1f, 0.5f);
  // 0.1f is not exactly 0.1, so the result is compared within a small tolerance.
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.y, 432, 1e-3);
  p = controls->to_screen(0.9f, 1.0f);
  EXPECT_NEAR(p.x, 1536, 1e-3);
  EXPECT_NEAR(p.y, 864, 1e-3);
  // A touch on Accept's place in the window, not where the unscaled screen would put it.
  Vec2 accept = middle(Action::Accept);
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  // The reverse of to_screen: scale by the area's width, then add its left edge. The height is
  // full, so y needs only the division.
  e.tfinger.x = static_cast<float>(0.1 + accept.x / 1536 * 0.8);
  e.tfinger.y = static_cast<float>(accept.y / 864);
  input.handle_sdl_event(e);
  tree.step();
  EXPECT_TRUE(input.is_action_pressed(Action::Accept));
}

TEST_F(TouchTest, LeavingTheTreeLetsGoOfEveryButton) {
  finger(SDL_FINGERDOWN, middle(Action::Cancel));
  tree.step();
  // Ownership moves to out, which keeps the controls alive to the end of the test. The release
  // below therefore comes from leaving the tree, not from destruction.
  std::unique_ptr<Node> out = tree.root()->remove_child(controls);
  tree.step();
  EXPECT_TRUE(input.is_action_just_released(Action::Cancel));
  // Detached controls no longer hear fingers.
  finger(SDL_FINGERDOWN, middle(Action::Cancel), 2);
  tree.step();
  EXPECT_FALSE(input.is_action_pressed(Action::Cancel));
}

TEST(TouchWithoutTouchscreen, HiddenAndDeaf) {
  SceneTree tree;
  Input input;
  input.install(tree);
  auto* controls = tree.root()->make_child<TouchControls>(false);
  EXPECT_FALSE(controls->is_visible());
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  // The same point presses Accept when the controls are made with true, so the missing press comes
  // from the false argument.
  Vec2 accept = middle(Action::Accept);
  e.tfinger.x = static_cast<float>(accept.x / 1536);
  e.tfinger.y = static_cast<float>(accept.y / 864);
  input.handle_sdl_event(e);
  tree.step();
  EXPECT_FALSE(input.is_action_pressed(Action::Accept));
}

}  // namespace
}  // namespace rt
