/*
 * Feeds terminal input bytes with made-up times to the decoder and compares the key and mouse
 * events that come out. Feed takes bytes and a time in milliseconds, Timeout settles what is still
 * waiting at a later time, and Next hands out the finished events. Since the tests pass in every
 * time themselves, delays are exact and nothing sleeps. Key tables go through Decode, which uses a
 * new decoder per case; tests about split reads, deadlines or held buttons keep one decoder,
 * because its state between calls is what they check.
 */
#include "ui/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct TKeyCase {
    const char* name;
    std::string bytes;
    // The high byte is the scan code and the low byte the character: 0x1E61 is the A key typing
    // 'a' (0x61), and 0x1E41 the same key typing 'A'.
    uint16_t keyCode;
    uint8_t shiftState;
};

std::vector<TEvent> Drain(TInputDecoder& decoder) {
    std::vector<TEvent> events;
    TEvent event;
    // Next takes events out of the decoder and returns false when none is ready, so a second Drain
    // yields just what came in since.
    while (decoder.Next(event))
        events.push_back(event);
    return events;
}

// Feeds the bytes in one read at time 0, lets any pending Esc time out, and returns the events.
std::vector<TEvent> Decode(const std::string& bytes, bool utf8 = true) {
    TInputDecoder decoder(utf8);
    decoder.Feed(bytes, 0);
    decoder.Timeout(1000);
    return Drain(decoder);
}

std::vector<uint16_t> KeyCodes(const std::vector<TEvent>& events) {
    std::vector<uint16_t> codes;
    for (const TEvent& e : events) {
        // A wrong kind of event is reported but its code is still added, so the comparison in the
        // caller shows the whole list.
        EXPECT_EQ(e.what, evKeyDown);
        codes.push_back(e.keyDown.keyCode);
    }
    return codes;
}

void ExpectKeys(const std::vector<TKeyCase>& cases) {
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TEvent> events = Decode(c.bytes);
        // Guards the access to the first event. A failure here leaves this function, so the cases
        // after it are not run.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].what, evKeyDown);
        EXPECT_EQ(events[0].keyDown.keyCode, c.keyCode);
        EXPECT_EQ(events[0].keyDown.shiftState, c.shiftState);
    }
}

// kbCtrlShift is the flag of the Ctrl key by itself; this is Ctrl and Shift held together.
constexpr uint8_t kCtrlShift = kbShift | kbCtrlShift;

TEST(InputDecoderTest, XtermKeys) {
    // The modifier parameter is one more than the sum of Shift 1, Alt 2 and Ctrl 4, so 2 is Shift,
    // 3 Alt, 5 Ctrl and 6 Ctrl with Shift. Shift leaves the code of a cursor key alone and shows
    // in the shift state, while Ctrl also gives the key another code: "1;2D" is kbLeft, "1;5D" and
    // "1;6D" are both kbCtrlLeft.
    ExpectKeys({
        {"up", "\x1b[A", kbUp, 0},
        {"down", "\x1b[B", kbDown, 0},
        {"right", "\x1b[C", kbRight, 0},
        {"left", "\x1b[D", kbLeft, 0},
        {"up, cursor application mode", "\x1bOA", kbUp, 0},
        {"left, cursor application mode", "\x1bOD", kbLeft, 0},
        {"home CSI H", "\x1b[H", kbHome, 0},
        {"end CSI F", "\x1b[F", kbEnd, 0},
        {"home SS3 H", "\x1bOH", kbHome, 0},
        {"end SS3 F", "\x1bOF", kbEnd, 0},
        {"insert", "\x1b[2~", kbIns, 0},
        {"delete", "\x1b[3~", kbDel, 0},
        {"page up", "\x1b[5~", kbPgUp, 0},
        {"page down", "\x1b[6~", kbPgDn, 0},
        {"F1", "\x1bOP", kbF1, 0},
        {"F2", "\x1bOQ", kbF2, 0},
        {"F3", "\x1bOR", kbF3, 0},
        {"F4", "\x1bOS", kbF4, 0},
        {"F1 CSI 11~", "\x1b[11~", kbF1, 0},
        {"F4 CSI 14~", "\x1b[14~", kbF4, 0},
        {"F5", "\x1b[15~", kbF5, 0},
        {"F6", "\x1b[17~", kbF6, 0},
        {"F7", "\x1b[18~", kbF7, 0},
        {"F8", "\x1b[19~", kbF8, 0},
        {"F9", "\x1b[20~", kbF9, 0},
        {"F10", "\x1b[21~", kbF10, 0},
        {"F11", "\x1b[23~", 0x8500, 0},
        {"F12", "\x1b[24~", 0x8600, 0},
        {"shift-tab", "\x1b[Z", kbShiftTab, kbShift},
        {"shift-up", "\x1b[1;2A", kbUp, kbShift},
        {"shift-left", "\x1b[1;2D", kbLeft, kbShift},
        {"shift-right", "\x1b[1;2C", kbRight, kbShift},
        {"shift-home", "\x1b[1;2H", kbHome, kbShift},
        {"shift-end", "\x1b[1;2F", kbEnd, kbShift},
        {"shift-delete", "\x1b[3;2~", kbDel, kbShift},
        {"ctrl-left", "\x1b[1;5D", kbCtrlLeft, kbCtrlShift},
        {"ctrl-right", "\x1b[1;5C", kbCtrlRight, kbCtrlShift},
        {"ctrl-home", "\x1b[1;5H", kbCtrlHome, kbCtrlShift},
        {"ctrl-end", "\x1b[1;5F", kbCtrlEnd, kbCtrlShift},
        {"ctrl-page up", "\x1b[5;5~", kbCtrlPgUp, kbCtrlShift},
        {"ctrl-page down", "\x1b[6;5~", kbCtrlPgDn, kbCtrlShift},
        {"ctrl-shift-left", "\x1b[1;6D", kbCtrlLeft, kCtrlShift},
        {"alt-up", "\x1b[1;3A", 0x9800, kbAltShift},
        {"shift-F1", "\x1b[1;2P", 0x5400, kbShift},
        {"ctrl-F5", "\x1b[15;5~", 0x6200, kbCtrlShift},
        {"alt-F10", "\x1b[21;3~", 0x7100, kbAltShift},
        {"shift-F12", "\x1b[24;2~", 0x8800, kbShift},
        {"keypad enter", "\x1bOM", kbEnter, 0},
        // Some terminals put the modifier into the SS3 form.
        {"shift-F1, SS3 with a modifier", "\x1bO2P", 0x5400, kbShift},
        {"ctrl-up, SS3 with a modifier", "\x1bO5A", 0x8D00, kbCtrlShift},
    });
}

