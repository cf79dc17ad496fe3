// Finds a dialog's controls as its user does: by the label that names them or by a button's
// title, so that a test does not depend on where a control stands in the insertion order.
#pragma once

#include <string_view>

#include "ui/button.h"
#include "ui/group.h"
#include "ui/label.h"

// The control that the group's label with this text (hot-key marks included) names; nullptr
// when no label of the group has that text.
inline TView* LabelledControl(const TGroup& group, std::string_view text) {
    for (const auto& view : group.Subviews()) {
        const auto* label = dynamic_cast<const TLabel*>(view.get());
        if (label != nullptr && label->Text() == text) return label->link;
    }
    return nullptr;
}

// The group's button with this title (hot-key marks included); nullptr when there is none.
inline TButton* TitledButton(const TGroup& group, std::string_view title) {
    for (const auto& view : group.Subviews()) {
        auto* button = dynamic_cast<TButton*>(view.get());
        if (button != nullptr && button->Title() == title) return button;
    }
    return nullptr;
}
