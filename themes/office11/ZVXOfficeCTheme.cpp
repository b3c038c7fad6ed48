// SPDX-License-Identifier: MIT
#include "themes/office11/ZVXOfficeCTheme.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// This class's unit-wide colours, class-wide resources and the orientation
// of the toolbar whose background was painted last.
thread_local TZVXOffice11UnitColors gUnitColors;
// One object per thread, separate from those of the themes this class is built on, so the instance
// counts do not mix.
thread_local TZVXOffice11ClassResources gResources;
// Written by PaintBackgnd and read by PaintButton. It is shared by all instances on the thread, so
// a bar's background must be painted before its buttons, with no other bar's background in
// between.
thread_local bool gVerticalBarPainted = false;

TZVXOfficeCScheme MakeScheme() {
  TZVXOfficeCScheme s;
  s.Light = clWhite;
  s.Base = PercentMix(clGreen, PercentMix(clRed, clYellow, 25), 10);
  s.Glow = clWhite;
  // Mixed from Base, which must therefore be set first.
  s.Accent = PercentMix(s.Base, clYellow, 25);
  return s;
}

// Fixed when the program starts: the scheme mixes only constant colours.
const TZVXOfficeCScheme gScheme = MakeScheme();

}  // namespace

const TZVXOfficeCScheme& OfficeCScheme() { return gScheme; }

std::unique_ptr<TZVXTheme> CreateOfficeCTheme(const std::string& Name) {
  return std::make_unique<TZVXOfficeCTheme>(Name);
}

const TZVXOffice11UnitColors& TZVXOfficeCTheme::ClassUnitColors() { return gUnitColors; }
const TZVXOffice11ClassResources& TZVXOfficeCTheme::ClassResources() { return gResources; }
bool TZVXOfficeCTheme::VerticalBarPainted() { return gVerticalBarPainted; }

// Passes this class's own colours and resources down the chain, and false so that the base leaves
// the colour cache to the call below.
TZVXOfficeCTheme::TZVXOfficeCTheme(const std::string& Name) : TZVXOfficeKTheme(Name, gUnitColors, gResources, false) {
  // A fresh instance paints as the first one of a process does, whatever an
  // earlier one painted on this thread.
  gVerticalBarPainted = false;
  TZVXOfficeCTheme::SetupColorCache();
}

// ---- Colours ---------------------------------------------------------------------------

