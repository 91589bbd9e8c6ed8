// Snapshots: the framebuffer as a palette PNG, one pixel per screen pixel,
// without the pointer (which never enters the framebuffer).
#include "platform/graphics.h"
#include "platform/internal.h"

#include <png.h>

#include <cstdio>
#include <vector>

// True only when libpng raised no error and the file also closed without one.
bool write_snapshot(const char *path) {
    const plat::Screen &s = plat::screen();
    // The buffer must hold width times height pixels, since the row loop indexes that far without
    // checking.
    if (path == nullptr || s.width <= 0 || s.height <= 0 ||
        s.pixels.size() < static_cast<std::size_t>(s.width) * s.height)
        return false;
    std::FILE *f = std::fopen(path, "wb");
    if (f == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return false;
    }
    // libpng reports an error by jumping back here with a nonzero value, so this must be set
    // before the first call that writes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height),
                 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
        // The cast keeps the low 8 bits: 0x123456 shifted by 8 is 0x1234, which gives green 0x34.
        colours[i].red = static_cast<png_byte>(plat::palette[i] >> 16);
        colours[i].green = static_cast<png_byte>(plat::palette[i] >> 8);
        colours[i].blue = static_cast<png_byte>(plat::palette[i]);
    }
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(s.width));
    for (int y = 0; y < s.height; ++y) {
        // Each byte is a palette index; the mask keeps it within the 16 entries set above.
        for (int x = 0; x < s.width; ++x)
            row[static_cast<std::size_t>(x)] =
                s.pixels[static_cast<std::size_t>(y) * s.width + x] & 15;
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a write error may first show here.
    return std::fclose(f) == 0;
}
