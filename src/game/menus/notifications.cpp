/*
 * Slides reward lines in from the right and stacks them upward. show() raises the notes already
 * present, adds the new one at the fixed entry height and starts hide_notification() on it, which
 * waits, slides it out and frees it.
 */
#include "game/menus/notifications.h"

#include "game/menus/ui_tweens.h"
#include "runtime/anim/tween.h"
#include "runtime/core/trace.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/rich_text.h"
#include "runtime/render/rich_text_label.h"

namespace game {

namespace {

constexpr double kEnterSeconds = 0.2;
constexpr double kRiseSeconds = 0.3;
constexpr double kShownSeconds = 3.0;
constexpr double kLeaveSeconds = 0.3;
// Longer than the 0.3 s slide, so a note has finished leaving when it is freed, 3.4 s after it
// arrived.
constexpr double kFreedAfterLeaving = 0.4;

std::unique_ptr<rt::Node2D> make_notification(const std::string& text) {
  auto note = std::make_unique<rt::Node2D>("Notification");
  auto* back = note->make_child<rt::ColorRect>("Back");
  back->size = {260, 64};
  back->color = rt::Color::hex("#181c28e0");
  auto* label = note->make_child<rt::RichTextLabel>("Label");
  label->position = {14, 10};
  label->size = {240, 48};
  label->font_size = 22;
  label->text = text;
  note->position = Notifications::kEnterAt;
  return note;
}

}  // namespace

void Notifications::show(const std::string& text) {
  rt::trace(tree(), "notification", plain_notification_text(text));
  auto tween = rt::create_tween(this);
  tween->set_parallel();
  // This runs before the new note is added, so only older ones rise. Three notes arriving half a
  // second apart come to rest at y 40, 120 and 200.
  for (size_t i = 0; i < child_count(); ++i) {
    if (rt::Node2D* older = child(i)->as_node2d())
      tween_axis_by(*tween, older, &rt::Vec2::y, -kRise, kRiseSeconds);
  }
  rt::Node2D* note = add_child(make_notification(text));
  tween_axis(*tween, note, &rt::Vec2::x, kRestX, kEnterSeconds);
  rt::start(note, hide_notification(note));
}

rt::Task<> Notifications::hide_notification(rt::Node2D* notification) {
  co_await rt::wait(kShownSeconds);
  auto tween = rt::create_tween(notification);
  tween_axis(*tween, notification, &rt::Vec2::x, kLeaveX, kLeaveSeconds);
  co_await rt::wait(kFreedAfterLeaving);
  notification->queue_free();
}

std::string plain_notification_text(const std::string& text) {
  std::string plain;
  // Lines are joined by a space and runs directly, as their text already holds its own spacing.
  // The emptiness test avoids a leading space.
  for (const rt::TextLine& line : rt::parse_rich_text(text).lines) {
    if (!plain.empty()) plain += ' ';
    for (const rt::TextRun& run : line.runs) plain += run.text;
  }
  return plain;
}

}  // namespace game
