// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXAthenTheme.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"
#include "themes/gradient/nvoGradient.h"
#include "themes/gradient/nvoThemes.h"

namespace zvx {

using namespace officexp;

namespace {

// Equal channels, here and in kCornerLight, so the value reads the same whichever end of the
// number holds red.
constexpr TColor kLightGrey = 0xD0D0D0;
constexpr TColor kCornerLight = 0xE0E0E0;

// Blue and grey scheme gradients along a direction.
void Blue(Canvas& Canvas, const TRect& R, bool Vertical = true) { SchemeGradientFillLight(Canvas, R, true, Vertical); }
void Grey(Canvas& Canvas, const TRect& R, bool Vertical = true) { SchemeGradientFillLight(Canvas, R, false, Vertical); }
// White at the bottom, silver at the top.
void Silver(Canvas& Canvas, const TRect& R, bool Vertical = true) {
  TwoColorGradientFill(Canvas, R, clWhite, clSilver, Vertical);
}

}  // namespace

// ---- Construction -------------------------------------------------------------------------------

TClassGlyphs& TZVXAthenTheme::ClassGlyphs() {
  // One glyph set per thread, built on the first call and shared by all users on that thread. The
  // returned reference is valid only while that thread runs.
  static thread_local TClassGlyphs glyphs;
  return glyphs;
}

// A constructor does not dispatch to a derived class, so the table built here is Athen's own even
// when a subclass has its own SetupColorCache.
TZVXAthenTheme::TZVXAthenTheme(const std::string& Name) : TZVXOfficeXPTheme(Name, ClassGlyphs()) {
  SetupColorCache();
}

// For derived themes that bring their own glyph set. It does not call SetupColorCache, so unit_
// keeps its initial values until the derived class fills it.
TZVXAthenTheme::TZVXAthenTheme(const std::string& Name, TClassGlyphs& Glyphs) : TZVXOfficeXPTheme(Name, Glyphs) {}

std::unique_ptr<TZVXTheme> CreateAthenTheme(const std::string& Name) {
  return std::make_unique<TZVXAthenTheme>(Name);
}

// A disabled item counts as hot only under keyboard hover, so keyboard navigation can still show
// where it stands; the mouse does not light it up.
bool TZVXAthenTheme::IsHot(const TZVXItemInfo& I) {
  return (I.Enabled && I.HoverKind != hkNone) || (!I.Enabled && I.HoverKind == hkKeyboardHover);
}

// ---- Colour cache -------------------------------------------------------------------------------

void TZVXAthenTheme::SetupColorCache() {
  // Fills unit_ and cache_ in dependency order: backgrounds first, then the mixes contrasted
  // against them, then the nearest-colour pass. Moving a block up can make it read colours that
  // are not set yet.
  unit_ = ComputeAthenUnitColors();
  TXPColorCache& c = cache_;
  // Must come first: the Contrasted calls below use FaceColor and PopupColor as the background
  // that the text, frames and separators have to stand out from.
  c.MenuBarColor = c.FaceColor = c.PopupColor = c.PanelColor = clWhite;
  c.PopupBorderColor = clSilver;
  // The hot face. It fills the hot and disabled-hot button rows and the hot menu row, and the hot
  // text is contrasted against it, so a change here moves all of them.
  const TColor H = Contrasted(PercentMix(clHighlight, clWindow, 20), c.FaceColor, 50);
  const TColor D = PercentMix(clBtnShadow, clWindow, 90);
  const TColor dimText = Contrasted(D, clBtnFace, 120);

  // The third entry of each window row is the caption text colour, which PaintFloatingBorderParts
  // reads with index 2.
  c.WindowColors[kWinToolbar][kWinActive] = {0x909090, clWhite, Contrasted(clBlack, clBtnShadow, 180)};
  c.WindowColors[kWinToolbar][kWinInactive] = {0x909090, clBtnFace, dimText};
  c.WindowColors[kWinPanel][kWinActive] = {0x909090, clWhite, clBlack};
  c.WindowColors[kWinPanel][kWinInactive] = {clBtnShadow, clBtnFace, dimText};

  const TColor text = Contrasted(clBtnText, c.FaceColor, 180);
  const TColor hotFrame = PercentMix(0x00E0A030, kLightGrey, 60);
  const TColor F6 = Contrasted(PercentMix(clHighlight, clWindow, 50), c.FaceColor, 30);
  auto& B = c.ButtonColors;
  // Each row holds fill, text and frame in that order. clNone stands for a part that has no colour
  // in that state.
  B[kBtnNormal] = {clNone, text, clNone};
  B[kBtnDisabled] = {clNone, Contrasted(D, c.FaceColor, 80), kLightGrey};
  B[kBtnChecked] = {Contrasted(PercentMix(clHighlight, PercentMix(clBtnFace, clWindow, 50), 10), c.FaceColor, 5), text,
                    kLightGrey};
  B[kBtnPushed] = {PercentMix(clHighlight, clWindow, 30), clBlack, 0x000000FF};
  B[kBtnHot] = {H, Contrasted(clMenuText, H, 180), hotFrame};
  B[kBtnDisabledHot] = {H, D, clHighlight};
  // This text and frame are contrasted against F6, the fill of this same row, and not against the
  // face colour.
  B[kBtnCheckedHot] = {F6, Contrasted(clBlack, F6, 180), Contrasted(clHighlight, F6, 100)};
  B[kBtnPopupOpen] = {c.FaceColor, text, hotFrame};

  const TColor grayText = PercentMix(clGrayText, clWindow, 70);
  auto& M = c.MenuItemColors;
  M[kMenuNormal] = {clNone, Contrasted(clWindowText, c.PopupColor, 180), clNone};
  M[kMenuDisabled] = {clNone, Contrasted(grayText, c.PopupColor, 80), clNone};
  // Takes its text from the hot button row, so the button table has to be filled before the menu
  // table.
  M[kMenuHot] = {H, B[kBtnHot][kPartText], clSilver};
  M[kMenuDisabledHot] = {c.PopupColor, grayText, clHighlight};

  c.SeparatorColor = Contrasted(PercentMix(clBtnShadow, clWindow, 70), c.FaceColor, 50);
  c.MenuSeparatorColor = c.SeparatorColor;
  // Kept in the layout; no operation of this theme reads them.
  c.GripLineColor = Contrasted(PercentMix(clBtnShadow, clWindow, 75), c.FaceColor, 85);
  c.PaneFrameColor = Contrasted(PercentMix(clWindow, clBtnFace, 30), clBtnFace, 30);

  // Runs last so that it works on the finished table; an entry assigned after it would miss the
  // pass.
  NearestColorPass(c);
}

// ---- Queries ------------------------------------------------------------------------------------

int32_t TZVXAthenTheme::QueryPopupShadowType() { return PSH_OWN; }

// Overrides two metrics and leaves the rest to the pattern, including IMT_EDIT_FRAME_WIDTH, which
// PaintEditFrame uses for its layout.
int32_t TZVXAthenTheme::QueryIntegerMetric(int32_t Id) {
  switch (Id) {
    case IMT_MENU_IMAGE_TEXT_GAP: return 0;
    case IMT_MENU_CAPTION_LEFT: return 8;
    default: return PatternQueryIntegerMetric(Id);
  }
}

// Three metrics are true and every other id is false. The base class is not asked, so a new
// boolean metric stays off here until it is listed.
bool TZVXAthenTheme::QueryBooleanMetric(int32_t Id) {
  return Id == BMT_THEME_PAINTS_DOCK || Id == BMT_SOLID_TOOLBAR_NC || Id == BMT_SOLID_TOOLBAR_CLIENT;
}

// ---- Items --------------------------------------------------------------------------------------

void TZVXAthenTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                  bool Transparent, int32_t ViewType) {
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  AthenBackground(Canvas, DockRect, ARect, ClipRect, AColor, Transparent, ViewType);
}

