#include "scroll/hoardix_dataedit.h"

#include "platform/graphics.h"
#include "scroll/dataedit_field.h"
#include "scroll/services.h"

namespace {

const char *edit(std::int16_t x, std::int16_t y, std::int16_t maximum, std::int16_t first,
                 dataedit::Takes kind) {
    static char result[dataedit::kCapacity + 1];
    dataedit::Field f;
    const int most = dataedit::clamp_maximum(maximum);
    f.shown[0] = static_cast<char>(first);
    dataedit::set_position(f, 1);
    setcolor(PALETTE_LIGHTRED);
    dataedit::show(f, x, y);
    dataedit::type_into(f, x, y, most, PALETTE_LIGHTRED, kind);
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
