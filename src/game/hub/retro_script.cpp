/*
 * Holds the fixed text of the retro mode in one shared, read-only object, and gathers the pages
 * meant for the handheld's box into a flat list. Sequences read single fields through
 * retro_script(), while retro_pages() copies the text out of whichever script it is given.
 */
#include "game/hub/retro_script.h"

namespace game {

const RetroScript& retro_script() {
  // Built on the first call and kept until the program ends, so callers may hold the reference
  // across waits. The designated initialisers have to keep the order of the fields in RetroScript.
  // Handheld lines are broken by hand and counted with their double spaces: "While  you  dawdled,"
  // is 5+2+3+2+8, exactly the 20 characters allowed.
  static const RetroScript script{
      .rival_invite = "Psst! Come look! I got Gramps's old handheld going. His save's on it!",
      .rival_tells = {"See? He's the champion in there. Nobody's beaten him in forty years.",
                      "Not even me. His old team wipes the floor with mine every time."},
      .rival_lends = {"Here, take player two. I'll lend you the six on my cartridge.",
                      "Beat Gramps and I'll double your prize money. He'd want it that way!"},
      .champion_boasts = {"CORVAN:  So  you\nfinally  showed  up!",
                          "While  you  dawdled,\nI  beat  every  gym.",
                          "My  team  is  the\ntoughest  around!",
                          "That  makes  me  the\nTARNWICK  CHAMPION!",
                          "Can  you  take  the\ncrown  from  me?"},
      .champion_challenge = "CHAMPION  CORVAN\nwants  to  fight!",
      .champion_dismay = {"CORVAN:  What?!\nNo  way!", "My  perfect  team\nlost  to  a  loaner?",
                          "Fine.  Take  your\nmoney  and  go."},
      .champion_triumph = {"CORVAN:  Ha!  Just\nas  I  expected.",
                           "Borrowed  veslings\ncan't  beat  mine.",
                           "Come  back  when\nyou've  trained!",
                           "The  screen  fades\nto  black . . ."},
      .truck_push = "{NAME}\nused  STRENGTH!",
      .truck_push_unnamed = "The  truck  gave\nway  by  itself!",
      .wild_appears = "A  wild  PIRRA\nappeared!",
      .got_away = "Got  away  safely!",
      .ball_thrown = "AVEL  threw  a\nVESLBALL!",
      .caught = "Gotcha!  PIRRA\nwas  caught!",
      .old_man_first = "Our  GYM  LEADER\nfights  with  fire!",
      .old_man_second = "Locked?  She  must\nbe  up  the  crater.",
      .old_lady_first = "Oh  my,  a  visitor!\nHow  lovely.",
      .old_lady_second = "The  lava  keeps\nmy  tea  warm.",
      .gym_locked = "The  door  is\nlocked . . .",
  };
  return script;
}

// Corvan's invite, tells and lends are left out, since they go to his ordinary speech box. The
// present script gives 24 pages: 5+3+4 from the lists and 12 single ones. The truck page keeps its
// "{NAME}" mark unfilled.
std::vector<std::string> retro_pages(const RetroScript& script) {
  std::vector<std::string> pages;
  for (const auto* run :
       {&script.champion_boasts, &script.champion_dismay, &script.champion_triumph})
    pages.insert(pages.end(), run->begin(), run->end());
  // The fields are listed by hand, so a new handheld page is missing from the result until it is
  // added here.
  for (const std::string* page :
       {&script.champion_challenge, &script.truck_push, &script.truck_push_unnamed,
        &script.wild_appears, &script.got_away, &script.ball_thrown, &script.caught,
        &script.old_man_first, &script.old_man_second, &script.old_lady_first,
        &script.old_lady_second, &script.gym_locked})
    pages.push_back(*page);
  return pages;
}

}  // namespace game
