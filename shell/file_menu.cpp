#include "shell/file_menu.h"

std::uint8_t menupointer = 1;

void fileops() {}
void FileOpsMenu(std::int16_t, std::int16_t) {}
std::int16_t interpret_f() { return 0; }
std::int16_t F_Open() { return 0; }
void F_New() {}
void F_Save() {}
void F_SaveAs() {}
void F_Quit() {}
void F_About() {}
std::int16_t EditDecision() { return 0; }
void quit_program() {}
