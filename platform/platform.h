// Start and end of the platform layer.
//
// The settings come from the environment (and only this layer reads it):
// HOARDIX_VIDEO (window or headless), HOARDIX_INPUT (input script),
// HOARDIX_SCREEN (WIDTHxHEIGHT), HOARDIX_MOUSE (none), HOARDIX_PRINTER,
// HOARDIX_DRIVE_A, HOARDIX_DRIVE_B.
#pragma once

// Reads the settings, records the program directory (the current directory)
// and, in headless mode, reads the whole input script. A script line that
// cannot be read prints a message naming the line on standard error and ends
// the program with status 4 before anything is drawn. The title names the
// window. Safe to call more than once (later calls do nothing).
void platform_init(const char *title);
// True in headless mode.
bool platform_headless();
// Presents the picture when it changed (the window backend paces this to the
// display); the input polls call it too, so callers rarely need it.
void platform_present();
// Paces an animation frame: about ms milliseconds in the window, nothing in
// headless mode.
void platform_delay_ms(unsigned ms);
// True once the user closed the window (cleared by reading it).
bool platform_close_requested();
// Ends the program with a status, closing the window first.
[[noreturn]] void platform_exit(int status);
