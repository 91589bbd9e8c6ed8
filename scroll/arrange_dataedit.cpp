#include "scroll/arrange_dataedit.h"

#include "platform/graphics.h"
#include "scroll/dataedit_field.h"
#include "scroll/services.h"

namespace arrange {

// arrange's field draws in black (the first time in the caller's colour) and
// gives "Default" for a text of fewer than two characters.
const char *DataEdit(std::int16_t x, std::int16_t y, std::int16_t maximum, std::int16_t first) {
    static char result[dataedit::kCapacity + 1];
    dataedit::Field f;
    const int most = dataedit::clamp_maximum(maximum);
    f.shown[0] = static_cast<char>(first);
    dataedit::set_position(f, 1);
    dataedit::show(f, x, y);
    dataedit::type_into(f, x, y, most, BLACK);
    if (f.position < 2)
        return "Default";
    std::memcpy(result, f.shown, static_cast<std::size_t>(f.position));
    result[f.position] = '\0';
    return result;
}

} // namespace arrange
