// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXZezioTheme.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXOutside.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "themes/classic/ZVXDefaultTheme.h"
#include "themes/gradient/ZVXAthenShared.h"
#include "themes/gradient/ZVXDreamTheme.h"

namespace zvx {

namespace {

// The two gradients of the soft 3-D look.
TColor SunkenLight() { return PercentMix(clBtnHighlight, clBtnFace, 60); }
// Far end of the gradient that SunkenLight starts. The two are passed together for pushed buttons,
// pressed edit buttons and check boxes or radios that are both hot and pushed, so changing one
// shifts all of these looks.
TColor SunkenDark() { return PercentMix(clBtnFace, clBtnShadow, 60); }
// Second frame colour given to RoundFrameSoft for the checked and pushed looks; hot frames pass
// clNone there instead.
TColor SoftShadow() { return PercentMix(clBtnShadow, clBtnFace, 50); }
// One-pixel line laid over the first row of a gradient, so it must be drawn after the fill or the
// fill would cover it.
TColor CheckedTopLine() { return PercentMix(clBtnShadow, clBtnFace, 25); }
TColor PushedTopLine() { return PercentMix(clBtnFace, clBtnShadow, 45); }

// BaseColor is only a starting value here, because SetupUnitColors assigns it again.
// MenuBarItemsAsButtons being false is what sends menu bar items in PaintButton to the striped
// highlight instead of the button look.
TNexosSettings MakeZezioSettings() {
  TNexosSettings s;
  s.MenuBarItemsAsButtons = false;
  s.SolidToolbarShadow = false;
  s.GradientCaptions = false;
  s.CaptionTextGlow = false;
  s.DottedSizeGrip = false;
  s.GlassCheckedControls = false;
  s.GlassEditButtons = false;
  s.BaseColor = clHighlight;
  return s;
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for every theme instance.
const TNexosSettings& TZVXZezioTheme::ZezioSettings() {
  static const TNexosSettings settings = MakeZezioSettings();
  return settings;
}

// Each thread gets its own resources object, which dies with that thread. A reference taken here
// must not be handed to another thread or kept beyond the thread's life.
TNexosClassResources& TZVXZezioTheme::ZezioResources() {
  static thread_local TNexosClassResources resources;
  return resources;
}

// Virtual calls made while a base constructor runs cannot reach this class's overrides. The colour
// cache is therefore built in this body, once the bases are complete and the Zezio versions of the
// setup steps are in effect.
TZVXZezioTheme::TZVXZezioTheme(const std::string& Name) : TZVXNexos3Theme(Name, ZezioSettings(), ZezioResources()) {
  SetupColorCache();
}

std::unique_ptr<TZVXTheme> CreateZezioTheme(const std::string& Name) {
  return std::make_unique<TZVXZezioTheme>(Name);
}

// ---- Colour cache -------------------------------------------------------------------------------

void TZVXZezioTheme::SetupUnitColors() {
  // The base colour follows the current selection colour on every rebuild.
  Settings.BaseColor = clHighlight;
  // Called after the assignment, so whatever the inherited step reads from Settings already has
  // the new base colour.
  TZVXNexos2Theme::SetupUnitColors();
}

// The inherited values come first and are then overwritten; in the other order the base class
// could undo these choices. The button, menu and window tables read FaceColor, PopupColor, DimText
// and BaseColor, so this step and SetupUnitColors have to run before them.
void TZVXZezioTheme::SetupViewColors() {
  TZVXNexos2Theme::SetupViewColors();
  Cache.MenuBarColor = Cache.FaceColor = clBtnFace;
  Cache.PopupColor = Cache.PanelColor = clWindow;
  Cache.EditFrameColor = Cache.PopupBorderColor = clBtnShadow;
  EditHoverFrame = PercentMix(clBtnFace, clWindow, 75);
  DimText = PercentMix(clBtnShadow, clWindow, 90);
}

void TZVXZezioTheme::SetupWindowColors() {
  const TColor border = PercentMix(clBtnShadow, clWhite, 80);
  auto& W = Cache.WindowColors;
  // Indexed the same way as WindowColors, so the copy below is element by element: W[0][1][1], for
  // example, receives Settings.BaseColor. The last row is the face colour throughout, so nothing
  // painted from it stands out from the face.
  const TColor table[2][2][3] = {
      {{border, clBtnFace, clCaptionText}, {border, Settings.BaseColor, clSilver}},
      {{border, clBtnFace, clCaptionText}, {clBtnFace, clBtnFace, clBtnFace}},
  };
  for (int k = 0; k < 2; ++k)
    for (int s = 0; s < 2; ++s)
      for (int p = 0; p < 3; ++p) W[k][s][p] = table[k][s][p];
}

// Fills the 8 by 3 table that the item painters look up by state and part. Part 1 is text and part
// 2 is the frame, where clNone means no frame is drawn. Some cells are also read directly: [1][2]
// for disabled edit frames, [2][2] for a pushed frame and [4][2] for the outline of hot check
// boxes and radios, so moving a row changes those too.
void TZVXZezioTheme::SetupButtonColors() {
  auto& B = Cache.ButtonColors;
  const TColor face = Cache.FaceColor, base = Settings.BaseColor;
  TColor text = clBtnText;
  // EnsureContrast adjusts its first argument in place, so these calls must come before the rows
  // are assembled. Normal text asks for much more contrast with the face (180) than disabled text
  // (80) or the checked-hot fill (30).
  EnsureContrast(text, face, 180);
  TColor disabledText = PercentMix(clGrayText, clWindow, 70);
  EnsureContrast(disabledText, face, 80);
  TColor checkedHot = PercentMix(base, clWhite, 25);
  EnsureContrast(checkedHot, face, 30);
  const TColor rows[8][3] = {
      {clNone, text, clNone},
      {clNone, disabledText, PercentMix(clBtnFace, clWindow, 50)},
      {clNone, text, clBtnShadow},
      {PercentMix(base, clWhite, 50), clBtnText, base},
      {PercentMix(clHighlight, clWindow, 20), clBtnText, clBtnShadow},
      {clBtnHighlight, DimText, clNone},
      {checkedHot, clBtnText, clBtnShadow},
      {PercentMix(base, clWhite, 80), clBtnText, clBtnShadow},
  };
  for (int r = 0; r < 8; ++r)
    for (int p = 0; p < 3; ++p) B[r][p] = rows[r][p];
}

// Same scheme as the button table, but contrast is measured against the popup background instead
// of the toolbar face. Cell [2][0] does double duty: PaintButton also uses it as the stripe colour
// of an open or hot menu bar item.
void TZVXZezioTheme::SetupMenuItemColors() {
  auto& M = Cache.MenuItemColors;
  const TColor popup = Cache.PopupColor;
  TColor text = clBtnText;
  EnsureContrast(text, popup, 180);
  TColor disabledText = PercentMix(clGrayText, clWindow, 70);
  EnsureContrast(disabledText, popup, 80);
  const TColor rows[4][3] = {
      {clNone, text, clNone},
      {clNone, disabledText, clNone},
      {clHighlight, clHighlightText, clBtnShadow},
      {popup, PercentMix(clGrayText, clWindow, 50), clNone},
  };
  for (int r = 0; r < 4; ++r)
    for (int p = 0; p < 3; ++p) M[r][p] = rows[r][p];
}

void TZVXZezioTheme::SetupMarkColors() { Cache.MenuArrowColor = Cache.PaneDotColor = clBtnText; }

// DimText and EditHoverFrame are kept outside Cache, so they are mapped to the nearest displayable
// colour here. ColorToRGB comes first because either value may be a system colour reference
// instead of plain RGB.
void TZVXZezioTheme::ApplyNearestColors() {
  TZVXNexos2Theme::ApplyNearestColors();
  DimText = NearestColor(ColorToRGB(DimText));
  EditHoverFrame = NearestColor(ColorToRGB(EditHoverFrame));
}

// ---- Queries ------------------------------------------------------------------------------------

TColor TZVXZezioTheme::QueryItemTextColor(const TZVXItemInfo& I) {
  const bool toolbarStyle = I.ItemOptions & IO_TOOLBARSTYLE;
  if (I.Enabled) {
    // Toolbar items outside the menu bar keep the button text colour even when hovered, since
    // their hot look is a light gradient and not the selection colour.
    if (toolbarStyle && !InMenuBar(I.ViewType)) return clBtnText;
    // Tested before the inactive-application case, so a hovered menu bar item shows highlight text
    // even while the application is inactive.
    if (I.HoverKind != hkNone) return clHighlightText;
    if (InMenuBar(I.ViewType) && !(I.ItemOptions & IO_APPACTIVE)) return clGrayText;
    return clMenuText;
  }
  // A disabled menu item reached by keyboard gets a different grey from other disabled items, so
  // the current position can still be seen.
  if (!toolbarStyle && I.HoverKind == hkKeyboardHover) return clBtnShadow;
  return DimText;
}

// Unlike the caption colour, the arrow colour ignores hover: the arrow of a hovered menu item
// stays clMenuText while its caption turns to clHighlightText.
TColor TZVXZezioTheme::ArrowColor(const TZVXItemInfo& I) const {
  if (!I.Enabled) return DimText;
  return (I.ItemOptions & IO_TOOLBARSTYLE) ? clBtnText : clMenuText;
}

// ---- Items --------------------------------------------------------------------------------------

void TZVXZezioTheme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect);
  TRect R = ARect;
  int lc, rc;
  // lc and rc hold nothing until ButtonCuts sets them. They give the corner cuts of every frame
  // below and also the inset of the top line, which has to end where the cut corners begin.
  ButtonCuts(I, R, lc, rc);
  const bool hot = IsHot(I), hovered = IsHovered(I);
  HDC dc = Canvas.Handle();
  // A backdrop for items on embedded toolbars. There is no return here, so a checked or pushed
  // look is painted over it. A disabled item gets only a face-coloured frame and no fill.
  if (IsEmbeddedToolbar(I.ViewType) && !hot) {
    TColor frame = clBtnFace;
    if (I.Enabled) {
      FillRectColor(dc, Deflated(R, 1), Cache.FaceColor);
      frame = clBtnShadow;
    }
    RoundFrameSoft(Canvas, R, lc, rc, frame, clNone);
  }
  // Menu bar items end here, highlighted or not, and never reach the gradients, frames or split
  // arrow below. The stripes cover the whole of ARect, not the rectangle that went through
  // ButtonCuts.
  if (InMenuBar(I.ViewType) && !Settings.MenuBarItemsAsButtons) {
    if (((I.Pushed || I.Selected) && I.Enabled) || hot) PaintStripes(Canvas, ARect, Cache.MenuItemColors[2][0]);
    return;
  }
  bool hotLook = false;
  if ((I.Pushed || I.Selected) && I.Enabled) {
    // Pushed wins over everything and looks sunken. A checked item that is not hovered gets the
    // highlight-to-face gradient. A checked item under the mouse is handed on to the hot look, so
    // hovering reverses its gradient.
    if (I.Pushed || !hovered) {
      InflateRect(R, -1, -1);
      if (I.Pushed)
        TwoColorGradientFill(Canvas, R, SunkenLight(), SunkenDark(), true);
      else
        TwoColorGradientFill(Canvas, R, clBtnHighlight, clBtnFace, true);
      // Undoes the shrink made for the fill, so the frame runs around the gradient and the split
      // arrow later gets the full rectangle.
      InflateRect(R, 1, 1);
      RoundFrameSoft(Canvas, R, lc, rc, clBtnShadow, SoftShadow());
      LineColor(Canvas.Handle(), R.Left + lc, R.Top + 1, R.Right - rc, R.Top + 1,
                I.Pushed ? PushedTopLine() : CheckedTopLine());
    } else {
      hotLook = true;  // checked and hovered
    }
  } else if (hot || (I.ItemOptions & IO_DESIGNING)) {
    hotLook = true;
  }
  if (hotLook) {
    // Runs from face to highlight, the opposite direction to the checked gradient, which is what
    // tells the two states apart.
    TwoColorGradientFill(Canvas, Deflated(R, 1), clBtnFace, clBtnHighlight, true);
    // A design-time item in the plain state has no frame colour: no frame.
    const TColor frame = ButtonPartColor(I, 2);
    if (frame != clNone) RoundFrameSoft(Canvas, R, lc, rc, frame, clNone);
  }
  // Drawn last so that no fill covers it.
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

void TZVXZezioTheme::PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const std::string& Caption,
                                  unsigned Format, bool Rotated) {
  TZVXClipGuard clip(Canvas, *this, slPaintCaption, ARect);
  // A clear brush keeps the text background from being painted over the item's fill. Brush and
  // font are set before the handle is fetched, and the brush goes back to solid at the end so
  // later painting does not inherit the clear style.
  Canvas.Brush.Style = bsClear;
  Canvas.Font.Color = QueryItemTextColor(I);
  HDC dc = Canvas.Handle();
  if (Rotated)
    DrawRotatedCaption(dc, Caption, ARect, Format);
  else
    DrawText(dc, Caption.c_str(), int(Caption.size()), ARect, Format);
  Canvas.Brush.Style = bsSolid;
}

void TZVXZezioTheme::PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintDropDownArrow, ARect);
  DrawDropDownTriangles(Canvas, ARect, I, ArrowColor(I));
}

void TZVXZezioTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrame, ARect);
  // Disabled items get a face-coloured frame one pixel in, except under keyboard hover, where they
  // continue to the normal frame so that the position stays visible.
  if (!I.Enabled && I.HoverKind != hkKeyboardHover) {
    TRect F = Deflated(ARect, 1);
    if (HasArea(F)) FrameRectColor(Canvas.Handle(), F, Cache.FaceColor, true);
    return;
  }
  if (!(I.Pushed || I.Selected || IsHovered(I) || (I.ItemOptions & IO_DESIGNING))) return;
  // A pushed item takes its frame straight from the button table, even when it is a menu item;
  // other states go through ItemStateColor and may yield clNone, meaning no frame.
  const TColor frame = I.Pushed ? Cache.ButtonColors[2][2] : ItemStateColor(I, 2);
  if (frame != clNone) RoundFrameSoft(Canvas, ARect, 1, 1, frame, clNone);
}

// Mirrors the checked and hot looks of PaintButton with a fixed corner cut of 2. Here a pushed
// item shares the hover gradient instead of the sunken one. The top line starts and ends 2 pixels
// in to match the cuts.
void TZVXZezioTheme::PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& I) {
  const TRect inner = Deflated(C, 1);
  if (I.Pushed || IsHovered(I)) {
    TwoColorGradientFill(Canvas, inner, clBtnFace, clBtnHighlight, true);
    const TColor frame = ButtonPartColor(I, 2);
    if (frame != clNone) RoundFrameSoft(Canvas, C, 2, 2, frame, clNone);
  } else {
    TwoColorGradientFill(Canvas, inner, clBtnHighlight, clBtnFace, true);
    RoundFrameSoft(Canvas, C, 2, 2, clBtnShadow, SoftShadow());
    LineColor(Canvas.Handle(), C.Left + 2, C.Top + 1, C.Right - 2, C.Top + 1, CheckedTopLine());
  }
}

