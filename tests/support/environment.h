// A test's own value of an environment variable, the previous one put back when it ends.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// The variable that moves the program's state directory, and with it the backups.
#ifdef _WIN32
inline constexpr const char* StateHomeVariable = "LOCALAPPDATA";
#else
inline constexpr const char* StateHomeVariable = "XDG_STATE_HOME";
#endif

#ifdef _WIN32
// The process's environment itself, which the program reads (the C library keeps a copy of its
// own); declared here, as windows.h would bring macros named as the program's functions.
extern "C" __declspec(dllimport) int __stdcall SetEnvironmentVariableA(const char*, const char*);
extern "C" __declspec(dllimport) unsigned long __stdcall GetEnvironmentVariableA(const char*, char*,
                                                                                 unsigned long);
#endif

class TEnvironmentVariable {
  public:
    // value nullopt: the variable removed for the while.
    TEnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
#ifdef _WIN32
        char old[32768];
        const unsigned long length = ::GetEnvironmentVariableA(name, old, sizeof old);
        if (length > 0 && length < sizeof old) previous_ = std::string(old, length);
#else
        if (const char* old = std::getenv(name)) previous_ = old;
#endif
        Set(value);
    }
    ~TEnvironmentVariable() {
        Set(previous_);
    }
    TEnvironmentVariable(const TEnvironmentVariable&) = delete;
    TEnvironmentVariable& operator=(const TEnvironmentVariable&) = delete;

  private:
    void Set(const std::optional<std::string>& value) const {
#ifdef _WIN32
        ::SetEnvironmentVariableA(name_.c_str(), value ? value->c_str() : nullptr);
#else
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
#endif
    }

    std::string name_;
    std::optional<std::string> previous_;
};
