// The printer port of the web page (the browser build): every job becomes a
// text, as a CUPS job does (code page 850 turned into UTF-8, each line end a
// single line feed, form feeds kept as page breaks), which the page offers
// to print through the browser's own print dialog, one page per form feed,
// or to save as a file. The page is always ready.
#include "platform/printer.h"

#include "platform/internal.h"
#include "platform/print_text.h"

#include <emscripten.h>

#include <string>

// clang-format off
// Hands a finished job to the page: its title and its text (UTF-8, size
// bytes).
EM_JS(void, page_print_job, (const char *title, const char *text, int size), {
    Module.hoardixPlatform.printJob(UTF8ToString(title), HEAPU8.slice(text, text + size));
});
// clang-format on

namespace {

struct Job {
    bool open = false;
    std::string title;
    plat::PrintText text;
};
Job &job() {
    static Job j;
    return j;
}

} // namespace

void printer_job_title(const char *title) {
    job().title = title != nullptr ? title : "";
}

bool printer_ready() {
    plat::ensure_init();
    if (!job().open) {
        job().open = true;
        job().text.clear();
    }
    return true;
}

bool printer_write(const void *bytes, std::size_t count) {
    if (!job().open)
        return false;
    if (count == 0)
        return true;
    if (bytes == nullptr)
        return false;
    job().text.add(static_cast<const unsigned char *>(bytes), count);
    return true;
}

bool printer_close() {
    Job &j = job();
    if (!j.open)
        return true;
    j.open = false;
    const std::string &text = j.text.text();
    if (!text.empty()) {
        const std::string &title = j.title.empty() ? plat::settings().title : j.title;
        page_print_job(title.c_str(), text.data(), static_cast<int>(text.size()));
    }
    j.text.clear();
    return true;
}
