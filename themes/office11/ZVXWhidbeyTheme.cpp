// SPDX-License-Identifier: MIT
#include "themes/office11/ZVXWhidbeyTheme.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// This class's unit-wide colours and class-wide resources.
thread_local TZVXOffice11UnitColors gUnitColors;
thread_local TZVXOffice11ClassResources gResources;

}  // namespace

std::unique_ptr<TZVXTheme> CreateWhidbeyTheme(const std::string& Name) {
  return std::make_unique<TZVXWhidbeyTheme>(Name);
}

const TZVXOffice11UnitColors& TZVXWhidbeyTheme::ClassUnitColors() { return gUnitColors; }
const TZVXOffice11ClassResources& TZVXWhidbeyTheme::ClassResources() { return gResources; }

TZVXWhidbeyTheme::TZVXWhidbeyTheme(const std::string& Name) : TZVXNewOfficeTheme(Name, gUnitColors, gResources, false) {
  TZVXWhidbeyTheme::SetupColorCache();
}

// ---- Colours ---------------------------------------------------------------------------

void TZVXWhidbeyTheme::SetupSchemeColors() {
  TZVXOffice11UnitColors& u = Unit;
  u.GradDark = clBtnFace;
  u.GradLight = clWindow;
  // The darker of the two is always the dark end. Ends too close in
  // brightness are moved apart: the light end of a dark scheme, else the
  // dark end (the gap is the one measured before the exchange).
  const int a = ColorLuma(clBtnFace), b = ColorLuma(clWindow);
  if (b < a) std::swap(u.GradDark, u.GradLight);
  if (b - a < 30) {
    if (LumaBelow(u.GradDark, 100))
      u.GradLight = ShiftColor(u.GradLight, a - b);
    else
      u.GradDark = ShiftColor(u.GradDark, a - b);
  }
  u.GripLight = u.GradDark;
  u.GripDark = clBtnShadow;
  u.GripShine = clBtnHighlight;
  u.BarFrameColor = PercentMix(clBtnShadow, u.GradDark, 95);

  MenuBarColor = ToolbarColor = PercentMix(u.GradDark, u.GradLight, 50);
  HotFill = PercentMix(clHighlight, clWindow, 20);
  DimText = PercentMix(clBtnText, u.GradLight, 50);
}

void TZVXWhidbeyTheme::AdjustStateColors() {
  ButtonColors[1].Text = DimText;
  TColor pushedFrame = clHighlight;
  EnsureContrast(pushedFrame, ToolbarColor, 80);
  ButtonColors[3].Frame = pushedFrame;
  MenuItemColors[1].Text = DimText;
  // Toolbar separators keep the plain mix; popup separators stand out
  // against the popup.
  BarSeparatorColor = PercentMix(clBtnShadow, clWindow, 70);
  SeparatorColor = BarSeparatorColor;
  EnsureContrast(SeparatorColor, PopupColor, 50);
}

// ---- Buttons and images -------------------------------------------------------------------

TColor TZVXWhidbeyTheme::DesignFrameColor(const TZVXItemInfo&) const { return clRed; }

TColor TZVXWhidbeyTheme::ButtonFrameColor(const TZVXItemInfo& I) const { return ImageBackColor(I, kFrame); }

void TZVXWhidbeyTheme::PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& I) {
  // A hovered menu-bar item gets the bar gradient, dark at the bottom.
  if (I.HoverKind != hkNone && !I.Selected && IsMenuStrip(I.ViewType))
    LinearGradient(Canvas, R, Unit.GradDark, true, Unit.GradLight);
  else
    FillRectColor(Canvas.Handle(), R, ImageBackColor(I, kFill));
}

void TZVXWhidbeyTheme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                  const TImageList* ImageList, int32_t ImageIndex) {
  PaintImageWith(Canvas, ARect, ItemInfo, ImageList, ImageIndex, 255);
}

// ---- Edit items ---------------------------------------------------------------------------

