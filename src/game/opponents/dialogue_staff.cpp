// The people of the hall who are not in the tournament: the shop keepers, the professor, the
// guards, the Vexil grunts, the trio of brothers, the retro corner's folk and the two hidden
// bosses.
#include "game/opponents/dialogue_authoring.h"

namespace game::dialogue_authoring {

// Each NPC has a script under "0", and the other codes replace it as things progress. Items play
// in written order, so the actions that change codes stand after the last page. Quenna's "Corvan"
// script shows both forms: to("0") puts her own code back so that the shop opens next time, while
// set_code moves Corvan to "2b". NPC names and codes are plain strings, so renaming one means
// changing each place that uses it. Where reset() appears, it closes the script. In "letter", only
// the "Yes" branch plays the cutscene; "Not yet" just adds a page.
std::vector<NpcLines> staff_lines() {
  return {
      {"Nelloc",
       {
           {"0",
            {"Cards, fresh off the press! Have a look, and mind the shiny ones.", card_shop()}},
           {"Varkul", {"Your coin smells of sulphur, friend. I'm not buying, or selling."}},
           {"Kalvoth", {"A copy of a copy, buying copies? The till won't open for you, sorry."}},
       }},
      {"Quenna",
       {
           {"0", {"Hello, love! Tonics, candies, a little something for the road?", item_shop()}},
           {"Corvan",
            {"Corvan sent you? Of course he did. Here: one coffee, two sugars, no lid.",
             "He'll moan if it's cold, so off you go quickly, hmm?",
             "And tell him the tab is getting long. Shop's open again once you're back.", to("0"),
             set_code("Corvan", "2b")}},
           {"Kalvoth", {"Oh! You gave me a turn. I don't serve... whatever you are. Shoo."}},
       }},
      {"Telvin",
       {
           {"0",
            {"Ah, you made it! The Tarnwick hall is yours to roam until the finals.",
             "Talk to the trainers here. Those who want a battle will say so.",
             "Win, buy cards, grow your veslings. Four stages, and then, who knows?", to("0a")}},
           {"0a", {"Keep at it. I'll be watching the brackets with great interest."}},
           {"end",
            {"A champion, from my very own hall! My notes can't keep up with you.",
             "Stay as long as you like. The doors will open when you're ready to go."}},
       }},
      {"Albrin",
       {
           {"0", {"Staff only beyond this point. Rules are rules, and I keep them.", reset()}},
           {"marlock", {"The boss's errand, is it? Hmph. I saw nothing. Move along.", reset()}},
           {"end", {"Last night of the tournament. When it's all over, I lock up.", reset()}},
       }},
      {"Stannard",
       {
           {"0",
            {"Careful! The fuse boxes in there bite. I've the scorch marks to prove it.",
             "Nobody goes in until the electrician comes. Which is... some day. Soon.", reset()}},
       }},
      {"VexilF", {{"0", {"What are you staring at? Vexil business. Scram."}}}},
      {"VexilM",
       {
           {"0", {"The boss wants a word. Don't make us ask twice."}},
           {"event", {"Letter's in the break room. Bring it sealed, or else."}},
           {"letter",
            {"Got the letter? Good. Hand it over and we're square.",
             choose({{"Yes", {cutscene("marlock_event2")}},
                     {"Not yet", {"Then hurry up. The boss doesn't like to wait."}}})}},
           {"letter_open", {"You opened it?! The boss'll hear about this. Ugh."}},
       }},
      {"Dorrin",
       {
           {"0", {"We Dorrin boys stick together. Where are my brothers got to?"}},
           {"2", {cutscene("dorrin_event")}},
           {"1_lose",
            {"Three of us and you still came out on top. I'll not hear the end of it.", reset()}},
           {"1_win", {"Brothers first, always! Come back when you've grown a bit.", reset()}},
       }},
      {"Waylen",
       {
           {"0", {"Dorrin says we're Tarnwick's toughest three. He's usually right.", reset()}},
           {"lost", {"Dorrin's sulking. Don't worry, he sulks after every loss.", reset()}},
           {"won",
            {"Told you! Three brothers, one mind.", "Well, Dorrin's mind, mostly.", reset()}},
       }},
      {"Ruvo",
       {
           {"0", {"I'm the youngest. I carry the snacks. It's an important job.", reset()}},
           {"lost",
            {"You beat all three of us! Can I have your autograph? Don't tell Dorrin.", reset()}},
           {"won", {"We won! I'm buying the snacks tonight. With Dorrin's money.", reset()}},
       }},
      {"Old Corvan",
       {{"0", {"Back in my day the screens had four shades of green, and we were glad of it."}}}},
      {"Old Man", {{"0", {cutscene("old_man_event")}}}},
      {"Old Lady", {{"0", {cutscene("old_lady_event")}}}},
      {"Varkul",
       {{"0", {"The candle remembers every hand that lit it. Yours, too, little one.", reset()}}}},
      {"Kalvoth",
       {
           {"0", {"...Copy... everything. Copy you. Begin... again?", reset()}},
           {"1_lose", {"...Pattern... broken. You are... not a copy.", reset()}},
           {"1_win",
            {"...Overwritten. All of it.", "...Start again. Start again. Start...", reset()}},
       }},
  };
}

}  // namespace game::dialogue_authoring
