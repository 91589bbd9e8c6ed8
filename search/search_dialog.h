// Pieces shared by the search window, the criteria window and the display
// of results.
#pragma once

#include <cstdint>

#include "platform/rect.h"

namespace hoardix {

// The search window, and the area of its sixteen fields (15 pixels a row
// from y 100) where a click picks one.
constexpr Rect SEARCH_WINDOW{225, 70, 450, 360};
constexpr Rect SEARCH_FIELDS_AREA{225, 99, 370, 340};
// The criteria window.
constexpr Rect CRITERIA_WINDOW{300, 100, 500, 230};
// The results' band above the button bar, and its EXIT button.
constexpr Rect RESULTS_BAND{100, 410, 540, 425};
constexpr Rect RESULTS_EXIT_BUTTON{300, 430, 340, 452};

// Set by GetSearchCriteria: the window itself (not one of its prompts) was
// left with the Escape key, which ends the whole search when it was opened
// from the keyboard.
extern bool criteria_cancelled_by_escape;

// Shows the hits one by one on the main screen until Escape or EXIT; before
// is the slot that was current when the search began. Nothing is shown when
// the list is empty.
void ShowSearchResults(std::int16_t before);

} // namespace hoardix
