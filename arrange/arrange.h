// The sort and type utility in one include.
#pragma once

#include "arrange/picklist_editor.h"
#include "arrange/shell.h"
#include "arrange/sort.h"
#include "arrange/type_editor.h"

namespace arrange {} // namespace arrange
