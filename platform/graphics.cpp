/*
 * Draws lines, circles, text, fills and saved rectangles into a picture in memory that holds one
 * byte, a colour from 0 to 15, per pixel. The drawing calls share one state (viewport, colours,
 * font, justification) and one screen; they take coordinates relative to the viewport, move them
 * to screen pixels and cut them to the clip rectangle. initgraph has to come first, since it sizes
 * the picture, opens the backend and resets the state; without an open screen the drawing calls
 * leave the pixels alone. Calls that change the picture raise its generation number.
 * restorecrtmode closes the backend again.
 */
#include "platform/graphics.h"

#include "platform/fonts.h"
#include "platform/internal.h"
#include "platform/platform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {

// Red, green and blue, eight bits each, indexed by a pixel's value. Entries 8 to 15 are the bright
// forms of 0 to 7. Entry 6 breaks the pattern with half the green, which makes it brown instead of
// dark yellow.
const std::uint32_t palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The one screen, built at the first call and so ready for a caller in another file's static
// initialisation.
Screen &screen() {
    static Screen s;
    return s;
}

} // namespace plat

namespace {

using plat::screen;

// Drawing state of the graphics interface, with its defaults after initgraph.
struct GraphState {
    int color = 15;
    int fill_color = 15;
    int fill_pattern = SOLID_FILL;
    // Viewport edges in screen pixels, inclusive. The left and top edges are also the origin of
    // drawing coordinates, even with clipping off.
    int vp_left = 0, vp_top = 0, vp_right = 0, vp_bottom = 0;
    bool clip = true;
    int font = DEFAULT_FONT;
    int direction = HORIZ_DIR;
    int size = 1;
    int hjust = LEFT_TEXT;
    int vjust = TOP_TEXT;
    // What graphresult reports: 0 after a successful initgraph, -2 when the backend could not be
    // opened, -1 before initgraph and after restorecrtmode.
    int result = -1; // not initialised
};
GraphState g;

// The rectangle that drawing may touch, in screen pixels (inclusive).
struct Clip {
    int left, top, right, bottom;
};
// A viewport that lies off the screen or has its edges swapped gives an empty rectangle (left >
// right or top > bottom), which callers must expect. With clipping off the whole screen is
// allowed.
Clip clip_rect() {
    const plat::Screen &s = screen();
    Clip c{0, 0, s.width - 1, s.height - 1};
    if (g.clip) {
        c.left = std::max(c.left, g.vp_left);
        c.top = std::max(c.top, g.vp_top);
        c.right = std::min(c.right, g.vp_right);
        c.bottom = std::min(c.bottom, g.vp_bottom);
    }
    return c;
}

// Plots in viewport coordinates. The screen and the clip rectangle are
// looked up once per drawing, not once per pixel.
struct Plotter {
    // The clip rectangle is a copy taken at construction, so a Plotter must not outlive a change
    // of the viewport.
    plat::Screen &s;
    Clip c;
    Plotter() : s(screen()), c(clip_rect()) {}
    // The coordinates are wider than int, so adding the viewport's origin cannot overflow for any
    // int a caller passes.
    inline void operator()(long long x, long long y, int color) const {
        if (!s.open)
            return;
        long long sx = x + g.vp_left, sy = y + g.vp_top;
        if (sx < c.left || sx > c.right || sy < c.top || sy > c.bottom)
            return;
        s.pixels[static_cast<std::size_t>(sy) * s.width + static_cast<std::size_t>(sx)] =
            static_cast<std::uint8_t>(color & 15);
    }
};

// Builds a Plotter for each pixel, which suits a single point; loops should hold one Plotter
// instead.
inline void plot(long long x, long long y, int color) {
    Plotter{}(x, y, color);
}

// Called once per drawing call, after the pixels are written, not once per pixel.
void touched() {
    ++screen().generation;
}

// Keeps coordinates in a range where the line loops stay short, however far
// off-screen a caller points.
constexpr long long kFar = 1 << 20;

// Cuts the segment to the box [-kFar, kFar]^2 (Liang-Barsky) so that a line
// toward a huge coordinate costs no more than a long screen line.
bool cut_far(long long &x1, long long &y1, long long &x2, long long &y2) {
    // Ordinary lines leave here untouched, so their ends are never rounded through floating point.
    if (std::llabs(x1) <= kFar && std::llabs(y1) <= kFar && std::llabs(x2) <= kFar &&
        std::llabs(y2) <= kFar)
        return true;
    // The part of the segment from t0 to t1 is kept, 0 being the first end and 1 the second. A
    // line from (0, 0) to (4 * kFar, 4) leaves the box at t = 0.25, so its second end becomes
    // (kFar, 1).
    double t0 = 0, t1 = 1;
    double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
    // One entry per edge of the box: p is the movement towards the edge and q the distance to it.
    // A negative p means the line enters across that edge and raises t0; a positive one means it
    // leaves and lowers t1.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(x1 + kFar), static_cast<double>(kFar - x1),
                         static_cast<double>(y1 + kFar), static_cast<double>(kFar - y1)};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either wholly beyond it or not limited by
        // it.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
        } else {
            double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
    }
    if (t0 > t1)
        return false;
    // Both new ends are worked out before either is stored, because the second still needs the old
    // x1 and y1.
    long long nx1 = x1 + static_cast<long long>(t0 * dx),
              ny1 = y1 + static_cast<long long>(t0 * dy);
    long long nx2 = x1 + static_cast<long long>(t1 * dx),
              ny2 = y1 + static_cast<long long>(t1 * dy);
    x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
    return true;
}

