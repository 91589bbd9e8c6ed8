/*
 * Defines the three print settings with their start values, which reset_print_settings repeats and
 * must match.
 */
#include "print/print.h"

namespace hoardix {

std::uint8_t maskcheck = 0;
std::int16_t maxprnlines = 66;
std::uint8_t formatPbyte = 0x80;

void reset_print_settings() {
    maskcheck = 0;
    maxprnlines = 66;
    formatPbyte = 0x80;
}

} // namespace hoardix
