#include "scroll/hoardix_menus.h"

namespace hoardix {

std::uint8_t menupointer = 1;

} // namespace hoardix
