// One way to put every subsystem's program-wide state back to its start-up values, for tests.
#pragma once

void ResetProgramState();