// Home and End arrive here as numbered tilde sequences, unlike the letter forms above, and have to
// give the same codes.
TEST(InputDecoderTest, TmuxKeys) {
    // What tmux sends under TERM=screen or tmux-256color.
    ExpectKeys({
        {"home", "\x1b[1~", kbHome, 0},
        {"end", "\x1b[4~", kbEnd, 0},
        {"up", "\x1bOA", kbUp, 0},
        {"F1", "\x1bOP", kbF1, 0},
        {"F10", "\x1b[21~", kbF10, 0},
        {"shift-tab", "\x1b[Z", kbShiftTab, kbShift},
        {"shift-down", "\x1b[1;2B", kbDown, kbShift},
        {"ctrl-right", "\x1b[1;5C", kbCtrlRight, kbCtrlShift},
        {"page down", "\x1b[6~", kbPgDn, 0},
        {"backspace", "\x7f", kbBack, 0},
    });
}

TEST(InputDecoderTest, LinuxConsoleKeys) {
    // The console's F1 to F5 have a second bracket. Taking that bracket as the end of the sequence
    // would type the letter after it, so the decoder has to read one byte more.
    ExpectKeys({
        {"F1", "\x1b[[A", kbF1, 0},
        {"F2", "\x1b[[B", kbF2, 0},
        {"F3", "\x1b[[C", kbF3, 0},
        {"F4", "\x1b[[D", kbF4, 0},
        {"F5", "\x1b[[E", kbF5, 0},
        {"F6", "\x1b[17~", kbF6, 0},
        {"home", "\x1b[1~", kbHome, 0},
        {"end", "\x1b[4~", kbEnd, 0},
        {"home, rxvt style", "\x1b[7~", kbHome, 0},
        {"end, rxvt style", "\x1b[8~", kbEnd, 0},
        {"insert", "\x1b[2~", kbIns, 0},
        {"delete", "\x1b[3~", kbDel, 0},
    });
}

TEST(InputDecoderTest, PlainAndControlBytes) {
    // A control byte gets the scan code of its letter and keeps its own value: byte 1 is 0x1E01.
    // Bytes 8, 9, 10 and 13 are taken as Backspace, Tab and Enter, so the Ctrl letters that send
    // the same bytes cannot be told from those keys.
    ExpectKeys({
        {"DEL is backspace", "\x7f", kbBack, 0},
        {"BS is backspace", "\x08", kbBack, 0},
        {"CR is enter", "\r", kbEnter, 0},
        {"LF is enter", "\n", kbEnter, 0},
        {"tab", "\t", kbTab, 0},
        {"space", " ", kbSpace, 0},
        {"a", "a", 0x1E61, 0},
        {"A", "A", 0x1E41, 0},
        {"1", "1", 0x0231, 0},
        {"~", "~", 0x297E, 0},
        {"ctrl-a", "\x01", 0x1E01, kbCtrlShift},
        {"ctrl-c", "\x03", 0x2E03, kbCtrlShift},
        {"ctrl-y", "\x19", 0x1519, kbCtrlShift},
        {"ctrl-z", "\x1a", 0x2C1A, kbCtrlShift},
        {"ctrl-backslash", "\x1c", 0x2B1C, kbCtrlShift},
    });
}

