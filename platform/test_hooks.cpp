#include "platform/test_hooks.h"

#include "platform/internal.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool same_name(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

WriteFault platform_write_fault(const char *name) {
    const char *value = std::getenv("HOARDIX_WRITE_FAULT");
    if (value == nullptr || *value == '\0' || name == nullptr)
        return WriteFault::none;
    const std::string setting = value;
    const std::size_t colon = setting.find(':');
    const std::string mode = setting.substr(0, colon);
    if (colon != std::string::npos) {
        const char *slash = std::strrchr(name, '/');
        if (!same_name(setting.substr(colon + 1), slash ? slash + 1 : name))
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
    const char *value = std::getenv("HOARDIX_SOAK_REPORT");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

void platform_main_screen_drawn() {
    plat::ensure_init();
    plat::backend().main_screen_drawn();
}

void platform_turn_wheel(int steps) {
    plat::input().wheel_coming += steps;
}