// A line along a row or a column: the pixels Bresenham's steps would visit,
// cut to the clip rectangle in one go.
void straight_line(long long x1, long long y1, long long x2, long long y2, int color) {
    const Plotter put;
    plat::Screen &s = put.s;
    if (!s.open)
        return;
    // The ends may come in any order. With a viewport from x 10 and clipping on, a row from 5 to
    // -20 becomes -10 to 15 on the screen and is cut to 10 to 15.
    long long left = std::min(x1, x2) + g.vp_left, right = std::max(x1, x2) + g.vp_left;
    long long top = std::min(y1, y2) + g.vp_top, bottom = std::max(y1, y2) + g.vp_top;
    left = std::max<long long>(left, put.c.left);
    right = std::min<long long>(right, put.c.right);
    top = std::max<long long>(top, put.c.top);
    bottom = std::min<long long>(bottom, put.c.bottom);
    // Nothing is left after the cut. Without this test the length given to memset could be
    // negative and wrap to a huge size.
    if (left > right || top > bottom)
        return;
    const std::uint8_t v = static_cast<std::uint8_t>(color & 15);
    // A column, or a single point: the pointer goes down one screen row at a time.
    if (left == right) {
        std::uint8_t *p =
            &s.pixels[static_cast<std::size_t>(top) * s.width + static_cast<std::size_t>(left)];
        for (long long y = top; y <= bottom; ++y, p += s.width)
            *p = v;
        return;
    }
    for (long long y = top; y <= bottom; ++y)
        std::memset(
            &s.pixels[static_cast<std::size_t>(y) * s.width + static_cast<std::size_t>(left)], v,
            static_cast<std::size_t>(right - left + 1));
}

