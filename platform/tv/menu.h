// Menus: the menu bar and its drop-down boxes, built with NewSubMenu, NewItem, NewLine, NewMenu.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/tv/view.h"

namespace tv {

struct TMenu;

// One entry: a command with an optional key and key label, a submenu, or (no name) a line.
struct TMenuItem {
  std::string Name;   // code page 437, ~hot~ marks; empty for a separator line
  uint16_t Command = 0;
  bool Disabled = false;
  TKey KeyCode = kbNoKey;
  uint16_t HelpCtx = hcNoContext;
  std::string Param;  // the key label, code page 437
  std::unique_ptr<TMenu> SubMenu;
  std::unique_ptr<TMenuItem> Next;

  bool IsLine() const { return Name.empty(); }
  // Chosen by the user: it has a command that is enabled.
  bool Usable() const { return !IsLine() && !Disabled && (SubMenu || TView::CommandEnabled(Command)); }
};

struct TMenu {
  std::unique_ptr<TMenuItem> Items;
};

// Texts are UTF-8.
std::unique_ptr<TMenuItem> NewItem(std::string_view name, std::string_view param, TKey keyCode, uint16_t command,
                                   uint16_t helpCtx, std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewSubMenu(std::string_view name, uint16_t helpCtx, std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items);

class TMenuBox;

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, std::unique_ptr<TMenu> menu);
  ~TMenuView() override;

  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  // Runs the menu until the user chooses an entry or leaves it; the chosen command, or 0.
  uint16_t Execute() override;
  // The usable item, at any depth, whose key is key.
  TMenuItem* FindItemByKey(TKey key) const;

  TMenu* Menu() const { return menu_.get(); }
  // Where a bar entry stands, in the view's coordinates.
  TRect ItemRect(const TMenuItem* item) const;

 protected:
  std::unique_ptr<TMenu> menu_;
  TMenuItem* selected_ = nullptr;  // highlighted while the menu runs
  bool running_ = false;
  uint16_t RunFrom(TMenuItem* start, bool open, const TEvent* mouse);

 private:
  friend class TMenuBox;
  TMenuItem* ItemAt(TPoint global) const;  // bar entry under the mouse
  TMenuItem* BarItemByHotKey(const TEvent& event) const;
};

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);
  void Draw() override;
};

// The drop-down box of one submenu, on top of everything while its menu runs.
class TMenuBox : public TView {
 public:
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parent);
  void Draw() override;
  TPalette GetPalette() const override;
  // The item on row y of the box, or null.
  TMenuItem* ItemAtRow(int y) const;
  int RowOf(const TMenuItem* item) const;
  static TRect BoundsFor(const TMenu& menu, TPoint topLeft, const TRect& limits);

  TMenu* Items;
  TMenuItem* Selected = nullptr;
};

}  // namespace tv
