// SPDX-License-Identifier: MIT
// The paint operations of the theme contract, one descriptor per slot: its
// name (the preview's row string), how a call is made from one record of
// arguments, and how the preview calls it. The preview, the random sweep and
// the outside-painting table all key on TZVXPaintSlot.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/ZVXThemes.h"

namespace zvx {

// The paint operations' slots in the theme contract.
enum TZVXPaintSlot : int {
  slPaintBackgnd = 10, slPaintButton, slPaintCaption, slPaintCheckMark, slPaintChevron, slPaintEditFrame,
  slPaintEditButton, slPaintDock, slPaintDockPanelNCArea, slPaintDropDownArrow, slPaintFloatingBorder,
  slPaintFrame, slPaintImage, slPaintMDIButton, slPaintMenuItem, slPaintMenuItemFrame, slPaintPageScrollButton,
  slPaintPopupNCArea, slPaintSeparator, slPaintToolbarNCArea, slPaintFrameControl, slPaintStatusBar
};

constexpr int kFirstPaintSlot = slPaintBackgnd;
constexpr int kPaintSlotCount = slPaintStatusBar - slPaintBackgnd + 1;

// Every argument a paint operation takes. Each operation reads the fields it
// needs (see the descriptors' comments in ZVXOperations.cpp):
// Rect is ARect or R; PaintBackgnd takes DockRect = Rect, ARect = Rect2,
// ClipRect = Rect3; PaintDock takes ClientRect = Rect, PaintRect = Rect2.
// Value is the view type, dock position, MDI button kind, page-scroll button
// type, frame-control kind or status-bar part; Value2 the frame-control
// state. Flag is Transparent, Rotated, Hot or Horizontal; Flag2 LineSeparator.
struct TZVXPaintCall {
  TRect Rect, Rect2, Rect3;
  TColor Color = clNone;
  bool Flag = false, Flag2 = false;
  int32_t Value = 0, Value2 = 0;
  TZVXItemInfo Item;
  TZVXEditInfo Edit;
  TZVXEditBtnInfo Button;
  TZVXToolbarInfo Toolbar;
  TZVXDockPanelInfo Panel;
  TZVXWindowInfo Window;
  TZVXPopupInfo Popup;
  std::string Caption;
  unsigned Format = 0;
  const TImageList* Images = nullptr;
  int32_t ImageIndex = 0;
};

struct TZVXPaintOperation {
  TZVXPaintSlot Slot;
  std::string_view Name;
  // One call of the operation with the record's arguments.
  void (*Call)(TZVXTheme& Theme, Canvas& Canvas, TZVXPaintCall& Args);
  // The rectangle the operation is given to paint in (the outside-painting
  // table widens it): ARect, R or PaintRect.
  const TRect& (*Given)(const TZVXPaintCall& Args);
  // The preview's row: Args holds the records built from the options and
  // Rect the paint area; this fills the rest as the row does and makes the
  // row's calls.
  void (*Preview)(TZVXTheme& Theme, Canvas& Canvas, TZVXPaintCall& Args);
};

// The descriptors in slot order (index = slot - kFirstPaintSlot).
const std::array<TZVXPaintOperation, kPaintSlotCount>& PaintOperations();
// The descriptor of a slot.
const TZVXPaintOperation& PaintOperation(TZVXPaintSlot Slot);
// True for the slots of the paint operations.
constexpr bool IsPaintSlot(int Slot) { return Slot >= kFirstPaintSlot && Slot < kFirstPaintSlot + kPaintSlotCount; }

}  // namespace zvx