void draw_line(long long x1, long long y1, long long x2, long long y2, int color) {
    if (x1 == x2 || y1 == y2) {
        straight_line(x1, y1, x2, y2, color);
        return;
    }
    if (!cut_far(x1, y1, x2, y2))
        return;
    // dy is held negative, so that one error term serves all eight directions. From (0, 0) to (4,
    // 2) dx is 4, dy -2 and err starts at 2; the loop visits (0, 0), (1, 1), (2, 1), (3, 2) and
    // (4, 2).
    long long dx = std::llabs(x2 - x1), dy = -std::llabs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long long err = dx + dy;
    const Plotter put;
    // The ends in screen pixels, for the test against the clip rectangle; x1 to y2 stay in
    // viewport coordinates and steer the loops.
    const long long ax = x1 + g.vp_left, ay = y1 + g.vp_top, bx = x2 + g.vp_left,
                    by = y2 + g.vp_top;
    const Clip &c = put.c;
    if (put.s.open && std::min(ax, bx) >= c.left && std::max(ax, bx) <= c.right &&
        std::min(ay, by) >= c.top && std::max(ay, by) <= c.bottom) {
        // Both ends inside the clip rectangle: so is every step between.
        const std::uint8_t v = static_cast<std::uint8_t>(color & 15);
        std::uint8_t *p =
            &put.s
                 .pixels[static_cast<std::size_t>(ay) * put.s.width + static_cast<std::size_t>(ax)];
        // Signed, so that a line going up moves the pointer back by a row.
        const long long row = sy * static_cast<long long>(put.s.width);
        for (;;) {
            *p = v;
            if (x1 == x2 && y1 == y2)
                break;
            // Doubled once before both tests: the second must see the error from before the first
            // one changed it.
            long long e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x1 += sx;
                p += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y1 += sy;
                p += row;
            }
        }
        return;
    }
    // Part of the line is outside, so each step goes through the Plotter's own test. cut_far has
    // limited the loop to about two million steps.
    for (;;) {
        put(x1, y1, color);
        if (x1 == x2 && y1 == y2)
            break;
        long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// Stroked font scale: capitals are 2.5 pixels high per unit of size.
double stroke_scale() {
    // A capital spans 21 units, from y -12 to 9. At size 4 the scale is 10 / 21 and a capital is
    // 10 pixels high.
    return g.size * 2.5 / 21.0;
}

int char_width(unsigned char c) {
    // This test also keeps the index c - 32 within the 95 stroke glyphs.
    if (g.font == DEFAULT_FONT || c < 32 || c > 126)
        return 8 * g.size;
    const plat::StrokeGlyph &gl = plat::stroke_glyphs[c - 32];
    return static_cast<int>((gl.right - gl.left) * stroke_scale() + 0.5);
}

int text_width(const char *text) {
    if (text == nullptr)
        return 0;
    long long w = 0;
    for (const char *p = text; *p != '\0'; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // The stroked font has no glyph for these and outtextxy skips them, so they must not add
        // to the width.
        if (g.font != DEFAULT_FONT && (c < 32 || c > 126))
            continue;
        // Adds widths already rounded to whole pixels, the same steps outtextxy advances by, so
        // the measured and the drawn width agree.
        w += char_width(c);
    }
    return static_cast<int>(std::min<long long>(w, 1 << 30));
}

int text_height() {
    if (g.font == DEFAULT_FONT)
        return 8 * g.size;
    return static_cast<int>(21 * stroke_scale() + 0.5);
}

void bitmap_char(long long x, long long y, unsigned char c) {
    int s = g.size;
    const Plotter plot;
    for (int row = 0; row < 8; ++row) {
        std::uint8_t bits = plat::font8x8[c][row];
        for (int col = 0; col < 8; ++col) {
            // The top bit is the leftmost pixel. Each set bit becomes a square of s by s pixels;
            // clear bits are skipped, so the background shows through.
            if (!(bits & (0x80 >> col)))
                continue;
            for (int dy = 0; dy < s; ++dy)
                for (int dx = 0; dx < s; ++dx)
                    plot(x + col * s + dx, y + row * s + dy, g.color);
        }
    }
}

// c must be 32 to 126: the table is indexed without a test, and outtextxy filters the characters
// first.
void stroke_char(long long x, long long y, unsigned char c) {
    const plat::StrokeGlyph &gl = plat::stroke_glyphs[c - 32];
    double s = stroke_scale();
    // With the pen up a point only sets the position; the next point then draws a line from there.
    bool pen = false;
    long long px = 0, py = 0;
    for (int i = 0; i < gl.count; ++i) {
        int vx = plat::stroke_points[2 * (gl.offset + i)];
        int vy = plat::stroke_points[2 * (gl.offset + i) + 1];
        if (vx == -128) {
            pen = false;
            continue;
        }
        // The shifts put the glyph's left edge at x and the top of the capitals at y, so (x, y) is
        // the upper left corner, as it is for the bitmap font.
        long long nx = x + static_cast<long long>((vx - gl.left) * s + 0.5);
        long long ny = y + static_cast<long long>((vy + 12) * s + 0.5);
        if (pen)
            draw_line(px, py, nx, ny, g.color);
        px = nx, py = ny, pen = true;
    }
}

// Stored form of a saved rectangle: width and height (16-bit each, little
// endian), then the rows, two pixels a byte (the left one in the high half).
constexpr std::size_t kImageHeader = 4;
// Rounded up: 5 pixels take 3 bytes, the last of them half used.
std::size_t image_row_bytes(long long w) {
    return static_cast<std::size_t>((w + 1) / 2);
}

void normalise(int &a, int &b) {
    if (a > b)
        std::swap(a, b);
}

} // namespace

