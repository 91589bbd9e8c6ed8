// The utility's readers of the type files, on a text already read: the type
// editor's field-name reader, the sort's field list and the pick-list
// editor's reader. They fill the list-box rows (list1) and listboxlen; bytes
// of any value are taken and every text ends inside its row.
#pragma once

#include "collection/dos_text.h"

namespace arrange {

// The most rows the readers fill (list1 entries 0 to 99).
constexpr int kMostRows = 100;

// A field-name file for editing: skips the two fixed lines, reads the type
// name into dbtype and then every further line as a label (its first 22
// characters) into list1 entries 0 up, the other rows cleared; listboxlen is
// the index of the last label (-1 for none).
void read_type_labels(DosText &in);
// The labels of a field-name file as the sort offers them: three lines
// skipped, then the labels as above. Returns how many were read.
int read_field_list(DosText &in);
// A pick list for editing: the stored count is skipped (the entries are
// counted as read), then every line (its first 29 characters) is one entry,
// at most 100; listboxlen is the index of the last entry. Rows after it keep
// what they held.
void read_pick_list(DosText &in);
// Puts the pick list a new type starts with into list1: three entries
// "default", the other rows cleared, listboxlen 2.
void start_default_pick_list();

} // namespace arrange
