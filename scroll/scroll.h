// The screen toolkit that both programs share, in one include. Each
// program's own forms (its file chooser, its text entry field, hoardix's
// messages and type chooser) have headers of their own, named for it.
#pragma once

#include "scroll/buttons.h"
#include "scroll/help_hooks.h"
#include "scroll/listbox.h"
#include "scroll/logo.h"
#include "scroll/menus.h"
#include "scroll/services.h"
#include "scroll/windows.h"
