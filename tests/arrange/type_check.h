// Whether a collection type arrange wrote is whole: listed in SUPPORT.000,
// with its field-name file and pick list, and usable by hoardix.
#pragma once

#include <string>
#include <vector>

namespace typecheck {

// The lines of a DOS text file, without their line ends.
std::vector<std::string> dos_lines(const std::string &bytes);
// The lines joined, each with CR LF.
std::string dos_text(const std::vector<std::string> &lines);

// Opens, with hoardix run headless, a one-record collection of the type
// letter whose field 4 holds entry period of the pick list, in a copy of
// the type files of dir, and prints the record with the field names. The
// printed bytes ("" when hoardix did not print).
std::string hoardix_printout(const std::string &dir, char letter, int period);
// The printed line of field 4: its label and the pick-list entry shown.
std::string field4_line(const std::string &label, const std::string &entry);

} // namespace typecheck
