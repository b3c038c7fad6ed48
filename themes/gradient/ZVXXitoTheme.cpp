#include "themes/gradient/ZVXXitoTheme.h"

#include <algorithm>

#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"
#include "themes/gradient/ZVXAthenShared.h"
#include "themes/gradient/nvoGradient.h"
#include "themes/gradient/nvoThemes.h"

namespace zvx {

using namespace officexp;

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kGlassGrey = 0xF0F0F0;
constexpr TColor kPressedEdge = 0xD0D0D0;

void Fill(Canvas& Canvas, const TRect& R, TColor Color) {
  if (HasArea(R) && Color != clNone) FillRectColor(Canvas.Handle(), R, Color);
}

void Frame(Canvas& Canvas, TRect& R, TColor Color, bool Shrink) {
  if (HasArea(R)) {
    FrameRectColor(Canvas.Handle(), R, Color, Shrink);
  } else if (Shrink) {
    InflateRect(R, -1, -1);
  }
}

void SetPen(Canvas& Canvas, TColor Color) {
  Canvas.Pen.Color = Color;
  Canvas.Pen.Style = psSolid;
}

void Outline(Canvas& Canvas, TColor Pen, const TRect& R, int LeftCut, int RightCut) {
  SetPen(Canvas, Pen);
  CutCornerOutline(Canvas, R, LeftCut, RightCut);
}

// The darker top-left line of a sunken box I.
void InnerTopLeft(Canvas& Canvas, const TRect& I, TColor Color) {
  SetPen(Canvas, Color);
  if (!HasArea(I)) return;
  Canvas.MoveTo(I.Left, std::max(I.Top, I.Bottom - 2));
  Canvas.LineTo(I.Left, I.Top);
  Canvas.LineTo(I.Right, I.Top);
}

void FillTriangle(Canvas& Canvas, TPoint A, TPoint B, TPoint C, TColor Color) {
  SetPen(Canvas, Color);
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = bsSolid;
  Canvas.Polygon({A, B, C});
}

TRect VisibleBox(Canvas& Canvas) {
  TRect box;
  GetClipBox(Canvas.Handle(), &box);
  return box;
}

int64_t FirstStep(int64_t Start, int64_t Step, int64_t Lo) {
  if (Start >= Lo) return Start;
  return Start + ((Lo - Start + Step - 1) / Step) * Step;
}

// The grip lines of a docked toolbar inside the grip strip R: three-pixel
// lines every second row (column), grey then white.
void GripLines(Canvas& Canvas, const TRect& R, const TZVXToolbarInfo& TI) {
  if (TI.GripStyle == GRIP_NONE) return;
  const TRect box = VisibleBox(Canvas);
  if (IsRectEmpty(box)) return;
  const bool c = (TI.CloseButtonState & CDBS_VISIBLE) != 0;
  const int G = GripSize(TI);
  static constexpr int kOffsets[2][3] = {{2, 0, 1}, {5, 0, 5}};
  const int o = kOffsets[c ? 1 : 0][std::clamp<int>(TI.GripStyle, 0, 2)];
  TRect K = R;
  HDC dc = Canvas.Handle();
  if (!TI.IsVertical) {
    K.Left += o;
    if (c) K.Top += G - 2;
    K.Right = K.Left + 3;
    const int64_t hi = std::min<int64_t>(int64_t(K.Bottom) - 3, int64_t(box.Bottom) + 1);
    for (int64_t y = FirstStep(int64_t(K.Top) + 3, 2, int64_t(box.Top) - 2); y < hi; y += 2) {
      LineColor(dc, K.Left, int(y), K.Right, int(y), 0xA0A0A0);
      LineColor(dc, K.Left, int(y + 1), K.Right, int(y + 1), kWhite);
    }
  } else {
    K.Top += o;
    if (c) K.Right -= G - 2;
    K.Bottom = K.Top + 3;
    const int64_t hi = std::min<int64_t>(int64_t(K.Right) - 3, int64_t(box.Right) + 1);
    for (int64_t x = FirstStep(int64_t(K.Left) + 3, 2, int64_t(box.Left) - 2); x < hi; x += 2) {
      LineColor(dc, int(x), K.Top, int(x), K.Bottom, 0xA0A0A0);
      LineColor(dc, int(x + 1), K.Top, int(x + 1), K.Bottom, kWhite);
    }
  }
}

}  // namespace

// ---- Construction -------------------------------------------------------------------------------

TDreamClassResources& TZVXXitoTheme::XitoResources() {
  static TDreamClassResources resources;
  return resources;
}

