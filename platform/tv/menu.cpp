/*
 * Builds menus as trees of owned, linked items and runs them. A press, a hot key or cmMenu takes
 * HandleEvent into RunFrom, a modal loop that tracks one bar entry and at most one drop-down box
 * and returns the chosen command or 0. HandleEvent then posts the command as a new event, so it is
 * handled after the menu has closed. The box draws itself and maps rows to items, while RunFrom
 * sets its Selected field; it borrows its menu from the tree, which must outlive it.
 */
#include "platform/tv/menu.h"

#include <algorithm>

#include "platform/tv/program.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

// Colours of menus, from the application palette.
constexpr char kMenuPalette[] = "\x02\x03\x04\x05\x06\x07";
// Positions in kMenuPalette, counted from 1, so both must keep the same order: mcNormal picks the
// first byte, 2, which is apMenuNormal.
constexpr uint8_t mcNormal = 1, mcDisabled = 2, mcShortcut = 3, mcSelected = 4, mcSelectedDisabled = 5,
                  mcSelectedShortcut = 6;

// The typed character is raised to upper case but hot is not, so hot must already be upper case; 0
// matches nothing. Alt with the letter is recognised by key code or by character, and plainLetters
// also admits the letter without Alt.
bool KeyMatchesHot(const TEvent& event, uint8_t hot, bool plainLetters) {
  if (hot == 0 || event.What != evKeyDown) return false;
  const TKey key = event.KeyDown.KeyCode;
  if (GetAltCode(hot) != kbNoKey && key == GetAltCode(hot)) return true;
  const uint8_t ch = event.KeyDown.CharCode();
  if (ch == 0) return false;
  if (event.KeyDown.ControlKeyState & kbAltShift) return UpperCp437(ch) == hot;
  return plainLetters && UpperCp437(ch) == hot;
}

TMenuItem* FirstUsable(TMenu* menu) {
  for (TMenuItem* p = menu ? menu->Items.get() : nullptr; p; p = p->Next.get())
    if (!p->IsLine()) return p;
  return nullptr;
}

// Next or previous entry that is not a line, wrapping around.
TMenuItem* Step(TMenu* menu, TMenuItem* from, bool forwards) {
  std::vector<TMenuItem*> items;
  for (TMenuItem* p = menu->Items.get(); p; p = p->Next.get())
    if (!p->IsLine()) items.push_back(p);
  if (items.empty()) return nullptr;
  auto it = std::find(items.begin(), items.end(), from);
  // A null or foreign start gives the first entry in either direction.
  if (it == items.end()) return items.front();
  const auto n = static_cast<long>(items.size());
  long i = it - items.begin();
  // Adding n keeps the index from going negative: with 3 entries, one back from 0 gives (-1 % 3 +
  // 3) % 3 = 2, the last.
  i = ((forwards ? i + 1 : i - 1) % n + n) % n;
  return items[static_cast<std::size_t>(i)];
}

}  // namespace

// An item owns its successor, so calls nest: the inner item is built first and handed over as
// next, and freeing the first item frees the whole list.
std::unique_ptr<TMenuItem> NewItem(std::string_view name, std::string_view param, TKey keyCode, uint16_t command,
                                   uint16_t helpCtx, std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->Name = ToCp437(name);
  item->Param = ToCp437(param);
  item->KeyCode = keyCode;
  item->Command = command;
  item->HelpCtx = helpCtx;
  item->Next = std::move(next);
  return item;
}

std::unique_ptr<TMenuItem> NewSubMenu(std::string_view name, uint16_t helpCtx, std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->Name = ToCp437(name);
  item->HelpCtx = helpCtx;
  item->SubMenu = std::move(subMenu);
  item->Next = std::move(next);
  return item;
}

std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next) {
  // Leaving the name empty is what makes the item a line for IsLine.
  auto item = std::make_unique<TMenuItem>();
  item->Next = std::move(next);
  return item;
}

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items) {
  auto menu = std::make_unique<TMenu>();
  menu->Items = std::move(items);
  return menu;
}

