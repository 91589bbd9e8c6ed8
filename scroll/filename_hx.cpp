/*
 * Supplies a name entry that answers "***" without asking anything.
 */
#include "scroll/filechooser.h"

const char *UserFilename() {
    return "***";
}
