// Stand-ins until the Utilities menu is built, so that the tree links.
#include "utils/utils.h"

void UtilOps() {}
void UtilOpsMenu(std::int16_t, std::int16_t) {}
void UtilOpsStatsMenu(std::int16_t, std::int16_t) {}
void UtilOpsCopyMenu(std::int16_t, std::int16_t) {}