TZVXXitoTheme::TZVXXitoTheme(const std::string& Name) : TZVXDreamTheme(Name, XitoResources()) {
  SetupColorCache();
}

std::unique_ptr<TZVXTheme> CreateXitoTheme(const std::string& Name) { return std::make_unique<TZVXXitoTheme>(Name); }

// ---- Colour cache -------------------------------------------------------------------------------

void TZVXXitoTheme::SetupColorCache() {
  TZVXAthenTheme::SetupColorCache();
  unit_.BevelShadowColor = 0xB0B0B0;
  cache_.ButtonColors[kBtnChecked][kPartFrame] = kSilver;
  cache_.ButtonColors[kBtnHot][kPartFrame] = 0xA0A0A0;
  cache_.ButtonColors[kBtnPopupOpen][kPartFrame] = 0xA0A0A0;
  cache_.MenuSeparatorColor = 0x909090;
}

// ---- Fills ----------------------------------------------------------------------------------------

void TZVXXitoTheme::BarFill(Canvas& Canvas, const TRect& Q, bool Vertical) {
  Glass(Canvas, Q, kGlassGrey, kWhite, Vertical);
}

// ---- Items --------------------------------------------------------------------------------------

void TZVXXitoTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                 bool Transparent, int32_t ViewType) {
  TZVXClipGuard area(Canvas, *this, slPaintBackgnd, ARect);
  if (area.Empty()) return;
  if (Transparent) return;
  TRect P;
  if (!IntersectRect(P, ARect, ClipRect)) return;
  const bool banded = (IsNormalToolbar(ViewType) && !(ViewType & TVT_EMBEDDED)) || IsToolWindow(ViewType) ||
                      IsMenuStrip(ViewType);
  if (!banded) {
    Fill(Canvas, P, AColor);
    return;
  }
  // The gradient and its direction come from the whole area, so a partial
  // clip shows the same pixels as a full repaint.
  const bool docked = DockRect.Left || DockRect.Top || DockRect.Right || DockRect.Bottom;
  const int64_t w = int64_t(ARect.Right) - ARect.Left, h = int64_t(ARect.Bottom) - ARect.Top;
  const bool vertical = docked ? (h < 0 ? -h : h) < (w < 0 ? -w : w) : ARect.Bottom < ARect.Right;
  HDC dc = Canvas.Handle();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, P.Left, P.Top, P.Right, P.Bottom);
  BarFill(Canvas, ARect, vertical);
  RestoreDC(Canvas.Handle(), saved);
}

void TZVXXitoTheme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard area(Canvas, *this, slPaintButton, ARect);
  if (area.Empty()) return;
  TRect R = ARect;
  int lc, rc;
  ButtonCuts(I, R, lc, rc);
  const bool hot = IsHot(I), hovered = I.HoverKind != hkNone;
  if (IsEmbeddedToolbar(I.ViewType) && !hot) {
    if (I.Enabled) Fill(Canvas, Deflated(R, 1), FaceColor());
    Outline(Canvas, PercentMix(clHighlight, clWindow, I.Enabled ? 20 : 15), R, lc, rc);
  }
  if (IsMenuStrip(I.ViewType)) {
    if (!(((I.Pushed || I.Selected) && I.Enabled) || hot)) return;
    if (I.Pushed) {
      Outline(Canvas, kPressedEdge, R, 1, 1);
      Fill(Canvas, Deflated(R, 1), kPressedEdge);
      SetPen(Canvas, 0x808080);
    } else {
      SetPen(Canvas, ButtonColor(kBtnHot, kPartFrame));
    }
    CutCornerOutline(Canvas, R, 1, 1);
    return;
  }
  if ((I.Pushed || I.Selected) && I.Enabled) {
    TColor outline;
    if (I.Pushed || hovered) {
      Outline(Canvas, kPressedEdge, R, 1, 1);
      Fill(Canvas, Deflated(R, 1), kSilver);
      outline = 0x909090;
    } else {
      Fill(Canvas, Deflated(R, 1), 0xD8D8D8);
      InnerTopLeft(Canvas, Deflated(R, 1), 0xB8B8B8);
      outline = 0xF8F8F8;
    }
    Outline(Canvas, outline, R, lc, rc);
    if (I.Selected && !I.Pushed && hovered) {
      Outline(Canvas, kPressedEdge, R, 1, 1);
      Fill(Canvas, Deflated(R, 1), kPressedEdge);
      Outline(Canvas, 0x808080, R, lc, rc);
    }
  } else if (hot || (I.ItemOptions & IO_DESIGNING)) {
    Outline(Canvas, 0xE0E0E0, R, 1, 1);
    Fill(Canvas, Deflated(R, 1), 0xE0E0E0);
    Outline(Canvas, ButtonPartColor(I, kPartFrame), R, lc, rc);
  }
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

void TZVXXitoTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard area(Canvas, *this, slPaintFrame, ARect);
  if (area.Empty()) return;
  if (!I.Enabled && I.HoverKind != hkKeyboardHover) {
    TRect R = Deflated(ARect, 1);
    Frame(Canvas, R, FaceColor(), true);
    return;
  }
  if (I.HoverKind == hkNone && !(I.ItemOptions & IO_DESIGNING)) return;
  Fill(Canvas, Deflated(ARect, 1), kPressedEdge);
  Outline(Canvas, I.Pushed ? 0x909090 : ItemStateColor(I, kPartFrame), ARect, 1, 1);
}

void TZVXXitoTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard area(Canvas, *this, slPaintMenuItemFrame, ARect);
  if (area.Empty()) return;
  // The pattern's frame with Athen's white image column.
  TZVXOfficeXPPattern::PaintMenuItemFrame(Canvas, ARect, I);
}

void TZVXXitoTheme::PaintCheckedColumn(Canvas& Canvas, TRect C, const TZVXItemInfo& I, int, int) {
  TColor outline;
  if (I.Pushed || I.HoverKind != hkNone) {
    Fill(Canvas, C, kPressedEdge);
    outline = 0x909090;
  } else {
    Fill(Canvas, C, 0xD8D8D8);
    InnerTopLeft(Canvas, C, 0xB8B8B8);
    if (HasArea(C)) {
      SetPen(Canvas, 0xC4C4C4);
      Canvas.MoveTo(C.Left, C.Bottom - 1);
      Canvas.LineTo(C.Right - 1, C.Bottom - 1);
      Canvas.LineTo(C.Right - 1, C.Top);
    }
    outline = kWhite;
  }
  InflateRect(C, 1, 1);
  Outline(Canvas, outline, C, 2, 2);
  InflateRect(C, 1, 1);
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, C, I);
}

void TZVXXitoTheme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& I, const TZVXEditBtnInfo& BI) {
  TZVXClipGuard area(Canvas, *this, slPaintEditButton, ARect);
  if (area.Empty()) return;
  TRect R = ARect;
  R.Left = ARect.Left + 1;
  if (BI.ButtonType == EBT_DROPDOWN) {
    const bool disabled = BI.ButtonState & EBDS_DISABLED, hot = BI.ButtonState & EBDS_HOT,
               pressed = BI.ButtonState & EBDS_PRESSED;
    if (!disabled) {
      if (pressed || hot) {
        Fill(Canvas, R, pressed ? kSilver : 0xE0E0E0);
        LineColor(Canvas.Handle(), R.Left - 1, R.Top, R.Left - 1, R.Bottom, 0x909090);
      } else {
        LineColor(Canvas.Handle(), ARect.Left, R.Top + 1, ARect.Left, R.Bottom - 1, kWhite);
      }
      EditPartFrame(Canvas, R, I, pressed, hot);
    } else {
      Frame(Canvas, R, ButtonColor(kBtnDisabled, kPartFrame), true);
    }
    PaintDropDownArrow(Canvas, R, I);
    return;
  }
  if (BI.ButtonType != EBT_SPIN) return;
  const bool disabled = BI.ButtonState & EBSS_DISABLED, hot = BI.ButtonState & EBSS_HOT;
  struct Restore {
    TZVXItemInfo& item;
    bool saved;
    ~Restore() { item.Pushed = saved; }
  } restore{I, I.Pushed};
  auto half = [&](const TRect& Q, bool pressed) {
    I.Pushed = pressed;
    if (disabled) return;
    if (pressed)
      Glass(Canvas, Q, kWhite, kSilver, true);
    else if (hot)
      Fill(Canvas, Q, kPressedEdge);
    EditPartFrame(Canvas, Q, I, pressed, hot);
  };
  TRect U = R;
  U.Bottom = (R.Top + R.Bottom + 1) / 2;
  half(U, BI.ButtonState & EBSS_UP);
  {
    const int x = (U.Left + U.Right) / 2, y = (U.Top + U.Bottom - 1) / 2;
    FillTriangle(Canvas, {x - 2, y + 1}, {x + 2, y + 1}, {x, y - 1}, ItemStateColor(I, kPartText));
  }
  TRect L = R;
  L.Top = (R.Top + R.Bottom) / 2;
  half(L, BI.ButtonState & EBSS_DOWN);
  {
    const int x = (L.Left + L.Right) / 2, y = (L.Top + L.Bottom) / 2;
    FillTriangle(Canvas, {x - 2, y - 1}, {x + 2, y - 1}, {x, y + 1}, ItemStateColor(I, kPartText));
  }
}