void initgraph(int *graphdriver, int *graphmode, const char * /*path*/) {
    plat::ensure_init();
    plat::Screen &s = screen();
    const plat::Settings &set = plat::settings();
    // A call while the screen is already open keeps the picture and the backend, and resets only
    // the drawing state below.
    if (!s.open) {
        s.width = set.width;
        s.height = set.height;
        s.pixels.assign(static_cast<std::size_t>(s.width) * s.height, 0);
        // Set before the backend is opened and taken back when that fails.
        s.open = true;
        if (!plat::backend().open(s.width, s.height, set.title.c_str())) {
            s.open = false;
            g.result = -2;
            if (graphdriver)
                *graphdriver = -2;
            return;
        }
    }
    // The fresh state has an empty viewport and a result of -1, so the viewport and the result
    // must be set after it.
    g = GraphState{};
    g.vp_right = s.width - 1;
    g.vp_bottom = s.height - 1;
    g.result = 0;
    if (graphdriver)
        *graphdriver = 9; // the VGA adapter
    if (graphmode)
        *graphmode = 2; // its 16-colour high-resolution mode
    touched();
}

// Reading the result does not clear it.
int graphresult() {
    return g.result;
}

int getmaxx() {
    return screen().open ? screen().width - 1 : 0;
}
int getmaxy() {
    return screen().open ? screen().height - 1 : 0;
}

// Clears the whole screen to colour 0, whatever the viewport and clipping are, and leaves the
// drawing state alone.
void cleardevice() {
    plat::Screen &s = screen();
    if (!s.open)
        return;
    std::fill(s.pixels.begin(), s.pixels.end(), 0);
    touched();
}

// The edges are stored unchecked; clip_rect cuts them to the screen whenever something is drawn.
void setviewport(int left, int top, int right, int bottom, int clip) {
    g.vp_left = left;
    g.vp_top = top;
    g.vp_right = right;
    g.vp_bottom = bottom;
    g.clip = clip != 0;
}

void setcolor(int color) {
    g.color = color & 15;
}
int getcolor() {
    return g.color;
}
// Accepted without effect: lines are solid and one pixel wide.
void setlinestyle(int /*linestyle*/, unsigned /*pattern*/, int /*thickness*/) {}

// A value out of range leaves that setting as it was, and the two are judged separately.
void settextjustify(int horiz, int vert) {
    if (horiz >= LEFT_TEXT && horiz <= RIGHT_TEXT)
        g.hjust = horiz;
    if (vert >= BOTTOM_TEXT && vert <= TOP_TEXT)
        g.vjust = vert;
}

void settextstyle(int font, int direction, int charsize) {
    // Any font number other than SMALL_FONT selects the bitmap font.
    g.font = font == SMALL_FONT ? SMALL_FONT : DEFAULT_FONT;
    g.direction = direction;
    // Sizes beyond 40 would only draw far off the screen.
    g.size = std::clamp(charsize, 1, 40);
}

void setfillstyle(int pattern, int color) {
    g.fill_pattern = pattern;
    g.fill_color = color & 15;
}

void line(int x1, int y1, int x2, int y2) {
    draw_line(x1, y1, x2, y2, g.color);
    touched();
}

