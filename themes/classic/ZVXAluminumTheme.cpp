// SPDX-License-Identifier: MIT
#include "themes/classic/ZVXAluminumTheme.h"

#include <algorithm>
#include <vector>

#include "framework/ZVXOutside.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

using namespace classic;

namespace {

// Draws toolbars, menus, edit boxes, dock panels, floating windows and status bars in a brushed
// light-grey metal look. SetupColorCache runs in the constructor and fills the colour fields and
// two state tables that the queries and painters read later. For an item, ButtonRow or MenuItemRow
// turns its flags into a table row, and ButtonPartColor or ItemStateColor picks the fill, text or
// frame from it, with fallbacks for embedded items. An entry of clNone means that the state has no
// colour of its own, so callers test for it before mixing or substitute the bar colour. Painters
// work inside a TZVXClipGuard and build on one another, as PaintMenuItem does with
// PaintMenuItemFrame and PaintButton.
constexpr TColor kGrey9F = 0x009F9F9F;
// The grey from which the dock, bar and status colours are derived. EditButtonFace also reads it
// directly for its idle gradient, so a change here reaches both the cached colours and that face.
constexpr TColor kBase = 0x00DFDFDF;

// Building a std::string from a null pointer is undefined, so window captions pass through here
// first. A null caption becomes an empty one, which the caption painters skip.
const char* Text(const char* s) { return s ? s : ""; }

}  // namespace

// ---- Life cycle -----------------------------------------------------------------------------------

classic::TClassResources& TZVXAluminumTheme::ClassResources() {
  // One object per thread, made on first use. The constructor's Acquire and the destructor's
  // Release balance only if a theme is destroyed on the thread that created it.
  static thread_local classic::TClassResources resources;
  return resources;
}

// The colours are set up here because a virtual call made while the base class is being
// constructed would not reach this class's version.
TZVXAluminumTheme::TZVXAluminumTheme(const std::string& Name) : TZVXDefaultTheme(Name, false) {
  ClassResources().Acquire(false);
  SetupColorCache();
}

// Gives back what the constructor acquired from this class's own resources.
TZVXAluminumTheme::~TZVXAluminumTheme() { ClassResources().Release(); }

// Has the signature that the start-up table expects of a factory; the caller owns the result.
std::unique_ptr<TZVXTheme> CreateAluminumTheme(const std::string& Name) {
  return std::make_unique<TZVXAluminumTheme>(Name);
}

// The order of the assignments matters, because later colours are mixed from earlier ones:
// PopupColor needs DockColor, the button rows need BarFaceColor and PopupColor, and one menu row
// copies a button row. Rounding to displayable colours comes last, so the mixes work on unrounded
// values.
void TZVXAluminumTheme::SetupColorCache() {
  TextureRoughness = 12;
  // The highlight hue, never darker than 40 per cent lightness.
  float h, s, l;
  ColorToHSL(clHighlight, h, s, l);
  // Hue and saturation stay as they are. A highlight with lightness 0.25 is raised to 0.4, while
  // one with 0.6 passes unchanged. H is used for the mixed fills; the frames take clHighlight
  // itself.
  if (l < 0.4f) l = 0.4f;
  const TColor H = HSLToColor(h, s, l);

  DockColor = ShiftColor(kBase, -24);
  MenuBarColor = kBase;
  BarFaceColor = kBase;
  StatusFillColor = ShiftColor(kBase, -16);
  PopupColor = PercentMix(DockColor, clWindow, 100);
  DockPanelColor = PopupColor;
  PopupBorderColor = Contrasted(PercentMix(0, kGrey9F, 20), PopupColor, 100);

  // Kept in a variable because rows 4 and 5 share this fill and the text of row 4 is contrasted
  // against it.
  const TColor hot = PercentMix(H, clWindow, 30);
  const TColor dimGrey = PercentMix(kGrey9F, clWindow, 90);
  const TColor T0 = Contrasted(0, BarFaceColor, 180);
  const TColor F6 = Contrasted(PercentMix(H, clWindow, 50), BarFaceColor, 30);
  // Columns are fill, text and frame. The rows follow ButtonRow: 0 idle, 1 disabled, 2 selected, 3
  // pushed, 4 hot, 5 disabled under keyboard hover, 6 selected and hot, 7 parent of an open popup.
  // A new state needs both a row here and a case there.
  ButtonColors[0] = {clNone, T0, clNone};
  ButtonColors[1] = {clNone, Contrasted(kGrey9F, BarFaceColor, 80), clNone};
  ButtonColors[2] = {Contrasted(PercentMix(H, PercentMix(0x00C7C7C7, clWindow, 50), 10), BarFaceColor, 5), T0,
                     clHighlight};
  ButtonColors[3] = {PercentMix(H, clWindow, 50), clHighlightText, clHighlight};
  ButtonColors[4] = {hot, Contrasted(clMenuText, hot, 180), Contrasted(clHighlight, BarFaceColor, 100)};
  ButtonColors[5] = {hot, dimGrey, clHighlight};
  ButtonColors[6] = {F6, Contrasted(clHighlightText, F6, 180), Contrasted(clHighlight, F6, 100)};
  ButtonColors[7] = {PercentMix(BarFaceColor, PopupColor, 50), T0, PopupBorderColor};

  // Same columns, with the rows of MenuItemRow: 0 idle, 1 disabled, 2 hot, 3 disabled under
  // keyboard hover.
  MenuItemColors[0] = {clNone, Contrasted(clWindowText, PopupColor, 180), clNone};
  MenuItemColors[1] = {clNone, Contrasted(PercentMix(clGrayText, clWindow, 70), PopupColor, 80), clNone};
  // A copy, not a link: ButtonColors[4] must already be filled, and a later change to it does not
  // reach the menu table.
  MenuItemColors[2] = ButtonColors[4];
  MenuItemColors[3] = {PopupColor, PercentMix(clGrayText, clWindow, 70), clHighlight};

  SeparatorColor = Contrasted(kGrey9F, BarFaceColor, 50);

  // Everything but the dock and status-bar texture colours as the screen shows it.
  auto nearest = [](TColor& c) {
    // clNone has to survive as a marker, since the painters compare against it. Other entries are
    // resolved to fixed RGB values, so a cached clHighlight follows a change of the system colours
    // only when SetupColorCache runs again.
    if (c != clNone) c = NearestColor(ColorToRGB(c));
  };
  nearest(MenuBarColor);
  nearest(BarFaceColor);
  nearest(PopupColor);
  nearest(DockPanelColor);
  nearest(PopupBorderColor);
  for (auto& row : MenuItemColors)
    for (TColor& c : row) nearest(c);
  for (auto& row : ButtonColors)
    for (TColor& c : row) nearest(c);
  nearest(SeparatorColor);
}

// ---- Selectors ---------------------------------------------------------------------------------------

int TZVXAluminumTheme::ButtonRow(const TZVXItemInfo& I) {
  // The tests run from strongest to weakest state. An enabled item that is pushed, selected and
  // hovered gives row 3; a disabled one under the mouse gives row 1, because only keyboard hover
  // shows on disabled items.
  if (!I.Enabled) return I.HoverKind == hkKeyboardHover ? 5 : 1;
  if (I.IsPopupParent) return 7;
  if (I.Pushed) return 3;
  if (I.Selected) return I.HoverKind != hkNone ? 6 : 2;
  return I.HoverKind != hkNone ? 4 : 0;
}

