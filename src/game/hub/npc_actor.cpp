/*
 * Places one hub person according to the code in the progression table and runs the talk when the
 * player accepts. Placement has two halves with a short wait between them: people sent away leave
 * the map first, then the others take their slots and the hosts of events bring in their partners.
 * A talk locks the player, binds the script for the current code and opens the speech box. When
 * the box closes, the actor either opens it again for an owed booster or frees the player.
 */
#include "game/hub/npc_actor.h"

#include <algorithm>
#include <functional>

#include "game/game.h"
#include "game/hub/character_parts.h"
#include "game/opponents/dialogue_binding.h"
#include "game/opponents/npc_data.h"
#include "game/opponents/npc_placement.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/audio/audio_player.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/physics/trigger_area.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

// The gap between the halves of place_from_code(). Someone with "-1" must have left the map before
// an event host brings them in, or their own first half would send them off again.
constexpr double kRosterSettleSeconds = 0.02;
constexpr double kMenusPollSeconds = 0.1;
constexpr double kDorrinPairDelay = 0.1;
constexpr int kFinalStage = 3;
constexpr const char* kBalloonSheet = "Files/Sprites/Hub/balloon.png";
constexpr int kBalloonColumns = 7;
constexpr int kBalloonRows = 3;
constexpr rt::Vec2 kBalloonAt{0, -72};
constexpr double kBalloonPopSeconds = 0.1;

// People who keep looking their own way while idle, even when talked to.
constexpr std::string_view kLockedWhenIdle[] = {"Fennick", "Quellan", "Sabelle",
                                                "Zorath",  "Belisse", "Vessa"};

// The booster an owed hand-out gives when the trainer has no booster script of its own.
constexpr const char* kFallbackBoosterPage =
    "You fought well, so here's something for the road. A fresh booster, all yours!";

// Stands in the hub for props and people an event puts in place.
constexpr MapPoint kVeslballStage{1110, 1141};
constexpr MapPoint kGruntMaleStand{1064, -140};
constexpr MapPoint kGruntFemaleStand{826, -48};
constexpr MapPoint kPellWatch{1387, 484};
constexpr MapPoint kIlvaneWatch{1453, 524};
constexpr MapPoint kHollicWatch{1453, 424};
constexpr MapPoint kRuvoStand{1290, 439};
constexpr MapPoint kWaylenStand{1400, 439};

// The key at time 0 makes the balloon visible, so playing "popup" also brings back one that
// interact() hid. It grows from a fifth of its size to full size in 0.1 seconds.
void add_balloon_animation(rt::AnimationPlayer& player) {
  std::function<void(rt::Sprite&, int)> show = [](rt::Sprite& s, int on) { s.set_visible(on); };
  rt::Animation popup(kBalloonPopSeconds, false);
  popup.track<rt::Sprite, int>("Balloon", show, {{0, 1}});
  popup.track("Balloon", &rt::Sprite::scale,
              {{0, rt::Vec2{0.2, 0.2}}, {kBalloonPopSeconds, {1, 1}}});
  player.add_animation("popup", std::move(popup));
}

}  // namespace

// The base class is initialised before the members, so it copies `key` before `npc_name_` takes
// the string over.
NpcActor::NpcActor(std::string key, std::string facing)
    : rt::GridBody(key), facing_direction(std::move(facing)), npc_name_(std::move(key)) {
  const bool clone = npc_name_ == kKalvothKey;
  sprite = add_character_sprite(*this, "Sprite", npc_name_);
  anm_player = make_child<rt::AnimationPlayer>("AnimationPlayer");
  add_walk_animations(*anm_player, "Sprite", clone);
  // From here on a non-null `kalvoth_sprite` marks the clone; the facing methods pass that on to
  // standing_frame().
  if (clone) {
    kalvoth_sprite = sprite;
    kalvoth_player = anm_player;
  }
  balloon_ = make_child<rt::Sprite>("Balloon", kBalloonSheet);
  balloon_->hframes = kBalloonColumns;
  balloon_->vframes = kBalloonRows;
  balloon_->position = kBalloonAt;
  balloon_->z_index = 150;
  balloon_->hide();
  balloon_player_ = make_child<rt::AnimationPlayer>("BalloonPlayer");
  add_balloon_animation(*balloon_player_);
  gui_player = make_child<rt::AudioPlayer>("GUIPlayer");
  npc_area = make_child<rt::TriggerArea>("NPCArea");
  // Divided as a double, so that an odd tile size would still give a centred square.
  const double half = tile_size / 2.0;
  npc_area->shape = {{-half, -half}, {double(tile_size), double(tile_size)}};
  npc_area->collision_layer = kInteractionLayer;
  npc_area->collision_mask = 0;
  npc_area->monitoring = false;
  speech_box_ = make_child<SpeechBox>(SpeechBoxKind::actor, *this);
}

