#include "scroll/logo.h"

#include <cstddef>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace {

struct Point {
    int dx, dy;
};

// The outline of the word, one closed path relative to the reference point:
// the letters stand on a baseline band (dy 0 to 10) that runs under all six,
// from the left end round the band's underside, where the open counters of
// M, A and N are cut up through the band, and back over the letters from the
// right. The inside is one region holding (2, 2). Letters are 75 pixels wide
// in slots of 85; strokes are 18 thick.
constexpr Point kOutline[] = {
    // right end of the band, then N, A, L, M, E, Z from right to left
    {510, 0},
    {505, 0},
    {505, -100},
    {487, -100},
    {487, -40},
    {464, -100},
    {430, -100},
    {430, 0},
    {420, 0},
    {392, -100},
    {372, -100},
    {345, 0},
    {335, 0},
    {335, -18},
    {278, -18},
    {278, -100},
    {260, -100},
    {260, 0},
    {250, 0},
    {250, -100},
    {230, -100},
    {212, -50},
    {195, -100},
    {175, -100},
    {175, 0},
    {165, 0},
    {165, -18},
    {108, -18},
    {108, -41},
    {155, -41},
    {155, -59},
    {108, -59},
    {108, -82},
    {165, -82},
    {165, -100},
    {90, -100},
    {90, 0},
    {80, 0},
    {80, -18},
    {31, -18},
    {80, -82},
    {80, -100},
    {5, -100},
    {5, -82},
    {54, -82},
    {5, -18},
    {5, 0},
    {0, 0},
    // the underside of the band from left to right, with the counters
    {0, 10},
    {193, 10},
    {193, -62},
    {212, -22},
    {232, -62},
    {232, 10},
    {367, 10},
    {367, 0},
    {377, -35},
    {388, -35},
    {398, 0},
    {398, 10},
    {448, 10},
    {448, -60},
    {471, 0},
    {471, 10},
    {510, 10},
};
constexpr std::size_t kPoints = sizeof kOutline / sizeof kOutline[0];

// The pace of the animations in the window: one frame of a 60 Hz display
// shows this many trail positions (13 frames for the 67 of the rise), or
// this many columns on each side of the wipe (4 frames).
constexpr unsigned kFrameMs = 16;
constexpr int kTrailStep = 5;
constexpr int kWipeStep = 80;

// The path runs anticlockwise as seen on the screen (y grows downwards), so
// the outside of an edge with direction (dx, dy) lies towards (-dy, dx).
void outward(const Point &a, const Point &b, int &nx, int &ny) {
    nx = -(b.dy - a.dy);
    ny = b.dx - a.dx;
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

// Draws the edges that face up and left (light) or down and right (dark),
// each with a second line one pixel inside.
void bevel_edges(int x, int y, bool light) {
    for (std::size_t i = 0; i < kPoints; ++i) {
        const Point &a = kOutline[i];
        const Point &b = kOutline[(i + 1) % kPoints];
        int nx, ny;
        outward(a, b, nx, ny);
        if ((nx + ny < 0) != light)
            continue;
        // One pixel inside: against the larger part of the outward normal.
        int ix = 0, iy = 0;
        if ((nx < 0 ? -nx : nx) >= (ny < 0 ? -ny : ny))
            ix = -sign(nx);
        else
            iy = -sign(ny);
        line(x + a.dx, y + a.dy, x + b.dx, y + b.dy);
        line(x + a.dx + ix, y + a.dy + iy, x + b.dx + ix, y + b.dy + iy);
    }
}

} // namespace

void drawlogo(std::int16_t x, std::int16_t y) {
    for (std::size_t i = 0; i < kPoints; ++i) {
        const Point &a = kOutline[i];
        const Point &b = kOutline[(i + 1) % kPoints];
        line(x + a.dx, y + a.dy, x + b.dx, y + b.dy);
    }
}

void HiliteLogo(std::int16_t x, std::int16_t y) {
    setcolor(PALETTE_WHITE);
    bevel_edges(x, y, true);
    setcolor(PALETTE_DARKGRAY);
    bevel_edges(x, y, false);
    setcolor(BLACK);
}

void divideit() {
    setcolor(BLACK);
    for (int k = 0; k <= 319; ++k) {
        line(320 + k, 1, 320 + k, 479);
        line(319 - k, 1, 319 - k, 479);
        // Four frames in the window, so that the wipe shows.
        if (k % kWipeStep == kWipeStep - 1)
            platform_delay_ms(kFrameMs);
    }
}

void Zemlan() {
    setfillstyle(SOLID_FILL, PALETTE_LIGHTCYAN);
    setcolor(BLUE);
    rectangle(SCREEN_EDGE);
    floodfill(3, 3, BLUE);
    // The rising trail: the outlines are never erased, so they build a solid
    // band. In the window a frame shows every few positions, so that the rise
    // takes a fifth of a second and a key pressed at once finds the main
    // screen soon after.
    int position = 0;
    for (int y = 400; y > 200; y -= 3) {
        setcolor(LIGHTGRAY);
        drawlogo(65, static_cast<std::int16_t>(y));
        setcolor(CYAN);
        drawlogo(65, static_cast<std::int16_t>(y));
        if (++position % kTrailStep == 0)
            platform_delay_ms(kFrameMs);
    }
    setcolor(PALETTE_WHITE);
    drawlogo(65, 200);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    floodfill(67, 202, PALETTE_WHITE);
    setcolor(LIGHTGRAY);
    drawlogo(65, 200);
    HiliteLogo(65, 200);
    settextstyle(SMALL_FONT, HORIZ_DIR, 11);
    setcolor(BLACK);
    outtextxy(321, 241, "SOFTWARE");
    outtextxy(321, 301, "LABS");
    setcolor(PALETTE_WHITE);
    outtextxy(320, 240, "SOFTWARE");
    outtextxy(320, 300, "LABS");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(BLACK);
    outtextxy(320, 420, "Press a key to Continue");
    kb_wait();
    divideit();
}