// A null menu becomes an empty one, so the methods can follow menu_ without a test.
TMenuView::TMenuView(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TView(bounds), menu_(menu ? std::move(menu) : NewMenu(nullptr)) {
  EventMask |= evBroadcast;
}

TMenuView::~TMenuView() = default;

// sizeof also counts the literal's closing zero, which is not a colour: 7 - 1 leaves 6 entries.
TPalette TMenuView::GetPalette() const { return TPalette(kMenuPalette, sizeof(kMenuPalette) - 1); }

// Searches a list completely before going down into its submenus, which wait on the stack. A
// disabled item is returned too, so callers must test Usable, and the KeyCode of an entry that has
// a submenu is not looked at.
TMenuItem* TMenuView::FindItemByKey(TKey key) const {
  if (key == kbNoKey) return nullptr;
  std::vector<TMenu*> stack{menu_.get()};
  while (!stack.empty()) {
    TMenu* m = stack.back();
    stack.pop_back();
    for (TMenuItem* p = m->Items.get(); p; p = p->Next.get()) {
      if (p->SubMenu) stack.push_back(p->SubMenu.get());
      else if (!p->IsLine() && p->KeyCode == key) return p;
    }
  }
  return nullptr;
}

// Entries follow one another from column 1 with a blank on each side of the name: names of 4 and 6
// visible characters take columns 1 to 6 and 7 to 14. Drawing, mouse hits and box placement share
// this layout. An item that is not on the bar gets an empty rectangle.
TRect TMenuView::ItemRect(const TMenuItem* item) const {
  int x = 1;
  for (const TMenuItem* p = menu_->Items.get(); p; p = p->Next.get()) {
    const int w = CStrLen(p->Name) + 2;
    if (p == item) return TRect(x, 0, x + w, 1);
    x += w;
  }
  return TRect(0, 0, 0, 0);
}

TMenuItem* TMenuView::ItemAt(TPoint global) const {
  if (!MouseInView(global)) return nullptr;
  const TPoint local = MakeLocal(global);
  for (TMenuItem* p = menu_->Items.get(); p; p = p->Next.get())
    if (ItemRect(p).Contains(local)) return p;
  return nullptr;
}

TMenuItem* TMenuView::BarItemByHotKey(const TEvent& event) const {
  for (TMenuItem* p = menu_->Items.get(); p; p = p->Next.get())
    if (KeyMatchesHot(event, HotKey(p->Name), false)) return p;
  return nullptr;
}

void TMenuView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      // Copied because ClearEvent wipes the event before RunFrom needs the position. A press
      // beside the entries passes a null start: the loop begins at the first entry, then takes the
      // same press as one outside the menu and ends with 0.
      TEvent press = event;
      ClearEvent(event);
      if (const uint16_t c = RunFrom(ItemAt(press.Mouse.Where), true, &press)) PutEvent(TEvent::Command(c));
      break;
    }
    case evKeyDown: {
      // Bar letters go before item keys, and they use up the event even when the entry is
      // disabled. A disabled item's key, in contrast, is left uncleared for others.
      if (TMenuItem* p = BarItemByHotKey(event)) {
        ClearEvent(event);
        if (!p->SubMenu) {
          if (p->Usable()) PutEvent(TEvent::Command(p->Command));
        } else if (const uint16_t c = RunFrom(p, true, nullptr)) {
          PutEvent(TEvent::Command(c));
        }
      } else if (TMenuItem* k = FindItemByKey(event.KeyDown.KeyCode); k && k->Usable()) {
        ClearEvent(event);
        PutEvent(TEvent::Command(k->Command));
      }
      break;
    }
    case evCommand:
      // Started this way, the menu highlights the first entry with its box still closed; Enter, Up
      // or Down opens it.
      if (event.Message.Command == cmMenu) {
        ClearEvent(event);
        if (const uint16_t c = RunFrom(FirstUsable(menu_.get()), false, nullptr)) PutEvent(TEvent::Command(c));
      }
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

