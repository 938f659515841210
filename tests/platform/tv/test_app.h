// An application with the menu bar and status line of a sector editor, for the tests.
#pragma once

#include <memory>
#include <vector>

#include "platform/tv/menu.h"
#include "platform/tv/program.h"
#include "platform/tv/status_line.h"

namespace tv::testing {

// HandleEvent records only commands from 100 up, so a new command numbered lower would never show
// in Commands.
inline constexpr uint16_t cmAbout = 100, cmOpenDisk = 101, cmNextSector = 103, cmPrevSector = 104,
                          cmSaveSector = 105, cmCopySector = 111;
// InitMenuBar disables this set at start. cmOpenDisk and cmAbout are not in it and keep their
// state.
inline const TCommandSet DiskCommands{cmNextSector, cmPrevSector, cmSaveSector, cmCopySector};

// Notes every command that reaches it.
class EditorLikeApp : public TApplication {
 public:
  void InitMenuBar() override {
    TRect r = GetExtent();
    // B is exclusive: with A.Y at 0, B.Y becomes 1 and the bar covers row 0 alone.
    r.B.Y = r.A.Y + 1;
    // The last argument of an item or submenu is the one that follows it, so the closing
    // parentheses decide which list an entry belongs to.
    MenuBar = Insert(std::make_unique<TMenuBar>(
        r, NewMenu(NewSubMenu(
               "~D~isk", hcNoContext,
               NewMenu(NewItem("~Ö~ffnen ...", "Alt-F2", kbAltF2, cmOpenDisk, hcNoContext,
                       NewItem("~S~chließen", "Alt-F3", kbAltF3, cmClose, hcNoContext,
                       NewLine(NewItem("Programm ~b~eenden", "Alt-X", kbAltX, cmQuit, hcNoContext))))),
               NewSubMenu("~S~ektor", hcNoContext,
                          NewMenu(NewItem("~S~peichern", "Alt-F4", kbAltF4, cmSaveSector, hcNoContext,
                                  NewLine(NewItem("~K~opieren", "Alt-C", kbAltC, cmCopySector, hcNoContext)))),
               NewItem("  ~Ü~ber... ", "", kbNoKey, cmAbout, hcNoContext))))));
    DisableCommands(DiskCommands);
  }
  void InitStatusLine() override {
    TRect r = GetExtent();
    // The bottom row alone: on a screen of 25 rows, A.Y is 24 and B.Y is 25.
    r.A.Y = r.B.Y - 1;
    StatusLine = Insert(std::make_unique<TStatusLine>(
        r, NewStatusDef(0, 0xFFFF,
                        NewStatusKey("", kbF10, cmMenu,
                        NewStatusKey("~Alt-X~ Programm Beenden", kbAltX, cmQuit,
                        NewStatusKey("~F5~ Vorhergehender Sektor", kbF5, cmPrevSector,
                        NewStatusKey("~F6~ Nächster Sektor", kbF6, cmNextSector)))))));
  }
  void HandleEvent(TEvent& event) override {
    // The base class goes first, so a command it clears is no longer evCommand here and is not
    // noted. Only what is left over reaches Commands.
    TApplication::HandleEvent(event);
    if (event.What == evCommand && event.Message.Command >= 100) {
      Commands.push_back(event.Message.Command);
      ClearEvent(event);
    }
  }

  std::vector<uint16_t> Commands;
};

}  // namespace tv::testing