void TZVXZezioTheme::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const TZVXEditInfo& EI) {
  TZVXClipGuard clip(Canvas, *this, slPaintEditFrame, ARect);
  PaintFrame(Canvas, ARect, I);
  const int fw = QueryIntegerMetric(IMT_EDIT_FRAME_WIDTH);
  TRect R = Deflated(ARect, fw);
  // Lets the inner frame run 2 pixels into the button area. With a right edge of 98 after
  // deflating and a 14-pixel button, the frame ends at 98 + 2 - 14 = 86, so its last column is 85.
  // The button starts at 84 and PaintEditButton moves in by one, so its resting divider falls on
  // the same column 85.
  if (EI.RightBtnWidth > 0) R.Right += 2 - EI.RightBtnWidth;
  const bool hovered = IsHovered(I);
  TColor frame;
  if (I.Enabled)
    frame = hovered ? EditHoverFrame : Cache.EditFrameColor;
  else
    frame = hovered ? clWindow : Cache.ButtonColors[1][2];
  if (HasArea(R)) FrameRectColor(Canvas.Handle(), R, frame, false);
  Canvas.Brush.Color = clWindow;
  InflateRect(R, -1, -1);
  // A disabled edit keeps whatever is behind it; only the frame is drawn.
  if (I.Enabled) FillRectColor(Canvas.Handle(), R, clWindow);
  if (EI.RightBtnWidth >= 1) {
    TRect B = Deflated(ARect, fw);
    B.Left = B.Right - EI.RightBtnWidth;
    // PaintEditButton takes the item by mutable reference and changes Pushed while it works, so it
    // gets a copy.
    TZVXItemInfo item = I;
    PaintEditButton(Canvas, B, item, EI.RightButton);
  }
}

