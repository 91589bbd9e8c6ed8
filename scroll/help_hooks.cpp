/*
 * Starts both help hooks on an empty function, so callers need no null test.
 */
#include "scroll/help_hooks.h"

namespace {

void no_help(std::int16_t) {}

} // namespace

void (*toolkit_help)(std::int16_t topic) = no_help;
void (*toolkit_help_check)(std::int16_t topic) = no_help;
