// The data-file reader on an open text, shared by both programs' readers.
#pragma once

#include <cstdint>

#include "collection/data_file.h"
#include "collection/dos_text.h"

// Reads suppletter, then records into slots 0 up until the text ends or
// MAX_RECORDS_READ were read; sets filecount. Returns the records read.
int read_data_text(DosText &in);

// The programs' reader and writer in the current directory. The reader
// fills the store from the named file (its bytes stay in file) and
// remembers it as the file read; false when it cannot be read. The writer
// writes the store; of_store: the file written is now the one the store
// comes from.
bool read_data_file_here(const char *name, FileBytes &file);
std::int16_t write_data_file_here(const char *name, bool of_store);
ReplaceRisk replace_risk_here(const char *name);
