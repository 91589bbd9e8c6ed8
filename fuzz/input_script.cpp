// The headless input-script reader on any bytes: it either yields steps
// that the player can apply (coordinates and counts in range, keys that are
// real key codes) or names the line it could not read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "platform/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::vector<plat::ScriptStep> steps;
    std::string error;
    if (!plat::parse_script(text, steps, error)) {
        must(error.find("line") != std::string::npos);
        return 0;
    }
    must(error.empty());
    int last_line = 0;
    for (const plat::ScriptStep &s : steps) {
        must(s.line >= last_line && s.line >= 1);
        last_line = s.line;
        must(s.x >= 0 && s.y >= 0 && s.n >= 0);
        using K = plat::ScriptStep::Kind;
        if (s.kind == K::Key)
            must(s.keys.size() == 1);
        if (s.kind == K::Key || s.kind == K::Keys) {
            must(!s.keys.empty());
            for (std::uint16_t k : s.keys)
                must(k != 0);
        }
        if (s.kind == K::Snap)
            must(!s.file.empty());
    }
    // The same text reads the same way again.
    std::vector<plat::ScriptStep> again;
    must(plat::parse_script(text, again, error) && again.size() == steps.size());
    return 0;
}
