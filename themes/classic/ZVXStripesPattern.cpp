// SPDX-License-Identifier: MIT
#include "themes/classic/ZVXStripesPattern.h"

#include <algorithm>
#include <vector>

#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

using namespace classic;

namespace {

// Paints toolbars, menus, edit boxes, dock panels, floating windows and status bars in the Stripes
// look, and holds the pieces its derived themes share. Most paint methods open a TZVXClipGuard for
// their rectangle and leave if it is empty; the non-client methods then lay out the area and hand
// grips and captions to overridable methods. SetupColorCache must run before painting, because
// FaceColor, PanelFillColor and ShadeColor are read throughout. Dot fills take their bitmap from
// Resources() and their shape from DotBuilder(). Where LowColorDisplay is set, many colour mixes
// give way to plain system colours.
TColor Low(TColor lowColour, TColor mixed) { return LowColorDisplay ? lowColour : mixed; }

// A filled triangle in one colour for edge and fill.
void Triangle(HDC DC, TPoint A, TPoint B, TPoint C, TColor Color) { PolygonColor(DC, {A, B, C}, Color, Color); }

const char* Text(const char* s) { return s ? s : ""; }

}  // namespace

// ---- Colours --------------------------------------------------------------------------------------

TColor TZVXStripesPattern::Light1() { return Low(clBtnFace, WeightMix(clBtnHighlight, clBtnFace, 192)); }
TColor TZVXStripesPattern::Light2() { return Low(clBtnHighlight, WeightMix(clBtnHighlight, clBtnFace, 126)); }
TColor TZVXStripesPattern::Light3() { return Low(clBtnHighlight, WeightMix(clBtnHighlight, clBtnFace, 128)); }
// Has no plain fallback of its own, unlike EdgeMid. The close buttons that frame themselves with
// it switch to clBtnShadow when pressed on a low-colour display.
TColor TZVXStripesPattern::EdgeSoft() { return WeightMixNearest(clBtnShadow, clBtnFace, 191); }
TColor TZVXStripesPattern::EdgeMid() { return Low(clBtnShadow, WeightMix(clBtnShadow, clBtnFace, 192)); }
TColor TZVXStripesPattern::Dark0() { return WeightMixNearest(clBtnShadow, 0, 127); }
TColor TZVXStripesPattern::Line96() { return WeightMixNearest(clBtnShadow, clBtnFace, 96); }

// ---- Life cycle -------------------------------------------------------------------------------------

TZVXStripesPattern::TZVXStripesPattern(const std::string& Name) : TZVXDefaultTheme(Name, false) {}

TZVXStripesPattern::~TZVXStripesPattern() = default;

// Computes the shared colours once for the paint methods. The mixes keep their values until the
// next call, while Light1, EdgeMid and the other colour functions mix again on each use.
void TZVXStripesPattern::SetupColorCache() {
  FaceColor = clBtnFace;
  PanelFillColor = WeightMixNearest(clBtnFace, clWindow, 64);
  ShadeColor = Low(clBtnShadow, WeightMix(clBtnShadow, clBtnFace, 210));
}

// ---- Queries ----------------------------------------------------------------------------------------

TColor TZVXStripesPattern::QueryItemColor(const TZVXItemInfo& ItemInfo) {
  return TZVXDefaultTheme::QueryItemColor(ItemInfo);
}

// The tests run from most to least specific, and the first match wins. A disabled menu item under
// the keyboard cursor gets clBtnShadow, but a disabled toolbar button gets ShadeColor even when
// hovered.
TColor TZVXStripesPattern::QueryItemTextColor(const TZVXItemInfo& ItemInfo) {
  const bool toolbarStyle = (ItemInfo.ItemOptions & IO_TOOLBARSTYLE) != 0;
  const bool strip = IsMenuStripItem(ItemInfo);
  const bool inactive = strip && (ItemInfo.ItemOptions & IO_APPACTIVE) == 0;
  if (!toolbarStyle && !ItemInfo.Enabled && ItemInfo.HoverKind == hkKeyboardHover) return clBtnShadow;
  if (!ItemInfo.Enabled) return ShadeColor;
  // Toolbar buttons outside a menu strip keep clBtnText when hovered, since their hot face is a
  // light checker and not the highlight colour.
  if (toolbarStyle && !strip) return clBtnText;
  // Matches the clHighlight fill that PaintButton and PaintMenuItemFrame put behind a hovered menu
  // item.
  if (ItemInfo.HoverKind != hkNone) return clHighlightText;
  return inactive ? clGrayText : clMenuText;
}

void TZVXStripesPattern::QueryMargins(int32_t MarginId, TZVXMargins& Margins) {
  TZVXDefaultTheme::QueryMargins(MarginId, Margins);
  // The default theme fills the whole structure first, so only the top and bottom margins of menu
  // items differ and the other fields keep their default values.
  if (MarginId == MID_MENU_ITEM) {
    Margins.TopMargin = 2;
    Margins.BottomMargin = 2;
  }
}

int32_t TZVXStripesPattern::QueryPopupShadowType() { return PSH_OWN; }

void TZVXStripesPattern::QueryViewBorder(int32_t ViewType, TPoint& Border) {
  TZVXDefaultTheme::QueryViewBorder(ViewType, Border);
  // Only popup list boxes get this border. A view that also carries VT_TOOLBAR keeps the one set
  // by the default theme.
  if (!(ViewType & VT_TOOLBAR) && (ViewType & VT_POPUP) && HasAllBits(ViewType, PVT_LISTBOX)) Border = {2, 2};
}

TColor TZVXStripesPattern::QueryViewColor(int32_t ViewType) {
  // The toolbar test comes first, so a view with both toolbar and popup bits gets the toolbar
  // colour. ShadedQueryViewColor keeps the same order.
  if (ViewType & VT_TOOLBAR) return clBtnFace;
  if (ViewType & VT_POPUP) {
    if (HasAllBits(ViewType, PVT_POPUPMENU) || HasAllBits(ViewType, PVT_CHEVRONMENU)) return MenuBackColor;
    if (HasAllBits(ViewType, PVT_LISTBOX)) return clWindow;
    return FaceColor;
  }
  if (ViewType & VT_DOCKPANEL) return PanelFillColor;
  return FaceColor;
}

int32_t TZVXStripesPattern::QueryIntegerMetric(int32_t Id) {
  switch (Id) {
    case IMT_SPLIT_ARROW_WIDTH: return 12;
    case IMT_RESERVED_36: return 1;
    case IMT_RESERVED_37: return 2;
    // PaintEditFrame reads this value back to inset the text field and to place the button, so a
    // change here moves both.
    case IMT_EDIT_FRAME_WIDTH: return 2;
    case IMT_EDIT_TEXT_MARGIN_H: return 2;
    case IMT_EDIT_TEXT_MARGIN_V: return 1;
    case IMT_EDIT_BUTTON_WIDTH: return 14;
    default: return TZVXDefaultTheme::QueryIntegerMetric(Id);
  }
}

// Answers false for any id without asking the default theme, so a metric that must be true needs
// its own case here.
bool TZVXStripesPattern::QueryBooleanMetric(int32_t) { return false; }

// ---- Shared pieces ------------------------------------------------------------------------------------

