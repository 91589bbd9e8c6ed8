// The hit list and the operands of the criterion being applied.
#include "search/search.h"

std::int16_t searchbase[SEARCH_BASE_SIZE];
std::int16_t searchtemp[SEARCH_BASE_SIZE];
std::int16_t sba;

char GlobalText[24];
float GlobalFloat;
std::int16_t GlobalInt;
char GlobalLarge[64];

void ResetSearchBase() {}
std::int16_t CleanSearchBase() { return sba; }
void SearchString(std::int16_t, const char *) {}
void SearchInteger(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void SearchFloat(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
int ApplySearchCriterion(std::int16_t, std::int16_t) { return sba + 1; }