void rectangle(int left, int top, int right, int bottom) {
    draw_line(left, top, right, top, g.color);
    draw_line(right, top, right, bottom, g.color);
    draw_line(right, bottom, left, bottom, g.color);
    draw_line(left, bottom, left, top, g.color);
    touched();
}

void circle(int x, int y, int radius) {
    if (radius < 0)
        return;
    // The cap bounds the loop for huge radii.
    long long r = std::min(radius, 1 << 16);
    long long cx = x, cy = y;
    // Walks one eighth of the circle from (r, 0) and mirrors it. While err is negative px stays,
    // otherwise it moves in by one. For radius 3 the points are (3, 0), (3, 1) and (2, 2).
    long long px = r, py = 0, err = 1 - r;
    const Plotter plot;
    while (px >= py) {
        const long long pts[8][2] = {{px, py},   {py, px},   {-py, px}, {-px, py},
                                     {-px, -py}, {-py, -px}, {py, -px}, {px, -py}};
        for (const auto &p : pts)
            plot(cx + p[0], cy + p[1], g.color);
        ++py;
        if (err < 0) {
            err += 2 * py + 1;
        } else {
            --px;
            err += 2 * (py - px) + 1;
        }
    }
    touched();
}

namespace {

// Fills span by span from (sx, sy): each popped seed grows to the whole run
// of its row that inside() accepts, and the rows above and below get one
// seed per run they share with it. next(y, from, to, want) is the first x
// from `from` up to `to` where inside(x, y) == want, else to + 1.
// paint(row, from, to) fills a run; inside must refuse a pixel once its run
// is painted. Returns the rows reached.
template <class Inside, class Next, class Paint>
std::pair<int, int> fill_spans(int sx, int sy, const Clip &c, Inside inside, Next next,
                               Paint paint) {
    int top = sy, bottom = sy;
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(sx, sy);
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        // A seed may have been painted through another run since it was pushed; it is then
        // dropped.
        if (!inside(px, py))
            continue;
        int lx = px;
        while (lx > c.left && inside(lx - 1, py))
            --lx;
        // next gives the first pixel that is not inside, so the run ends one before it; when there
        // is none it gives c.right + 1 and the run reaches the clip edge.
        const int rx = px < c.right ? next(py, px + 1, c.right, false) - 1 : px;
        top = std::min(top, py);
        bottom = std::max(bottom, py);
        // Painted before the neighbouring rows are searched, so the seeds that lead back to this
        // row find it refused.
        paint(py, lx, rx);
        for (int ny : {py - 1, py + 1}) {
            if (ny < c.top || ny > c.bottom)
                continue;
            // For a run from 3 to 9 with free pixels at 4, 5 and 8 in the neighbouring row, this
            // pushes seeds at 4 and 8 only.
            for (int nx = lx; nx <= rx;) {
                nx = next(ny, nx, rx, true);
                if (nx > rx)
                    break;
                stack.emplace_back(nx, ny);
                nx = next(ny, nx, rx, false);
            }
        }
    }
    return {top, bottom};
}

// Eight pixels at a time: the high bit of each byte of the result is set
// where the byte of w is neither a nor b (a and b repeated in every byte).
inline std::uint64_t neither(std::uint64_t w, std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full, high = 0x8080808080808080ull;
    // Adding 0x7F to the low seven bits carries into the byte's top bit unless they are all zero,
    // and never into the next byte, as the sum is at most 0xFE. OR-ing x covers a byte whose only
    // set bit is the top one.
    auto nonzero = [](std::uint64_t x) { return (((x & low7) + low7) | x) & high; };
    return nonzero(w ^ a) & nonzero(w ^ b);
}

} // namespace