void TZVXZezioTheme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& I, const TZVXEditBtnInfo& BI) {
  // The fills grow their rectangle by one pixel, so the dividers drawn after
  // them reach one row above and below ARect (the outside-painting table).
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  TRect R = ARect;
  R.Left += 1;
  const bool embedded = IsEmbeddedToolbar(I.ViewType);
  // Resting look of a button part. The frame is drawn on a copy, so the caller's rectangle keeps
  // its size for the divider and arrow.
  auto editFrame = [&](const TRect& Q) {
    HDC dc = Canvas.Handle();
    if (embedded) FillRectColor(dc, Q, Cache.FaceColor);
    TRect F = Q;
    if (HasArea(F)) FrameRectColor(dc, F, Cache.EditFrameColor, false);
  };
  // Fills Q, then grows the caller's rectangle by one pixel on each side. With Q = {10, 0, 24, 20}
  // it becomes {9, -1, 25, 21}, and the top line at Top + 1 lands on row 0, the first row of the
  // fill. It also leaves the pen set for the divider that follows.
  auto sunkenFill = [&](TRect& Q) {
    TwoColorGradientFill(Canvas, Q, SunkenLight(), SunkenDark(), true);
    InflateRect(Q, 1, 1);
    LineColor(Canvas.Handle(), Q.Left + 1, Q.Top + 1, Q.Right - 1, Q.Top + 1, PushedTopLine());
    SetPen(Canvas, clBtnShadow);
  };
  // Same contract as sunkenFill: Q comes back one pixel larger and the pen is ready for the
  // divider, here in the edit frame colour.
  auto raisedFill = [&](TRect& Q) {
    TwoColorGradientFill(Canvas, Q, clBtnFace, clBtnHighlight, true);
    InflateRect(Q, 1, 1);
    SetPen(Canvas, Cache.EditFrameColor);
  };
  const TColor arrowBase = (I.ItemOptions & IO_TOOLBARSTYLE) ? clBtnText : clMenuText;
  if (BI.ButtonType == EBT_DROPDOWN) {
    const bool disabled = BI.ButtonState & EBDS_DISABLED, hot = BI.ButtonState & EBDS_HOT,
               pressed = BI.ButtonState & EBDS_PRESSED;
    if (!disabled) {
      if (pressed)
        sunkenFill(R);
      else if (hot)
        raisedFill(R);
      else
        editFrame(R);
    } else if (HasArea(R)) {
      FrameRectColor(Canvas.Handle(), R, Cache.ButtonColors[1][2], true);
    } else {
      InflateRect(R, -1, -1);
    }
    // Neither fill ran, so the pen has not been set for the divider yet. The spin halves repeat
    // this test for the same reason.
    if (!pressed && !hot) SetPen(Canvas, Cache.EditFrameColor);
    if (!disabled) PenLine(Canvas, R.Left, R.Top, R.Left, R.Bottom);
    PaintDropDownArrow(Canvas, R, I);
    return;
  }
  if (BI.ButtonType != EBT_SPIN) return;
  const bool disabled = BI.ButtonState & EBSS_DISABLED, hot = BI.ButtonState & EBSS_HOT;
  const bool up = BI.ButtonState & EBSS_UP, down = BI.ButtonState & EBSS_DOWN;
  const TColor arrow = disabled ? DimText : arrowBase;
  // The item belongs to the caller, so its Pushed flag is put back at the end. The drop-down path
  // returns before touching it.
  const bool wasPushed = I.Pushed;
  SetPen(Canvas, clBtnShadow);
  // Upper half.
  TRect U{R.Left, R.Top, R.Right, int((int64_t(R.Top) + R.Bottom + 1) / 2)};
  // The upper half rounds its end up and the lower half rounds its start down, so an odd height
  // shares the middle row. From 0 to 21, the upper half ends at 11 and the lower starts at 10;
  // from 0 to 20, both meet at 10. The sums are 64-bit so that large coordinates cannot overflow.
  I.Pushed = up;
  if (!disabled) {
    editFrame(U);
    if (up || hot || embedded) {
      // Makes room for the one-pixel growth in the fills, so the grown rectangle ends at the
      // half's original bottom.
      if (up || hot) U.Bottom -= 1;
      if (up)
        sunkenFill(U);
      else if (hot)
        raisedFill(U);
    }
    if (!up && !hot) SetPen(Canvas, Cache.EditFrameColor);
    PenLine(Canvas, U.Left, U.Top, U.Left, U.Bottom);
  }
  {
    // The arrow does not move between states. For an upper half of 0 to 10, the resting centre is
    // (0 + 10 - 1) / 2 = 4; when hot the rectangle has become -1 to 10, and (-1 + 10 - 1) / 2 is 4
    // as well. Left and right grow equally, so cx is unchanged too.
    const int cx = int((int64_t(U.Left) + U.Right) / 2), cy = int((int64_t(U.Top) + U.Bottom - 1) / 2);
    FillTriangle(Canvas, {cx - 2, cy + 1}, {cx + 2, cy + 1}, {cx, cy - 1}, arrow);
  }
  SetPen(Canvas, clBlack);
  // Lower half.
  TRect L{R.Left, int((int64_t(R.Top) + R.Bottom) / 2), R.Right, R.Bottom};
  // Counterpart of the shrink in the upper half: the fill's growth brings the top back to the
  // original row. A lower half of 10 to 20 becomes 11 to 20, then 10 to 21, and the arrow centre
  // stays at 15.
  if (down || hot) L.Top += 1;
  I.Pushed = down;
  if (!disabled) {
    editFrame(L);
    if (down)
      sunkenFill(L);
    else if (hot)
      raisedFill(L);
    if (!down && !hot) SetPen(Canvas, Cache.EditFrameColor);
    // Draws the left divider and, along the top, the line separating the two halves; the upper
    // half drew only its left divider.
    Canvas.Polyline({{L.Left, L.Bottom - 1}, {L.Left, L.Top}, {L.Right, L.Top}});
  }
  {
    const int cx = int((int64_t(L.Left) + L.Right) / 2), cy = int((int64_t(L.Top) + L.Bottom) / 2);
    FillTriangle(Canvas, {cx - 2, cy - 1}, {cx + 2, cy - 1}, {cx, cy + 1}, arrow);
  }
  I.Pushed = wasPushed;
}