void TZVXStripesPattern::Dotted(Canvas& Canvas, const TRect& R, TColor Color, int32_t Inset) {
  Bitmap* pattern = Resources().DotPattern.get();
  // Without a pattern nothing is drawn, not even the background colour. A theme that relies on
  // this fill must acquire its resources with the dot pattern.
  if (!pattern) return;
  DottedFill(Canvas, R, Color, Inset, *pattern, DotBuilder());
}

// Pressed wins over hot, and hot over embedded. A button with none of the three is left unpainted,
// so the field or frame below shows through.
void TZVXStripesPattern::EditButtonFace(HDC DC, const TRect& R, bool Hot, bool Pressed, bool Embedded) {
  if (Pressed)
    Checker(DC, R, Light2(), clBtnHighlight);
  else if (Hot)
    Checker(DC, R, clBtnFace, Light1());
  else if (Embedded)
    FillRectColor(DC, R, clBtnFace);
}

void TZVXStripesPattern::PaintStripes(HDC DC, const TRect& ARect, const TRect& R, int32_t Step, TColor Dark,
                                      TColor Light) {
  // Rows anchored to ARect.Top; only the rows inside R (and visible) are drawn.
  TRect V;
  // Rows are chosen from the visible part of R only, so the cost follows what is on screen and not
  // the height of the whole background.
  if (!IntersectRect(V, R, VisibleBox(DC))) return;
  const int64_t anchor = ARect.Top;
  // Finds the last stripe that starts at or before the row above V.Top, since a stripe is two rows
  // high and its light row may be the first one visible. With an anchor of 10, a step of 5 and
  // V.Top at 21, y becomes 20: the dark row 20 is skipped and the light row 21 is drawn.
  int64_t y = int64_t(V.Top) - 1 - ((int64_t(V.Top) - 1 - anchor) % Step);
  // The remainder is negative when V.Top equals the anchor. With both at 10 and a step of 5, -1 %
  // 5 is -1, so y comes out as 10 and is moved back to 5; the loop skips rows 5 and 6 and draws
  // from 10.
  if (y > int64_t(V.Top) - 1) y -= Step;  // the stripe that may reach V.Top with its second row
  const int64_t end = std::min<int64_t>(ARect.Bottom, V.Bottom);
  for (; y < end; y += Step) {
    // Each row is tested by itself because the first and last stripes may be only half inside V.
    if (y >= V.Top && y < V.Bottom) LineColor(DC, R.Left, int32_t(y), R.Right, int32_t(y), Dark);
    if (y + 1 >= V.Top && y + 1 < V.Bottom) LineColor(DC, R.Left, int32_t(y + 1), R.Right, int32_t(y + 1), Light);
  }
}

void TZVXStripesPattern::StripedBackgnd(Canvas& Canvas, TRect ARect, TRect ClipRect, TColor AColor,
                                        bool Transparent, int32_t ViewType, int32_t Step, int32_t Shift,
                                        bool VisibilityTest, bool StripesWhenTransparent) {
  HDC dc = Canvas.Handle();
  TRect R;
  if (!IntersectRect(R, ARect, ClipRect)) return;
  // RectVisible asks GDI whether any of R lies inside the current clip region, which spares the
  // colour work for hidden areas. Roma turns the test off.
  if (VisibilityTest && !RectVisible(dc, R)) return;
  // Menu strips, normal dock panels and embedded toolbars stay plain: they get the flat fill, or
  // nothing when transparent.
  if (IsMenuStrip(ViewType) || HasAllBits(ViewType, DPVT_NORMAL) || IsEmbeddedToolbar(ViewType)) {
    if (!Transparent) FillRectColor(dc, R, AColor);
    return;
  }
  // The stripe shades need a real colour to start from, so clNone is replaced for the calculation
  // only; the fill below still uses AColor.
  const TColor base = NoneAsWhite(AColor);
  const int L = ColorLuma(base);
  // Darker backgrounds get a stronger light stripe. With a shift of 16, a luma of 120 adds (200 -
  // 120) / 20 = 4 and gives 20, while from 200 upwards the shift stays 16. The dark stripe uses
  // the plain shift.
  const TColor light = NearestColor(ShiftColor(base, L < 200 ? Shift + (200 - L) / 20 : Shift));
  const TColor dark = NearestColor(ShiftColor(base, -Shift));
  if (Transparent && !StripesWhenTransparent) return;
  if (!Transparent) FillRectColor(dc, R, AColor);
  // ARect is passed along as the anchor, so stripes painted in separate partial repaints line up
  // with each other.
  PaintStripes(dc, ARect, R, Step, dark, light);
}

// ---- Bars and backgrounds -----------------------------------------------------------------------------

void TZVXStripesPattern::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                      bool Transparent, int32_t ViewType) {
  if (LowColorDisplay) {
    TZVXDefaultTheme::PaintBackgnd(Canvas, DockRect, ARect, ClipRect, AColor, Transparent, ViewType);
    return;
  }
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  if (clip.Empty()) return;
  // Stripes repeat every 5 rows with a shift of 16, hidden areas are skipped and a transparent
  // background gets no stripes. Roma passes 3, 8, false and true for the same parameters.
  StripedBackgnd(Canvas, ARect, ClipRect, AColor, Transparent, ViewType, 5, 16, true, false);
}

// Draws nothing, so the pixels of a dock stay as they were before the call.
void TZVXStripesPattern::PaintDock(Canvas&, TRect, TRect, int32_t) {}

// ---- Items --------------------------------------------------------------------------------------------

void TZVXStripesPattern::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  const bool splitRight = ItemInfo.ComboPart == cpSplitRight;
  // The last argument is set for the right half of a split button, whose frame starts one column
  // to the left of ARect.
  TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect, splitRight);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  TRect R = ARect;
  int32_t cutLeft = 2, cutRight = 2;
  // Moving the left edge out by one column lets the two halves of a split button share a border
  // instead of drawing two side by side. The shared edge gets a corner cut of 1 and the outer edge
  // keeps 2.
  if (splitRight) {
    R.Left -= 1;
    cutLeft = 1;
  } else if (ItemInfo.ComboPart == cpSplitLeft) {
    cutRight = 1;
  }
  // Outside toolbars both cuts are 1, whatever the split part chose above.
  if ((ItemInfo.ItemOptions & IO_TOOLBARSTYLE) == 0) cutLeft = cutRight = 1;
  const bool hot = IsHot(ItemInfo);

  // The resting look of an embedded item. There is no return here, so an item with the pressed
  // look paints its face and frame over it.
  if (IsEmbeddedItem(ItemInfo) && !hot) {
    TColor F = clBtnFace;
    if (ItemInfo.Enabled) {
      FillRectColor(dc, Deflated(R, 1), WeightMixNearest(clWindow, clBtnFace, 16));
      F = WeightMixNearest(clWindow, clBtnShadow, 64);
    }
    ChamferFrame(dc, R, cutLeft, F, cutRight);
  }

  // Menu strip items get a flat highlight bar and leave here, before the button faces, the frames
  // and the split arrow.
  if (IsMenuStripItem(ItemInfo)) {
    if (HasPressedLook(ItemInfo) || hot) FillRectColor(dc, R, clHighlight);
    return;
  }

  if (HasPressedLook(ItemInfo)) {
    const TRect inner = Deflated(R, 1);
    // A checked item at rest mixes clWindow into its checker; once it is pushed or hovered, Light3
    // takes its place, which shows the hover on an item that is already down.
    const TColor B = (ItemInfo.Pushed || ItemInfo.HoverKind != hkNone) ? Light3() : clWindow;
    Checker(dc, inner, B, clBtnHighlight);
    // A derived theme can drop this line along the left and top inner edges by overriding
    // PressedInnerLine, as Roma does.
    if (PressedInnerLine())
      PolylineColor(dc, {{inner.Left, inner.Bottom - 2}, {inner.Left, inner.Top}, {inner.Right - 1, inner.Top}},
                    clBtnFace);
    ChamferFrame(dc, R, cutLeft, clBtnShadow, cutRight);
  } else if (hot || (ItemInfo.ItemOptions & IO_DESIGNING)) {
    // An item that is only being designed gets the frame without the hot face, so its background
    // stays visible.
    if (ItemInfo.HoverKind != hkNone) Checker(dc, Deflated(R, 1), clBtnFace, Light1());
    ChamferFrame(dc, R, cutLeft, EdgeMid(), cutRight);
  }

  // The arrow comes last so that the face does not cover it, and it is centred in the widened R.
  if (splitRight) PaintDropDownArrow(Canvas, R, ItemInfo);
}