Globals& NpcActor::globals() const {
  return Game::of(*this).globals;
}

NpcData* NpcActor::npc_data() const {
  return dynamic_cast<NpcData*>(globals().npc.get());
}

// Without a hotel the stage counts as 0.
int NpcActor::stage() const {
  const Globals& g = globals();
  return g.hotel ? g.hotel->game_level() : 0;
}

// A missing entry reads as "-1", sent away, so such an actor is kept off the map and ignores
// Accept.
std::string NpcActor::code() const {
  const NpcData* npc = npc_data();
  const ProgressionEntry* entry = npc ? npc->progression.find(npc_name_) : nullptr;
  return entry ? entry->dialogue : "-1";
}

void NpcActor::setup_npc() {
  rt::start(this, place_from_code());
}

rt::Task<> NpcActor::place_from_code() {
  const auto* player = dynamic_cast<const HubPlayerInterface*>(globals().player.get());
  const std::string player_name = player ? player->player_name() : std::string();
  // The player's own character has an actor as well, which must not appear. An actor that leaves
  // here never runs the second half, so a host can place it later without being overruled.
  if (code() == "-1" || npc_name_ == player_name) {
    position = kAbsentPoint.vec();
    co_return;
  }
  // Undoes a sheet swapped in at an earlier stage, such as Lunette_sleep.
  set_character_sheet(*sprite, npc_name_);
  // By then every actor of the roster has run the step above with the codes just written.
  co_await rt::wait(kRosterSettleSeconds);
  // Looked up after the wait, because another actor's event may have changed codes meanwhile.
  const NpcData* npc = npc_data();
  const ProgressionEntry* entry = npc ? npc->progression.find(npc_name_) : nullptr;
  if (!entry || entry->positions.empty()) co_return;
  update_dialogue();
  const std::string now = entry->dialogue;
  const PositionSlot& slot = entry->positions[position_index(now, entry->positions.size())];
  position = slot.point.vec();
  facing_direction = facing_name(slot.facing);
  show();
  face_facing_direction();
  if (npc_name_ == "Lunette" && now == "0") set_character_sheet(*sprite, "Lunette_sleep");
  // Assigned both ways, so that a lock from an earlier stage is lifted. It has to come before
  // stage_event(), whose own locks it would otherwise wipe out.
  direction_locked = now == "0" && std::find(std::begin(kLockedWhenIdle), std::end(kLockedWhenIdle),
                                             npc_name_) != std::end(kLockedWhenIdle);
  // Needs `position` to be set already, since a partner is placed relative to it.
  stage_event();
  position = snap_to_tile(position);
}

