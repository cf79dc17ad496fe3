// A list viewer over a TStringList: the list is either owned by the list box or borrowed.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "base/string_list.h"
#include "ui/list_viewer.h"

// The list box's part of a dialog's data record.
struct TListBoxRec {
    TStringList* list = nullptr;
    int selection = 0;
};

class TListBox : public TListViewer {
  public:
    TListBox(const TRect& bounds, int aNumCols, TScrollBar* aVScrollBar);
    ~TListBox() override;

    // Each NewList releases the list the box owned (a borrowed one is left alone), shows the
    // new one, sets the range to its count and focuses item 0 (FocusItem is not called for
    // an empty list: there is no item to focus).
    // An owned list lives until the next NewList, SetData or the end of the list box.
    void NewList(std::unique_ptr<TStringList> list);
    // A borrowed list belongs to the caller and must outlive its use here.
    void NewList(TStringList* borrowed);
    // No list: an empty list box.
    void NewList(std::nullptr_t) { NewList(std::unique_ptr<TStringList>()); }
    // Hands the list back without releasing it (an owned one goes to the caller) and leaves
    // the box empty. focused keeps its value, so the caller can still read the position.
    TStringList* DetachList();
    TStringList* List() const { return list_; }
    bool OwnsList() const { return owned_ != nullptr; }

    // The item's text from the list, cut to maxLen characters; empty outside the list.
    std::string GetText(int item, int maxLen) override;
    bool TextsAreUtf8() const override;

    // A TListBoxRec. SetData takes ownership of the record's list (as NewList with an owned
    // list: the list box releases it later) and focuses the record's selection; GetData gives
    // the list, still the box's, and the focused index.
    size_t DataSize() override { return sizeof(TListBoxRec); }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

  protected:
    std::string_view DrawText(int item, int maxLen, std::string& scratch) override;

  private:
    std::string_view Cut(std::string_view text, int maxLen) const;
    void Show(TStringList* list, std::unique_ptr<TStringList> owned, int selection);

    TStringList* list_ = nullptr;
    std::unique_ptr<TStringList> owned_;
};
