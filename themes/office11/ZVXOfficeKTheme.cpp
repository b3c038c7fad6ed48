// SPDX-License-Identifier: MIT
#include "themes/office11/ZVXOfficeKTheme.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// This class's unit-wide colours and class-wide resources.
thread_local TZVXOffice11UnitColors gUnitColors;
// Being thread_local, this storage exists once per thread: themes built on one thread share it,
// and ClassResources() called on another thread returns that thread's own copy.
thread_local TZVXOffice11ClassResources gResources;

// Shifts R by D to the right and down. The sums are made in 64 bits and clamped, so an edge
// already at 2147483647 stays there instead of overflowing to a negative value.
TRect Moved(const TRect& R, int32_t D) {
  return TRect{Clamp32(int64_t(R.Left) + D), Clamp32(int64_t(R.Top) + D), Clamp32(int64_t(R.Right) + D),
               Clamp32(int64_t(R.Bottom) + D)};
}

}  // namespace

std::unique_ptr<TZVXTheme> CreateOfficeKTheme(const std::string& Name) {
  return std::make_unique<TZVXOfficeKTheme>(Name);
}

const TZVXOffice11UnitColors& TZVXOfficeKTheme::ClassUnitColors() { return gUnitColors; }
const TZVXOffice11ClassResources& TZVXOfficeKTheme::ClassResources() { return gResources; }

// Themes made through this constructor share the colours and resources of this file. Derived
// classes use the protected constructor below with storage of their own.
TZVXOfficeKTheme::TZVXOfficeKTheme(const std::string& Name) : TZVXOfficeKTheme(Name, gUnitColors, gResources, true) {}

TZVXOfficeKTheme::TZVXOfficeKTheme(const std::string& Name, TZVXOffice11UnitColors& UnitColors,
                                   TZVXOffice11ClassResources& Resources, bool BuildColors)
    : TZVXOffice11XPTheme(Name, UnitColors, Resources, false) {
  // A derived class passes false and runs its own SetupColorCache from its constructor body, so
  // the cache isn't built twice. A virtual call here could not reach the derived override, as that
  // part of the object doesn't exist yet.
  if (BuildColors) TZVXOfficeKTheme::SetupColorCache();
}

// ---- Colours ------------------------------------------------------------------------------

void TZVXOfficeKTheme::SetupColorCache() {
  // The inherited cache has to be filled first: ApplyOfficeKColors reads ToolbarColor from it and
  // then replaces some of its entries.
  TZVXOffice11XPTheme::SetupColorCache();
  ApplyOfficeKColors();
}

void TZVXOfficeKTheme::ApplyOfficeKColors() {
  HotFill = PercentMix(clHighlight, clWindow, 30);
  // The contrast step must come before HotFill is handed on, because ButtonColors[5] below takes a
  // copy that would not follow a later change.
  EnsureContrast(HotFill, ToolbarColor, 50);
  SetupPushedAndHotStates(PercentMix(clHighlight, clWindow, 50));
  // The disabled-hot state takes the new hot fill too; the hot menu line
  // is the hot button.
  ButtonColors[5].Fill = HotFill;
  // This is a copy, not a link. It must follow SetupPushedAndHotStates, and a derived class that
  // changes ButtonColors[4] afterwards has to copy it again, as Tristan does.
  MenuItemColors[2] = ButtonColors[4];
  // Stays last so that it covers the entries set above. Subclasses that alter entries after this
  // call it once more.
  ResolveCacheColors();
}

int32_t TZVXOfficeKTheme::QueryIntegerMetric(int32_t Id) {
  if (Id == IMT_MENU_IMAGE_TEXT_GAP) return 0;
  return TZVXOffice11XPTheme::QueryIntegerMetric(Id);
}

// ---- Backgrounds and buttons -----------------------------------------------------------------

