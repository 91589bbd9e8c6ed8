// The CUPS routines the printer port calls, looked up in the CUPS library
// the first time the printer is asked for. The programs are not linked with
// the library: loading it and the thirty libraries it pulls in would take
// most of a start's time, and a machine without it can still print to a file
// or a command. Nothing outside platform/ includes this.
#pragma once

#include <cups/cups.h>

namespace plat {

#define HOARDIX_CUPS_ROUTINES(X)                                                                   \
    X(cupsCreateJob)                                                                               \
    X(cupsDoRequest)                                                                               \
    X(cupsEncryption)                                                                              \
    X(cupsFinishDocument)                                                                          \
    X(cupsFreeOptions)                                                                             \
    X(cupsGetDefault2)                                                                             \
    X(cupsParseOptions)                                                                            \
    X(cupsServer)                                                                                  \
    X(cupsStartDocument)                                                                           \
    X(cupsWriteRequestData)                                                                        \
    X(httpClose)                                                                                   \
    X(httpConnect2)                                                                                \
    X(httpGetFd)                                                                                   \
    X(httpSetTimeout)                                                                              \
    X(ippAddString)                                                                                \
    X(ippDelete)                                                                                   \
    X(ippFindAttribute)                                                                            \
    X(ippGetBoolean)                                                                               \
    X(ippGetInteger)                                                                               \
    X(ippGetStatusCode)                                                                            \
    X(ippNewRequest)                                                                               \
    X(ippPort)

// One pointer per routine, named as the routine.
struct CupsLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is the member's name.
#define HOARDIX_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    HOARDIX_CUPS_ROUTINES(HOARDIX_CUPS_POINTER)
#undef HOARDIX_CUPS_POINTER
};

// The library with every routine found, or null when it cannot be loaded
// (the CUPS destinations are then never ready).
const CupsLibrary *cups_library();

} // namespace plat
