// The box of the editor's keys, shown by F1 and Alt-H while no dialog is open.
#pragma once

void ShowKeys();
