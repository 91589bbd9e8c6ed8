// The record browser of the View/Edit menu.
#include "viewedit/viewedit.h"

void ViewOps() {}
void DrawOpsButtons(std::int16_t) {}
void RecordPlus() {}
void RecordMinus() {}
void FirstLastRecord(std::int16_t) {}
void DeleteRecord() {}
void FigureScroll(std::int16_t) {}
void ButtonTransfer() {}
void UpdateRectangle() {}
