/*
 * Turns named areas of the hub map into trigger regions and reacts when the player enters one. The
 * constructor builds regions only for areas that have a table row, and each entry looks that row
 * up again by name. A room row stores `cur_area` and fades the covers, so the entered room shows
 * and the others close; any other row runs its handler on a Context built for that entry. Leaving
 * matters only for "land", which swaps the player's sheet.
 */
#include "game/hub/trans_areas.h"

#include <functional>
#include <string_view>

#include "game/game.h"
#include "game/hub/character_parts.h"
#include "game/hub/hub_map.h"
#include "game/hub/hub_player.h"
#include "game/hub/retro_mode.h"
#include "game/hub/story_events.h"
#include "game/menus/menus_node.h"
#include "game/opponents/npc_data.h"
#include "game/state/player_data.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/physics/trigger_area.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

constexpr double kStartDelay = 0.1;
// Both are white and differ only in alpha, so fading a cover changes its transparency and never
// its tint.
constexpr const char* kOpaque = "#ffffff";
constexpr const char* kClear = "#ffffff00";
constexpr const char* kBorderInHall = "#ffffff00";
constexpr const char* kBorderElsewhere = "#000000";
constexpr const char* kAuxCover = "RightSideAux";
// The rooms behind the east wing's own cover strip.
constexpr std::string_view kEastRooms[] = {"RightSide", "RightRoom", "Storage", "Office"};

// What the handlers read at the moment of entry.
struct Context {
  // Apart from `globals`, every member may be null, and the helpers below turn a null into false
  // or 0.
  Globals& globals;
  StoryEvents* events;
  const NpcData* npc;
  const PlayerData* run;
  HubPlayer* player;

  // With no run each flag reads as unset, so a negated test such as !flag("endgame") passes.
  bool flag(const char* name) const { return run && run->event_flags.get(name); }
  bool code_is(const char* key, const char* code) const {
    // The whole code must match: "2a" is not "2", so one entry code can satisfy sefira_event or
    // sefira_event_2, never both.
    const ProgressionEntry* entry = npc ? npc->progression.find(key) : nullptr;
    return entry && entry->dialogue == code;
  }
  bool player_free() const { return player && player->is_free(); }
  // No hotel counts as stage 0, which still meets the `<= 2` test of leave_meridane.
  int stage() const { return globals.hotel ? globals.hotel->game_level() : 0; }
};

using Handler = void (*)(const Context&);

void start(const Context& c, void (StoryEvents::*event)()) {
  if (c.events) (c.events->*event)();
}

// Each row sets exactly one of `room` and `handler`. body_entered calls the handler unchecked when
// `room` is null, so a row with neither would crash.
struct AreaRow {
  const char* area;
  const char* room;  // a room entry's cover, or null
  Handler handler;   // any other region's effect
};

// clang-format off
const AreaRow kAreaRows[] = {
    {"enter_main_hotel", "MainHotel", nullptr},
    {"enter_left_side",  "LeftSide",  nullptr},
    {"enter_right_side", "RightSide", nullptr},
    {"enter_right_room", "RightRoom", nullptr},
    {"enter_storage",    "Storage",   nullptr},
    {"enter_office",     "Office",    nullptr},
    {"up_stairs",        nullptr, [](const Context& c) { start(c, &StoryEvents::up_stairs); }},
    {"down_stairs",      nullptr, [](const Context& c) { start(c, &StoryEvents::down_stairs); }},
    {"vexil_room",       nullptr, [](const Context& c) {
       // Tested once, at entry: a player who is not free at that moment starts nothing.
       if (c.player_free()) start(c, &StoryEvents::vexil_room); }},
    {"office_warp",      nullptr, [](const Context& c) {
       if (!c.flag("endgame")) start(c, &StoryEvents::office_warp); }},
    {"front_door",       nullptr, [](const Context& c) {
       if (c.player_free()) start(c, c.flag("endgame") ? &StoryEvents::end_game : &StoryEvents::cant_leave); }},
    {"marlock_event",    nullptr, [](const Context& c) {
       if (c.code_is("Marlock", "2")) start(c, &StoryEvents::marlock_event); }},
    {"dravic_event",     nullptr, [](const Context& c) {
       if (c.code_is("Dravic", "2")) start(c, &StoryEvents::dravic_event); }},
    {"sefira_event",     nullptr, [](const Context& c) {
       if (c.code_is("Sefira", "2")) start(c, &StoryEvents::sefira_event); }},
    {"sefira_event_2",   nullptr, [](const Context& c) {
       if (c.code_is("Sefira", "2a")) start(c, &StoryEvents::sefira_event2); }},
    {"quellan_event",    nullptr, [](const Context& c) {
       if (c.flag("endgame") && !c.flag("anything_stupid")) start(c, &StoryEvents::anything_stupid);
       if (c.code_is("Quellan", "2")) start(c, &StoryEvents::quellan_event); }},
    {"telvin_event",     nullptr, [](const Context& c) {
       if (!c.flag("telvin_event")) start(c, &StoryEvents::telvin_event); }},
    {"leave_meridane",   nullptr, [](const Context& c) {
       if (c.stage() <= 2) start(c, &StoryEvents::meridane_warp); }},
    {"land",             nullptr, [](const Context& c) {
       // Pairs with body_exited, which puts the surf sheet back when the player leaves the land.
       if (c.player) set_character_sheet(*c.player->sprite, kRetroWalkSheet); }},
    {"emberlyn_gym",     nullptr, [](const Context& c) { start(c, &StoryEvents::door_emberlyn); }},
    {"tzr_room",         nullptr, [](const Context& c) {
       if (c.player_free()) start(c, &StoryEvents::tzr_warp_out); }},
    {"varkul",           nullptr, [](const Context& c) { start(c, &StoryEvents::varkul_event); }},
    {"glitch_area",      nullptr, [](const Context& c) { start(c, &StoryEvents::glitchel_area); }},
};
// clang-format on