void TZVXXitoTheme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  TZVXClipGuard area(Canvas, *this, slPaintFrameControl, R);
  if (area.Empty()) return;
  if ((Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) || !HasArea(R)) return;
  const bool checked = State & (FCS_CHECKED | FCS_MIXED);
  const bool hot = State & FCS_HOT, pushed = State & FCS_PUSHED;
  TColor mark;
  if (State & FCS_DISABLED)
    mark = ButtonColor(kBtnDisabled, kPartText);
  else if (pushed)
    mark = ButtonColor(kBtnPushed, kPartText);
  else if (State & FCS_MIXED)
    mark = clBtnShadow;
  else if (hot)
    mark = ButtonColor(kBtnHot, kPartText);
  else
    mark = ButtonColor(kBtnNormal, kPartText);
  // The fill colours (none for a resting unchecked box) and the outline.
  TColor c1 = clNone, c2 = kWhite, pen = kSilver;
  bool glass = true;
  if (hot && pushed) {
    c1 = kWhite;
    c2 = kSilver;
    glass = !checked;
  } else if (hot) {
    c1 = checked ? kSilver : kGlassGrey;
    pen = ButtonColor(kBtnHot, kPartFrame);
  } else if (checked) {
    c1 = kPressedEdge;
  }
  HDC dc = Canvas.Handle();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
  const TRect Q = Deflated(R, 1);
  if (Kind == FCK_CHECKBOX) {
    if (c1 != clNone) Glass(Canvas, Q, c1, c2, true);
    Outline(Canvas, pen, R, 1, 1);
    if (checked) {
      SetPen(Canvas, mark);
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Polygon(CheckBoxMarkPoints(R));
    }
  } else {
    if (c1 != clNone) RadioGradientFill(Canvas, Q, c1, c2, glass);
    SetPen(Canvas, pen);
    Canvas.Brush.Bitmap = nullptr;
    Canvas.Brush.Style = bsClear;
    Canvas.Polygon(RadioOutlinePoints(R.Left, R.Top));
    if (State & FCS_CHECKED) {
      SetPen(Canvas, mark);
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Ellipse(Deflated(R, 4));
    }
  }
  RestoreDC(Canvas.Handle(), saved);
}

// ---- Docks, bars and non-client areas ----------------------------------------------------------

void TZVXXitoTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& TI) {
  TZVXClipGuard area(Canvas, *this, slPaintToolbarNCArea, R);
  if (area.Empty()) return;
  const int32_t vt = TI.ViewType;
  if (IsNormalToolbar(vt) || IsToolWindow(vt) || IsMenuStrip(vt)) PaintBevel(Canvas, R, unit_.BevelShadowColor);
  InflateRect(R, -2, -2);
  if (!TI.AllowDrag || !HasArea(R)) return;
  const int G = GripSize(TI);
  if (!TI.IsVertical)
    R.Right = R.Left + G;
  else
    R.Bottom = R.Top + G;
  GripLines(Canvas, R, TI);
  if (!(TI.CloseButtonState & CDBS_VISIBLE)) return;
  TRect Q = R;
  if (!TI.IsVertical) {
    Q.Right = R.Right - 1;
    Q.Bottom = R.Top + (R.Right - R.Left) - 1;
  } else {
    Q.Bottom = R.Bottom - 1;
    Q.Left = R.Right - (R.Bottom - R.Top) + 1;
  }
  const int row = CloseButtonRow(TI.CloseButtonState);
  Frame(Canvas, Q, ButtonColor(row, kPartFrame), true);
  Fill(Canvas, Q, ButtonColor(row, kPartFill));
  if (HasArea(Q)) DrawCloseGlyph(Canvas, Q, ButtonColor(row, kPartText));
}

void TZVXXitoTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  TZVXClipGuard area(Canvas, *this, slPaintStatusBar, R);
  if (area.Empty()) return;
  switch (Part) {
    case STP_BODY: BarFill(Canvas, R, true); break;
    case STP_PANE:
    case STP_LASTPANE: AthenPaneSeparator(Canvas, R, Part); break;
    case STP_GRIP: AthenLineSizeGrip(Canvas, R); break;
    default: break;
  }
}

}  // namespace zvx
