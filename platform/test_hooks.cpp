/*
 * Turns the text of the test switches into values the callers can act on. Each function looks its
 * switch up anew and keeps no state; an unset switch gives no fault, false or an empty list.
 */
#include "platform/test_hooks.h"

#include "platform/file_names.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

WriteFault platform_write_fault(const char *name) {
    const char *value = HOARDIX_TEST_SWITCH("HOARDIX_WRITE_FAULT");
    if (value == nullptr || *value == '\0' || name == nullptr)
        return WriteFault::none;
    const std::string setting = value;
    const std::size_t colon = setting.find(':');
    // Without a colon, find gives npos and substr takes the whole value as the mode.
    const std::string mode = setting.substr(0, colon);
    if (colon != std::string::npos) {
        // Only the last path component counts: "full:A.TXT" matches "out/a.txt".
        const char *slash = std::strrchr(name, '/');
        if (!dos_same_name(setting.substr(colon + 1), slash ? slash + 1 : name))
            return WriteFault::none;
    }
    if (mode == "full")
        return WriteFault::full;
    if (mode == "readonly")
        return WriteFault::readonly;
    if (mode == "kill")
        return WriteFault::kill;
    return WriteFault::none;
}

bool platform_soak_report() {
    return platform_switch_on(HOARDIX_TEST_SWITCH("HOARDIX_SOAK_REPORT"));
}

std::vector<int> platform_close_lines() {
    std::vector<int> lines;
    const char *value = HOARDIX_TEST_SWITCH("HOARDIX_CLOSE_AT");
    if (value == nullptr)
        return lines;
    const std::string setting = value;
    std::size_t start = 0;
    while (start <= setting.size()) {
        // The last part ends at the string's end, so start becomes size + 1 and the loop stops.
        std::size_t end = setting.find(',', start);
        if (end == std::string::npos)
            end = setting.size();
        const std::string part = setting.substr(start, end - start);
        char *stop = nullptr;
        const long n = std::strtol(part.c_str(), &stop, 10);
        // The whole part must be a number: "12,5a,0,30" gives 12 and 30. The upper bound keeps the
        // cast within int.
        if (!part.empty() && stop != nullptr && *stop == '\0' && n > 0 && n < 1000000000)
            lines.push_back(static_cast<int>(n));
        start = end + 1;
    }
    return lines;
}