uint16_t TMenuView::Execute() { return RunFrom(FirstUsable(menu_.get()), false, nullptr); }

// The menu's own loop: the bar entry `bar` is highlighted, its box dropped down while `open`.
uint16_t TMenuView::RunFrom(TMenuItem* start, bool open, const TEvent* mouse) {
  // running_ keeps a nested call from starting a second loop over the same selected_.
  if (!Application || running_) return 0;
  TMenuItem* bar = start ? start : FirstUsable(menu_.get());
  if (!bar) return 0;
  running_ = true;
  std::unique_ptr<TMenuBox> box;
  uint16_t result = 0;
  bool done = false;
  bool tracking = mouse != nullptr;  // a button is held since the press that opened the menu
  TEvent pending;
  // The opening press is replayed as the loop's first event, so it takes the same path as later
  // mouse events.
  if (mouse) pending = *mouse;

  auto closeBox = [&] {
    // The box must leave the application's views before it is destroyed, or a pointer to a dead
    // view would stay there.
    if (box) {
      (void)Application->Remove(box.get());
      box.reset();
    }
  };
  auto openBox = [&] {
    closeBox();
    // box stays null for an entry without a submenu; the key handling below relies on this to
    // recognise a plain command.
    if (!bar->SubMenu) return;
    // The box starts one column left of the entry. Its names begin at its column 2, so they line
    // up with the bar's name at r.A.X + 1 unless BoundsFor has to shift the box.
    const TRect r = ItemRect(bar);
    const TPoint at = MakeGlobal({r.A.X - 1, 1});
    box = std::make_unique<TMenuBox>(TMenuBox::BoundsFor(*bar->SubMenu, at, Application->GetExtent()),
                                     bar->SubMenu.get(), this);
    box->Selected = FirstUsable(bar->SubMenu.get());
    Application->InsertView(box.get());
  };
  auto choose = [&](TMenuItem* item) {
    // Lines, disabled entries and entries with a submenu are refused, and the loop goes on.
    if (item && item->Usable() && !item->SubMenu) {
      result = item->Command;
      done = true;
    }
  };
  auto moveBar = [&](TMenuItem* to) {
    if (!to || to == bar) return;
    bar = to;
    selected_ = bar;
    DrawView();
    // open stays true while passing an entry without a submenu, so a box drops down again at the
    // next entry that has one.
    if (open) openBox();
  };

  selected_ = bar;
  DrawView();
  if (open) openBox();

  while (!done) {
    TEvent e;
    if (pending.What != evNothing) {
      e = pending;
      pending.What = evNothing;
    } else {
      GetEvent(e);
    }
    // Without this test the loop would wait forever once the input has ended; an event that did
    // arrive is still handled first.
    if (Application->InputEnded() && e.What == evNothing) break;
    switch (e.What) {
      case evMouseDown:
      case evMouseMove:
      case evMouseAuto:
      case evMouseUp: {
        if (e.What == evMouseDown) tracking = true;
        // Moves count while a button is held, so merely passing over the menu changes nothing.
        if (e.What == evMouseMove && !tracking) break;
        const bool up = e.What == evMouseUp;
        if (up) tracking = false;
        if (TMenuItem* p = ItemAt(e.Mouse.Where)) {
          if (p != bar) {
            bar = p;
            selected_ = bar;
            open = true;
            DrawView();
            openBox();
          } else if (!open) {
            open = true;
            openBox();
          }
          // Releasing on an entry with a submenu leaves its box open, so the user can either drag
          // to an item or click twice.
          if (up && !bar->SubMenu) choose(bar);
        } else if (box && box->MouseInView(e.Mouse.Where)) {
          // Null on the frame and on separator lines: the old highlight stays, and a release there
          // chooses nothing.
          TMenuItem* item = box->ItemAtRow(box->MakeLocal(e.Mouse.Where).Y);
          if (item && item != box->Selected) {
            box->Selected = item;
            box->DrawView();
          }
          if (up) choose(item);
        } else if (e.What == evMouseDown) {
          // Just a press outside bar and box ends the menu; moving or releasing there keeps it
          // open.
          done = true;
        }
        break;
      }
      case evKeyDown: {
        const TKey key = e.KeyDown.KeyCode;
        if (key == kbEsc) {
          // The first Esc closes the box and keeps the bar highlighted; the next one leaves the
          // menu.
          if (box) {
            closeBox();
            open = false;
          } else {
            done = true;
          }
        } else if (key == kbF10) {
          done = true;
        } else if (key == kbLeft || key == kbRight) {
          moveBar(Step(menu_.get(), bar, key == kbRight));
        } else if (key == kbDown || key == kbUp) {
          if (!box) {
            open = true;
            openBox();
            // Still no box means the entry is a plain command, so Down or Up carries it out.
            if (!box) choose(bar);
          } else {
            box->Selected = Step(bar->SubMenu.get(), box->Selected, key == kbDown);
            box->DrawView();
          }
        } else if (key == kbEnter) {
          if (box) {
            choose(box->Selected);
          } else if (bar->SubMenu) {
            open = true;
            openBox();
          } else {
            choose(bar);
          }
        } else if (TMenuItem* hotBar = BarItemByHotKey(e);
                   hotBar && (!box || (e.KeyDown.ControlKeyState & kbAltShift) || e.KeyDown.CharCode() == 0)) {
          // While a box is open, a bar letter counts just with Alt or from a key without a
          // character; plain letters are left to the items of the box.
          open = true;
          bar = hotBar;
          selected_ = bar;
          DrawView();
          openBox();
          if (!bar->SubMenu) choose(bar);
        } else if (box) {
          for (TMenuItem* p = bar->SubMenu->Items.get(); p; p = p->Next.get())
            if (KeyMatchesHot(e, HotKey(p->Name), true)) {
              // A disabled item is highlighted too, but choose refuses it and the menu stays open.
              box->Selected = p;
              box->DrawView();
              choose(p);
              break;
            }
        } else {
          // With no box open, plain letters pick bar entries: one with a submenu drops its box, a
          // plain command is chosen.
          for (TMenuItem* p = menu_->Items.get(); p; p = p->Next.get())
            if (KeyMatchesHot(e, HotKey(p->Name), true)) {
              moveBar(p);
              open = true;
              openBox();
              if (!p->SubMenu) choose(p);
              break;
            }
        }
        break;
      }
      case evCommand:
        // A command from the status line (F10, Alt-X) ends the menu; all but cmMenu go on.
        done = true;
        // result stays 0, so the caller does not post a second command.
        if (e.Message.Command != cmMenu) PutEvent(e);
        break;
      default:
        break;
    }
  }
  closeBox();
  // Cleared before the redraw, so that the bar loses its highlight.
  selected_ = nullptr;
  running_ = false;
  DrawView();
  return result;
}

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu) : TMenuView(bounds, std::move(menu)) {
  GrowMode = gfGrowHiX;
  // Pre-processing shows the bar the keys before the focused view gets them, so menu keys work
  // wherever the focus is.
  Options |= ofPreProcess;
}

