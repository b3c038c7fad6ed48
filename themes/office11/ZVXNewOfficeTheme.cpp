// SPDX-License-Identifier: MIT
#include "themes/office11/ZVXNewOfficeTheme.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// This class's unit-wide colours and class-wide resources.
thread_local TZVXOffice11UnitColors gUnitColors;
// The unnamed namespace keeps this pair apart from the same-named one of the adaptive theme, and
// thread_local gives each thread its own. Themes of this class on one thread share them.
thread_local TZVXOffice11ClassResources gResources;

// The size grip's lines from the corner outwards, by the grip's smaller side:
// S shadow, H highlight, F face.
const char* GripLines(int32_t e) {
  // Each letter is one diagonal, a pixel further from the corner than the last. Sizes 8, 9, 12 and
  // 15 give 6, 9, 9 and 13 lines. Below 6 the list is longer than the grip.
  if (e < 9) return "SHSHSH";
  if (e < 12) return "FSHFSHFSH";
  if (e < 15) return "SSHSSHSSH";
  return "SSHFSSSHFSSSH";
}

}  // namespace

std::unique_ptr<TZVXTheme> CreateNewOfficeTheme(const std::string& Name) {
  return std::make_unique<TZVXNewOfficeTheme>(Name);
}

const TZVXOffice11UnitColors& TZVXNewOfficeTheme::ClassUnitColors() { return gUnitColors; }
const TZVXOffice11ClassResources& TZVXNewOfficeTheme::ClassResources() { return gResources; }

TZVXNewOfficeTheme::TZVXNewOfficeTheme(const std::string& Name)
    : TZVXNewOfficeTheme(Name, gUnitColors, gResources, true) {}

// A derived class passes its own storage and BuildColors false. SetupColorCache calls the virtual
// SetupSchemeColors and AdjustStateColors, and during this constructor those would still reach the
// versions of this class, so the derived class has to run the build itself.
TZVXNewOfficeTheme::TZVXNewOfficeTheme(const std::string& Name, TZVXOffice11UnitColors& UnitColors,
                                       TZVXOffice11ClassResources& Resources, bool BuildColors)
    : TZVXOffice11XPTheme(Name, UnitColors, Resources, false) {
  // With BuildColors false, BarSeparatorColor keeps its initial clBtnShadow until the cache is
  // built.
  if (BuildColors) TZVXNewOfficeTheme::SetupColorCache();
}

// ---- Colours ---------------------------------------------------------------------------

void TZVXNewOfficeTheme::SetupSchemeColors() {
  TZVXOffice11UnitColors& u = Unit;
  u.GradDark = clBtnFace;
  u.GradLight = RGB(245, 244, 242);
  // Keep the gradient visible on a light button face.
  const int a = ColorLuma(u.GradDark), b = ColorLuma(u.GradLight);
  if (b - a < 30) u.GradDark = ShiftColor(clBtnFace, a - b);
  // Read after the possible shift above, so the grip, the menu bar and the toolbar take the final
  // dark end.
  u.GripLight = u.GradDark;
  u.GripDark = 0x00808080;
  u.GripShine = clWhite;
  u.BarFrameColor = RGB(219, 216, 209);

  MenuBarColor = ToolbarColor = u.GradDark;
  // The percentage is the share of the first colour: a highlight channel of 0 on a window channel
  // of 255 gives about 178.
  HotFill = PercentMix(clHighlight, clWindow, 30);
  // Needs ToolbarColor from above, so the two lines cannot change places.
  EnsureContrast(HotFill, ToolbarColor, 50);
  DimText = PercentMix(clSilver, clWindow, 75);
}

void TZVXNewOfficeTheme::SetupColorCache() {
  // Runs first and is virtual, so a derived scheme is in place before the state tables are built.
  SetupSchemeColors();
  PopupColor = DockPanelColor = PercentMix(clBtnFace, clWindow, 143);
  PopupFrameColor = PercentMix(clBtnText, clBtnShadow, 20);
  // Compares with PopupColor, which therefore has to be set before it.
  EnsureContrast(PopupFrameColor, PopupColor, 100);
  SetupWindowColors(clBtnHighlight);
  SetupPushedAndHotStates(PercentMix(clHighlight, clWindow, 50));
  // Takes the button entry as it stands between the pushed and hot set-up and the common states;
  // moved elsewhere, it could copy a different stage of it.
  MenuItemColors[2] = ButtonColors[4];
  SetupCommonStateColors();
  SetCheckedHotState(PercentMix(clHighlight, clWindow, 40));
  // Set before AdjustStateColors, so an override there can still give toolbars a separator colour
  // of their own.
  BarSeparatorColor = SeparatorColor;
  AdjustStateColors();
  // Follows AdjustStateColors so that colours changed by an override are resolved as well.
  ResolveCacheColors();
  // These two are resolved here to the nearest colour the display can show. clNone marks the
  // absence of a colour and must survive, as converting it would make it an ordinary one.
  for (TColor* c : {&MenuBarColor, &BarSeparatorColor})
    if (*c != clNone) *c = NearestColor(ColorToRGB(*c));
}

