// Deleting the record on display: the data file is rewritten without it and
// read back, so that the records after it move down one slot.
#include "viewedit/viewedit.h"

#include <cstdio>
#include <cstring>

#include "collection/hoardix_data_file.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "scroll/buttons.h"
#include "scroll/hoardix_messages.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "viewedit/view_internal.h"

namespace hoardix {

namespace {

void nothing_follows() {}

} // namespace

void (*before_records_close_up)() = nothing_follows;

void DeleteRecord() {
    {
        const PointerHidden hidden;
        push_ms_button(OPS_DELETE_BUTTON, "Delete", BUTTON_LABEL);
    }
    // The rewrite replaces the file on disk: only as may_replace allows,
    // and, with the automatic backup on, once the backup holds the file as
    // it was before.
    const bool may = RecordNum >= 0 && RecordNum <= filecount && RecordNum < STORE_SLOTS &&
                     may_replace(currentdatafile) && backup_before_rewrite_told(currentdatafile);
    const PointerHidden hidden;
    if (may) {
        erase_view(true);
        // A record whose type is shorter than two characters is not written;
        // clearing it is the whole of the deletion in memory.
        char kept[sizeof type[0]];
        std::memcpy(kept, type[RecordNum], sizeof kept);
        std::memset(type[RecordNum], 0, sizeof type[RecordNum]);
        if (save_data_file(currentdatafile) == 1) {
            // The last search's hits must keep naming the same records.
            before_records_close_up();
            // The read back leaves the backup as it is: it holds the file
            // as it was before the delete.
            reload_data_file(currentdatafile);
            erase_data_file(static_cast<std::int16_t>(filecount + 1));
            // Other records without a type were dropped by the write too;
            // the current slot then stays within reach of the browser.
            if (RecordNum > filecount + 1)
                RecordNum = static_cast<std::int16_t>(filecount + 1);
            draw_view(true, true);
        } else {
            // Reading the old file back would throw away every change not
            // yet saved; the record stays and the user is told.
            std::memcpy(type[RecordNum], kept, sizeof kept);
            draw_view(true, true);
            const PointerShown shown;
            tell_not_written(currentdatafile);
        }
    }
    DrawOpsButtons(1);
}

} // namespace hoardix
