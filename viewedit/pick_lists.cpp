// The two pick lists of the record editor (also used by the search): the
// spellings of the collection type and the five condition grades.
#include "collection/text_copy.h"
#include "viewedit/viewedit.h"

#include <cstring>

#include "collection/hoardix_support_files.h"
#include "scroll/listbox.h"
#include "viewedit/view_internal.h"

namespace hoardix {

namespace {

void clear_rows() {
    std::memset(list1, 0, sizeof list1);
}

} // namespace

std::int16_t EditFieldFour(std::int16_t) {
    int spellings = maxsupport - 1;
    if (spellings > SUPPORT_ENTRIES - 1)
        spellings = SUPPORT_ENTRIES - 1;
    if (spellings < 0)
        spellings = 0;
    clear_rows();
    for (int i = 0; i < spellings; ++i)
        copy_text(list1[i], sizeof list1[i], support[i + 1], SUPPORT_ENTRY_SIZE - 1);
    listboxlen = static_cast<std::int16_t>(spellings - 1);
    const int chosen = ListBox(300, 150) + 1;
    // A list of one spelling cannot be browsed (the list box answers 101):
    // that spelling is the choice. No number outside the list is stored.
    if (chosen < 1 || chosen > spellings)
        return 1;
    return static_cast<std::int16_t>(chosen);
}

std::int16_t EditCondition(std::int16_t) {
    clear_rows();
    for (int i = 0; i < 5; ++i)
        copy_text(list1[i], sizeof list1[i], condition_word(static_cast<std::int16_t>(i + 1)), 39);
    listboxlen = 4;
    const int chosen = ListBox(150, 200) + 1;
    if (chosen < 1 || chosen > 5)
        return 1;
    return static_cast<std::int16_t>(chosen);
}

} // namespace hoardix
