// The file dialog on a real folder: wildcard, file and directory lists, the name line with its
// history shared by id, the full path of the choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/tv/file_dialog.h"
#include "platform/tv/history.h"
#include "platform/tv/input_line.h"
#include "platform/tv/memory_screen.h"
#include "tests/support/files.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// Runs the file dialog on a temporary folder that is made the current directory, because the
// wildcard and typed names are resolved from there. Each test starts with three files, a folder
// with one more file, and an empty history, which is shared between dialogs and would otherwise
// carry names from test to test. Queued keys drive the dialog, checks look at its lists while it
// is open, and the chosen path is read after it has closed. TearDown returns to the old directory
// before the folder object is destroyed.
struct FileDialogTest : ::testing::Test {
  testing_support::TempFolder dir;
  fs::path saved;
  void SetUp() override {
    ClearHistory();
    // The stream is a temporary, so each file is written and closed before the next one is opened.
    for (const char* name : {"boot.img", "mbr.img", "notes.txt"}) std::ofstream(dir / name) << "x";
    fs::create_directory(dir / "sub");
    std::ofstream(dir / "sub" / "deep.img") << "y";
    // Has to be taken before the directory changes, as TearDown goes back to it.
    saved = fs::current_path();
    fs::current_path(dir.Path());
  }
  void TearDown() override { fs::current_path(saved); }
  // All dialogs made here use history list 100, so they share their names whatever the title is.
  std::unique_ptr<TFileDialog> Make(const char* title) {
    return std::make_unique<TFileDialog>("*.*", title, "~N~ame", fdOkButton, 100);
  }
};

TEST_F(FileDialogTest, ShowsFilesDirectoriesAndTheButtons) {
  TMemoryScreen screen;
  auto d = Make("In Datei exportieren");
  std::string shown;
  screen.Check([&] { shown = screen.Text(TRect(15, 2, 65, 12)); });
  // Without any input the dialog ends as cancelled, after the check has taken its picture.
  EXPECT_EQ(ExecOnScreen(screen, d.get()), cmCancel);
  EXPECT_EQ(shown,
            "╔═[■]═════════ In Datei exportieren ═════════════╗\n"
            "║                                                ║\n"
            "║  Name                                          ║\n"
            "║   *.*                        ▐↓▌      OK    ▄  ║\n"
            "║                                    ▀▀▀▀▀▀▀▀▀▀  ║\n"
            "║  Files            Directories                  ║\n"
            "║   boot.img      ▲  ..          ▲    Cancel  ▄  ║\n"
            "║   mbr.img       ■  sub         ■   ▀▀▀▀▀▀▀▀▀▀  ║\n"
            "║   notes.txt     ▒              ▒               ║\n"
            "║                 ▒              ▒               ║\n");
}

TEST_F(FileDialogTest, TypedNameGivesTheFullPathAndGoesIntoTheHistory) {
  TMemoryScreen screen;
  auto d = Make("In Datei exportieren");
  // The name line opens with *.* selected, so typing replaces it.
  screen.Type("neu.img").Key(kbEnter);
  EXPECT_EQ(ExecOnScreen(screen, d.get()), cmOK);
  // The expected path is built from the canonical folder, since a temporary folder may be reached
  // through a symbolic link.
  EXPECT_EQ(d->GetFileName(), (fs::canonical(dir.Path()) / "neu.img").string());
  ASSERT_EQ(HistoryCount(100), 1u);
  EXPECT_EQ(HistoryStr(100, 0), "neu.img");

  // Another dialog with the same history list offers the name.
  TMemoryScreen second;
  auto import = Make("Aus Datei importieren");
  std::string list;
  // Down opens the history list under the name line, the first Enter takes the name from it, and
  // the second one closes the dialog.
  second.Key(kbDown).Check([&] { list = second.Text(TRect(18, 5, 30, 6)); }).Key(kbEnter).Key(kbEnter);
  EXPECT_EQ(ExecOnScreen(second, import.get()), cmOK);
  EXPECT_EQ(list, " neu.img    \n");
  EXPECT_EQ(import->GetFileName(), (fs::canonical(dir.Path()) / "neu.img").string());
  EXPECT_EQ(HistoryCount(200), 0u);  // other ids are other lists
}

TEST_F(FileDialogTest, WildcardAndDirectoriesChangeTheListsInsteadOfEnding) {
  TMemoryScreen screen;
  auto d = Make("Aus Datei importieren");
  std::vector<std::string> files;
  // A name with a wildcard filters the file list and keeps the dialog open. The items are copied
  // here because entering sub replaces them.
  screen.Type("*.img").Key(kbEnter).Check([&] { files = d->Files->Items; });
  screen.Type("sub").Key(kbEnter).Check([&] {
    EXPECT_EQ(d->Directory, fs::canonical(dir.Path()) / "sub");
    EXPECT_EQ(d->Files->Items, (std::vector<std::string>{"deep.img"}));
  });
  screen.Key(kbTab).Key(kbEnter);  // the file list: Enter takes its focused file
  EXPECT_EQ(ExecOnScreen(screen, d.get()), cmOK);
  EXPECT_EQ(files, (std::vector<std::string>{"boot.img", "mbr.img"}));
  EXPECT_EQ(d->GetFileName(), (fs::canonical(dir.Path()) / "sub" / "deep.img").string());
}

TEST_F(FileDialogTest, MovingThroughTheListsAndLeaving) {
  TMemoryScreen screen;
  auto d = Make("Aus Datei importieren");
  // Alt+F goes to the file list, which starts on boot.img; Down moves to mbr.img, and the name
  // line follows.
  screen.Key(kbAltF).Key(kbDown).Check([&] { EXPECT_EQ(d->FileName->Text(), "mbr.img"); });
  // The directory list begins with "..", so one Down reaches sub, and Enter goes into it.
  screen.Key(kbAltD).Keys({kbDown, kbEnter}).Check([&] { EXPECT_EQ(d->Directory.filename(), "sub"); });
  // In sub the first entry is ".." again, which leads back to the start folder.
  screen.Keys({kbHome, kbEnter}).Check([&] { EXPECT_EQ(d->Directory, fs::canonical(dir.Path())); });
  screen.Key(kbEsc);
  EXPECT_EQ(ExecOnScreen(screen, d.get()), cmCancel);

  TMemoryScreen empty;
  auto e = Make("Aus Datei importieren");
  empty.Key(kbCtrlY).Key(kbEnter);
  // Clearing the line and pressing Enter still ends with cmOK, so a caller has to look at the name
  // as well as the result.
  EXPECT_EQ(ExecOnScreen(empty, e.get()), cmOK);
  EXPECT_EQ(e->GetFileName(), "");  // an empty name chooses nothing
}

TEST_F(FileDialogTest, ANameInAMissingDirectoryIsReportedAndNotTaken) {
  TMemoryScreen screen;
  auto d = Make("In Datei exportieren");
  std::string box;
  screen.Type("fehlt/x.img").Key(kbEnter).Check([&] { box = screen.Text(TRect(20, 10, 60, 11)); });
  // The first Enter closes the message box. Esc then closes the file dialog, which has stayed
  // open.
  screen.Key(kbEnter).Key(kbEsc);
  EXPECT_EQ(ExecOnScreen(screen, d.get()), cmCancel);
  EXPECT_NE(box.find("Invalid drive or directory"), std::string::npos) << box;
}

}  // namespace
}  // namespace tv
