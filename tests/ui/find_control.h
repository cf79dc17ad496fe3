// Finds a dialog's controls as its user does: by the label that names them, by a button's
// title, or by where they stand, so that a test does not depend on where a control stands in
// the insertion order.
#pragma once

#include <string>
#include <string_view>

#include "ui/button.h"
#include "ui/geometry.h"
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

// The topmost subview covering a cell of the group, as a click there would find it.
inline TView* ControlAt(const TGroup& group, TPoint cell) {
    const auto& views = group.Subviews();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if ((*view)->GetBounds().Contains(cell)) return view->get();
    }
    return nullptr;
}

// A control named the way a test table names it: by its label's text, by its title if it is a
// button, or, where it has neither, by a cell it covers.
struct TControlRef {
    const char* label = nullptr;
    const char* button = nullptr;
    TPoint at{-1, -1};

    TView* In(const TGroup& group) const {
        if (label != nullptr) return LabelledControl(group, label);
        if (button != nullptr) return TitledButton(group, button);
        return ControlAt(group, at);
    }
    // What a failure message calls it.
    std::string Name() const {
        if (label != nullptr) return std::string("the control labelled ") + label;
        if (button != nullptr) return std::string("the button ") + button;
        return "the control at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
    }
};
