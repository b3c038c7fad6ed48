// SPDX-License-Identifier: MIT
#include "framework/ZVXOperations.h"

#include "framework/platform/Gdi.h"

namespace zvx {
namespace {

// Ties each paint operation to a table row that lets the rest of the program treat all operations
// alike. An adapter unpacks the fields one theme method takes from a shared argument record. A
// second function picks the rectangle the operation is given to paint in, returned as a reference
// into that record. A preview function fills in what the row still needs and then calls through
// the same adapter, so the previewed call has the same shape as an ordinary one. Rows are found by
// slot number, so their order matters and is checked at compile time.
const TRect& GivenRect(const TZVXPaintCall& A) { return A.Rect; }
// Used for the background and dock rows, where Rect holds the dock or client area and Rect2 the
// part to paint.
const TRect& GivenRect2(const TZVXPaintCall& A) { return A.Rect2; }

// Most rows make one call with the records as built.
template <void (*CallOnce)(TZVXTheme&, Canvas&, TZVXPaintCall&)>
void PreviewOnce(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  // The adapter is a template argument, so each instantiation is an ordinary function whose
  // address fits the Preview pointer.
  CallOnce(T, C, A);
}

void CallBackgnd(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  // The three rectangles share one type, so a swapped pair would still compile: dock first, view
  // second, clip third.
  T.PaintBackgnd(C, A.Rect, A.Rect2, A.Rect3, A.Color, A.Flag, A.Value);
}
void CallButton(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintButton(C, A.Rect, A.Item); }
void CallCaption(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  T.PaintCaption(C, A.Rect, A.Item, A.Caption, A.Format, A.Flag);
}
void CallCheckMark(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintCheckMark(C, A.Rect, A.Item); }
void CallChevron(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintChevron(C, A.Rect, A.Item); }
void CallEditFrame(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintEditFrame(C, A.Rect, A.Item, A.Edit); }
void CallEditButton(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintEditButton(C, A.Rect, A.Item, A.Button); }
void CallDock(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintDock(C, A.Rect, A.Rect2, A.Value); }
void CallDockPanelNCArea(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintDockPanelNCArea(C, A.Rect, A.Panel); }
void CallDropDownArrow(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintDropDownArrow(C, A.Rect, A.Item); }
void CallFloatingBorder(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintFloatingBorder(C, A.Rect, A.Window); }
void CallFrame(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintFrame(C, A.Rect, A.Item); }
void CallImage(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintImage(C, A.Rect, A.Item, A.Images, A.ImageIndex); }
void CallMDIButton(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  // Value is signed; the cast gives back the unsigned kind that PreviewMDIButton stored in it.
  T.PaintMDIButton(C, A.Rect, A.Item, unsigned(A.Value));
}
void CallMenuItem(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintMenuItem(C, A.Rect, A.Item); }
void CallMenuItemFrame(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintMenuItemFrame(C, A.Rect, A.Item); }
void CallPageScrollButton(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  T.PaintPageScrollButton(C, A.Rect, A.Value, A.Flag);
}
void CallPopupNCArea(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintPopupNCArea(C, A.Rect, A.Popup); }
void CallSeparator(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  // Both flags are bool, so their order matters: horizontal first, line separator second.
  T.PaintSeparator(C, A.Rect, A.Item, A.Flag, A.Flag2);
}
void CallToolbarNCArea(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintToolbarNCArea(C, A.Rect, A.Toolbar); }
void CallFrameControl(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  // The record has no field for the last argument, so this adapter passes null.
  T.PaintFrameControl(C, A.Rect, A.Value, A.Value2, nullptr);
}
void CallStatusBar(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) { T.PaintStatusBar(C, A.Rect, A.Value); }

// The preview's rows that prepare more than the records.

// The paint area is the dock, the view and the part to paint of a normal
// toolbar in the colour of toolbars, not transparent.
void PreviewBackgnd(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  // Rect2 has to be set as well as Rect, because it is the rectangle this slot reports as given.
  A.Rect2 = A.Rect3 = A.Rect;
  // The colour comes from the theme being previewed, so the row follows that theme's own toolbar
  // colour.
  A.Color = T.QueryViewColor(VT_TOOLBAR);
  A.Flag = false;
  A.Value = TVT_NORMALTOOLBAR;
  CallBackgnd(T, C, A);
}

// The row's own name as the caption, no format, not rotated.
void PreviewCaption(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  A.Caption = "PaintCaption";
  A.Format = 0;
  A.Flag = false;
  CallCaption(T, C, A);
}

// The button as wide as the edit item's left button.
void PreviewEditButton(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  // Only the right edge moves: Left 10 with a button width of 14 gives Right 24. The change stays
  // in the caller's record after the call.
  A.Rect.Right = WrapAdd(A.Rect.Left, A.Edit.LeftBtnWidth);
  CallEditButton(T, C, A);
}

void PreviewDock(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  // Paints the whole client area, since Rect2 is the part the dock operation is given to paint.
  A.Rect2 = A.Rect;
  A.Value = DOCKPOS_TOP;
  CallDock(T, C, A);
}

void PreviewImage(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  // Only the index is set here; the image list stays as the caller left it, null by default.
  A.ImageIndex = 0;
  CallImage(T, C, A);
}

// Minimise, restore and close, 16 x 14, 18 pixels apart.
void PreviewMDIButton(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  // Overwrites the caller's width and height; only the top left corner of the paint area is used.
  A.Rect = Bounds(A.Rect.Left, A.Rect.Top, 16, 14);
  // The casts give the list elements one type, which a braced list in a range-for needs.
  for (unsigned kind : {unsigned(DFCS_CAPTIONMIN), unsigned(DFCS_CAPTIONRESTORE), unsigned(DFCS_CAPTIONCLOSE)}) {
    A.Value = int32_t(kind);
    CallMDIButton(T, C, A);
    // With Left at 10 the buttons start at 10, 28 and 46, leaving 2 pixels between them. The
    // record's Rect ends one step past the last button.
    OffsetRect(A.Rect, 18, 0);
  }
}

void PreviewPageScrollButton(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  A.Value = PSB_UP;
  A.Flag = false;
  CallPageScrollButton(T, C, A);
}

void PreviewSeparator(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  // Neither horizontal nor a line separator.
  A.Flag = A.Flag2 = false;
  CallSeparator(T, C, A);
}

// Six check boxes, then six radio buttons, 13 x 13, 15 pixels apart, with
// 19 pixels between the last check box and the first radio button.
void PreviewFrameControl(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  A.Rect = Bounds(A.Rect.Left, A.Rect.Top, 13, 13);
  for (int32_t kind : {FCK_CHECKBOX, FCK_RADIOBUTTON}) {
    // The loop has already stepped 15 past the last check box, so 4 more make 19. From Left 0 the
    // check boxes start at 0 to 75 and the radio buttons at 94 to 169.
    if (kind == FCK_RADIOBUTTON) OffsetRect(A.Rect, 4, 0);
    // Doubling gives the six single-bit states 1, 2, 4, 8, 16 and 32, one mark for each.
    for (int32_t state = 1; state <= 32; state <<= 1) {
      A.Value = kind;
      A.Value2 = state;
      CallFrameControl(T, C, A);
      OffsetRect(A.Rect, 15, 0);
    }
  }
}

void PreviewStatusBar(TZVXTheme& T, Canvas& C, TZVXPaintCall& A) {
  A.Value = STP_BODY;
  CallStatusBar(T, C, A);
}

// Rows must follow the enum's order, because PaintOperation turns a slot into an index by
// subtraction. A new operation needs its enum value and its row at the same position;
// kPaintSlotCount follows from the last enumerator, so adding one after it means changing that
// constant too.
constexpr std::array<TZVXPaintOperation, kPaintSlotCount> kOperations = {{
    {slPaintBackgnd, "PaintBackgnd", CallBackgnd, GivenRect2, PreviewBackgnd},
    {slPaintButton, "PaintButton", CallButton, GivenRect, PreviewOnce<CallButton>},
    {slPaintCaption, "PaintCaption", CallCaption, GivenRect, PreviewCaption},
    {slPaintCheckMark, "PaintCheckMark", CallCheckMark, GivenRect, PreviewOnce<CallCheckMark>},
    {slPaintChevron, "PaintChevron", CallChevron, GivenRect, PreviewOnce<CallChevron>},
    {slPaintEditFrame, "PaintEditFrame", CallEditFrame, GivenRect, PreviewOnce<CallEditFrame>},
    {slPaintEditButton, "PaintEditButton", CallEditButton, GivenRect, PreviewEditButton},
    {slPaintDock, "PaintDock", CallDock, GivenRect2, PreviewDock},
    {slPaintDockPanelNCArea, "PaintDockPanelNCArea", CallDockPanelNCArea, GivenRect, PreviewOnce<CallDockPanelNCArea>},
    {slPaintDropDownArrow, "PaintDropDownArrow", CallDropDownArrow, GivenRect, PreviewOnce<CallDropDownArrow>},
    {slPaintFloatingBorder, "PaintFloatingBorder", CallFloatingBorder, GivenRect, PreviewOnce<CallFloatingBorder>},
    {slPaintFrame, "PaintFrame", CallFrame, GivenRect, PreviewOnce<CallFrame>},
    {slPaintImage, "PaintImage", CallImage, GivenRect, PreviewImage},
    {slPaintMDIButton, "PaintMDIButton", CallMDIButton, GivenRect, PreviewMDIButton},
    {slPaintMenuItem, "PaintMenuItem", CallMenuItem, GivenRect, PreviewOnce<CallMenuItem>},
    {slPaintMenuItemFrame, "PaintMenuItemFrame", CallMenuItemFrame, GivenRect, PreviewOnce<CallMenuItemFrame>},
    {slPaintPageScrollButton, "PaintPageScrollButton", CallPageScrollButton, GivenRect, PreviewPageScrollButton},
    {slPaintPopupNCArea, "PaintPopupNCArea", CallPopupNCArea, GivenRect, PreviewOnce<CallPopupNCArea>},
    {slPaintSeparator, "PaintSeparator", CallSeparator, GivenRect, PreviewSeparator},
    {slPaintToolbarNCArea, "PaintToolbarNCArea", CallToolbarNCArea, GivenRect, PreviewOnce<CallToolbarNCArea>},
    {slPaintFrameControl, "PaintFrameControl", CallFrameControl, GivenRect, PreviewFrameControl},
    {slPaintStatusBar, "PaintStatusBar", CallStatusBar, GivenRect, PreviewStatusBar},
}};

// Compares each row's slot with its index, so PaintButton, slot 11, must stand at index 1. A row
// left out at the end is caught too: it is zero-filled, and slot 0 is below the first paint slot.
constexpr bool InSlotOrder() {
  for (int i = 0; i < kPaintSlotCount; ++i)
    if (kOperations[size_t(i)].Slot != kFirstPaintSlot + i) return false;
  return true;
}
static_assert(InSlotOrder(), "the descriptors are indexed by slot");

}  // namespace

const std::array<TZVXPaintOperation, kPaintSlotCount>& PaintOperations() {
  return kOperations;
}

const TZVXPaintOperation& PaintOperation(TZVXPaintSlot Slot) {
  // The slot must satisfy IsPaintSlot, as the index is not checked here. For example, slPaintDock
  // is 17, which gives index 7.
  return kOperations[size_t(Slot - kFirstPaintSlot)];
}

}  // namespace zvx
