// The rule for device errors (a drive not ready, a write-protected disk).
#pragma once

// Answer to a device error: fail the operation that met it (DOS error 2),
// never ask the user. The platform's file and directory services already
// fail such an operation with an error result, so nothing needs installing;
// the routine states the answer for any caller that asks.
int handler(int errval, int ax, int bp, int si);
