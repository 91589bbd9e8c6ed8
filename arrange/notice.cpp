/*
 * Passes the message straight to message_box and adds nothing of its own.
 */
#include "arrange/notice.h"

#include "scroll/windows.h"

void NoticeDialog(const char *message) {
    message_box(message);
}
