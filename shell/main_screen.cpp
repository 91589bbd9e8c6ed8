#include "shell/main_screen.h"

void drawmain() {}
void DrawMainMenu(std::int16_t, std::int16_t) {}
