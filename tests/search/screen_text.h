// Reading what a snapshot shows: a text in the 8 by 8 font at a place, in a
// colour.
#pragma once

#include <string>

#include "support/harness.h"

namespace search_test {

// True when every glyph pixel of text drawn at (x, y) has the colour and no
// other pixel of its cells has it: the text is there and nothing else in
// that colour overlaps it.
bool text_shown(const th::Snapshot &snap, int x, int y, const std::string &text, int colour);

// What stands in colour at (x, y) as a text of up to length characters,
// read cell by cell ('?' for a cell that is no glyph); for failure messages.
std::string read_text(const th::Snapshot &snap, int x, int y, int length, int colour);

} // namespace search_test