TEST(InputDecoderTest, AltKeysAsEscPrefix) {
    // Upper and lower case give the same Alt code, and the shift state holds Alt without Shift.
    // Some literals are split after \x1b because b, 1 and 0 would be read as further hex digits.
    ExpectKeys({
        {"alt-o", "\x1bo", kbAltO, kbAltShift},
        {"alt-s", "\x1bs", kbAltS, kbAltShift},
        {"alt-x", "\x1bx", kbAltX, kbAltShift},
        {"alt-X", "\x1bX", kbAltX, kbAltShift},
        {"alt-g", "\x1bg", kbAltG, kbAltShift},
        {"alt-u", "\x1bu", kbAltU, kbAltShift},
        {"alt-b",
         "\x1b"
         "b",
         kbAltB, kbAltShift},
        {"alt-1",
         "\x1b"
         "1",
         0x7800, kbAltShift},
        {"alt-0",
         "\x1b"
         "0",
         0x8100, kbAltShift},
        // Esc O is also the start of a cursor key; alone it is Alt-Shift-O.
        {"alt-O after the delay", "\x1bO", kbAltO, kbAltShift},
    });
}

TEST(InputDecoderTest, LoneEscWaitsForTheDelay) {
    TInputDecoder decoder;
    decoder.Feed("\x1b", 1000);
    TEvent event;
    // An Esc may be a key or the start of a sequence, so nothing comes out yet; the deadline tells
    // the caller when to call Timeout.
    EXPECT_FALSE(decoder.Next(event));
    EXPECT_EQ(decoder.PendingDeadline(), 1000 + TInputDecoder::kEscDelayMs);

    decoder.Timeout(1000 + TInputDecoder::kEscDelayMs - 1);
    EXPECT_FALSE(decoder.Next(event));

    // The deadline itself counts as expired; one millisecond earlier, above, did not.
    decoder.Timeout(1000 + TInputDecoder::kEscDelayMs);
    ASSERT_TRUE(decoder.Next(event));
    EXPECT_EQ(event.keyDown.keyCode, kbEsc);
    EXPECT_EQ(decoder.PendingDeadline(), TInputDecoder::kNoDeadline);

    // A letter after the Esc has settled is a plain letter.
    decoder.Feed("x", 1200);
    // Had the Esc still been pending, this x would have made Alt-X.
    EXPECT_EQ(KeyCodes(Drain(decoder)), std::vector<uint16_t>{0x2D78});
}

TEST(InputDecoderTest, LetterWithinTheDelayMakesAltKey) {
    TInputDecoder decoder;
    decoder.Feed("\x1b", 0);
    decoder.Feed("x", 30);
    EXPECT_EQ(KeyCodes(Drain(decoder)), std::vector<uint16_t>{kbAltX});
    EXPECT_EQ(decoder.PendingDeadline(), TInputDecoder::kNoDeadline);
    // A late timeout must not bring out the Esc that Alt-X has already used up.
    decoder.Timeout(10000);
    EXPECT_TRUE(Drain(decoder).empty());
}

TEST(InputDecoderTest, TwoEscPresses) {
    // The second Esc does not make an Alt key of the first. The first comes out at once as a key,
    // and the second is settled by the timeout in Decode, or goes on to start the cursor key in
    // the next case.
    EXPECT_EQ(KeyCodes(Decode("\x1b\x1b")), (std::vector<uint16_t>{kbEsc, kbEsc}));
    // Esc, then a cursor key right behind it.
    EXPECT_EQ(KeyCodes(Decode("\x1b\x1b[A")), (std::vector<uint16_t>{kbEsc, kbUp}));
}

TEST(InputDecoderTest, SequenceSplitOverReads) {
    TInputDecoder decoder;
    decoder.Feed("\x1b", 0);
    decoder.Feed("[1;", 20);
    // Inside a sequence there is still a deadline, so a terminal that stops halfway cannot hold
    // back later keys.
    EXPECT_NE(decoder.PendingDeadline(), TInputDecoder::kNoDeadline);
    decoder.Feed("5", 40);
    // Each byte moves the deadline on: at 60 the sequence is still waiting.
    decoder.Timeout(60);
    decoder.Feed("D", 80);
    EXPECT_EQ(KeyCodes(Drain(decoder)), std::vector<uint16_t>{kbCtrlLeft});

    // Esc O alone would become Alt-O after the delay, so the decoder has to wait here for the P
    // that makes it F1.
    decoder.Feed("\x1bO", 100);
    decoder.Feed("P", 120);
    EXPECT_EQ(KeyCodes(Drain(decoder)), std::vector<uint16_t>{kbF1});
}

TEST(InputDecoderTest, UnfinishedSequenceIsDroppedAfterTheDelay) {
    TInputDecoder decoder;
    decoder.Feed("\x1b[1;5", 0);
    decoder.Timeout(TInputDecoder::kEscDelayMs);
    // The whole beginning is thrown away: neither an Esc key nor its digits are typed.
    EXPECT_TRUE(Drain(decoder).empty());
    decoder.Feed("D", 500);  // a late final byte is just a letter
    EXPECT_EQ(KeyCodes(Drain(decoder)), std::vector<uint16_t>{0x2044});
    // A lone Esc and bracket is taken as an unfinished sequence and gives no Alt key.
    EXPECT_TRUE(Decode("\x1b[").empty());
}

