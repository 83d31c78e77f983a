#pragma once
// The battle unit node (`UnitScene`, the "Files/Scenes/Battle/unit_data" prefab): one unit on
// the field with its live battle stats, its record, its displays (creature sprite, attack
// cards, health bar, point pips, burn badge, name banner, damage popup, turn markers) and its
// animation, flash and sound players. The battle's unit set-up fills it.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "game/battle/recorded_data.h"
#include "game/state/unit_record.h"
#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace rt {
class AnimationPlayer;
class AudioPlayer;
class ColorRect;
class Label;
class Sprite;
class TimerNode;
}  // namespace rt

namespace game {

constexpr const char* unit_scene_path = "Files/Scenes/Battle/unit_data";
// The shared creature sheet: 40 columns by 32 rows of 32 px frames, drawn at scale 4.
constexpr const char* creature_sheet = "Files/Sprites/creatures.png";

// What a damage popup shows: a whole number (hits shown together add up) or a word ("dodge",
// "block").
struct PopupAmount {
  std::variant<int, std::string> value;
  PopupAmount(int amount) : value(amount) {}
  PopupAmount(std::string text) : value(std::move(text)) {}
  PopupAmount(const char* text) : value(std::string(text)) {}
};

class UnitScene : public rt::Node2D {
 public:
  // How long a wait on an animation's hit frame or end may last before it gives up.
  static constexpr double animation_timeout = 5.0;
  // Width of the health bar at full health.
  static constexpr double bar_width = 104;

  UnitScene();
  // Copies the battle fields; the copy builds its own displays.
  UnitScene(const UnitScene& other);
  // A new unit: a copy of one built once, quicker than building every display again.
  static std::unique_ptr<UnitScene> make();

  void ready() override;

  // --- Live battle state (written by BattleScene::setup_unit) ---
  bool signal_attack = false;  // set by an attack animation at its hit frame
  std::string unit_name = "unit name";
  std::int64_t unit_id = 0;
  int sprite = 0;  // frame of the creature sheet
  Colour color = Colour::white;
  int rarity = 2;
  int level = 5;
  int ap = 5, pp = 5;
  int max_ap = 5;  // AP the pip row was last built for
  int health = 60;
  double speed = 40;  // no bounds
  double original_power = 50;
  double defense = 1.0;  // part of the damage divisor, no bounds
  double cur_hp = 120.0;
  double temp_power = 0, temp_defense = 0, temp_speed = 0;  // per-turn modifiers
  std::string atk1 = "struggle", passive = "none", atk2 = "struggle";
  std::string selected_attack = "struggle";  // key of the move being taken
  int team = 1;                              // 1 player, 2 enemy
  int original_team_slot = 0;                // slot at registration
  bool played_turn = false, waiting = false, skip_turn = false;
  bool auto_battle = false;  // a player unit commanded by the computer
  double burn_amount = 0;    // burn percent
  RecordedData recorded_data = RecordedData::fresh();
  bool unit_immune = false;    // ignores further hits and side effects this turn
  Unit unit_dict;              // the record the unit was made from
  rt::Vec2 home_coords;        // the slot point it walks back to
  std::uint64_t popup_id = 0;  // identity of the newest damage popup
  bool getting_exp = false;    // the experience bar is running

  // Every write below 1 stores 1; fractions are kept.
  double power() const { return power_; }
  void set_power(double power);
  // Every write below 1.0, or of a value that is not a number, stores 1.0.
  double max_hp() const { return max_hp_; }
  void set_max_hp(double max_hp);
  // Slot 1 to 6 (1-3 front row, 4-6 back row); a write keeps the whole-number part.
  int team_slot() const { return team_slot_; }
  void set_team_slot(double slot);
  bool in_back_row() const { return team_slot_ > 3; }

  void update_home_coords() { home_coords = position; }