void TZVXStripesPattern::PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                      const std::string& Caption, unsigned Format, bool Rotated) {
  Canvas.Brush.Style = bsClear;
  {
    // The inner block ends the guard's life before the brush style is set back. An empty clip also
    // passes through that reset, so the canvas is not left with a clear brush.
    TZVXClipGuard clip(Canvas, *this, slPaintCaption, ARect);
    TRect R = ARect;
    // Pushed and selected items move their text by one pixel, in step with PaintImage and
    // PaintDropDownArrow. Menu strip items show a flat bar instead, so their text stays put.
    if ((ItemInfo.Pushed || ItemInfo.Selected) && !IsMenuStripItem(ItemInfo)) OffsetRect(R, 1, 1);
    TColor C = Canvas.Font.Color;
    // A font colour of clNone leaves the choice to the theme; any other colour set by the caller
    // is kept.
    if (C == clNone) C = QueryItemTextColor(ItemInfo);
    if (!clip.Empty()) {
      Canvas.Font.Color = C;
      HDC dc = Canvas.Handle();
      if (Rotated)
        DrawRotatedCaption(dc, Caption, R, Format);
      else
        DrawTextA(dc, Caption.c_str(), int(Caption.size()), R, Format);
    }
  }
  Canvas.Brush.Style = bsSolid;
}

void TZVXStripesPattern::PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintCheckMark, ARect);
  if (!clip.Empty()) TZVXDefaultTheme::PaintCheckMark(Canvas, ARect, ItemInfo);
}

void TZVXStripesPattern::PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintChevron, ARect);
  if (!clip.Empty()) TZVXDefaultTheme::PaintChevron(Canvas, ARect, ItemInfo);
}

void TZVXStripesPattern::PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintDropDownArrow, ARect);
  if (clip.Empty()) return;
  const int32_t P = (ItemInfo.Pushed || ItemInfo.Selected) ? 1 : 0;
  // The arrow is built around this point. In a rectangle from (0, 0) to (10, 20) at rest it is (5,
  // 9), which gives a triangle pointing down with corners (3, 9), (7, 9) and (5, 11). A pushed or
  // selected item moves it to (6, 10). On a vertical bar the triangle points left.
  const int32_t X = MidX(ARect) + P, Y = MidY(ARect) - 1 + P;
  const TColor C = !ItemInfo.Enabled ? ShadeColor
                                     : ((ItemInfo.ItemOptions & IO_TOOLBARSTYLE) ? clBtnText : clMenuText);
  HDC dc = Canvas.Handle();
  if (!ItemInfo.IsVertical)
    Triangle(dc, {X - 2, Y}, {X + 2, Y}, {X, Y + 2}, C);
  else
    Triangle(dc, {X, Y + 2}, {X, Y - 2}, {X - 2, Y}, C);
}

void TZVXStripesPattern::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrame, ARect);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  // A disabled item counts as active only while the keyboard is on it; an enabled one when pushed,
  // selected, hovered or being designed.
  const bool active = (ItemInfo.Enabled || ItemInfo.HoverKind == hkKeyboardHover) &&
                      (ItemInfo.Pushed || ItemInfo.Selected || ItemInfo.HoverKind != hkNone ||
                       (ItemInfo.ItemOptions & IO_DESIGNING));
  TRect inner = Deflated(ARect, 1);
  // Active edits use both rings, a window-coloured one inside and a shade-coloured one outside. At
  // rest only the inner ring is drawn, in the shade colour, and the outer ring keeps its old
  // pixels.
  if (active) {
    FrameRectColor(dc, inner, clWindow, false);
    ChamferFrame(dc, ARect, 1, ShadeColor, 1);
  } else {
    FrameRectColor(dc, inner, ShadeColor, false);
  }
}

void TZVXStripesPattern::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                        const TZVXEditInfo& EditInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintEditFrame, ARect);
  if (clip.Empty()) return;
  PaintFrame(Canvas, ARect, ItemInfo);
  const int32_t W = QueryIntegerMetric(IMT_EDIT_FRAME_WIDTH);
  TRect R = Deflated(ARect, W);
  // The field gives up 2 pixels less than the button width. For an edit from 0 to 100 with a frame
  // of 2 and a button of 14, the field runs from 2 to 86 and the button rectangle from 84 to 100;
  // the 3 or more pixels PaintEditButton takes off its left side make up the difference.
  if (EditInfo.RightBtnWidth > 0) R.Right -= EditInfo.RightBtnWidth - 2;
  // A disabled edit is not filled, so the background painted before shows through its frame.
  if (ItemInfo.Enabled) FillRectColor(Canvas.Handle(), R, clWindow);
  if (EditInfo.RightBtnWidth > 0) {
    R = ARect;
    R.Left = ARect.Right - EditInfo.RightBtnWidth - W;
    // PaintEditButton takes its item by non-const reference, so a copy protects the caller's const
    // data.
    TZVXItemInfo item = ItemInfo;
    PaintEditButton(Canvas, R, item, EditInfo.RightButton);
  }
}

