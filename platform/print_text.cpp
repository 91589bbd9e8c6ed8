#include "platform/print_text.h"

#include "platform/cp850.h"
#include "platform/printer.h"

#include <utility>

namespace plat {

// The printer's line end is line feed then carriage return; the text takes a
// line feed alone, or the carriage return would be read as the start of
// another line by some printers.
void PrintText::add(const unsigned char *bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char b = bytes[i];
        if (b == '\r' && after_line_feed_) {
            after_line_feed_ = false;
            continue;
        }
        after_line_feed_ = b == '\n';
        text_ += cp850::utf8_of(b);
    }
}

std::string PrintText::take() {
    std::string text = std::move(text_);
    clear();
    return text;
}

void PrintText::clear() {
    text_.clear();
    after_line_feed_ = false;
}

} // namespace plat

// The same for the printer ports of both builds (printer.h).
const char *printer_text_options() {
    return "cpi=12 lpi=7 page-left=36 page-right=36 page-top=36 page-bottom=36";
}