// Paints the face by state: pushed is silver, checked or hot is blue, and a resting button gets no
// face at all. PaintChevron and PaintMDIButton call this first and draw their glyph on top.
void TZVXAthenTheme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect);
  TRect R = ARect;
  int c = 2;
  // The right half of a split button starts one pixel further left, and its left corners are cut
  // by one pixel instead of two.
  if (I.ComboPart == cpSplitRight) {
    R.Left -= 1;
    c = 1;
  }
  const bool toolbarStyle = (I.ItemOptions & IO_TOOLBARSTYLE) != 0;
  // Corner cuts for toolbar-style items, left and right: 2 and 2 for a plain button, 2 and 1 for
  // the left half of a split button, 1 and 2 for its right half. Items without that style get 1
  // and 1.
  const int leftCut = toolbarStyle ? c : 1;
  const int rightCut = toolbarStyle && I.ComboPart != cpSplitLeft ? 2 : 1;
  const bool hot = IsHot(I), hovered = I.HoverKind != hkNone;
  // Menu bar items get a blue fill over the whole rectangle and no frame. The return also skips
  // the split-button arrow at the end.
  if (IsMenuStrip(I.ViewType)) {
    if (((I.Pushed || I.Selected) && I.Enabled) || hot) Blue(Canvas, R);
    return;
  }
  if ((I.Pushed || I.Selected) && I.Enabled) {
    // The fill stays one pixel inside the frame. R is grown back before each RoundFrame call, so
    // the frame runs along the full rectangle.
    InflateRect(R, -1, -1);
    if (I.Pushed || hovered) {
      Silver(Canvas, R);
      InflateRect(R, 1, 1);
      RoundFrame(Canvas, R, leftCut, rightCut, 0xB0B0B0, kLightGrey, kCornerLight);
    } else {
      Blue(Canvas, R);
      InflateRect(R, 1, 1);
      RoundFrame(Canvas, R, leftCut, rightCut, PercentMix(ButtonColor(kBtnHot, kPartFrame), clBlack, 90), clNone,
                 clSilver);
    }
    // A checked button under the pointer ends up blue with the hot frame. This pass covers the
    // silver face and frame drawn just above, so it has to stay after them.
    if (I.Selected && !I.Pushed && hovered) {
      Blue(Canvas, R);
      RoundFrame(Canvas, R, leftCut, rightCut, ButtonColor(kBtnHot, kPartFrame), clNone, kCornerLight);
    }
  } else if (hot || (I.ItemOptions & IO_DESIGNING)) {
    // Fills a shrunken copy, so R still has its full size for the frame. Design mode shows this
    // face even when nothing hovers.
    Blue(Canvas, Deflated(R, 1));
    RoundFrame(Canvas, R, leftCut, rightCut, ButtonPartColor(I, kPartFrame), clNone, clSilver);
  }
  // Outside the state branches, so the arrow shows on a resting split button too. Only the menu
  // bar return above skips it.
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

void TZVXAthenTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrame, ARect);
  TRect R = ARect;
  // A disabled item without keyboard hover gets just a face-coloured frame one pixel inside its
  // edge, with no gradient.
  if (!I.Enabled && I.HoverKind != hkKeyboardHover) {
    InflateRect(R, -1, -1);
    FrameRectColor(Canvas.Handle(), R, FaceColor(), true);
    return;
  }
  // An enabled item at rest has no frame, except in design mode.
  if (I.HoverKind == hkNone && !(I.ItemOptions & IO_DESIGNING)) return;
  Grey(Canvas, Deflated(R, 1));
  TColor pen;
  // The popup test comes first, so a pushed item in a popup still gets the hot menu frame and not
  // the checked button frame.
  if (I.ViewType & VT_POPUP)
    pen = MenuItemColor(kMenuHot, kPartFrame);
  else if (I.Pushed)
    pen = ButtonColor(kBtnChecked, kPartFrame);
  else
    pen = ItemStateColor(I, kPartFrame);
  SetPen(Canvas, pen);
  CutCornerOutline(Canvas, R, 1, 1);
}

void TZVXAthenTheme::PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintCheckMark, ARect);
  SetPen(Canvas, ButtonPartColor(I, kPartText));
  // The mark is placed around the centre, in integer halves: Left 3 and Right 20 give x = 11.
  Canvas.Polyline(MenuCheckMarkPoints((ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2));
}

void TZVXAthenTheme::PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintChevron, ARect);
  PaintButton(Canvas, ARect, I);
  DrawChevronGlyph(Canvas, ARect, I.IsVertical, ItemStateColor(I, kPartText));
}

void TZVXAthenTheme::PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, unsigned ButtonKind) {
  TZVXClipGuard clip(Canvas, *this, slPaintMDIButton, ARect);
  PaintButton(Canvas, ARect, I);
  int glyph;
  switch (ButtonKind) {
    case DFCS_CAPTIONCLOSE: glyph = kGlyphClose; break;
    case DFCS_CAPTIONMIN: glyph = kGlyphMinimize; break;
    case DFCS_CAPTIONRESTORE: glyph = kGlyphRestore; break;
    default: return;  // maximise and unknown kinds: the button alone
  }
  const TImageList* list = GlyphList();
  // Without a glyph list, or with one too short for this index, the button face painted above is
  // all that shows.
  if (!list || glyph >= list->Count()) return;
  const int x = (ARect.Left + ARect.Right - list->Width()) / 2;
  const int y = (ARect.Top + ARect.Bottom - list->Height()) / 2;
  DrawMonoImage(Canvas.Handle(), x, y, list, glyph, ItemStateColor(I, kPartText));
}

void TZVXAthenTheme::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const TZVXEditInfo& EI) {
  TZVXClipGuard clip(Canvas, *this, slPaintEditFrame, ARect);
  PaintFrame(Canvas, ARect, I);
  const int fw = QueryIntegerMetric(IMT_EDIT_FRAME_WIDTH);
  TRect R = Deflated(ARect, fw);
  // Ends the inner field two pixels inside the button area. With ARect.Right 100, a frame width of
  // 2 and a button 14 wide, R.Right becomes 98 + 2 - 14 = 86, while the button starts at 84. The
  // button is painted later and so lies on top of the overlap.
  if (EI.RightBtnWidth > 0) R.Right += 2 - EI.RightBtnWidth;
  const TColor frame =
      I.HoverKind != hkNone ? clWhite : (I.Enabled ? kLightGrey : ButtonColor(kBtnDisabled, kPartFrame));
  HDC dc = Canvas.Handle();
  FrameRectColor(dc, R, frame, true);
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = clWhite;
  if (I.Enabled) FillRectColor(Canvas.Handle(), R, clWhite);
  if (EI.RightBtnWidth >= 1) {
    TRect B = Deflated(ARect, fw);
    B.Left = B.Right - EI.RightBtnWidth;
    // PaintEditButton takes the item by non-const reference and its spin branch changes Pushed, so
    // it gets a copy and the caller's const item stays untouched.
    TZVXItemInfo item = I;
    PaintEditButton(Canvas, B, item, EI.RightButton);
  }
}

void TZVXAthenTheme::EditButtonPartFrame(Canvas& Canvas, const TRect& Q, const TZVXItemInfo& I, bool Pressed,
                                         bool Hot) {
  // Pressed and hot parts already have a gradient from the caller; the white fill below would
  // cover it in embedded toolbars and chevron menus.
  if (Pressed || Hot) return;
  HDC dc = Canvas.Handle();
  TRect F = Q;
  if (IsEmbeddedToolbar(I.ViewType) || I.ViewType == PVT_CHEVRONMENU) {
    FillRectColor(dc, F, clWhite);
    FrameRectColor(dc, F, clSilver, false);
  } else {
    FrameRectColor(dc, F, kLightGrey, false);
  }
}

