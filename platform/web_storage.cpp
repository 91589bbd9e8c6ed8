// Keeping written files in the web page (the browser build): the program
// directory is a folder of the browser's own storage (IndexedDB, through
// Emscripten's file system), and a file the all-or-nothing writer has put in
// its place is stored there before the program goes on (web_glue.js).
#include "platform/storage.h"

#include <emscripten.h>

// clang-format off
// 1 once the browser's storage holds the program directory as it is now,
// 0 when the storage refused it.
EM_ASYNC_JS(int, page_keep_files, (const char *path), {
    return await Module.hoardixPlatform.keepFiles(UTF8ToString(path));
});
// clang-format on

bool platform_file_saved(const char *path) {
    return page_keep_files(path) != 0;
}
