// The end of the program on a file that cannot be used: graphics is left,
// one finished message goes to the text screen, and the program ends with a
// status.
#pragma once

[[noreturn]] void fatal_exit(int status, const char *message);