void TZVXAthenTheme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& I, const TZVXEditBtnInfo& BI) {
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  PaintEditButtonParts(Canvas, ARect, I, BI);
}

void TZVXAthenTheme::PaintEditButtonParts(Canvas& Canvas, const TRect& ARect, TZVXItemInfo& I,
                                          const TZVXEditBtnInfo& BI) {
  TRect R = ARect;
  // Leaves the first column out of the button. For drop-downs, PaintEditDropDownFace draws the
  // white dividing line there.
  R.Left = ARect.Left + 1;
  if (BI.ButtonType == EBT_DROPDOWN) {
    const bool disabled = BI.ButtonState & EBDS_DISABLED, hot = BI.ButtonState & EBDS_HOT,
               pressed = BI.ButtonState & EBDS_PRESSED;
    if (!disabled)
      PaintEditDropDownFace(Canvas, ARect, R, I, pressed, hot);
    else
      FrameRectColor(Canvas.Handle(), R, ButtonColor(kBtnDisabled, kPartFrame), true);
    // The arrow is drawn after the face or the disabled frame, in every state.
    PaintDropDownArrow(Canvas, R, I);
    return;
  }
  if (BI.ButtonType != EBT_SPIN) return;
  const bool disabled = BI.ButtonState & EBSS_DISABLED, hot = BI.ButtonState & EBSS_HOT;
  // Each half sets I.Pushed so that ItemStateColor picks the arrow colour for that half alone. The
  // destructor gives the caller's item its old value back however the block is left.
  struct Restore {
    TZVXItemInfo& item;
    bool saved;
    ~Restore() { item.Pushed = saved; }
  } restore{I, I.Pushed};
  // Upper half.
  {
    const bool up = BI.ButtonState & EBSS_UP;
    TRect U = R;
    // The upper half rounds up and the lower half rounds down. Rows 0 to 17 split into 0..9 and
    // 8..17, sharing row 8; an even height of 16 splits at 8 with no overlap.
    U.Bottom = (R.Top + R.Bottom + 1) / 2;
    I.Pushed = up;
    if (!disabled) PaintEditSpinFace(Canvas, U, I, true, up, hot);
    const int x = (U.Left + U.Right) / 2, y = (U.Top + U.Bottom - 1) / 2;
    // Points up, with the base two rows below the tip. For the half 0..9, y is 4, so the tip is at
    // row 3 and the base at row 5. It is drawn for disabled buttons too.
    FillTriangle(Canvas, {x - 2, y + 1}, {x + 2, y + 1}, {x, y - 1}, ItemStateColor(I, kPartText));
  }
  // Lower half.
  {
    const bool down = BI.ButtonState & EBSS_DOWN;
    TRect L = R;
    L.Top = (R.Top + R.Bottom) / 2;
    I.Pushed = down;
    if (!disabled) PaintEditSpinFace(Canvas, L, I, false, down, hot);
    const int x = (L.Left + L.Right) / 2, y = (L.Top + L.Bottom) / 2;
    // The mirror image, pointing down: for the half 8..17, y is 12, with the base at row 11 and
    // the tip at row 13.
    FillTriangle(Canvas, {x - 2, y - 1}, {x + 2, y - 1}, {x, y + 1}, ItemStateColor(I, kPartText));
  }
}

void TZVXAthenTheme::PaintEditDropDownFace(Canvas& Canvas, const TRect& ARect, const TRect& R,
                                           const TZVXItemInfo& I, bool Pressed, bool Hot) {
  // Pressed wins over hot. A resting face gets no gradient here, only what EditButtonPartFrame
  // draws for it.
  if (Pressed) {
    Silver(Canvas, R);
  } else if (Hot) {
    if (I.ViewType & VT_POPUP) {
      Grey(Canvas, R);
      LineColor(Canvas.Handle(), R.Left, R.Top, R.Left, R.Bottom, MenuItemColor(kMenuHot, kPartFrame));
    } else {
      Blue(Canvas, R);
    }
  }
  EditButtonPartFrame(Canvas, R, I, Pressed, Hot);
  // Lies in the column that the caller left out of R, so neither the gradient nor the frame covers
  // it.
  LineColor(Canvas.Handle(), ARect.Left, R.Top + 1, ARect.Left, R.Bottom - 1, clWhite);
}

void TZVXAthenTheme::PaintEditSpinFace(Canvas& Canvas, const TRect& Q, const TZVXItemInfo& I, bool Upper,
                                       bool Pressed, bool Hot) {
  if (Pressed) {
    Silver(Canvas, Q);
  } else if (Hot) {
    if (I.ViewType & VT_POPUP) {
      Grey(Canvas, Q);
      const TColor hotLine = MenuItemColor(kMenuHot, kPartFrame);
      // The upper half needs only the line on its left side. The lower half also gets a line along
      // its top, which divides the two halves.
      if (Upper) {
        LineColor(Canvas.Handle(), Q.Left, Q.Top, Q.Left, Q.Bottom, hotLine);
      } else {
        SetPen(Canvas, hotLine);
        Canvas.Polyline({{Q.Left, Q.Bottom - 1}, {Q.Left, Q.Top}, {Q.Right, Q.Top}});
      }
    } else {
      Blue(Canvas, Q);
    }
  }
  EditButtonPartFrame(Canvas, Q, I, Pressed, Hot);
}

