// Start and end of the platform layer.
//
// The settings come from the environment (and only this layer reads it):
// HOARDIX_VIDEO (window or headless), HOARDIX_INPUT (input script),
// HOARDIX_SCREEN (WIDTHxHEIGHT), HOARDIX_MOUSE (none), HOARDIX_PRINTER,
// HOARDIX_DRIVE_A, HOARDIX_DRIVE_B.
#pragma once

// Reads the settings, records the program directory (the current directory)
// and reads the whole input script. A script line that cannot be read (or a
// script file that cannot be, or a setting with a value it cannot take)
// prints a message on standard error and ends the program with status 4
// before anything is drawn. The title names the window. Safe to call more
// than once (later calls do nothing); the first call of any platform routine
// makes it with the program's name as title.
//
// Headless, when a poll finds no script step left (and a key read finds no
// key waiting), "input script ended" goes to standard error and the program
// ends with status 3. In the window, a window that cannot be opened (no
// display) ends the program with status 5 and a message saying so.
//
// Relative file names of the settings and of snapshot steps are taken from
// the program directory.
void platform_init(const char *title);
// True in headless mode.
bool platform_headless();
// Presents the picture when it changed (the window backend paces this to the
// display); the input polls call it too, so callers rarely need it.
void platform_present();
// Paces an animation frame: about ms milliseconds in the window, nothing in
// headless mode.
void platform_delay_ms(unsigned ms);
// True once the user closed the window (cleared by reading it). Until it is
// read, and for at most a thousand polls, key reads give 0, waits for a key
// return 0 and mouse queries show no button, so that polling loops come back
// to where the program asks; after that input flows again.
bool platform_close_requested();
// A program with nothing to lose on a close (arrange writes every file at
// once) may end at the close itself, wherever it is: the handler runs in
// place of raising the flag above.
void platform_on_close(void (*handler)());
// Ends the program with a status, closing the window first.
[[noreturn]] void platform_exit(int status);
