// The scaling of the screen into the window: exact squares at whole
// multiples, and at any other size the same picture as enlarging by the
// whole factor just above and reducing smoothly, edges soft over at most one
// pixel and every screen pixel as wide as its neighbours.
#include "platform/sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

std::vector<std::uint8_t> random_screen(int w, int h) {
    std::mt19937 rng(5);
    std::vector<std::uint8_t> s(static_cast<std::size_t>(w) * h);
    for (auto &p : s)
        p = static_cast<std::uint8_t>(rng() % 16);
    return s;
}

std::vector<std::uint32_t> scaled(const std::vector<std::uint8_t> &screen, int w, int h, int sw,
                                  int sh) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(sw) * sh, 0);
    plat::sharp_scale(screen.data(), w, h, kPalette, plat::sharp_axis(w, sw),
                      plat::sharp_axis(h, sh), out.data(), sw);
    return out;
}

// The reference: the screen enlarged by the whole factor at or above the
// shown size (each pixel a square), then sampled linearly at the centre of
// each shown pixel, in floating point.
double reference_channel(const std::vector<std::uint8_t> &screen, int w, int h, int sw, int sh,
                         int ox, int oy, int shift) {
    const int kx = (sw + w - 1) / w, ky = (sh + h - 1) / h;
    auto enlarged = [&](long x, long y) {
        x = std::clamp(x, 0L, static_cast<long>(w) * kx - 1);
        y = std::clamp(y, 0L, static_cast<long>(h) * ky - 1);
        const std::uint8_t c = screen[static_cast<std::size_t>(y / ky) * w + x / kx];
        return static_cast<double>((kPalette[c] >> shift) & 255);
    };
    const double u = (ox + 0.5) * w * kx / sw - 0.5, v = (oy + 0.5) * h * ky / sh - 0.5;
    const long x0 = static_cast<long>(std::floor(u)), y0 = static_cast<long>(std::floor(v));
    const double fx = u - x0, fy = v - y0;
    const double top = enlarged(x0, y0) * (1 - fx) + enlarged(x0 + 1, y0) * fx;
    const double bottom = enlarged(x0, y0 + 1) * (1 - fx) + enlarged(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

TEST(SharpScale, WholeMultiplesAreExactSquares) {
    const auto screen = random_screen(640, 480);
    for (const int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        const auto out = scaled(screen, 640, 480, 640 * k, 480 * k);
        int wrong = 0;
        for (int y = 0; y < 480 * k; ++y)
            for (int x = 0; x < 640 * k; ++x)
                wrong += out[static_cast<std::size_t>(y) * 640 * k + x] !=
                                 (0xFF000000u | kPalette[screen[(y / k) * 640 + x / k]])
                             ? 1
                             : 0;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(SharpScale, AnyOtherSizeIsTheEnlargedPictureReducedSmoothly) {
    const auto screen = random_screen(640, 480);
    struct Size {
        int w, h;
    };
    for (const Size s :
         {Size{900, 675}, Size{1440, 1080}, Size{1000, 750}, Size{320, 240}, Size{641, 481}}) {
        SCOPED_TRACE(s.w);
        const auto out = scaled(screen, 640, 480, s.w, s.h);
        double worst = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const std::uint32_t c = out[static_cast<std::size_t>(y) * s.w + x];
                EXPECT_EQ(c >> 24, 0xFFu);
                for (const int shift : {0, 8, 16}) {
                    const double want = reference_channel(screen, 640, 480, s.w, s.h, x, y, shift);
                    worst = std::max(worst, std::abs(want - ((c >> shift) & 255)));
                }
            }
        // Weights in 256ths, each pass rounding its weight and dropping the
        // fraction of its result: at most 1.5 of 255 off in each.
        EXPECT_LE(worst, 3.0);
    }
}

TEST(SharpScale, EdgesSoftenOverAtMostOnePixelAndNoPixelIsWider) {
    struct Case {
        int size, shown;
    };
    for (const Case c : {Case{640, 900}, Case{480, 675}, Case{640, 1440}, Case{480, 1080},
                         Case{640, 1000}, Case{640, 1919}}) {
        SCOPED_TRACE(c.shown);
        const plat::ScaleAxis a = plat::sharp_axis(c.size, c.shown);
        ASSERT_EQ(a.first.size(), static_cast<std::size_t>(c.shown));
        std::vector<int> blends(static_cast<std::size_t>(c.size), 0);
        std::vector<double> width(static_cast<std::size_t>(c.size), 0);
        for (int o = 0; o < c.shown; ++o) {
            const int first = a.first[o], second = a.second[o], weight = a.weight[o];
            ASSERT_GE(first, 0);
            ASSERT_LT(second, c.size);
            if (o > 0) {
                EXPECT_GE(first, a.first[o - 1]);
            }
            EXPECT_LT(weight, 256);
            if (weight == 0) {
                EXPECT_EQ(first, second);
            } else {
                // A blend only of neighbours, once per edge.
                EXPECT_EQ(second, first + 1);
                ++blends[first];
            }
            width[first] += (256 - weight) / 256.0;
            width[second] += weight / 256.0;
        }
        for (int j = 0; j < c.size; ++j) {
            EXPECT_LE(blends[j], 1) << j;
            EXPECT_NEAR(width[j], static_cast<double>(c.shown) / c.size, 1.0) << j;
        }
    }
}

TEST(SharpScale, NothingToScaleDrawsNothing) {
    EXPECT_TRUE(plat::sharp_axis(0, 10).first.empty());
    EXPECT_TRUE(plat::sharp_axis(10, 0).first.empty());
    std::vector<std::uint8_t> screen(4, 1);
    std::uint32_t out[4] = {7, 7, 7, 7};
    plat::sharp_scale(screen.data(), 2, 2, kPalette, plat::sharp_axis(2, 0), plat::sharp_axis(2, 2),
                      out, 2);
    EXPECT_EQ(out[0], 7u);
}

} // namespace
