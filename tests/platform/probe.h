// Small programs that the platform tests start as separate processes: the
// test program re-runs itself with PLATFORM_PROBE naming one of them.
#pragma once

#include "support/harness.h"

#include <map>
#include <string>

namespace probe {

// Runs the probe "mode" headless in dir with the script; extra settings in
// env (PROBE_PATTERN, PROBE_TEXT, HOARDIX_*).
th::RunResult run(const std::string &mode, const std::string &dir, const std::string &script,
                  std::map<std::string, std::string> env = {});

} // namespace probe
