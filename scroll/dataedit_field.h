// The working text shared by both forms of the text entry field.
#pragma once

#include <cstring>

#include "platform/cp850.h"
#include "platform/graphics.h"
#include "platform/keycodes.h"
#include "scroll/services.h"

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

// The characters a field takes: a text (a record's, a search's, a name)
// takes every character the screen font draws, the letters of the user's
// keyboard layout beyond ASCII included; a file name takes ASCII only.
enum class Takes { text, ascii };

inline bool takes(Takes kind, int c) {
    return kind == Takes::ascii ? c >= 32 && c <= 126 : cp850::is_text(c);
}

// The typing loop of both forms: Backspace and the characters the field
// takes up to most, each change erased in white and drawn again in ink;
// Enter or Escape ends it. The waiting keys are thrown away and the colour
// is black after.
inline void type_into(Field &f, int x, int y, int most, int ink, Takes kind = Takes::text) {
    for (;;) {
        do {
            key = getkey();
        } while (!key);
        const int c = key & 0xFF;
        if (c == keycode::BackspaceChar && f.position > 0) {
            setcolor(PALETTE_WHITE);
            show(f, x, y);
            set_position(f, f.position - 1);
            setcolor(ink);
            show(f, x, y);
        }
        if (takes(kind, c) && f.position < most) {
            setcolor(PALETTE_WHITE);
            show(f, x, y);
            f.shown[f.position] = static_cast<char>(c);
            set_position(f, f.position + 1);
            setcolor(ink);
            show(f, x, y);
        }
        if (c == keycode::EnterChar || c == keycode::EscChar)
            break;
    }
    kbwait();
    setcolor(BLACK);
}

} // namespace dataedit
