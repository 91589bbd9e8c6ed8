// The statistics box: average price paid, average current value and their
// difference over all records.
#include "utils/utils.h"

#include <cstdio>

#include "collection/record_store.h"
#include "platform/graphics.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "utils/util_internal.h"

namespace hoardix {

BasicStatsFigures basic_stats_figures() {
    BasicStatsFigures f;
    if (type == nullptr)
        return f;
    const int last = filecount < STORE_SLOTS ? filecount : STORE_SLOTS - 1;
    // Every partial sum is kept in single precision, as the box shows it.
    float paid = 0;
    float worth = 0;
    for (int slot = 0; slot <= last; ++slot) {
        paid = paid + price[slot];
        worth = worth + value[slot];
    }
    const int records = last + 1;
    // A total of zero or below is shown undivided.
    if (paid > 0 && records > 0)
        paid = paid / static_cast<float>(records);
    if (worth > 0 && records > 0)
        worth = worth / static_cast<float>(records);
    f.avg_price = paid;
    f.avg_value = worth;
    f.avg_change = worth - paid;
    return f;
}

void BasicStats() {
    const BasicStatsFigures f = basic_stats_figures();
    const SavedScreen under = save_under(BASIC_STATS_WINDOW);
    diag_window(BASIC_STATS_WINDOW);
    text_in(PALETTE_LIGHTBLUE, 372, 212, "Basic Statistics");
    // At most 30 characters, which end at the window's right edge.
    char text[31];
    std::snprintf(text, sizeof text, "AVG Price :  %10.2f", static_cast<double>(f.avg_price));
    outtextxy(320, 230, text);
    std::snprintf(text, sizeof text, "AVG Value :  %10.2f", static_cast<double>(f.avg_value));
    outtextxy(320, 245, text);
    std::snprintf(text, sizeof text, "AVG Change:  %10.2f", static_cast<double>(f.avg_change));
    outtextxy(320, 260, text);
    draw_ms_button(BASIC_STATS_OK_BUTTON, "OK", BUTTON_LABEL);
    MouseState(1);

    utl::wait_for_ok(BASIC_STATS_OK_BUTTON);
}

} // namespace hoardix