void TZVXOfficeCTheme::SetupColorCache() {
  // One scheme: neither the visual style nor the colour depth is consulted.
  TZVXOffice11UnitColors& u = Unit;
  const TZVXOfficeCScheme& s = gScheme;
  // The gradient ends come first: most of the colours below are mixed from them or fitted against
  // them.
  u.GradDark = s.Base;
  u.GradLight = s.Light;
  u.GripLight = PercentMix(s.Base, clWhite, 48);
  u.GripDark = PercentMix(s.Base, clBlack, 75);
  u.GripShine = WeightMixNearest(s.Base, clWhite, 64);
  u.BarFrameColor = WeightMixNearest(s.Base, u.GradDark, 48);
  u.MenuBarColor = WeightMixNearest(u.GradLight, u.GradDark, 128);

  // The background that the toolbar-side contrast steps below measure against, so it is set before
  // them.
  ToolbarColor = u.GradLight;
  PopupColor = DockPanelColor = PercentMix(u.GradLight, clWindow, 143);
  PopupFrameColor = PercentMix(clBtnText, u.GradDark, 20);
  EnsureContrast(PopupFrameColor, PopupColor, 100);

  HotFill = PercentMix(s.Base, clWindow, 70);
  // Adjusted before it is used: button states 4 and 5, and through state 4 the hot menu line, all
  // take this value.
  EnsureContrast(HotFill, ToolbarColor, 50);
  DimText = PercentMix(s.Base, clBtnText, 80);

  TColor barFrame = PercentMix(clBtnText, u.GradDark, 15);
  EnsureContrast(barFrame, ToolbarColor, 120);
  // A copy, so that fitting the text to clBtnFace leaves DimText unchanged for the button and menu
  // tables.
  TColor dimOnFace = DimText;
  EnsureContrast(dimOnFace, clBtnFace, 120);
  // Filled here instead of through SetupWindowColors, because the captions use the unit-wide menu
  // bar colour, which has to be computed already.
  ToolbarWindowColors[0] = {barFrame, u.MenuBarColor, clBtnText};
  ToolbarWindowColors[1] = {barFrame, clBtnFace, dimOnFace};
  PanelWindowColors[0] = {u.GradDark, u.MenuBarColor, clBtnText};
  PanelWindowColors[1] = {u.GradLight, u.MenuBarColor, dimOnFace};

  const TColor darkText = WeightMixNearest(clHighlightText, clBlack, 48);
  TColor normalText = clBtnText;
  EnsureContrast(normalText, ToolbarColor, 180);
  ButtonColors[0] = {clNone, normalText, clNone};
  ButtonColors[1] = {clNone, DimText, clNone};
  TColor checkedFill = PercentMix(s.Base, PercentMix(clBtnFace, clWindow, 50), 10);
  // The low threshold asks for only a slight difference, so a checked button may stay close to the
  // toolbar colour.
  EnsureContrast(checkedFill, ToolbarColor, 5);
  ButtonColors[2] = {checkedFill, normalText, s.Base};
  ButtonColors[3] = {PercentMix(s.Base, clWindow, 50), darkText, s.Base};
  TColor hotFrame = PercentMix(s.Glow, s.Accent, 20);
  EnsureContrast(hotFrame, ToolbarColor, 100);
  ButtonColors[4] = {HotFill, darkText, hotFrame};
  ButtonColors[5] = {HotFill, DimText, s.Base};
  TColor checkedHotFill = PercentMix(s.Base, clWindow, 50);
  // The fill must be settled before the text and frame of this state, because both are fitted
  // against it.
  EnsureContrast(checkedHotFill, ToolbarColor, 30);
  TColor checkedHotText = clHighlightText;
  EnsureContrast(checkedHotText, checkedHotFill, 180);
  TColor checkedHotFrame = s.Accent;
  EnsureContrast(checkedHotFrame, checkedHotFill, 100);
  ButtonColors[6] = {checkedHotFill, checkedHotText, checkedHotFrame};
  // Takes its text from state 4, so this row has to come after that one.
  ButtonColors[7] = {PercentMix(s.Base, clWindow, 50), ButtonColors[4].Text, PopupFrameColor};

  TColor menuText = clWindowText;
  EnsureContrast(menuText, PopupColor, 180);
  MenuItemColors[0] = {clNone, menuText, clNone};
  MenuItemColors[1] = {clNone, DimText, clNone};
  // Copies the whole hot button row, frame included. It stands before ResolveCacheColors, so later
  // changes to state 4 would not reach it.
  MenuItemColors[2] = ButtonColors[4];
  MenuItemColors[3] = {PopupColor, PercentMix(clGrayText, clWindow, 70), s.Base};

  BarSeparatorColor = PercentMix(s.Base, clWindow, 70);
  EnsureContrast(BarSeparatorColor, ToolbarColor, 50);
  SeparatorColor = s.Base;
  StatusPaneColor = PercentMix(clWindow, clBtnFace, 30);
  EnsureContrast(StatusPaneColor, clBtnFace, 30);

  // Runs once the tables are filled; an entry assigned after this point has to be resolved on its
  // own, as the next line does.
  ResolveCacheColors();
  BarSeparatorColor = NearestColor(ColorToRGB(BarSeparatorColor));
  // The menu bar colour is unit-wide here; the per-instance entry follows it.
  MenuBarColor = u.MenuBarColor;
}

// ---- Queries -----------------------------------------------------------------------------