void TZVXAthenTheme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const TImageList* ImageList,
                                int32_t ImageIndex) {
  TZVXClipGuard clip(Canvas, *this, slPaintImage, ARect);
  if (!ImageList) return;
  // The luma of the item's background decides between the variants for dark and light backgrounds,
  // so it is taken from this item's state and not from a fixed colour.
  PaintImageRaisedInPlace(Canvas, ARect, I, ImageList, ImageIndex, ColorLuma(QueryItemImageBackground(I)));
}

void TZVXAthenTheme::PaintImageColumn(Canvas& Canvas, const TRect& Strip) {
  // SetupColorCache gives PopupColor the same white; a theme that changes one should look at the
  // other.
  FillRectColor(Canvas.Handle(), Strip, clWhite);
}

void TZVXAthenTheme::PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  // The submenu arrow's row is measured from the canvas origin, so only the
  // sides are limited.
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItem, ARect);
  // The item's frame goes down first; the combo line, the submenu arrow and the check column are
  // painted over it.
  PaintMenuItemFrame(Canvas, ARect, I);
  const TColor T = ItemStateColor(I, kPartText);
  const int M = GetSystemMetrics(SM_CXMENUCHECK);
  if (I.ItemOptions & IO_COMBO) {
    // The line stands one check-mark width and one pixel from the right edge: Right 200 and M 15
    // give x = 184.
    const int x = ARect.Right - M - 1;
    LineColor(Canvas.Handle(), x, ARect.Top + 1, x, ARect.Bottom - 1, I.Enabled ? MenuSeparatorColor() : T);
  }
  if (I.ItemOptions & IO_SUBMENUITEM) {
    // Placed at half the bottom coordinate: popup lines are painted at their own origin.
    const int y = ARect.Bottom / 2, x = ARect.Right - (2 * M) / 3 - 1;
    FillTriangle(Canvas, {x, y - 3}, {x, y + 3}, {x + 3, y}, T);
  }
  if (!(I.Selected && I.Enabled)) return;
  // The check column, PopupMargin wide and one pixel in from the left: a margin of 22 at Left 0
  // gives columns 1 to 23. Only items that are both checked and enabled get this far.
  TRect C{ARect.Left + 1, ARect.Top, ARect.Left + 1 + I.PopupMargin, ARect.Bottom};
  // Under the mouse the column shrinks by one pixel on each side, leaving a strip of the item's
  // own hot face around it.
  if (I.HoverKind == hkMouseHover) InflateRect(C, -1, -1);
  if (I.ComboPart == cpSplitRight) C.Left -= 1;
  Blue(Canvas, C);
  if (I.Pushed || I.HoverKind != hkNone) {
    // The hot column gets the hot frame of toolbar buttons.
    SetPen(Canvas, ButtonColor(kBtnHot, kPartFrame));
    CutCornerOutline(Canvas, C, 1, 1);
  } else {
    // Two passes soften the corners. The darker outline is cut deeper and covers the silver one
    // along the sides, so silver remains only near the corners. Swapping the passes would lose the
    // dark line.
    SetPen(Canvas, clSilver);
    CutCornerOutline(Canvas, C, 1, 1);
    SetPen(Canvas, PercentMix(ButtonColor(kBtnHot, kPartFrame), clBlack, 90));
    CutCornerOutline(Canvas, C, 2, 2);
  }
  // The negative inset grows the rectangle by one pixel on each side.
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, Deflated(C, -1), I);
}

void TZVXAthenTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, bool Horizontal, bool) {
  if (!HasArea(ARect)) return;  // nothing to separate in an empty or inverted rectangle
  HDC dc = Canvas.Handle();
  const TColor etch = unit_.EtchShadowColor;
  if (Horizontal) {
    int x = ARect.Left;
    TColor pen;
    // Toolbar-style items and toolboxes use the full width. Menu lines start right of the image
    // column: with Left 0 and PopupMargin 22, x is 31.
    if ((I.ItemOptions & IO_TOOLBARSTYLE) || IsToolbox(I.ViewType)) {
      pen = SeparatorColor();
    } else {
      pen = MenuSeparatorColor();
      x += I.PopupMargin + 9;
    }
    // Placed at half the bottom coordinate: items are painted at their own origin.
    const int y = ARect.Bottom / 2;
    if (!(I.ViewType & VT_TOOLBAR)) {
      PenLine(Canvas, pen, x, y, ARect.Right, y);
    } else {
      // The etched pair: a white line one pixel right of and below the dark one. These lines use
      // unit_ and not the pen chosen above, which serves only views without VT_TOOLBAR.
      LineColor(dc, x + 4, y + 1, ARect.Right - 2, y + 1, clWhite);
      LineColor(dc, x + 3, y, ARect.Right - 3, y, etch);
    }
  } else if (I.Enabled) {
    // Half the right coordinate, as for the horizontal line: Right 6 puts the white line at 3 and
    // the dark one at 2. A disabled vertical separator paints nothing.
    const int x = ARect.Right / 2;
    LineColor(dc, x, ARect.Top + 4, x, ARect.Bottom - 2, clWhite);
    LineColor(dc, x - 1, ARect.Top + 3, x - 1, ARect.Bottom - 3, etch);
  }
}