bool TZVXOfficeKTheme::PaintBarBackground(Canvas& Canvas, const TRect& DockRect, const TRect& ARect,
                                          const TRect& ClipRect, TColor AColor, int32_t ViewType, TStrip Strip,
                                          bool NoFloatingGradient, bool& Vertical) {
  // This class passes NoFloatingGradient as false and Tristan passes true. The flag affects normal
  // toolbars only, since the tool window test below stands apart from it.
  const bool floating = NoFloatingGradient && (ViewType & TVT_FLOATING);
  const bool gradient =
      (IsNormalToolbar(ViewType) && !(ViewType & TVT_EMBEDDED) && !floating) || IsToolWindow(ViewType);
  // Vertical is written only in this branch, so a caller must initialise it. It is set before the
  // clip test, so the direction is known even when nothing needs painting.
  if (gradient) {
    // The direction as the reference theme chooses it, from the whole area.
    const bool docked = DockRect != TRect{};
    // For a docked bar the height is compared with the width: 400 by 26 gives 26 < 400, so
    // Vertical is true and the colours change from top to bottom. A square bar gives false.
    Vertical = docked ? int64_t(ARect.Bottom) - ARect.Top < int64_t(ARect.Right) - ARect.Left
                      : ARect.Bottom < ARect.Right;
  }
  TRect R;
  // With no visible part nothing is drawn, but the result still tells the caller which kind of
  // background the view has.
  if (!IntersectRect(R, ClipRect, ARect)) return gradient;
  if (gradient) {
    // The gradient is laid out over all of ARect and R only limits what is drawn. Laying it out
    // over R would give a partial repaint other shades than its surroundings.
    PaintToolbarGradient(Canvas, DockRect, ARect, R, false);
    return true;
  }
  FillRectColor(Canvas.Handle(), R, AColor);
  if (!HasImageColumnStrip(ViewType)) return false;
  switch (Strip) {
    case TStrip::Horizontal: PaintImageColumnStrip(Canvas, ARect, R); break;
    case TStrip::Vertical: {
      // The strip is measured from ARect, not from the clipped R, for the same reason. The colour
      // named last lies at the start of a gradient, so GradLight is at the top here and GradDark
      // at the bottom.
      const TRect strip{ARect.Left, ARect.Top, Clamp32(int64_t(ARect.Left) + 24), ARect.Bottom};
      LinearGradient(Canvas, strip, Unit.GradDark, true, Unit.GradLight, &R);
      break;
    }
    case TStrip::Full: LinearGradient(Canvas, ARect, Unit.GradDark, false, Unit.GradLight, &R); break;
  }
  return false;
}

void TZVXOfficeKTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                    bool Transparent, int32_t ViewType) {
  if (Transparent) return;
  bool vertical = false;
  // The direction is of no use to this class; vertical is there only because the parameter is a
  // reference.
  PaintBarBackground(Canvas, DockRect, ARect, ClipRect, AColor, ViewType, TStrip::Vertical, false, vertical);
}

void TZVXOfficeKTheme::PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& I) {
  const TColor F = ImageBackColor(I, kFill);
  const bool bar = I.ViewType & (VT_TOOLBAR | VT_POPUP);
  // The checked test comes first, so a checked item on a bar or popup has the same gradient
  // whether it is hot, pushed or idle. Idle items and those outside bars and popups get a solid
  // fill. The direction flag is !IsVertical: top to bottom in a horizontal bar, left to right in a
  // vertical one.
  if (I.Selected && bar)
    LinearGradient(Canvas, R, F, !I.IsVertical, Unit.GradLight);
  else if (I.HoverKind == hkNone || !bar)
    FillRectColor(Canvas.Handle(), R, F);
  else if (I.Pushed)
    LinearGradient(Canvas, R, Unit.GradLight, !I.IsVertical, F);  // the reverse of a hot item
  else
    LinearGradient(Canvas, R, F, !I.IsVertical, Unit.GradLight);
}

// ---- Edit buttons -------------------------------------------------------------------------------

