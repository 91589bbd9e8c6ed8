#include "shell/help.h"

char helpc[60][80] = {};

void Help(std::int16_t) {}
void HelpCheck(std::int16_t) {}
