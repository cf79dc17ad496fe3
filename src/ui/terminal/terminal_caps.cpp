#include "ui/terminal/terminal_caps.h"

#include <unistd.h>

// ncurses last: its macros would clash with names above.
#include <curses.h>
#include <term.h>

namespace {

std::string Str(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return std::string();
    return s;
}

bool Flag(const char* name) {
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
    const char* s = tiparm(cap.c_str(), p1, p2);
    return s != nullptr ? WithoutPadding(s) : std::string();
}

TTerminalCaps CurrentTerminalCaps() {
    TTerminalCaps c;
    c.cup = Str("cup");
    c.hpa = Str("hpa");
    c.vpa = Str("vpa");
    c.cuf = Str("cuf");
    c.cub = Str("cub");
    c.cuu = Str("cuu");
    c.cud = Str("cud");
    c.cuf1 = WithoutPadding(Str("cuf1"));
    c.cub1 = WithoutPadding(Str("cub1"));
    c.cuu1 = WithoutPadding(Str("cuu1"));
    c.cud1 = WithoutPadding(Str("cud1"));
    c.cr = WithoutPadding(Str("cr"));
    c.home = WithoutPadding(Str("home"));
    c.clear = WithoutPadding(Str("clear"));
    c.el = WithoutPadding(Str("el"));
    c.ech = Str("ech");
    c.rep = Str("rep");
    c.sgr0 = WithoutPadding(Str("sgr0"));
    c.setaf = Str("setaf");
    c.setab = Str("setab");
    c.bold = WithoutPadding(Str("bold"));
    c.rev = WithoutPadding(Str("rev"));
    c.civis = WithoutPadding(Str("civis"));
    c.cnorm = WithoutPadding(Str("cnorm"));
    c.cvvis = WithoutPadding(Str("cvvis"));
    c.Ss = Str("Ss");
    c.Se = WithoutPadding(Str("Se"));
    c.smacs = WithoutPadding(Str("smacs"));
    c.rmacs = WithoutPadding(Str("rmacs"));
    c.acsc = Str("acsc");
    c.enacs = WithoutPadding(Str("enacs"));
    c.smam = WithoutPadding(Str("smam"));
    c.rmam = WithoutPadding(Str("rmam"));
    const int colors = tigetnum("colors");
    c.colors = colors > 0 && !c.setaf.empty() && !c.setab.empty() ? colors : 0;
    c.am = Flag("am");
    c.xenl = Flag("xenl");
    c.bce = Flag("bce");
    return c;
}

std::optional<TTerminalCaps> LoadTerminalCaps(const std::string& term) {
    TERMINAL* saved = cur_term;
    int error = 0;
    // The descriptor serves only to ask for a size; the entry comes from the database.
    if (setupterm(term.c_str(), STDERR_FILENO, &error) != OK) {
        set_curterm(saved);
        return std::nullopt;
    }
    TTerminalCaps caps = CurrentTerminalCaps();
    TERMINAL* loaded = set_curterm(saved);
    if (loaded != nullptr && loaded != saved) del_curterm(loaded);
    return caps;
}
