// A print job as a text document: what the printer port sends to a printer
// system (CUPS, or the browser's print dialog in the web page) instead of the
// old printer's bytes.
#pragma once

#include <cstddef>
#include <string>

namespace plat {

// Takes the printer's bytes as they come and keeps them as UTF-8 text: code
// page 850 turned into UTF-8, each line end (line feed then carriage return)
// a single line feed, form feeds kept as page breaks.
class PrintText {
  public:
    void add(const unsigned char *bytes, std::size_t count);
    const std::string &text() const { return text_; }
    // The text, given away; the job starts anew.
    std::string take();
    void clear();

  private:
    std::string text_;
    bool after_line_feed_ = false;
};

} // namespace plat
