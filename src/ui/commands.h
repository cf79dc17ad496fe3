// The windowing layer's own commands.
#pragma once

#include <cstdint>

enum : uint16_t {
    cmValid = 0,
    cmQuit = 1,
    cmMenu = 3,
    cmClose = 4,
    cmOK = 10,
    cmCancel = 11,
    cmYes = 12,
    cmNo = 13,
    cmDefault = 14,

    // Broadcasts of the layer. No menu item or button sends them, so none is ever disabled.
    cmCommandSetChanged = 52,
    cmScrollBarChanged = 53,
    cmScrollBarClicked = 54,
    cmListItemSelected = 56,
};
