// The whole screen toolkit in one include.
#pragma once

#include "scroll/buttons.h"
#include "scroll/dataedit.h"
#include "scroll/filechooser.h"
#include "scroll/listbox.h"
#include "scroll/logo.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#if !defined(HOARDIX_ARRANGE_PROGRAM)
#include "scroll/menus.h"
#endif
