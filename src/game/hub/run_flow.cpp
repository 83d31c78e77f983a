// The sequences that move a hub run along: the professor's opening of a normal run, the
// arrival of a League Challenge, Kalvoth Mode or continued run, the stage advance with its
// banner and BP, and the warps between distant parts of the map. Also the table every
// sequence of the director is started from by name.
#include <array>
#include <iostream>
#include <string_view>

#include "game/game.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_level.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/hub/retro_events.h"
#include "game/hub/story_ceremony.h"
#include "game/hub/story_characters.h"
#include "game/hub/story_event_table.h"
#include "game/hub/story_kalvoth.h"
#include "game/hub/story_letter.h"
#include "game/hub/story_loan.h"
#include "game/hub/story_pairs.h"
#include "game/hub/story_secrets.h"
#include "game/hub/trans_areas.h"
#include "game/menus/menus_node.h"
#include "game/opponents/npc_data.h"
#include "game/state/music_table.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/trace.h"
#include "runtime/core/wait.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"

namespace game {
namespace {

// Where the sequences put people; place_actor takes each to its tile's centre.
constexpr rt::Vec2 kOpeningPlayer{1584, 1074};
constexpr rt::Vec2 kOpeningProfessor{1590, 772};
// The tile three above the opening's start, where the professor's talk leaves the player.
constexpr rt::Vec2 kArrivalPlayer{1584, 894};
constexpr rt::Vec2 kNewStagePlayer{1588, 902};
constexpr rt::Vec2 kUpStairs{7300, -235};
constexpr rt::Vec2 kDownStairs{1105, -136};
// The landing outside the villain's room.
constexpr rt::Vec2 kVexilLanding{7735, -139};
constexpr rt::Vec2 kOfficeWayOut{1116, 334};

constexpr const char* kProfessor = "Telvin";
constexpr int kLeagueStartMoney = 30;
constexpr double kBannerSeconds = 1.8;
constexpr int kFinals = 3;
// The banner of the stage that begins, by the stage that ends.
constexpr std::array<const char*, 3> kStageBanners = {"QUARTER  FINALS", "SEMI  FINALS",
                                                      "GRAND  FINALS"};

constexpr double kStaticSeconds = 0.3;
constexpr double kStaticFrameSeconds = 1.0 / 30;

// What the professor says before the deck pick.
DialogueScript professor_welcome() {
  return {"Ah, there you are! I'm Professor Telvin. Welcome to Tarnwick!",
          "Every trainer starts with a deck of two veslings. Go on, pick one!"};
}

// clang-format off
constexpr StoryEvent kRunFlowEvents[] = {
    {"game_start",   [](CutsceneDirector& d) { return d.run_game_start(); }},
    {"LC_start",     [](CutsceneDirector& d) { return d.run_LC_start(); }},
    {"advance_time", [](CutsceneDirector& d) { return d.run_advance_time(); }},
    {"up_stairs",    [](CutsceneDirector& d) { return d.fade_warp(kUpStairs); }},
    {"down_stairs",  [](CutsceneDirector& d) { return d.fade_warp(kDownStairs); }},
    {"vexil_room",   [](CutsceneDirector& d) { return d.fade_warp(kVexilLanding); }},
    {"office_warp",  [](CutsceneDirector& d) { return d.run_office_warp(); }},
};
// clang-format on

std::span<const StoryEvent> run_flow_events() {
  return kRunFlowEvents;
}

// Every group's table; a name is looked up in each in turn.
// clang-format off
constexpr StoryEventTable kEventTables[] = {
    run_flow_events,
    ceremony_events,
    character_events,
    pair_events,
    letter_events,
    loan_events,
    secret_events,
    retro_events,
    kalvoth_events,
};
// clang-format on

const StoryEvent* find_event(std::string_view name) {
  for (StoryEventTable table : kEventTables)
    for (const StoryEvent& row : table())
      if (row.name == name) return &row;
  return nullptr;
}

}  // namespace

bool CutsceneDirector::playable(std::string_view event) {
  return find_event(event) != nullptr;
}

void CutsceneDirector::play_event(const std::string& event) {
  if (!start_beside(event)) end();
}

bool CutsceneDirector::start_beside(const std::string& event) {
  const StoryEvent* row = find_event(event);
  if (row) {
    rt::start(this, row->run(*this));
    return true;
  }
  note_missing(event);
  return false;
}

rt::Task<> CutsceneDirector::run_event(std::string event) {
  const StoryEvent* row = find_event(event);
  if (!row) {
    note_missing(event);
    co_return;
  }
  co_await row->run(*this);
}

void CutsceneDirector::note_missing(const std::string& event) {
  if (missing_.insert(event).second)
    std::cerr << "cutscenes: the event " << event << " is not playable yet\n";
}

void CutsceneDirector::game_start() {
  play_event("game_start");
}
void CutsceneDirector::LC_start() {
  play_event("LC_start");
}
void CutsceneDirector::advance_time() {
  play_event("advance_time");
}
void CutsceneDirector::up_stairs() {
  play_event("up_stairs");
}
void CutsceneDirector::down_stairs() {
  play_event("down_stairs");
}
void CutsceneDirector::vexil_room() {
  play_event("vexil_room");
}
void CutsceneDirector::office_warp() {
  play_event("office_warp");
}

// ------------------------------------------------------------------ run start

rt::Task<> CutsceneDirector::run_game_start() {
  start();
  co_await rt::wait(0.3);
  rt::Ref<rt::Node2D> walker(player());
  rt::Ref<NpcActor> professor(get_npc_node(kProfessor));
  if (!walker || !professor) {
    end();
    co_return;
  }
  place_actor(*walker, kOpeningPlayer);
  place_actor(*professor, kOpeningProfessor);
  face_direction(*professor, "up");
  walker->hide();
  rt::start(this, reset_camera());
  face_direction(*walker, "up");

  co_await fade_in();
  co_await rt::wait(1.0);
  if (walker) walker->show();
  co_await rt::wait(1.0);
  rt::start(this, move_actor(walker.get(), "up", 3));
  co_await rt::wait(1.0);

  if (NpcData* data = npc()) rt::start(data, data->balloon(kProfessor, "!"));
  co_await rt::wait(0.8);
  if (!professor) co_return;
  face_direction(*professor, "down");
  co_await rt::wait(1.0);
  co_await move_actor(professor.get(), "down", 2);
  co_await speak(professor.get(), professor_welcome());

  co_await pick_starter_deck();
  co_await rt::wait(0.3);
  co_await move_actor(professor.get(), "right", 2);
  if (professor) face_direction(*professor, "left");
  start_beside("telvin_reposition");
  if (NpcData* data = npc()) rt::start(data, data->setup_trades());
  co_await rt::wait(0.3);
  end();
}

// The deck screen takes the menus' input until a deck is picked; the sequence waits for it.
rt::Task<> CutsceneDirector::pick_starter_deck() {
  if (NpcData* data = npc()) data->show_starters();
  rt::Ref<MenusNode> ui(menus());
  std::function<bool()> picked = [ui] { return !ui || ui->state == UiState::off; };
  [[maybe_unused]] const bool done = co_await rt::poll_until(picked, 0.1, -1);
}

rt::Task<> CutsceneDirector::run_LC_start() {
  const bool resuming = globals().resuming_game;
  start();
  co_await rt::wait(0.3);
  if (!resuming)
    if (PlayerData* run = globals().player_data.get())
      run->set_money(run->money() + kLeagueStartMoney);
  if (rt::Node2D* walker = player()) {
    place_actor(*walker, kArrivalPlayer);
    rt::start(this, reset_camera());
    face_direction(*walker, "down");
  }
  co_await fade_in();
  co_await rt::wait(0.2);
  if (!resuming)
    if (NpcData* data = npc()) rt::start(data, data->setup_trades());
  end();
}

// ------------------------------------------------------------------ stage advance

rt::Task<> CutsceneDirector::run_advance_time() {
  rt::Ref<HubLevel> hub(level());
  if (!hub) co_return;
  const int ending = hub->game_level();
  // The finals are the last stage; nothing follows them.
  if (ending < 0 || ending >= kFinals) co_return;
  start();
  co_await wait_for_card_reveal();
  start();
  fade_out_bgm();
  co_await fade_out();
  undo_special_view();
  co_await reset_trans();
  co_await rt::wait(0.2);
  co_await show_stage_banner(kStageBanners[static_cast<std::size_t>(ending)]);
  if (!hub) co_return;
  rt::start(hub.get(), hub->advance_time());

  if (hub->game_level() == kFinals) {
    // The ceremony places the player and gives control back itself.
    const bool ceremony = start_beside("setup_champion");
    start_beside("place_audience");
    co_await rt::wait(0.4);
    if (!hub) co_return;
    fade_in_bgm();
    hub->set_bgm();
    co_await fade_in();
    if (!ceremony) end();
    co_return;
  }
  if (rt::Node2D* walker = player()) {
    place_actor(*walker, kNewStagePlayer);
    rt::start(this, reset_camera());
    face_direction(*walker, "down");
  }
  fade_in_bgm();
  hub->set_bgm();
  co_await fade_in();
  end();
  co_await rt::wait(2.0);
  get_bp(1);
}

// The booster handed over after the battle finishes its reveal before the screen goes dark.
rt::Task<> CutsceneDirector::wait_for_card_reveal() {
  MenusNode* ui = menus();
  rt::Ref<rt::AnimationPlayer> reveal(ui ? ui->get_card_player() : nullptr);
  std::function<bool()> done = [reveal] { return !reveal || !reveal->is_playing(); };
  [[maybe_unused]] const bool finished = co_await rt::poll_until(done, 0.01, -1);
}

// A story event's zoomed or shifted view and slow walk end with the stage.
void CutsceneDirector::undo_special_view() {
  if (camera_) {
    camera_->drag_vertical_offset = 0;
    camera_->zoom = {1, 1};
  }
  if (auto* walker = dynamic_cast<HubPlayer*>(player())) walker->speed = 4;
}

rt::Task<> CutsceneDirector::show_stage_banner(std::string banner) {
  MenusNode* ui = menus();
  rt::Ref<rt::Label> label(ui ? ui->tq_label() : nullptr);
  rt::trace(tree(), "banner", banner);
  if (label) {
    label->text = std::move(banner);
    label->show();
  }
  play_sound(sounds::stage_banner);
  co_await rt::wait(kBannerSeconds);
  if (label) label->hide();
}

// ------------------------------------------------------------------ warps

rt::Task<> CutsceneDirector::fade_warp(rt::Vec2 point) {
  start();
  co_await fade_out();
  if (rt::Node2D* walker = player()) place_actor(*walker, point);
  rt::start(this, reset_camera());
  co_await rt::wait(0.2);
  co_await fade_in();
  end();
}

rt::Task<> CutsceneDirector::run_office_warp() {
  rt::AudioPlayer* music = bgm_player();
  if (music) {
    rt::start(this, static_flicker(music->volume_db()));
    music->set_volume_linear(0);
  }
  HubInterface* hub = globals().hotel.get();
  rt::Ref<TransAreas> areas(hub ? hub->find_as<TransAreas>("TransAreas") : nullptr);
  if (areas) areas->cur_area = TransAreas::main_hotel;
  start();
  co_await rt::wait(0.2);
  if (areas) areas->transition();
  if (rt::Node2D* walker = player()) place_actor(*walker, kOfficeWayOut);
  co_await rt::wait(0.01);
  rt::start(this, reset_camera());
  end();
}

// The screen of static over everything, flickering; the music comes back at `music_db` when
// it has gone.
rt::Task<> CutsceneDirector::static_flicker(float music_db) {
  rt::Ref<rt::ColorRect> noise(static_noise());
  for (double shown = 0; shown < kStaticSeconds; shown += kStaticFrameSeconds) {
    if (noise) noise->set_visible(!noise->is_visible());
    co_await rt::wait(kStaticFrameSeconds);
  }
  if (noise) noise->hide();
  if (rt::AudioPlayer* music = bgm_player()) music->set_volume_db(music_db);
}

// ------------------------------------------------------------------ the scene

std::unique_ptr<HubLevel> make_level_scene() {
  auto level = std::make_unique<HubLevel>();
  level->make_child<CutsceneDirector>();
  return level;
}

}  // namespace game
