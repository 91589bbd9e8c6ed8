#include "scroll/logo.h"

void Zemlan() {}
void drawlogo(std::int16_t, std::int16_t) {}
void HiliteLogo(std::int16_t, std::int16_t) {}
void divideit() {}
