// `tromek set`: edits a saved game from the command line through the same rules as the dialogs.
#pragma once

#include <string>
#include <vector>

#include "cli/cli_game.h"

// Applies "KEY=VALUE" assignments, in order, to the game of session and its side lists, each
// as the dialog of its field would: the settings through the Edit Game dialog's record, a unit's
// fields through LoadUnitEdit and StoreUnitEdit. Values outside a field's range, unknown keys,
// slots that hold no listed unit and equipment that does not exist throw TRefusal naming the
// assignment; what was applied before stays in memory only, so a caller that writes nothing
// after a refusal changes nothing.
//
// Keys: the settings by their field keys (name, notes, turns-left, day, month, year,
// prestige.axis, ..., the six options by name), unit.SLOT.FIELD for one unit and
// axis.units.FIELD or allied.units.FIELD for every listed unit of a side. "max" stands for a
// field's upper bound.
void ApplyAssignments(TEditorSession& session, const std::vector<std::string>& assignments);

// The game of session as a load of its file reads it once the edits are written: what `diff`
// then shows against loaded, also where a load lists other units than the session's lists hold.
TLoadedGame WrittenGame(const TEditorSession& session, const TLoadedGame& loaded);

// The keys and values `set` takes, for its help text.
std::string SetKeysHelp();
