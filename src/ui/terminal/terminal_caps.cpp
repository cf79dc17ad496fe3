/*
 * Queries go to ncurses' current terminal, a process-wide setting, so one must be set up before
 * the lookups run. Strings are copied out of ncurses and lose their delay marks either at once or,
 * when they take parameters, after expansion. A terminal type can also be loaded by name, which
 * swaps the current terminal for the length of the read and then puts the caller's back.
 */
#include "ui/terminal/terminal_caps.h"

#include <unistd.h>

// ncurses last: its macros would clash with names above.
#include <curses.h>
#include <term.h>

namespace {

std::string Str(const char* name) {
    char* s = tigetstr(name);
    // tigetstr gives null for an absent capability and -1 for a name that is not a string
    // capability; both become empty.
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return std::string();
    return s;
}

bool Flag(const char* name) {
    // An unknown name gives -1, which must not count as set.
    return tigetflag(name) > 0;
}

// terminfo's "$<5>" and "$<2*/>" ask for delays that only slow hardware terminals needed.
std::string WithoutPadding(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
            const size_t end = s.find('>', i);
            if (end != std::string::npos) {
                // The loop's own step then passes the '>': "ab$<5>c" becomes "abc". A "$<" that is
                // never closed stays as ordinary text.
                i = end;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

}  // namespace

std::string TTerminalCaps::Expand(const std::string& cap, int p1, int p2) {
    if (cap.empty()) return std::string();
    // tiparm's result lies in a buffer that its next call reuses, so it is copied before
    // returning.
    const char* s = tiparm(cap.c_str(), p1, p2);
    return s != nullptr ? WithoutPadding(s) : std::string();
}

std::string TerminfoString(const char* name) {
    return WithoutPadding(Str(name));
}

TTerminalCaps CurrentTerminalCaps() {
    TTerminalCaps c;
    // Strings with parameters keep their padding marks until Expand; the others lose them now.
    struct TEntry {
        const char* name;
        std::string TTerminalCaps::*member;
        bool parameters;
    };
    // acsc takes no parameters but is marked true to stay untouched: it is a table of character
    // pairs, where "$<" could be data.
    static constexpr TEntry kEntries[] = {
        {"cup", &TTerminalCaps::cup, true},      {"hpa", &TTerminalCaps::hpa, true},
        {"vpa", &TTerminalCaps::vpa, true},      {"cuf", &TTerminalCaps::cuf, true},
        {"cub", &TTerminalCaps::cub, true},      {"cuu", &TTerminalCaps::cuu, true},
        {"cud", &TTerminalCaps::cud, true},      {"cuf1", &TTerminalCaps::cuf1, false},
        {"cub1", &TTerminalCaps::cub1, false},   {"cuu1", &TTerminalCaps::cuu1, false},
        {"cud1", &TTerminalCaps::cud1, false},   {"cr", &TTerminalCaps::cr, false},
        {"home", &TTerminalCaps::home, false},   {"clear", &TTerminalCaps::clear, false},
        {"el", &TTerminalCaps::el, false},       {"ech", &TTerminalCaps::ech, true},
        {"rep", &TTerminalCaps::rep, true},      {"sgr0", &TTerminalCaps::sgr0, false},
        {"setaf", &TTerminalCaps::setaf, true},  {"setab", &TTerminalCaps::setab, true},
        {"bold", &TTerminalCaps::bold, false},   {"rev", &TTerminalCaps::rev, false},
        {"civis", &TTerminalCaps::civis, false}, {"cnorm", &TTerminalCaps::cnorm, false},
        {"cvvis", &TTerminalCaps::cvvis, false}, {"Ss", &TTerminalCaps::Ss, true},
        {"Se", &TTerminalCaps::Se, false},       {"smacs", &TTerminalCaps::smacs, false},
        {"rmacs", &TTerminalCaps::rmacs, false}, {"acsc", &TTerminalCaps::acsc, true},
        {"enacs", &TTerminalCaps::enacs, false}, {"smam", &TTerminalCaps::smam, false},
        {"rmam", &TTerminalCaps::rmam, false},
    };
    for (const TEntry& e : kEntries)
        c.*e.member = e.parameters ? Str(e.name) : TerminfoString(e.name);
    const int colors = tigetnum("colors");
    // tigetnum is negative when the number is absent. Colours count only if both foreground and
    // background can be set.
    c.colors = colors > 0 && !c.setaf.empty() && !c.setab.empty() ? colors : 0;
    c.am = Flag("am");
    c.xenl = Flag("xenl");
    c.bce = Flag("bce");
    return c;
}

std::optional<TTerminalCaps> LoadTerminalCaps(const std::string& term) {
    TERMINAL* saved = cur_term;
    // Given somewhere to store the error, setupterm returns on failure; with a null pointer it
    // would end the process.
    int error = 0;
    // The descriptor serves only to ask for a size; the entry comes from the database.
    if (setupterm(term.c_str(), STDERR_FILENO, &error) != OK) {
        set_curterm(saved);
        return std::nullopt;
    }
    TTerminalCaps caps = CurrentTerminalCaps();
    TERMINAL* loaded = set_curterm(saved);
    // The strings in caps are copies, so the entry can be freed. Freeing saved would leave ncurses
    // with a dangling current terminal.
    if (loaded != nullptr && loaded != saved) del_curterm(loaded);
    return caps;
}