void TZVXOfficeKTheme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& I,
                                       const TZVXEditBtnInfo& ButtonInfo) {
  // Only spin buttons are painted here; every other edit button type is left to the inherited
  // painter.
  if (ButtonInfo.ButtonType != EBT_SPIN) {
    TZVXOffice11XPTheme::PaintEditButton(Canvas, ARect, I, ButtonInfo);
    return;
  }
  if (IsRectEmpty(ARect)) return;
  // The button reaches one pixel beyond ARect at the top, right and bottom.
  TRect R{ARect.Left, Clamp32(int64_t(ARect.Top) - 1), Clamp32(int64_t(ARect.Right) + 1),
          Clamp32(int64_t(ARect.Bottom) + 1)};
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  HDC dc = Canvas.Handle();
  const bool embedded = IsEmbeddedToolbar(I.ViewType);
  const bool toolbar = I.ViewType & VT_TOOLBAR;
  const int32_t state = ButtonInfo.ButtonState;
  const bool disabled = state & 1, hot = state & 2;
  // The light frame of an idle half in a toolbar, with a clWindow line at its left.
  auto lightFrame = [&](TRect& P) {
    FrameRectColor(dc, P, clWindow, true);
    LineUnlessNone(Canvas, P.Left - 1, P.Top, P.Left - 1, P.Bottom, clWindow);
  };
  // Fills a triangle in the item's text colour. The colour is looked up on each call, after
  // I.Pushed has been set for the half in question. With clNone no arrow is drawn.
  auto arrow = [&](std::initializer_list<TPoint> pts) {
    const TColor c = ItemColor(I, kText);
    if (c == clNone) return;
    Canvas.Pen.Color = c;
    Canvas.Pen.Style = psSolid;
    Canvas.Brush.Color = c;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Bitmap = nullptr;
    Canvas.Polygon(std::vector<TPoint>(pts));
  };

  const bool saved = I.Pushed;
  // The upper half rounds its end up and the lower half rounds its start down. With R from 0 to 21
  // they are 11 and 10, so both halves cover row 10 and their frames share it; from 0 to 20 both
  // are 10 and the halves just meet.
  const int32_t middleUp = Clamp32((int64_t(R.Top) + R.Bottom + 1) / 2);
  const int32_t middleDown = Clamp32((int64_t(R.Top) + R.Bottom) / 2);
  TRect U{R.Left, R.Top, R.Right, middleUp};
  I.Pushed = state & EBSS_UP;
  // A disabled button skips the fill and the frame of both halves but still gets its arrows.
  if (!disabled) {
    if ((state & EBSS_UP) || hot || embedded) {
      PaintSpinHalf(Canvas, R, U, I, true, state & EBSS_UP, hot);
    } else if (toolbar) {
      // An idle toolbar half gives up the extra pixel and returns to the edges of ARect, keeping
      // only the middle edge. U itself is changed, so the arrow below is centred in the smaller
      // half.
      U = TRect{ARect.Left, ARect.Top, ARect.Right, U.Bottom};
      lightFrame(U);
    }
  }
  {
    // For U from (0,0) to (12,11) the centre is (6,5), which gives the points (4,6), (8,6) and
    // (6,4): an arrow pointing up.
    const int32_t cx = Clamp32((int64_t(U.Left) + U.Right) / 2), cy = Clamp32((int64_t(U.Top) + U.Bottom - 1) / 2);
    arrow({{cx - 2, cy + 1}, {cx + 2, cy + 1}, {cx, cy - 1}});
  }
  // The lower half has to come second. PaintSpinHalf fills the whole button for the upper half and
  // would wipe out a lower frame drawn earlier.
  TRect D{R.Left, middleDown, R.Right, R.Bottom};
  I.Pushed = state & EBSS_DOWN;
  if (!disabled) {
    if ((state & EBSS_DOWN) || hot || embedded) {
      PaintSpinHalf(Canvas, R, D, I, false, state & EBSS_DOWN, hot);
    } else if (toolbar) {
      D = TRect{ARect.Left, D.Top, ARect.Right, ARect.Bottom};
      lightFrame(D);
    }
  }
  {
    const int32_t cx = Clamp32((int64_t(D.Left) + D.Right) / 2), cy = Clamp32((int64_t(D.Top) + D.Bottom) / 2);
    arrow({{cx - 2, cy - 1}, {cx + 2, cy - 1}, {cx, cy + 1}});
  }
  I.Pushed = saved;
}

// The last two flags are ignored here. Any pressed look must come through I, whose Pushed flag
// PaintEditButton sets before each call.
void TZVXOfficeKTheme::PaintSpinHalf(Canvas& Canvas, const TRect& R, TRect Half, const TZVXItemInfo& I, bool Upper,
                                     bool, bool) {
  // The upper half fills the whole button; the lower one only adds its frame.
  if (Upper) LinearGradient(Canvas, R, ImageBackColor(I, kFill), true, Unit.GradLight);
  FrameRectColor(Canvas.Handle(), Half, ImageBackColor(I, kFrame), true);
}

