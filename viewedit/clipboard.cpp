// The one-record clipboard window.
#include "viewedit/viewedit.h"

void Clipboard() {}
void ClipCopyIn() {}
void ClipDisp() {}
