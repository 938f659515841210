// Clusters of items: radio buttons, built from NewSItem lists; the data item is the index
// of the chosen one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

struct TSItem {
  std::string Value;  // UTF-8
  std::unique_ptr<TSItem> Next;
};

std::unique_ptr<TSItem> NewSItem(std::string_view utf8, std::unique_ptr<TSItem> next = nullptr);

// Items stand in columns of the view's height. Up, Down, Left and Right move the choice,
// Space chooses the item with the focus, a hot key or a click chooses an item.
class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::unique_ptr<TSItem> items);

  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  TPalette GetPalette() const override;
  std::size_t DataSize() override { return 1; }
  void GetData(std::span<TDataItem> record) override;
  void SetData(std::span<const TDataItem> record) override;

  virtual bool Mark(int item) = 0;
  virtual void Press(int item) = 0;
  // The moving focus (Sel) chose an item.
  virtual void MovedTo(int item) = 0;

  std::vector<std::string> Strings;  // code page 437
  uint16_t Value = 0;
  int Sel = 0;

 protected:
  void DrawBox(std::string_view icon, uint8_t marker);
  int Column(int item) const;
  int FindSel(TPoint local) const;
};

class TRadioButtons : public TCluster {
 public:
  TRadioButtons(const TRect& bounds, std::unique_ptr<TSItem> items);

  void Draw() override;
  bool Mark(int item) override { return item == Value; }
  void Press(int item) override { Value = static_cast<uint16_t>(item); }
  void MovedTo(int item) override { Value = static_cast<uint16_t>(item); }
};

}  // namespace tv
