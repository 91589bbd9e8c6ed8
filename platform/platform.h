// Start and end of the platform layer.
//
// The settings come from the environment (and only this layer reads it):
// HOARDIX_VIDEO (window or headless), HOARDIX_INPUT (input script),
// HOARDIX_SCREEN (WIDTHxHEIGHT), HOARDIX_MOUSE (none), HOARDIX_PRINTER,
// HOARDIX_DRIVE_A, HOARDIX_DRIVE_B.
#pragma once

#include <string_view>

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
// What a close of the window (the window manager's close button) does.
// With a handler set, the handler runs at the next input poll, wherever the
// program is: inside the key read or mouse query of whatever loop is
// running. It runs with the pointer shown and finds the keyboard queue and
// the pointer as the user left them; when it returns, the interrupted loop
// gets its drawing settings and pointer visibility back and goes on. A
// handler that shows a dialog must restore the screen it covers. The
// handler is not entered again while it runs: a close meanwhile raises the
// flag that platform_close_requested reads (the handler's own question can
// take it as its answer), and the flag is dropped when the handler returns.
// Without a handler every close raises that flag. Pauses end early while a
// close waits.
void platform_on_close(void (*handler)());
// How the platform learns whether the program holds changes that are not
// saved yet: the routine is asked at each input poll. The web page then has
// the browser ask before the tab is closed or the page left while it says
// true; the window and headless runs do not ask.
void platform_on_unsaved(bool (*unsaved)());
// True once the window was closed and the close was not given to a handler
// (cleared by reading it). A wait for a key returns 0 while it is raised.
bool platform_close_requested();
// Ends the program with a status, closing the window first.
[[noreturn]] void platform_exit(int status);
// Ends the program on a condition it cannot work past: leaves graphics,
// writes the finished message to the text screen (standard output) and ends
// with the status.
[[noreturn]] void fatal_exit(int status, std::string_view message);
