// What the print tests share: where their snapshots go and what they look
// for on the screen.
#pragma once

#include <string>
#include <vector>

#include "support/harness.h"

namespace pt {

// Printer line end: line feed, then carriage return.
inline const std::string E = "\n\r";
// A printed line.
inline std::string L(const std::string &text) {
    return text + E;
}
inline std::string joined(const std::vector<std::string> &lines) {
    std::string out;
    for (const auto &line : lines)
        out += line;
    return out;
}

// The coin record of the print fixtures (Coin, Penny, 1921, ...) in the
// vertical layout without names, line by line.
inline const std::vector<std::string> coin_vertical = {L("     Coin"),
                                                       L("     Penny"),
                                                       L("    1921"),
                                                       L("     Silver"),
                                                       L("     Mint"),
                                                       L("     "
                                                         "      0.00"),
                                                       L("     Very Good"),
                                                       L("     1985"),
                                                       L("     "
                                                         "     12.50"),
                                                       L("      "
                                                         "     20.00"),
                                                       L("      Box 3"),
                                                       L("      "
                                                         "      1.00"),
                                                       L("      Nice")};

// Open the collection, Print, All; the picture after the job; Escape closes
// the message (and the Print menu, or a second Escape does); File, Quit.
inline const std::string kPrintAllThenQuit = "key Space\nkey f\nkey o\nkey Enter\nkey p\nkey a\n"
                                             "snap after.png\nkey Esc\nkey Esc\nkey f\nkey q\n";

// The script with its snapshots written beside dir, out of its listings,
// named after it ("snap a.png" writes DIR.a.png).
std::string with_snapshots_beside(const std::string &script, const std::string &dir);
// A snapshot that such a script wrote.
th::Snapshot snapshot(const std::string &dir, const std::string &name);

using th::text_shown;
// The printer message, centred on x 320 at y 160.
bool printer_message_shown(const th::Snapshot &snap);

} // namespace pt
