// The scan of the data files of the current directory, shared by both forms
// of the file chooser and by the file-name entry.
#pragma once

#include <string>
#include <vector>

// Base names (the name without its last four characters) of the data files
// ("*.zdb") of the current directory, in directory order. Only names that a
// DOS directory can hold are taken: a base name of 1 to 8 characters, so that
// every name fits the fixed buffers it is copied into.
std::vector<std::string> data_file_bases();
// The same files' whole names, spelled as on disk.
std::vector<std::string> data_file_names();

// Clears all 100 rows of list1 and puts the base names of up to 99 data files
// into rows 0 up; listboxlen becomes the index of the last (-1 for none).
void scan_data_files();
// The whole name, as on disk, of the file whose base name the last scan put
// into a row of list1 ("" for a row without one). Names that differ only in
// case are other files: the chosen row opens exactly its own.
const char *scanned_file_name(int row);

// The path as the choosers show it from x 280: cut at the window's inner
// frame (29 characters) so that nothing is drawn outside the window.
std::string shown_path(const char *path);
