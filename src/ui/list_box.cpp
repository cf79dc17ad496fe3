/*
 * Connects a list viewer to a string list that it either owns or borrows. list_ is the pointer
 * used for reading, and owned_ holds the same pointer only when the box must release it. NewList
 * and SetData both go through Show, which settles ownership before it resets the range and focus.
 */
#include "ui/list_box.h"

#include <cstring>

#include "ui/utf8_text.h"

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aVScrollBar)
    : TListViewer(bounds, aNumCols, aVScrollBar) {}

TListBox::~TListBox() = default;

void TListBox::Show(TStringList* list, std::unique_ptr<TStringList> owned, int selection) {
    // GetData followed by SetData brings back the pointer owned_ already holds. Releasing the
    // second owner and moving the first one over keeps the list from being deleted twice or while
    // shown.
    if (owned_ != nullptr && owned_.get() == list) {
        // The list the box already owns, given again: it stays owned.
        owned.release();
        owned.swap(owned_);
    }
    // The old list goes only after the new one is in place, so nothing reads a released list.
    std::unique_ptr<TStringList> old = std::move(owned_);
    owned_ = std::move(owned);
    list_ = list;
    focused = 0;
    topItem = 0;
    // The range comes before the focus, because FocusItemNum clamps to it and does nothing when it
    // is 0.
    SetRange(list_ != nullptr ? list_->Count() : 0);
    FocusItemNum(selection);
    DrawView();
}

void TListBox::NewList(std::unique_ptr<TStringList> list) {
    TStringList* p = list.get();
    Show(p, std::move(list), 0);
}

void TListBox::NewList(TStringList* borrowed) {
    Show(borrowed, nullptr, 0);
}

TStringList* TListBox::DetachList() {
    TStringList* list = list_;
    owned_.release();  // the caller has it now
    list_ = nullptr;
    // SetRange(0) resets focused to 0, so the position is saved around it. list_ is already null
    // by then, so its redraw reads no detached list.
    const int keep = focused;
    SetRange(0);
    focused = keep;
    return list;
}

std::string TListBox::GetText(int item, int maxLen) {
    if (list_ == nullptr || item < 0 || item >= list_->Count() || maxLen <= 0) return std::string();
    return std::string(Cut(list_->GetText(item), maxLen));
}

std::string_view TListBox::DrawText(int item, int maxLen, std::string& scratch) {
    if (list_ == nullptr || item < 0 || item >= list_->Count() || maxLen <= 0) return {};
    return Cut(list_->TextView(item, scratch), maxLen);
}

bool TListBox::TextsAreUtf8() const {
    return list_ != nullptr && list_->Utf8();
}

// Callers pass a positive maxLen; a negative one would turn into a huge size_t and cut nothing.
std::string_view TListBox::Cut(std::string_view text, int maxLen) const {
    if (TextsAreUtf8()) return Utf8Head(text, maxLen);
    return text.substr(0, static_cast<size_t>(maxLen));
}

void TListBox::GetData(void* rec) {
    TListBoxRec r{};
    r.list = list_;
    r.selection = focused;
    std::memcpy(rec, &r, sizeof r);
}

void TListBox::SetData(const void* rec) {
    TListBoxRec r{};
    std::memcpy(&r, rec, sizeof r);
    Show(r.list, std::unique_ptr<TStringList>(r.list), r.selection);
}