void TZVXZezioTheme::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  unsigned direction;
  // Translates the button kind into the system's scroll arrow flag.
  switch (ButtonType) {
    case PSB_UP: direction = DFCS_SCROLLUP; break;
    case PSB_DOWN: direction = DFCS_SCROLLDOWN; break;
    case PSB_LEFT: direction = DFCS_SCROLLLEFT; break;
    case PSB_RIGHT: direction = DFCS_SCROLLRIGHT; break;
    default: return;  // unknown kinds draw nothing
  }
  if (!HasArea(ARect)) return;
  // DrawFrameControl takes the rectangle by mutable reference, so it works on a copy. A hot button
  // is drawn flat, a resting one with the normal raised look.
  TRect R = ARect;
  DrawFrameControl(Canvas.Handle(), R, DFC_SCROLL, direction | (Hot ? DFCS_FLAT : 0u));
}

void TZVXZezioTheme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  // Only check boxes and radio buttons are painted; any other kind or an empty rectangle draws
  // nothing.
  if ((Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) || !HasArea(R)) return;
  const bool hot = State & FCS_HOT, pushed = State & FCS_PUSHED;
  const TColor mark = FrameControlMarkColor(State);
  const TRect Q = Deflated(R, 1);
  if (Kind == FCK_CHECKBOX) {
    const bool checked = State & (FCS_CHECKED | FCS_MIXED);
    auto topLine = [&] { LineColor(Canvas.Handle(), Q.Left, Q.Top, Q.Right, Q.Top, CheckedTopLine()); };
    TColor pen = clBtnShadow;
    // Hot is tested before checked, so a hovered checked box shows the hot fill and still gets its
    // mark below. Pushed matters only together with hot; without it the box shows its resting
    // look.
    if (hot) {
      if (pushed) {
        TwoColorGradientFill(Canvas, Q, SunkenLight(), SunkenDark(), true);
        topLine();
      } else {
        TwoColorGradientFill(Canvas, Q, clBtnFace, clBtnHighlight, true);
        pen = Cache.ButtonColors[4][2];
      }
    } else if (checked) {
      TwoColorGradientFill(Canvas, Q, clBtnHighlight, clBtnFace, true);
      topLine();
    }
    // The outline follows the fill, which stays one pixel inside R.
    SetPen(Canvas, pen);
    CutCornerOutline(Canvas, R, 0, 0);
    // Checked and mixed use the same mark shape, so only the colour from FrameControlMarkColor can
    // tell them apart.
    if (checked) {
      SetPen(Canvas, mark);
      // Clears any pattern left on the brush, so the mark is filled with the plain colour.
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Polygon(CheckBoxMarkPoints(R));
    }
    return;
  }
  Canvas.Brush.Style = bsClear;
  TColor pen = clBtnShadow;
  if (hot && pushed) {
    RadioTwoColorFill(Canvas, Q, SunkenLight(), SunkenDark(), CheckedTopLine(), clNone, false);
  } else if (hot) {
    RadioTwoColorFill(Canvas, Q, clBtnFace, clBtnHighlight, clNone, clNone, false);
    pen = Cache.ButtonColors[4][2];
  } else if (State & (FCS_CHECKED | FCS_MIXED)) {
    // A mixed radio is filled like a checked one; only the dot needs FCS_CHECKED.
    RadioTwoColorFill(Canvas, Q, clBtnHighlight, clBtnFace, CheckedTopLine(), clNone, false);
  }
  SetPen(Canvas, pen);
  // Set again because the gradient helper may have changed the brush. Polygon fills its interior,
  // and a solid brush would cover the gradient just drawn.
  Canvas.Brush.Style = bsClear;
  // The outline is positioned by the top left corner alone, so its size does not follow R, while
  // the fill and the dot do.
  Canvas.Polygon(RadioOutlinePoints(R.Left, R.Top));
  if (State & FCS_CHECKED) {
    SetPen(Canvas, mark);
    Canvas.Brush.Bitmap = nullptr;
    Canvas.Brush.Color = mark;
    Canvas.Brush.Style = bsSolid;
    // The dot is R less 4 pixels on each side: a 13 by 13 radio gets a 5 by 5 dot.
    Canvas.Ellipse(Deflated(R, 4));
  }
}