void TZVXStripesPattern::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                                         const TZVXEditBtnInfo& ButtonInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  TRect R = ARect;
  R.Left += 1;
  const int32_t state = ButtonInfo.ButtonState;
  const bool embedded = IsEmbeddedItem(ItemInfo);
  if (ButtonInfo.ButtonType == EBT_DROPDOWN) {
    const bool disabled = state & EBDS_DISABLED, hot = state & EBDS_HOT, pressed = state & EBDS_PRESSED;
    // A hot or pressed face is one pixel larger on each side than a resting one and so reaches
    // over the frame's inner ring.
    R = Deflated(R, (hot || pressed) ? 1 : 2);
    if (!disabled) {
      EditButtonFace(dc, R, hot, pressed, embedded);
      LineColor(dc, R.Left - 1, R.Top, R.Left - 1, R.Bottom, ShadeColor);
    }
    // The arrow moves with the item's Pushed and Selected flags, not with the button state passed
    // in ButtonInfo.
    PaintDropDownArrow(Canvas, R, ItemInfo);
  } else if (ButtonInfo.ButtonType == EBT_SPIN) {
    const bool disabled = state & EBSS_DISABLED, hot = state & EBSS_HOT, up = state & EBSS_UP,
               down = state & EBSS_DOWN;
    R = Deflated(R, (hot || up || down) ? 1 : 2);
    if (!disabled) {
      TRect upper = R, lower = R;
      // Splits the face so that the halves meet for even and odd heights. From 0 to 20 they join
      // at row 10; from 0 to 21 the upper ends at 11 and the lower starts at 10, which leaves them
      // one row in common.
      upper.Bottom = int32_t((int64_t(R.Top) + R.Bottom + 1) / 2);
      lower.Top = MidY(R);
      EditButtonFace(dc, upper, hot, up, embedded);
      EditButtonFace(dc, lower, hot, down, embedded);
      LineColor(dc, R.Left - 1, R.Top, R.Left - 1, R.Bottom, ShadeColor);
      // The divider covers the join. A height of 20 gives rows 9 and 10 and so two lines; a height
      // of 21 gives row 10 twice, and the second line is left out.
      const int32_t y1 = int32_t((int64_t(R.Top) + R.Bottom - 1) / 2), y2 = MidY(R);
      LineColor(dc, R.Left, y1, R.Right, y1, ShadeColor);
      if (y2 != y1) LineColor(dc, R.Left, y2, R.Right, y2, ShadeColor);
    }
    const TColor C = disabled ? ShadeColor : ((ItemInfo.ItemOptions & IO_TOOLBARSTYLE) ? clBtnText : clMenuText);
    const int32_t M = MidX(R);
    const int32_t u = up ? 1 : 0, d = down ? 1 : 0;
    // The arrows sit at one quarter and three quarters of the height, at rows 5 and 15 for a face
    // from 0 to 20. Each shifts by a pixel only when its own half is pressed.
    int32_t X = M + u, Y = int32_t((3 * int64_t(R.Top) + R.Bottom) / 4) + u;
    Triangle(dc, {X - 2, Y + 1}, {X + 2, Y + 1}, {X, Y - 1}, C);
    X = M + d;
    Y = int32_t((int64_t(R.Top) + 3 * int64_t(R.Bottom)) / 4) + d;
    Triangle(dc, {X - 2, Y - 1}, {X + 2, Y - 1}, {X, Y + 1}, C);
  }
}

void TZVXStripesPattern::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                    const TImageList* ImageList, int32_t ImageIndex) {
  TZVXClipGuard clip(Canvas, *this, slPaintImage, ARect);
  if (clip.Empty() || !ImageList) return;
  // The brightness behind the image decides how it is drawn. Below a luma of 80 the image drawing
  // is told that the background is dark, and disabled images become flat silhouettes instead of
  // shades.
  const int L = ColorLuma(NoneAsWhite(QueryItemImageBackground(ItemInfo)));
  const bool dark = L < 80;
  TRect R = ARect;
  if (ItemInfo.Enabled) {
    if (ItemInfo.Selected || ItemInfo.Pushed) {
      OffsetRect(R, 1, 1);
      DrawListImage(Canvas, R, ImageList, ImageIndex, dark);
    } else if (ItemInfo.HoverKind != hkNone) {
      // Two shades, one and two pixels down and right, are drawn before the image. The offset of
      // -2 then returns R to its starting place, so the image lies on top of its own shadow.
      OffsetRect(R, 1, 1);
      DrawListImageShade(Canvas, R, ImageList, ImageIndex, 1);
      OffsetRect(R, 1, 1);
      DrawListImageShade(Canvas, R, ImageList, ImageIndex, 1);
      OffsetRect(R, -2, -2);
      DrawListImage(Canvas, R, ImageList, ImageIndex, dark);
    } else if (L > 79 && !WhiteButtonFace) {
      DrawListImageFaded(Canvas, R, ImageList, ImageIndex, 200);
    } else {
      DrawListImage(Canvas, R, ImageList, ImageIndex, dark);
    }
  } else if (dark) {
    DrawListImageSilhouette(Canvas, R, ImageList, ImageIndex, clBtnShadow);
  } else {
    DrawListImageShade(Canvas, R, ImageList, ImageIndex, 0);
  }
}

void TZVXStripesPattern::PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                        unsigned ButtonKind) {
  TZVXClipGuard clip(Canvas, *this, slPaintMDIButton, ARect);
  if (clip.Empty()) return;
  // The button is painted before the glyph is looked up, so an unknown kind or a missing glyph
  // list still gives a button, only without a symbol.
  PaintButton(Canvas, ARect, ItemInfo);
  const int G = MDIGlyphIndex(ButtonKind);
  const TImageList* list = GlyphList();
  if (G < 0 || !list || G >= list->Count()) return;
  const int32_t P = ItemInfo.Pushed ? 1 : 0;
  // Centres the glyph, in 64 bits so that adding two large coordinates cannot overflow. The extra
  // -1 in Y makes odd remainders fall upwards: a glyph 10 high in rows 0 to 21 starts at row 5. A
  // pushed button moves it by one pixel.
  const int32_t X = int32_t((int64_t(ARect.Left) + ARect.Right - list->Width()) / 2) + P;
  const int32_t Y = int32_t((int64_t(ARect.Top) + ARect.Bottom - list->Height() - 1) / 2) + P;
  DrawMonoImage(Canvas.Handle(), X, Y, list, G, clBtnText);
}

void TZVXStripesPattern::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItemFrame, ARect);
  if (clip.Empty()) return;
  // The selection bar goes through the virtual PaintBackgnd, so it is striped or plain as the
  // theme paints its backgrounds.
  if (IsHot(ItemInfo)) PaintBackgnd(Canvas, TRect{}, ARect, ARect, clHighlight, false, 0);
}

