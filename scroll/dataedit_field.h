// The working text shared by both forms of the text entry field.
#pragma once

#include <cstring>

#include "platform/graphics.h"

namespace dataedit {

// The most characters the field holds whatever maximum a caller passes (the
// largest caller asks for 60); the text, the cursor and the terminator fit.
constexpr int kCapacity = 62;

struct Field {
    char shown[kCapacity + 2] = {}; // the text followed by the cursor
    int position = 0;
};

inline void show(Field &f, int x, int y) {
    outtextxy(x, y, f.shown);
}

inline void set_position(Field &f, int position) {
    f.position = position;
    f.shown[position] = '_';
    f.shown[position + 1] = '\0';
}

inline int clamp_maximum(int maximum) {
    return maximum > kCapacity ? kCapacity : maximum;
}

} // namespace dataedit
