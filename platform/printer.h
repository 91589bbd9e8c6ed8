// The printer port.
//
// HOARDIX_PRINTER names the destination: a file path (bytes are appended, the
// printer is ready when the file can be opened for appending) or "|COMMAND"
// (bytes go to the standard input of COMMAND, ready when it starts). Unset,
// the system's default printer through lp as a raw job when one is configured;
// otherwise the printer is not ready.
#pragma once

#include <cstddef>

// The ready test of the port (the status register of old). Opens the
// destination when it is not open yet; true when bytes can be sent.
bool printer_ready();
// Sends bytes unchanged; false when they could not be sent.
bool printer_write(const void *bytes, std::size_t count);
// Ends the current job: flushes and closes the destination (a command then
// receives end of file). Safe to call when nothing is open.
void printer_close();
