// Lists: one column of items with a focused one, tied to a vertical scroll bar.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

class TScrollBar;

// Up, Down, PgUp, PgDn, Home, End and the mouse move the focus; a double click or Space
// selects the focused item (SelectItem).
class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, TScrollBar* vScrollBar);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  TPalette GetPalette() const override;
  void ChangeBounds(const TRect& bounds) override;

  // The text of an item in code page 437.
  virtual std::string GetText(int item, int maxLen) = 0;
  virtual void FocusItem(int item);
  // Broadcasts cmListItemSelected to the owner.
  virtual void SelectItem(int item);
  void SetRange(int range);

  int Range = 0;
  int Focused = 0;
  int TopItem = 0;
  TScrollBar* VScrollBar;
};

// A list of texts; its data item is the index of the focused one.
class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, TScrollBar* vScrollBar);

  std::string GetText(int item, int maxLen) override;
  // Items in UTF-8.
  void NewList(const std::vector<std::string>& items);
  std::size_t DataSize() override { return 1; }
  void GetData(std::span<TDataItem> record) override;
  void SetData(std::span<const TDataItem> record) override;

  std::vector<std::string> Items;  // code page 437
};

}  // namespace tv
