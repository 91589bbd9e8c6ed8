// The About box of the File menu.
#pragma once

#include "platform/rect.h"

namespace hoardix {

// The box, laid out around its OK button.
constexpr Rect ABOUT_BOX{210, 130, 500, 330};
constexpr Rect ABOUT_OK_BUTTON{430, 290, 470, 310};

// Shows the program's name and version with an OK button until Enter or OK;
// the screen beneath is put back.
void about_box();

} // namespace hoardix