void TZVXAthenTheme::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  PaintPageScrollButtonParts(Canvas, ARect, ButtonType, Hot);
}

void TZVXAthenTheme::PaintPageScrollButtonParts(Canvas& Canvas, const TRect& ARect, int32_t ButtonType, bool Hot) {
  TRect R = Deflated(ARect, 1);
  if (Hot) {
    // The hot fill is a method of its own, so it can be varied without repeating the frame, corner
    // and arrow code.
    PageScrollHotFill(Canvas, R);
    SetPen(Canvas, ButtonColor(kBtnHot, kPartFrame));
  } else {
    FillRectColor(Canvas.Handle(), R, clWhite);
    SetPen(Canvas, kLightGrey);
  }
  InflateRect(R, 1, 1);
  CutCornerOutline(Canvas, R, 1, 1);
  if (!HasArea(R)) return;
  // The outline leaves out the corner pixels, so they are set to the button face here. The HasArea
  // test above keeps these coordinates inside the rectangle.
  Canvas.SetPixel(R.Left, R.Top, clBtnFace);
  Canvas.SetPixel(R.Right - 1, R.Top, clBtnFace);
  Canvas.SetPixel(R.Right - 1, R.Bottom - 1, clBtnFace);
  Canvas.SetPixel(R.Left, R.Bottom - 1, clBtnFace);
  DrawPageScrollArrow(Canvas, R, ButtonType, clBtnText);
}

void TZVXAthenTheme::PageScrollHotFill(Canvas& Canvas, const TRect& R) { Blue(Canvas, R); }

// The order of the tests is the priority: disabled, pushed, mixed, hot, normal. A box both hot and
// pushed therefore gets the pushed text colour.
TColor TZVXAthenTheme::FrameControlMarkColor(int32_t State) const {
  if (State & FCS_DISABLED) return ButtonColor(kBtnDisabled, kPartText);
  if (State & FCS_PUSHED) return ButtonColor(kBtnPushed, kPartText);
  if (State & FCS_MIXED) return clBtnShadow;
  if (State & FCS_HOT) return ButtonColor(kBtnHot, kPartText);
  return ButtonColor(kBtnNormal, kPartText);
}

void TZVXAthenTheme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  if ((Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) || !HasArea(R)) return;
  // A mixed box takes the checked look; only its mark colour, from FrameControlMarkColor, tells
  // the two apart.
  const bool checked = State & (FCS_CHECKED | FCS_MIXED);
  const bool hot = State & FCS_HOT, pushed = State & FCS_PUSHED;
  const TColor mark = FrameControlMarkColor(State);
  // Which of the three looks: silver (hot and pushed, or resting and
  // unchecked) or blue, and the frame that goes with it.
  const bool silver = hot ? pushed : !checked;
  const TColor pen = silver ? clSilver : ButtonColor(hot ? kBtnHot : kBtnChecked, kPartFrame);
  HDC dc = Canvas.Handle();
  const int saved = SaveDC(dc);
  // The outline and mark points come from helpers, and this keeps them within R. RestoreDC at the
  // end lifts the limit.
  IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
  TRect Q = Deflated(R, 1);
  if (Kind == FCK_CHECKBOX) {
    if (silver)
      Silver(Canvas, Q);
    else
      Blue(Canvas, Q);
    SetPen(Canvas, pen);
    CutCornerOutline(Canvas, R, 1, 1);
    if (checked) {
      SetPen(Canvas, mark);
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Polygon(CheckBoxMarkPoints(R));
    }
  } else {
    // For the blue look the two colours are ignored; otherwise the fill runs from silver at the
    // top to white.
    SchemeRadioFill(Canvas, Q, clWhite, clSilver, !silver);
    SetPen(Canvas, pen);
    // A clear brush lets the polygon draw just the ring; a solid one would cover the radio fill.
    Canvas.Brush.Style = bsClear;
    // Only the corner is passed, so the ring has a fixed size and does not follow the width or
    // height of R.
    Canvas.Polygon(RadioOutlinePoints(R.Left, R.Top));
    // Tests the checked flag alone, so a mixed radio button gets the blue fill but no dot.
    if (State & FCS_CHECKED) {
      // Four pixels in on each side: a control of 13 by 13 gets a dot of 5 by 5.
      TRect D = Deflated(R, 4);
      SetPen(Canvas, mark);
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Ellipse(D);
    }
  }
  RestoreDC(Canvas.Handle(), saved);
}

// ---- Docks, bars and non-client areas ----------------------------------------------------------

void TZVXAthenTheme::PaintDock(Canvas& Canvas, TRect, TRect PaintRect, int32_t) {
  // The rectangle's outline falls one pixel outside PaintRect.
  TZVXClipGuard clip(Canvas, *this, slPaintDock, PaintRect);
  if (!HasArea(PaintRect)) return;
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Color = 0xE0E0E0;
  Canvas.Brush.Style = bsSolid;
  Canvas.Rectangle(Deflated(PaintRect, -1));
}

void TZVXAthenTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& TI) {
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  const int32_t vt = TI.ViewType;
  // Other view types get no bevel, but the inset below and the grip still apply to them.
  if (IsNormalToolbar(vt) || vt == VT_TOOLBAR || IsToolWindow(vt) || IsMenuStrip(vt))
    AthenToolbarBevel(Canvas, R, unit_.BevelShadowColor);
  InflateRect(R, -2, -2);
  if (!TI.AllowDrag) return;
  const int G = GripSize(TI);
  // Narrows the client box to the grip: a strip at the left of a horizontal bar, at the top of a
  // vertical one. The close button is then measured from this strip.
  if (!TI.IsVertical)
    R.Right = R.Left + G;
  else
    R.Bottom = R.Top + G;
  AthenToolbarGrip(Canvas, R, TI);
  if (!(TI.CloseButtonState & CDBS_VISIBLE)) return;
  TRect Q = R;
  // A square at the start of the grip, or at its right end on a vertical bar, one pixel smaller
  // than the grip. With G 15 and R starting at (2, 2), R.Right is 17 and Q runs from 2 to 16 both
  // ways.
  if (!TI.IsVertical) {
    Q.Right = R.Right - 1;
    Q.Bottom = R.Top + (R.Right - R.Left) - 1;
  } else {
    Q.Bottom = R.Bottom - 1;
    Q.Left = R.Right - (R.Bottom - R.Top) + 1;
  }
  HDC dc = Canvas.Handle();
  if (TI.CloseButtonState & CDBS_PRESSED) {
    Silver(Canvas, Q);
    FrameRectColor(dc, Q, kLightGrey, true);
  } else if (TI.CloseButtonState & CDBS_HOT) {
    FrameRectColor(dc, Q, ButtonColor(kBtnHot, kPartFrame), true);
    Blue(Canvas, Q);
  } else {
    InflateRect(Q, -1, -1);
  }
  DrawCloseGlyph(Canvas, Q, clBlack);
}

void TZVXAthenTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WI) {
  TZVXClipGuard clip(Canvas, *this, slPaintFloatingBorder, ARect);
  PaintFloatingBorderParts(Canvas, ARect, WI);
}

void TZVXAthenTheme::PaintFloatingBorderParts(Canvas& Canvas, const TRect& ARect, const TZVXWindowInfo& WI) {
  // The caller passes the window's background colour in the brush. It has to be read before any
  // painting, since the border and text code set the brush themselves.
  const TColor BC = Canvas.Brush.Color;
  // The border is the pattern's.
  TZVXWindowInfo border = WI;
  // The pattern gets a copy reduced to the border, so that it does not paint a caption; the
  // caption and close button are painted below in this theme's look.
  border.PartsToPaint &= WRP_BORDER;
  border.ShowCaption = false;
  {
    // The border stays inside ARect.
    TZVXClipGuard inside(Canvas, ARect);
    // The qualified name calls the pattern's version directly; an unqualified call would come back
    // to this theme.
    TZVXOfficeXPPattern::PaintFloatingBorder(Canvas, ARect, border);
  }
  if (!WI.ShowCaption) return;
  const int k = (WI.ViewType & VT_DOCKPANEL) ? kWinPanel : kWinToolbar;
  const int s = WI.IsActive ? kWinActive : kWinInactive;
  const bool closeVisible = (WI.CloseButtonState & CDBS_VISIBLE) != 0;
  if (WI.PartsToPaint & WRP_CAPTION) {
    TRect C = CaptionRect(WI, true, false);
    if (BC != clNone) LineColor(Canvas.Handle(), C.Left, C.Bottom, C.Right, C.Bottom, BC);
    // Makes room for the close button. With a small caption height of 20 the bar gives up 19
    // pixels.
    if (closeVisible && (WI.PartsToPaint & WRP_CLOSEBUTTON)) C.Right -= GetSystemMetrics(SM_CYSMCAPTION) - 1;
    PaintFloatingBarFill(Canvas, C);
    InflateRect(C, -2, 0);
    Canvas.Font = SmCaptionFont();
    Canvas.Font.Color = WindowColor(k, s, 2);
    // Keeps the text from painting its own background over the gradient; the solid style is set
    // again afterwards.
    Canvas.Brush.Style = bsClear;
    if (WI.Caption && HasArea(C))
      DrawTextA(Canvas.Handle(), WI.Caption, -1, C, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX);
    Canvas.Brush.Style = bsSolid;
  }
  if (!closeVisible) return;
  TRect Q = CaptionRect(WI, true, false);
  // A square as wide as the caption is high, at its right end.
  Q.Left = Q.Right - (Q.Bottom - Q.Top);
  if (BC != clNone) LineColor(Canvas.Handle(), Q.Left - 1, Q.Bottom, Q.Right, Q.Bottom, BC);
  PaintFloatingBarFill(Canvas, Q);
  PaintFloatingCloseButton(Canvas, Q, FloatingCloseButtonRow(WI.CloseButtonState, WI.IsActive));
}

void TZVXAthenTheme::PaintFloatingBarFill(Canvas& Canvas, const TRect& Q) { Grey(Canvas, Q); }

// Handles the hot and pushed rows; any other row gets just the glyph on the bar fill that the
// caller has already painted.
void TZVXAthenTheme::PaintFloatingCloseButton(Canvas& Canvas, TRect Q, int Row) {
  HDC dc = Canvas.Handle();
  if (Row == kBtnHot) {
    FrameRectColor(dc, Q, ButtonColor(kBtnHot, kPartFrame), true);
    Blue(Canvas, Q);
  } else if (Row == kBtnPushed) {
    FrameRectColor(dc, Q, kLightGrey, true);
    Silver(Canvas, Q);
  }
  DrawCloseGlyph(Canvas, Q, clBlack);
}

void TZVXAthenTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DPI) {
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  // Here too the background colour arrives in the brush and has to be saved before the first
  // drawing call.
  const TColor BC = Canvas.Brush.Color;
  const int Lu = ColorLuma(clBtnFace);
  // The frame code below changes R, while the caption has to be measured from the full rectangle.
  const TRect R0 = R;
  HDC dc = Canvas.Handle();
  // Marks just the two corners at the caption's side: both top corners when the caption runs
  // across, otherwise the top and bottom corners on the left.
  auto corners = [&](const TRect& at, TColor c) {
    if (!HasArea(at) || c == clNone) return;
    Canvas.SetPixel(at.Left, at.Top, c);
    if (DPI.IsVertical)
      Canvas.SetPixel(at.Right - 1, at.Top, c);
    else
      Canvas.SetPixel(at.Left, at.Bottom - 1, c);
  };
  // With few colours, or a very dark or very light button face, a dotted pattern stands in for the
  // plain face-coloured frame.
  if (LowColorDisplay || Lu < 64 || Lu > 250) {
    FrameRectColor(dc, R, BC, true);
    if (HasArea(R) && BC != clNone) {
      // On a dark face the dots are white, otherwise the shadow colour, so that they stay visible.
      // The brush is created for this one call and deleted right after it.
      const GdiBrush pattern = CreatePatternBrush(*AllocPatternBitmap(BC, Lu >= 64 ? clBtnShadow : clWhite));
      FrameRect(Canvas.Handle(), R, pattern);
      DeleteObject(pattern);
    }
    corners(R, BC);
    InflateRect(R, -1, -1);
    FrameRectColor(Canvas.Handle(), R, BC, true);
  } else {
    FrameRectColor(dc, R, clBtnFace, true);
    FrameRectColor(dc, R, BC, true);
    corners(R, clBtnFace);
  }
  // Caption bar.
  R = R0;
  InflateRect(R, -DPI.BorderSize.X, -DPI.BorderSize.Y);
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  const bool across = DPI.IsVertical;
  if (across) {
    // R stops one row short of the bar, and the gradient adds that row back. With h 20 and Top 2,
    // R.Bottom is 21 and the fill ends at 22, a bar of 20 rows.
    R.Bottom = R.Top + h - 1;
    Grey(Canvas, TRect{R.Left, R.Top, R.Right, R.Bottom + 1}, true);
  } else {
    R.Right = R.Left + h - 1;
    Grey(Canvas, TRect{R.Left, R.Top, R.Right + 1, R.Bottom}, false);
  }
  // Close button.
  if (DPI.CloseButtonState & CDBS_VISIBLE) {
    TRect Q = R;
    if (across) {
      // Cuts a square of h - 1 pixels off the end of the bar. Moving R.Right to its left edge
      // keeps the caption text clear of the button.
      Q.Left = R.Right + 1 - h;
      R.Right = Q.Left;
    } else {
      // The upright bar has its button at the bottom end, and the text area ends above it.
      Q.Top = R.Bottom + 1 - h;
      R.Bottom = Q.Top;
    }
    dc = Canvas.Handle();
    if (DPI.CloseButtonState & CDBS_PRESSED) {
      // The gradient direction follows the bar, so the button's shading runs the same way as the
      // caption's.
      Silver(Canvas, Q, across);
      FrameRectColor(dc, Q, kLightGrey, true);
    } else if (DPI.CloseButtonState & CDBS_HOT) {
      FrameRectColor(dc, Q, ButtonColor(kBtnHot, kPartFrame), true);
      Blue(Canvas, Q, across);
    } else {
      InflateRect(Q, -1, -1);
    }
    DrawCloseGlyph(Canvas, Q, clBlack);
  }
  // Text.
  if (across)
    InflateRect(R, -4, 0);
  else
    InflateRect(R, 0, -4);
  // The inset and the close button can use up a small bar completely; then no text is drawn.
  if (!DPI.Caption || !HasArea(R)) return;
  Canvas.Font = SmCaptionFont();
  Canvas.Font.Color = clBlack;
  Canvas.Brush.Style = bsClear;
  const unsigned format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX;
  if (across)
    DrawTextA(Canvas.Handle(), DPI.Caption, -1, R, format);
  else
    DrawRotatedCaption(Canvas.Handle(), DPI.Caption, R, format);
  Canvas.Brush.Style = bsSolid;
}

void TZVXAthenTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  // The last pane's separator lines stand in the two columns right of it.
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R, Part == STP_LASTPANE);
  switch (Part) {
    // The body gradient covers the whole of R, so the body has to be painted before the panes and
    // the grip. Unknown parts paint nothing.
    case STP_BODY: Grey(Canvas, R); break;
    case STP_PANE:
    case STP_LASTPANE: AthenPaneSeparator(Canvas, R, Part); break;
    case STP_GRIP: AthenLineSizeGrip(Canvas, R); break;
    default: break;
  }
}

}  // namespace zvx
