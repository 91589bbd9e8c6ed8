// The record panel, the labels, the file information box, the finance panel
// and the scroll-bar thumb of the main screen.
#include "viewedit/viewedit.h"

void ShowRecord(std::int16_t, std::int16_t, std::int16_t) {}
void showfield(std::int16_t, std::int16_t, std::int16_t) {}
void ShowFileInfo(const char *, std::int16_t) {}
void ShowRecordNum(std::int16_t) {}
void ShowFinanceData(std::int16_t) {}
void ScrollUpdate() {}
const char *get_period(std::int16_t) {
    return "";
}
const char *get_condition(std::int16_t) {
    return "NA";
}
