// The data-file reader on an open text, shared by both programs' readers.
#pragma once

#include "collection/dos_text.h"

// Reads suppletter, then records into slots 0 up until the text ends or
// MAX_RECORDS_READ were read; sets filecount. Returns the records read.
int read_data_text(DosText &in);
