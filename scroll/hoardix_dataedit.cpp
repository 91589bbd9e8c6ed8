/*
 * Both entry forms run through edit and differ only in the characters they take. While the typing
 * loop runs, open_field points at the working text, so DataEditTyped can copy what has been typed
 * so far.
 */
#include "scroll/hoardix_dataedit.h"

#include "platform/graphics.h"
#include "scroll/dataedit_field.h"
#include "scroll/services.h"

namespace hoardix {

namespace {

// The field being typed into, while one is.
const dataedit::Field *open_field = nullptr;

const char *edit(std::int16_t x, std::int16_t y, std::int16_t maximum, std::int16_t first,
                 dataedit::Takes kind) {
    // Both forms share this buffer, so a call of one overwrites the text returned by the other.
    static char result[dataedit::kCapacity + 1];
    dataedit::Field f;
    const int most = dataedit::clamp_maximum(maximum);
    f.shown[0] = static_cast<char>(first);
    dataedit::set_position(f, 1);
    setcolor(PALETTE_LIGHTRED);
    dataedit::show(f, x, y);
    open_field = &f;
    dataedit::type_into(f, x, y, most, PALETTE_LIGHTRED, kind);
    // f ends with this call, so the pointer must not outlive it.
    open_field = nullptr;
    // Only position characters are copied, which drops the cursor: "ab_" with position 2 gives
    // "ab".
    std::memcpy(result, f.shown, static_cast<std::size_t>(f.position));
    result[f.position] = '\0';
    return result;
}

} // namespace

const char *DataEdit(std::int16_t x, std::int16_t y, std::int16_t maximum, std::int16_t first) {
    return edit(x, y, maximum, first, dataedit::Takes::text);
}

const char *FileNameEdit(std::int16_t x, std::int16_t y, std::int16_t maximum, std::int16_t first) {
    return edit(x, y, maximum, first, dataedit::Takes::ascii);
}

const char *DataEditTyped() {
    static char typed[dataedit::kCapacity + 1];
    if (open_field == nullptr)
        return nullptr;
    std::memcpy(typed, open_field->shown, static_cast<std::size_t>(open_field->position));
    typed[open_field->position] = '\0';
    return typed;
}

} // namespace hoardix
