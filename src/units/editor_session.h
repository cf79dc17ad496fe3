// The open game's whole state in one object: the editor owns one, each command of the command
// line one for every file it reads, and each test a fresh one. A dialog is handed the session
// or the part of it that it needs.
#pragma once

#include "equipment/equip_list.h"
#include "game/save_file.h"
#include "units/unit_state.h"

struct TEditorSession : TOpenGame, TUnitState, TEquipBrowserState {};
