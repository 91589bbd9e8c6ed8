/*
 * Shows message_box dialogs, one of them built from a file name.
 */
#include <cstdio>

#include "scroll/windows.h"

void MsgDialog(const char *message) {
    message_box(message);
}

void tell_not_written(const char *name) {
    char message[64];
    // At most 19 characters of name are used: 5 + 19 + 21 characters fit the 64 bytes.
    std::snprintf(message, sizeof message, "File %.19s could not be written", name);
    MsgDialog(message);
}