void TZVXWhidbeyTheme::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I,
                                      const TZVXEditInfo& EditInfo) {
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintEditFrame, ARect);
  HDC dc = Canvas.Handle();
  const bool hovered = I.HoverKind != hkNone;
  const bool embedded = IsEmbeddedToolbar(I.ViewType);
  if (hovered) {
    TRect F = ARect;
    FrameRectColor(dc, F, ButtonColors[4].Frame, true);
  }
  TRect R = ARect;
  InflateRect(R, -1, -1);
  if (!embedded && !I.Enabled) FrameRectColor(dc, R, ButtonColors[1].Text, true);
  if (EditInfo.RightBtnWidth > 0) R.Right = R.Right + 2 - EditInfo.RightBtnWidth;
  if (I.Enabled) {
    if (hovered)
      FrameRectColor(dc, R, clWindow, false);
    else
      FrameRectColor(dc, R, embedded ? EditLineColor() : TColor(clWindow), true);
    FillRectColor(dc, R, clWindow);
    if (!(I.ViewType & VT_TOOLBAR) && ItemColor(I, kFrame) == clNone) {
      TRect F = ARect;
      InflateRect(F, -1, -1);
      FrameRectColor(dc, F, EditLineColor(), false);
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

void TZVXWhidbeyTheme::PaintEditPart(Canvas& Canvas, TRect& P, TZVXItemInfo& I, bool Active, bool LowerHalf) {
  const bool embedded = IsEmbeddedToolbar(I.ViewType);
  TColor frame;
  if (Active) {
    InflateRect(P, 1, 1);
    if (LowerHalf) P.Top += 1;
    PaintButton(Canvas, P, I);
    frame = ButtonColors[4].Frame;
  } else {
    if (embedded) FillRectColor(Canvas.Handle(), P, ToolbarColor);
    frame = (embedded || !(I.ViewType & VT_TOOLBAR)) ? EditLineColor() : TColor(clWindow);
  }
  // Every enabled part is framed, a pressed or hot one over its button.
  TRect F = P;
  FrameRectColor(Canvas.Handle(), F, frame, true);
}

TColor TZVXWhidbeyTheme::EditLineColor() const { return PercentMix(Unit.GradDark, Unit.GradLight, 90); }

TColor TZVXWhidbeyTheme::SpinArrowColor(const TZVXItemInfo& I, bool) const { return ItemColor(I, kText); }

// ---- Panels, toolbars and the status bar ----------------------------------------------------

TRect TZVXWhidbeyTheme::PaintPanelBar(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& Info, int32_t h) {
  // The full depth in a gradient, with no closing line, running along the
  // bar: button face at the left (or top) end, the light colour at the right
  // (or bottom) end.
  TRect K = R;
  InflateRect(K, -Info.BorderSize.X, -Info.BorderSize.Y);
  if (Info.IsVertical)
    K.Bottom = K.Top + h;
  else
    K.Right = K.Left + h;
  LinearGradient(Canvas, K, Unit.GradLight, !Info.IsVertical, clBtnFace);
  return K;
}

void TZVXWhidbeyTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& Info) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  PaintPanelRings(Canvas, R, Info, Canvas.Brush.Color, true);
  const int32_t h = GetSystemMetrics(SM_CYSMCAPTION);
  TRect K = PaintPanelBar(Canvas, R, Info, h);
  PaintPanelCloseButton(Canvas, K, Info, h);
  PaintPanelCaption(Canvas, K, Info, 4, clBtnText);
}

void TZVXWhidbeyTheme::PaintVerticalToolbarEnd(Canvas& Canvas, const TRect& R) {
  HDC dc = Canvas.Handle();
  LinearGradient(Canvas, TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}, Unit.GradDark, false, Unit.GradLight);
  LineColor(dc, R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1, Unit.BarFrameColor);
  LineColor(dc, R.Left + 1, R.Bottom - 1, R.Right - 1, R.Bottom - 1, Unit.BarFrameColor);
}

void TZVXWhidbeyTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  if (IsRectEmpty(R)) return;
  if (Part == STP_BODY)
    FillRectColor(Canvas.Handle(), R, clBtnFace);
  else
    TZVXNewOfficeTheme::PaintStatusBar(Canvas, R, Part);
}

}  // namespace zvx
