// Stand-ins so that the tree links while printing is being built.
#include "print/print.h"

std::int16_t numlines = 0;
std::int16_t printpos = 0;
// With all flags at 0, every field counts as left out.
std::int16_t maskdata[MASK_FIELDS] = {};

PrintSink print_sink = nullptr;
void print_sink_reset() {}
void prn_write(const char *, std::size_t) {}
void prn_printf(const char *, ...) {}
// Answers as a printer that is not ready, so a caller that tests the result prints nothing; no
// message is shown.
std::int16_t PrinterOK() {
    return 0;
}
void PrintRecord(std::int16_t, std::int16_t, std::int16_t) {}
void HorizOutput(const char *, std::int16_t) {}
void TwoColOutput(const char *, const char *, std::int16_t) {}
void AddSpaces(std::int16_t) {}
void CheckLines() {}
void PrintJobEnd() {}
// Returns at once without opening a menu or waiting for a key.
void printops() {}
void PrintOpsMenu(std::int16_t, std::int16_t) {}
void interpret_p() {}
void P_All() {}
void P_Current() {}
void P_LastSearch() {}
void P_Setup() {}
void P_Format() {}
void FillPrintBoxes() {}
void P_MCKchange() {}
void load_mask() {}
// Leaves the stream and maskdata untouched.
int read_mask(std::FILE *) {
    return 0;
}
void write_mask() {}
void update_masking() {}
void DrawMaskingFields() {}
void DetermineMaskSettings(std::int16_t) {}
void UpdateMaskProc() {}
