/*
 * Holds the program's shared settings; each start value stands twice, at the definition and in the
 * reset.
 */
#include "shell/settings.h"

std::uint8_t copyflag = 0;
std::uint8_t maskcheck = 0;
std::int16_t maxprnlines = 66;
std::uint8_t formatPbyte = 0x80;
std::int16_t ScrollY = 418;
std::int16_t ScrollPctg = 10;

void reset_program_settings() {
    copyflag = 0;
    maskcheck = 0;
    maxprnlines = 66;
    formatPbyte = 0x80;
    ScrollY = 418;
    ScrollPctg = 10;
}