// Selected and Pushed play no part here. A checked menu item shows its state through the box that
// PaintMenuItem draws with PaintButton.
int TZVXAluminumTheme::MenuItemRow(const TZVXItemInfo& I) {
  if (I.Enabled) return I.HoverKind != hkNone ? 2 : 0;
  return I.HoverKind == hkKeyboardHover ? 3 : 1;
}

// Reads the button table even for menu items. An embedded item has no textured bar behind it to
// rely on, so an empty fill becomes BarFaceColor. Its frame is clWindowFrame when selected,
// replacing the table's colour; an idle embedded item, whose row 0 has no frame, gets kGrey9F.
TColor TZVXAluminumTheme::ButtonPartColor(const TZVXItemInfo& ItemInfo, int Part) const {
  // Part is used as an array index below, so anything outside 0 to 2 is turned away here.
  if (Part < 0 || Part > 2) return clNone;
  TColor c = ButtonColors[ButtonRow(ItemInfo)][size_t(Part)];
  if (IsEmbeddedItem(ItemInfo)) {
    if (Part == kFill && c == clNone) c = BarFaceColor;
    if (Part == kFrame) c = ItemInfo.Selected ? clWindowFrame : (c == clNone ? kGrey9F : c);
  }
  return c;
}

// Unlike ButtonPartColor, this sends popup menu items to the menu table and replaces an embedded
// item's colour only where the table holds clNone. A selected embedded item therefore keeps the
// frame of its row here, whereas ButtonPartColor answers clWindowFrame.
TColor TZVXAluminumTheme::ItemStateColor(const TZVXItemInfo& ItemInfo, int Part) const {
  if (Part < 0 || Part > 2) return clNone;
  if (IsPopupMenuItem(ItemInfo)) return MenuItemColors[MenuItemRow(ItemInfo)][size_t(Part)];
  TColor c = ButtonColors[ButtonRow(ItemInfo)][size_t(Part)];
  if (IsEmbeddedItem(ItemInfo) && c == clNone) {
    if (Part == kFill) c = BarFaceColor;
    if (Part == kFrame) c = kGrey9F;
  }
  return c;
}

// ---- Queries ---------------------------------------------------------------------------------------------

TPoint TZVXAluminumTheme::QueryImageOffset(Canvas&, const TZVXItemInfo&, const TImageList*) { return {0, 0}; }

// States without a fill show the view behind them, so the view's colour is the answer. An idle
// toolbar button has clNone in row 0 and reports BarFaceColor, or MenuBarColor on a menu strip.
TColor TZVXAluminumTheme::QueryItemColor(const TZVXItemInfo& ItemInfo) {
  const TColor c = ItemStateColor(ItemInfo, kFill);
  return c != clNone ? c : QueryViewColor(ItemInfo.ViewType);
}

TColor TZVXAluminumTheme::QueryItemTextColor(const TZVXItemInfo& ItemInfo) { return ItemStateColor(ItemInfo, kText); }

// Uses the button table for menu items as well, because a hot or checked menu image stands on a
// box drawn by PaintButton. PaintImage relies on this colour to choose between its light and dark
// renderings.
TColor TZVXAluminumTheme::QueryItemImageBackground(const TZVXItemInfo& ItemInfo) {
  const TColor c = ButtonPartColor(ItemInfo, kFill);
  return c != clNone ? c : QueryViewColor(ItemInfo.ViewType);
}

void TZVXAluminumTheme::QueryMargins(int32_t MarginId, TZVXMargins& Margins) {
  // The classic table: this theme never takes its margins from visual styles.
  switch (MarginId) {
    case MID_TOOLBAR_BUTTON: Margins = {2, 2, 2, 2}; break;
    case MID_MENU_ITEM: Margins = {0, 0, 2, 2}; break;
    case MID_STATUS_PANE: Margins = {1, 3, 1, 1}; break;
    default: Margins = {0, 0, 0, 0}; break;
  }
}

int32_t TZVXAluminumTheme::QueryPopupShadowType() { return PSH_EXCLUDEPARENT; }

void TZVXAluminumTheme::QueryViewBorder(int32_t ViewType, TPoint& Border) {
  // Docked views get 2 pixels per side, the same inset PaintToolbarNCArea applies. Floating ones
  // take the system frame less one pixel, so a width of 4 gives 3, and the clamp keeps a width of
  // 0 from becoming -1.
  auto framed = [&]() {
    if (!(ViewType & TVT_FLOATING)) return TPoint{2, 2};
    if (ViewType & TVT_RESIZABLE)
      return TPoint{std::max(0, GetSystemMetrics(SM_CXFRAME) - 1), std::max(0, GetSystemMetrics(SM_CYFRAME) - 1)};
    return TPoint{std::max(0, GetSystemMetrics(SM_CXDLGFRAME) - 1), std::max(0, GetSystemMetrics(SM_CYDLGFRAME) - 1)};
  };
  // The view bits are tested in a fixed order, so a type that carries several of them is treated
  // as the first match.
  if (ViewType & VT_TOOLBAR)
    Border = framed();
  else if (ViewType & VT_POPUP)
    Border = {2, 2};
  else if (ViewType & VT_DOCKPANEL)
    Border = framed();
  else
    Border = {0, 0};
}

TColor TZVXAluminumTheme::QueryViewColor(int32_t ViewType) {
  if (ViewType & VT_TOOLBAR) return IsMenuStrip(ViewType) ? MenuBarColor : BarFaceColor;
  // A list box must have all bits of PVT_LISTBOX; a popup that shares just some of them keeps
  // PopupColor.
  if (ViewType & VT_POPUP) return HasAllBits(ViewType, PVT_LISTBOX) ? clWindow : PopupColor;
  if (ViewType & VT_DOCKPANEL) return DockPanelColor;
  return BarFaceColor;
}

int32_t TZVXAluminumTheme::QueryIntegerMetric(int32_t Id) {
  switch (Id) {
    case IMT_SPLIT_ARROW_WIDTH: return 12;
    case IMT_RESERVED_36: return 1;
    case IMT_RESERVED_37: return 2;
    // PaintEditFrame reads this value back as the distance between the outer edge and the edit's
    // interior, so it has to agree with the two-pixel frame drawn by PaintFrame.
    case IMT_EDIT_FRAME_WIDTH: return 2;
    case IMT_EDIT_TEXT_MARGIN_H: return 2;
    case IMT_EDIT_TEXT_MARGIN_V: return 1;
    case IMT_EDIT_BUTTON_WIDTH: return 14;
    case IMT_EDIT_MENU_RIGHT_INDENT: return 0;
    // IMT_MENU_IMAGE_TEXT_GAP, which PaintMenuItem needs, is among the ids answered by the base
    // class.
    default: return TZVXDefaultTheme::QueryIntegerMetric(Id);
  }
}

