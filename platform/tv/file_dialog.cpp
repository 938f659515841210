/*
 * Lets the user pick a file by typing a name or wildcard, or by walking two lists of files and
 * directories. Directory and WildCard are the shared state: ReadDirectory fills both lists from
 * them, and ChangeDirectory and Valid change them and read again. The lists report back to the
 * dialog, which shows details in the info pane, and choosing a file posts cmOK. Valid decides
 * whether the input is a final name or only a step to another directory or wildcard.
 */
#include "platform/tv/file_dialog.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "platform/tv/button.h"
#include "platform/tv/history.h"
#include "platform/tv/input_line.h"
#include "platform/tv/message_box.h"
#include "platform/tv/palette.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"
#include "platform/tv/text.h"

namespace fs = std::filesystem;

namespace tv {

// The directory and wildcard on the first row, the focused file's size and time on the second.
class TInfoPane : public TView {
 public:
  TInfoPane(const TRect& bounds, TFileDialog* dialog) : TView(bounds), dialog_(dialog) {}

  TPalette GetPalette() const override {
    static constexpr char p[] = {static_cast<char>(dcInfoPane)};
    return TPalette(p, 1);
  }

  void Draw() override {
    const uint8_t color = GetColor(1);
    std::string path = ToCp437((dialog_->Directory / dialog_->WildCard).string());
    // Keeps the end of a long path: a pane 48 wide has room for 46 characters, the dots and the
    // last 43.
    if (static_cast<int>(path.size()) > Size.X - 2) path = "..." + path.substr(path.size() - static_cast<std::size_t>(Size.X - 5));
    TDrawBuffer top;
    top.MoveChar(0, ' ', color, Size.X);
    top.MoveBuf(1, path, color);
    WriteLine(0, 0, Size.X, 1, top);
    TDrawBuffer bottom;
    bottom.MoveChar(0, ' ', color, Size.X);
    // Cut after the conversion, when one byte is one cell; cutting UTF-8 could split a character.
    bottom.MoveBuf(1, ToCp437(Line).substr(0, static_cast<std::size_t>(std::max(0, Size.X - 2))), color);
    WriteLine(0, 1, Size.X, std::max(0, Size.Y - 1), bottom);
  }

  std::string Line;  // UTF-8

 private:
  TFileDialog* dialog_;
};

namespace {

bool Matches(const std::string& wildCard, const std::string& name) {
  // "*.*" stands for all names here, while fnmatch would demand a dot in the name. With FNM_PERIOD
  // a leading dot must be written out, so "*" leaves out hidden files and ".*" finds them.
  const std::string pattern = (wildCard == "*.*" || wildCard.empty()) ? "*" : wildCard;
  return fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0;
}

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts are needed because tolower is undefined for negative char values other than EOF.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

std::string Trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  // Text of nothing but spaces gives an empty string, which the callers treat as no name.
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

TFileList::TFileList(const TRect& bounds, TScrollBar* vScrollBar, TFileDialog* dialog, bool directories)
    : TListBox(bounds, vScrollBar), dialog_(dialog), directories_(directories) {}

void TFileList::HandleEvent(TEvent& event) {
  // Taken before the base class and the dialog see it, so Enter opens the focused entry instead of
  // pressing the default button. In an empty list it goes on as usual.
  if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter && (State & sfFocused) && Range > 0) {
    SelectItem(Focused);
    ClearEvent(event);
    return;
  }
  TListBox::HandleEvent(event);
}

void TFileList::FocusItem(int item) {
  TListBox::FocusItem(item);
  if (Range == 0 || !dialog_) return;
  const std::string name = FromCp437(Items[static_cast<std::size_t>(Focused)]);
  // The name is copied only while the file list has the focus, so moving the list at other times
  // leaves the typed text alone.
  if (!directories_ && (State & sfFocused) && dialog_->FileName) dialog_->FileName->SetText(name);
  dialog_->ShowInfo(name);
}

void TFileList::SelectItem(int item) {
  TListBox::FocusItem(item);
  if (Range == 0 || !dialog_) return;
  const std::string name = FromCp437(Items[static_cast<std::size_t>(Focused)]);
  // A directory is entered at once. A file name goes into the input line first, because Valid
  // reads it from there.
  if (directories_) {
    const fs::path to = name == ".." ? dialog_->Directory.parent_path() : dialog_->Directory / name;
    dialog_->ChangeDirectory(to);
  } else {
    dialog_->FileName->SetText(name);
    PutEvent(TEvent::Command(cmOK, dialog_));
  }
}

TFileDialog::TFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName,
                         uint16_t options, uint16_t histId)
    : TDialog(TRect(0, 0, 50, 20), title), WildCard(wildCard), HistoryId(histId) {
  Options |= ofCentered;
  std::error_code ec;
  Directory = fs::current_path(ec);
  // Without a readable current directory the dialog starts at the root.
  if (ec) Directory = "/";

  // The order matters: the history button and the label take the FileName pointer, so the input
  // line must exist first.
  FileName = Insert(std::make_unique<TInputLine>(TRect(3, 3, 31, 4), 255));
  FileName->SetText(WildCard);
  History = Insert(std::make_unique<THistory>(TRect(31, 3, 34, 4), FileName, histId));
  Insert(std::make_unique<TLabel>(TRect(2, 2, 3 + CStrLen(inputName) + 2, 3), inputName, FileName));

  auto* fileBar = Insert(std::make_unique<TScrollBar>(TRect(18, 6, 19, 16)));
  Files = Insert(std::make_unique<TFileList>(TRect(3, 6, 18, 16), fileBar, this, false));
  Insert(std::make_unique<TLabel>(TRect(2, 5, 10, 6), "~F~iles", Files));
  auto* dirBar = Insert(std::make_unique<TScrollBar>(TRect(33, 6, 34, 16)));
  Directories = Insert(std::make_unique<TFileList>(TRect(20, 6, 33, 16), dirBar, this, true));
  Insert(std::make_unique<TLabel>(TRect(19, 5, 33, 6), "~D~irectories", Directories));

  int y = 3;
  if (options & fdOkButton) {
    Insert(std::make_unique<TButton>(TRect(36, y, 47, y + 2), "~O~K", cmOK, bfDefault));
    y += 3;
  }
  if (options & fdOpenButton) {
    // Open becomes the default only when there is no OK button, so a single button carries
    // bfDefault. With both, the buttons start at rows 3, 6 and 9.
    Insert(std::make_unique<TButton>(TRect(36, y, 47, y + 2), "~O~pen", cmFileOpen,
                                     (options & fdOkButton) ? bfNormal : bfDefault));
    y += 3;
  }
  Insert(std::make_unique<TButton>(TRect(36, y, 47, y + 2), "Cancel", cmCancel, bfNormal));
  info_ = Insert(std::make_unique<TInfoPane>(TRect(1, 17, 49, 19), this));
  // Must come after both lists exist, since ReadDirectory uses them without a test.
  ReadDirectory();
}