// Pressed wins when both flags are set. With neither, as for an idle half in an embedded toolbar,
// only the frame is drawn. The frame follows the fill, which covers the whole half including its
// edge.
void TZVXOfficeKTheme::PaintSpinHalfAlone(Canvas& Canvas, TRect Half, const TZVXItemInfo& I, bool Pressed, bool Hot) {
  if (Pressed)
    LinearGradient(Canvas, Half, Unit.GradLight, true, ImageBackColor(I, kFill));
  else if (Hot)
    LinearGradient(Canvas, Half, ImageBackColor(I, kFill), true, Unit.GradLight);
  FrameRectColor(Canvas.Handle(), Half, ImageBackColor(I, kFrame), true);
}

// ---- Frames, images, menu items and separators ----------------------------------------------------

void TZVXOfficeKTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  // The gradient covers ARect to its edges, so the frame must be drawn after it. A disabled item
  // gets the frame alone, even under the mouse.
  if (I.Enabled && I.HoverKind != hkNone) LinearGradient(Canvas, ARect, ItemColor(I, kFill), true, Unit.GradLight);
  FrameRectColor(Canvas.Handle(), ARect, ItemColor(I, kFrame), true);
}

void TZVXOfficeKTheme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const TImageList* ImageList,
                                  int32_t ImageIndex) {
  // A hot item that isn't pushed is lifted. A pushed one is lifted only if it is the parent of a
  // popup, and then even without hover. Checked and disabled items stay flat.
  const bool lifted = I.Enabled && !I.Selected && (I.HoverKind != hkNone || I.Pushed) && (!I.Pushed || I.IsPopupParent);
  // Only a lifted image and its shade reach outside ARect.
  TZVXClipGuard clip(Canvas, *this, slPaintImage, ARect, lifted);
  if (!lifted) {
    TZVXOffice11XPTheme::PaintImage(Canvas, ARect, I, ImageList, ImageIndex);
    return;
  }
  // Valid indexes run from 0 to Count() - 1: with 16 images, 16 is refused. The flat path above
  // leaves such checks to the inherited painter.
  if (!ImageList || ImageIndex < 0 || ImageIndex >= ImageList->Count() || IsRectEmpty(ARect)) return;
  // A two-step shade under the image, which is lifted one pixel up and left.
  DrawListImageShade(Canvas, ARect, ImageList, ImageIndex, 1);
  // For a left edge at 10 the shades start at 10 and 11 and the image at 9. The image overlaps
  // both shades, so it must be drawn last.
  DrawListImageShade(Canvas, Moved(ARect, 1), ImageList, ImageIndex, 1);
  const int lum = ColorLuma(QueryItemImageBackground(I));
  DrawListImage(Canvas, Moved(ARect, -1), ImageList, ImageIndex, lum < 80);
}

void TZVXOfficeKTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, bool Horizontal, bool) {
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard op(Canvas, *this, slPaintSeparator, ARect);
  if (Horizontal) {
    // The line sits at half the bottom measured from the canvas origin.
    const int32_t y = ARect.Bottom / 2;
    // The clip area is extended upwards to hold both lines. With ARect from 20 to 26, y is 13 and
    // the limit starts at 12; clipping to ARect alone would hide the separator.
    TRect limit = ARect;
    limit.Top = std::min(limit.Top, Clamp32(int64_t(y) - 1));
    TZVXClipGuard clip(Canvas, limit);
    int32_t start = ARect.Left;
    // Popup separators start to the right of the image column: with Left 0 and a PopupMargin of 24
    // the line starts at 33. Toolbar-style items and toolboxes use the full width.
    if (!(I.ItemOptions & IO_TOOLBARSTYLE) && !IsToolbox(I.ViewType))
      start = Clamp32(int64_t(ARect.Left) + I.PopupMargin + 9);
    if (I.ViewType & VT_TOOLBAR) {
      // Two lines make an etched groove: the light one is one pixel lower and further right than
      // the dark one.
      LineUnlessNone(Canvas, Clamp32(int64_t(start) + 4), y, ARect.Right - 2, y, Unit.GradLight);
      LineUnlessNone(Canvas, Clamp32(int64_t(start) + 3), y - 1, ARect.Right - 3, y - 1, Unit.GradDark);
    } else {
      Canvas.Pen.Color = SeparatorColor;
      Canvas.Pen.Style = psSolid;
      Canvas.MoveTo(start, y);
      Canvas.LineTo(ARect.Right - 2, y);
    }
  } else if (I.Enabled) {
    // A vertical separator is painted only while enabled. The clip area grows to the left as it
    // does upwards above: for ARect from 30 to 36, x is 18 and the limit starts at 17.
    const int32_t x = ARect.Right / 2;
    TRect limit = ARect;
    limit.Left = std::min(limit.Left, Clamp32(int64_t(x) - 1));
    TZVXClipGuard clip(Canvas, limit);
    LineUnlessNone(Canvas, x, ARect.Top + 4, x, ARect.Bottom - 2, Unit.GradLight);
    LineUnlessNone(Canvas, x - 1, ARect.Top + 3, x - 1, ARect.Bottom - 3, Unit.GradDark);
  }
}

