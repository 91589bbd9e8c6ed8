#include "shell/main_loop.h"

#include <cstdlib>

[[noreturn]] void doit() { std::exit(0); }
void MainMenuFileOps() {}
void MainMenuViewOps() {}
void MainMenuSearchOps() {}
void MainMenuPrintOps() {}
void MainMenuUtilOps() {}
