// The 16-colour graphics screen the programs draw on.
//
// A small set of free functions in the manner of the old graphics interface:
// absolute pixel coordinates, a current colour, a fill colour, a text font and
// justification. Colours are taken modulo 16 everywhere, including the border
// colour of floodfill. Every drawing operation clips at the viewport.
//
// The screen is an in-memory framebuffer of one byte (0..15) per pixel; the
// window backend presents it, the headless backend snapshots it.
#pragma once

#include <cstdint>

#include "platform/rect.h"

// The sixteen colours of the screen.
constexpr int BLACK = 0;
constexpr int BLUE = 1;
constexpr int GREEN = 2;
constexpr int CYAN = 3;
constexpr int RED = 4;
constexpr int MAGENTA = 5;
constexpr int BROWN = 6;
constexpr int LIGHTGRAY = 7;
constexpr int DARKGRAY = 8;
constexpr int LIGHTBLUE = 9;
constexpr int LIGHTGREEN = 10;
constexpr int LIGHTCYAN = 11;
constexpr int LIGHTRED = 12;
constexpr int LIGHTMAGENTA = 13;
constexpr int YELLOW = 14;
constexpr int WHITE = 15;

// The numbers of the old 64-colour palette that much of the drawing passes
// instead: 56 to 63 for the eight bright colours, 20 for red. The screen
// takes every colour modulo 16, so each draws exactly as the colour it is
// named after; the number passed stays the one the drawing always passed.
constexpr int PALETTE_RED = RED + 16;                   // 20
constexpr int PALETTE_DARKGRAY = DARKGRAY + 48;         // 56
constexpr int PALETTE_LIGHTBLUE = LIGHTBLUE + 48;       // 57
constexpr int PALETTE_LIGHTGREEN = LIGHTGREEN + 48;     // 58
constexpr int PALETTE_LIGHTCYAN = LIGHTCYAN + 48;       // 59
constexpr int PALETTE_LIGHTRED = LIGHTRED + 48;         // 60
constexpr int PALETTE_LIGHTMAGENTA = LIGHTMAGENTA + 48; // 61
constexpr int PALETTE_YELLOW = YELLOW + 48;             // 62
constexpr int PALETTE_WHITE = WHITE + 48;               // 63

// Driver selection value meaning "detect the adapter".
constexpr int DETECT = 0;

// Fill pattern: solid.
constexpr int SOLID_FILL = 1;
// Line style: solid.
constexpr int SOLID_LINE = 0;
constexpr int NORM_WIDTH = 1;

// Text justification values.
constexpr int LEFT_TEXT = 0;
constexpr int CENTER_TEXT = 1;
constexpr int RIGHT_TEXT = 2;
constexpr int BOTTOM_TEXT = 0;
constexpr int TOP_TEXT = 2;

// Fonts: 0 is the built-in 8 by 8 bitmap font, 2 the small stroked font.
constexpr int DEFAULT_FONT = 0;
constexpr int SMALL_FONT = 2;
constexpr int HORIZ_DIR = 0;

// putimage operations.
constexpr int COPY_PUT = 0;
constexpr int XOR_PUT = 1;

// Opens the screen (size from HOARDIX_SCREEN, default 640x480). The driver and
// mode are written back as detected; path is ignored.
void initgraph(int *graphdriver, int *graphmode, const char *path);
// 0 after a successful initgraph.
int graphresult();
int getmaxx();
int getmaxy();
void cleardevice();
void setviewport(int left, int top, int right, int bottom, int clip);
void setcolor(int color);
int getcolor();
void setlinestyle(int linestyle, unsigned pattern, int thickness);
void settextjustify(int horiz, int vert);
void settextstyle(int font, int direction, int charsize);
void setfillstyle(int pattern, int color);
// Both end points are drawn.
void line(int x1, int y1, int x2, int y2);
// Outline only.
void rectangle(int left, int top, int right, int bottom);
inline void rectangle(const Rect &r) {
    rectangle(r.left, r.top, r.right, r.bottom);
}
void circle(int x, int y, int radius);
// Fills the 4-connected region around (x, y) that holds no pixel of the
// border colour (modulo 16) with the fill colour.
void floodfill(int x, int y, int border);
// Draws only the glyph pixels in the current colour.
void outtextxy(int x, int y, const char *text);
// Width and height in pixels of a text in the current text style.
int textwidth(const char *text);
int textheight(const char *text);
// Bytes needed by getimage for that rectangle (16-bit, as the old interface).
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void *bitmap);
void putimage(int left, int top, const void *bitmap, int op);
// Leaves graphics: the window closes (or the headless screen is dropped).
void restorecrtmode();

// A drawing colour held for a block: the colour is set at once, and when
// the block ends, whatever path leaves it, the colour the drawing goes on
// in (black, as every routine of the system leaves it, unless told).
class DrawingColour {
  public:
    explicit DrawingColour(int colour, int after = BLACK) : after_(after) { setcolor(colour); }
    ~DrawingColour() { setcolor(after_); }
    DrawingColour(const DrawingColour &) = delete;
    DrawingColour &operator=(const DrawingColour &) = delete;

  private:
    int after_;
};
// A text justification held for a block; left/top, where the system keeps
// it, comes back when the block ends.
class TextJustified {
  public:
    TextJustified(int horiz, int vert) { settextjustify(horiz, vert); }
    ~TextJustified() { settextjustify(LEFT_TEXT, TOP_TEXT); }
    TextJustified(const TextJustified &) = delete;
    TextJustified &operator=(const TextJustified &) = delete;
};

// Beyond the old interface, for tests and snapshots.
int getpixel(int x, int y);
void putpixel(int x, int y, int color);
// Width and height of the framebuffer; the pixels, row by row.
int screen_width();
int screen_height();
const std::uint8_t *screen_pixels();
// Writes the screen as a PNG in the 16-colour palette; true on success.
bool write_snapshot(const char *path);
