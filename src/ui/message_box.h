// Modal message boxes: a warning, error, information or confirmation text with any of the
// Yes, No, OK and Cancel buttons; the answer is the command of the button pressed.
#pragma once

#include <cstdint>
#include <string_view>

// The kind of box (its title), in the low bits, and the buttons it has.
enum : uint16_t {
    mfWarning = 0x0000,
    mfError = 0x0001,
    mfInformation = 0x0002,
    mfConfirmation = 0x0003,

    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOKButton = 0x0400,
    mfCancelButton = 0x0800,

    // Cancel, not the first button, is the default and has the focus: for a question whose Yes
    // replaces something another program wrote, so that a hasty Enter keeps it.
    mfCancelDefault = 0x1000,

    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton,
};

// Shows the text centred on the desktop and waits for an answer: cmYes, cmNo, cmOK or
// cmCancel (Esc and the close icon give cmCancel). The text is broken at CR, LF and CR LF and
// wrapped; a line that starts with byte 3 is centred. The box is at least 40 by 9 cells and
// grows, up to the desktop's size, until the longest line fits whole. The text is UTF-8, as
// the names of files in it are; the program's own messages are plain ASCII.
uint16_t MessageBox(std::string_view text, uint16_t flags);