void floodfill(int x, int y, int border) {
    plat::Screen &s = screen();
    if (!s.open)
        return;
    // Pixels hold 0 to 15, so an unmasked border colour could never be met.
    border &= 15;
    Clip c = clip_rect();
    long long sx = static_cast<long long>(x) + g.vp_left, sy = static_cast<long long>(y) + g.vp_top;
    if (c.left > c.right || c.top > c.bottom)
        return;
    if (sx < c.left || sx > c.right || sy < c.top || sy > c.bottom)
        return;
    const int w = s.width;
    std::uint8_t *const px = s.pixels.data();
    // A seed on the border fills nothing.
    if (px[sy * w + sx] == border)
        return;
    const std::uint8_t fill = static_cast<std::uint8_t>(g.fill_color & 15);
    auto paint = [&](int row, int from, int to) {
        std::memset(px + static_cast<std::size_t>(row) * w + from, fill,
                    static_cast<std::size_t>(to - from + 1));
    };
    // The region is decided on the picture as it was before the fill. When
    // the fill colour is the border's, or appears nowhere the fill may
    // reach, a painted pixel tells itself apart from the rest by its colour.
    bool fill_colour_there = false;
    // Only the clip rectangle is searched, since the fill cannot leave it.
    if (fill != border)
        for (int row = c.top; row <= c.bottom && !fill_colour_there; ++row)
            fill_colour_there =
                std::memchr(px + static_cast<std::size_t>(row) * w + c.left, fill,
                            static_cast<std::size_t>(c.right - c.left + 1)) != nullptr;
    if (!fill_colour_there) {
        // A painted pixel has the fill colour and is refused from then on, which is what ends the
        // fill without marks.
        auto inside = [&](int qx, int qy) {
            std::uint8_t v = px[static_cast<std::size_t>(qy) * w + qx];
            return v != border && v != fill;
        };
        const std::uint64_t ones = 0x0101010101010101ull;
        // The multiplication copies the colour into all eight bytes: 4 becomes 0x0404040404040404.
        const std::uint64_t b8 = ones * border, f8 = ones * fill;
        auto next = [&](int qy, int from, int to, bool want) {
            const std::uint8_t *row = px + static_cast<std::size_t>(qy) * w;
            int q = from;
            // The lowest address is the lowest byte on a little-endian
            // machine; elsewhere the pixels are looked at one by one.
            if constexpr (std::endian::native == std::endian::little) {
                // Goes on only while all eight pixels, q to q + 7, lie at or before to.
                for (; q + 8 <= to + 1; q += 8) {
                    std::uint64_t word;
                    // Copied instead of read through a pointer, because row + q need not be
                    // aligned for a 64-bit value.
                    std::memcpy(&word, row + q, 8);
                    std::uint64_t hits = neither(word, b8, f8);
                    // Flipping the flags marks the bytes that are border or fill colour, the
                    // pixels that are not inside.
                    if (!want)
                        hits ^= 0x8080808080808080ull;
                    // A flag is the top bit of its byte: for the third pixel that is bit 23, and
                    // 23 / 8 gives offset 2.
                    if (hits != 0)
                        return q + std::countr_zero(hits) / 8;
                }
            }
            for (; q <= to; ++q)
                if (inside(q, qy) == want)
                    return q;
            return to + 1;
        };
        fill_spans(static_cast<int>(sx), static_cast<int>(sy), c, inside, next, paint);
        touched();
        return;
    }
    // Otherwise visited marks keep the fill finite; a pixel not yet visited
    // still has its colour from before. The marks are kept between fills, all
    // clear, so that no fill pays for fresh pages or for clearing more than
    // the rows it reached.
    static std::vector<std::uint8_t> seen;
    // A screen of another size needs new marks, as they are indexed like the pixels.
    if (seen.size() != static_cast<std::size_t>(w) * s.height)
        seen.assign(static_cast<std::size_t>(w) * s.height, 0);
    // Pixels that had the fill colour before count as part of the region here, so the fill passes
    // through them.
    auto inside = [&](int qx, int qy) {
        std::size_t i = static_cast<std::size_t>(qy) * w + qx;
        return !seen[i] && px[i] != border;
    };
    auto next = [&](int qy, int from, int to, bool want) {
        for (int q = from; q <= to; ++q)
            if (inside(q, qy) == want)
                return q;
        return to + 1;
    };
    auto [top, bottom] = fill_spans(static_cast<int>(sx), static_cast<int>(sy), c, inside, next,
                                    [&](int row, int from, int to) {
                                        std::memset(&seen[static_cast<std::size_t>(row) * w + from],
                                                    1, static_cast<std::size_t>(to - from + 1));
                                        paint(row, from, to);
                                    });
    // Clears the marks of the reached rows over their full width. A mark left behind would stop a
    // later fill at that pixel.
    std::memset(&seen[static_cast<std::size_t>(top) * w], 0,
                static_cast<std::size_t>(bottom - top + 1) * w);
    touched();
}