// The bystanders and props of the event this actor's code arms.
void NpcActor::stage_event() {
  Globals& g = globals();
  // place_from_code() gets this far only after finding the actor's entry, so the NPC data is
  // there.
  NpcData* npc = npc_data();
  const std::string now = code();
  // Puts the partner one tile to the right, looking left at the host, and locks both directions.
  // The roster had sent the partner away with "-1"; the new code is what makes it answer Accept.
  // Gives null when there is no such actor.
  auto partner_beside = [&](const char* key, const char* partner_code) {
    NpcActor* partner = actor_named(key);
    if (!partner) return partner;
    place_actor(*partner, position + rt::Vec2{double(tile_size), 0});
    partner->face_direction(Facing::left);
    npc->update_dialogue_progression(key, partner_code);
    direction_locked = true;
    partner->direction_locked = true;
    return partner;
  };
  // Moves an actor without touching its code: Pell, sent away with "-1" for Quellan's event,
  // stands there watching but ignores Accept.
  auto place = [&](const char* key, MapPoint at, Facing facing) {
    if (NpcActor* actor = actor_named(key)) {
      place_actor(*actor, at.vec());
      actor->face_direction(facing);
    }
  };
  if (npc_name_ == "Zorath" && now == "2") {
    auto* ball = g.hotel ? g.hotel->find_as<rt::Node2D>("Objects/Veslball") : nullptr;
    if (ball) place_actor(*ball, kVeslballStage.vec());
  } else if (npc_name_ == "Caelin" && now == "2") {
    partner_beside("Garrow", "caelin");
  } else if (npc_name_ == "Vantor" && now == "2") {
    // Lunette was sent away for this event and so returned before the sheet was restored; one who
    // slept at the stage before would otherwise still show the sleeping sheet.
    if (NpcActor* lunette = partner_beside("Lunette", "vantor"))
      set_character_sheet(*lunette->sprite, "Lunette");
  } else if (npc_name_ == "Marlock" && now == "2") {
    npc->update_dialogue_progression("VexilM", "0");
    place("VexilM", kGruntMaleStand, Facing::down);
    place("VexilF", kGruntFemaleStand, Facing::right);
  } else if (npc_name_ == "Quellan" && now == "2") {
    place("Pell", kPellWatch, Facing::left);
    place("Ilvane", kIlvaneWatch, Facing::left);
    place("Hollic", kHollicWatch, Facing::left);
  } else if (npc_name_ == "Pell" && stage() == 2) {
    // The roster keeps Pell at stage 2 for this event and gives "1", which becomes "bug" here. The
    // script bound earlier is replaced when interact() binds again.
    const PlayerData* run = g.player_data.get();
    if (run && run->event_flags.get("velmire_event"))
      npc->update_dialogue_progression("Pell", "bug");
  } else if (npc_name_ == "Dorrin" && now == "2") {
    direction_locked = true;
    // The codes are written at once, the two actors are moved a little later.
    npc->update_dialogue_progression("Waylen", "0");
    npc->update_dialogue_progression("Ruvo", "0");
    rt::start(this, place_dorrins_pair());
  }
}

// A placement of their own, started together with Dorrin's, resumes after 0.02 seconds. This move
// comes 0.1 seconds after Dorrin's second half, so it is the one that stands.
rt::Task<> NpcActor::place_dorrins_pair() {
  co_await rt::wait(kDorrinPairDelay);
  if (NpcActor* ruvo = actor_named("Ruvo")) place_actor(*ruvo, kRuvoStand.vec());
  if (NpcActor* waylen = actor_named("Waylen")) place_actor(*waylen, kWaylenStand.vec());
}

// Without NPC data, actions or a script for the code, the box gets an empty script, so that lines
// of an earlier code do not stay behind.
void NpcActor::update_dialogue() {
  NpcData* npc = npc_data();
  auto* actions = dynamic_cast<DialogueActions*>(npc);
  const NpcScript* script = npc ? find_script(npc->dialogue, npc_name_, code()) : nullptr;
  speech_box_->current_dialogue =
      script && actions ? bind_script(*script, *npc, *actions) : DialogueScript{};
}

rt::Task<> NpcActor::interact() {
  if (!speech_box_->is_off() || code() == "-1") co_return;
  Globals& g = globals();
  if (auto* player = dynamic_cast<HubPlayer*>(g.player.get())) {
    // Started but not awaited, so the lock follows without waiting for the walk to end.
    rt::start(player, player->force_stop_walk());
    player->state = PlayerState::locked;
  }
  balloon_->hide();
  g.enemy = this;
  // The code can have changed since placement, so the script is bound again for each talk.
  update_dialogue();
  if (!direction_locked) face_player();
  // The actor may be gone by the time the box has opened; its members must not be touched then.
  rt::Ref<NpcActor> self(this);
  co_await speech_box_->show_dialogue_box();
  if (!self) co_return;
  // The script is read only now, after the opening, which lets dialogue_closed() put another in
  // its place meanwhile.
  rt::start(this, speech_box_->dialogue_input(speech_box_->current_dialogue));
}

// Turns the picture to the opposite of the player's facing: a player looking left gets an actor
// looking right. `facing_direction` is left alone and still holds the actor's own direction.
void NpcActor::face_player() {
  const auto* player = dynamic_cast<const HubPlayer*>(globals().player.get());
  const auto facing = player ? parse_facing(player->facing_direction) : std::nullopt;
  if (facing) sprite->frame = standing_frame(opposite(*facing), kalvoth_sprite != nullptr);
}

// Text that is not a facing leaves the frame as it is.
void NpcActor::face_facing_direction() {
  if (const auto facing = parse_facing(facing_direction))
    sprite->frame = standing_frame(*facing, kalvoth_sprite != nullptr);
}

