// What the print tests share: where their snapshots go and what they look
// for on the screen.
#pragma once

#include <string>

#include "support/harness.h"

namespace pt {

// The script with its snapshots written beside dir, out of its listings,
// named after it ("snap a.png" writes DIR.a.png).
std::string with_snapshots_beside(const std::string &script, const std::string &dir);
// A snapshot that such a script wrote.
th::Snapshot snapshot(const std::string &dir, const std::string &name);

// True when text stands at (x, y) in the 8 by 8 font in colour, nothing
// else of that colour in its cells.
bool text_shown(const th::Snapshot &snap, int x, int y, const std::string &text, int colour);
// The printer message, centred on x 320 at y 160.
bool printer_message_shown(const th::Snapshot &snap);

} // namespace pt
