// Pieces shared by the search window, the criteria window and the display
// of results.
#pragma once

#include <cstdint>

// Set by GetSearchCriteria: the window itself (not one of its prompts) was
// left with the Escape key, which ends the whole search when it was opened
// from the keyboard.
extern bool criteria_cancelled_by_escape;

// Shows the hits one by one on the main screen until Escape or EXIT; before
// is the slot that was current when the search began. Nothing is shown when
// the list is empty.
void ShowSearchResults(std::int16_t before);
