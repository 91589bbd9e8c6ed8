// The quick gauges: four scales with a star that place the current record's
// price and value among those of the file.
#include "viewedit/viewedit.h"

#include <cfloat>
#include <cstdio>

#include "collection/hoardix_finance.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace hoardix {

namespace {

// A star is kept inside the window's white interior, so that a record far
// outside a scale never leaves a star on the screen around the window.
constexpr int kStarLeft = 104;
constexpr int kStarRight = 488;

// The factor of a scale 140 pixels long over a span, in single precision; 0
// when the span is not above 0.
float scale_factor(float span) {
    return span > 0.0f ? 140.0f / span : 0.0f;
}

// The factor of a lower scale: 140 pixels for the whole total, in single
// precision; 0 when the total is not above 0. A total too small for the
// factor to be held is given the largest one.
float total_factor(double total) {
    if (!(total > 0.0))
        return 0.0f;
    const double k = 140.0 / total;
    return k > FLT_MAX ? FLT_MAX : static_cast<float>(k);
}

// left + trunc(amount * factor), the product taken wider than the factor as
// the old floating-point unit did. Amounts a data file may hold far beyond
// any scale (or not a number at all) stay far off it instead of overflowing
// the conversion.
int star_x(int left, double amount, float factor) {
    const double d = amount * static_cast<double>(factor);
    if (!(d > -10000.0))
        return left - 10000;
    if (d > 10000.0)
        return left + 10000;
    return left + static_cast<int>(d);
}

int inside_window(int x) {
    return x < kStarLeft ? kStarLeft : (x > kStarRight ? kStarRight : x);
}

void scale(int left, int y) {
    line(left, y, left + 140, y);
    line(left, y + 1, left + 140, y + 1);
    for (int x = left; x <= left + 140; x += 14)
        line(x, y - 5, x, y);
}

void label(int x, int y, float amount) {
    char text[48];
    std::snprintf(text, sizeof text, "%5.0f", static_cast<double>(amount));
    outtextxy(x, y, text);
}

} // namespace

void ShowFunGraph() {
    const SavedScreen under = save_under(GAUGES_WINDOW);
    menu_window(GAUGES_WINDOW, "Quick Guages");
    setcolor(BLACK);

    const int last = filecount < STORE_SLOTS ? filecount : STORE_SLOTS - 1;
    float minP = price[0], maxP = price[0], minV = value[0], maxV = value[0];
    for (int i = 1; i <= last; ++i) {
        if (price[i] < minP)
            minP = price[i];
        if (price[i] > maxP)
            maxP = price[i];
        if (value[i] < minV)
            minV = value[i];
        if (value[i] > maxV)
            maxV = value[i];
    }
    const float kP = scale_factor(maxP - minP);
    const float kV = scale_factor(maxV - minV);
    // The lower scales run from "0" to "100" percent over their whole 140
    // pixels, so a record worth all of the file stands at the "100" mark.
    const float kPaid = total_factor(paidout);
    const float kFile = total_factor(filevalue);

    scale(140, 270);
    scale(320, 270);
    scale(140, 330);
    scale(320, 330);
    outtextxy(150, 245, "Price vs. Range");
    outtextxy(330, 245, "Value vs. Range");
    outtextxy(140, 305, "Paid vs. File Pctg.");
    outtextxy(320, 305, "Value vs. File Pctg.");
    label(110, 280, minP);
    label(255, 280, maxP);
    label(300, 280, minV);
    label(435, 280, maxV);
    outtextxy(140, 340, "0");
    outtextxy(270, 340, "100");
    outtextxy(320, 340, "0");
    outtextxy(450, 340, "100");

    const bool slot_ok = RecordNum >= 0 && RecordNum < STORE_SLOTS;
    const float p = slot_ok ? price[RecordNum] : 0.0f;
    const float v = slot_ok ? value[RecordNum] : 0.0f;
    int xP = star_x(140, static_cast<double>(p) - minP, kP);
    if (xP > 280)
        xP = 280;
    int xV = star_x(320, static_cast<double>(v) - minV, kV);
    if (xV > 460)
        xV = 460;
    const int xPaid = star_x(140, p, kPaid);
    const int xFile = star_x(320, v, kFile);
    outtextxy(inside_window(xP), 260, "*");
    outtextxy(inside_window(xV), 260, "*");
    outtextxy(inside_window(xPaid), 320, "*");
    outtextxy(inside_window(xFile), 320, "*");
    MouseState(1);

    for (;;) {
        platform_expect_pointer_shown("the quick gauges");
        key = getkey();
        if (key != 0) {
            const int ch = key & 0xFF;
            if (ch == keycode::EnterChar || ch == keycode::EscChar)
                return;
        } else if (mouse_query() == 1) {
            if (WinClose(GAUGES_WINDOW))
                return;
        }
    }
}

} // namespace hoardix
