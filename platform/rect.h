// A rectangle of the screen, as the drawing and the hit tests take it.
#pragma once

#include <cstdint>

// Left, top, right and bottom edges in screen pixels. A plain value: each
// dialog names its rectangles once, and its drawing and its hit tests take
// that one name. Where it is drawn, all four edges belong to it.
struct Rect {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;

    bool operator==(const Rect &) const = default;
};

// A rectangle from edges worked out in int (a window's parts placed from its
// corner).
constexpr Rect rect_of(int left, int top, int right, int bottom) {
    return Rect{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
}
