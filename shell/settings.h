// Program-wide settings of the main program that start-up sets and no lower
// subsystem keeps: print settings, the reload request of Move to File and the
// scroll bar's thumb and page step.
#pragma once

#include <cstdint>

// Reload request after Move to File (0 at start).
extern std::uint8_t copyflag;
// Print mask condition (0: off at start).
extern std::uint8_t maskcheck;
// Printed lines per page (66 at start).
extern std::int16_t maxprnlines;
// Print layout byte (0x80 at start: the vertical layout).
extern std::uint8_t formatPbyte;
// Top of the scroll bar's thumb (418 at start, the first record).
extern std::int16_t ScrollY;
// Page step of the scroll bar in percent of the records (10).
extern std::int16_t ScrollPctg;

// Sets every value above to its start value; step 3 and the end of start-up.
void reset_program_settings();