void TMenuBar::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', GetColor(mcNormal), Size.X);
  for (TMenuItem* p = menu_->Items.get(); p; p = p->Next.get()) {
    const TRect r = ItemRect(p);
    // An entry that does not fit completely is left out, together with those after it.
    if (r.B.X > Size.X) break;
    const bool sel = p == selected_;
    const bool usable = p->Usable();
    const uint8_t text = GetColor(sel ? (usable ? mcSelected : mcSelectedDisabled) : (usable ? mcNormal : mcDisabled));
    const uint8_t hot = usable ? GetColor(sel ? mcSelectedShortcut : mcShortcut) : text;
    b.MoveChar(r.A.X, ' ', text, r.Width());
    // The low byte colours the text and the high byte the part between ~ marks; for a disabled
    // entry both are equal, which hides the hot letter.
    b.MoveCBuf(r.A.X + 1, p->Name, static_cast<uint16_t>(text | (hot << 8)));
  }
  WriteLine(0, 0, Size.X, 1, b);
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parent) : TView(bounds), Items(menu) {
  (void)parent;
  State |= sfShadow;
}

TPalette TMenuBox::GetPalette() const { return TPalette(kMenuPalette, sizeof(kMenuPalette) - 1); }

TRect TMenuBox::BoundsFor(const TMenu& menu, TPoint topLeft, const TRect& limits) {
  int width = 10;
  int rows = 0;
  for (const TMenuItem* p = menu.Items.get(); p; p = p->Next.get()) {
    // A key label needs at least 3 blanks before it, and 4 more columns hold the frame and a blank
    // on each side: a name of 4 and a label of 6 give 4 + 3 + 6 + 4 = 17.
    const int w = CStrLen(p->Name) + (p->Param.empty() ? 0 : 3 + static_cast<int>(p->Param.size()));
    width = std::max(width, w + 4);
    ++rows;
  }
  TRect r(topLeft.X, topLeft.Y, topLeft.X + width, topLeft.Y + rows + 2);
  // The left edge is corrected last, so a box wider than the limits keeps its left side visible.
  // The height is not limited.
  if (r.B.X > limits.B.X) r.Move(limits.B.X - r.B.X, 0);
  if (r.A.X < limits.A.X) r.Move(limits.A.X - r.A.X, 0);
  return r;
}