void TZVXStripesPattern::PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItem, ARect);
  if (clip.Empty()) return;
  const int32_t W = GetSystemMetrics(SM_CXMENUCHECK);
  const bool showsImage = ItemInfo.ImageWidth > 0 || ItemInfo.Selected;
  const bool combo = (ItemInfo.ItemOptions & IO_COMBO) != 0;

  TRect R = ARect;
  // With an icon or check mark present, the bar starts to the right of the icon column, which is
  // painted separately as a button at the end.
  if (showsImage) R.Left += QueryIntegerMetric(IMT_MENU_IMAGE_TEXT_GAP) + ItemInfo.PopupMargin;
  // Keeps the arrow cell of width W and one gap column out of the main bar of a combo item.
  if (combo && ItemInfo.Enabled) R.Right -= W + 1;
  PaintMenuItemFrame(Canvas, R, ItemInfo);

  if (combo) {
    R = TRect{ARect.Right - W, ARect.Top, ARect.Right, ARect.Bottom};
    // A hovered combo cell gets its own highlight, with the gap column left open between it and
    // the bar. Otherwise a divider line fills that column.
    if (ItemInfo.Enabled && ItemInfo.HoverKind != hkNone)
      PaintBackgnd(Canvas, TRect{}, R, R, clHighlight, false, PVT_POPUPMENU);
    else
      LineColor(Canvas.Handle(), R.Left - 1, R.Top, R.Left - 1, R.Bottom, ShadeColor);
  }

  if (ItemInfo.ItemOptions & IO_SUBMENUITEM) {
    // Item rectangles start at 0 in the framework's popups: half the bottom
    // coordinate is the line's middle there.
    const int32_t Y = ARect.Bottom / 2;
    // Places the submenu arrow two thirds of the check mark width from the right edge: a W of 15
    // puts it 10 pixels in.
    const int32_t X = ARect.Right - (2 * W) / 3;
    TColor C;
    if (ItemInfo.Enabled)
      C = ItemInfo.HoverKind != hkNone ? clHighlightText : clMenuText;
    else
      C = ItemInfo.HoverKind == hkKeyboardHover ? clBtnShadow : ShadeColor;
    Triangle(Canvas.Handle(), {X, Y - 3}, {X, Y + 3}, {X + 3, Y}, C);
  }

  // Only a hovered or checked item shows a button face behind its icon; otherwise the column keeps
  // the popup background.
  if (showsImage && (ItemInfo.HoverKind != hkNone || ItemInfo.Selected))
    PaintButton(Canvas, TRect{ARect.Left, ARect.Top, ARect.Left + ItemInfo.PopupMargin, ARect.Bottom}, ItemInfo);
}

void TZVXStripesPattern::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                                        bool) {
  TZVXClipGuard clip(Canvas, *this, slPaintSeparator, ARect);
  // Disabled separators are not drawn, so they appear as empty space.
  if (clip.Empty() || !ItemInfo.Enabled) return;
  HDC dc = Canvas.Handle();
  if (Horizontal) {
    const int32_t N = MidY(ARect);
    LineColor(dc, ARect.Left + 1, N, ARect.Right - 1, N, ShadeColor);
  } else {
    const int32_t M = MidX(ARect);
    LineColor(dc, M, ARect.Top + 1, M, ARect.Bottom - 1, ShadeColor);
  }
}

void TZVXStripesPattern::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  // Three face-coloured pixels land just outside the button, right and below.
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  const TRect R = Deflated(ARect, 1);
  if (Hot)
    Checker(dc, R, clBtnFace, clBtnHighlight);
  else
    FillRectColor(dc, R, clBtnFace);
  ChamferFrame(dc, ARect, 1, WeightMixNearest(clWindow, clBtnShadow, 64), 1);
  // SetPixelV is a plain GDI call that takes a COLORREF, so the face colour is fetched with
  // GetSysColor instead of being passed as a TColor.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  SetPixelV(dc, ARect.Left, ARect.Top, face);
  SetPixelV(dc, ARect.Right + 1, ARect.Top, face);
  SetPixelV(dc, ARect.Right + 1, ARect.Bottom + 1, face);
  SetPixelV(dc, ARect.Left, ARect.Bottom + 1, face);
  PageScrollArrow(dc, ARect, ButtonType, clBtnText);
}

void TZVXStripesPattern::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) {
  // Only check boxes and radio buttons have a look of their own here; other kinds go to the
  // default theme before a guard is opened.
  if (Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) {
    TZVXDefaultTheme::PaintFrameControl(Canvas, R, Kind, State, Params);
    return;
  }
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  if (clip.Empty()) return;
  const bool checked = State & FCS_CHECKED, mixed = State & FCS_MIXED, disabled = State & FCS_DISABLED;
  const bool hot = State & FCS_HOT, pushed = State & FCS_PUSHED;
  const TColor pen = ((pushed || hot) && !disabled) ? clBtnText : clBtnShadow;
  // The null brush leaves the inside of the box unpainted. The order below settles mixed states:
  // disabled beats pushed, then hot, then mixed, so a hovered mixed box shows the hot checker and
  // tells its state only by the mark's colour.
  GdiBrush brush = GetStockBrush(NULL_BRUSH);
  if (disabled)
    brush = GetStockBrush(NULL_BRUSH);
  else if (pushed)
    brush = MakeCheckerBrush(Light2(), clBtnHighlight);
  else if (hot)
    brush = MakeCheckerBrush(clBtnFace, Light1());
  else if (mixed)
    brush = MakeCheckerBrush(clWindow, clBtnFace);
  const TColor mark = disabled ? clBtnFace : (mixed ? clBtnShadow : clBtnText);

  HDC dc = Canvas.Handle();
  InflateRect(R, -1, -1);
  // The device context outlives this call, so the pen and brush found in it are kept and selected
  // again at the end.
  const GdiPen oldPen = SelectObject(dc, MakePen(pen));
  const GdiBrush oldBrush = SelectObject(dc, brush);
  if (Kind == FCK_CHECKBOX)
    Rectangle(dc, R.Left, R.Top, R.Right, R.Bottom);
  else
    Ellipse(dc, R.Left, R.Top, R.Right, R.Bottom);
  SelectObject(dc, MakePen(mark));
  SelectObject(dc, MakeBrush(mark));
  if (Kind == FCK_CHECKBOX) {
    // A mixed box shows the same tick as a checked one, in clBtnShadow while enabled. A mixed
    // radio button that is not checked gets no dot.
    if (checked || mixed) {
      const int32_t M = MidX(R), N = MidY(R);
      // The tick is a closed band around the centre. For a centre of (8, 8) it goes down from (5,
      // 9) to (7, 11), up to (11, 7) and (11, 5), and back through (7, 9) and (5, 7).
      const TPoint pts[] = {{M - 3, N + 1}, {M - 1, N + 3}, {M + 3, N - 1}, {M + 3, N - 3},
                            {M - 1, N + 1}, {M - 3, N - 1}, {M - 3, N + 1}};
      Polygon(dc, pts, 7);
    }
  } else if (checked) {
    InflateRect(R, -3, -3);
    Ellipse(dc, R.Left, R.Top, R.Right, R.Bottom);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

// ---- Status bar ----------------------------------------------------------------------------------------

void TZVXStripesPattern::PaneDivider(Canvas& Canvas, TRect R, int32_t Part) {
  // An ordinary pane keeps its divider 3 pixels inside its right edge, while the last pane has it
  // on R.Right itself.
  if (Part == STP_PANE) R.Right -= 3;
  LineColor(Canvas.Handle(), R.Right, R.Top + 4, R.Right, R.Bottom - 3, ShadeColor);
}

void TZVXStripesPattern::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  // The last pane's divider lies on the column just right of the pane.
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R, Part == STP_LASTPANE);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  switch (Part) {
    case STP_BODY:
      FillRectColor(dc, R, clBtnFace);
      LineColor(dc, R.Left, R.Top + 2, R.Right, R.Top + 2, Line96());
      break;
    case STP_PANE:
    case STP_LASTPANE:
      PaneDivider(Canvas, R, Part);
      break;
    case STP_GRIP: {
      // The smaller side of the grip sets the spacing of its three line pairs. Dark lines start at
      // D values 2, 4, 6 below 9 pixels, at 2, 5, 8 up to 12, and at 2, 6, 10 above that.
      const int32_t S = SmallerOf(R.Width(), R.Height());
      const TColor Lt = WeightMixNearest(clBtnFace, clBtnHighlight, 64);
      const TColor Dk = WeightMixNearest(clBtnFace, clBtnShadow, 64);
      int32_t D = 2;
      // Draws one diagonal across the bottom right corner and advances D. Both ends move out by
      // one pixel with D, so the lines stay parallel at 45 degrees.
      auto line = [&](TColor c) {
        LineColor(dc, R.Right - D - 2, R.Bottom - 2, R.Right - 1, R.Bottom - D - 3, c);
        ++D;
      };
      for (int i = 0; i < 3; ++i) {
        line(Dk);
        if (S < 9) {
          line(Lt);
        } else if (S <= 12) {
          line(Lt);
          ++D;
        } else {
          // Above 12 pixels there is a free step on both sides of the light line: dark at 2, light
          // at 4, next dark at 6.
          ++D;
          line(Lt);
          ++D;
        }
      }
      break;
    }
    default:
      break;
  }
}