TEST(InputDecoderTest, GarbageIsDroppedAndLaterKeysDecoded) {
    struct TCase {
        const char* name;
        std::string bytes;
        std::vector<uint16_t> keys;
    };
    // Nearly all of the inputs end in a plain letter that must be the one key to come out, which
    // proves that the bad part was consumed to its end and no further. The exceptions are a
    // control byte or an Esc inside a sequence: the sequence is dropped, but the Enter or the new
    // cursor key still counts. After a UTF-8 lead byte without its continuation, the letter behind
    // it is kept too.
    const std::vector<TCase> cases = {
        {"unknown tilde number", "\x1b[99~a", {0x1E61}},
        {"unknown final", "\x1b[1;2;3;4Xa", {0x1E61}},
        {"private sequence", "\x1b[?1;2cb", {0x3062}},
        {"intermediate byte", "\x1b[1 qa", {0x1E61}},
        {"unknown SS3", "\x1bOzq", {0x1071}},
        {"linux console bracket, unknown", "\x1b[[Zq", {0x1071}},
        {"over-long parameter list", "\x1b[" + std::string(200, '1') + "Ab", {0x3062}},
        {"control byte ends a sequence", "\x1b[1;\r", {kbEnter}},
        {"Esc starts afresh inside a sequence", "\x1b[12\x1b[A", {kbUp}},
        {"huge numbers", "\x1b[99999999999999999999~a", {0x1E61}},
        {"alt with a control key", "\x1b\x01q", {0x1071}},
        {"sideways wheel report", "\x1b[<66;3;3Mq", {0x1071}},
        {"SGR mouse with too few fields", "\x1b[<0;3Mq", {0x1071}},
        {"invalid UTF-8 lead",
         "\xff"
         "a",
         {0x1E61}},
        {"truncated UTF-8",
         "\xc3"
         "a",
         {0x1E61}},
        {"lone continuation byte",
         "\x80"
         "a",
         {0x1E61}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyCodes(Decode(c.bytes)), c.keys);
    }
}

TEST(InputDecoderTest, RandomBytesNeverStallTheDecoder) {
    // A fixed seed gives the same bytes on each run, so the round number in a failure message is
    // enough to repeat it.
    uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round) {
        TInputDecoder decoder;
        std::string junk;
        for (int i = 0; i < 300; ++i) {
            // Unsigned arithmetic wraps round by definition, which the generator relies on.
            seed = seed * 1103515245 + 12345;
            // Plenty of Esc, '[', digits and ';' to reach the deep states.
            static const char kAlphabet[] = "\x1b\x1b[[O;;<0123456789M~mAZ\xc3\xa9\x80\xff\x07";
            // Taken from the higher bits, as the low bits of such a generator repeat after short
            // periods.
            uint8_t pick = static_cast<uint8_t>(seed >> 16);
            // Half of the picks choose from the alphabet, without its terminating zero, and the
            // other half go in as raw bytes from 128 to 255.
            junk += pick < 128 ? kAlphabet[pick % (sizeof kAlphabet - 1)] : static_cast<char>(pick);
        }
        decoder.Feed(junk, 0);
        // Ends whatever sequence the junk left open, and the Drain after it empties the queue, so
        // that the cursor key below is judged by itself.
        decoder.Timeout(1000);
        Drain(decoder);
        decoder.Feed("\x1b[A", 2000);
        std::vector<TEvent> events = Drain(decoder);
        ASSERT_FALSE(events.empty()) << "round " << round;
        EXPECT_EQ(events.back().what, evKeyDown);
        // Looks at the last event, so the check is that the key gets through and ends the list.
        EXPECT_EQ(events.back().keyDown.keyCode, kbUp) << "round " << round;
        EXPECT_EQ(decoder.PendingDeadline(), TInputDecoder::kNoDeadline);
    }
}