  // --- Displays and players (found by path once and kept, so copies find their own) ---
  rt::AnimationPlayer* player() const;  // motions, reactions, dodges, "RESET"
  rt::AnimationPlayer* anm_player() const { return player(); }
  rt::AnimationPlayer* blink() const;  // "hurt", "heal", "burn", "level_up", "mod_*"
  rt::AudioPlayer* audio() const;
  rt::Node2D* sprite_holder() const;  // `Sprite`
  rt::Sprite* sprite_2d() const;      // `Sprite/Sprite2D`
  rt::Node2D* card() const;           // `Card`
  rt::Node2D* card_sprite() const;    // `Card/CardSprite`
  rt::Node2D* unit_ui() const;        // `UnitUI`
  rt::Node2D* healthbar() const;      // `UnitUI/HealthBar/Health`
  rt::Node2D* healthbar_shadow() const;
  rt::Node2D* ap_box() const;           // `UnitUI/PointBar/APBox`
  rt::Node2D* pp_box() const;           // `UnitUI/PointBar/PPBox`
  rt::Node2D* burn_badge() const;       // `UnitUI/Burn`
  rt::Label* dmg_label() const;         // `DamagePopUp/DmgLabel`
  rt::TimerNode* action_timer() const;  // `ActionNamePopUp/Timer`
  rt::Node2D* input_ui() const;         // `InputUI`
  // The attack card in front (`box1`) and the one behind (`box2`); at set-up AttackInfo1 and
  // AttackInfo2. swap_cards exchanges the handles.
  rt::Node2D* box1() const;
  rt::Node2D* box2() const;
  void swap_cards() { cards_swapped_ = !cards_swapped_; }
  // The move key stored on the front card; the first move before a card was filled.
  std::string front_card_move() const;
  // `TargetSelected/Active`, `Targetable` or `Targeted`.
  rt::Node2D* marker(const char* name) const;

  // --- Animations ---
  // Plays an animation of the main player; false when it has none of that name.
  bool play(const std::string& name, double speed = 1.0, bool from_end = false);
  bool play_backwards(const std::string& name) { return play(name, -1.0, true); }
  bool is_playing(const std::string& name) const;
  // Clears signal_attack, plays `name` and waits, every 0.01 s, until its hit frame sets the
  // flag. False (and a line on standard error) when the unit went away, or after
  // animation_timeout seconds without the flag.
  rt::Task<bool> play_to_hit_frame(std::string name);
  // Waits while the main player plays; false (and a line on standard error) after
  // animation_timeout seconds.
  rt::Task<bool> wait_animation_end();
  // Plays a flash on the blink player, backwards for a fall ("mod_atk" and the like).
  void flash(const std::string& name, bool backwards = false);

  // Plays "Files/SoundEffects/<name>.wav" on the unit's own sound player; silent in test_mode.
  void play_sound(const std::string& name);

  // Pops `amount` up over the unit in the main shade of `color` (none is white): a number
  // adds to a number still shown; affinity 1.4 shakes it, 0.6 squeezes it, -1 shows a green
  // heal. Returns after about 0.85 s, or earlier when a newer popup takes the label.
  rt::Task<> popup_damage(PopupAmount amount, Colour color, double affinity);

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<UnitScene>(*this); }

 private:
  void build_displays();
  // The node at `path`, kept in `slot` while it lives.
  template <class T>
  T* display(rt::Ref<T>& slot, const char* path) const;
  rt::Task<> animate_popup_affinity(double affinity, std::uint64_t id);
  rt::Task<> flash_popup(rt::Color a, rt::Color b, double step, int times, std::uint64_t id);

  double power_ = 50;
  double max_hp_ = 120.0;
  int team_slot_ = 0;
  bool cards_swapped_ = false;

  // Handles to the displays, filled as they are first asked for; a copy starts empty.
  struct Displays {
    rt::Ref<rt::AnimationPlayer> player, blink;
    rt::Ref<rt::AudioPlayer> audio;
    rt::Ref<rt::Node2D> sprite_holder, card, card_sprite, unit_ui, healthbar, healthbar_shadow;
    rt::Ref<rt::Node2D> ap_box, pp_box, burn_badge, input_ui, attack_info1, attack_info2;
    rt::Ref<rt::Node2D> active, targetable, targeted;
    rt::Ref<rt::Sprite> sprite_2d;
    rt::Ref<rt::Label> dmg_label;
    rt::Ref<rt::TimerNode> action_timer;
  };
  mutable Displays displays_;
};

}  // namespace game