// ---- Backgrounds ---------------------------------------------------------------------

void TZVXNewOfficeTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                      bool Transparent, int32_t ViewType) {
  if (Transparent) return;
  TRect R;
  if (!IntersectRect(R, ClipRect, ARect)) return;
  // An embedded toolbar is sent to the soft background even though it may count as a normal one.
  // The embedded bit has no say for tool windows.
  if ((IsNormalToolbar(ViewType) && !(ViewType & TVT_EMBEDDED)) || IsToolWindow(ViewType))
    PaintToolbarGradient(Canvas, DockRect, ARect, R, true);
  else
    PaintSoftViewBackground(Canvas, DockRect, ARect, R, AColor, ViewType, SoftGradientDark());
}

// The dark end comes from the virtual SoftGradientDark, so a derived theme can change docks,
// popups and the menu bar without touching docked toolbars, which use GradDark directly. PaintRect
// alone sets where the gradient starts and ends.
void TZVXNewOfficeTheme::PaintDock(Canvas& Canvas, TRect, TRect PaintRect, int32_t) {
  LinearGradient(Canvas, PaintRect, Unit.GradLight, false, SoftGradientDark());
}

// ---- Buttons, images and menu items -----------------------------------------------------

TColor TZVXNewOfficeTheme::DesignFrameColor(const TZVXItemInfo&) const { return clSilver; }

TColor TZVXNewOfficeTheme::ButtonFrameColor(const TZVXItemInfo& I) const { return SoftButtonFrameColor(I); }

// All states get a flat fill; the item's state matters just through the colour that ImageBackColor
// picks.
void TZVXNewOfficeTheme::PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& I) {
  FillRectColor(Canvas.Handle(), R, ImageBackColor(I, kFill));
}

void TZVXNewOfficeTheme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                    const TImageList* ImageList, int32_t ImageIndex) {
  PaintImageWith(Canvas, ARect, ItemInfo, ImageList, ImageIndex, 178);
}

void TZVXNewOfficeTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  // The frame stays one column in from each side, so Left 10 and Right 110 are framed from 11 to
  // 109.
  if (IsRectEmpty(ARect)) return;
  PaintFrame(Canvas, TRect{ARect.Left + 1, ARect.Top, ARect.Right - 1, ARect.Bottom}, I);
}

// The qualified call goes straight to the adaptive theme, so an override in TZVXOffice11XPTheme
// would be bypassed.
void TZVXNewOfficeTheme::PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& I) {
  // The solid check box of the family's reference theme.
  TZVXOffice11AdaptiveTheme::PaintMenuCheckBox(Canvas, ARect, I);
}

TColor TZVXNewOfficeTheme::SeparatorDark(int32_t ViewType) const {
  return (ViewType & VT_TOOLBAR) ? BarSeparatorColor : SeparatorColor;
}