// ---- Non-client areas -------------------------------------------------------------------------------------

void TZVXStripesPattern::PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintPopupNCArea, R);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  TRect A = R;
  // The last argument makes the call shrink A, so the fills below stay inside the dark outline.
  FrameRectColor(dc, A, NearestColor(WeightMix(clBtnShadow, 0, 127)), true);
  const int32_t vt = PopupInfo.ViewType;
  if (HasAllBits(vt, PVT_LISTBOX)) {
    FillRectColor(dc, A, clWindow);
  } else if (FlatMenusActive && !HasAllBits(vt, PVT_TOOLBOX)) {
    FillRectColor(dc, A, MenuBackColor);
  } else {
    // Toolboxes, and menus when flat menus are off, get a raised edge inside the outline.
    // BF_ADJUST reduces A to what is left for the fill.
    DrawEdge(dc, A, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    FillRectColor(dc, A, FaceColor);
  }
}

void TZVXStripesPattern::PaintToolbarGrip(Canvas& Canvas, const TRect& A, int32_t S,
                                          const TZVXToolbarInfo& ToolbarInfo, const TBrush& Brush) {
  const bool closeVisible = ToolbarInfo.CloseButtonState & CDBS_VISIBLE;
  TRect G = A;
  if (ToolbarInfo.IsVertical) {
    LineColor(Canvas.Handle(), G.Left, G.Bottom - 2, G.Right, G.Bottom - 2, Line96());
    // The grip stops short of the separator line just drawn, so the brush fill does not cover it.
    G.Bottom -= 2;
    Canvas.Brush = Brush;
    Canvas.FillRect(G);
    if (closeVisible) G.Right -= S - 2;
  } else {
    LineColor(Canvas.Handle(), G.Right - 2, G.Top, G.Right - 2, G.Bottom, Line96());
    G.Right -= 2;
    Canvas.Brush = Brush;
    Canvas.FillRect(G);
    if (closeVisible) G.Top += S - 2;
  }
  // A clear brush is passed on as clNone, so the dots are not given a background colour the bar
  // does not have.
  Dotted(Canvas, Deflated(G, 1), Brush.Style == bsClear ? clNone : Brush.Color, 1);
}

void TZVXStripesPattern::PaintBlockGrip(Canvas& Canvas, const TRect& A, int32_t S,
                                        const TZVXToolbarInfo& ToolbarInfo, const TBrush& Brush, bool PatternOnly) {
  const bool closeVisible = ToolbarInfo.CloseButtonState & CDBS_VISIBLE;
  TRect G = A;
  if (ToolbarInfo.IsVertical) {
    // Growing the strip by one pixel across its length cancels the later Deflated, so the dots use
    // the full thickness. A horizontal bar's grip from (0, 0) to (10, 24) ends up as (0, 1) to
    // (10, 23).
    G.Top -= 1;
    G.Bottom += 1;
    if (closeVisible) {
      G.Right = A.Right - S + 2;
      G.Top = A.Top;
      G.Bottom = A.Bottom - 3;
    }
  } else {
    G.Left -= 1;
    G.Right += 1;
    // With a close button the dots start below it and in a narrower column. For the same grip and
    // an S of 10, G becomes (0, 8) to (7, 24) and after deflating (1, 9) to (6, 23).
    if (closeVisible) {
      G.Top = A.Top + S - 2;
      G.Left = A.Left;
      G.Right = A.Right - 3;
    }
  }
  G = Deflated(G, 1);
  Bitmap* pattern = Resources().DotPattern.get();
  if (!pattern) return;
  const TColor color = Brush.Style == bsClear ? clNone : Brush.Color;
  if (PatternOnly)
    PatternFill(Canvas, G, color, 1, *pattern, DotBuilder());
  else
    DottedFill(Canvas, G, color, 1, *pattern, DotBuilder());
}

void TZVXStripesPattern::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  if (clip.Empty()) return;
  // Copied before any painting because the grip painter may replace the canvas brush, and it needs
  // the original colour and style.
  const TBrush brush = Canvas.Brush;  // the caller's fill
  HDC dc = Canvas.Handle();
  TRect A = R;
  if (ToolbarInfo.BorderStyle == bsSingle) DrawEdge(dc, A, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  Canvas.FillRect(A);
  A = Deflated(A, 1);
  // A toolbar that cannot be dragged has neither grip nor close button, so only its border and
  // fill are painted.
  if (!ToolbarInfo.AllowDrag) return;

  const int32_t S = GripSize(ToolbarInfo);
  const int32_t close = ToolbarInfo.CloseButtonState;
  if (ToolbarInfo.IsVertical)
    A.Bottom = A.Top + S;
  else
    A.Right = A.Left + S;

  if (ToolbarInfo.GripStyle != GRIP_NONE) PaintToolbarGrip(Canvas, A, S, ToolbarInfo, brush);

  if (close & CDBS_VISIBLE) {
    // Handle() is asked for again because the grip painter has worked on the canvas since dc was
    // taken.
    dc = Canvas.Handle();
    TRect B = ToolbarCloseButtonRect(ToolbarInfo);
    if (ToolbarInfo.IsVertical)
      OffsetRect(B, 0, -1);
    else
      OffsetRect(B, -1, 0);
    B = Deflated(B, 1);
    const bool pressed = close & CDBS_PRESSED, hot = close & CDBS_HOT;
    if (pressed || hot) {
      if (pressed)
        Checker(dc, B, clBtnHighlight, Light2());
      else
        Checker(dc, B, clBtnFace, Light1());
      // The checker fills the inside, then the rectangle grows back by one pixel so that the frame
      // goes around the face.
      InflateRect(B, 1, 1);
      ChamferFrame(dc, B, 1, (LowColorDisplay && pressed) ? clBtnShadow : EdgeSoft(), 1);
    }
    // Shifted only after face and frame are done, so just the cross appears to sink.
    if (pressed) OffsetRect(B, 1, 1);
    CloseCross(dc, B, clBtnText);
  }
}

