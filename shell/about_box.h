// The About box of the File menu.
#pragma once

// Shows the program's name and version with an OK button until Enter or OK;
// the screen beneath is put back.
void about_box();
