/*
 * Flushes the message before platform_exit, so it is out however that call ends the program.
 */
#include "arrange/fatal.h"

#include <cstdio>

#include "platform/graphics.h"
#include "platform/platform.h"

void fatal_exit(int status, const char *message) {
    restorecrtmode();
    std::fputs(message, stdout);
    std::fflush(stdout);
    platform_exit(status);
}
