// The quick gauges window.
#include "viewedit/viewedit.h"

void ShowFunGraph() {}
