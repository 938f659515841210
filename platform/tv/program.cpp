/*
 * Builds the application's main parts on a display back end and feeds the event loop. Init must
 * size the screen and the program before the parts are made, because each part takes its place
 * from the program's extent. GetEvent serves posted events first; only when there are none does it
 * run Idle, show the screen and wait for input. The status line sees keys before the caller does
 * and can swap them for posted commands. Views draw within clip_, and UpdateScreen passes the
 * result to the display.
 */
#include "platform/tv/program.h"

#include <cstdint>

#include "platform/tv/menu.h"
#include "platform/tv/palette.h"
#include "platform/tv/status_line.h"
#include "platform/tv/terminal_screen.h"

namespace tv {

TProgram* Application = nullptr;

namespace {

constexpr int kWaitMs = 100;

// Attributes: background x 16 + foreground.
constexpr char kAppPalette[] =
    "\x71"                                  // desktop pattern
    "\x70\x78\x74\x20\x28\x24"              // menus: normal, disabled, shortcut; selected ...
    "\x17\x1F\x1A\x31\x31\x1E\x71\x1F"      // blue window
    "\x37\x3F\x3A\x13\x13\x3E\x21\x3F"      // cyan window
    "\x70\x7F\x7A\x13\x13\x70\x7F\x7E"      // grey window
    "\x70\x7F\x7A\x13\x13\x70\x7F\x70"      // dialog: frame, scroll bar, scroller
    "\x70\x70\x7F\x7E"                      // static text, label
    "\x20\x2B\x2F\x78\x2E\x70"              // button
    "\x30\x3F\x3E"                          // cluster
    "\x1F\x2F\x1A"                          // input line
    "\x20\x72"                              // history
    "\x30\x2F\x3E\x31\x30";                 // list, info pane
// 31 entries come before the dialog's 31, so apDialog must be 32. The "- 1" after sizeof leaves
// out the string's closing zero.
static_assert(sizeof(kAppPalette) - 1 == apDialog - 1 + 31);

// Has the signature FirstThat needs; event must point to a TEvent.
bool HasMouse(TView* v, void* event) { return v->ContainsMouse(*static_cast<TEvent*>(event)); }

}  // namespace

TPalette ApplicationPalette() { return TPalette(kAppPalette, sizeof(kAppPalette) - 1); }

TBackground::TBackground(const TRect& bounds, uint8_t pattern) : TView(bounds), Pattern(pattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, Pattern, GetColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

TPalette TBackground::GetPalette() const { return TPalette("\x01", 1); }

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = Insert(std::make_unique<TBackground>(GetExtent(), 0xB1));
}

// 80 x 25 only holds until Init takes the display's own size.
TProgram::TProgram() : TGroup(TRect(0, 0, 80, 25)), screen_(80, 25), clip_(0, 0, 80, 25) {
  Options = 0;
}

TProgram::~TProgram() {
  // The display is stopped in the body, while ownDisplay_ still keeps it alive; members are
  // destroyed afterwards.
  if (display_) display_->Stop();
  if (Application == this) Application = nullptr;
  FreeDestroyedViews();
}

void TProgram::Init(TDisplay* display) {
  // A display passed to a second call is ignored.
  if (initRun_) return;
  initRun_ = true;
  Application = this;
  display_ = display;
  if (!display_) {
    ownDisplay_ = MakeTerminalDisplay();
    display_ = ownDisplay_.get();
  }
  const TPoint size = display_->Size();
  screen_ = TScreenBuffer(size.X, size.Y);
  SetBounds(TRect(0, 0, size.X, size.Y));
  clip_ = GetExtent();
  pending_.clear();
  inputEnded_ = false;
  ModalView = nullptr;
  TCommandSet commands = TCommandSet::All();
  // These commands start disabled. The flag set below makes the first Idle broadcast the new
  // command set.
  commands -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
  SetCommands(commands);
  CommandSetChanged = true;
  State = sfVisible | sfSelected | sfFocused | sfActive;
  display_->Start();
  InitDesktop();
  InitStatusLine();
  InitMenuBar();
  if (!Current) SetCurrent(InitialFocus());
  RedrawArea(GetExtent());
}

void TProgram::InitDesktop() {
  TRect r = GetExtent();
  // One row is left at the top for the menu bar and one at the bottom for the status line: 25 rows
  // give the desktop rows 1 to 23.
  r.A.Y += 1;
  r.B.Y -= 1;
  Desktop = Insert(std::make_unique<TDesktop>(r));
}

void TProgram::InitStatusLine() {
  TRect r = GetExtent();
  r.A.Y = r.B.Y - 1;
  // The F10 item has no text, so it works as a key but takes no room on the line.
  StatusLine = Insert(std::make_unique<TStatusLine>(
      r, NewStatusDef(0, 0xFFFF, NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit, NewStatusKey("", kbF10, cmMenu)))));
}

