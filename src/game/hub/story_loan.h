#pragma once
// The loaned-team challenge: Quellan brags to Pell, Ilvane and Hollic that he could beat anyone
// with his weakest deck, and the three ask the player to prove him wrong with their own six
// cards. The player's own box and party step aside for the battle and come back exactly as they
// were, whatever the outcome.
#include <span>
#include <vector>

#include "game/hub/story_event_table.h"
#include "game/state/unit_record.h"

namespace game {

class CutsceneDirector;
class Globals;

// One card of the loan: its species and its one bonus, at the loan's level.
struct LoanedCard {
  const char* species;
  UnitParams bonus;
};

inline constexpr int kLoanedCardLevel = 5;

// The six cards the three lend, in the order they enter the box.
std::span<const LoanedCard> loaned_cards();
// New records of the loan, fresh ids every time.
std::vector<Unit> loaned_box(Globals& globals);

rt::Task<> run_quellan_event(CutsceneDirector& director);

std::span<const StoryEvent> loan_events();

}  // namespace game
