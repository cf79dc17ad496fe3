/*
 * Maps a nation code to its name with a fixed switch. The codes have gaps, so 0 or 4, for example,
 * takes the default branch and gives a displayable text rather than an error.
 */
#include "equipment/nation_names.h"

std::string NationName(uint8_t code) {
    switch (code) {
        case 2:
            return "Belgian";
        case 3:
            return "Bulgarian";
        case 7:
            return "French";
        case 8:
            return "German";
        case 9:
            return "Greek";
        case 10:
            return "American";
        case 13:
            return "Italian";
        case 15:
            return "Norwegian";
        case 16:
            return "Polish";
        case 20:
            return "Soviet";
        case 23:
            return "British";
        case 24:
            return "Yugoslav";
        default:
            return "Unknown nation";
    }
}
