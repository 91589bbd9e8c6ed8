// The search dialog: field list, criteria window and the display of results.
#include "search/search.h"

void SearchOps() {}
std::int16_t GetSearchCriteria(std::int16_t) { return SEARCH_CANCEL; }
void ShowSearchFields(std::int16_t) {}
void ShowChoices(std::int16_t) {}
void MarkField(std::int16_t, std::int16_t) {}
