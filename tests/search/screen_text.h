// Reading what a snapshot shows: a text in the 8 by 8 font at a place, in a
// colour (the shared helpers of the tests).
#pragma once

#include "support/harness.h"

namespace search_test {

using th::read_text;
using th::text_shown;

} // namespace search_test
