// The help that a program lends the toolkit: what the "?" key of the list
// box and of the file chooser shows, and what a press on the main screen's
// "HELP ?" button beside the chooser does. Both do nothing until the program
// hands over its help viewer at start-up (hoardix does; arrange has no help).
#pragma once

#include <cstdint>

// Shows the help of a topic (hoardix: Help).
extern void (*toolkit_help)(std::int16_t topic);
// After a mouse press: the help of a topic when the press was on the main
// screen's "HELP ?" button (hoardix: HelpCheck).
extern void (*toolkit_help_check)(std::int16_t topic);