void TZVXOfficeCTheme::QueryViewBorder(int32_t ViewType, TPoint& Border) {
  // A popup without the toolbar bit gets 1 pixel per side as a menu and 2 otherwise. A view with
  // the toolbar bit goes to the base class even when its popup bit is set.
  if (!(ViewType & VT_TOOLBAR) && (ViewType & VT_POPUP))
    Border = IsPopupMenu(ViewType) ? TPoint{1, 1} : TPoint{2, 2};
  else
    TZVXOfficeKTheme::QueryViewBorder(ViewType, Border);
}

// ---- Backgrounds and buttons ---------------------------------------------------------------

void TZVXOfficeCTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                    bool Transparent, int32_t ViewType) {
  // A transparent call returns before the flag is touched, so buttons keep following the bar
  // painted last.
  if (Transparent) return;
  bool vertical = true;
  // Fills in vertical, the direction of the gradient it painted. The flag becomes true only for a
  // gradient with vertical false; a flat background resets it to false.
  const bool gradient =
      PaintBarBackground(Canvas, DockRect, ARect, ClipRect, AColor, ViewType, TStrip::Full, false, vertical);
  // A toolbar taller than wide gets its bands across: its items follow.
  gVerticalBarPainted = gradient && !vertical;
}

void TZVXOfficeCTheme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  const TZVXOfficeCScheme& s = gScheme;
  const bool hover = I.HoverKind != hkNone;
  // An enabled item is hot under any hover, a disabled one only under keyboard hover.
  const bool hot = (I.Enabled && hover) || (!I.Enabled && I.HoverKind == hkKeyboardHover);
  // Taken from the last painted background, not from the item, so that the button's bands run the
  // same way as the bar's.
  const bool across = gVerticalBarPainted;
  TZVXClipGuard op(Canvas, *this, slPaintButton, ARect);
  HDC dc = Canvas.Handle();

  // The split adjustments come before the frame here.
  TRect R = ARect;
  // Widens the two halves so that they overlap at the shared edge: a left part ending at 40 ends
  // at 41, a right part starting at 40 starts at 39. The sums are done in 64 bits and clamped, so
  // extreme coordinates cannot overflow.
  if (I.ComboPart == cpSplitLeft && I.IsPopupParent) R.Right = Clamp32(int64_t(R.Right) + 1);
  if (I.ComboPart == cpSplitRight) R.Left = Clamp32(int64_t(R.Left) - 1);
  {
    // A button part may run its gradient on through the 12-pixel arrow part.
    TRect limit = R;
    // The clip must be wide enough for W below. If R ends at 40, the limit is 52; W ends at 51,
    // since the frame takes one pixel first.
    if (I.ComboPart == cpSplitLeft) limit.Right = Clamp32(int64_t(limit.Right) + 12);
    TZVXClipGuard clip(Canvas, limit);

    // Hovered menu-strip items are finished inside this block and skip the glow code. A disabled
    // item under the mouse gets the frame alone; under keyboard hover it is filled too.
    if (IsMenuStrip(I.ViewType) && hover) {
      if (((I.Pushed || I.Selected) && I.Enabled) || hot) {
        if (I.Pushed)
          FillRectColor(Canvas.Handle(), R, s.Light);
        else
          LinearGradient(Canvas, R, ImageBackColor(I, kFill), true, Unit.GradLight);
      }
      // Drawn after the fill, which covers the whole of R and would hide it.
      FrameRectColor(dc, R, PopupFrameColor, true);
      return;
    }

    // Also moves R one pixel inwards, so the gradients below leave the frame intact.
    FrameRectColor(dc, R, ImageBackColor(I, kFrame), true);
    // W: the inset rectangle with the arrow's width added at the right.
    TRect W = R;
    W.Right = Clamp32(int64_t(W.Right) + 12);
    // The yellow glow of hot items, across on a vertical bar.
    auto glow = [&](TColor C1, TColor C2) {
      // On a vertical bar the left part runs its gradient over W, into the arrow's area, and the
      // right part draws none of its own. The two then read as one gradient instead of two short
      // ones.
      if (!across)
        LinearGradient(Canvas, R, C1, true, C2);
      else if (I.ComboPart == cpSplitLeft)
        LinearGradient(Canvas, W, C1, false, C2);
      else if (I.ComboPart != cpSplitRight)
        LinearGradient(Canvas, R, C1, false, C2);
    };

    // Accent lies at the bottom, or at the right on a vertical bar, and fades to Glow at the
    // opposite edge.
    if (hot && !I.Pushed && !I.Selected && I.Enabled) glow(s.Accent, s.Glow);
    if ((I.Pushed || I.Selected) && I.Enabled) {
      // A checked button at rest takes its band direction from the item's own IsVertical; the
      // pushed and hovered cases below follow the bar instead. An item that opens a popup is plain
      // light, to match no gradient at all.
      if (!I.Pushed && !hover)
        LinearGradient(Canvas, R, ImageBackColor(I, kFill), !I.IsVertical, Unit.GradDark);
      else if (I.IsPopupParent)
        FillRectColor(Canvas.Handle(), R, s.Light);
      else if (across)
        LinearGradient(Canvas, I.ComboPart == cpSplitLeft ? W : R, Unit.GradLight, false, Unit.GradDark);
      else
        LinearGradient(Canvas, R, Unit.GradLight, true, Unit.GradDark);
    }
    // Painted over the gradient from the block above, with the two colours swapped against the
    // plain hot look. The right part on a vertical bar draws no glow, so there the earlier
    // gradient remains.
    if (I.Selected && !I.Pushed && hover) glow(s.Glow, s.Accent);
  }
  // Left until the fills are done, since they would cover the arrow, and until the inner clip has
  // gone out of scope.
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

