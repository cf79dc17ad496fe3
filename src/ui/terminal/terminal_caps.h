// What a terminal can do, read from its terminfo entry through ncurses' terminfo layer: the
// strings that move the cursor, erase, repeat, set colours and attributes, and the flags that
// say how its margins and erasing behave.
#pragma once

#include <optional>
#include <string>

struct TTerminalCaps {
    // Parameterised strings as terminfo holds them (padding included); empty when missing.
    std::string cup, hpa, vpa, cuf, cub, cuu, cud;  // moves with a parameter
    std::string cuf1, cub1, cuu1, cud1, cr, home;   // moves by one, carriage return, home
    std::string clear, el, ech, rep;                // erasing and repeating
    std::string sgr0, setaf, setab, bold, rev;      // renditions
    std::string civis, cnorm, cvvis, Ss, Se;        // the cursor's visibility and shape
    std::string smacs, rmacs, acsc, enacs;          // the line-drawing set
    std::string smam, rmam;                         // automatic margins on and off
    int colors = 0;                                 // 0 when the terminal has none
    bool am = false;                                // writing the last column wraps
    bool xenl = false;  // ... only when the next character comes (else the last cell scrolls)
    bool bce = false;   // erasing fills with the current background colour

    // A capability expanded with its parameters (tiparm), without terminfo's padding marks.
    static std::string Expand(const std::string& cap, int p1 = 0, int p2 = 0);
};

// A string capability of the terminal ncurses has set up, without padding marks (which only
// slow serial terminals needed), for writing as it is; empty when the terminal has none.
std::string TerminfoString(const char* name);
// The capabilities of the terminal ncurses has set up (setupterm).
TTerminalCaps CurrentTerminalCaps();
// Loads the terminfo entry of a terminal type on its own; nothing when there is none.
std::optional<TTerminalCaps> LoadTerminalCaps(const std::string& term);
