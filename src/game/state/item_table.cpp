/*
 * Builds the item records that the catalogue stores, tying each key to its texts, sheet frame,
 * target, effect and price.
 */
#include "game/state/item_catalogue.h"

namespace game {

// An effect passes its own key to consume_item as a literal, so renaming a key here means changing
// it there too.
KeyedTable<ItemRecord> item_table() {
  using namespace items;
  // The target has to agree with the effect's signature: "vesling" goes with one taking a Unit,
  // "none" with one taking nothing, and "" with an empty effect.
  return {
      {"rare_candy",
       {"Rare Candy", "Raise a Vesling's LEVEL by 1.", 0, "vesling", &rare_candy, 80}},
      {"atk_up", {"Attack Up", "Raise a Vesling's ATTACK by 5.", 1, "vesling", &atk_up, 70}},
      {"hp_up", {"HP Up", "Raise a Vesling's HEALTH by 5.", 3, "vesling", &hp_up, 70}},
      {"speed_up", {"Speed Up", "Raise a Vesling's SPEED by 5.", 2, "vesling", &speed_up, 70}},
      {"ap_up", {"AP Up", "Raise a Vesling's AP by 1.", 4, "vesling", &ap_up, 120}},
      {"pp_up", {"PP Up", "Raise a Vesling's PP by 1.", 5, "vesling", &pp_up, 80}},
      {"letter", {"Letter", "Found in the Break Room.", 12, "none", &letter, 0}},
      {"cursed_key",
       {"Cursed Key",
        "Cold as a grave and humming softly. Some door here wants it back.",
        13,
        "",
        {},
        0}},
      {"front_half",
       {"Front Half of KEY",
        "The bit of a snapped KEY. Scratched into it: \"KO\".",
        13,
        "",
        {},
        0}},
      {"back_half",
       {"Back Half of KEY", "The bow of a snapped KEY. Scratched into it: \"RV\".", 13, "", {}, 0}},
      {"torn_page",
       {"Torn Page",
        "\"...no train runs to TALBERN any more. Only the locked door remembers the way...\"",
        14,
        "",
        {},
        0}},
  };
}

}  // namespace game
