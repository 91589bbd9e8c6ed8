// The main loop and the openers of the five menus of the menu bar.
#pragma once

namespace hoardix {

// Polls keys and clicks and opens the menus; never returns (Quit ends the
// program).
[[noreturn]] void doit();

// Each opens one menu with its button animation. All but File need an open
// collection and return at once without one.
void MainMenuFileOps();
void MainMenuViewOps();
void MainMenuSearchOps();
void MainMenuPrintOps();
void MainMenuUtilOps();

} // namespace hoardix
