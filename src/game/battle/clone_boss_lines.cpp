// What Kalvoth says in its battle, speech by speech.
#include "game/battle/clone_boss_lines.h"

#include <stdexcept>

namespace game {

// clang-format off
const std::vector<CloneBossSpeech>& clone_boss_speeches() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The keys are repeated as plain strings in the say() calls of CloneBossBattle; a key
  // changed on one side only makes clone_boss_script throw when that speech is due.
  static const std::vector<CloneBossSpeech> speeches = {
      // Nobody was sent out to meet it.
      {"forfeit", {"...Nobody? You refused me, and then sent out nobody at all?",
                   "I came all this way to copy a team, and there is nothing to copy.",
                   "How dull. Even an empty field is only a copy of a full one."}},

      // The fight begins.
      {"praise", {"So this is the team that won the whole tournament.",
                  "Even {champion} fell to it. I watched every turn of that final."}},
      {"surprise", {"Wait. That light in your box... it is Pirra, isn't it?",
                    "The little one that no machine in this place has ever copied.",
                    "Everything in this hotel is a copy of something. Except that one.",
                    "Of all the trainers, it chose to ride along with you."}},
      {"lead_in", {"Well. A trophy means nothing if the winner cannot beat itself.",
                   "Let me show you what I do best."}},
      {"hover", {"Hold still. This will only sting for a moment."}},
      {"attack", {"Every unit you field, I will read down to the last scale.",
                  "And then I will make it mine!"}},

      // The shot reaches the player's team: the mirror.
      {"clones_ready", {"There. Your team, down to the last scar.",
                        "They know every move you taught them. Every single one.",
                        "Go on, then. Beat yourself, if you can."}},

      // The shot breaks on Pirra's shield.
      {"rescue_shock", {"...What? It threw my copies back at me!",
                        "A shield that cannot be copied. So that is why it stayed with you."}},
      {"rescue_resolve", {"Fine. No copies, then. No borrowed faces.",
                          "For once in a long, long time, it will just be me."}},
      {"rescue_fight", {"Kalvoth against you. The real one, if there ever was such a thing."}},

      // The copies fell.
      {"phase_two", {"...You beat your own team. I did not think anyone could.",
                     "The copies are done, then. Back into the dark with them."}},
      {"phase_two_fight", {"Now you face the one they were all copied from. Me."}},

      // How it ends.
      {"regret", {"Beaten by your own reflection. I had hoped for more from you.",
                  "Perhaps the next loop will make a better trainer of you."}},
      {"triumph", {"And that is how it always ends. Goodbye, little champion."}},
  };
  return speeches;
}
// clang-format on

DialogueScript clone_boss_script(const std::string& key, const std::string& champion) {
  // The first entry with the key wins, so a second one under the same key would never be spoken.
  for (const CloneBossSpeech& speech : clone_boss_speeches()) {
    if (speech.key != key) continue;
    DialogueScript script;
    // Each page is copied on purpose: the replacement below must not write the name into the
    // shared table, which has to keep its mark for later calls.
    for (std::string page : speech.pages) {
      // Only the first mark in a page is replaced. In "Even {champion} fell to it." it is found at
      // index 5, and its 10 characters give way to the name. With the default empty name the mark
      // is simply removed, which leaves two spaces in a row.
      const std::size_t mark = page.find(kChampionMark);
      if (mark != std::string::npos)
        page.replace(mark, std::char_traits<char>::length(kChampionMark), champion);
      script.emplace_back(std::move(page));
    }
    return script;
  }
  throw std::out_of_range("no clone boss speech " + key);
}

}  // namespace game
