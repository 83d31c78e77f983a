/*
 * Shows notifications and follows their positions over time, from entering through resting to
 * leaving. They are children of one node, oldest first, so at(0) is the one that leaves first and
 * a new one pushes the others up by 80 pixels. A child is freed once it has left, and the tests
 * read that from the child count and from handles that turn null.
 */
#include "game/menus/notifications.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/menus/menus_fixture.h"
#include "runtime/core/ref.h"

namespace game::test {
namespace {

class NotificationsTest : public MenusTest {
 protected:
  void SetUp() override { open_scene(); }
  rt::Node2D& shown() const { return *menus->parent()->find_as<rt::Node2D>("Notifications"); }
  rt::Node2D* at(size_t i) const { return shown().child(i)->as_node2d(); }
};

TEST_F(NotificationsTest, RewardsStackUpwardAndLeaveInTheOrderTheyCame) {
  for (const char* text :
       {"[color=a5a5a5]You got [color=7ac6ff]1 BP[/color].", "You got [color=eeca52]$30[/color].",
        "[color=a5a5a5]You got "
        "[color=ffffff]Rare Candy[/color]."}) {
    menus->show_notification(text);
    EXPECT_EQ(last_sound(), "Files/SoundEffects/notification.wav");
    // Keeps the arrivals 0.1 seconds apart, the gap expected again between the departures.
    run_for(0.1);
  }
  run_for(0.3);
  ASSERT_EQ(shown().child_count(), 3u);
  // The newest at the bottom, each older one 80 px higher, all resting at the same x.
  for (size_t i = 0; i < 3; ++i) {
    // Child 0 has two newer ones below it and rests 160 pixels above the entry height, child 2
    // rests on it.
    EXPECT_NEAR(at(i)->position.y, Notifications::kEnterAt.y - 80.0 * (2 - i), 1e-6) << i;
    EXPECT_NEAR(at(i)->position.x, Notifications::kRestX, 1e-6) << i;
  }
  // Oldest first, each after as long on screen as the others: as far apart as they came.
  const std::vector<rt::Ref<rt::Node2D>> notes = {at(0), at(1), at(2)};
  // -1 stands for a notification still on screen, so each departure time is written once.
  std::vector<double> left_at(notes.size(), -1);
  ASSERT_TRUE(run_until(
      [&] {
        for (std::size_t i = 0; i < notes.size(); ++i)
          if (!notes[i] && left_at[i] < 0) left_at[i] = tree.now_seconds();
        return shown().child_count() == 0;
      },
      10));
  for (std::size_t i = 1; i < notes.size(); ++i)
    EXPECT_NEAR(left_at[i] - left_at[i - 1], 0.1, 1.0 / 60) << i;
}

TEST_F(NotificationsTest, OneThatIsLeavingStillMovesUpForANewOne) {
  menus->show_notification("first");
  // Long enough for the first one to have begun sliding out, but not to be gone.
  run_for(3.02);
  rt::Node2D* leaving = at(0);
  const double x_before = leaving->position.x;
  EXPECT_GT(x_before, Notifications::kRestX);
  menus->show_notification("second");
  run_for(0.34);
  ASSERT_EQ(shown().child_count(), 2u);
  // It has risen one full place while its slide to the right went on, so neither movement stops
  // the other.
  EXPECT_NEAR(leaving->position.y, Notifications::kEnterAt.y - 80, 1e-6);
  EXPECT_GT(leaving->position.x, x_before);
}

TEST(NotificationText, DropsTheColourTags) {
  struct Case {
    const char* text;
    const char* plain;
  };
  // Only colour tags are dropped: an opening tag inside another needs no closing one of its own,
  // and other brackets such as [b] stay.
  for (const Case& c : {Case{"[color=a5a5a5]You got [color=7ac6ff]2 BP[/color].", "You got 2 BP."},
                        Case{"You got [color=eeca52]$15[/color].", "You got $15."},
                        Case{"no tags", "no tags"}, Case{"a [b] c", "a [b] c"}})
    EXPECT_EQ(plain_notification_text(c.text), c.plain) << c.text;
}

}  // namespace
}  // namespace game::test
