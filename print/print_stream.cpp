// The printer stream: every printed byte passes here on its way to the
// printer port, or to the stream that stands in for it.
#include <cstdarg>

#include "platform/printer.h"
#include "print/print.h"
#include "scroll/services.h"

namespace hoardix {

std::FILE *print_stream = nullptr;

void prn_write(const char *bytes, std::size_t count) {
    if (count == 0)
        return;
    // Write errors are not looked at: a job runs on to its end.
    if (print_stream)
        std::fwrite(bytes, 1, count, print_stream);
    else
        printer_write(bytes, count);
}

void prn_printf(const char *format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n <= 0)
        return;
    const std::size_t length =
        static_cast<std::size_t>(n) < sizeof line ? static_cast<std::size_t>(n) : sizeof line - 1;
    prn_write(line, length);
}

bool prn_ready() {
    return print_stream != nullptr || printer_ready();
}

void PrintJobEnd() {
    const char form_feed = 0x0C;
    prn_write(&form_feed, 1);
    if (print_stream)
        std::fflush(print_stream);
    else if (!printer_close()) {
        // The printer refused or lost the job: the user is told as for a
        // printer that is not ready, instead of trusting a printout that
        // never comes. The job has gone out, so the key or the click that
        // closes the message ends there: the menu's later tests of the same
        // turn see the key and the pointer as they were before the job, and
        // nothing is sent a second time nor another item run.
        const std::uint16_t key_before = key;
        const std::int16_t x_before = mouseX, y_before = mouseY;
        const std::uint16_t buttons_before = mouseB;
        printer_problem();
        key = key_before;
        mouseX = x_before;
        mouseY = y_before;
        mouseB = buttons_before;
    }
}

} // namespace hoardix
