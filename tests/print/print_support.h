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

using th::text_shown;
// The printer message, centred on x 320 at y 160.
bool printer_message_shown(const th::Snapshot &snap);

} // namespace pt
