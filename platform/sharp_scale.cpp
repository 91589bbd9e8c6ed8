#include "platform/sharp_scale.h"

#include <cstring>
#include <utility>

namespace plat {

namespace {

// c1 and c2 mixed, weight of c2 out of 256, opaque.
inline std::uint32_t mix(std::uint32_t c1, std::uint32_t c2, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t rb =
        (((c1 & 0xFF00FFu) * keep + (c2 & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const std::uint32_t g =
        (((c1 & 0x00FF00u) * keep + (c2 & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

} // namespace

ScaleAxis sharp_axis(int size, int shown) {
    ScaleAxis axis;
    if (size <= 0 || shown <= 0)
        return axis;
    axis.first.resize(static_cast<std::size_t>(shown));
    axis.second.resize(static_cast<std::size_t>(shown));
    axis.weight.resize(static_cast<std::size_t>(shown));
    // The enlarged picture: each screen pixel factor pixels wide.
    const long long factor = (shown + size - 1) / size;
    const long long enlarged = size * factor, last = enlarged - 1;
    for (int o = 0; o < shown; ++o) {
        // The centre of shown pixel o falls at p in the enlarged picture,
        // counted from the centre of its first pixel: p = (2o + 1) *
        // enlarged / (2 shown) - 1/2, kept as a whole part i and a fraction
        // of 2 shown.
        const long long twice = 2LL * shown;
        const long long at = (2LL * o + 1) * enlarged - shown;
        long long i = at >= 0 ? at / twice : -1;
        long long rest = at - i * twice;
        if (i < 0) {
            i = 0;
            rest = 0;
        }
        if (i >= last) {
            i = last;
            rest = 0;
        }
        int first = static_cast<int>(i / factor), second = static_cast<int>((i + 1) / factor);
        long long weight = (rest * 256 + shown) / twice;
        if (first == second || weight == 0) {
            second = first;
            weight = 0;
        } else if (weight >= 256) {
            first = second;
            weight = 0;
        }
        axis.first[static_cast<std::size_t>(o)] = first;
        axis.second[static_cast<std::size_t>(o)] = second;
        axis.weight[static_cast<std::size_t>(o)] = static_cast<std::uint16_t>(weight);
    }
    return axis;
}

void sharp_scale(const std::uint8_t *screen, int width, int height, const std::uint32_t *palette,
                 const ScaleAxis &across, const ScaleAxis &down, std::uint32_t *out, int pitch) {
    const std::size_t w = across.first.size(), h = down.first.size();
    if (w == 0 || h == 0 || width <= 0 || height <= 0)
        return;
    std::uint32_t colours[16];
    for (int c = 0; c < 16; ++c)
        colours[c] = 0xFF000000u | palette[c];
    // The screen rows scaled across, the two that the current shown row
    // takes: rows come in order, so each is scaled across once.
    std::vector<std::uint32_t> upper(w), lower(w);
    int upper_row = -1, lower_row = -1;
    auto scale_row = [&](int row, std::uint32_t *to) {
        const std::uint8_t *from = screen + static_cast<std::size_t>(row) * width;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t c = colours[from[across.first[x]] & 15];
            const std::uint32_t weight = across.weight[x];
            to[x] = weight == 0 ? c : mix(c, colours[from[across.second[x]] & 15], weight);
        }
    };
    for (std::size_t y = 0; y < h; ++y) {
        const int first = down.first[y], second = down.second[y];
        const std::uint32_t weight = down.weight[y];
        if (upper_row != first) {
            if (lower_row == first) {
                std::swap(upper, lower);
                std::swap(upper_row, lower_row);
            } else {
                scale_row(first, upper.data());
                upper_row = first;
            }
        }
        std::uint32_t *row = out + y * static_cast<std::size_t>(pitch);
        if (weight == 0) {
            std::memcpy(row, upper.data(), w * sizeof(std::uint32_t));
            continue;
        }
        if (lower_row != second) {
            scale_row(second, lower.data());
            lower_row = second;
        }
        for (std::size_t x = 0; x < w; ++x)
            row[x] = mix(upper[x], lower[x], weight);
    }
}

} // namespace plat
