#include "scroll/hoardix_menus.h"

std::uint8_t menupointer = 1;
