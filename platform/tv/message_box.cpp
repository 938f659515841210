/*
 * Builds a dialog from option bits, with a title, a text and a row of buttons, and runs it modally
 * on the desktop. Without an application or a desktop it returns cmCancel at once.
 */
#include "platform/tv/message_box.h"

#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"

namespace tv {

uint16_t MessageBox(std::string_view text, uint16_t options) {
  if (!Application || !Application->Desktop) return cmCancel;
  static constexpr std::string_view kTitles[] = {"Warning", "Error", "Information", "Confirm"};
  struct Choice {
    uint16_t Flag;
    std::string_view Title;
    uint16_t Command;
  };
  static constexpr Choice kButtons[] = {
      {mfYesButton, "~Y~es", cmYes}, {mfNoButton, "~N~o", cmNo}, {mfOKButton, "O~K~", cmOK}, {mfCancelButton, "Cancel", cmCancel}};
  // The two low bits pick the title: mfInformation | mfOKButton is 0x0402, which gives index 2.
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 9), kTitles[options & 3]);
  dialog->Options |= ofCentered;
  dialog->Insert(std::make_unique<TStaticText>(TRect(3, 2, 37, 5), text));
  std::vector<const Choice*> chosen;
  for (const auto& b : kButtons)
    if (options & b.Flag) chosen.push_back(&b);
  // Buttons are 10 wide and 2 apart, so two take 2 * 12 - 2 = 22 columns and start at (40 - 22) /
  // 2 = 9. The first chosen in table order becomes the default.
  const int width = static_cast<int>(chosen.size()) * 12 - 2;
  int x = (40 - width) / 2;
  for (std::size_t i = 0; i < chosen.size(); ++i, x += 12)
    dialog->Insert(std::make_unique<TButton>(TRect(x, 6, x + 10, 8), chosen[i]->Title, chosen[i]->Command,
                                             i == 0 ? bfDefault : bfNormal));
  return Application->Desktop->ExecView(dialog.get());
}

}  // namespace tv
