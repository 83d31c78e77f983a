// What the characters of the single-character events say, speech by speech. Dravic's ambush
// plays his own script from the dialogue table; everything else is here.
#include <stdexcept>

#include "game/hub/story_characters.h"

namespace game {

// clang-format off
const std::vector<CharacterSpeech>& character_speeches() {
  // Built on the first call and then shared, so the returned reference stays valid until the
  // program ends. An entry is a name and its pages in speaking order. The name is the key
  // speech_pages looks up, so renaming an entry means changing whatever asks for it too, or the
  // lookup throws. Names have to be unique, since a second entry of the same name would never be
  // found. The comma between two strings starts a new page; without it the literals would join
  // into one.
  static const std::vector<CharacterSpeech> speeches = {
      // Zorath's veslball trap.
      {"zorath_empty_ball", {"A veslball, just lying here? ...It's empty. Who leaves these about?"}},
      {"zorath_ambush", {"An empty ball, and greedy hands reach for it. Yours were quick.",
                         "Quick hands, slow eyes. Let us see which of them your team has."}},
      {"zorath_gift", {"Enough. Win or fall, you did not run. That is where speed begins.",
                       "Take this. Give it to the one who lags behind. It will not lag again."}},
      {"zorath_farewell", {"Next time a gift lies in your path, look up first."}},

      // Velmire's warning.
      {"velmire_warning", {"Ah. You came. The cards said you would, and they are rarely wrong.",
                           "Something sleeps behind the doors of this hotel. Older than the tournament."}},
      {"velmire_points", {"I will not be the one to wake it. My part is only to point the way.",
                          "Find young Pell. His bugs have been digging where they should not.",
                          "Ask him what he found. And do not let him win too easily."}},

      // Pell's secret challenge.
      {"pell_greeting", {"Psst! Over here! Velmire said you'd come. She knows EVERYTHING.",
                         "I've got a secret bug team now. Super secret. Want to see it?"}},
      {"pell_sure", {"Really?! Okay, okay. Nobody's seen them fight yet. Not even my mum.",
                     "If you win, you get the thing my bugs dug up. It's old and weird.",
                     "Ready? My bugs are hungry. For victory! Not for you. Probably."}},
      {"pell_deck", {"Bugs, obviously! But this time there's a black one. A dark one!",
                     "Velmire helped me pick it. She says the dark ones see what we can't."}},
      {"pell_found", {"Not a bug! A PAGE. My mottlebug dug it out from under the old stairs.",
                      "It's all torn up. There's writing about a train and a locked door.",
                      "I'm not just giving it away, though. Beat my bugs and it's yours!"}},
      {"pell_leave", {"Aww. My bugs will wait right here. They're very patient. Mostly."}},
      {"pell_beaten", {"No way... my secret team! You squished them fair and square."}},
      {"pell_prize", {"A deal's a deal. Here's the page. Careful, it's super crumbly.",
                      "If you ever find that locked door, tell me what's behind it, okay?"}},
      {"pell_winner", {"YES! My bugs did it! Did you see the little black one go?!",
                       "The page stays in my collection, then. Winners keep the treasure!"}},

      // Sefira's theft.
      {"sefira_theft", {"Oops! So sorry, didn't see you there. Clumsy, clumsy me.",
                        "Lovely bumping into you. Really. You've got such a... light wallet.",
                        "Toodle-oo! Don't bother chasing me. Nobody ever catches Sefira."}},

      // Sefira caught in her hiding place.
      {"sefira_caught", {"Wha-?! How did you find me up here? Nobody ever finds this spot!",
                         "Okay, okay. Yes, that was me. In my defence, you had it coming.",
                         "...Fine, you didn't. You were just standing there looking rich.",
                         "But a thief has a code. Get caught, pay it back. Double.",
                         "Here. Twenty for you, twenty for the trouble. We're square."}},
      {"sefira_exit", {"Now, if you'll excuse me, I have a dramatic exit to make."}},
      {"sefira_gone", {"Over here! ...No, over there. Honestly, you're hopeless.",
                       "Hold on to that wallet. The next thief won't be half as nice!"}},
  };
  // Callers get the shared table itself as const, not a copy of it.
  return speeches;
}
// clang-format on

DialogueScript speech_pages(std::string_view name) {
  // Searches the shared table through the overload below, so both forms treat an unknown name in
  // the same way.
  return speech_pages(character_speeches(), name);
}

// The table is an argument, so the same search serves any list of speeches. The result is a new
// script with one entry per page, in order: "velmire_points" gives three, "pell_leave" one.
DialogueScript speech_pages(const std::vector<CharacterSpeech>& speeches, std::string_view name) {
  // Entries are tried from the front and the first match returns at once, so the throw below is
  // reached only after all of them have failed.
  for (const CharacterSpeech& speech : speeches)
    if (speech.name == name) return DialogueScript(speech.pages.begin(), speech.pages.end());
  // An empty table ends here too. Throwing shows a misspelt name at once and puts it in the
  // message, where an empty script would leave a scene without its speech and no sign why. The
  // explicit std::string is needed because the name is a view being joined to a literal.
  throw std::out_of_range("no character speech named " + std::string(name));
}

}  // namespace game
