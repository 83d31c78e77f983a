#include "game/menus/notifications.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/menus/menus_fixture.h"

namespace game::test {
namespace {

class NotificationsTest : public MenusTest {
 protected:
  void SetUp() override { open_scene(); }
  rt::Node2D& shown() const { return *menus->parent()->find_as<rt::Node2D>("Notifications"); }
  rt::Node2D* at(size_t i) const { return shown().child(i)->as_node2d(); }
};

TEST_F(NotificationsTest, RewardsStackUpwardAndLeaveInTheOrderTheyCame) {
  const double start = tree.now_seconds();
  auto run_to = [&](double t) { run_for(start + t - tree.now_seconds()); };
  for (const char* text :
       {"[color=a5a5a5]You got [color=7ac6ff]1 BP[/color].", "You got [color=eeca52]$30[/color].",
        "[color=a5a5a5]You got "
        "[color=ffffff]Rare Candy[/color]."}) {
    menus->show_notification(text);
    EXPECT_EQ(last_sound(), "Files/SoundEffects/notification.wav");
    run_for(0.1);
  }
  run_for(0.3);
  ASSERT_EQ(shown().child_count(), 3u);
  // The newest at the bottom, each older one 80 px higher, all resting at the same x.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(at(i)->position.y, Notifications::kEnterAt.y - 80.0 * (2 - i), 1e-6) << i;
    EXPECT_NEAR(at(i)->position.x, Notifications::kRestX, 1e-6) << i;
  }
  // Each is freed 3.4 s after it came: 0.0, 0.1 and 0.2 s in.
  run_to(3.38);
  EXPECT_EQ(shown().child_count(), 3u);
  run_to(3.42);
  EXPECT_EQ(shown().child_count(), 2u);
  run_to(3.52);
  EXPECT_EQ(shown().child_count(), 1u);
  run_to(3.62);
  EXPECT_EQ(shown().child_count(), 0u);
}

TEST_F(NotificationsTest, OneThatIsLeavingStillMovesUpForANewOne) {
  menus->show_notification("first");
  run_for(3.02);
  rt::Node2D* leaving = at(0);
  const double x_before = leaving->position.x;
  EXPECT_GT(x_before, Notifications::kRestX);
  menus->show_notification("second");
  run_for(0.34);
  ASSERT_EQ(shown().child_count(), 2u);
  EXPECT_NEAR(leaving->position.y, Notifications::kEnterAt.y - 80, 1e-6);
  EXPECT_GT(leaving->position.x, x_before);
}

TEST(NotificationText, DropsTheColourTags) {
  struct Case {
    const char* text;
    const char* plain;
  };
  for (const Case& c : {Case{"[color=a5a5a5]You got [color=7ac6ff]2 BP[/color].", "You got 2 BP."},
                        Case{"You got [color=eeca52]$15[/color].", "You got $15."},
                        Case{"no tags", "no tags"}, Case{"a [b] c", "a [b] c"}})
    EXPECT_EQ(plain_notification_text(c.text), c.plain) << c.text;
}

}  // namespace
}  // namespace game::test
