// A one-line text field: at most MaxLen characters, scrolled when longer than the field.
#pragma once

#include <string>
#include <string_view>

#include "platform/tv/view.h"

namespace tv {

// Focused, it selects all its text, so that typing replaces it. Keys: Left, Right, Home, End,
// Backspace, Del, Ins (insert or overwrite), Ctrl-Y (clear), Shift with Left, Right, Home, End
// (select). Its data item is its text (UTF-8).
class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  TPalette GetPalette() const override;
  std::size_t DataSize() override { return 1; }
  void GetData(std::span<TDataItem> record) override;
  void SetData(std::span<const TDataItem> record) override;

  void SetText(std::string_view utf8);
  std::string Text() const;  // UTF-8
  void SelectAll(bool enable);

  std::string Data;  // code page 437
  int MaxLen;
  int CurPos = 0;
  int FirstPos = 0;
  int SelStart = 0;
  int SelEnd = 0;

 private:
  void DeleteSelection();
  void AdjustFirst();
  int anchor_ = 0;
};

}  // namespace tv
