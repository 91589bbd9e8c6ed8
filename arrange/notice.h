// A one-line message with an OK button, for the few things the utility has
// to tell without ending.
#pragma once

namespace arrange {

// Shows the message until Enter, Escape or OK; the screen beneath is put
// back as it was.
void NoticeDialog(const char *message);

} // namespace arrange