bool TZVXAluminumTheme::QueryBooleanMetric(int32_t Id) {
  switch (Id) {
    case BMT_POPUP_OVERLAPS_PARENT:
    case BMT_EDIT_MENU_FULL_SELECT:
    case BMT_THEME_PAINTS_DOCK:
    case BMT_SOLID_TOOLBAR_NC:
    case BMT_SOLID_TOOLBAR_CLIENT: return true;
    // Ids not listed are false here; unlike the integer metrics, they are not passed on to the
    // base class.
    default: return false;
  }
}

// ---- Backgrounds and docks -----------------------------------------------------------------------------

void TZVXAluminumTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                     bool Transparent, int32_t ViewType) {
  // On a low-colour display the base class paints the plain background in place of the texture.
  // This comes before the guard, so the base method does its own clipping.
  if (LowColorDisplay) {
    TZVXDefaultTheme::PaintBackgnd(Canvas, DockRect, ARect, ClipRect, AColor, Transparent, ViewType);
    return;
  }
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  if (clip.Empty() || Transparent) return;
  HDC dc = Canvas.Handle();
  TRect R;
  // Leaves early when the wanted area misses the update area or lies outside the device's clip
  // region, which saves a texture fill that nobody would see.
  if (!IntersectRect(R, ARect, ClipRect) || !RectVisible(dc, R)) return;
  // Embedded toolbars and popups get a flat fill; the brushed texture is for the remaining views.
  if (IsEmbeddedToolbar(ViewType) || (ViewType & VT_POPUP))
    FillRectColor(dc, R, AColor);
  else
    BrushedTextureFill(dc, nullptr, R, AColor, TextureRoughness);
}

void TZVXAluminumTheme::PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t) {
  TZVXClipGuard clip(Canvas, *this, slPaintDock, PaintRect);
  if (clip.Empty()) return;
  // The texture is anchored at the client corner instead of at PaintRect, so that pieces of the
  // dock painted separately continue the same pattern.
  const TPoint origin{ClientRect.Left, ClientRect.Top};
  BrushedTextureFill(Canvas.Handle(), &origin, PaintRect, DockColor, 8);
}

// ---- Items ------------------------------------------------------------------------------------------------

void TZVXAluminumTheme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  // The right half of a split button is drawn from one column further left, so both halves share
  // an edge; the guard is told about it because that column lies outside ARect. With halves at 10
  // to 30 and 30 to 42, the right one is drawn from 29 to 42.
  const bool splitRight = ItemInfo.ComboPart == cpSplitRight;
  TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect, splitRight);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  TRect R = ARect;
  // Corner sizes for the left and right side. An open popup's parent gets 1 and other buttons 2;
  // further down, the inner side of a split button drops to 0 so that the halves meet squarely.
  int left = ItemInfo.IsPopupParent ? 1 : 2, right = left;
  // In design mode an unselected item shows just a pale outline, without a state fill.
  if ((ItemInfo.ItemOptions & IO_DESIGNING) && !ItemInfo.Selected) {
    if (splitRight) R.Left -= 1;
    SoftCornerFrame(dc, R, 1, 1, 1, 1, NearestColor(WeightMix(kGrey9F, 0x00C7C7C7, 100)));
  } else {
    if (ItemInfo.ComboPart == cpSplitLeft) right = 0;
    if (splitRight) {
      R.Left -= 1;
      left = 0;
    }
    const TColor fill = ButtonPartColor(ItemInfo, kFill);
    CutCornerFill(dc, R, left, right, left, right, fill);
    SoftCornerFrame(dc, R, left, right, left, right, ButtonPartColor(ItemInfo, kFrame));
    // While the popup is open, this paints the fill over the shared edge, so the divider between
    // the halves disappears except at its ends. Without a fill there is no colour to cover it
    // with.
    if (splitRight && ItemInfo.IsPopupParent && fill != clNone)
      LineColor(dc, R.Left, R.Top + 1, R.Left, R.Bottom - 1, fill);
  }
  if (splitRight) PaintDropDownArrow(Canvas, R, ItemInfo);
}

void TZVXAluminumTheme::PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                     const std::string& Caption, unsigned Format, bool Rotated) {
  // A clear brush keeps the text from painting a box behind itself. The style is bsSolid on
  // return, whatever it was before, and the inner block ends the clip guard before that reset.
  Canvas.Brush.Style = bsClear;
  {
    TZVXClipGuard clip(Canvas, *this, slPaintCaption, ARect);
    TColor C = Canvas.Font.Color;
    // A font colour set by the caller wins; clNone asks for the colour of the item's state.
    if (C == clNone) C = QueryItemTextColor(ItemInfo);
    auto output = [&](TColor X, TRect R) {
      // The colour is set before the handle is fetched, so that the device context works with the
      // updated font.
      Canvas.Font.Color = X;
      HDC dc = Canvas.Handle();
      if (Rotated)
        DrawRotatedCaption(dc, Caption, R, Format);
      else
        DrawTextA(dc, Caption.c_str(), int(Caption.size()), R, Format);
    };
    if (!clip.Empty()) {
      // A lighter copy, one pixel down and right, goes first and the caption then covers most of
      // it, which makes the text look engraved. It is drawn for toolbar-style items and in status
      // bars.
      TRect shifted = ARect;
      OffsetRect(shifted, 1, 1);
      if (ItemInfo.ItemOptions & IO_TOOLBARSTYLE) {
        TColor B = ButtonPartColor(ItemInfo, kFill);
        if (B == clNone) B = BarFaceColor;
        output(ShiftColor(NoneAsWhite(B), 16), shifted);
      } else if (ItemInfo.ViewType & VT_STATUSBAR) {
        output(ShiftColor(StatusFillColor, 16), shifted);
      }
      output(C, ARect);
    }
  }
  Canvas.Brush.Style = bsSolid;
}

void TZVXAluminumTheme::PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintCheckMark, ARect);
  if (clip.Empty()) return;
  // The tick is a closed outline two pixels thick. With the middle at (10, 10) it runs from (6, 9)
  // down to (8, 11), up to (12, 7), and back one row lower to its start.
  const int32_t M = MidX(ARect), N = MidY(ARect);
  PolylineColor(Canvas.Handle(),
                {{M - 4, N - 1}, {M - 2, N + 1}, {M + 2, N - 3}, {M + 2, N - 2}, {M - 2, N + 2}, {M - 4, N},
                 {M - 4, N - 1}},
                ButtonPartColor(ItemInfo, kText));
}

void TZVXAluminumTheme::PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintChevron, ARect);
  if (clip.Empty()) return;
  PaintButton(Canvas, ARect, ItemInfo);
  TRect G;
  int w, h;
  const uint8_t* bits;
  // The pattern is 8 by 5, or 5 by 8 when vertical, and the box pins its short side: 4 to 9 pixels
  // below the top, or 9 to 4 pixels in from the right edge.
  if (ItemInfo.IsVertical) {
    G = TRect{ARect.Right - 9, ARect.Top, ARect.Right - 4, ARect.Bottom};
    w = 5, h = 8, bits = ChevronVertBits;
  } else {
    G = TRect{ARect.Left, ARect.Top + 4, ARect.Right, ARect.Top + 9};
    w = 8, h = 5, bits = ChevronHorzBits;
  }
  TColor B = ButtonPartColor(ItemInfo, kFill);
  if (B == clNone) B = BarFaceColor;
  B = NoneAsWhite(B);
  HDC dc = Canvas.Handle();
  // Three passes form the relief: a light copy down and right, a dark copy up and left, then the
  // glyph itself. The glyph must be last, or the copies would cover it.
  TRect Q = G;
  OffsetRect(Q, 1, 1);
  DrawMonoPattern(dc, Q, w, h, bits, ShiftColor(B, 24));
  Q = G;
  OffsetRect(Q, -1, -1);
  DrawMonoPattern(dc, Q, w, h, bits, ShiftColor(B, -32));
  DrawMonoPattern(dc, G, w, h, bits, ItemInfo.HoverKind != hkNone ? TColor(0) : TColor(0x003F3F3F));
}

