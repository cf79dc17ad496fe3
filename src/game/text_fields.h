// Conversions between the save file's fixed-width text fields (characters, a NUL, NUL padding)
// and strings. Bytes are taken as they are (code page 437), without translation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of field up to the first NUL, stopping also at width bytes and at capacity
// characters, whichever comes first.
std::string NulToStr(const uint8_t* field, size_t width, size_t capacity);

// Stores the characters of s and one NUL at dest (s.size() + 1 bytes, which dest must have room
// for); the bytes after the NUL keep their values. Callers that want NUL padding clear dest first.
void StrToNul(const std::string& s, uint8_t* dest);
