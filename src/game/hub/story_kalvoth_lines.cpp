// What Kalvoth says when the office computer goes dark, speech by speech.
#include "game/hub/story_kalvoth.h"

namespace game {

// clang-format off
const std::vector<CharacterSpeech>& kalvoth_speeches() {
  // The list is built on the first call and kept for the rest of the run, so later calls cost
  // nothing. An entry pairs a key with the lines spoken under it, in the order they are said:
  // "kalvoth_agrees" holds two, "kalvoth_offer" three. Mind the commas when editing: C++ joins
  // neighbouring string literals, so a dropped comma still compiles and turns two lines into one.
  static const std::vector<CharacterSpeech> speeches = {
      // The arrival, in the void far from the hall.
      {"kalvoth_wakes", {"...So you are the one who keeps switching me off."}},
      {"kalvoth_loop", {"Each time that screen goes dark, the whole hotel starts again.",
                        "The same hall. The same trainers. The same cards, dealt anew.",
                        "I am Kalvoth. A copy of a copy, copied until no first one was left."}},
      {"kalvoth_offer", {"You won it all. The trophy, the cheering... and now the hall is empty.",
                         "Come with me, and I will wind it all back to the very first morning.",
                         "Or stay, and try to switch me off for good. Which will it be?"}},

      // Going back with it.
      {"kalvoth_agrees", {"Wise. The first morning is always the best one.",
                          "Keep these for the road. Nobody will ask where they came from."}},
      {"kalvoth_farewell", {"Close your eyes. When you open them, it will be quiet for a while.",
                            "Walk out the front door when you are ready. I will be at the start."}},

      // Refusing it.
      {"kalvoth_challenge", {"No way, you say. Nobody ever says yes the first time.",
                             "Then show me a team that is not a copy of something else.",
                             "I will take yours, one by one, and turn every one against you.",
                             "Beat me, and I will leave you a door that was never built for you."}},
      {"kalvoth_beaten", {"...The copies fell. And so, it seems... do I.",
                          "Then take my shape. Play as me, and see how the world treats a copy."}},
      {"kalvoth_victorious", {"There. The copies always win in the end.",
                              "Do not look so sad. It was only one round of many.",
                              "Back to the first morning with you. Try to remember me."}},
  };
  // Handing out a reference avoids a copy of the texts, and it stays valid after the call because
  // the list is static. It is const, so a caller that wants to change a line has to copy the
  // speech first.
  return speeches;
}
// clang-format on

}  // namespace game