void TZVXOfficeCTheme::PaintSpinHalf(Canvas& Canvas, const TRect&, TRect Half, const TZVXItemInfo& I, bool, bool Pressed,
                                     bool Hot) {
  // Pressed wins over hot; a half that is neither gets only the frame. The frame comes last
  // because the gradient covers the half up to its edges.
  if (Pressed)
    LinearGradient(Canvas, Half, Unit.GradLight, true, Unit.GradDark);
  else if (Hot)
    LinearGradient(Canvas, Half, gScheme.Accent, true, gScheme.Glow);
  FrameRectColor(Canvas.Handle(), Half, ImageBackColor(I, kFrame), true);
}

void TZVXOfficeCTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  // Replaces the flat hover fill of the XP theme with a gradient; the frame follows so that it is
  // not painted over.
  if (I.Enabled && I.HoverKind != hkNone) LinearGradient(Canvas, ARect, gScheme.Accent, true, gScheme.Glow);
  FrameRectColor(Canvas.Handle(), ARect, ItemColor(I, kFrame), true);
}

void TZVXOfficeCTheme::PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& I) {
  // PopupMargin is added in 64 bits and clamped. A margin of 2 or less gives an empty box and no
  // painting.
  TRect box{ARect.Left + 2, ARect.Top + 1, Clamp32(int64_t(ARect.Left) + I.PopupMargin), ARect.Bottom - 1};
  if (IsRectEmpty(box)) return;
  // Under hover the gradient covers the whole box without a frame. Otherwise the frame is drawn
  // first and shrinks box, so the gradient fills only the inside.
  if (I.HoverKind != hkNone) {
    LinearGradient(Canvas, box, PercentMix(gScheme.Accent, clWindow, 50), true, gScheme.Glow);
  } else {
    FrameRectColor(Canvas.Handle(), box, ImageBackColor(I, kFrame), true);
    LinearGradient(Canvas, box, Unit.GradDark, true, Unit.GradLight);
  }
}