// ---- Docks, bars and non-client areas ----------------------------------------------------------

void TZVXZezioTheme::PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) {
  // The rectangle's outline falls one pixel outside PaintRect.
  TZVXClipGuard clip(Canvas, *this, slPaintDock, PaintRect);
  // Width 0 gives a one-pixel pen, which matches the one-pixel inflation below. ClientRect and
  // DockPosition play no part, so a dock looks the same on every side.
  Canvas.Pen.Width = 0;
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Color = clBtnFace;
  Canvas.Brush.Style = bsSolid;
  TRect R = PaintRect;
  InflateRect(R, 1, 1);
  Canvas.Rectangle(R);
}

void TZVXZezioTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& TI) {
  const int32_t vt = TI.ViewType;
  // A horizontal bar's stripes are laid out from one row above R; the close
  // button is placed from the window's origin by the border size.
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  {
    TRect S = R;
    S.Top += TI.IsVertical ? 1 : -1;
    // The stripes stay inside R and their own rectangle.
    TZVXClipGuard stripes(Canvas, TRect{R.Left, std::min(R.Top, S.Top), R.Right, R.Bottom});
    PaintStripes(Canvas, S, IsMenuStrip(vt) ? Cache.MenuBarColor : Cache.FaceColor);
  }
  // Held in an optional so the clip to R can be ended before the function does, ahead of the close
  // button.
  std::optional<TZVXClipGuard> inside(std::in_place, Canvas, R);
  HDC dc = Canvas.Handle();
  // A raised bevel: highlight along the top and left, shadow along the bottom and right. Other
  // view types keep only the stripes.
  if (IsNormalToolbar(vt) || IsMenuStrip(vt) || IsToolWindow(vt)) {
    LineColor(dc, R.Left, R.Top, R.Right - 1, R.Top, clBtnHighlight);
    LineColor(dc, R.Left, R.Top, R.Left, R.Bottom - 1, clBtnHighlight);
    LineColor(dc, IsMenuStrip(vt) ? R.Left : R.Left + 1, R.Bottom - 1, R.Right, R.Bottom - 1, clBtnShadow);
    LineColor(dc, R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1, clBtnShadow);
  }
  TRect G = Deflated(R, 2);
  // A bar that cannot be dragged has neither grip nor close button.
  if (!TI.AllowDrag) return;
  const int g = GripSize(TI);
  const bool closeVisible = TI.CloseButtonState & CDBS_VISIBLE;
  // Cuts G down to the strip of width g at the leading end of the bar; grip coordinates below are
  // relative to it.
  if (!TI.IsVertical)
    G.Right = G.Left + g;
  else
    G.Bottom = G.Top + g;
  if (TI.GripStyle != GRIP_NONE) {
    const TColor lit = PercentMix(clBtnFace, clBtnHighlight, 50);
    if (!TI.IsVertical) {
      // With a close button, the grip leaves g pixels free above it and becomes narrower. For G =
      // {2, 2, 13, 24} and g = 11 it is {6, 13, 8, 22}, two pixels wide. The vertical case leaves
      // the free space at the right end instead.
      TRect K = closeVisible ? TRect{G.Left + 4, G.Top + g, G.Right - 5, G.Bottom - 2}
                             : TRect{G.Left, G.Top + 2, G.Right - 1, G.Bottom - 2};
      TwoColorGradientFill(Canvas, K, clBtnFace, clBtnShadow, false);
      if (HasArea(K)) LineColor(Canvas.Handle(), K.Left, K.Top + 1, K.Left, K.Bottom - 1, lit);
    } else {
      TRect K = closeVisible ? TRect{G.Left + 2, G.Top + 4, G.Right - g, G.Bottom - 5}
                             : TRect{G.Left + 2, G.Top, G.Right - 2, G.Bottom - 1};
      TwoColorGradientFill(Canvas, K, clBtnFace, clBtnShadow, true);
      if (HasArea(K)) LineColor(Canvas.Handle(), K.Left + 1, K.Top, K.Right - 1, K.Top, lit);
    }
  }
  if (!closeVisible) return;
  // Ends the clip to R, since the button's position comes from the window origin and may reach
  // beyond R. The outer guard is still in force.
  inside.reset();
  TRect Q = ToolbarCloseButtonRect(TI);
  Q.Bottom -= 2;
  if (!TI.IsVertical)
    Q.Right -= 2;
  else
    Q.Left += 2;
  dc = Canvas.Handle();
  // The edge is drawn on a copy at the original place; only then is Q moved one pixel right and
  // down, so the glyph alone appears pressed in.
  if (TI.CloseButtonState & CDBS_PRESSED) {
    TRect E = Q;
    DrawEdge(dc, E, BDR_SUNKENOUTER, BF_RECT);
    OffsetRect(Q, 1, 1);
  } else if (TI.CloseButtonState & CDBS_HOT) {
    TRect E = Q;
    DrawEdge(dc, E, BDR_RAISEDINNER, BF_RECT);
  }
  DrawMonoPattern(dc, Q, 7, 7, TZVXDefaultTheme::ToolbarCloseBits, clBtnText);
}

void TZVXZezioTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WI) {
  TZVXClipGuard clip(Canvas, *this, slPaintFloatingBorder, ARect);
  const int32_t X = WI.FrameBorderSize.X, Y = WI.FrameBorderSize.Y;
  const int32_t parts = WI.PartsToPaint;
  const bool closeVisible = WI.CloseButtonState & CDBS_VISIBLE;
  HDC dc = Canvas.Handle();
  if (parts & WRP_BORDER) {
    const int saved = SaveDC(dc);
    // BF_MIDDLE makes DrawEdge fill the interior too, so the interior is excluded from the clip.
    // The clip must be restored before the caption, which lies inside that area, can be painted.
    ExcludeClipRect(dc, ARect.Left + X, ARect.Top + Y, ARect.Right - X, ARect.Bottom - Y);
    TRect E = ARect;
    if (HasArea(E)) DrawEdge(dc, E, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    RestoreDC(dc, saved);
  }
  if (!WI.ShowCaption) return;
  const bool gradient = GetGradientCaptions();
  const TRect B = CloseButtonRect(WI, true);
  if (parts & WRP_CAPTION) {
    int saved = 0;
    if (closeVisible) {
      saved = SaveDC(dc);
      // Keeps the caption from painting over the close button, which may not be among the parts
      // requested this time.
      ExcludeClipRect(dc, B.Left, B.Top, B.Right, B.Bottom);
    }
    unsigned flags = DC_SMALLCAP | DC_TEXT;
    if (WI.IsActive) flags |= DC_ACTIVE;
    if (gradient) flags |= DC_GRADIENT;
    const TRect C = CaptionRect(WI, true, closeVisible);
    if (HasArea(C)) DrawCaption(dc, C, WI.Caption, flags);
    if (closeVisible) RestoreDC(dc, saved);
    // Measured without room for the close button, so the separator line below the caption also
    // runs beneath the button. The 64-bit sum and the limit guard against overflow in Bottom + 1.
    const TRect T = CaptionRect(WI, true, false);
    FillRectColor(dc, TRect{T.Left, T.Bottom, T.Right, int(std::min<int64_t>(int64_t(T.Bottom) + 1, INT32_MAX))},
             clBtnFace);
  }
  if (!closeVisible) return;
  TRect I = Deflated(B, 2);
  if (parts & WRP_CAPTION) {
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, I.Left, I.Top, I.Right, I.Bottom);
    int index;
    if (gradient)
      index = WI.IsActive ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION;
    else
      index = WI.IsActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
    // Combining clSystemColor with the index gives a reference to that system colour. In gradient
    // mode the index is the colour the system's caption gradient ends in, so the ring blends with
    // it.
    FillRectColor(dc, B, clSystemColor | TColor(index));
    RestoreDC(dc, saved);
  }
  if ((parts & WRP_CLOSEBUTTON) && HasArea(I))
    DrawFrameControl(dc, I, DFC_CAPTION, DFCS_CAPTIONCLOSE | ((WI.CloseButtonState & CDBS_PRESSED) ? DFCS_PUSHED : 0u));
}

// Used separately for the close button square and the rest of the caption strip. Both calls need
// the same direction flag so that the two pieces look like one bar. Without visual styles the fill
// is flat, and an empty rectangle is skipped.
void TZVXZezioTheme::CaptionFill(Canvas& Canvas, const TRect& R, bool IsVertical) {
  if (!HasArea(R)) return;
  if (VisualStylesActive)
    GradientRect(Canvas.Handle(), R, ShiftColor(Cache.FaceColor, 12), ShiftColor(Cache.FaceColor, -12),
                 IsVertical ? 1 : 0);
  else
    FillRectColor(Canvas.Handle(), R, Cache.FaceColor);
}

