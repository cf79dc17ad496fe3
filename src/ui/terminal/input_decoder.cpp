#include "ui/terminal/input_decoder.h"

#include <array>
#include <vector>

#include "base/cp437.h"

namespace {

enum TSpecialKey {
    skUp,
    skDown,
    skRight,
    skLeft,
    skHome,
    skEnd,
    skIns,
    skDel,
    skPgUp,
    skPgDn,
    skF1
};

// Modifier bits of the terminal's "1 + bits" parameter.
constexpr int kModShift = 1, kModAlt = 2, kModCtrl = 4, kModMeta = 8;

// A sequence longer than this is not one we know; the rest of it is skipped.
constexpr size_t kMaxSequence = 32;

// Bracketed paste: the terminal sends Esc [ 200 ~, the text, then this.
constexpr char kPasteEnd[] = "\x1b[201~";
constexpr size_t kPasteEndLen = sizeof kPasteEnd - 1;
constexpr int kPasteStart = 200;

bool IsFinal(uint8_t b) {
    return b >= 0x40 && b <= 0x7E;
}
bool IsParameter(uint8_t b) {
    return b >= 0x20 && b <= 0x3F;
}

// The numbers of a parameter string "1;5" (an empty field is 0; sub-fields after ':' ignored).
std::vector<int> ParseParams(const std::string& text) {
    std::vector<int> params(1, 0);
    bool sub = false;
    for (char c : text) {
        if (c == ';') {
            params.push_back(0);
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (c >= '0' && c <= '9' && !sub) {
            if (params.back() < 100000) params.back() = params.back() * 10 + (c - '0');
        }
    }
    return params;
}

// The "1 + bits" modifier parameter as bits (0 when absent).
int ModifierBits(int param) {
    return param >= 2 ? param - 1 : 0;
}

// The key of Esc [ n ~ (xterm, tmux, the Linux console), or -1.
int TildeKey(int n) {
    if (n == 1 || n == 7) return skHome;
    if (n == 4 || n == 8) return skEnd;
    if (n >= 2 && n <= 6) return std::array{skIns, skDel, skEnd, skPgUp, skPgDn}[n - 2];
    if (n >= 11 && n <= 15) return skF1 + (n - 11);       // F1-F5
    if (n >= 17 && n <= 21) return skF1 + 5 + (n - 17);   // F6-F10
    if (n == 23 || n == 24) return skF1 + 10 + (n - 23);  // F11, F12
    return -1;
}

// The key of the final letter of Esc [ and Esc O sequences, which both use these letters for
// the arrows, Home, End and F1 to F4; -1 for any other letter.
int LetterKey(uint8_t final) {
    switch (final) {
        case 'A':
            return skUp;
        case 'B':
            return skDown;
        case 'C':
            return skRight;
        case 'D':
            return skLeft;
        case 'H':
            return skHome;
        case 'F':
            return skEnd;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return skF1 + (final - 'P');
        default:
            return -1;
    }
}

uint8_t ShiftStateOf(int mods) {
    uint8_t state = 0;
    if (mods & kModShift) state |= kbShift;
    if (mods & kModCtrl) state |= kbCtrlShift;
    if (mods & (kModAlt | kModMeta)) state |= kbAltShift;
    return state;
}

}  // namespace

void TInputDecoder::Feed(const uint8_t* bytes, size_t n, int64_t nowMs) {
    for (size_t i = 0; i < n; ++i) {
        if (pasting_) {
            PasteStep(bytes[i]);
            deadline_ = pasting_ ? nowMs + kPasteGapMs : kNoDeadline;
        } else {
            Step(bytes[i], nowMs);
            if (pasting_) deadline_ = nowMs + kPasteGapMs;
        }
    }
}

void TInputDecoder::Timeout(int64_t nowMs) {
    if (deadline_ == kNoDeadline || nowMs < deadline_) return;
    if (pasting_) {
        pasting_ = false;
        pasteMatch_ = 0;
    } else if (state_ == TState::esc) {
        Push(kbEsc, 0);
    } else if (state_ == TState::ss3 && seq_.empty()) {
        Push(AltCodeOf('O'), kbAltShift);  // Esc O is also how Alt-Shift-O arrives
    }
    BackToGround();
}

bool TInputDecoder::Next(TEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void TInputDecoder::Push(uint16_t keyCode, uint8_t shiftState) {
    events_.push_back(KeyEvent(keyCode, shiftState));
}

void TInputDecoder::Step(uint8_t b, int64_t nowMs) {
    switch (state_) {
        case TState::ground:
            Ground(b, nowMs);
            return;
        case TState::esc:
            deadline_ = kNoDeadline;
            if (b == '[' || b == 'O') {
                state_ = b == '[' ? TState::csi : TState::ss3;
                seq_.clear();
                deadline_ = nowMs + kEscDelayMs;
            } else if (b == 0x1B) {
                Push(kbEsc, 0);  // the first of two Esc presses
                deadline_ = nowMs + kEscDelayMs;
            } else if (b >= 0x20 && b < 0x7F) {
                state_ = TState::ground;
                if (uint16_t code = AltCodeOf(b)) Push(code, kbAltShift);
            } else if (b >= 0x80 && utf8_) {
                StartUtf8(b, true);
            } else {
                state_ = TState::ground;  // Alt with a control key or a stray byte: nothing
            }
            return;
        case TState::csi:
            deadline_ = nowMs + kEscDelayMs;
            if (seq_.empty() && b == '[') {
                state_ = TState::csiBracket;
            } else if (seq_.empty() && b == 'M') {
                state_ = TState::x10Mouse;
            } else if (IsParameter(b)) {
                seq_ += static_cast<char>(b);
                if (seq_.size() > kMaxSequence) {
                    state_ = TState::csiSkip;
                    seq_.clear();
                }
            } else if (IsFinal(b)) {
                DecodeCsi(b, nowMs);
                BackToGround();
            } else {
                Abort(b, nowMs);
            }
            return;
        case TState::csiSkip:
            deadline_ = nowMs + kEscDelayMs;
            if (IsFinal(b)) {
                BackToGround();
            } else if (!IsParameter(b)) {
                Abort(b, nowMs);
            }
            return;
        case TState::csiBracket:
            // The Linux console's F1 to F5: Esc [ [ A to Esc [ [ E.
            if (IsFinal(b)) {
                if (b >= 'A' && b <= 'E') SpecialKey(skF1 + (b - 'A'), 0);
                BackToGround();
            } else {
                Abort(b, nowMs);
            }
            return;
        case TState::ss3:
            deadline_ = nowMs + kEscDelayMs;
            if (b >= 0x30 && b <= 0x3F && seq_.size() < 4) {
                seq_ += static_cast<char>(b);
            } else if (IsFinal(b)) {
                DecodeSs3(b);
                BackToGround();
            } else {
                Abort(b, nowMs);
            }
            return;
        case TState::x10Mouse:
            // Esc [ M and three raw bytes: button, column and row, each plus 32.
            deadline_ = nowMs + kEscDelayMs;
            seq_ += static_cast<char>(b);
            if (seq_.size() == 3) {
                auto cb = static_cast<uint8_t>(seq_[0]);
                auto cx = static_cast<uint8_t>(seq_[1]);
                auto cy = static_cast<uint8_t>(seq_[2]);
                // A position the terminal could not encode comes as a byte below 33.
                if (cb >= 32 && cx >= 33 && cy >= 33) {
                    int code = cb - 32;
                    bool release = (code & 3) == 3 && !(code & (32 | 64));
                    Mouse(code, cx - 33, cy - 33, release, nowMs);
                }
                BackToGround();
            }
            return;
        case TState::utf8:
            if (!Utf8Continue(b)) Abort(b, nowMs);
            return;
    }
}

bool TInputDecoder::Utf8Continue(uint8_t b) {
    if ((b & 0xC0) != 0x80) {
        state_ = TState::ground;
        return false;
    }
    utfCode_ = (utfCode_ << 6) | (b & 0x3F);
    if (--utfLeft_ == 0) {
        state_ = TState::ground;
        if (!utfAlt_ && utfCode_ >= utfMin_) Character(utfCode_);
    }
    return true;
}

// Inside a paste every byte is text, until the end marker.
void TInputDecoder::PasteStep(uint8_t b) {
    if (state_ == TState::utf8 && Utf8Continue(b)) return;
    if (static_cast<char>(b) == kPasteEnd[pasteMatch_]) {
        if (++pasteMatch_ == kPasteEndLen) {
            pasting_ = false;
            pasteMatch_ = 0;
        }
        return;
    }
    // What looked like the start of the end marker was text after all.
    for (size_t i = 0; i < pasteMatch_; ++i)
        PasteText(static_cast<uint8_t>(kPasteEnd[i]));
    pasteMatch_ = static_cast<char>(b) == kPasteEnd[0] ? 1 : 0;
    if (pasteMatch_ == 0) PasteText(b);
}

// Control characters (line ends, tabs, Esc) are left out: a paste types, it never presses
// Enter, Tab or Esc.
void TInputDecoder::PasteText(uint8_t b) {
    if (b < 0x20 || b == 0x7F) return;
    if (b < 0x80) {
        Character(b);
    } else if (utf8_) {
        StartUtf8(b, false);
    }
}

// Drops the unfinished sequence and reads b afresh, so garbage never swallows a later key.
void TInputDecoder::BackToGround() {
    state_ = TState::ground;
    seq_.clear();
    deadline_ = kNoDeadline;
}

void TInputDecoder::Abort(uint8_t b, int64_t nowMs) {
    BackToGround();
    Ground(b, nowMs);
}

void TInputDecoder::Ground(uint8_t b, int64_t nowMs) {
    if (b == 0x1B) {
        state_ = TState::esc;
        deadline_ = nowMs + kEscDelayMs;
    } else if (b < 0x20 || b == 0x7F) {
        ControlKey(b);
    } else if (b < 0x7F) {
        Push(KeyCodeOf(b), 0);
    } else if (utf8_) {
        StartUtf8(b, false);
    } else {
        MetaByte(b);
    }
}

void TInputDecoder::MetaByte(uint8_t b) {
    if (uint16_t code = AltCodeOf(static_cast<uint8_t>(b & 0x7F))) Push(code, kbAltShift);
}

void TInputDecoder::OtherKey(int code, int mods) {
    const bool alt = mods & (kModAlt | kModMeta);
    switch (code) {
        case 0x09:
            Push(mods & kModShift ? kbShiftTab : kbTab, ShiftStateOf(mods));
            return;
        case 0x0D:
            Push(kbEnter, 0);
            return;
        case 0x1B:
            Push(kbEsc, 0);
            return;
        case 0x08:
        case 0x7F:
            Push(kbBack, 0);
            return;
        default:
            break;
    }
    // Control characters, and numbers that are no character.
    if (code < 0x20 || code == 0x7F || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return;
    if (alt) {
        if (code < 0x80)
            if (uint16_t key = AltCodeOf(static_cast<uint8_t>(code))) Push(key, kbAltShift);
    } else if (mods & kModCtrl) {
        const int upper = code >= 'a' && code <= 'z' ? code - 0x20 : code;
        if (upper >= 0x40 && upper <= 0x5F) ControlKey(static_cast<uint8_t>(upper - 0x40));
    } else {
        Character(static_cast<uint32_t>(code));
    }
}

void TInputDecoder::ControlKey(uint8_t b) {
    switch (b) {
        case 0x08:
        case 0x7F:
            Push(kbBack, 0);
            return;
        case 0x09:
            Push(kbTab, 0);
            return;
        case 0x0A:
        case 0x0D:
            Push(kbEnter, 0);
            return;
        default:
            // Ctrl with a letter (1-26) or with @ \ ] ^ _ : the key's scan code and the byte.
            Push(static_cast<uint16_t>(ScanCodeOf(static_cast<uint8_t>(b + 0x40)) << 8 | b),
                 kbCtrlShift);
    }
}

void TInputDecoder::StartUtf8(uint8_t lead, bool alt) {
    utfAlt_ = alt;
    deadline_ = kNoDeadline;
    if (lead >= 0xC2 && lead <= 0xDF) {
        utfCode_ = lead & 0x1F;
        utfMin_ = 0x80;
        utfLeft_ = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        utfCode_ = lead & 0x0F;
        utfMin_ = 0x800;
        utfLeft_ = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        utfCode_ = lead & 0x07;
        utfMin_ = 0x10000;
        utfLeft_ = 3;
    } else {
        state_ = TState::ground;  // not a lead byte
        return;
    }
    state_ = TState::utf8;
}

void TInputDecoder::Character(uint32_t codePoint) {
    // The key of the code page 437 character, where there is one; the pictures of the control
    // codes are no keys. Names take the character from the text.
    const int ch = codePoint < 0x80 ? static_cast<int>(codePoint) : UnicodeToCp437(codePoint);
    TEvent event = KeyEvent(ch >= 0x20 ? KeyCodeOf(static_cast<uint8_t>(ch)) : uint16_t{0}, 0);
    event.keyDown.text = codePoint;
    event.keyDown.pasted = pasting_;
    events_.push_back(event);
}

void TInputDecoder::SpecialKey(int key, int mods) {
    const uint8_t state = ShiftStateOf(mods);
    Push(key >= skF1 ? FunctionKeyCode(key - skF1 + 1, state)
                     : EditingKeyCode(static_cast<TEditingKey>(key), state),
         state);
}

void TInputDecoder::DecodeCsi(uint8_t final, int64_t nowMs) {
    char marker = 0;
    std::string body = seq_;
    if (!body.empty() && body[0] >= 0x3C && body[0] <= 0x3F) {
        marker = body[0];
        body.erase(0, 1);
    }
    for (char c : body)
        if (c < 0x30) return;  // intermediate bytes: no key of ours has them
    std::vector<int> p = ParseParams(body);

    if (marker == '<') {
        // SGR mouse: Esc [ < button ; column ; row M (press, motion) or m (release), 1-based.
        if ((final == 'M' || final == 'm') && p.size() == 3)
            Mouse(p[0], p[1] - 1, p[2] - 1, final == 'm', nowMs);
        return;
    }
    if (marker) return;

    if (final == '~' && p[0] == kPasteStart) {
        pasting_ = true;
        pasteMatch_ = 0;
        return;
    }
    if (final == '~' && p[0] == 27 && p.size() >= 3) {
        OtherKey(p[2], ModifierBits(p[1]));
        return;
    }
    if (final == 'u') {
        OtherKey(p[0], p.size() >= 2 ? ModifierBits(p[1]) : 0);
        return;
    }
    if (final == '~') {
        int key = TildeKey(p[0]);
        if (key < 0) return;
        SpecialKey(key, p.size() >= 2 ? ModifierBits(p[1]) : 0);
        return;
    }
    if (final == 'Z') {
        Push(kbShiftTab, kbShift);
        return;
    }
    const int key = LetterKey(final);
    if (key < 0) return;
    // Usually "1;mods"; a lone number is taken as the modifier.
    SpecialKey(key, ModifierBits(p.size() >= 2 ? p[1] : p[0]));
}

void TInputDecoder::DecodeSs3(uint8_t final) {
    if (final == 'M') {
        Push(kbEnter, 0);  // Enter of the keypad
        return;
    }
    const int key = LetterKey(final);
    if (key >= 0) SpecialKey(key, ModifierBits(ParseParams(seq_)[0]));
}

void TInputDecoder::Mouse(int code, int x, int y, bool release, int64_t nowMs) {
    if (code & 128) return;  // buttons 8 to 11: nothing of ours uses them
    int button = code & 3;
    uint8_t bit = button == 0 ? mbLeftButton : button == 2 ? mbRightButton : 0;

    TEvent event;
    event.mouse.where = {x < 0 ? 0 : x, y < 0 ? 0 : y};
    event.mouse.shiftState = ShiftStateOf(
        ((code & 4) ? kModShift : 0) | ((code & 8) ? kModAlt : 0) | ((code & 16) ? kModCtrl : 0));
    if (code & 64) {
        // The wheel: buttons 4 (up) and 5 (down), one report a notch; 6 and 7 are sideways.
        if ((code & 32) || release || button > 1) return;
        event.what = evMouseWheel;
        event.mouse.wheel = button == 0 ? -1 : 1;
        event.mouse.buttons = buttons_;
    } else if (code & 32) {
        if (button == 3) {  // the terminal says nothing is held
            buttons_ = 0;
            middleHeld_ = false;
        }
        event.what = evMouseMove;
        event.mouse.buttons = buttons_;
    } else if (release) {
        if (button == 1) {  // the middle button, whose presses are not reported either
            middleHeld_ = false;
            return;
        }
        if (button == 3) middleHeld_ = false;
        buttons_ = button == 3 ? 0 : static_cast<uint8_t>(buttons_ & ~bit);
        event.what = evMouseUp;
        event.mouse.buttons = buttons_;
    } else {
        if (button == 1) {
            middleHeld_ = true;
            return;
        }
        if (!bit) return;
        buttons_ |= bit;
        event.what = evMouseDown;
        // Every button held: a press while another is held is not the left button alone.
        event.mouse.buttons = static_cast<uint8_t>(buttons_ | (middleHeld_ ? mbMiddleButton : 0));
        bool isDouble = !lastWasDouble_ && bit == lastButton_ && event.mouse.where == lastPos_ &&
                        nowMs - lastPressMs_ <= kDoubleClickMs;
        event.mouse.doubleClick = isDouble;
        lastWasDouble_ = isDouble;
        lastButton_ = bit;
        lastPos_ = event.mouse.where;
        lastPressMs_ = nowMs;
    }
    events_.push_back(event);
}
