// Copy to File and Move to File: the records of the last search written to
// a new collection data file; Move then takes them out of the collection.
#include "utils/utils.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "collection/dos_text.h"
#include "collection/hoardix_data_file.h"
#include "collection/record_store.h"
#include "platform/input.h"
#include "scroll/hoardix_file_chooser.h"
#include "scroll/hoardix_messages.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "search/search.h"
#include "utils/util_internal.h"

namespace hoardix {

namespace {

void put_text(std::string &out, const char *text, std::size_t size) {
    out.append(text, strnlen(text, size));
    out += "\r\n";
}

// The new file's name from the file-name entry, with ".ZDB"; empty when the
// user gave up.
std::string ask_new_name() {
    const char *answer = UserFilename();
    if (answer == nullptr || answer[0] == '*' || answer[0] == '\0')
        return {};
    return std::string(answer, strnlen(answer, 8)) + ".ZDB";
}

} // namespace

std::string copy_file_bytes() {
    std::string out;
    put_text(out, suppletter, sizeof suppletter);
    if (type == nullptr)
        return out;
    // Every hit is written whatever its type text, unlike a save.
    for (const int slot : utl::hit_slots())
        put_record_lines(out, slot);
    return out;
}

void CopytoNewFile() {
    const std::string name = ask_new_name();
    if (name.empty())
        return;
    if (!utl::write_data_file(name.c_str(), copy_file_bytes())) {
        tell_not_written(name.c_str());
        return;
    }
    utl::tell_saved(name.c_str());
}

void MovetoNewFile() {
    const std::string name = ask_new_name();
    if (name.empty())
        return;
    // The collection's file is written too: nothing is written, not even
    // the new file, unless it may be replaced.
    if (!may_replace(currentdatafile))
        return;
    // With the automatic backup on, the backup holds the collection's file
    // as it was before the move, or nothing is written.
    if (!backup_before_rewrite_told(currentdatafile))
        return;
    PointerHidden hidden;
    // The records leave the collection only once the new file holds them
    // all.
    if (!utl::write_data_file(name.c_str(), copy_file_bytes())) {
        hidden.show();
        tell_not_written(name.c_str());
        return;
    }
    // A cleared type text makes the save leave the record out.
    std::vector<std::pair<int, std::string>> cleared;
    for (const int slot : utl::hit_slots()) {
        cleared.emplace_back(slot, std::string(type[slot], strnlen(type[slot], TEXT_FIELD_SIZE)));
        std::memset(type[slot], 0, TEXT_FIELD_SIZE);
    }
    if (save_data_file(currentdatafile) != 1) {
        // The collection file still holds the records: they stay in the
        // store too, and the new file is only a copy of them.
        for (auto it = cleared.rbegin(); it != cleared.rend(); ++it)
            std::memcpy(type[it->first], it->second.c_str(), it->second.size() + 1);
        hidden.show();
        tell_not_written(currentdatafile);
        return;
    }
    // The moved records are gone from the collection, and with them from
    // the hits: a second Move or Copy before the reload finds none of them.
    HitsFollowCompaction();
    hidden.show();
    copyflag = 1;
    utl::tell_saved(name.c_str());
}

} // namespace hoardix
