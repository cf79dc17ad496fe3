#include "ui/theme.h"

#include <array>
#include <cstddef>

namespace {

// The classic look: a blue desktop, a grey menu bar and status line, grey dialogs.
// Colours: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey,
// 8 dark grey, 9 light blue, A light green, B light cyan, C light red, D light magenta,
// E yellow, F white.
constexpr std::array<uint8_t, static_cast<std::size_t>(TColorRole::Shadow) + 1> Colors = {
    0x17,  // Desktop: light grey pattern on blue
    0x70,  // MenuNormal
    0x74,  // MenuShortcut
    0x20,  // MenuSelected
    0x24,  // MenuSelectedShortcut
    0x78,  // MenuDisabled
    0x28,  // MenuSelectedDisabled
    0x70,  // StatusNormal
    0x74,  // StatusShortcut
    0x7F,  // FrameActive
    0x78,  // FramePassive
    0x7A,  // FrameIcon
    0x70,  // DialogBackground
    0x70,  // StaticText
    0x70,  // LabelNormal
    0x7F,  // LabelSelected
    0x7E,  // LabelShortcut
    0x20,  // ButtonNormal
    0x2B,  // ButtonDefault
    0x2F,  // ButtonSelected
    0x78,  // ButtonDisabled
    0x2E,  // ButtonShortcut
    0x08,  // ButtonShadow
    0x30,  // ClusterNormal
    0x3F,  // ClusterSelected
    0x3E,  // ClusterShortcut
    0x38,  // ClusterDisabled
    0x1F,  // InputNormal
    0x2F,  // InputSelected
    0x1A,  // InputArrows
    0x30,  // ListNormal
    0x2F,  // ListFocused
    0x3E,  // ListSelected
    0x31,  // ListDivider
    0x31,  // ScrollBarPage
    0x13,  // ScrollBarControls
    0x1E,  // InfoPane: yellow on blue
    0x4F,  // MessageBoxBackground
    0x4F,  // MessageBoxFrame
    0x4F,  // MessageBoxText
    0x08,  // Shadow
};

}  // namespace

uint8_t ThemeColor(TColorRole role) {
    return Colors[static_cast<std::size_t>(role)];
}
