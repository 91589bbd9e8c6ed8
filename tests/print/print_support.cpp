#include "print_support.h"

#include <gtest/gtest.h>

#include "platform/fonts.h"

namespace pt {

std::string with_snapshots_beside(const std::string &script, const std::string &dir) {
    std::string text = script;
    for (std::size_t at = text.find("snap "); at != std::string::npos;
         at = text.find("snap ", at + 1))
        text.insert(at + 5, dir + ".");
    return text;
}

th::Snapshot snapshot(const std::string &dir, const std::string &name) {
    th::Snapshot s;
    EXPECT_TRUE(th::read_snapshot(dir + "." + name, s)) << name;
    return s;
}

bool text_shown(const th::Snapshot &snap, int x, int y, const std::string &text, int colour) {
    if (snap.width == 0)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 8; ++bit) {
                const int px = x + 8 * static_cast<int>(i) + bit, py = y + row;
                if (px >= snap.width || py >= snap.height)
                    return false;
                const bool on =
                    (plat::font8x8[static_cast<unsigned char>(text[i])][row] & (0x80 >> bit)) != 0;
                if (on != (snap.at(px, py) == colour))
                    return false;
            }
    return true;
}

bool printer_message_shown(const th::Snapshot &snap) {
    const std::string message = "Printer Problem -- Please Repair.";
    return text_shown(snap, 320 - 4 * static_cast<int>(message.size()), 160, message, 0);
}

} // namespace pt