// The last parameter is ignored: line separators are drawn like others. A disabled separator stays
// blank.
void TZVXNewOfficeTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, bool Horizontal, bool) {
  if (!I.Enabled || IsRectEmpty(ARect)) return;
  TZVXClipGuard op(Canvas, *this, slPaintSeparator, ARect);
  HDC dc = Canvas.Handle();
  const TColor dark = SeparatorDark(I.ViewType);
  if (!Horizontal) {
    // Placed at half the right edge measured from the canvas origin.
    const int32_t x = ARect.Right / 2;
    TRect limit = ARect;
    // Since x does not depend on ARect.Left, it can lie left of ARect, and the clip is widened to
    // keep both lines. Left 0 and Right 6 give x 3 and no change; Left 40 and Right 46 give x 23
    // and a limit from 22.
    limit.Left = std::min(limit.Left, x - 1);
    TZVXClipGuard clip(Canvas, limit);
    // The light line is the dark one moved a pixel right and down, which makes the separator look
    // engraved.
    LineColor(dc, x, ARect.Top + 4, x, ARect.Bottom - 2, SeparatorLight());
    LineColor(dc, x - 1, ARect.Top + 3, x - 1, ARect.Bottom - 3, dark);
    return;
  }
  int32_t s = ARect.Left;
  // In menus the line starts beyond the image margin: with Left 0 and PopupMargin 24, s is 33 and
  // the line begins at 34. Toolbar-style items and toolboxes use the full width.
  if (!(I.ItemOptions & IO_TOOLBARSTYLE) && !IsToolbox(I.ViewType)) s += I.PopupMargin + 9;
  const int32_t y = ARect.Bottom / 2;
  TRect limit = ARect;
  // The same widening as for the other orientation, here upwards, because y is half the bottom
  // edge.
  limit.Top = std::min(limit.Top, y - 1);
  TZVXClipGuard clip(Canvas, limit);
  if (I.ViewType & VT_TOOLBAR) {
    LineColor(dc, s + 4, y, ARect.Right - 2, y, SeparatorLight());
    LineColor(dc, s + 3, y - 1, ARect.Right - 3, y - 1, dark);
  } else {
    LineColor(dc, s + 1, y, ARect.Right - 1, y, dark);
  }
}

// ---- Edit items ---------------------------------------------------------------------------

void TZVXNewOfficeTheme::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I,
                                        const TZVXEditInfo& EditInfo) {
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintEditFrame, ARect);
  HDC dc = Canvas.Handle();
  const bool hovered = I.HoverKind != hkNone;
  // Painted first over the whole item; the field and the button are then drawn inside it.
  if (hovered) PaintFrame(Canvas, ARect, I);
  TRect R = ARect;
  InflateRect(R, -1, -1);
  if (!IsEmbeddedToolbar(I.ViewType) && !I.Enabled) FrameRectColor(dc, R, ButtonColors[1].Text, true);
  // Makes the field's last column coincide with the left edge of the button part. With ARect from
  // 0 to 100 and a width of 16, R ends at 85, so its last column is 84; the button gets 83 to 99
  // and draws its part from 84.
  if (EditInfo.RightBtnWidth > 0) R.Right = R.Right + 2 - EditInfo.RightBtnWidth;
  if (I.Enabled) {
    if (hovered)
      FrameRectColor(dc, R, clWindow, false);
    else
      FrameRectColor(dc, R, clSilver, true);
  }
  InflateRect(R, -1, -1);
  if (I.Enabled) {
    FillRectColor(dc, R, clWindow);
    if (!(I.ViewType & VT_TOOLBAR) && ItemColor(I, kFrame) == clNone) {
      // Starts again from ARect because R has been narrowed for the button. This ring replaces the
      // one just drawn and has to come before the button, which paints over part of it.
      TRect F = ARect;
      InflateRect(F, -1, -1);
      FrameRectColor(dc, F, clBtnFace, false);
    }
  }
  if (EditInfo.RightBtnWidth > 0) {
    TRect B = ARect;
    InflateRect(B, -1, -1);
    // A button wider than the field starts left of it, as wide as it says.
    B.Left = int32_t(std::clamp<int64_t>(int64_t(B.Right) - EditInfo.RightBtnWidth, INT32_MIN, INT32_MAX));
    TZVXItemInfo item = I;
    PaintEditButton(Canvas, B, item, EditInfo.RightButton);
  }
}

void TZVXNewOfficeTheme::PaintEditPart(Canvas& Canvas, TRect& P, TZVXItemInfo& I, bool Active, bool LowerHalf) {
  if (Active) {
    // P is the caller's rectangle and stays enlarged, so the arrow is later centred in the grown
    // part. A lower half from 20 to 40 becomes 20 to 41, leaving the rows of the upper half above
    // it alone.
    InflateRect(P, 1, 1);
    if (LowerHalf) P.Top += 1;
    PaintButton(Canvas, P, I);
    return;
  }
  // The light frame: on the bar's colour inside an embedded toolbar.
  if (IsEmbeddedToolbar(I.ViewType)) FillRectColor(Canvas.Handle(), P, ToolbarColor);
  // Framing with true shrinks the rectangle passed in, so a copy protects the caller's P.
  TRect F = P;
  FrameRectColor(Canvas.Handle(), F, clSilver, true);
}