void outtextxy(int x, int y, const char *text) {
    if (text == nullptr || !screen().open)
        return;
    // The size of the whole text shifts the start once. "AB" in the bitmap font at size 2 is 32
    // pixels wide, so centred on x = 100 it starts at 84.
    long long w = text_width(text), h = text_height();
    long long x0 = x, y0 = y;
    if (g.hjust == CENTER_TEXT)
        x0 -= w / 2;
    else if (g.hjust == RIGHT_TEXT)
        x0 -= w;
    if (g.vjust == 1)
        y0 -= h / 2;
    else if (g.vjust == BOTTOM_TEXT)
        y0 -= h;
    for (const char *p = text; *p != '\0'; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // The bitmap font has a glyph for every byte value, so control codes and characters above
        // 126 are drawn too.
        if (g.font == DEFAULT_FONT) {
            bitmap_char(x0, y0, c);
        } else {
            if (c < 32 || c > 126)
                continue;
            stroke_char(x0, y0, c);
        }
        x0 += char_width(c);
        // Ends the loop once the text has run far to the right, so a very long string costs no
        // more.
        if (x0 > kFar)
            break;
    }
    touched();
}

int textwidth(const char *text) {
    return text_width(text);
}
int textheight(const char * /*text*/) {
    return text_height();
}

unsigned imagesize(int left, int top, int right, int bottom) {
    normalise(left, right);
    normalise(top, bottom);
    long long w = static_cast<long long>(right) - left + 1;
    long long h = static_cast<long long>(bottom) - top + 1;
    // This is at least what getimage writes: a 10 by 10 rectangle gives 86 bytes, while its stored
    // form takes 4 + 5 * 10 = 54. The result stops at 0xFFFF, which getimage treats as its limit.
    long long size = 6 + ((w + 7) / 8) * 4 * h;
    return size >= 0xFFFF ? 0xFFFFu : static_cast<unsigned>(size);
}

void getimage(int left, int top, int right, int bottom, void *bitmap) {
    if (bitmap == nullptr)
        return;
    const plat::Screen &s = screen();
    normalise(left, right);
    normalise(top, bottom);
    // The caller holds imagesize bytes; a rectangle too large for that keeps
    // only the rows that fit.
    std::size_t room = imagesize(left, top, right, bottom);
    long long w = std::min(static_cast<long long>(right) - left + 1, 0xFFFFLL);
    long long h = static_cast<long long>(bottom) - top + 1;
    std::size_t row = image_row_bytes(w);
    // For 640 by 480 a row takes 320 bytes and the room is 65535, so 204 rows are kept and the
    // header says 204.
    long long rows = row == 0 || room < kImageHeader + row
                         ? 0
                         : std::min<long long>(h, (room - kImageHeader) / row);
    if (rows == 0)
        w = 0;
    rows = std::min(rows, 0xFFFFLL);
    auto *out = static_cast<std::uint8_t *>(bitmap);
    out[0] = static_cast<std::uint8_t>(w & 0xFF);
    out[1] = static_cast<std::uint8_t>(w >> 8);
    out[2] = static_cast<std::uint8_t>(rows & 0xFF);
    out[3] = static_cast<std::uint8_t>(rows >> 8);
    std::uint8_t *data = out + kImageHeader;
    // Needed because the pixels are OR-ed in below, two to a byte.
    std::memset(data, 0, row * static_cast<std::size_t>(rows));
    for (long long j = 0; j < rows; ++j) {
        long long sy = static_cast<long long>(top) + g.vp_top + j;
        for (long long i = 0; i < w; ++i) {
            long long sx = static_cast<long long>(left) + g.vp_left + i;
            std::uint8_t v = 0;
            // Pixels off the screen are stored as colour 0. The clip rectangle plays no part in
            // reading.
            if (s.open && sx >= 0 && sy >= 0 && sx < s.width && sy < s.height)
                v = s.pixels[static_cast<std::size_t>(sy) * s.width + sx];
            std::uint8_t &b = data[j * row + i / 2];
            b = static_cast<std::uint8_t>(b | (i % 2 == 0 ? v << 4 : v));
        }
    }
}