// Works from the outside in: face frame, window-coloured inner frame, then the caption strip with
// its button and text. The strip is as thick as a small system caption and lies along the top if
// IsVertical is set, otherwise along the left.
void TZVXZezioTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DPI) {
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  const bool vertical = DPI.IsVertical;
  HDC dc = Canvas.Handle();
  TRect A = R;
  if (HasArea(A))
    FrameRectColor(dc, A, Cache.FaceColor, true);
  else
    return;
  TRect inner = A;
  if (DPI.ShowCaption) {
    if (vertical)
      inner.Top += h;
    else
      inner.Left += h;
  }
  if (HasArea(inner)) FrameRectColor(dc, inner, clWindow, false);
  if (!DPI.ShowCaption) return;
  if (vertical)
    A.Bottom = A.Top + h;
  else
    A.Right = A.Left + h;
  if (!HasArea(A)) return;
  // BF_ADJUST shrinks A to the inside of the edge, so the fills, button and text that follow stay
  // within the bevel.
  DrawEdge(dc, A, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  const int32_t close = DPI.CloseButtonState;
  if (close & CDBS_VISIBLE) {
    TRect Q = A;
    if (vertical) {
      // The limit keeps the button from starting before the strip. With a strip from 0 to 10 and h
      // = 17, it starts at 0 instead of -7. A then gives up that part, possibly becoming empty, in
      // which case CaptionFill does nothing.
      Q.Left = std::max(Q.Left, Q.Right - h);
      A.Right = Q.Left;
    } else {
      Q.Top = std::max(Q.Top, Q.Bottom - h);
      A.Bottom = Q.Top;
    }
    CaptionFill(Canvas, Q, vertical);
    InflateRect(Q, -1, -1);
    if (vertical)
      Q.Left += 1;
    else
      Q.Bottom -= 1;
    dc = Canvas.Handle();
    if (close & CDBS_PRESSED) {
      TRect E = Q;
      if (HasArea(E)) DrawEdge(dc, E, BDR_SUNKENOUTER, BF_RECT);
      // Shifts the glyph only; the sunken edge was already drawn at the unshifted place.
      OffsetRect(Q, 1, 1);
    } else if (close & CDBS_HOT) {
      TRect E = Q;
      if (HasArea(E)) DrawEdge(dc, E, BDR_RAISEDINNER, BF_RECT);
    }
    InflateRect(Q, -2, -2);
    if (HasArea(Q)) DrawCloseGlyph(Canvas, Q, clBtnText);
  }
  CaptionFill(Canvas, A, vertical);
  if (vertical) {
    A.Left += 2;
    A.Right -= 2;
  } else {
    A.Top += 2;
    A.Bottom -= 2;
  }
  // A null or empty caption leaves the filled strip without text.
  if (!DPI.Caption || !*DPI.Caption) return;
  Canvas.Font = SmCaptionFont();
  Canvas.Font.Color = clBtnText;
  Canvas.Brush.Style = bsClear;
  // Long captions end in an ellipsis, and DT_NOPREFIX shows an ampersand as written instead of
  // underlining the next letter.
  const unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  dc = Canvas.Handle();
  if (vertical)
    DrawText(dc, DPI.Caption, -1, A, flags);
  else
    DrawRotatedCaption(dc, DPI.Caption, A, flags);
  Canvas.Brush.Style = bsSolid;
}

void TZVXZezioTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  // Panes keep the inherited look; only the body and the size grip are painted here, and any other
  // part draws nothing.
  if (Part == STP_PANE || Part == STP_LASTPANE) {
    TZVXNexos2Theme::PaintStatusBar(Canvas, R, Part);
    return;
  }
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R);
  if (!HasArea(R)) return;
  HDC dc = Canvas.Handle();
  if (Part == STP_BODY) {
    FillRectColor(dc, R, clBtnFace);
    LineColor(dc, R.Left, R.Top, R.Right, R.Top, PercentMix(clBtnShadow, cl3DDkShadow, 70));
    // Mix weights for the shading at the two edges. On a bar from 0 to 22, the dark line is row 0,
    // kTop covers rows 1 to 4 and kBottom rows 19 to 21, each row with its own weight.
    static constexpr int kTop[] = {128, 64, 32, 12};
    static constexpr int kBottom[] = {8, 16, 24};
    for (int i = 0; i < 4; ++i) {
      const int64_t y = int64_t(R.Top) + 1 + i;
      // On a bar too short for all four rows, those past the bottom are skipped; the loop below
      // likewise skips rows above the top.
      if (y < R.Bottom) LineColor(dc, R.Left, int(y), R.Right, int(y), WeightMixNearest(clBtnShadow, clBtnFace, kTop[i]));
    }
    for (int i = 0; i < 3; ++i) {
      const int64_t y = int64_t(R.Bottom) - 3 + i;
      if (y >= R.Top) LineColor(dc, R.Left, int(y), R.Right, int(y), WeightMixNearest(clBtnShadow, clBtnFace, kBottom[i]));
    }
  } else if (Part == STP_GRIP) {
    AthenLineSizeGrip(Canvas, R);
  }
}

}  // namespace zvx
