// The one colour theme: every view asks it for the colour of its role.
#pragma once

#include <cstdint>

enum class TColorRole : uint8_t {
    Desktop,
    MenuNormal,
    MenuShortcut,
    MenuSelected,
    MenuSelectedShortcut,
    MenuDisabled,
    MenuSelectedDisabled,
    StatusNormal,
    StatusShortcut,
    FrameActive,   // frame and title of the dialog that has the focus
    FramePassive,  // frame of a dialog under a nested one
    FrameIcon,     // the close icon
    DialogBackground,
    StaticText,
    LabelNormal,
    LabelSelected,  // the label of the focused control
    LabelShortcut,
    ButtonNormal,
    ButtonDefault,
    ButtonSelected,  // the focused button
    ButtonDisabled,
    ButtonShortcut,
    ButtonShadow,
    ClusterNormal,
    ClusterSelected,  // the cluster that has the focus
    ClusterShortcut,
    ClusterDisabled,
    InputNormal,
    InputSelected,  // the selected part of the text
    InputArrows,    // the scroll arrows at the edges
    ListNormal,
    ListFocused,   // the focused item while the list has the focus
    ListSelected,  // the focused item while the list does not have the focus
    ListDivider,
    ScrollBarPage,
    ScrollBarControls,
    InfoPane,
    MessageBoxBackground,
    MessageBoxFrame,
    MessageBoxText,
    Shadow,
};

// The colour byte (background << 4 | foreground) of a role.
uint8_t ThemeColor(TColorRole role);