void putimage(int left, int top, const void *bitmap, int op) {
    if (bitmap == nullptr || !screen().open)
        return;
    plat::Screen &s = screen();
    const auto *in = static_cast<const std::uint8_t *>(bitmap);
    // Size and layout come from the header alone, so bitmap must be a block that getimage has
    // filled.
    long long w = in[0] | in[1] << 8;
    long long h = in[2] | in[3] << 8;
    std::size_t row = image_row_bytes(w);
    const std::uint8_t *data = in + kImageHeader;
    Clip c = clip_rect();
    for (long long j = 0; j < h; ++j) {
        long long sy = static_cast<long long>(top) + g.vp_top + j;
        // Clipped rows and columns are skipped, while j and i still count them, so the visible
        // part keeps its place.
        if (sy < c.top || sy > c.bottom)
            continue;
        for (long long i = 0; i < w; ++i) {
            long long sx = static_cast<long long>(left) + g.vp_left + i;
            if (sx < c.left || sx > c.right)
                continue;
            std::uint8_t b = data[j * row + i / 2];
            std::uint8_t v = static_cast<std::uint8_t>(i % 2 == 0 ? b >> 4 : b & 15);
            std::uint8_t &p = s.pixels[static_cast<std::size_t>(sy) * s.width + sx];
            switch (op) {
            case XOR_PUT:
                // Putting the same image twice at the same place in this mode restores the
                // picture.
                p = static_cast<std::uint8_t>((p ^ v) & 15);
                break;
            case 2:
                p = static_cast<std::uint8_t>((p | v) & 15);
                break; // OR_PUT
            case 3:
                p = static_cast<std::uint8_t>(p & v);
                break; // AND_PUT
            case 4:
                // The old pixel is ignored: the image's complement is written, masked to four
                // bits.
                p = static_cast<std::uint8_t>(~v & 15);
                break; // NOT_PUT
            default:
                p = v;
                break;
            }
        }
    }
    touched();
}

namespace {
// Room for one state: keeping a second time overwrites the first.
GraphState kept_state;
} // namespace

void plat::keep_drawing_state() {
    kept_state = g;
}

void plat::bring_back_drawing_state() {
    // Leaving graphics meanwhile (the program ends) is not undone.
    const int result = g.result;
    g = kept_state;
    g.result = result;
}

void restorecrtmode() {
    plat::Screen &s = screen();
    if (!s.open)
        return;
    plat::backend().close();
    // The pixels and the size stay as they are; the next initgraph sizes and clears the picture
    // anew.
    s.open = false;
    g.result = -1;
}

// The position is relative to the viewport, but only the screen's edges limit it, so pixels
// outside the viewport can be read. Beyond the screen the answer is 0, the same as for colour 0.
int getpixel(int x, int y) {
    const plat::Screen &s = screen();
    long long sx = static_cast<long long>(x) + g.vp_left, sy = static_cast<long long>(y) + g.vp_top;
    if (!s.open || sx < 0 || sy < 0 || sx >= s.width || sy >= s.height)
        return 0;
    return s.pixels[static_cast<std::size_t>(sy) * s.width + sx];
}

void putpixel(int x, int y, int color) {
    plot(x, y, color);
    touched();
}

int screen_width() {
    return screen().width;
}
int screen_height() {
    return screen().height;
}
// Rows from the top, screen_width bytes each, without padding. The pointer can become invalid when
// initgraph sizes the picture again, so it should not be kept across that call.
const std::uint8_t *screen_pixels() {
    return screen().pixels.data();
}