void TProgram::InitMenuBar() {
  TRect r = GetExtent();
  r.B.Y = r.A.Y + 1;
  MenuBar = Insert(std::make_unique<TMenuBar>(r, NewMenu(nullptr)));
}

void TProgram::Run() {
  if (!initRun_) Init();
  ModalView = this;
  SetState(sfModal, true);
  Execute();
  SetState(sfModal, false);
  ModalView = nullptr;
}

void TProgram::Done() {
  TGroup::Done();
  Desktop = nullptr;
  StatusLine = nullptr;
  MenuBar = nullptr;
  // The emptied screen is shown before Stop, since UpdateScreen does nothing once display_ is
  // null.
  UpdateScreen();
  if (display_) display_->Stop();
  display_ = nullptr;
  ownDisplay_.reset();
  FreeDestroyedViews();
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && Desktop) {
    const TKey k = event.KeyDown.KeyCode;
    if (k >= kbAlt1 && k <= kbAlt9) {
      // The codes from Alt-1 to Alt-9 lie 0x100 apart: Alt-3 gives 0x200 >> 8 = 2, plus 1 is
      // window 3. The number itself travels in the pointer argument and must not be dereferenced.
      const intptr_t number = ((k - kbAlt1) >> 8) + 1;
      if (Message(Desktop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(number))) ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  // Tested after the group has handled the event, so a view can take cmQuit first by clearing it.
  if (event.What == evCommand && event.Message.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::GetEvent(TEvent& event) {
  FreeDestroyedViews();
  // Posted events skip Idle and UpdateScreen, so a run of them is handled before the screen is
  // shown again.
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
  } else {
    Idle();
    UpdateScreen();
    event = TEvent{};
    if (!display_ || inputEnded_) {
      inputEnded_ = true;
    } else {
      const TInputStatus status = display_->GetEvent(event, kWaitMs);
      // On a status other than Event, whatever the back end wrote into the event is discarded.
      if (status != TInputStatus::Event) event.What = evNothing;
      if (status == TInputStatus::Ended) inputEnded_ = true;
    }
  }
  if (StatusLine && event.What != evNothing) {
    // A click counts only when the status line is the first view found under the mouse, so a view
    // covering it gets the click instead.
    if ((event.What & evKeyDown) || ((event.What & evMouseDown) && FirstThat(HasMouse, &event) == StatusLine))
      StatusLine->HandleEvent(event);
  }
}

void TProgram::PutEvent(const TEvent& event) { pending_.push_back(event); }

void TProgram::Idle() {
  if (StatusLine) StatusLine->Update();
  if (CommandSetChanged) {
    // Cleared before the broadcast, so a change made by a receiver is announced by the next Idle
    // and not lost.
    CommandSetChanged = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

TPalette TProgram::GetPalette() const { return ApplicationPalette(); }

void TProgram::UpdateScreen() {
  if (!display_) return;
  TView* v = ModalView ? ModalView : this;
  // Follows Current down from the innermost modal view to the view that holds the focus; its
  // cursor is the one shown.
  while (auto* g = dynamic_cast<TGroup*>(v)) {
    if (!g->Current) break;
    v = g->Current;
  }
  bool visible = false;
  TPoint at;
  // A cursor under a view in front of its own would blink in someone else's text.
  if (v && (v->State & (sfCursorVis | sfFocused)) == (sfCursorVis | sfFocused) && v->CellExposed(v->Cursor)) {
    at = v->MakeGlobal(v->Cursor);
    visible = screen_.Width() > at.X && at.X >= 0 && screen_.Height() > at.Y && at.Y >= 0;
  }
  display_->Update(screen_, at, visible);
}

void TProgram::RedrawArea(const TRect& screenArea) {
  // The old clip is put back afterwards, so a redraw started within another leaves the outer one's
  // limits intact.
  const TRect saved = clip_;
  clip_ = screenArea;
  clip_.Intersect(GetExtent());
  if (!clip_.Empty()) Draw();
  clip_ = saved;
}

}  // namespace tv
