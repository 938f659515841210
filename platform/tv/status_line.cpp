/*
 * Shows the key bindings that hold for the current help context and turns their keys and clicks
 * into commands. Update picks the first definition whose range holds the top view's context;
 * drawing, hit testing and key lookup then all walk that definition's items. A chosen command is
 * not run here but posted, so it arrives as an event of its own. The line owns the chain of
 * definitions, and items_ and pressed_ only point into it.
 */
#include "platform/tv/status_line.h"

#include "platform/tv/text.h"

namespace tv {
namespace {

constexpr char kStatusPalette[] = "\x02\x03\x04\x05\x06\x07";
// Indices into the palette above, counted from 1.
constexpr uint8_t scNormal = 1, scDisabled = 2, scShortcut = 3, scSelected = 4, scSelectedShortcut = 6;

}  // namespace

std::unique_ptr<TStatusItem> NewStatusKey(std::string_view text, TKey keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next) {
  auto item = std::make_unique<TStatusItem>();
  item->Text = ToCp437(text);
  item->KeyCode = keyCode;
  item->Command = command;
  item->Next = std::move(next);
  return item;
}

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max, std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next) {
  auto def = std::make_unique<TStatusDef>();
  def->Min = min;
  def->Max = max;
  def->Items = std::move(items);
  def->Next = std::move(next);
  return def;
}

TStatusLine::TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs) : TView(bounds), defs_(std::move(defs)) {
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  // Picks the items for context 0 at once, so the line has something to draw before the first
  // Update.
  helpCtx_ = 0;
  for (TStatusDef* d = defs_.get(); d; d = d->Next.get())
    if (d->Min <= helpCtx_ && helpCtx_ <= d->Max) {
      items_ = d->Items.get();
      break;
    }
}

TPalette TStatusLine::GetPalette() const { return TPalette(kStatusPalette, sizeof(kStatusPalette) - 1); }

void TStatusLine::Update() {
  TView* top = TopView();
  const uint16_t h = top ? top->GetHelpCtx() : hcNoContext;
  if (h == helpCtx_) return;
  helpCtx_ = h;
  // If no definition covers the context, the line stays blank and no key is bound.
  items_ = nullptr;
  for (TStatusDef* d = defs_.get(); d; d = d->Next.get())
    if (d->Min <= h && h <= d->Max) {
      items_ = d->Items.get();
      break;
    }
  DrawView();
}

void TStatusLine::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', GetColor(scNormal), Size.X);
  int x = 0;
  for (TStatusItem* p = items_; p; p = p->Next.get()) {
    if (p->Text.empty()) continue;
    // One blank on each side of the text; the ~ marks take no cell, so "~Alt-X~ Exit" needs 10 + 2
    // = 12.
    const int w = CStrLen(p->Text) + 2;
    // An item that does not fit whole is left out, with all that follow it.
    if (x + w > Size.X) break;
    const bool enabled = CommandEnabled(p->Command);
    const bool sel = p == pressed_;
    const uint8_t text = GetColor(enabled ? (sel ? scSelected : scNormal) : scDisabled);
    // A disabled item shows its hot key in the same colour as the rest.
    const uint8_t hot = enabled ? GetColor(sel ? scSelectedShortcut : scShortcut) : text;
    b.MoveChar(x, ' ', text, w);
    b.MoveCBuf(x + 1, p->Text, static_cast<uint16_t>(text | (hot << 8)));
    x += w;
  }
  WriteLine(0, 0, Size.X, 1, b);
}

TStatusItem* TStatusLine::ItemAt(int x) const {
  int at = 0;
  for (TStatusItem* p = items_; p; p = p->Next.get()) {
    if (p->Text.empty()) continue;
    // Must be the same width as in Draw, or clicks would land on the wrong item. After an item of
    // 12 cells, column 12 belongs to the next one.
    const int w = CStrLen(p->Text) + 2;
    if (x >= at && x < at + w) return p;
    at += w;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      TStatusItem* hit = nullptr;
      TEvent e = event;
      // The first pass handles the press itself, later ones each move; the item under the mouse is
      // highlighted.
      do {
        const TPoint local = MakeLocal(e.Mouse.Where);
        TStatusItem* now = GetExtent().Contains(local) ? ItemAt(local.X) : nullptr;
        if (now != pressed_) {
          pressed_ = now;
          DrawView();
        }
        hit = now;
      } while (MouseEvent(e, evMouseMove));
      // The event that ended the loop decides: letting go outside the line or between items
      // chooses nothing.
      const TPoint local = MakeLocal(e.Mouse.Where);
      hit = GetExtent().Contains(local) ? ItemAt(local.X) : nullptr;
      pressed_ = nullptr;
      DrawView();
      ClearEvent(event);
      if (hit && CommandEnabled(hit->Command)) PutEvent(TEvent::Command(hit->Command));
      break;
    }
    case evKeyDown:
      // Items without text are searched too. A disabled item is passed over, so its key stays
      // available to other views.
      for (TStatusItem* p = items_; p; p = p->Next.get())
        if (p->KeyCode == event.KeyDown.KeyCode && CommandEnabled(p->Command)) {
          // The key's event is reused to post the command and then cleared, so the caller of
          // GetEvent sees no key and receives the command in a later call.
          event = TEvent::Command(p->Command);
          PutEvent(event);
          ClearEvent(event);
          return;
        }
      break;
    case evBroadcast:
      // Enabled and disabled items differ in colour, so a changed command set needs a redraw.
      if (event.Message.Command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

}  // namespace tv
