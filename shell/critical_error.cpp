#include "shell/critical_error.h"

int handler(int errval, int ax, int bp, int si) {
    // Fail the call with error 2 instead of asking abort, retry or fail.
    return 2;
}