const AreaRow* row_of(std::string_view area) {
  for (const AreaRow& row : kAreaRows)
    if (area == row.area) return &row;
  return nullptr;
}

}  // namespace

TransAreas::TransAreas(const HubMap& map, rt::Node2D& covers)
    : rt::Node("TransAreas"), covers_(&covers) {
  for (const HubMapRect& area : map.areas) {
    // A map area without a row gets no region, so a new area needs a row above before it has any
    // effect.
    if (!row_of(area.name)) continue;
    auto* region = make_child<rt::TriggerArea>(area.name);
    region->shape = area.rect;
    // The callbacks hold their own copy of the name, so they don't depend on the map's data
    // staying alive.
    const std::string name = area.name;
    region->body_entered.connect(this, [this, name](rt::GridBody* b) { body_entered(name, b); });
    region->body_exited.connect(this, [this, name](rt::GridBody* b) { body_exited(name, b); });
  }
}

void TransAreas::ready() {
  rt::start(this, start_up());
}

rt::Task<> TransAreas::start_up() {
  co_await rt::wait(kStartDelay);
  // First colours are set at once, without a fade; a cover missing from the scene is skipped.
  for (const char* name : areas)
    if (rt::Node2D* c = cover(name))
      c->modulate = rt::Color::hex(name == main_hotel ? kClear : kOpaque);
}

rt::Node2D* TransAreas::cover(const char* name) const {
  return covers_ ? covers_->find_as<rt::Node2D>(name) : nullptr;
}

void TransAreas::fade(rt::Node2D& node, const char* colour) {
  // The tween runs on its own after this returns, so several covers can fade at the same time.
  rt::create_tween(&node)->tween_modulate(&node, rt::Color::hex(colour), trans_speed);
}

void TransAreas::transition() {
  // Reads `cur_area`, so the caller must have stored the new room already.
  if (rt::Node2D* current = cover(cur_area.c_str())) fade(*current, kClear);
  set_aux_covers();
  MenusNode* menus = current_menus(Game::of(*this).globals);
  rt::Node2D* border = menus ? menus->shadow_border() : nullptr;
  const char* border_colour = cur_area == main_hotel ? kBorderInHall : kBorderElsewhere;
  for (const char* name : areas) {
    rt::Node2D* other = cover(name);
    // Covers already fully opaque are left alone, so normally only the room just left closes; one
    // caught partway through a fade is not equal to opaque and is sent back too. The border fade
    // sits behind the same test: entering a room again while all the others are closed leaves the
    // border as it is.
    if (!other || cur_area == name || other->modulate == rt::Color::hex(kOpaque)) continue;
    fade(*other, kOpaque);
    if (border) fade(*border, border_colour);
  }
}

void TransAreas::set_aux_covers() {
  rt::Node2D* aux = cover(kAuxCover);
  if (!aux) return;
  bool east = false;
  // Any of the four east rooms clears the strip. Going from Storage to Office keeps it clear,
  // while MainHotel or LeftSide closes it.
  for (std::string_view room : kEastRooms) east = east || cur_area == room;
  fade(*aux, east ? kClear : kOpaque);
}

bool TransAreas::is_player(const rt::GridBody* body) const {
  const Globals& g = Game::of(*this).globals;
  // Compared by identity with the current player, so other bodies crossing a region set nothing
  // off; a null body or a missing player gives false.
  return body && g.player && g.player.get() == body;
}

void TransAreas::body_entered(const std::string& area, rt::GridBody* body) {
  const AreaRow* row = row_of(area);
  if (!row || !is_player(body)) return;
  if (row->room) {
    // Must come before transition(), which takes the room to reveal from here.
    cur_area = row->room;
    transition();
    return;
  }
  Globals& g = Game::of(*this).globals;
  // Gathered anew on every entry, so handlers see the current run and director. A cast gives null
  // when the object is absent or of another type, and the handlers' helpers allow for that.
  const Context context{g, dynamic_cast<StoryEvents*>(g.cutscenes.get()),
                        dynamic_cast<const NpcData*>(g.npc.get()), g.player_data.get(),
                        dynamic_cast<HubPlayer*>(g.player.get())};
  row->handler(context);
}

void TransAreas::body_exited(const std::string& area, rt::GridBody* body) {
  // Leaving a room does nothing: its cover stays clear until another room is entered.
  if (area != "land" || !is_player(body)) return;
  if (auto* player = dynamic_cast<HubPlayer*>(body))
    set_character_sheet(*player->sprite, kRetroSurfSheet);
}

}  // namespace game
