// The windowing layer's own commands.
#pragma once

#include <cstdint>

enum : uint16_t {
    cmValid = 0,
    cmQuit = 1,
    cmError = 2,
    cmMenu = 3,
    cmClose = 4,
    cmOK = 10,
    cmCancel = 11,
    cmYes = 12,
    cmNo = 13,
    cmDefault = 14,

    // Broadcasts of the layer (outside the range of enabled commands).
    cmCommandSetChanged = 52,
    cmReceivedFocus = 50,
    cmReleasedFocus = 51,
    cmRecordHistory = 60,
    cmScrollBarChanged = 53,
    cmScrollBarClicked = 54,
    cmSelectWindowNum = 55,
    cmListItemSelected = 56,
};