TMenuItem* TMenuBox::ItemAtRow(int y) const {
  // Row 0 is the top frame, so items count from 1, and separator lines take a row as well. Draw
  // must advance in the same way, or the mouse would hit the wrong item.
  int row = 1;
  for (TMenuItem* p = Items->Items.get(); p; p = p->Next.get(), ++row)
    if (row == y) return p->IsLine() ? nullptr : p;
  return nullptr;
}

int TMenuBox::RowOf(const TMenuItem* item) const {
  int row = 1;
  for (const TMenuItem* p = Items->Items.get(); p; p = p->Next.get(), ++row)
    if (p == item) return row;
  return -1;
}

void TMenuBox::Draw() {
  const uint8_t normal = GetColor(mcNormal);
  TDrawBuffer b;
  b.MoveChar(0, 0xC4, normal, Size.X);
  b.PutChar(0, 0xDA);
  b.PutChar(Size.X - 1, 0xBF);
  WriteLine(0, 0, Size.X, 1, b);
  int y = 1;
  for (TMenuItem* p = Items->Items.get(); p; p = p->Next.get(), ++y) {
    TDrawBuffer line;
    if (p->IsLine()) {
      line.MoveChar(0, 0xC4, normal, Size.X);
      line.PutChar(0, 0xC3);
      line.PutChar(Size.X - 1, 0xB4);
    } else {
      const bool sel = p == Selected;
      const bool usable = p->Usable();
      const uint8_t text = GetColor(sel ? (usable ? mcSelected : mcSelectedDisabled) : (usable ? mcNormal : mcDisabled));
      const uint8_t hot = usable ? GetColor(sel ? mcSelectedShortcut : mcShortcut) : text;
      line.MoveChar(0, ' ', normal, Size.X);
      line.PutChar(0, 0xB3);
      line.PutChar(Size.X - 1, 0xB3);
      // Filling between the side frames makes the highlight a full-width bar without recolouring
      // the frame.
      line.MoveChar(1, ' ', text, Size.X - 2);
      line.MoveCBuf(2, p->Name, static_cast<uint16_t>(text | (hot << 8)));
      if (!p->Param.empty()) line.MoveBuf(Size.X - 2 - static_cast<int>(p->Param.size()), p->Param, text);
    }
    WriteLine(0, y, Size.X, 1, line);
  }
  TDrawBuffer bottom;
  bottom.MoveChar(0, 0xC4, normal, Size.X);
  bottom.PutChar(0, 0xC0);
  bottom.PutChar(Size.X - 1, 0xD9);
  WriteLine(0, Size.Y - 1, Size.X, 1, bottom);
}

}  // namespace tv