void TFileDialog::ReadDirectory() {
  std::vector<std::string> files, dirs;
  std::error_code ec;
  // The error code forms do not throw; a failure ends the loop and the names read so far are
  // shown.
  for (fs::directory_iterator it(Directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code kindError;
    // The wildcard filters files only. Directories are listed whatever it says, except those whose
    // name starts with a dot.
    if (it->is_directory(kindError)) {
      if (name[0] != '.') dirs.push_back(name);
    } else if (Matches(WildCard, name)) {
      files.push_back(name);
    }
  }
  std::sort(files.begin(), files.end(), LessNoCase);
  std::sort(dirs.begin(), dirs.end(), LessNoCase);
  // Added after sorting so that it stays on top, and left out at the root, which has no parent to
  // go to.
  if (Directory.has_parent_path() && Directory != Directory.root_path()) dirs.insert(dirs.begin(), "..");
  Files->NewList(files);
  Directories->NewList(dirs);
  if (info_) {
    // The old line described an entry of the earlier listing.
    info_->Line.clear();
    info_->DrawView();
  }
}

void TFileDialog::ChangeDirectory(const fs::path& directory) {
  std::error_code ec;
  // Resolves ".." and symbolic links. If that fails or the result is no directory, Directory and
  // the lists stay as they were.
  fs::path to = fs::weakly_canonical(directory, ec);
  if (ec || !fs::is_directory(to, ec)) return;
  Directory = to;
  ReadDirectory();
}

void TFileDialog::ShowInfo(const std::string& name) {
  if (!info_) return;
  struct stat st{};
  const fs::path full = Directory / name;
  // For ".." or a failed stat the pane shows the bare name.
  if (name != ".." && stat(full.c_str(), &st) == 0) {
    char when[32] = {};
    tm local{};
    localtime_r(&st.st_mtime, &local);
    std::strftime(when, sizeof when, "%d.%m.%Y %H:%M", &local);
    info_->Line = name + "  " + (S_ISDIR(st.st_mode) ? std::string("<DIR>") : std::to_string(st.st_size)) + "  " + when;
  } else {
    info_->Line = name;
  }
  info_->DrawView();
}

// Joins a relative name to Directory and tidies the path by its text alone, without asking the
// disk: "../b.txt" in /home/x gives /home/b.txt. Empty input gives an empty string.
std::string TFileDialog::GetFileName() const {
  const std::string name = Trimmed(FileName->Text());
  if (name.empty()) return {};
  fs::path p(name);
  if (p.is_relative()) p = Directory / p;
  return p.lexically_normal().string();
}

// Does more than check: a wildcard or a directory name moves the dialog there and returns false so
// that the user can go on choosing. An empty name is accepted, so callers must expect an empty
// GetFileName.
bool TFileDialog::Valid(uint16_t command) {
  if (command == cmValid || command == cmCancel) return true;
  if (!TDialog::Valid(command)) return false;
  const std::string name = Trimmed(FileName->Text());
  if (name.empty()) return true;
  const fs::path full = GetFileName();
  std::error_code ec;
  if (name.find_first_of("*?") != std::string::npos) {
    WildCard = full.filename().string();
    if (fs::is_directory(full.parent_path(), ec)) Directory = full.parent_path();
    ReadDirectory();
    FileName->SetText(WildCard);
    FileName->Select();
    return false;
  }
  if (fs::is_directory(full, ec)) {
    ChangeDirectory(full);
    FileName->SetText(WildCard);
    FileName->Select();
    return false;
  }
  // Only the directory must exist; the file itself may be new.
  if (!fs::is_directory(full.parent_path(), ec)) {
    MessageBox("Invalid drive or directory", mfError | mfOKButton);
    FileName->Select();
    return false;
  }
  // Reached by accepted names only. The text is remembered as typed, less outer spaces, not as a
  // full path.
  HistoryAdd(HistoryId, name);
  return true;
}

void TFileDialog::HandleEvent(TEvent& event) {
  // TDialog does not end on cmFileOpen, so the Open button's command is handled here.
  if (event.What == evCommand && event.Message.Command == cmFileOpen && (State & sfModal)) {
    EndModal(cmFileOpen);
    ClearEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
}

}  // namespace tv
