#include "platform/test_hooks.h"

#include "platform/file_names.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

WriteFault platform_write_fault(const char *name) {
    const char *value = std::getenv("HOARDIX_WRITE_FAULT");
    if (value == nullptr || *value == '\0' || name == nullptr)
        return WriteFault::none;
    const std::string setting = value;
    const std::size_t colon = setting.find(':');
    const std::string mode = setting.substr(0, colon);
    if (colon != std::string::npos) {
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
    const char *value = std::getenv("HOARDIX_SOAK_REPORT");
    return value != nullptr && std::strcmp(value, "1") == 0;
}
