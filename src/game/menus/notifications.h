#pragma once
// The notifications beside the menus node (`Notifications`): one rich-text line per reward that
// slides in at the right edge and leaves on its own timer. Its children are the notifications on
// screen, oldest first.
#include <string>

#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace game {

class Notifications : public rt::Node2D {
 public:
  static constexpr rt::Vec2 kEnterAt{1639, 200};
  static constexpr double kRestX = 1255;
  static constexpr double kLeaveX = 1739;
  static constexpr double kRise = 80;

  Notifications() : rt::Node2D("Notifications") {}

  // A new notification enters at the same height every time (0.2 s) and pushes those on screen
  // 80 px up (0.3 s); each one leaves 3 s after it came (0.3 s) and is freed 0.4 s after it
  // began to leave, whatever arrives meanwhile. The chime is the caller's.
  void show(const std::string& text);

 private:
  static rt::Task<> hide_notification(rt::Node2D* notification);
};

// The notification's text as plain words, colour tags removed (for the trace).
std::string plain_notification_text(const std::string& text);

}  // namespace game
