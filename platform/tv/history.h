// History lists: earlier entries of input lines, shared by every line with the same id, and
// the button that offers them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tv/view.h"

namespace tv {

class TInputLine;

// The newest entry comes first; an entry given again moves to the front. Texts are UTF-8.
void HistoryAdd(uint16_t id, std::string_view utf8);
std::size_t HistoryCount(uint16_t id);
std::string HistoryStr(uint16_t id, std::size_t index);
void ClearHistory();

// The small button to the right of an input line: a click, or Down in the line, drops down the
// list; the chosen entry replaces the line's text.
class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, uint16_t historyId);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  // Adds the line's text to the list (on cmRecordHistory too).
  void RecordHistory();

  TInputLine* Link;
  uint16_t HistoryId;

 private:
  void Open();
};

}  // namespace tv