void TZVXAluminumTheme::PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintDropDownArrow, ARect);
  if (clip.Empty()) return;
  // The triangle points down, or left on a vertical bar. For a middle of (20, 10) the downward one
  // has its corners at (18, 9), (22, 9) and (20, 11).
  const TColor C = ItemStateColor(ItemInfo, kText);
  const int32_t M = MidX(ARect), N = MidY(ARect);
  if (!ItemInfo.IsVertical)
    PolygonColor(Canvas.Handle(), {{M - 2, N - 1}, {M + 2, N - 1}, {M, N + 1}}, C, C);
  else
    PolygonColor(Canvas.Handle(), {{M, N + 1}, {M, N - 3}, {M - 2, N - 1}}, C, C);
}

void TZVXAluminumTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrame, ARect);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  // A disabled item under keyboard hover counts as active, so keyboard users can still see where
  // they are.
  const bool active = ItemInfo.Enabled || ItemInfo.HoverKind == hkKeyboardHover;
  const TColor Lt = ShiftColor(BarFaceColor, 16), Dk = ShiftColor(BarFaceColor, -16);
  TRect R = ARect;
  if (!active) {
    // Two nested bevels with light and dark exchanged give a disabled frame an etched line.
    SoftBevel(dc, R, 1, 1, 1, 1, Dk, Lt, clNone);
    R = Deflated(R, 1);
    SoftBevel(dc, R, 1, 1, 1, 1, Lt, Dk, clNone);
  } else if (ItemInfo.Pushed || ItemInfo.Selected || ItemInfo.HoverKind != hkNone ||
             (ItemInfo.ItemOptions & IO_DESIGNING)) {
    // An active state puts a window-coloured ring just inside the coloured outer frame.
    TRect inner = Deflated(R, 1);
    FrameRectColor(dc, inner, clWindow, false);
    SoftCornerFrame(dc, R, 2, 2, 2, 2, ButtonPartColor(ItemInfo, kFrame));
  } else {
    // Embedded and popup items go without the outer bevel, but the rectangle shrinks either way,
    // so the grey frame stays in the same place.
    if (!IsEmbeddedItem(ItemInfo) && !(ItemInfo.ViewType & VT_POPUP)) SoftBevel(dc, R, 1, 1, 1, 1, Dk, Lt, clNone);
    R = Deflated(R, 1);
    SoftCornerFrame(dc, R, 1, 1, 1, 1, kGrey9F);
  }
}

void TZVXAluminumTheme::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                       const TZVXEditInfo& EditInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintEditFrame, ARect);
  if (clip.Empty()) return;
  PaintFrame(Canvas, ARect, ItemInfo);
  const int32_t W = QueryIntegerMetric(IMT_EDIT_FRAME_WIDTH);
  TRect R = Deflated(ARect, W);
  // Ends the interior where the button begins. For an edit from 0 to 100 with W 2 and a button of
  // 14, the deflated right edge 98 moves by 2 - 14 to 86, which is 100 - 14.
  if (EditInfo.RightBtnWidth > 0) R.Right += W - EditInfo.RightBtnWidth;
  HDC dc = Canvas.Handle();
  if (ItemInfo.Enabled) {
    // An idle edit has a thinner look, so the spare pixel inside its frame is filled as a ring
    // with cut corners before the rest is filled.
    if (!ItemInfo.Pushed && !ItemInfo.Selected && ItemInfo.HoverKind == hkNone) {
      SoftCornerFrame(dc, R, 1, 1, 1, 1, clWindow);
      R = Deflated(R, 1);
    }
    FillRectColor(dc, R, clWindow);
  }
  if (EditInfo.RightBtnWidth > 0) {
    R = ARect;
    R.Left = ARect.Right - EditInfo.RightBtnWidth;
    // PaintEditButton takes the item by reference and changes Pushed while it works, so it is
    // given a copy.
    TZVXItemInfo item = ItemInfo;
    PaintEditButton(Canvas, R, item, EditInfo.RightButton);
  }
}

void TZVXAluminumTheme::EditButtonFace(HDC DC, const TRect& Q, const TZVXItemInfo& ItemInfo, bool Pressed, bool Hot,
                                       TColor Frame, bool TopRight, bool BottomRight) const {
  // Halving a very low spin button can leave a half without any height.
  if (IsRectEmpty(Q)) return;
  if (Pressed || Hot) {
    const TColor fill = ItemStateColor(ItemInfo, kFill);
    FillRectColor(DC, Q, fill);
    // A corner pixel mixed from frame and fill softens the outer corner. The flags let the upper
    // spin half soften its top corner and the lower half its bottom one, with square edges where
    // they meet.
    const COLORREF G = ResolvedRGB(WeightMix(NoneAsWhite(Frame), NoneAsWhite(fill), 128));
    if (TopRight) SetPixelV(DC, Q.Right - 1, Q.Top, G);
    if (BottomRight) SetPixelV(DC, Q.Right - 1, Q.Bottom - 1, G);
  } else {
    GradientRect(DC, Q, ShiftColor(kBase, 16), ShiftColor(kBase, -16), 1);
    SoftBevel(DC, Q, 0, 1, 0, 1, ShiftColor(kBase, 24), ShiftColor(kBase, -24), clNone);
  }
}