// ---- Docks, bars and non-client areas ----------------------------------------------------------

void TZVXOfficeKTheme::PaintSquareToolbarBorder(Canvas& Canvas, const TRect& R) {
  const TZVXOffice11UnitColors& u = Unit;
  const int32_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  // Equal edges take the vertical form. In both forms the gradient fills the whole bar first, then
  // come the edge lines and last the corner pixels, since each step paints over the one before.
  if (B < Rt) {
    LinearGradient(Canvas, R, u.GradDark, true, u.GradLight);
    LinearGradient(Canvas, TRect{Rt - 1, T, Rt, B}, u.BarFrameColor, true, clBtnFace);
    LineUnlessNone(Canvas, L + 1, B - 1, Rt - 1, B - 1, u.BarFrameColor);
    PutPixel(Canvas.Handle(), L, T, clBtnFace);
    PaintTopRightMark(Canvas, R);
    PutPixel(Canvas.Handle(), Rt - 1, B - 1, u.GradDark);
  } else {
    LinearGradient(Canvas, R, u.GradDark, false, u.GradLight);
    LinearGradient(Canvas, TRect{L, B - 1, Rt, B}, u.BarFrameColor, false, u.GradDark);
    LineUnlessNone(Canvas, Rt - 1, T + 1, Rt - 1, B - 1, u.BarFrameColor);
    for (const TPoint& p : {TPoint{L, T}, TPoint{L, B - 2}, TPoint{L, B - 1}, TPoint{Rt - 1, B - 1}})
      PutPixel(Canvas.Handle(), p.X, p.Y, u.GradDark);
  }
}

// Right is exclusive, so for a bar ending at 100 this is column 98, one to the left of the corner
// column that the edge gradient covers.
void TZVXOfficeKTheme::PaintTopRightMark(Canvas& Canvas, const TRect& R) {
  PutPixel(Canvas.Handle(), R.Right - 2, R.Top, clBtnFace);
}

void TZVXOfficeKTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& Info) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  if (IsNormalToolbar(Info.ViewType) || IsToolWindow(Info.ViewType))
    PaintSquareToolbarBorder(Canvas, R);
  else
    FillRectColor(Canvas.Handle(), R, MenuBarFill());
  // The grip is placed within the two-pixel border just painted. R is a by-value copy, so the
  // caller's rectangle is unchanged.
  InflateRect(R, -2, -2);
  if (!Info.AllowDrag) return;
  PaintToolbarGrip(Canvas, R, Info, 0);  // a double grip is not shifted
}

void TZVXOfficeKTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& Info) {
  PaintPanelWithLightBar(Canvas, R, Info, clBtnFace);
}

void TZVXOfficeKTheme::PaintPanelWithLightBar(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& Info,
                                              TColor FaceRing) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  // The brush colour the caller left in the canvas is passed to the ring painter, so it is read
  // before any drawing here can replace it.
  const TColor B = Canvas.Brush.Color;
  PaintPanelRings(Canvas, R, Info, B, false, FaceRing);
  // The caption bar runs from dark at the top (or left) to light, with no closing line.
  const int32_t h = GetSystemMetrics(SM_CYSMCAPTION);
  // The bar comes before the button and the caption because its fill would cover them. Both are
  // placed by K, the rectangle it returns.
  TRect K = PaintPanelCaptionBar(Canvas, R, Info, h, clNone, true);
  PaintPanelCloseButton(Canvas, K, Info, h);
  PaintPanelCaption(Canvas, K, Info, 4, clBtnText);
}

void TZVXOfficeKTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) {
  PaintFloatingBorderWith(Canvas, ARect, WindowInfo, true, TCaptionFill::ReversedGradient);
}

}  // namespace zvx
