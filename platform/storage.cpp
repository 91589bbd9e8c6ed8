/*
 * Reports each file as kept at once, without looking at the path.
 */
#include "platform/storage.h"

bool platform_file_saved(const char *) {
    return true;
}