void TZVXStripesPattern::PaintDockPanelCaption(Canvas& Canvas, TRect A, const TZVXDockPanelInfo& DockPanelInfo) {
  const bool vertical = DockPanelInfo.IsVertical;
  const std::string caption = Text(DockPanelInfo.Caption);
  const TSize T = Canvas.TextExtent(caption);
  // The text reserves 12 extra pixels along the caption, 6 on each side, to keep the dots away
  // from it. An empty caption reserves nothing.
  const int64_t len = T.cx > 0 ? int64_t(T.cx) + 12 : 0;
  // Measures along the caption's long side: left to right for a vertical panel, whose caption lies
  // on top, and top to bottom for the others, whose text is rotated.
  const int64_t start = vertical ? A.Left : A.Top, end = vertical ? A.Right : A.Bottom;
  // If the text does not fit, no dots are drawn and it is placed, with an ellipsis, on the face
  // the caller painted.
  if (len < end - start) {
    TRect D = A;
    if (vertical)
      D.Top += 1;
    else
      D.Left += 1;
    auto piece = [&](int64_t from, int64_t to) {
      TRect P = D;
      if (vertical) {
        P.Left = int32_t(from);
        P.Right = int32_t(to);
      } else {
        P.Top = int32_t(from);
        P.Bottom = int32_t(to);
      }
      return P;
    };
    if (len == 0) {
      Dotted(Canvas, D, clBtnFace, 1);
    } else {
      // Centres the free space for the text. A caption from 0 to 100 with text 28 wide has len 40,
      // which gives dots from 1 to 30 and from 70 to 100 and plain face between them.
      const int64_t a = (start + end - len) / 2, b = (start + end + len) / 2;
      Dotted(Canvas, piece(start + 1, a), clBtnFace, 1);
      Dotted(Canvas, piece(b, end), clBtnFace, 1);
      FillRectColor(Canvas.Handle(), piece(a, b), clBtnFace);
    }
  }
  Canvas.Brush.Style = bsClear;
  if (!caption.empty()) {
    const unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    HDC dc = Canvas.Handle();
    if (vertical)
      DrawTextA(dc, caption.c_str(), -1, A, flags);
    else
      DrawRotatedCaption(dc, caption, A, flags);
  }
  Canvas.Brush.Style = bsSolid;
}

void TZVXStripesPattern::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  if (clip.Empty()) return;
  const int32_t C = GetSystemMetrics(SM_CYSMCAPTION);
  const bool vertical = DockPanelInfo.IsVertical;
  HDC dc = Canvas.Handle();
  TRect A = R;
  FrameRectColor(dc, A, FaceColor, true);
  TRect inner = A;
  if (DockPanelInfo.ShowCaption) {
    if (vertical)
      inner.Top += C;
    else
      inner.Left += C;
  }
  // This inner frame surrounds the panel's content in its own back colour and leaves out the
  // caption strip, if there is one.
  FrameRectColor(dc, inner, DockPanelInfo.BackColor, false);
  if (!DockPanelInfo.ShowCaption) return;

  if (vertical)
    A.Bottom = A.Top + C;
  else
    A.Right = A.Left + C;
  // BF_MIDDLE also fills the strip with the button face, which remains as the background when the
  // caption painter adds no dots.
  DrawEdge(dc, A, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_ADJUST);

  const int32_t close = DockPanelInfo.CloseButtonState;
  if (close & CDBS_VISIBLE) {
    TRect B;
    if (vertical) {
      B = TRect{A.Right - C, A.Top, A.Right - 1, A.Bottom};
      // Cuts the button off the caption area, so that dots and text stay clear of it and the text
      // is centred in the rest.
      A.Right -= C;
    } else {
      B = TRect{A.Left, A.Bottom - C + 1, A.Right, A.Bottom - 1};
      A.Bottom = A.Bottom - C + 1;
    }
    B = Deflated(B, 2);
    const bool pressed = close & CDBS_PRESSED, hot = close & CDBS_HOT;
    if (pressed || hot) {
      const TColor L2 = LowColorDisplay ? clBtnHighlight : WeightMixNearest(clBtnHighlight, clBtnFace, 126);
      const TColor L1 = LowColorDisplay ? clBtnFace : WeightMixNearest(clBtnHighlight, clBtnFace, 192);
      if (pressed)
        Checker(dc, B, clBtnHighlight, L2);
      else
        Checker(dc, B, clBtnFace, L1);
      InflateRect(B, 1, 1);
      ChamferFrame(dc, B, 1, (LowColorDisplay && pressed) ? clBtnShadow : EdgeSoft(), 1);
    }
    if (pressed) OffsetRect(B, 1, 1);
    CloseCross(dc, B, clBtnText);
  }

  if (vertical) {
    A.Left += 1;
    A.Right -= 1;
  } else {
    A.Top += 1;
    A.Bottom -= 1;
  }
  // The font must be set before PaintDockPanelCaption runs, because that method measures the text
  // with it to place the dots.
  Canvas.Font = SmCaptionFont();
  Canvas.Font.Color = clBtnText;
  PaintDockPanelCaption(Canvas, A, DockPanelInfo);
}

void TZVXStripesPattern::PaintFloatingCaption(Canvas& Canvas, TRect T, const TZVXWindowInfo& WindowInfo) {
  const std::string caption = Text(WindowInfo.Caption);
  const int32_t w = Canvas.TextWidth(caption);
  const int64_t len = w > 0 ? int64_t(w) + 16 : 0;
  HDC dc = Canvas.Handle();
  // Inactive windows, and captions too long to leave room for dots, get a plain face. The dots
  // thus also show which floating window is active.
  if (!WindowInfo.IsActive || len >= int64_t(T.Right) - T.Left) {
    FillRectColor(dc, T, clBtnFace);
  } else if (len == 0) {
    Dotted(Canvas, T, clBtnFace, 2);
  } else {
    // For a caption from 0 to 200 with text 44 wide, len is 60, so dots fill 0 to 70 and 130 to
    // 200 and the text gets the plain middle.
    const int32_t a = int32_t((int64_t(T.Left) + T.Right - len) / 2);
    const int32_t b = int32_t((int64_t(T.Left) + T.Right + len) / 2);
    Dotted(Canvas, TRect{T.Left, T.Top, a, T.Bottom}, clBtnFace, 2);
    Dotted(Canvas, TRect{b, T.Top, T.Right, T.Bottom}, clBtnFace, 2);
    FillRectColor(Canvas.Handle(), TRect{a, T.Top, b, T.Bottom}, clBtnFace);
  }
  T.Left += 2;
  T.Right -= 2;
  // Raising only the top edge by 2 moves the vertically centred text up by one pixel.
  T.Top -= 2;
  Canvas.Brush.Style = bsClear;
  if (!caption.empty())
    DrawTextA(Canvas.Handle(), caption.c_str(), -1, T,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX);
  Canvas.Brush.Style = bsSolid;
}