void TZVXOfficeCTheme::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  TRect R = ARect;
  // Shrinks R by one pixel per side; the fill and the arrow's size and centre below are based on
  // that inner rectangle.
  FrameRectColor(Canvas.Handle(), R, Hot ? ButtonColors[4].Frame : Unit.GradDark, true);
  if (Hot)
    LinearGradient(Canvas, R, gScheme.Accent, true, gScheme.Glow);
  else
    FillRectColor(Canvas.Handle(), R, Unit.GradLight);
  // The arrow of the reference theme.
  const int64_t cx = (int64_t(R.Left) + R.Right) / 2, cy = (int64_t(R.Top) + R.Bottom) / 2;
  // Three quarters of the shorter half-side. A 16 x 16 button leaves R = (1, 1, 15, 15), so cx =
  // cy = 8 and s = 3 * 7 / 4 = 5.
  const int64_t s = (3 * std::min(cx - R.Left, cy - R.Top)) / 4;
  const TColor c = Hot ? ButtonColors[4].Text : ButtonColors[0].Text;
  auto P = [](int64_t x, int64_t y) { return TPoint{Clamp32(x), Clamp32(y)}; };
  // No arrow in clNone, and the canvas's pen and brush stay as they are.
  if (c == clNone) return;
  switch (ButtonType) {
    case PSB_UP: {
      // With those numbers k = 8 + 2 = 10: the base runs from (3, 10) to (13, 10) and the tip is
      // at (8, 5).
      const int64_t k = cy + s / 2;
      FillTriangle(Canvas, P(cx + s, k), P(cx, k - s), P(cx - s, k), c);
      break;
    }
    case PSB_DOWN: {
      // Starts from the centre of the last pixel row, hence the - 1: k = 15 / 2 - 2 = 5, so the
      // base is at 5 and the tip at 10, covering the same rows as the up arrow.
      const int64_t k = (int64_t(R.Top) + R.Bottom - 1) / 2 - s / 2;
      FillTriangle(Canvas, P(cx + s, k), P(cx, k + s), P(cx - s, k), c);
      break;
    }
    case PSB_LEFT: {
      const int64_t k = cx + s / 2;
      FillTriangle(Canvas, P(k, cy + s), P(k - s, cy), P(k, cy - s), c);
      break;
    }
    case PSB_RIGHT: {
      // The same - 1 as in the down arrow, here for columns, so that left and right arrows cover
      // the same span.
      const int64_t k = (int64_t(R.Left) + R.Right - 1) / 2 - s / 2;
      FillTriangle(Canvas, P(k, cy + s), P(k + s, cy), P(k, cy - s), c);
      break;
    }
    default: break;
  }
}

// ---- Docks, bars and non-client areas ---------------------------------------------------------

void TZVXOfficeCTheme::PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) {
  // Names the adaptive class directly, because the XP theme's override would paint a flat
  // clBtnFace instead.
  TZVXOffice11AdaptiveTheme::PaintDock(Canvas, ClientRect, PaintRect, DockPosition);
}

void TZVXOfficeCTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) {
  // Goes straight to the XP theme's version, which asks for gradient captions, past the class in
  // between.
  TZVXOffice11XPTheme::PaintFloatingBorder(Canvas, ARect, WindowInfo);
}

void TZVXOfficeCTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& Info) {
  PaintPanelWithLightBar(Canvas, R, Info, Unit.MenuBarColor);
}

void TZVXOfficeCTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& Info) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  const TZVXOffice11UnitColors& u = Unit;
  const int32_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  if (IsMenuStrip(Info.ViewType)) {
    FillRectColor(Canvas.Handle(), R, u.MenuBarColor);
  } else if (IsNormalToolbar(Info.ViewType) || IsToolWindow(Info.ViewType)) {
    // For an R that starts at (0, 0) this compares height with width: a 200 x 26 bar is painted
    // here, while a square one takes the other branch.
    if (B < Rt) {
      LinearGradient(Canvas, R, u.GradDark, true, u.GradLight);
      // The right edge is a gradient of its own, from BarFrameColor at the bottom to MenuBarColor
      // at the top.
      LinearGradient(Canvas, TRect{Rt - 1, T, Rt, B - 1}, u.BarFrameColor, true, u.MenuBarColor);
      LineUnlessNone(Canvas, L + 1, B - 1, Rt - 1, B - 1, u.BarFrameColor);
      // Rounds the corners, so it must follow the gradients and the line. The top-right pixel is
      // missing from the list because the right-edge gradient already ends there in MenuBarColor;
      // its neighbour is set instead.
      for (const TPoint& p : {TPoint{L, T}, TPoint{Rt - 2, T}, TPoint{Rt - 1, B - 1}, TPoint{L, B - 1}})
        PutPixel(Canvas.Handle(), p.X, p.Y, u.MenuBarColor);
    } else {
      // The same scheme turned sideways: bands are columns, dark at the right and light at the
      // left, with the frame line at the right.
      LinearGradient(Canvas, R, u.GradDark, false, u.GradLight);
      LinearGradient(Canvas, TRect{L, B - 1, Rt, B}, u.BarFrameColor, false, u.GradDark);
      LineUnlessNone(Canvas, Rt - 1, T + 1, Rt - 1, B - 1, u.BarFrameColor);
      for (const TPoint& p :
           {TPoint{L, T}, TPoint{Rt - 1, T}, TPoint{L, B - 2}, TPoint{L, B - 1}, TPoint{Rt - 1, B - 1}})
        PutPixel(Canvas.Handle(), p.X, p.Y, u.MenuBarColor);
    }
  }
  // Steps past the two-pixel border before the grip is placed.
  InflateRect(R, -2, -2);
  if (!Info.AllowDrag) return;
  PaintToolbarGrip(Canvas, R, Info, 0);
}

void TZVXOfficeCTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  if (IsRectEmpty(R)) return;
  const TZVXOffice11UnitColors& u = Unit;
  // The divider of the last pane stands just beyond it.
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R, Part == STP_LASTPANE);
  switch (Part) {
    case STP_BODY: {
      FillRectColor(Canvas.Handle(), R, u.MenuBarColor);
      // A soft shadow under the top edge and a lighter one over the bottom edge.
      static constexpr int kTop[5] = {200, 128, 64, 32, 12};
      static constexpr int kBottom[3] = {8, 16, 24};
      for (int k = 0; k < 5; ++k)
        LineUnlessNone(Canvas, R.Left, R.Top + k, R.Right, R.Top + k,
                       WeightMixNearest(u.GradDark, u.MenuBarColor, kTop[k]));
      // With R.Top = 0 and R.Bottom = 24 these are rows 21 to 23, while the loop above covers rows
      // 0 to 4. Both mix toward MenuBarColor, so the lines blend into the fill painted first.
      for (int k = 0; k < 3; ++k)
        LineUnlessNone(Canvas, R.Left, R.Bottom - 3 + k, R.Right, R.Bottom - 3 + k,
             WeightMixNearest(u.GradDark, u.MenuBarColor, kBottom[k]));
      break;
    }
    case STP_PANE:
    case STP_LASTPANE: {
      // The divider of the last pane stands on the right edge, one pixel beyond.
      const int32_t x = Part == STP_PANE ? R.Right - 3 : R.Right;
      // With R.Right = 80 the dark and light lines stand at 77 and 78, or at 80 and 81 after the
      // last pane, which is why the guard is told about that part.
      LineUnlessNone(Canvas, x, R.Top + 4, x, R.Bottom - 3, u.GradDark);
      LineUnlessNone(Canvas, x + 1, R.Top + 5, x + 1, R.Bottom - 2, u.GradLight);
      break;
    }
    case STP_GRIP: {
      PaintOffice11SizeGrip(Canvas, R, GripPalette());
      break;
    }
    default: break;
  }
}

}  // namespace zvx
