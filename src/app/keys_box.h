// The box of the editor's keys, shown by F1 and Alt-H.
#pragma once

// Runs the box, centred on the desktop over whatever is open; while it is open it does not
// open a second time.
void ShowKeys();
