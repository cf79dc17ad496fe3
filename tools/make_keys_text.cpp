// Writes the editor's keys as a text file, the lines the keys box shows, for the Windows zip.
//
//   make_keys_text FILE
#include <cstdio>
#include <string>

#include "app/keys_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_keys_text FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    // CR LF: the line ends every Windows editor shows as lines.
    std::fputs("TROMEK keys\r\n\r\n", out);
    for (const std::string& line : KeysBoxLines(78))
        std::fprintf(out, "%s\r\n", line.c_str());
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