void NpcActor::face_direction(Facing facing) {
  facing_direction = facing_name(facing);
  face_facing_direction();
}

void NpcActor::set_dialogue_off() {
  speech_box_->dialogue_state = SpeechBox::DialogueState::off;
}

void NpcActor::get_booster(const std::string& colour_word) {
  if (auto* actions = dynamic_cast<DialogueActions*>(npc_data())) actions->get_booster(colour_word);
}

// Holds for stages 0 to 2 and just for the two result codes; the finals owe nothing.
bool NpcActor::owes_booster() const {
  const Globals& g = globals();
  const std::string now = code();
  return g.booster_due && !g.LC_mode && !g.in_cutscene && stage() < kFinalStage &&
         (now == "1_lost" || now == "1_won");
}

// The box must already be off, or the interact() started here returns at once. While a booster is
// owed the player stays locked, and the closing of the second talk frees them.
rt::Task<> NpcActor::dialogue_closed() {
  Globals& g = globals();
  if (!owes_booster()) {
    co_await free_player_when_menus_close();
    co_return;
  }
  // The talk opens again for the booster: the box opens as for the result script, and the
  // booster script takes its place before it plays.
  rt::start(this, interact());
  NpcData* npc = npc_data();
  auto* actions = dynamic_cast<DialogueActions*>(npc);
  const NpcDialogue* scripts = npc ? npc->dialogue.find(npc_name_) : nullptr;
  const NpcScript* booster = scripts ? scripts->find("booster") : nullptr;
  if (booster && actions) {
    // Assigned after interact() has been started, because interact() binds the result script
    // itself and would overwrite an earlier assignment.
    speech_box_->current_dialogue = bind_script(*booster, *npc, *actions);
  } else {
    rt::Ref<NpcActor> self(this);
    // The reference is tested twice, when the page's action runs and again in the deferred call,
    // since the actor can go away in between.
    DialogueAction give = [self] {
      if (NpcActor* actor = self.get())
        actor->tree()->defer(actor, [self] {
          if (self) self->get_booster("red");
        });
    };
    speech_box_->current_dialogue = {kFallbackBoosterPage, give};
  }
  // The code is still "1_lost" or "1_won" when the booster talk closes, so without this the talk
  // would open again each time.
  g.booster_due = false;
}

rt::Task<> NpcActor::free_player_when_menus_close() {
  const Globals& g = globals();
  auto* player = dynamic_cast<HubPlayer*>(g.player.get());
  if (!player) co_return;
  rt::Ref<HubPlayer> held(player);
  // A game without a UI counts as having its menus closed.
  std::function<bool()> menus_off = [this] {
    const Globals& now = globals();
    return !now.ui || now.ui->state == UiState::off;
  };
  if (!menus_off() || g.in_cutscene) {
    [[maybe_unused]] const bool off = co_await rt::poll_until(menus_off, kMenusPollSeconds, -1);
  }
  // Tested after the wait, because a cutscene may have begun meanwhile and the player must then
  // stay locked.
  if (held && !globals().in_cutscene) held->state = PlayerState::free;
}

// Cuts off a sound still playing. Without both a mixer and a clip library in the tree the stream
// is set but not played.
void NpcActor::play_sound(const char* resource) {
  gui_player->stop();
  gui_player->set_stream(resource);
  if (tree()->service<rt::Mixer>() && tree()->service<rt::ClipLibrary>()) gui_player->play();
}

void NpcActor::play_cursor_SE() {
  play_sound("Files/SoundEffects/cursor.wav");
}
void NpcActor::play_accept_SE() {
  play_sound("Files/SoundEffects/accept.wav");
}
void NpcActor::play_cancel_SE() {
  play_sound("Files/SoundEffects/cancel.wav");
}
void NpcActor::play_buzzer_SE() {
  play_sound("Files/SoundEffects/buzzer.wav");
}

// Null without NPC data, or when the node for the key is missing or of another type, so callers
// have to check.
NpcActor* NpcActor::actor_named(std::string_view key) const {
  const NpcData* npc = npc_data();
  return npc ? dynamic_cast<NpcActor*>(npc->get_npc_node(key)) : nullptr;
}

// Takes any node with a position, which is how Zorath's ball is placed the same way as a person.
void place_actor(rt::Node2D& node, rt::Vec2 point) {
  node.position = snap_to_tile(point);
}

}  // namespace game
