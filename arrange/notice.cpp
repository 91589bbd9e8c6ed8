/*
 * Passes the utility's notices on to the shared message box.
 */
#include "arrange/notice.h"

#include "scroll/windows.h"

namespace arrange {

void NoticeDialog(const char *message) {
    message_box(message);
}

} // namespace arrange
