// The purchase and value plots: the money of the collection totalled by
// the year the items were bought, drawn as a line in a small box.
#include "utils/utils.h"

#include <cstdio>

#include "collection/record_store.h"
#include "platform/graphics.h"
#include "scroll/buttons.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "utils/util_internal.h"

namespace hoardix {

namespace {

// A year of 1900 or below is no year bought.
constexpr int NO_YEAR_BEFORE = 1900;

// Where the plot's points lie: x from 110 over 280 pixels, y from 370 up
// over 100 pixels.
constexpr int PLOT_LEFT = 110;
constexpr int PLOT_WIDTH = 280;
constexpr int PLOT_BOTTOM = 370;
constexpr double PLOT_HEIGHT = 100.0;
// A single point is shown as a short level line of this length.
constexpr int SINGLE_POINT_LENGTH = 20;

float amount(std::int16_t kind, int slot) {
    return kind == 0 ? price[slot] : value[slot];
}

// A year's label under the plot: its last two digits. Years of the 1900s
// keep the form they always had (1985 is 85, 1905 is 5); from 2000 on the
// label is two digits (2000 is 00, 2017 is 17), where the year less 1900
// would give 100 and more.
void year_label(char *text, std::size_t size, int year) {
    if (year < 2000)
        std::snprintf(text, size, "%d", year - 1900);
    else
        std::snprintf(text, size, "%02d", year % 100);
}

} // namespace

PlotFigures plot_figures(std::int16_t kind) {
    PlotFigures p;
    if (type == nullptr)
        return p;
    const int last = filecount < STORE_SLOTS ? filecount : STORE_SLOTS - 1;
    for (int slot = 0; slot <= last; ++slot) {
        if (date[slot] > p.latest)
            p.latest = date[slot];
        if (date[slot] > NO_YEAR_BEFORE && date[slot] < p.earliest)
            p.earliest = date[slot];
    }
    if (p.latest - p.earliest <= 4)
        return p;
    p.spread = true;

    // The tables hold PLOT_YEARS years: later years have no place and are
    // left out of the plot.
    p.years = p.latest - p.earliest + 1;
    if (p.years > PLOT_YEARS)
        p.years = PLOT_YEARS;
    for (int y = 0; y < p.years; ++y) {
        double total = 0;
        for (int slot = 0; slot <= last; ++slot)
            if (date[slot] == p.earliest + y)
                total += static_cast<double>(amount(kind, slot));
        p.totals[y] = total;
        // Years without a positive total leave no gap among the points.
        if (total > 0)
            p.points[p.count++] = total;
    }

    for (int i = 0; i < p.count; ++i) {
        if (p.points[i] > p.high)
            p.high = p.points[i];
        if (p.points[i] < p.low)
            p.low = p.points[i];
    }
    // One point has no distance to the next, and equal points no height:
    // they lie level on the bottom line instead of dividing by zero.
    p.step = p.count > 1 ? PLOT_WIDTH / (p.count - 1) : 0;
    const double spread = p.high - p.low;
    const double scale = spread > 0 ? PLOT_HEIGHT / spread : 0.0;
    for (int i = 0; i < p.count; ++i) {
        double rise = (p.points[i] - p.low) * scale;
        if (!(rise >= 0))
            rise = 0;
        if (rise > PLOT_HEIGHT)
            rise = PLOT_HEIGHT;
        p.x[i] = PLOT_LEFT + i * p.step;
        p.y[i] = PLOT_BOTTOM - static_cast<int>(rise);
    }
    return p;
}

void DataPlotP(std::int16_t kind) {
    const PlotFigures p = plot_figures(kind);
    const SavedScreen under = save_under(PLOT_WINDOW);
    diag_window(PLOT_WINDOW);
    {
        const DrawingColour title(PALETTE_LIGHTBLUE);
        if (kind == 0)
            outtextxy(170, 262, "Purchase Activity");
        else
            outtextxy(130, 262, "Current Value vs Date Bought");
    }
    draw_ms_button(PLOT_OK_BUTTON, "OK", BUTTON_LABEL);

    if (!p.spread) {
        outtextxy(105, 280, "Not enough Date spread for PLOTTING !");
    } else {
        // At most 30 characters: a huge amount is cut at the window's edge
        // instead of being drawn onto the screen beside it.
        char text[31];
        year_label(text, sizeof text, p.earliest);
        outtextxy(110, 362, text);
        // The right-hand label names the last year the plot holds.
        year_label(text, sizeof text, p.earliest + p.years - 1);
        outtextxy(371, 362, text);

        {
            const DrawingColour plot(PALETTE_LIGHTRED);
            if (p.count == 1)
                line(p.x[0], p.y[0], p.x[0] + SINGLE_POINT_LENGTH, p.y[0]);
            for (int i = 1; i < p.count; ++i)
                line(p.x[i - 1], p.y[i - 1], p.x[i], p.y[i]);
        }

        std::snprintf(text, sizeof text, "High = %10.2f", p.high);
        outtextxy(160, 310, text);
        std::snprintf(text, sizeof text, "Low  = %10.2f", p.low);
        outtextxy(160, 330, text);
    }
    MouseState(1);

    utl::wait_for_ok(PLOT_OK_BUTTON);
}

} // namespace hoardix
