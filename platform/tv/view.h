// The view: a rectangle of the screen that draws itself and handles events.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/tv/commands.h"
#include "platform/tv/draw_buffer.h"
#include "platform/tv/event.h"
#include "platform/tv/geometry.h"

namespace tv {

class TGroup;

// State flags.
inline constexpr uint16_t sfVisible = 0x0001;
inline constexpr uint16_t sfCursorVis = 0x0002;
inline constexpr uint16_t sfCursorIns = 0x0004;
inline constexpr uint16_t sfShadow = 0x0008;
inline constexpr uint16_t sfActive = 0x0010;
inline constexpr uint16_t sfSelected = 0x0020;
inline constexpr uint16_t sfFocused = 0x0040;
inline constexpr uint16_t sfDragging = 0x0080;
inline constexpr uint16_t sfDisabled = 0x0100;
inline constexpr uint16_t sfModal = 0x0200;

// Option flags.
inline constexpr uint16_t ofSelectable = 0x0001;
inline constexpr uint16_t ofTopSelect = 0x0002;   // selecting it brings it to the front
inline constexpr uint16_t ofFirstClick = 0x0004;  // the click that selects it is handled too
inline constexpr uint16_t ofFramed = 0x0008;      // its window's frame draws a line around it
inline constexpr uint16_t ofPreProcess = 0x0010;  // sees focused events before the focused view
inline constexpr uint16_t ofPostProcess = 0x0020; // sees focused events the focused view left
inline constexpr uint16_t ofCenterX = 0x0100;
inline constexpr uint16_t ofCenterY = 0x0200;
inline constexpr uint16_t ofCentered = ofCenterX | ofCenterY;

// Grow modes: which edges follow the owner's bottom-right corner when the owner is resized.
inline constexpr uint8_t gfGrowLoX = 0x01;
inline constexpr uint8_t gfGrowLoY = 0x02;
inline constexpr uint8_t gfGrowHiX = 0x04;
inline constexpr uint8_t gfGrowHiY = 0x08;
inline constexpr uint8_t gfGrowAll = 0x0F;
inline constexpr uint8_t gfGrowRel = 0x10;  // keep the size relative to the owner's

// Drag modes.
inline constexpr uint8_t dmDragMove = 0x01;
inline constexpr uint8_t dmDragGrow = 0x02;
inline constexpr uint8_t dmLimitLoX = 0x10;
inline constexpr uint8_t dmLimitLoY = 0x20;
inline constexpr uint8_t dmLimitHiX = 0x40;
inline constexpr uint8_t dmLimitHiY = 0x80;
inline constexpr uint8_t dmLimitAll = 0xF0;

// A palette maps a view's colour numbers (from 1) to its owner's; the application's gives
// the attributes.
using TPalette = std::string_view;

// A dialog's data record: one item for each control that holds data, in insertion order;
// input lines hold texts (UTF-8), radio buttons and lists the index of their choice.
using TDataItem = std::variant<std::string, uint16_t>;
using TDataRecord = std::vector<TDataItem>;

class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  TGroup* Owner = nullptr;
  TPoint Origin;  // in the owner's coordinates
  TPoint Size;
  TPoint Cursor;  // the text cursor, in the view's coordinates
  uint8_t GrowMode = 0;
  uint8_t DragMode = dmLimitLoY;
  uint16_t HelpCtx = hcNoContext;
  uint16_t State = sfVisible;
  uint16_t Options = 0;
  uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

  // Geometry.
  TRect GetBounds() const;  // in the owner's coordinates
  TRect GetExtent() const;  // (0, 0) to Size
  void SetBounds(const TRect& bounds);
  virtual void ChangeBounds(const TRect& bounds);
  // The bounds after the owner's size changed by delta, following GrowMode.
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  // Moves or resizes the view and redraws what it uncovered.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  bool MouseInView(TPoint global) const;
  bool ContainsMouse(const TEvent& event) const;
  // The cells the view covers on the screen, shadow included.
  TRect ScreenArea() const;

  // Drawing.
  virtual void Draw();
  // Draws the view if it is shown, and only its own area.
  void DrawView();
  virtual void Redraw() { DrawView(); }
  // Shown: visible, with every owner up to the application visible.
  bool Exposed() const;
  // Whether the cell at p (the view's coordinates) shows on the screen, not covered by a view in front.
  bool CellExposed(TPoint p) const;
  virtual TPalette GetPalette() const;
  uint8_t GetColor(uint8_t color) const;
  // Two colours as a pair: low byte colour lo, high byte colour hi.
  uint16_t GetColor(uint8_t lo, uint8_t hi) const;
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
  // A code page 437 character in colour number color of the view's palette.
  void WriteChar(int x, int y, uint8_t ch, uint8_t color, int count);
  // A UTF-8 text in colour number color.
  void WriteStr(int x, int y, std::string_view utf8, uint8_t color);
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();

  // State.
  virtual void SetState(uint16_t state, bool enable);
  bool GetState(uint16_t state) const { return (State & state) == state; }
  void Show();
  void Hide();
  void Select();
  void MakeFirst();  // to the front of its owner
  virtual bool Valid(uint16_t command);
  // The end of the view's life, run once by Destroy before the view is freed; a derived Done
  // does its own part first and then runs the inherited one.
  virtual void Done();
  bool DoneRun() const { return doneRun_; }

  // Events.
  virtual void HandleEvent(TEvent& event);
  void ClearEvent(TEvent& event);
  void GetEvent(TEvent& event);
  void PutEvent(const TEvent& event);
  bool EventAvail();
  // Waits for the next mouse event of mask (evMouseMove, evMouseAuto); false once the button
  // is released (the event is then the evMouseUp).
  bool MouseEvent(TEvent& event, uint16_t mask);
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  virtual uint16_t GetHelpCtx();
  TView* TopView();
  // Moves or resizes the view with the mouse (from a press) or the keyboard (from a key):
  // arrows move, Shift or Ctrl with arrows resize, Enter keeps, Esc goes back.
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // Data.
  virtual std::size_t DataSize();
  virtual void GetData(std::span<TDataItem> record);
  virtual void SetData(std::span<const TDataItem> record);

  // The enabled commands, one set for the whole program.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static TCommandSet GetCommands();
  static void SetCommands(const TCommandSet& commands);
  // Set whenever the set changes; the program tells the views at its next idle moment.
  static bool CommandSetChanged;

  // Sibling order in the owner (insertion order unless a view was brought to the front).
  TView* NextView() const;
  TView* PrevView() const;

 protected:
  // The owner's cells under the view's old place and shadow, drawn again.
  void DrawUnderRect(const TRect& screenArea);

 private:
  friend class TGroup;
  bool doneRun_ = false;
  static TCommandSet curCommandSet_;
};

// Sends an event to a view at once; returns the view that cleared it (its InfoPtr), or null.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// Ends a view: takes it from its owner, runs its Done, and frees it once the current event is
// over. The view must belong to a group or have been made with new and belong to nobody.
void Destroy(TView* view);

// Frees the views ended so far; the program does this whenever no event is being handled.
void FreeDestroyedViews();

}  // namespace tv
