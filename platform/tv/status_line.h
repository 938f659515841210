// The status line: key bindings and their labels, chosen by the help context of the top view.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/tv/view.h"

namespace tv {

// A key binding; with a text it is shown (~hot~ marks the key's name), without one it is not.
struct TStatusItem {
  std::string Text;  // code page 437
  TKey KeyCode = kbNoKey;
  uint16_t Command = 0;
  std::unique_ptr<TStatusItem> Next;
};

// The items that hold for help contexts Min to Max.
struct TStatusDef {
  uint16_t Min = 0;
  uint16_t Max = 0;
  std::unique_ptr<TStatusItem> Items;
  std::unique_ptr<TStatusDef> Next;
};

std::unique_ptr<TStatusItem> NewStatusKey(std::string_view text, TKey keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next = nullptr);
std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max, std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next = nullptr);

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  // Takes the items for the help context of the top view.
  void Update();

  TStatusItem* Items() const { return items_; }

 private:
  TStatusItem* ItemAt(int x) const;
  std::unique_ptr<TStatusDef> defs_;
  TStatusItem* items_ = nullptr;
  uint16_t helpCtx_ = 0xFFFF;
  TStatusItem* pressed_ = nullptr;
};

}  // namespace tv
