/*
 * Supplies a chooser that opens no dialog and reports no choice.
 */
#include "scroll/filechooser.h"

std::int16_t GetDataFile() {
    return 0;
}