void TZVXStripesPattern::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintFloatingBorder, ARect);
  if (clip.Empty()) return;
  const int32_t X = WindowInfo.FrameBorderSize.X, Y = WindowInfo.FrameBorderSize.Y;
  const int32_t C = GetSystemMetrics(SM_CYSMCAPTION);
  const int32_t parts = WindowInfo.PartsToPaint;
  const int32_t close = WindowInfo.CloseButtonState;
  const bool closeVisible = close & CDBS_VISIBLE;
  HDC dc = Canvas.Handle();

  if (parts & WRP_BORDER) {
    TRect A = ARect;
    // The rings are drawn from outside in, and each call shrinks A for the next: dark outline,
    // raised edge, then two lines of button face.
    FrameRectColor(dc, A, Dark0(), true);
    DrawEdge(dc, A, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    FrameRectColor(dc, A, clBtnFace, true);
    FrameRectColor(dc, A, clBtnFace, true);
    // The client area is cut out of the clip so that the view colour fills only the rest of the
    // border. The earlier clip must come back afterwards, or the caption, which lies inside the
    // excluded area, would not be drawn.
    const bool hadClip = Canvas.HasClip();
    const Region old = Canvas.ClipRegion();
    ExcludeClipRect(dc, ARect.Left + X, ARect.Top + Y, ARect.Right - X, ARect.Bottom - Y);
    FillRectColor(dc, A, QueryViewColor(WindowInfo.ViewType));
    Canvas.SetClip(hadClip ? &old : nullptr);
  }
  if (!WindowInfo.ShowCaption) return;

  const TRect band{X, Y, X + WindowInfo.ClientWidth, Y + C};
  if (parts & WRP_CAPTION) {
    TRect T = band;
    T.Bottom -= 1;
    LineColor(dc, T.Left, T.Bottom, T.Right, T.Bottom, clBtnFace);
    T.Bottom -= 1;
    LineColor(dc, T.Left - 1, T.Bottom, T.Right + 1, T.Bottom, ShadeColor);
    // The caption gives up C pixels only when the close button is to be painted in the same pass.
    if (closeVisible && (parts & WRP_CLOSEBUTTON)) T.Right -= C;
    Canvas.Font = SmCaptionFont();
    Canvas.Font.Color = clBtnText;
    PaintFloatingCaption(Canvas, T, WindowInfo);
    dc = Canvas.Handle();
  }

  if (closeVisible) {
    TRect B = band;
    // The button cell is one pixel wider than the band is high. With a frame of 4, a client width
    // of 100 and a C of 16, the band is (4, 4) to (104, 20) and the cell starts at 87; after the
    // shade line at row 18 and the trims, the button is (91, 4) to (104, 16).
    B.Left = B.Right - (B.Bottom - B.Top) - 1;
    FillRectColor(dc, B, clBtnFace);
    B.Bottom -= 2;
    LineColor(dc, B.Left, B.Bottom, B.Right, B.Bottom, ShadeColor);
    B.Bottom -= 2;
    B.Left += 4;
    const bool pressed = close & CDBS_PRESSED, hot = close & CDBS_HOT;
    if (pressed || hot) {
      ChamferFrame(dc, B, 1, clBtnShadow, 1);
      B = Deflated(B, 1);
      if (pressed)
        FillRectColor(dc, B, clBtnHighlight);
      else
        Checker(dc, B, clBtnFace, Light1());
    }
    if (pressed) OffsetRect(B, 1, 1);
    CloseCross(dc, B, clBtnText);
  }
}

// ---- Pieces of MonaiXP and Roma -----------------------------------------------------------------------------

TColor TZVXStripesPattern::ShadedQueryViewColor(int32_t ViewType) {
  if (ViewType & VT_TOOLBAR) return clBtnFace;
  if (ViewType & VT_POPUP) {
    if (HasAllBits(ViewType, PVT_POPUPMENU) || HasAllBits(ViewType, PVT_CHEVRONMENU)) return MenuBackColor;
    // Differs from QueryViewColor in one case: toolbox popups also get the window colour instead
    // of FaceColor.
    if (HasAllBits(ViewType, PVT_LISTBOX) || HasAllBits(ViewType, PVT_TOOLBOX)) return clWindow;
    return FaceColor;
  }
  if (ViewType & VT_DOCKPANEL) return PanelFillColor;
  return FaceColor;
}

void TZVXStripesPattern::PanelPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintPopupNCArea, R);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  TRect A = R;
  FrameRectColor(dc, A, NearestColor(WeightMix(clBtnShadow, 0, 127)), true);
  const int32_t vt = PopupInfo.ViewType;
  // Uses the same order of cases as PaintPopupNCArea, but the last one has no raised edge and is
  // filled with PanelFillColor.
  if (HasAllBits(vt, PVT_LISTBOX))
    FillRectColor(dc, A, clWindow);
  else if (FlatMenusActive && !HasAllBits(vt, PVT_TOOLBOX))
    FillRectColor(dc, A, MenuBackColor);
  else
    FillRectColor(dc, A, PanelFillColor);
}

void TZVXStripesPattern::ItemCoordSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                            bool Horizontal) {
  TZVXClipGuard clip(Canvas, *this, slPaintSeparator, ARect);
  // The guard carries the id of PaintSeparator because the MonaiXP and Roma versions of that
  // method only forward to this one.
  if (clip.Empty() || !ItemInfo.Enabled) return;
  // Item rectangles start at 0 in the framework: half the far edge is the middle there.
  HDC dc = Canvas.Handle();
  if (Horizontal) {
    const int32_t Y = ARect.Bottom / 2;
    LineColor(dc, ARect.Left + 1, Y, ARect.Right - 1, Y, ShadeColor);
  } else {
    const int32_t X = ARect.Right / 2;
    LineColor(dc, X, ARect.Top + 1, X, ARect.Bottom - 1, ShadeColor);
  }
}

void TZVXStripesPattern::ShadedStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R, Part == STP_LASTPANE);
  if (clip.Empty()) return;
  HDC dc = Canvas.Handle();
  switch (Part) {
    case STP_BODY: {
      FillRectColor(dc, R, clBtnFace);
      auto line = [&](int32_t y, TColor c) { LineColor(dc, R.Left, y, R.Right, y, c); };
      auto shade = [](int w) { return NearestColor(WeightMix(clBtnShadow, clBtnFace, w)); };
      // The shading runs from both edges towards a plain middle. For a bar from row 0 to 22, row 0
      // is full shadow, rows 1 to 4 fade out, and rows 19 to 21 darken slightly towards the
      // bottom.
      line(R.Top, clBtnShadow);
      const int top[] = {128, 64, 32, 12};
      for (int i = 0; i < 4; ++i) line(R.Top + 1 + i, shade(top[i]));
      const int bottom[] = {8, 16, 24};
      for (int i = 0; i < 3; ++i) line(R.Bottom - 3 + i, shade(bottom[i]));
      break;
    }
    case STP_PANE:
    case STP_LASTPANE:
      PaneDivider(Canvas, R, Part);
      break;
    case STP_GRIP: {
      const int32_t X = R.Right, Y = R.Bottom;
      // Six dots fill the corner in rows of three, two and one, 4 pixels apart. The offsets are
      // the same as those of Monai's square dots.
      const TPoint anchors[] = {{X - 12, Y - 4}, {X - 8, Y - 4}, {X - 4, Y - 4},
                                {X - 8, Y - 8},  {X - 4, Y - 8}, {X - 4, Y - 12}};
      for (const TPoint& p : anchors) RaisedDot(dc, p.X, p.Y, kStatusGripDot);
      break;
    }
    default:
      break;
  }
}

}  // namespace zvx
