// The record editor on the record panel.
#include "viewedit/viewedit.h"

void EditOps() {}
void AssignField(const char *, std::int16_t) {}
std::int16_t EditFieldFour(std::int16_t) {
    return 1;
}
std::int16_t EditCondition(std::int16_t) {
    return 1;
}
