/*
 * Rewrites harness scripts so that their snapshots land beside a directory, reads them back by the
 * same naming rule, and looks for the printer message in one.
 */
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

bool printer_message_shown(const th::Snapshot &snap) {
    const std::string message = "Printer Problem -- Please Repair.";
    // Half of 8 pixels for each of the 33 characters: x is 320 - 132 = 188.
    return text_shown(snap, 320 - 4 * static_cast<int>(message.size()), 160, message, 0);
}

} // namespace pt
