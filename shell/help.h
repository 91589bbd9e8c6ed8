// The help viewer: a plain text file of the program directory shown four
// lines at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rect.h"

namespace hoardix {

// The viewer's window and its scroll buttons, which move the text by four
// lines; the track between them.
constexpr Rect HELP_WINDOW{50, 100, 540, 200};
constexpr Rect HELP_UP_BUTTON{515, 105, 535, 125};
constexpr Rect HELP_DOWN_BUTTON{515, 175, 535, 195};
constexpr Rect HELP_TRACK{515, 126, 535, 174};
// Where the four lines shown begin: x, and y of the first (17 apart).
constexpr int HELP_TEXT_X = 55, HELP_TEXT_Y = 130;
// The "HELP ?" button of the main screen, which HelpCheck answers.
constexpr Rect HELP_BUTTON{540, 80, 610, 100};

// The text buffer of the viewer: 60 rows of 80 bytes.
extern char helpc[60][80];

// Reads the start of a help file's bytes into helpc, leaving the rows after
// the last one read as they were; returns the rows read, 1 to 50.
int read_help_text(const char *bytes, std::size_t size);
// Shows the help file of a topic (1 MAIN.HLP, 2 FILEMAIN.HLP, 3 FILEOPEN.HLP,
// 5 VIEWEDIT.HLP, 6 EDITOR.HLP, 7 SEARCH.HLP, 8 PRINT.HLP, 9 MASK.HLP,
// 10 UTILS.HLP, any other MAIN.HLP) until the user closes it.
void Help(std::int16_t topic);
// After a mouse press: when it was on the main screen's "HELP ?" button,
// keeps the button pressed while Help(topic) runs.
void HelpCheck(std::int16_t topic);
// Lends the viewer to the toolkit, which stands below it: the "?" of the
// list box and of the file chooser and the chooser's HELP button
// (scroll/help_hooks.h) then show this help. Done at start-up.
void lend_help_to_toolkit();

} // namespace hoardix