void TZVXAluminumTheme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                                        const TZVXEditBtnInfo& ButtonInfo) {
  // The divider of a hot or pressed button lies on the column left of it.
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  TRect R = ARect;
  // Makes room for the divider column. For a button from 80 to 94, R becomes 79 to 94; a hot one
  // shrinks by 1 to 80 to 93 with its divider at 79, and an idle one by 2 to 81 to 92 with the
  // divider at 80.
  R.Left -= 1;
  const int32_t state = ButtonInfo.ButtonState;
  const bool disabled = state & 1, hot = state & 2;
  TColor F = ItemStateColor(ItemInfo, kFrame);
  // Idle items that are not embedded have no frame colour, but the dividers still need one.
  if (F == clNone) F = kGrey9F;
  if (ButtonInfo.ButtonType == EBT_DROPDOWN) {
    const bool pressed = state & EBDS_PRESSED;
    R = Deflated(R, (hot || pressed) ? 1 : 2);
    if (!disabled) {
      LineColor(dc, R.Left - 1, R.Top, R.Left - 1, R.Bottom, F);
      EditButtonFace(dc, R, ItemInfo, pressed, hot, F, true, true);
    }
    // Outside the disabled test: a disabled drop-down loses its face and divider but keeps its
    // arrow, in the disabled text colour.
    PaintDropDownArrow(Canvas, R, ItemInfo);
  } else if (ButtonInfo.ButtonType == EBT_SPIN) {
    const bool up = state & EBSS_UP, down = state & EBSS_DOWN;
    R = Deflated(R, (hot || up || down) ? 1 : 2);
    if (disabled) return;
    // The colour lookup depends on Pushed, so the flag is set for one half at a time to give the
    // pressed half its own row. The caller's value is put back after both halves.
    const bool savedPushed = ItemInfo.Pushed;
    TRect U = R;
    U.Bottom = MidY(R);
    ItemInfo.Pushed = up;
    EditButtonFace(dc, U, ItemInfo, up, hot, F, true, false);
    int32_t X = MidX(U), Y = int32_t((int64_t(U.Top) + U.Bottom - 1) / 2);
    TColor T = ItemStateColor(ItemInfo, kText);
    PolygonColor(dc, {{X - 2, Y + 1}, {X + 2, Y + 1}, {X, Y - 1}}, T, T);
    TRect D = R;
    // Rounds up, so the lower half starts at 10 for R from 2 to 18 and at 11 for R from 2 to 19.
    // The sum is taken in 64 bits so that large coordinates do not overflow.
    D.Top = int32_t((int64_t(R.Top) + R.Bottom + 1) / 2);
    ItemInfo.Pushed = down;
    EditButtonFace(dc, D, ItemInfo, down, hot, F, false, true);
    X = MidX(D);
    Y = MidY(D);
    T = ItemStateColor(ItemInfo, kText);
    PolygonColor(dc, {{X - 2, Y - 1}, {X + 2, Y - 1}, {X, Y + 1}}, T, T);
    ItemInfo.Pushed = savedPushed;
    // The dividers come after both faces, which would otherwise paint over them.
    LineColor(dc, R.Left - 1, R.Top, R.Left - 1, R.Bottom, F);
    const int32_t y1 = int32_t((int64_t(R.Top) + R.Bottom - 1) / 2), y2 = MidY(R);
    LineColor(dc, R.Left, y1, R.Right, y1, F);
    LineColor(dc, R.Left, y2, R.Right, y2, F);
  }
}

void TZVXAluminumTheme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                   const TImageList* ImageList, int32_t ImageIndex) {
  // The shades and the light silhouette stand one pixel off the image.
  TZVXClipGuard clip(Canvas, *this, slPaintImage, ARect);
  if (clip.Empty() || !ImageList) return;
  const TRect R = ARect;
  // On a background with luma under 80, shades and fading give way to variants for dark ground; a
  // missing fill counts as white.
  const bool dark = ColorLuma(NoneAsWhite(QueryItemImageBackground(ItemInfo))) < 80;
  auto at = [&](int dx, int dy) {
    TRect Q = R;
    OffsetRect(Q, dx, dy);
    return Q;
  };
  if (!ItemInfo.Enabled) {
    if (dark)
      DrawListImageSilhouette(Canvas, R, ImageList, ImageIndex, kGrey9F);
    else
      DrawListImageShade(Canvas, R, ImageList, ImageIndex, 0);
  } else if (!ItemInfo.Selected && !ItemInfo.Pushed && ItemInfo.HoverKind == hkNone) {
    // Idle images are faded so that hovering brings them to full strength. Dark backgrounds and
    // white button faces get the full image at once.
    if (!dark && !WhiteButtonFace)
      DrawListImageFaded(Canvas, R, ImageList, ImageIndex, 200);
    else
      DrawListImage(Canvas, R, ImageList, ImageIndex, dark);
  } else {
    if (ItemInfo.HoverKind != hkNone && !ItemInfo.Selected) {
      // A pushed image looks sunken, with a shade up and left and a light edge down and right. A
      // merely hovered one looks raised, with its shade down and right. Selected images get
      // neither, and the image itself is drawn last, over the shades.
      if (ItemInfo.Pushed && !ItemInfo.IsPopupParent) {
        DrawListImageShade(Canvas, at(-1, -1), ImageList, ImageIndex, 1);
        // Row 3 can be read directly, because an enabled, pushed item that is no popup parent
        // always lands there.
        DrawListImageFullSilhouette(Canvas, at(1, 1), ImageList, ImageIndex,
                                    ShiftColor(NoneAsWhite(ButtonColors[3][kFill]), 24));
      } else {
        DrawListImageShade(Canvas, at(1, 1), ImageList, ImageIndex, 1);
      }
    }
    DrawListImage(Canvas, R, ImageList, ImageIndex, dark);
  }
}

void TZVXAluminumTheme::PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                       unsigned ButtonKind) {
  TZVXClipGuard clip(Canvas, *this, slPaintMDIButton, ARect);
  if (clip.Empty()) return;
  PaintButton(Canvas, ARect, ItemInfo);
  const int G = MDIGlyphIndex(ButtonKind);
  const TImageList* list = GlyphList();
  // The button face is already painted at this point, so a kind without a usable glyph shows as an
  // empty button.
  if (G < 0 || !list || G >= list->Count()) return;
  const int32_t X = int32_t((int64_t(ARect.Left) + ARect.Right - list->Width()) / 2);
  // The extra -1 lets the glyph sit slightly high: in a button of height 20, a glyph of height 8
  // starts at 5, not 6.
  const int32_t Y = int32_t((int64_t(ARect.Top) + ARect.Bottom - list->Height() - 1) / 2);
  TColor B = ButtonPartColor(ItemInfo, kFill);
  if (B == clNone) B = BarFaceColor;
  B = NoneAsWhite(B);
  HDC dc = Canvas.Handle();
  // The same three-pass relief as the chevron, with the real glyph on top.
  DrawMonoImage(dc, X + 1, Y + 1, list, G, ShiftColor(B, 24));
  DrawMonoImage(dc, X - 1, Y - 1, list, G, ShiftColor(B, -32));
  DrawMonoImage(dc, X, Y, list, G, ItemInfo.HoverKind != hkNone ? TColor(0) : TColor(0x003F3F3F));
}

void TZVXAluminumTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItemFrame, ARect);
  // Items that are not hot get no frame at all, so the popup's own background stays visible.
  if (clip.Empty() || !IsHot(ItemInfo)) return;
  HDC dc = Canvas.Handle();
  CutCornerFill(dc, ARect, 1, 1, 1, 1, ItemStateColor(ItemInfo, kFill));
  SoftCornerFrame(dc, ARect, 1, 1, 1, 1, ItemStateColor(ItemInfo, kFrame));
}

