// The file dialog: a name line with a history list, the files matching a wildcard, the
// directories to move through, and an information line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/tv/dialog.h"
#include "platform/tv/list_viewer.h"

namespace tv {

class TInputLine;
class THistory;

// Options: which of the buttons that end a choice it has besides "Cancel".
inline constexpr uint16_t fdOkButton = 0x0001;    // "~O~K", cmOK
inline constexpr uint16_t fdOpenButton = 0x0002;  // "~O~pen", cmFileOpen

class TFileDialog;

// Files (kind false) or directories (kind true) of the dialog's directory.
class TFileList : public TListBox {
 public:
  TFileList(const TRect& bounds, TScrollBar* vScrollBar, TFileDialog* dialog, bool directories);
  void HandleEvent(TEvent& event) override;
  void FocusItem(int item) override;
  void SelectItem(int item) override;

 private:
  TFileDialog* dialog_;
  bool directories_;
};

class TFileDialog : public TDialog {
 public:
  // Texts in UTF-8. A name that is a directory or holds a wildcard changes the list instead of
  // ending the dialog; a name in a directory that does not exist is reported and not taken.
  TFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName, uint16_t options,
              uint16_t histId);

  bool Valid(uint16_t command) override;
  void HandleEvent(TEvent& event) override;
  // The full path of the chosen file (UTF-8); empty when the name line is empty.
  std::string GetFileName() const;
  // Shows another directory (and the wildcard, if given).
  void ChangeDirectory(const std::filesystem::path& directory);

  std::filesystem::path Directory;
  std::string WildCard;
  TInputLine* FileName = nullptr;
  THistory* History = nullptr;
  TFileList* Files = nullptr;
  TFileList* Directories = nullptr;
  uint16_t HistoryId;

 private:
  friend class TFileList;
  void ReadDirectory();
  void ShowInfo(const std::string& name);
  class TInfoPane* info_ = nullptr;
};

}  // namespace tv