// A part that is hot but not pressed keeps the text colour.
TColor TZVXNewOfficeTheme::SpinArrowColor(const TZVXItemInfo& I, bool Pressed) const {
  return Pressed ? clWhite : ItemColor(I, kText);
}

void TZVXNewOfficeTheme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& I,
                                         const TZVXEditBtnInfo& ButtonInfo) {
  if (IsRectEmpty(ARect)) return;
  TRect R = ARect;
  R.Left += 1;
  // A pressed or hot part reaches one pixel beyond ARect at the top, right
  // and bottom.
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  const int32_t state = ButtonInfo.ButtonState;
  // Both button kinds share these two bits; the pressed bits differ by kind and are tested below.
  // A disabled button gets its arrows but no part behind them.
  const bool disabled = state & 1, hot = state & 2;

  if (ButtonInfo.ButtonType == EBT_DROPDOWN) {
    if (!disabled) PaintEditPart(Canvas, R, I, (state & EBDS_PRESSED) || hot, false);
    PaintDropDownArrow(Canvas, R, I);
  } else if (ButtonInfo.ButtonType == EBT_SPIN) {
    const bool saved = I.Pushed;
    // With an odd height the halves share the middle row: 0 to 21 splits into 0 to 11 and 10 to
    // 21, while 0 to 20 splits cleanly at 10.
    TRect U{R.Left, R.Top, R.Right, (R.Top + R.Bottom + 1) / 2};
    const bool up = state & EBSS_UP, down = state & EBSS_DOWN;
    I.Pushed = up;
    // The hot bit covers the whole button, so under the mouse both halves are painted as active,
    // and Pushed alone tells them apart.
    if (!disabled) PaintEditPart(Canvas, U, I, up || hot, false);
    {
      const int32_t cx = (U.Left + U.Right) / 2, cy = (U.Top + U.Bottom - 1) / 2;
      FillPolygon(Canvas, {{cx - 2, cy + 1}, {cx + 2, cy + 1}, {cx, cy - 1}}, SpinArrowColor(I, up));
    }
    TRect D{R.Left, (R.Top + R.Bottom) / 2, R.Right, R.Bottom};
    I.Pushed = down;
    // Painted after the upper half, so it wins on a shared row.
    if (!disabled) PaintEditPart(Canvas, D, I, down || hot, true);
    {
      const int32_t cx = (D.Left + D.Right) / 2, cy = (D.Top + D.Bottom) / 2;
      FillPolygon(Canvas, {{cx - 2, cy - 1}, {cx + 2, cy - 1}, {cx, cy + 1}}, SpinArrowColor(I, down));
    }
    I.Pushed = saved;
  }
}

// ---- Panels, floating windows and toolbars -------------------------------------------------

TRect TZVXNewOfficeTheme::PaintPanelBar(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& Info, int32_t h) {
  // h - 1 pixels of button face closed by a line of the panel colour.
  HDC dc = Canvas.Handle();
  // The caller must leave the panel colour in the brush; it becomes the closing line.
  const TColor B = Canvas.Brush.Color;
  TRect K = R;
  InflateRect(K, -Info.BorderSize.X, -Info.BorderSize.Y);
  if (Info.IsVertical) {
    // The line lies just outside K, so filling K afterwards does not cover it. With K.Top 2 and h
    // 17, the face takes rows 2 to 17 and the line row 18, which is h rows in all.
    K.Bottom = K.Top + h - 1;
    LineColor(dc, K.Left, K.Bottom, K.Right, K.Bottom, B);
  } else {
    K.Right = K.Left + h - 1;
    LineColor(dc, K.Right, K.Top, K.Right, K.Bottom, B);
  }
  FillRectColor(dc, K, clBtnFace);
  return K;
}

void TZVXNewOfficeTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& Info) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  const TColor B = Canvas.Brush.Color;
  PaintPanelRings(Canvas, R, Info, B, false);
  // PaintPanelBar reads the panel colour from the brush, so it is put back in case painting the
  // rings changed it.
  Canvas.Brush.Color = B;
  const int32_t h = GetSystemMetrics(SM_CYSMCAPTION);
  TRect K = PaintPanelBar(Canvas, R, Info, h);
  PaintPanelCloseButton(Canvas, K, Info, h);
  PaintPanelCaption(Canvas, K, Info, 4, clBtnText);
}

void TZVXNewOfficeTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) {
  PaintFloatingBorderWith(Canvas, ARect, WindowInfo, true, TCaptionFill::Solid);
}

// Draws over the body gradient and so must follow it. The last row runs the other way from the
// body, dark at the left, and the border line leaves the top and bottom pixels of its column free.
void TZVXNewOfficeTheme::PaintVerticalToolbarEnd(Canvas& Canvas, const TRect& R) {
  LinearGradient(Canvas, TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}, Unit.GradLight, false, Unit.GradDark);
  LineColor(Canvas.Handle(), R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1, Unit.BarFrameColor);
}

void TZVXNewOfficeTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& Info) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  HDC dc = Canvas.Handle();
  const int32_t vt = Info.ViewType;
  // SetPixelV needs a plain RGB value, whereas GradDark may hold a system colour such as
  // clBtnFace.
  const COLORREF dark = ColorToRGB(Unit.GradDark);
  if (!IsNormalToolbar(vt) && vt != VT_TOOLBAR && !IsToolWindow(vt)) {
    // The menu bar and other bars: dark at the left.
    LinearGradient(Canvas, R, Unit.GradLight, false, SoftGradientDark());
  } else if (R.Bottom < R.Right) {
    // A horizontal toolbar: a square border with a shadow line at the
    // bottom and a darker last column.
    LinearGradient(Canvas, R, Unit.GradDark, true, Unit.GradLight);
    // Covers the last column of the gradient. The bottom line then stops short of that column, and
    // the corner pixels come last so that nothing overwrites them.
    LinearGradient(Canvas, TRect{R.Right - 1, R.Top, R.Right, R.Bottom}, Unit.BarFrameColor, true, Unit.GradDark);
    LineColor(dc, R.Left + 1, R.Bottom - 1, R.Right - 1, R.Bottom - 1, Unit.BarFrameColor);
    SetPixelV(dc, R.Right - 1, R.Bottom - 1, dark);
    SetPixelV(dc, R.Left, R.Top, dark);
    SetPixelV(dc, R.Right - 2, R.Top, dark);
  } else {
    // Reached when Bottom is not less than Right. The test compares edges, which equals comparing
    // sizes when R starts at the origin, and a square counts as vertical. The dark end is at the
    // right.
    LinearGradient(Canvas, R, Unit.GradDark, false, Unit.GradLight);
    PaintVerticalToolbarEnd(Canvas, R);
    SetPixelV(dc, R.Left, R.Top, dark);
    SetPixelV(dc, R.Left, R.Bottom - 2, dark);
    SetPixelV(dc, R.Left, R.Bottom - 1, dark);
  }
  // The grip is placed inside the two-pixel border, and just on toolbars that can be dragged.
  InflateRect(R, -2, -2);
  if (!Info.AllowDrag) return;
  PaintToolbarGrip(Canvas, R, Info, 2);
}

// ---- Status bar ---------------------------------------------------------------------------

void TZVXNewOfficeTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  if (IsRectEmpty(R)) return;
  switch (Part) {
    // The body is flat in the same colour as the dark gradient end; panes go directly to the
    // adaptive theme, and an unknown part paints nothing.
    case STP_BODY: FillRectColor(Canvas.Handle(), R, Unit.GradDark); break;
    case STP_PANE:
    case STP_LASTPANE: TZVXOffice11AdaptiveTheme::PaintStatusBar(Canvas, R, Part); break;
    case STP_GRIP: {
      // Diagonal lines from the bottom-right corner; a grip smaller than its
      // line list shows only what falls inside it.
      TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R);
      HDC dc = Canvas.Handle();
      const int32_t e = SmallerOf(R.Width(), R.Height());
      const char* lines = GripLines(e);
      for (int32_t k = 0; lines[k]; ++k) {
        const TColor c = lines[k] == 'S' ? clBtnShadow : lines[k] == 'H' ? clBtnHighlight : clBtnFace;
        // GDI leaves out the end point, so line k has k + 1 pixels. In a 12 by 12 grip at the
        // origin, k 2 is a highlight through 9,11, then 10,10, then 11,9.
        LineColor(dc, R.Right - 1 - k, R.Bottom - 1, R.Right, R.Bottom - 2 - k, c);
      }
      break;
    }
    default: break;
  }
}

}  // namespace zvx
