// What the champion and the first three spectators say as the professor presents the final.
// The spectators are drawn at random, so their lines fit anyone in the stands.
#include <algorithm>

#include "game/hub/story_ceremony.h"

namespace game {

// clang-format off
std::span<const ChampionPresentation> champion_presentations() {
  // Built on the first call and kept until the program ends, so spans and references to the rows
  // stay valid. Kestin has to stay first, because champion_presentation falls back on the front
  // row. Each row has three spectator lists, and audience_reacts gives the first list to the first
  // speaker, and so on. The encore goes to the speaker of the last list, so Bastrel's is said by
  // whoever chanted the name just before. A new row needs its lists in that same speaking order.
  static const std::vector<ChampionPresentation> rows = {
      {"Kestin",
       {"Three years I have held this title. No challenger has taken it yet.",
        "You have come further than any of them. Let us see if it is far enough."},
       {{"Kestin! Kestin! Oh, I can't watch. No, I have to watch."},
        {"Three years unbeaten, they say. Nobody gets his blacks below half.",
         "Still... that challenger has a look about them."},
        {"Whoever wins, I'm telling my grandchildren I was here."}},
       ""},
      {"Avel",
       {"Told you we'd both make the final! Just not against each other."},
       {{"Two first-timers in the final? That's never happened!"},
        {"Avel signed up on the same day as the challenger, you know.",
         "Friends in the morning, rivals by the evening."},
        {"My money was on Kestin. I want my money back.",
         "No, actually, this is much better."}},
       ""},
      {"Maelis",
       {"Look at them all! A full hall for our final. Doesn't your heart race?",
        "Let's give them a battle they'll talk about for years."},
       {{"Maelis came all the way from the coast. You can smell the sea on her.",
         "It's a nice smell! I wasn't complaining."},
        {"Her yellows hit like the midday sun.",
         "I'd bring something dark, if I were the challenger."},
        {"Go on, challenger! Make some waves!"}},
       ""},
      {"Velora",
       {"All this noise, and still I hear only the water.",
        "Come, challenger. Let us see which of us sinks."},
       {{"Shh! Velora likes it quiet before a match."},
        {"I saw her battle once. Not a word, start to finish.",
         "Her blues swallowed the other side whole."},
        {"I'm whispering my cheers. Go, challenger. Go."}},
       ""},
      {"Bastrel",
       {"Hello, Tarnwick! Our little region made the final! Can you believe it?"},
       {{"Who's that? I've never heard of the little region."},
        {"Bastrel beat everyone in the semis with a deck of hand-me-downs.",
         "Don't let the smile fool you. Those blacks bite."},
        {"Ba-strel! Ba-strel!"}},
       "...Sorry. I'm from the little region too."},
      {"Tamsk",
       {"I crossed three mountain ranges for this match. Was the view worth it?"},
       {{"Tamsk flew in on the back of a storm, I heard."},
        {"Clouds and sunrise, the lot. His whites are dreadful to face.",
         "Bring yellows, challenger! Yellows!"},
        {"Best seat I've ever had. Shame about the pillar."}},
       ""},
      {"Orlesse",
       {"I sailed twelve days to stand in this hall. I did not come to lose in it."},
       {{"Orlesse is from overseas. They say she's never lost on dry land."},
        {"One of ours against a visitor, in the final!",
         "Come on, keep the title in Tarnwick!"},
        {"I made a banner! It's upside down, but I made it!"}},
       ""},
      {"Mordane",
       {"Kestin? He knelt before I had even sat down. This hall needed a ruler.",
        "And now it has a challenger. How brave. How brief."},
       {{"Where's Kestin? Who is THAT?"},
        {"He walked in from nowhere and took the champion's seat.",
         "Nobody stopped him. Nobody even tried."},
        {"I don't like this. I really don't like this.",
         "Challenger, please. You have to win."}},
       ""},
  };
  // The vector converts to a span that points into the static rows and copies nothing. Were the
  // vector an ordinary local, the span would dangle as soon as this returned.
  return rows;
}
// clang-format on

const ChampionPresentation& champion_presentation(std::string_view champion) {
  // The span is only a view, but its elements are the static rows, so the reference returned below
  // stays valid after the view is gone.
  const auto rows = champion_presentations();
  // Keys are compared whole and with their case. The first match wins, so a second row for the
  // same champion would never be reached.
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [champion](const auto& row) { return row.champion == champion; });
  // The end test has to come before the dereference, as the end iterator points at no row. "Avel"
  // gives the second row, while "avel" matches none and gives Kestin's.
  return found != rows.end() ? *found : rows.front();
}

}  // namespace game