void TZVXAluminumTheme::PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  // The split line of a combined line runs down to the row just below it;
  // the submenu arrow is placed from the canvas origin.
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItem, ARect);
  if (clip.Empty()) return;
  const int32_t W = GetSystemMetrics(SM_CXMENUCHECK);
  const bool showsImage = ItemInfo.ImageWidth > 0 || ItemInfo.Selected;
  const TColor T = ItemStateColor(ItemInfo, kText);

  TRect R = ARect;
  // With an image or a check, the highlight begins right of the image column. The column gets a
  // box of its own at the end of the method.
  if (showsImage) R.Left += QueryIntegerMetric(IMT_MENU_IMAGE_TEXT_GAP) + ItemInfo.PopupMargin;
  PaintMenuItemFrame(Canvas, R, ItemInfo);
  HDC dc = Canvas.Handle();

  if (ItemInfo.ItemOptions & IO_COMBO) {
    // The split line marks off the arrow part of a combined item. With the right edge at 120 and a
    // check width of 15 it stands at 104.
    const int32_t X = R.Right - W - 1;
    // Grey at rest and under keyboard hover, the text colour when disabled, and the frame colour
    // under the mouse, where it continues the highlight's outline.
    TColor c = kGrey9F;
    if (!ItemInfo.Enabled)
      c = T;
    else if (ItemInfo.HoverKind == hkMouseHover)
      c = ItemStateColor(ItemInfo, kFrame);
    if (c != clNone) LineColor(dc, X, R.Top + 1, X, R.Bottom + 1, c);
  }

  if (ItemInfo.ItemOptions & IO_SUBMENUITEM) {
    // Item rectangles start at 0 in the framework's popups.
    const int32_t Y = ARect.Bottom / 2;
    // Two thirds of the check width from the right edge, in whole pixels: 120 with a width of 15
    // gives 110, and the tip of the arrow lies at 113.
    const int32_t X = ARect.Right - (2 * W) / 3;
    PolygonColor(dc, {{X, Y - 3}, {X, Y + 3}, {X + 3, Y}}, T, T);
  }

  // Passes the menu item to PaintButton, so the box takes its colours from the button table: row 2
  // for an enabled checked item, row 6 when it is also hot.
  if (showsImage && (ItemInfo.HoverKind != hkNone || ItemInfo.Selected))
    PaintButton(Canvas, TRect{ARect.Left, ARect.Top, ARect.Left + ItemInfo.PopupMargin, ARect.Bottom}, ItemInfo);
}

void TZVXAluminumTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                                       bool) {
  TZVXClipGuard clip(Canvas, *this, slPaintSeparator, ARect);
  // A disabled separator draws nothing and merely takes up space.
  if (clip.Empty() || !ItemInfo.Enabled) return;
  HDC dc = Canvas.Handle();
  if (Horizontal) {
    const int32_t N = MidY(ARect);
    LineColor(dc, ARect.Left + 2, N, ARect.Right - 2, N, SeparatorColor);
  } else {
    const int32_t M = MidX(ARect);
    LineColor(dc, M, ARect.Top + 2, M, ARect.Bottom - 2, SeparatorColor);
  }
}

void TZVXAluminumTheme::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  const TRect R = Deflated(ARect, 1);
  if (Hot) {
    FillRectColor(dc, R, ButtonColors[4][kFill]);
  } else {
    // The gradient's direction depends on whether the button scrolls sideways or up and down.
    const int direction = (ButtonType == PSB_LEFT || ButtonType == PSB_RIGHT) ? 0 : 1;
    GradientRect(dc, R, ShiftColor(BarFaceColor, 12), ShiftColor(BarFaceColor, -8), direction);
  }
  // The four corner pixels take the system face colour first; the soft frame is then laid over
  // them, so its cut corners blend with that face.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const int32_t r = ARect.Right - 1, b = ARect.Bottom - 1;
  SetPixelV(dc, ARect.Left, ARect.Top, face);
  SetPixelV(dc, r, ARect.Top, face);
  SetPixelV(dc, ARect.Left, b, face);
  SetPixelV(dc, r, b, face);
  SoftCornerFrame(dc, ARect, 1, 1, 1, 1, Hot ? ButtonColors[4][kFrame] : WeightMix(kGrey9F, clWindow, 192));
  PageScrollArrow(dc, ARect, ButtonType, 0);
}

void TZVXAluminumTheme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) {
  // Other control kinds go to the base class before the guard is opened.
  if (Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) {
    TZVXDefaultTheme::PaintFrameControl(Canvas, R, Kind, State, Params);
    return;
  }
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  if (clip.Empty()) return;
  const bool checked = State & FCS_CHECKED, mixed = State & FCS_MIXED, disabled = State & FCS_DISABLED;
  const bool hot = State & FCS_HOT, pushed = State & FCS_PUSHED;
  // The pen keeps this grey in the disabled, mixed and plain states. The mark has no starting
  // value, so a new branch below must set it.
  TColor pen = kGrey9F, mark;
  GdiBrush brush;
  // Disabled beats pushed, pushed beats hot, and hot beats mixed. A mixed box under the mouse thus
  // has the hot fill and shows its state by the grey mark.
  if (disabled) {
    brush = GetStockBrush(NULL_BRUSH);
    mark = ButtonColors[1][kText];
  } else if (pushed) {
    pen = ButtonColors[3][kFrame];
    brush = MakeBrush(ButtonColors[3][kFill]);
    mark = ButtonColors[3][kText];
  } else if (hot) {
    pen = ButtonColors[4][kFrame];
    brush = MakeBrush(ButtonColors[4][kFill]);
    mark = mixed ? kGrey9F : ButtonColors[4][kText];
  } else if (mixed) {
    brush = MakeCheckerBrush(clWindow, clBtnFace);
    mark = kGrey9F;
  } else {
    brush = MakeBrush(clWindow);
    mark = ButtonColors[0][kText];
  }
  HDC dc = Canvas.Handle();
  InflateRect(R, -1, -1);
  // The device context belongs to the caller, so its pen and brush are remembered here and
  // selected again at the end.
  const GdiPen oldPen = SelectObject(dc, MakePen(pen));
  const GdiBrush oldBrush = SelectObject(dc, brush);
  if (Kind == FCK_CHECKBOX)
    Rectangle(dc, R.Left, R.Top, R.Right, R.Bottom);
  else
    Ellipse(dc, R.Left, R.Top, R.Right, R.Bottom);
  // Pen and brush both take the mark colour, so the tick or dot is filled up to its outline.
  SelectObject(dc, MakePen(mark));
  SelectObject(dc, MakeBrush(mark));
  if (Kind == FCK_CHECKBOX) {
    // A mixed check box shows the same tick as a checked one, in another colour; a radio button
    // has a dot just for checked.
    if (checked || mixed) {
      const int32_t M = MidX(R), N = MidY(R);
      const TPoint pts[] = {{M - 3, N + 1}, {M - 1, N + 3}, {M + 3, N - 1}, {M + 3, N - 3},
                            {M - 1, N + 1}, {M - 3, N - 1}, {M - 3, N + 1}};
      Polygon(dc, pts, 7);
    }
  } else if (checked) {
    // Leaves a ring of three pixels around the dot: a control from 0 to 13 has its circle at 1 to
    // 12 and its dot at 4 to 9.
    InflateRect(R, -3, -3);
    Ellipse(dc, R.Left, R.Top, R.Right, R.Bottom);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

// ---- Non-client areas ---------------------------------------------------------------------------------------

void TZVXAluminumTheme::CloseButton(HDC DC, const TRect& B, int Row, int Radius, bool Hot) const {
  // Row indexes ButtonColors directly, without ButtonRow. Callers pass 3 for pressed, 4 for hot
  // and 0 for idle, and the floating window also passes 1 when inactive.
  CutCornerFill(DC, B, Radius, Radius, Radius, Radius, ButtonColors[Row][kFill]);
  SoftCornerFrame(DC, B, Radius, Radius, Radius, Radius, ButtonColors[Row][kFrame]);
  EmbossedCross(DC, B, ButtonColors[Row][kFill], Hot);
}

void TZVXAluminumTheme::PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintPopupNCArea, R);
  if (clip.Empty()) return;
  TRect A = R;
  // A comes back as the area inside the one-pixel border; the joint calculations below measure
  // from it.
  FrameRectColor(Canvas.Handle(), A, PopupBorderColor, true);
  Canvas.Brush.Bitmap.reset();
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = PopupColor;
  Canvas.FillRect(A);
  // A popup without a parent item keeps its closed border.
  if (IsRectEmpty(PopupInfo.ParentItemRect)) return;
  HDC dc = Canvas.Handle();
  const TColor joint = ButtonColors[7][kFrame];
  TRect P = PopupInfo.ParentItemRect;
  // The parent touches the popup when its edge meets the inside of the border. If the popup starts
  // at 100, A.Top is 101; a parent ending at 101 shares row 100, and the checkered joint replaces
  // the border in that row.
  if (P.Bottom == A.Top || P.Top == A.Bottom) {
    TRect Q = P;
    // Keeps the joint between the popup's side borders when the parent sticks out. With A from 11
    // to 60 and a parent from 5 to 40, Q.Left becomes 10 and the joint covers 11 to 39.
    if (Q.Left <= A.Left) Q.Left = A.Left - 1;
    if (Q.Right >= A.Right) Q.Right = A.Right + 1;
    if (P.Bottom == A.Top)
      Checker(dc, TRect{Q.Left + 1, Q.Bottom - 1, Q.Right - 1, Q.Bottom}, PopupColor, joint);
    else
      Checker(dc, TRect{Q.Left + 1, Q.Top, Q.Right - 1, Q.Top + 1}, PopupColor, joint);
  }
  // The same joint for popups that open sideways, with rows and columns exchanged.
  if (P.Right == A.Left || P.Left == A.Right) {
    TRect Q = P;
    if (Q.Top <= A.Top) Q.Top = A.Top - 1;
    if (Q.Bottom >= A.Bottom) Q.Bottom = A.Bottom + 1;
    if (P.Right == A.Left)
      Checker(dc, TRect{Q.Right - 1, Q.Top + 1, Q.Right, Q.Bottom - 1}, PopupColor, joint);
    else
      Checker(dc, TRect{Q.Left, Q.Top + 1, Q.Left + 1, Q.Bottom - 1}, PopupColor, joint);
  }
}

void TZVXAluminumTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  const TColor Bc = ToolbarInfo.BackColor;
  TRect A = R;
  if (ToolbarInfo.BorderStyle == bsSingle) {
    // The texture stops one pixel short of the edge, and the bevel then supplies the edge and its
    // cut corners.
    BrushedTextureFill(dc, nullptr, Deflated(A, 1), Bc, 12);
    SoftBevel(dc, A, 2, 2, 2, 2, ShiftColor(NoneAsWhite(Bc), 32), ShiftColor(NoneAsWhite(Bc), -96), DockColor);
  } else {
    BrushedTextureFill(dc, nullptr, A, Bc, 12);
  }
  A = Deflated(A, 2);
  // A toolbar that cannot be dragged has neither a grip nor a close button, so nothing below
  // applies to it.
  if (!ToolbarInfo.AllowDrag) return;

  const int32_t S = GripSize(ToolbarInfo);
  const int32_t close = ToolbarInfo.CloseButtonState;
  const bool closeVisible = close & CDBS_VISIBLE;
  // Reduces A to the grip band: the top S rows of a vertical toolbar, or the left S columns of a
  // horizontal one.
  if (ToolbarInfo.IsVertical)
    A.Bottom = A.Top + S;
  else
    A.Right = A.Left + S;

  if (ToolbarInfo.GripStyle != GRIP_NONE) {
    TRect G = A;
    if (ToolbarInfo.IsVertical) {
      G.Bottom -= 2;
      // Makes room for the close button at the right or top end of the band. With S 12, the grip
      // of a horizontal toolbar begins 10 rows lower.
      if (closeVisible) G.Right -= S - 2;
    } else {
      G.Right -= 2;
      if (closeVisible) G.Top += S - 2;
    }
    SunkenDotGrid(dc, Deflated(G, 1), Bc, 1);
  }

  if (closeVisible) {
    TRect B = ToolbarCloseButtonRect(ToolbarInfo);
    if (ToolbarInfo.IsVertical)
      OffsetRect(B, 0, -1);
    else
      OffsetRect(B, -1, 0);
    const bool pressed = close & CDBS_PRESSED, hot = close & CDBS_HOT;
    // Pressed takes precedence over hot, and the cross is drawn as hot for both.
    CloseButton(dc, B, pressed ? 3 : (hot ? 4 : 0), 1, pressed || hot);
  }
}

void TZVXAluminumTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  if (clip.Empty()) return;
  const int32_t C = GetSystemMetrics(SM_CYSMCAPTION);
  const TColor Bc = DockPanelInfo.BackColor;
  const bool vertical = DockPanelInfo.IsVertical;
  // A leftover bitmap would take the place of the solid colour. The brush is set before the handle
  // is fetched, so the device context sees it.
  Canvas.Brush.Bitmap.reset();
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = BarFaceColor;
  HDC dc = Canvas.Handle();
  TRect A = R;
  FrameRectColor(dc, A, DockColor, true);
  FrameRectColor(dc, A, Bc, false);
  // The second ring starts out square; painting its corners in the dock colour makes it look
  // rounded.
  for (const TPoint& p : {TPoint{A.Left, A.Top}, TPoint{A.Right - 1, A.Top}, TPoint{A.Left, A.Bottom - 1},
                          TPoint{A.Right - 1, A.Bottom - 1}})
    PutColor(dc, p.X, p.Y, DockColor);

  if (DockPanelInfo.ShowCaption) {
    // A vertical panel has its caption band across the top, any other panel down its left side; C
    // is the thickness of the band.
    if (vertical) {
      A.Bottom = A.Top + C;
      if (Bc != clNone) LineColor(dc, A.Left, A.Bottom, A.Right, A.Bottom, Bc);
    } else {
      A.Right = A.Left + C;
      if (Bc != clNone) LineColor(dc, A.Right, A.Top, A.Right, A.Bottom, Bc);
    }
    SheenGradient(dc, Deflated(A, 1), BarFaceColor, vertical);
    // Only the two outer corners of the band are cut: both top ones for a top band, both left ones
    // for a side band. The remaining corners meet the panel squarely.
    SoftBevel(dc, A, 2, vertical ? 2 : 0, vertical ? 0 : 2, 0, ShiftColor(BarFaceColor, 32),
              ShiftColor(BarFaceColor, -64), DockColor);
    A = Deflated(A, 1);

    const int32_t close = DockPanelInfo.CloseButtonState;
    if (close & CDBS_VISIBLE) {
      // The close button takes the right end of a top band or the bottom end of a side band, and A
      // shrinks by its size so that the caption text stays clear of it.
      TRect B;
      if (vertical) {
        B = TRect{A.Right - C, A.Top, A.Right - 1, A.Bottom};
        A.Right -= C;
      } else {
        B = TRect{A.Left, A.Bottom + 1 - C, A.Right, A.Bottom - 1};
        A.Bottom = A.Bottom + 1 - C;
      }
      const bool pressed = close & CDBS_PRESSED, hot = close & CDBS_HOT;
      CloseButton(dc, Deflated(B, 1), pressed ? 3 : (hot ? 4 : 0), 1, pressed || hot);
    }

    Canvas.Brush.Color = BarFaceColor;
    if (vertical) {
      A.Left += 1;
      A.Right -= 1;
    } else {
      A.Top += 1;
      A.Bottom -= 1;
    }
    Canvas.Font = SmCaptionFont();
    Canvas.Font.Color = 0;
    Canvas.Brush.Style = bsClear;
    const std::string caption = Text(DockPanelInfo.Caption);
    if (!caption.empty()) {
      const unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
      // Fetched again, because font and brush have changed since the handle was taken.
      dc = Canvas.Handle();
      if (vertical)
        DrawTextA(dc, caption.c_str(), -1, A, flags);
      else
        DrawRotatedCaption(dc, caption, A, flags);
    }
    Canvas.Brush.Style = bsSolid;
  }
  if (Bc != clNone) Canvas.Pen.Color = Bc;
}

void TZVXAluminumTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintFloatingBorder, ARect);
  if (clip.Empty()) return;
  const int32_t C = GetSystemMetrics(SM_CYSMCAPTION);
  const int32_t X = WindowInfo.FrameBorderSize.X, Y = WindowInfo.FrameBorderSize.Y;
  const TColor back = WindowInfo.BackColor;
  const TColor edge = WeightMixNearest(kGrey9F, 0, 220);
  const int32_t close = WindowInfo.CloseButtonState;
  const int32_t parts = WindowInfo.PartsToPaint;
  HDC dc = Canvas.Handle();
  // Position plus client width may exceed 32 bits, so the sum is made in 64 bits and clamped
  // before it becomes a coordinate.
  const int64_t right = int64_t(X) + WindowInfo.ClientWidth;
  const TRect K{X, Y, int32_t(std::clamp<int64_t>(right, INT32_MIN, INT32_MAX)), Y + C};

  if (parts & WRP_BORDER) {
    TRect A = ARect;
    // Draws X - 1 rings in the edge colour and leaves the last one to the background colour: a
    // border of 4 has three edge rings and one inner ring.
    for (int32_t i = 1; i < X && !IsRectEmpty(A); ++i) FrameRectColor(dc, A, edge, true);
    FrameRectColor(dc, A, back, false);
    if (!IsRectEmpty(A)) {
      const TColor corner = WeightMixNearest(edge, NoneAsWhite(back), 127);
      for (const TPoint& p : {TPoint{A.Left, A.Top}, TPoint{A.Right - 1, A.Top}, TPoint{A.Left, A.Bottom - 1},
                              TPoint{A.Right - 1, A.Bottom - 1}})
        PutColor(dc, p.X, p.Y, corner);
    }
  }
  // The close button sits in the caption, so without a caption there is nothing more to draw.
  if (!WindowInfo.ShowCaption) return;

  if (parts & WRP_CAPTION) {
    TRect T = K;
    // The last two caption rows are dividers. With Y 4 and C 20 the gradient fills rows 4 to 21,
    // the edge line lies on row 22 and the background line on row 23.
    T.Bottom -= 2;
    SheenGradient(dc, T, BarFaceColor, true);
    TRect grown = T;
    InflateRect(grown, 1, 1);
    SoftBevel(dc, grown, 2, 2, 0, 0, ShiftColor(BarFaceColor, 32), ShiftColor(BarFaceColor, -16), edge);
    LineColor(dc, X - 1, T.Bottom, K.Right + 1, T.Bottom, edge);
    if (back != clNone) LineColor(dc, X - 1, Y + C - 1, K.Right + 1, Y + C - 1, back);
    T = TRect{X, Y, K.Right, Y + C - 1};
    if ((close & CDBS_VISIBLE) && (parts & WRP_CLOSEBUTTON)) T.Right -= C;
    T.Left += 2;
    T.Right -= 2;
    // Extending the box upwards lifts the vertically centred text by about a pixel.
    T.Top -= 2;
    Canvas.Font = SmCaptionFont();
    Canvas.Font.Color = 0;
    Canvas.Brush.Style = bsClear;
    const std::string caption = Text(WindowInfo.Caption);
    if (!caption.empty())
      DrawTextA(Canvas.Handle(), caption.c_str(), -1, T,
                DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX);
    Canvas.Brush.Style = bsSolid;
    dc = Canvas.Handle();
  }

  if (close & CDBS_VISIBLE) {
    TRect B = K;
    B.Left = B.Right - C - 1;
    B.Bottom -= 2;
    // Repaints the caption's gradient under the button first, so a hot or pressed look from an
    // earlier paint does not show through an idle button without a fill.
    SheenGradient(dc, B, BarFaceColor, true);
    B.Left += 3;
    B.Right -= 1;
    B.Top += 1;
    B.Bottom -= 1;
    const bool pressed = close & CDBS_PRESSED, hot = close & CDBS_HOT;
    // An inactive window shows the disabled row even while the button is pressed or hot.
    const int row = !WindowInfo.IsActive ? 1 : (pressed ? 3 : (hot ? 4 : 0));
    CloseButton(dc, B, row, 2, pressed || hot);
  }
}

void TZVXAluminumTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  // The last pane's divider lies on the column just right of the pane.
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R, Part == STP_LASTPANE);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  switch (Part) {
    case STP_BODY:
      // A five-row gradient shades the top edge into the fill colour, and the texture starts right
      // below it.
      GradientRect(dc, TRect{R.Left, R.Top, R.Right, R.Top + 5}, ShiftColor(StatusFillColor, -16), StatusFillColor,
                   1);
      BrushedTextureFill(dc, nullptr, TRect{R.Left, R.Top + 5, R.Right, R.Bottom}, StatusFillColor,
                         TextureRoughness);
      break;
    case STP_PANE:
    case STP_LASTPANE:
      // An ordinary pane has its divider 3 pixels in from its right edge. The last pane skips this
      // step, so its line falls on R.Right, outside the pane.
      if (Part == STP_PANE) R.Right -= 3;
      LineColor(dc, R.Right, R.Top + 4, R.Right, R.Bottom - 3, SeparatorColor);
      break;
    case STP_GRIP: {
      const int32_t S = SmallerOf(R.Width(), R.Height());
      const TColor Lt = ShiftColorNearest(StatusFillColor, 64);
      int32_t D = 2;
      // Draws one diagonal across the lower right corner and moves D on, so that the next line
      // lies one pixel further out.
      auto line = [&](TColor c) {
        LineColor(dc, R.Right - D - 2, R.Bottom - 2, R.Right - 1, R.Bottom - D - 3, c);
        ++D;
      };
      for (int i = 0; i < 3; ++i) {
        line(Lt);
        line(0);
        // The gap between the three light and dark pairs depends on the space. From 13 pixels up,
        // D runs 2, 3, 6, 7, 10, 11; from 9 to 12 it runs 2, 3, 5, 6, 8, 9; below that the lines
        // are adjacent, from 2 to 7.
        if (S >= 13)
          D += 2;
        else if (S >= 9)
          D += 1;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace zvx
