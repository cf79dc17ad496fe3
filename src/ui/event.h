// Events and the PC keyboard codes the dialogs compare.
#pragma once

#include <cstdint>

#include "ui/geometry.h"

// Event kinds (TEvent::what).
enum : uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,
    evKeyDown = 0x0010,
    evMouseWheel = 0x0020,
    evCommand = 0x0100,
    evBroadcast = 0x0200,

    evMouse = 0x002F,
    evKeyboard = 0x0010,
    evMessage = 0xFF00,
};

// Mouse buttons.
enum : uint8_t { mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04 };

// Shift state of a key or mouse event.
enum : uint8_t { kbShift = 0x01, kbCtrlShift = 0x02, kbAltShift = 0x04 };

// 16-bit PC key codes: scan code in the high byte, character in the low byte.
enum : uint16_t {
    kbNoKey = 0x0000,
    kbEsc = 0x011B,
    kbBack = 0x0E08,
    kbTab = 0x0F09,
    kbShiftTab = 0x0F00,
    kbEnter = 0x1C0D,
    kbSpace = 0x3920,
    kbF1 = 0x3B00,
    kbF2 = 0x3C00,
    kbF3 = 0x3D00,
    kbF4 = 0x3E00,
    kbF5 = 0x3F00,
    kbF6 = 0x4000,
    kbF7 = 0x4100,
    kbF8 = 0x4200,
    kbF9 = 0x4300,
    kbF10 = 0x4400,
    kbHome = 0x4700,
    kbUp = 0x4800,
    kbPgUp = 0x4900,
    kbLeft = 0x4B00,
    kbRight = 0x4D00,
    kbEnd = 0x4F00,
    kbDown = 0x5000,
    kbPgDn = 0x5100,
    kbIns = 0x5200,
    kbDel = 0x5300,
    kbCtrlLeft = 0x7300,
    kbCtrlRight = 0x7400,
    kbCtrlEnd = 0x7500,
    kbCtrlPgDn = 0x7600,
    kbCtrlHome = 0x7700,
    kbCtrlPgUp = 0x8400,

    kbAltQ = 0x1000,
    kbAltW = 0x1100,
    kbAltE = 0x1200,
    kbAltR = 0x1300,
    kbAltT = 0x1400,
    kbAltY = 0x1500,
    kbAltU = 0x1600,
    kbAltI = 0x1700,
    kbAltO = 0x1800,
    kbAltP = 0x1900,
    kbAltA = 0x1E00,
    kbAltS = 0x1F00,
    kbAltD = 0x2000,
    kbAltF = 0x2100,
    kbAltG = 0x2200,
    kbAltH = 0x2300,
    kbAltJ = 0x2400,
    kbAltK = 0x2500,
    kbAltL = 0x2600,
    kbAltZ = 0x2C00,
    kbAltX = 0x2D00,
    kbAltC = 0x2E00,
    kbAltV = 0x2F00,
    kbAltB = 0x3000,
    kbAltN = 0x3100,
    kbAltM = 0x3200,
};

struct TMouseEvent {
    TPoint where;  // screen position (global) when the event is read
    // The buttons held, the pressed one among them for a press: a press while another button
    // is held shows both.
    uint8_t buttons = 0;
    bool doubleClick = false;
    uint8_t shiftState = 0;
    int wheel = 0;  // evMouseWheel: notches turned, negative up (away from the user), positive down
};

struct TKeyEvent {
    // Scan code << 8 | character. A character that code page 437 lacks has no key code (0) and
    // comes only as text.
    uint16_t keyCode = 0;
    uint8_t shiftState = 0;
    char32_t text = 0;    // the character typed, as Unicode; 0 for a key that types none
    bool pasted = false;  // part of a text pasted into the terminal, not typed
    uint8_t CharCode() const { return static_cast<uint8_t>(keyCode & 0xFF); }
    uint8_t ScanCode() const { return static_cast<uint8_t>(keyCode >> 8); }
};

struct TMessageEvent {
    uint16_t command = 0;
    void* infoPtr = nullptr;
};

// Not a union: every part has a defined value whatever the kind.
struct TEvent {
    uint16_t what = evNothing;
    TMouseEvent mouse;
    TKeyEvent keyDown;
    TMessageEvent message;
};

// The scan code of a character on a US keyboard (letters either case, digits, punctuation,
// blank), or 0 when there is none.
uint8_t ScanCodeOf(uint8_t ch);

// The key code of a plain character typed on the keyboard: its scan code and the character.
uint16_t KeyCodeOf(uint8_t ch);

// The key code of Alt with a letter or digit (Alt-O is 0x1800), 0 for other characters.
uint16_t AltCodeOf(uint8_t ch);

// The upper-case letter or digit of an Alt key code, 0 when the code is not Alt with one.
uint8_t GetAltChar(uint16_t keyCode);

// The editing keys, whose PC key codes differ with Ctrl and with Alt (Shift changes none).
enum TEditingKey { ekUp, ekDown, ekRight, ekLeft, ekHome, ekEnd, ekIns, ekDel, ekPgUp, ekPgDn };
// The PC key code of an editing key with that shift state (Ctrl before Alt).
uint16_t EditingKeyCode(TEditingKey key, uint8_t shiftState);
// The PC key code of F1 to F12 (n 1 to 12) with that shift state (Ctrl, then Alt, then Shift).
uint16_t FunctionKeyCode(int n, uint8_t shiftState);

// A key-down event for a key code (helper for backends and tests).
TEvent KeyEvent(uint16_t keyCode, uint8_t shiftState = 0);

// A command event.
TEvent CommandEvent(uint16_t command, void* info = nullptr);