TEST(InputDecoderTest, Utf8InputBecomesCodePage437AndText) {
    struct TCase {
        const char* name;
        std::string bytes;
        // A character of the code page comes as its byte with a zero scan code, as 0x0082 for e
        // acute. One that has no such key comes with code 0 and is told by its text alone.
        std::vector<uint16_t> keys;
        std::u32string text;  // what each key types
    };
    // The smiling face is byte 1 of the code page, which as a key code would look like a control
    // character, so it too comes as text. An over-long form and Alt with a non-ASCII character
    // give no event at all, not even one with an empty code.
    const std::vector<TCase> cases = {
        {"e acute", "\xc3\xa9", {0x0082}, U"\u00e9"},
        {"A umlaut", "\xc3\x84", {0x008E}, U"\u00c4"},
        {"sharp s", "\xc3\x9f", {0x00E1}, U"\u00df"},
        {"no-break space", "\xc2\xa0", {0x00FF}, U"\u00a0"},
        {"light shade", "\xe2\x96\x91", {0x00B0}, U"\u2591"},
        {"pound, then a letter", "\xc2\xa3z", {0x009C, 0x2C7A}, U"\u00a3z"},
        // No key of the code page: only the text, for the names of files.
        {"euro: not in the code page", "\xe2\x82\xac", {0}, U"\u20ac"},
        {"emoji", "\xf0\x9f\x98\x80", {0}, U"\U0001F600"},
        {"smiling face: a picture of a control code", "\xe2\x98\xba", {0}, U"\u263a"},
        {"over-long e acute", "\xe0\x83\xa9", {}, U""},
        {"alt with e acute", "\x1b\xc3\xa9", {}, U""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TEvent> events = Decode(c.bytes);
        EXPECT_EQ(KeyCodes(events), c.keys);
        std::u32string text;
        for (const TEvent& e : events) {
            text += e.keyDown.text;
            EXPECT_FALSE(e.keyDown.pasted);
        }
        EXPECT_EQ(text, c.text);
    }

    TInputDecoder decoder;
    decoder.Feed("\xc3", 0);
    // The lead byte waits for the rest of its character, which may come in another read.
    EXPECT_TRUE(Drain(decoder).empty());
    decoder.Feed("\xa9", 5);
    EXPECT_EQ(KeyCodes(Drain(decoder)), std::vector<uint16_t>{0x0082});
}

// Alt as xterm sends it: an Esc prefix once asked for, its "other keys" sequences, and outside
// UTF-8 the eighth bit of the byte (its meta mode).
TEST(InputDecoderTest, AltInXtermMetaModes) {
    struct TCase {
        const char* name;
        std::string bytes;
        // Chooses the decoder's mode: the same high byte is part of a character in UTF-8 and a
        // letter with Alt outside it.
        bool utf8;
        std::vector<uint16_t> keys;
    };
    // Outside UTF-8, clearing the eighth bit gives the key: F8 is 'x' (78) with Alt, and A9 is a
    // closing bracket, which has no Alt code and is dropped, while the E9 after it is Alt-I. The
    // two extended forms order their numbers differently: "27;3;120~" has the modifier before the
    // character, "103;3u" has it after. 55296 and 57343 are the first and last surrogate.
    const std::vector<TCase> cases = {
        {"eighth bit: Alt-X", "\xf8", false, {kbAltX}},
        {"eighth bit: Alt-O, Alt-S, then a",
         "\xef\xf3"
         "a",
         false,
         {kbAltO, kbAltS, 0x1E61}},
        {"eighth bit with a digit", "\xb1", false, {0x7800}},
        {"eighth bit with no Alt key: dropped", "\xa9\xe9", false, {0x1700}},
        {"Esc prefix in UTF-8", "\x1bx", true, {kbAltX}},
        {"eighth bit in UTF-8 is a character", "\xc3\xb8", true, {0}},
        {"other keys: Alt-x", "\x1b[27;3;120~", true, {kbAltX}},
        {"other keys: Alt-Shift-O", "\x1b[27;4;79~", true, {kbAltO}},
        {"other keys: Ctrl-a", "\x1b[27;5;97~", true, {0x1E01}},
        {"other keys: Shift-Tab", "\x1b[27;2;9~", true, {kbShiftTab}},
        {"other keys: Enter", "\x1b[27;5;13~", true, {kbEnter}},
        {"CSI u: Alt-g", "\x1b[103;3u", true, {kbAltG}},
        {"CSI u: a plain letter", "\x1b[122u", true, {0x2C7A}},
        {"CSI u: Alt with a non-letter: nothing", "\x1b[233;3u", true, {}},
        {"CSI u: surrogates are no characters", "\x1b[55296u\x1b[57343u", true, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyCodes(Decode(c.bytes, c.utf8)), c.keys);
    }
}

std::string X10(int code, int x, int y) {
    // The legacy form adds 32 to the button code and to positions counted from 1, so a position
    // from 0 gets 33: column 9 is sent as byte 42. One byte per value means that 222 is the
    // largest position it can carry.
    return std::string("\x1b[M") + static_cast<char>(32 + code) + static_cast<char>(33 + x) +
           static_cast<char>(33 + y);
}

TEST(InputDecoderTest, SgrMousePressDragRelease) {
    TInputDecoder decoder;
    // SGR reports count from 1 and events from 0, so 10;5 becomes {9, 4}. Adding 32 to the button
    // marks a move with that button held, and a final small m marks the release.
    decoder.Feed("\x1b[<0;10;5M", 0);
    decoder.Feed("\x1b[<32;11;5M", 10);
    decoder.Feed("\x1b[<32;12;6M", 20);
    decoder.Feed("\x1b[<0;12;6m", 30);
    std::vector<TEvent> events = Drain(decoder);
    ASSERT_EQ(events.size(), 4u);

    EXPECT_EQ(events[0].what, evMouseDown);
    EXPECT_EQ(events[0].mouse.where, (TPoint{9, 4}));
    EXPECT_EQ(events[0].mouse.buttons, mbLeftButton);
    EXPECT_FALSE(events[0].mouse.doubleClick);

    EXPECT_EQ(events[1].what, evMouseMove);
    EXPECT_EQ(events[1].mouse.where, (TPoint{10, 4}));
    EXPECT_EQ(events[1].mouse.buttons, mbLeftButton);
    EXPECT_EQ(events[2].mouse.where, (TPoint{11, 5}));

    EXPECT_EQ(events[3].what, evMouseUp);
    EXPECT_EQ(events[3].mouse.where, (TPoint{11, 5}));
    // The buttons are those still held after the event, hence none, although the report names the
    // left one.
    EXPECT_EQ(events[3].mouse.buttons, 0);
}

TEST(InputDecoderTest, SgrMouseButtonsModifiersAndWideScreens) {
    TInputDecoder decoder;
    decoder.Feed("\x1b[<2;1;1M", 0);  // right press in the top left cell
    decoder.Feed("\x1b[<1;4;4M", 0);  // middle press: not ours
    decoder.Feed("\x1b[<1;4;4m", 0);
    decoder.Feed("\x1b[<2;1;1m", 0);
    // 20 is 16 for Ctrl plus 4 for Shift plus 0 for the left button. Column 300 would not fit into
    // a byte of the legacy form.
    decoder.Feed("\x1b[<20;300;120M", 0);  // ctrl+shift left press, far right
    std::vector<TEvent> events = Drain(decoder);
    // Five reports make three events, because the press and release of the middle button give
    // none.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].what, evMouseDown);
    EXPECT_EQ(events[0].mouse.buttons, mbRightButton);
    EXPECT_EQ(events[0].mouse.where, (TPoint{0, 0}));
    EXPECT_EQ(events[1].what, evMouseUp);
    EXPECT_EQ(events[2].what, evMouseDown);
    EXPECT_EQ(events[2].mouse.buttons, mbLeftButton);
    EXPECT_EQ(events[2].mouse.where, (TPoint{299, 119}));
    EXPECT_EQ(events[2].mouse.shiftState, kbShift | kbCtrlShift);
}

// The release report that goes with a press report.
std::string ReleaseOf(std::string press) {
    // Byte 2, after Esc and the bracket, tells the two forms apart: '<' in SGR and 'M' in the
    // legacy form.
    if (press[2] == '<') {
        press.back() = 'm';
    } else {
        // Code 3 is the legacy release, which does not say which button was let go.
        press[3] = static_cast<char>(32 + 3);
    }
    return press;
}

TEST(InputDecoderTest, DoubleClickIsSecondPressOnTheSameCellInTime) {
    struct TPress {
        std::string report;
        int64_t ms;
        bool doubleClick;
    };
    struct TCase {
        const char* name;
        std::vector<TPress> presses;
    };
    // The limit is inclusive: a second press exactly this long after the first is still double,
    // one millisecond more is not.
    const int64_t limit = TInputDecoder::kDoubleClickMs;
    // A double click uses up both of its presses, so the third starts a new pair and the fourth is
    // double again. The cell and the button have to match as well as the time.
    const std::vector<TCase> cases = {
        {"quick second press", {{"\x1b[<0;5;5M", 0, false}, {"\x1b[<0;5;5M", 200, true}}},
        {"at the limit", {{"\x1b[<0;5;5M", 0, false}, {"\x1b[<0;5;5M", limit, true}}},
        {"too late", {{"\x1b[<0;5;5M", 0, false}, {"\x1b[<0;5;5M", limit + 1, false}}},
        {"another cell", {{"\x1b[<0;5;5M", 0, false}, {"\x1b[<0;6;5M", 100, false}}},
        {"another button", {{"\x1b[<2;5;5M", 0, false}, {"\x1b[<0;5;5M", 100, false}}},
        {"a third press starts again",
         {{"\x1b[<0;5;5M", 0, false},
          {"\x1b[<0;5;5M", 100, true},
          {"\x1b[<0;5;5M", 200, false},
          {"\x1b[<0;5;5M", 300, true}}},
        {"legacy reports", {{X10(0, 7, 3), 0, false}, {X10(0, 7, 3), 150, true}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInputDecoder decoder;
        for (const TPress& press : c.presses) {
            decoder.Feed(press.report, press.ms);
            // Without the release, the first button would still count as held when the second
            // press arrives.
            decoder.Feed(ReleaseOf(press.report), press.ms + 1);  // let go before the next
            std::vector<TEvent> events = Drain(decoder);
            ASSERT_FALSE(events.empty());
            // The press is the first event of each round; the release that follows it is drained
            // with it so that it does not show up in the next round.
            EXPECT_EQ(events[0].what, evMouseDown);
            EXPECT_EQ(events[0].mouse.doubleClick, press.doubleClick) << "at " << press.ms;
        }
    }
}

TEST(InputDecoderTest, LegacyMouseReports) {
    TInputDecoder decoder;
    decoder.Feed(X10(0, 9, 4), 0);     // left press
    decoder.Feed(X10(32, 10, 4), 0);   // drag
    decoder.Feed(X10(3, 10, 4), 0);    // release (the button is not told)
    decoder.Feed(X10(2, 150, 40), 0);  // right press: raw bytes above 127, not UTF-8
    decoder.Feed(X10(64, 1, 1), 0);    // wheel
    // A column byte of 16 is below the lowest valid value, 33. The report is dropped with all
    // three of its data bytes, so the '!' is not typed and the z after it is decoded normally.
    decoder.Feed(std::string("\x1b[M") + " " + '\x10' + "!", 0);  // column the terminal lost
    decoder.Feed("z", 0);
    std::vector<TEvent> events = Drain(decoder);
    // Seven inputs give six events, since the broken report yields none.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].what, evMouseDown);
    EXPECT_EQ(events[0].mouse.where, (TPoint{9, 4}));
    EXPECT_EQ(events[0].mouse.buttons, mbLeftButton);
    EXPECT_EQ(events[1].what, evMouseMove);
    EXPECT_EQ(events[1].mouse.buttons, mbLeftButton);
    EXPECT_EQ(events[2].what, evMouseUp);
    EXPECT_EQ(events[2].mouse.buttons, 0);
    EXPECT_EQ(events[3].what, evMouseDown);
    EXPECT_EQ(events[3].mouse.buttons, mbRightButton);
    // Column 150 travels as byte 183, which would be a stray continuation byte if the decoder read
    // it as UTF-8.
    EXPECT_EQ(events[3].mouse.where, (TPoint{150, 40}));
    EXPECT_EQ(events[4].what, evMouseWheel);
    EXPECT_EQ(events[4].mouse.wheel, -1);
    EXPECT_EQ(events[5].what, evKeyDown);
    EXPECT_EQ(events[5].keyDown.keyCode, 0x2C7A);
}

TEST(InputDecoderTest, LegacyMouseReportSplitOverReads) {
    TInputDecoder decoder;
    std::string report = X10(0, 2, 2);
    // Cuts after the button byte. The three data bytes are counted, not ended by a final
    // character, so the decoder must remember across reads how many are missing.
    decoder.Feed(report.substr(0, 4), 0);
    EXPECT_NE(decoder.PendingDeadline(), TInputDecoder::kNoDeadline);
    decoder.Feed(report.substr(4), 10);
    std::vector<TEvent> events = Drain(decoder);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].mouse.where, (TPoint{2, 2}));
}

TEST(InputDecoderTest, WheelNotches) {
    struct TCase {
        const char* name;
        std::string bytes;
        std::vector<int> notches;  // one wheel event each
        TPoint where;
    };
    // Codes 64 and 65 are up and down, and 81 is 65 plus 16 for Ctrl, which does not change the
    // direction. 66 and 67 turn sideways and are ignored, as is a release report, since a notch
    // has no release.
    const std::vector<TCase> cases = {
        {"SGR up", "\x1b[<64;10;5M", {-1}, {9, 4}},
        {"SGR down", "\x1b[<65;10;5M", {1}, {9, 4}},
        {"SGR down with Ctrl", "\x1b[<81;2;3M", {1}, {1, 2}},
        {"three notches down", "\x1b[<65;1;1M\x1b[<65;1;1M\x1b[<65;1;1M", {1, 1, 1}, {0, 0}},
        {"legacy up", X10(64, 4, 6), {-1}, {4, 6}},
        {"legacy down", X10(65, 4, 6), {1}, {4, 6}},
        {"sideways: nothing", "\x1b[<66;1;1M\x1b[<67;1;1M", {}, {0, 0}},
        {"a release report of the wheel: nothing", "\x1b[<64;1;1m", {}, {0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TEvent> events = Decode(c.bytes);
        std::vector<int> notches;
        for (const TEvent& e : events) {
            EXPECT_EQ(e.what, evMouseWheel);
            EXPECT_EQ(e.mouse.where, c.where);
            notches.push_back(e.mouse.wheel);
        }
        EXPECT_EQ(notches, c.notches);
    }
    // Turning the wheel while a button is held tells the button; a drag goes on after it.
    std::vector<TEvent> events = Decode("\x1b[<0;5;5M\x1b[<65;5;5M\x1b[<32;6;5M");
    ASSERT_EQ(events.size(), 3u);
    // The wheel report carries no button, so this comes from the press that the decoder remembers.
    EXPECT_EQ(events[1].mouse.buttons, mbLeftButton);
    EXPECT_EQ(events[2].what, evMouseMove);
    EXPECT_EQ(events[2].mouse.buttons, mbLeftButton);
}

// A press tells every button held, so that a press while another is held is not taken for
// the left button alone.
TEST(InputDecoderTest, PressWithAnotherButtonHeld) {
    struct TCase {
        const char* name;
        std::string bytes;
        std::vector<uint8_t> pressButtons;  // of each press, in order
    };
    const uint8_t both = mbLeftButton | mbRightButton;
    // The middle button gives no press event of its own, but it is remembered and shows in the
    // next press of another button. The legacy release lets go of all buttons at once. Code 35 is
    // 32 for a move plus 3 for no button, so buttons whose release was lost are forgotten before
    // the next press.
    const std::vector<TCase> cases = {
        {"left while right is held", "\x1b[<2;1;1M\x1b[<0;1;1M", {mbRightButton, both}},
        {"right while left is held", "\x1b[<0;1;1M\x1b[<2;1;1M", {mbLeftButton, both}},
        {"left while the middle is held",
         "\x1b[<1;1;1M\x1b[<0;1;1M",
         {mbLeftButton | mbMiddleButton}},
        {"left after right was let go",
         "\x1b[<2;1;1M\x1b[<2;1;1m\x1b[<0;1;1M",
         {mbRightButton, mbLeftButton}},
        {"left after the middle was let go",
         "\x1b[<1;1;1M\x1b[<1;1;1m\x1b[<0;1;1M",
         {mbLeftButton}},
        {"legacy: left while right is held", X10(2, 1, 1) + X10(0, 1, 1), {mbRightButton, both}},
        {"legacy: the release of all, then left",
         X10(2, 1, 1) + X10(3, 1, 1) + X10(0, 1, 1),
         {mbRightButton, mbLeftButton}},
        {"a drag with nothing held forgets every button",
         "\x1b[<1;1;1M\x1b[<2;1;1M\x1b[<35;2;2M\x1b[<0;1;1M",
         {mbRightButton | mbMiddleButton, mbLeftButton}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> presses;
        // Moves and releases are skipped here; a case lists the buttons of its presses alone.
        for (const TEvent& e : Decode(c.bytes))
            if (e.what == evMouseDown) presses.push_back(e.mouse.buttons);
        EXPECT_EQ(presses, c.pressButtons);
    }
}

TEST(InputDecoderTest, BracketedPasteTypesText) {
    struct TCase {
        const char* name;
        std::string bytes;
        std::u32string pasted;  // the text of the pasted keys
        std::vector<uint16_t> typedAfter;
    };
    // Text between the markers 200~ and 201~ is typed character by character, and control
    // characters are dropped from it: an Esc vanishes and the bytes behind it stay as text. Only
    // the exact end marker closes the paste, so "2010~" is kept. An end marker with no paste open
    // does nothing.
    const std::vector<TCase> cases = {
        {"a word", "\x1b[200~GAME.SV1\x1b[201~", U"GAME.SV1", {}},
        {"UTF-8 characters",
         "\x1b[200~Kopie-\xc3\xa4\xe2\x82\xac\x1b[201~",
         U"Kopie-\u00e4\u20ac",
         {}},
        {"line ends, tabs and Esc left out", "\x1b[200~a\r\nb\tc\x1b\x7f\x1b[201~", U"abc", {}},
        {"Esc and a letter is no Alt key", "\x1b[200~\x1bx\x1b[201~", U"x", {}},
        {"key sequences inside are text", "\x1b[200~\x1b[A\x1b[201~", U"[A", {}},
        {"a near end marker is text", "\x1b[200~\x1b[2010~\x1b[201~", U"[2010~", {}},
        {"empty", "\x1b[200~\x1b[201~", U"", {}},
        {"keys after the end are typed", "\x1b[200~ab\x1b[201~c\x1bx", U"ab", {0x2E63, kbAltX}},
        {"the end marker alone is nothing", "\x1b[201~q", U"", {0x1071}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::u32string pasted;
        std::vector<uint16_t> typed;
        for (const TEvent& e : Decode(c.bytes)) {
            ASSERT_EQ(e.what, evKeyDown);
            if (e.keyDown.pasted) {
                // Pasted and typed keys are collected apart, so this is what checks their order.
                EXPECT_TRUE(typed.empty()) << "a pasted key after a typed one";
                pasted += e.keyDown.text;
            } else {
                typed.push_back(e.keyDown.keyCode);
            }
        }
        EXPECT_EQ(pasted, c.pasted);
        EXPECT_EQ(typed, c.typedAfter);
    }
}

TEST(InputDecoderTest, PasteOverSeveralReadsAndALostEnd) {
    TInputDecoder decoder;
    // The cuts fall inside the start marker, inside the two bytes of a character and inside the
    // end marker, so each of them has to survive a change of read.
    decoder.Feed("\x1b[20", 0);
    decoder.Feed("0~ab\xc3", 10);
    decoder.Feed("\xa4\x1b[2", 20);
    // During a paste the wait is the paste gap counted from the last read, not the Esc delay, even
    // with part of an end marker pending.
    EXPECT_EQ(decoder.PendingDeadline(), 20 + TInputDecoder::kPasteGapMs);
    decoder.Feed("01~", 30);
    std::vector<TEvent> events = Drain(decoder);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[2].keyDown.pasted);
    EXPECT_EQ(events[2].keyDown.keyCode, 0x0084);  // ä of the code page
    EXPECT_EQ(decoder.PendingDeadline(), TInputDecoder::kNoDeadline);

    // An end that never comes: after the gap, keys are keys again.
    decoder.Feed("\x1b[200~x", 100);
    // One millisecond before the gap is over the paste is still open, so the y that follows is
    // pasted too, and its arrival moves the deadline on.
    decoder.Timeout(100 + TInputDecoder::kPasteGapMs - 1);
    decoder.Feed("y", 200);
    decoder.Timeout(200 + TInputDecoder::kPasteGapMs);
    // With the paste given up, Esc and a letter make an Alt key again, where inside a paste the x
    // would have been text.
    decoder.Feed("\x1bx", 2000);
    decoder.Timeout(3000);
    events = Drain(decoder);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[0].keyDown.pasted);
    EXPECT_TRUE(events[1].keyDown.pasted);
    EXPECT_FALSE(events[2].keyDown.pasted);
    EXPECT_EQ(events[2].keyDown.keyCode, kbAltX);
}

}  // namespace
