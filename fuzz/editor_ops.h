// How the running-editor target reads its input as events: the first byte of each op says what
// it is, and some ops read more bytes. Shared with the seed maker, which writes sessions in it.
#pragma once

#include <array>
#include <cstdint>

#include "ui/event.h"

namespace EditorOps {

// 0x00-0x5E: the printable character 0x20 + op.
constexpr uint8_t Character = 0x00;
// 0x5F-0x9F: Keys[op - Key]; Alt keys come with the Alt shift state.
constexpr uint8_t Key = 0x5F;
// Then a column byte and a row byte, each modulo the screen size.
constexpr uint8_t Click = 0xA0;
constexpr uint8_t DoubleClick = 0xC0;
constexpr uint8_t RightClick = 0xD0;
// Then the start and the end of a straight drag; op & 7 is one less than its moves.
constexpr uint8_t Drag = 0xD8;
// A press, move, release, move (op & 3) on its own at a position.
constexpr uint8_t Lone = 0xE8;
// Then the new width and height: for op & 3 == 0 any size up to 160 x 60, otherwise one of at
// least 80 x 24, the smallest the editor works in.
constexpr uint8_t Resize = 0xEC;
// Then a position: the wheel turned a notch up (op & 1 == 0) or down.
constexpr uint8_t Wheel = 0xF0;
// Then a byte choosing a character from Texts: typed (op & 1 == 0) or pasted.
constexpr uint8_t Text = 0xF4;
// 0xF8-0xFF: the program wakes without input.
constexpr uint8_t Idle = 0xF8;

// Characters a terminal sends as text: ASCII, code page 437 and beyond it.
constexpr std::array<char32_t, 8> Texts = {U'a',      U'7',      U' ',      U'\u00e9',
                                           U'\u00df', U'\u2593', U'\u20ac', U'\U0001F600'};

// The keys the program's menus, dialogs and lists answer to.
constexpr std::array<uint16_t, 57> Keys = {
    kbEnter,    kbEsc,     kbTab,      kbShiftTab, kbBack, kbSpace, kbUp,   kbDown,     kbLeft,
    kbRight,    kbHome,    kbEnd,      kbPgUp,     kbPgDn, kbIns,   kbDel,  kbCtrlLeft, kbCtrlRight,
    kbCtrlHome, kbCtrlEnd, kbCtrlPgUp, kbCtrlPgDn, kbF1,   kbF2,    kbF3,   kbF4,       kbF5,
    kbF6,       kbF7,      kbF8,       kbF9,       kbF10,  kbAltA,  kbAltB, kbAltC,     kbAltD,
    kbAltE,     kbAltF,    kbAltG,     kbAltH,     kbAltI, kbAltJ,  kbAltK, kbAltL,     kbAltM,
    kbAltN,     kbAltO,    kbAltP,     kbAltQ,     kbAltR, kbAltS,  kbAltT, kbAltU,     kbAltV,
    kbAltW,     kbAltX,    kbAltY,
};
// Keys from this index on are Alt keys.
constexpr uint8_t FirstAltKey = 32;

// The op of a key of the table.
constexpr uint8_t KeyOp(uint16_t keyCode) {
    for (uint8_t i = 0; i < Keys.size(); ++i) {
        if (Keys[i] == keyCode) return static_cast<uint8_t>(Key + i);
    }
    return Idle;
}

}  // namespace EditorOps
