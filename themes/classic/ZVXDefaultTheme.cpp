// SPDX-License-Identifier: MIT
#include "themes/classic/ZVXDefaultTheme.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXOutside.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"
#include "themes/classic/ZVXClassicShared.h"

namespace zvx {

namespace {

// Centres with the sum wrapping in 32 bits (signed overflow wraps in this
// build), unlike classic::MidX and MidY, which sum in 64 bits; the two differ
// only on rectangles near the ends of the range.
int32_t MidX(const TRect& R) { return (R.Left + R.Right) / 2; }
int32_t MidY(const TRect& R) { return (R.Top + R.Bottom) / 2; }

// Reduces the GdiFont to the fields TFont carries. The weight collapses to one flag: 700 and up is
// bold, so 600 comes out regular. No colour is set, which is why the painters that assign this
// font set Font.Color after the assignment.
TFont FontFromMetrics() {
  const GdiFont f = zvx::SmallCaptionFont();
  TFont font;
  font.Name = f.face;
  font.Height = f.height;
  font.Bold = f.weight >= 700;
  font.Italic = f.italic;
  font.Underline = f.underline;
  font.StrikeOut = f.strikeOut;
  return font;
}

// Grip offsets of the classic toolbar grip, by close-button visibility and
// grip style (double, none, single).
constexpr int32_t kGripOffset[2][3] = {{2, 0, 2}, {3, 0, 5}};

}  // namespace

// ---- Glyphs ------------------------------------------------------------------------

const uint8_t TZVXDefaultTheme::ChevronHorzBits[16] = {0xCC, 0, 0x66, 0, 0x33, 0, 0x66, 0, 0xCC, 0, 0, 0, 0, 0, 0, 0};
const uint8_t TZVXDefaultTheme::ChevronVertBits[16] = {0x88, 0, 0xD8, 0, 0x70, 0, 0x20, 0,
                                                       0x88, 0, 0xD8, 0, 0x70, 0, 0x20, 0};
const uint8_t TZVXDefaultTheme::DockCloseBits[16] = {0xC6, 0, 0x6C, 0, 0x38, 0, 0x38, 0, 0x6C, 0, 0xC6, 0, 0, 0, 0, 0};
const uint8_t TZVXDefaultTheme::ToolbarCloseBits[16] = {0x00, 0, 0xCC, 0, 0x78, 0, 0x30, 0,
                                                        0x78, 0, 0xCC, 0, 0x00, 0, 0,    0};

// ---- Unit-level resources -----------------------------------------------------------

const TFont& TZVXDefaultTheme::OwnSmallCaptionFont() {
  // A function-local static is built once, on the first call, and lives to the end of the program,
  // so the returned reference stays valid. A later change of the system's caption font does not
  // reach it.
  static const TFont font = FontFromMetrics();
  return font;
}

// Calling the accessor for its side effect fills the static font at start-up instead of in the
// middle of the first paint.
void InitializeDefaultThemeUnit() { (void)TZVXDefaultTheme::OwnSmallCaptionFont(); }

std::unique_ptr<TZVXTheme> CreateDefaultTheme(const std::string& Name) {
  return std::make_unique<TZVXDefaultTheme>(Name);
}

// ---- Life cycle ----------------------------------------------------------------------

TZVXDefaultTheme::TZVXDefaultTheme(const std::string& Name, bool BuildColors) : TZVXCustomTheme(Name) {
  // The qualified name picks this class's version. Even a virtual call could not reach a derived
  // override from here, because the derived part is not constructed yet. With BuildColors false,
  // the colour fields stay unset by this constructor and the derived class has to fill them before
  // anything is queried or painted.
  if (BuildColors) TZVXDefaultTheme::SetupColorCache();
}

// The switch between the styled and the classic branches below. Flat menus are a separate switch,
// FlatMenusActive, tested independently, so a change to one branch has to be checked with flat
// menus both on and off.
bool TZVXDefaultTheme::UsesVisualStyles() { return VisualStylesActive; }

void TZVXDefaultTheme::DrawStylePart(Canvas& Canvas, HTHEME Style, int Part, int State, const TRect& R) {
  DrawThemeBackground(Style, Canvas.Handle(), Part, State, R);
}

// Fills the colours the queries and painters read: face, status bar and panel. System colours go
// in first and a style may then replace them. The style handles must be open before this runs with
// styles active.
void TZVXDefaultTheme::SetupColorCache() {
  FaceColor = clBtnFace;
  StatusColor = clBtnFace;
  if (UsesVisualStyles()) {
    // A colour the style does not define leaves the face colour.
    COLORREF c = 0;
    // The mask clears the top byte, so the result is a plain RGB value and cannot be taken for the
    // clSystemColor | index form that marks a system colour. Each result is read only after its
    // own query succeeded, so sharing c between the two is harmless.
    if (SUCCEEDED(GetThemeColor(StyleHandles.Toolbar, 0, 0, TMT_FILLCOLOR, &c))) FaceColor = TColor(c & 0xFFFFFF);
    if (SUCCEEDED(GetThemeColor(StyleHandles.Status, 0, 0, TMT_FILLCOLOR, &c))) StatusColor = TColor(c & 0xFFFFFF);
  }
  // Has to come after the style queries, because it mixes from the final FaceColor; computed
  // earlier, panels would keep the system face while toolbars took the style's.
  PanelColor = WeightMixNearest(FaceColor, clWindow, 64);
}

// ---- Queries ----------------------------------------------------------------------------

TPoint TZVXDefaultTheme::QueryImageOffset(Canvas&, const TZVXItemInfo& ItemInfo, const TImageList*) {
  // PaintImage applies the same one-pixel shift for the same two flags. A caller that adds this
  // offset to the rectangle it hands to PaintImage would move the picture by two pixels.
  return (ItemInfo.Pushed || ItemInfo.Selected) ? TPoint{1, 1} : TPoint{0, 0};
}

// The first matching view bit wins, in the order toolbar, popup, dock panel, status bar. A view
// with none of them gets the system button face, not the cached FaceColor.
TColor TZVXDefaultTheme::QueryViewColor(int32_t ViewType) {
  if (ViewType & VT_TOOLBAR) return FaceColor;
  if (ViewType & VT_POPUP) {
    // HasAllBits asks for the whole bit pattern of a popup kind. A plain & would already match on
    // one bit that several kinds may share, and the first test would then swallow the later ones.
    if (HasAllBits(ViewType, PVT_POPUPMENU)) return MenuBackColor;
    if (HasAllBits(ViewType, PVT_LISTBOX)) return clWindow;
    if (HasAllBits(ViewType, PVT_TOOLBOX)) return FaceColor;
    if (HasAllBits(ViewType, PVT_CHEVRONMENU)) return MenuBackColor;
    return FaceColor;
  }
  if (ViewType & VT_DOCKPANEL) return PanelColor;
  if (ViewType & VT_STATUSBAR) return StatusColor;
  return clBtnFace;
}

// The highlight is reported just for hovered popup menu items without visual styles; other cases
// fall back to the background of the view the item sits on.
TColor TZVXDefaultTheme::QueryItemColor(const TZVXItemInfo& ItemInfo) {
  if (!UsesVisualStyles() && IsPopupMenuItem(ItemInfo) && ItemInfo.HoverKind != hkNone) return clHighlight;
  return QueryViewColor(ItemInfo.ViewType);
}

// The text colour must suit what PaintButton and PaintMenuItem put behind it. The tests go from
// strongest to weakest: disabled, button-like item, hovered, resting. Only menu strip items grey
// out while the application is inactive.
TColor TZVXDefaultTheme::QueryItemTextColor(const TZVXItemInfo& ItemInfo) {
  const bool strip = IsMenuStripItem(ItemInfo);
  const bool inactive = strip && (ItemInfo.ItemOptions & IO_APPACTIVE) == 0;
  if (!ItemInfo.Enabled) return clGrayText;
  // A button-like item keeps dark text even when hovered, since PaintButton gives it no highlight
  // fill. The exception is a menu strip item with flat menus: that one is filled with clHighlight,
  // so it has to fall through to the hover test and get clHighlightText.
  if ((ItemInfo.ItemOptions & IO_TOOLBARSTYLE) && !(strip && FlatMenusActive))
    return inactive ? clGrayText : clBtnText;
  if (ItemInfo.HoverKind != hkNone) return clHighlightText;
  return inactive ? clGrayText : MenuTextColor;
}

// Tells PaintImage what colour lies behind the picture. With flat menus, a hovered strip item
// stands on the highlight PaintButton fills, while a hovered popup item's picture stands on the
// FaceColor square PaintMenuItem paints beside the highlight. Changing either fill means changing
// this too.
TColor TZVXDefaultTheme::QueryItemImageBackground(const TZVXItemInfo& ItemInfo) {
  const bool hover = ItemInfo.HoverKind != hkNone;
  if (FlatMenusActive) {
    if (IsMenuStripItem(ItemInfo) && hover) return clHighlight;
    if (HasAllBits(ItemInfo.ViewType, PVT_CHEVRONMENU)) return FaceColor;
    if (IsPopupMenuItem(ItemInfo) && hover) return FaceColor;
  }
  return QueryViewColor(ItemInfo.ViewType);
}

// The four numbers are left, right, top and bottom. The classic values are set first and a
// successful style query overwrites them. The status pane's right margin is 3 against 1 on the
// left because PaintStatusBar ends an ordinary pane two pixels short of its rectangle.
void TZVXDefaultTheme::QueryMargins(int32_t MarginId, TZVXMargins& Margins) {
  switch (MarginId) {
    case MID_TOOLBAR_BUTTON: Margins = {2, 2, 2, 2}; break;
    case MID_MENU_ITEM: Margins = {0, 0, 2, 2}; break;
    case MID_STATUS_PANE: Margins = {1, 3, 1, 1}; break;
    default: Margins = {0, 0, 0, 0}; break;
  }
  if (!UsesVisualStyles()) return;
  if (MarginId == MID_TOOLBAR_BUTTON) {
    // The hot toolbar button's content margins; a failed query keeps 2 all round.
    MARGINS m;
    if (SUCCEEDED(GetThemeMargins(StyleHandles.Toolbar, nullptr, 1, 2, TMT_CONTENTMARGINS, nullptr, &m)))
      Margins = {m.cxLeftWidth, m.cxRightWidth, m.cyTopHeight, m.cyBottomHeight};
  } else if (MarginId == MID_STATUS_PANE) {
    // The pane's content rectangle inside (0, 0, 100, 100); a failed query
    // keeps the classic margins.
    const TRect bounds{0, 0, 100, 100};
    // Probing with a 100 x 100 rectangle turns the content rectangle into distances from each
    // side: content (3, 2, 96, 98) gives left 3, right 100 - 96 = 4, top 2 and bottom 2.
    TRect content;
    if (SUCCEEDED(GetThemeBackgroundContentRect(StyleHandles.Status, nullptr, 1, 0, bounds, &content)))
      Margins = {content.Left, 100 - content.Right, content.Top, 100 - content.Bottom};
  }
}

int32_t TZVXDefaultTheme::QueryPopupShadowType() { return PSH_SYSTEM; }

// The widths agree with what the non-client painters draw. For popups other than list boxes, 3 is
// the two-pixel edge plus one background ring of PaintPopupNCArea; for docked panels, 2 is the
// face ring plus the window ring of PaintDockPanelNCArea. Floating windows take the system's frame
// sizes, sizing or fixed.
void TZVXDefaultTheme::QueryViewBorder(int32_t ViewType, TPoint& Border) {
  auto floating = [](bool resizable) {
    return resizable ? TPoint{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)}
                     : TPoint{GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME)};
  };
  if (ViewType & VT_TOOLBAR)
    Border = (ViewType & TVT_FLOATING) ? floating(ViewType & TVT_RESIZABLE) : TPoint{2, 2};
  else if (ViewType & VT_POPUP)
    Border = HasAllBits(ViewType, PVT_LISTBOX) ? TPoint{1, 1} : TPoint{3, 3};
  else if (ViewType & VT_DOCKPANEL)
    Border = (ViewType & DPVT_FLOATING) ? floating(ViewType & DPVT_RESIZABLE) : TPoint{2, 2};
  else
    Border = TPoint{0, 0};
}

// Again left, right, top, bottom. Both bits are needed: a docked toolbar, like any view that is
// not a toolbar, has no margins.
void TZVXDefaultTheme::QueryViewMargins(int32_t ViewType, TZVXMargins& Margins) {
  if ((ViewType & VT_TOOLBAR) && (ViewType & TVT_FLOATING))
    Margins = {4, 4, 2, 1};
  else
    Margins = {0, 0, 0, 0};
}

// Fixed classic sizes, apart from the split arrow width, which follows the style. An unknown id
// answers -1 rather than 0, so 0 remains a real measurement, as for the edit menu's right indent.
int32_t TZVXDefaultTheme::QueryIntegerMetric(int32_t Id) {
  switch (Id) {
    case IMT_SPLIT_ARROW_WIDTH:
      if (UsesVisualStyles()) {
        // The split drop-down part's true width plus 2; 11 when the style has none.
        TSize size;
        if (SUCCEEDED(GetThemePartSize(StyleHandles.Toolbar, nullptr, 4, 1, nullptr, TS_TRUE, &size)))
          return size.cx + 2;
      }
      return 11;
    case IMT_DROPDOWN_ARROW_WIDTH: return 8;
    case IMT_DROPDOWN_ARROW_MARGIN: return 3;
    case IMT_MENU_IMAGE_TEXT_GAP: return 1;
    case IMT_MENU_CAPTION_LEFT: return 2;
    case IMT_MENU_CAPTION_RIGHT: return 2;
    // The same value an unknown id gets, so a caller cannot tell the two apart by the result.
    case IMT_MENU_SEPARATOR_SIZE: return -1;
    case IMT_RESERVED_36: return 2;
    case IMT_RESERVED_37: return 4;
    case IMT_TOOLBAR_SEPARATOR_SIZE: return 6;
    // PaintEditFrame deflates by this amount and must agree with PaintFrame: the outer two rings
    // are frame, and the third ring, drawn in clWindow, is already the first ring of the content.
    case IMT_EDIT_FRAME_WIDTH: return 2;
    case IMT_EDIT_TEXT_MARGIN_H: return 2;
    case IMT_EDIT_TEXT_MARGIN_V: return 1;
    case IMT_EDIT_BUTTON_WIDTH: return 13;
    case IMT_EDIT_MENU_RIGHT_INDENT: return 0;
    default: return -1;
  }
}

bool TZVXDefaultTheme::QueryBooleanMetric(int32_t Id) {
  // Matches PaintDock, which draws nothing without visual styles.
  if (Id == BMT_THEME_PAINTS_DOCK) return UsesVisualStyles();
  return false;
}

// ---- Shared drawing pieces ---------------------------------------------------------------

void TZVXDefaultTheme::FillTriangle(Canvas& Canvas, TPoint A, TPoint B, TPoint C, TColor Color) {
  // Outline and fill share a colour, so the corner points belong to the shape: (x - 2, y), (x + 2,
  // y), (x, y + 2) gives rows of 5, 3 and 1 pixels.
  PolygonColor(Canvas.Handle(), {A, B, C}, Color, Color);
}

// Draws one state edge, with pressed taking precedence over hot. R is changed for the caller: the
// pressed and hot edges shrink it by a pixel on each side through BF_ADJUST, while the resting
// ring leaves it alone. A resting embedded button gets no edge.
void TZVXDefaultTheme::PaintEditButtonEdge(Canvas& Canvas, TRect& R, bool Pressed, bool Hot, bool Embedded) {
  if (Pressed)
    DrawEdge(Canvas.Handle(), R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  else if (Hot)
    DrawEdge(Canvas.Handle(), R, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  else if (!Embedded)
    FrameRectColor(Canvas.Handle(), R, clWindow, false);
}

void TZVXDefaultTheme::PaintDockCaptionBackground(Canvas& Canvas, const TRect& R, bool IsVertical) {
  if (UsesVisualStyles())
    GradientRect(Canvas.Handle(), R, ShiftColor(FaceColor, 12), ShiftColor(FaceColor, -12), IsVertical ? 1 : 0);
  else
    FillRectColor(Canvas.Handle(), R, FaceColor);
}

// Draws one three-pixel bar of the classic grip. G is a copy and BF_ADJUST is absent, so
// PaintToolbarNCArea can offset its own rectangle and draw the second bar with it.
void TZVXDefaultTheme::PaintGripBar(Canvas& Canvas, TRect G) {
  DrawEdge(Canvas.Handle(), G, BDR_RAISEDINNER, BF_RECT);
  // Puts the highlight back on the bottom-left corner pixel, so the light left edge runs the full
  // length of the bar. SetPixelV takes a plain RGB value, hence the ColorToRGB.
  SetPixelV(Canvas.Handle(), G.Left, G.Bottom - 1, ColorToRGB(clBtnHighlight));
}

// ---- Items ----------------------------------------------------------------------------------

void TZVXDefaultTheme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  // Menu strip items stay on the classic path even when visual styles are active, so the code
  // below cannot assume that styles are off.
  if (UsesVisualStyles() && !IsMenuStripItem(ItemInfo)) {
    PaintStyledButton(Canvas, ARect, ItemInfo);
    return;
  }
  // Only the edge of a resting embedded split button part reaches outside:
  // one pixel right.
  TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect);
  std::optional<TZVXClipGuard> inside(std::in_place, Canvas, ARect);
  TRect R = ARect;
  const bool hot = IsHot(ItemInfo);
  const bool pressedLook = HasPressedLook(ItemInfo);
  HDC dc = Canvas.Handle();

  // With flat menus a strip item is a plain highlight or nothing at all. Returning here skips both
  // the edges and the split arrow.
  if (IsMenuStripItem(ItemInfo) && FlatMenusActive) {
    if (pressedLook || hot) FillRectColor(dc, R, clHighlight);
    return;
  }

  // The style test matters because strip items arrive here with styles active, and they keep their
  // full width. Otherwise the part loses its last two columns: a part from 0 to 12 is drawn from 0
  // to 10, and its arrow is centred in those ten.
  if (ItemInfo.ComboPart == cpSplitRight && !UsesVisualStyles()) {
    R.Right -= 2;
    if (R.Right < R.Left) R.Right = R.Left;  // a part narrower than 2 keeps nothing (no inverted fill)
  }
  // Goes down before any edge or checker, which then draw over it.
  if (FlatMenusActive && (pressedLook || hot)) FillRectColor(dc, R, FaceColor);

  if (IsEmbeddedItem(ItemInfo)) {
    // BF_MIDDLE fills the interior and BF_ADJUST leaves R inside the edge, so the checker below
    // cannot overwrite the border. The edge is raised only for a hot, enabled button that is
    // neither pushed nor selected; any other state draws it flat.
    unsigned flags = BF_RECT | BF_MIDDLE | BF_ADJUST;
    if (!(hot && ItemInfo.Enabled && !ItemInfo.Pushed && !ItemInfo.Selected)) flags |= BF_FLAT;
    // The left half of a resting split button borrows one column from its neighbour, so the two
    // outlines share a line instead of standing side by side. A part from 0 to 20 draws its edge
    // over 0 to 21.
    const bool widen = ItemInfo.ComboPart == cpSplitLeft && !hot && !ItemInfo.Pushed;
    if (widen) {
      R.Right += 1;
      // emplace destroys the old guard before it builds the new one, so the previous clip is
      // undone first and the wider rectangle is not cut down by it.
      inside.emplace(Canvas, R);
    }
    DrawEdge(dc, R, EDGE_RAISED, flags);
    if (widen) {
      // DrawEdge has already moved R inwards, so taking one off the right gives the interior that
      // a part of the original width would have had. The guard goes back to ARect before the
      // checker is drawn.
      R.Right -= 1;
      inside.emplace(Canvas, ARect);
    }
    if (ItemInfo.Selected && ItemInfo.Enabled && ItemInfo.HoverKind == hkNone)
      FillRectChecker(dc, R, FaceColor, clBtnHighlight);
  } else if (pressedLook) {
    DrawEdge(dc, R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    // The checker marks a button that is selected and left alone; while pushed or hovered it shows
    // just the sunken edge.
    if (!ItemInfo.Pushed && ItemInfo.HoverKind == hkNone) FillRectChecker(dc, R, FaceColor, clBtnHighlight);
  } else if (hot || (ItemInfo.ItemOptions & IO_DESIGNING)) {
    DrawEdge(dc, R, BDR_RAISEDINNER, BF_RECT);
  }

  // R may have been narrowed above, and the arrow is centred in what is left of it, not in ARect.
  if (ItemInfo.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, ItemInfo);
}

// Picks the toolbar part from the combo part and the state from the item's flags, then draws up to
// two layers: an outline for embedded or designing items, and the style's own part over it.
void TZVXDefaultTheme::PaintStyledButton(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo) {
  // The arrow half of a split button has its outline start one pixel left,
  // on the column it shares with the button half.
  const bool splitRight = ItemInfo.ComboPart == cpSplitRight;
  TZVXClipGuard clip(Canvas, *this, slPaintButton, R);
  // Button, drop-down button, split button, split drop-down; an unknown
  // combo part draws as a plain button.
  const int part = ItemInfo.ComboPart <= cpSplitRight ? int(ItemInfo.ComboPart) + 1 : 1;
  const bool hover = ItemInfo.HoverKind != hkNone;
  // The order decides between flags that are set together. Disabled comes first, yet a disabled
  // item reached by keyboard uses 2, the hovered look, so the selection stays visible. Pushed
  // beats selected: an item that is both gets 3, not 5 or 6.
  int state;
  if (!ItemInfo.Enabled)
    state = ItemInfo.HoverKind == hkKeyboardHover ? 2 : 4;
  else if (ItemInfo.Pushed)
    state = 3;
  else if (ItemInfo.Selected)
    state = hover ? 6 : 5;
  else
    state = hover ? 2 : 1;

  const HTHEME toolbar = StyleHandles.Toolbar;
  const bool embedded = IsEmbeddedItem(ItemInfo);
  if (embedded || (ItemInfo.ItemOptions & IO_DESIGNING)) {
    // The outline of the hot part: filled with the face when embedded,
    // framed in the shadow colour.
    TRect Q = R;
    if (splitRight) Q.Left -= 1;
    Region rgn;
    HDC dc = Canvas.Handle();
    // The region is asked for in state 2 whatever the current state is, so the outline keeps its
    // shape while the button changes. If the query fails, the outline is left out and the part is
    // still drawn.
    if (SUCCEEDED(GetThemeBackgroundRegion(toolbar, dc, part, 2, Q, &rgn))) {
      if (embedded) FillRgn(dc, rgn, CreateSolidBrush(ColorToRGB(FaceColor)));
      FrameRgn(dc, rgn, CreateSolidBrush(ColorToRGB(clBtnShadow)), 1, 1);
    }
  }
  // Comes last and uses R, not the widened Q: just the outline reaches the shared column.
  DrawThemeBackground(toolbar, Canvas.Handle(), part, state, R);
}

// Draws the text once, or twice for the classic disabled look. A colour already set on the canvas
// font wins over the theme's choice, and clNone asks for the theme's. The font colour is not put
// back afterwards, so a caller that wants the theme's choice next time has to set clNone again.
void TZVXDefaultTheme::PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                    const std::string& Caption, unsigned Format, bool Rotated) {
  TZVXClipGuard clip(Canvas, *this, slPaintCaption, ARect);
  TRect R = ARect;
  TColor C = Canvas.Font.Color;
  if (C == clNone) C = QueryItemTextColor(ItemInfo);
  Canvas.Brush.Style = bsClear;

  // Each pass works on a fresh copy of R, so a text call that alters its rectangle cannot displace
  // the second pass of the embossed look.
  auto output = [&](TColor Color) {
    Canvas.Font.Color = Color;
    HDC dc = Canvas.Handle();
    TRect T = R;
    if (Rotated)
      DrawRotatedCaption(dc, Caption, T, Format);
    else
      DrawTextA(dc, Caption.c_str(), int(Caption.size()), T, Format);
  };

  const bool toolbarStyle = (ItemInfo.ItemOptions & IO_TOOLBARSTYLE) != 0;
  // A disabled menu item under the keyboard selection is drawn once in C, without embossing.
  // PaintMenuItem leaves out the light copy of its submenu arrow in the same case.
  if (!toolbarStyle && !ItemInfo.Enabled && ItemInfo.HoverKind == hkKeyboardHover) {
    output(C);
  } else if (ItemInfo.Enabled) {
    // The text moves with the picture, which PaintImage shifts by the same pixel. A strip item
    // with flat menus is not drawn sunken, so its text stays where it is.
    if (toolbarStyle && (ItemInfo.Pushed || ItemInfo.Selected) && !(IsMenuStripItem(ItemInfo) && FlatMenusActive))
      OffsetRect(R, 1, 1);
    output(C);
  } else if (UsesVisualStyles()) {
    output(C);
  } else {
    // The classic embossed look: the light copy goes one pixel down and right, then the dark one
    // at the original place. In the opposite order the light copy would cover parts of the dark
    // letters. C plays no part here.
    OffsetRect(R, 1, 1);
    output(clBtnHighlight);
    OffsetRect(R, -1, -1);
    output(clBtnShadow);
  }

  // The canvas is shared, and a brush left at bsClear would turn the next painter's fills into
  // nothing.
  Canvas.Brush.Style = bsSolid;
}

// Radio items get a disc and other items a tick, both built around the centre of the rectangle at
// a fixed size. A larger rectangle moves the mark but does not scale it.
void TZVXDefaultTheme::PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintCheckMark, ARect);
  const int32_t M = MidX(ARect), N = MidY(ARect);
  const TColor C = ItemInfo.Enabled ? clBtnText : clGrayText;
  if (ItemInfo.ItemOptions & IO_RADIO) {
    // The nearly square shape in a half-mixed colour goes first; the disc of the same size then
    // covers it except near the corners, where the mixed pixels soften the steps of the circle.
    Canvas.Pen.Color = WeightMix(C, clBtnHighlight, 128);
    Canvas.RoundRect(M - 3, N - 3, M + 3, N + 3, 2, 2);
    Canvas.Pen.Color = C;
    Canvas.Brush.Color = C;
    Canvas.Brush.Style = bsSolid;
    Canvas.RoundRect(M - 3, N - 3, M + 3, N + 3, 6, 6);
    if (ItemInfo.Enabled) {
      Canvas.Pen.Color = clBtnHighlight;
      // The clear brush is essential: this ring lies around the finished disc, and a solid brush
      // would fill over it.
      Canvas.Brush.Style = bsClear;
      Canvas.RoundRect(M - 4, N - 4, M + 4, N + 4, 6, 6);
      Canvas.Brush.Style = bsSolid;
    }
  } else {
    Canvas.Pen.Color = C;
    // A closed outline of two parallel strokes, one row apart, which makes a tick two pixels
    // thick. With M and N at 8, the upper stroke runs (5, 7), (7, 9), (11, 5) and the lower one
    // returns (11, 6), (7, 10), (5, 8).
    Canvas.Polyline({{M - 3, N - 1}, {M - 1, N + 1}, {M + 3, N - 3}, {M + 3, N - 2}, {M - 1, N + 2}, {M - 3, N},
                     {M - 3, N - 1}});
    if (ItemInfo.Enabled) {
      Canvas.Pen.Color = clBtnHighlight;
      // A light line along the left, lower and right sides of the tick gives it depth; a disabled
      // tick goes without.
      Canvas.Polyline({{M - 4, N - 1}, {M - 4, N}, {M - 1, N + 3}, {M + 4, N - 2}, {M + 4, N - 4}});
    }
  }
}

void TZVXDefaultTheme::PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintChevron, ARect);
  PaintButton(Canvas, ARect, ItemInfo);
  TRect R = ARect;
  int32_t w, h;
  const uint8_t* bits;
  if (!ItemInfo.IsVertical) {
    // One axis is pinned and the other keeps the rectangle's full extent. On a horizontal bar the
    // glyph takes the five rows from Top + 4, so a button starting at 0 uses rows 4 to 8. On a
    // vertical bar it takes five columns from Right - 9, leaving four free on the right.
    R.Top = ARect.Top + 4;
    R.Bottom = R.Top + 5;
    // The width and height have to match the bit table chosen on the same line; swapping a table
    // without them would read the rows wrongly.
    w = 8, h = 5, bits = ChevronHorzBits;
  } else {
    R.Left = ARect.Right - 9;
    R.Right = R.Left + 5;
    w = 5, h = 8, bits = ChevronVertBits;
  }
  // The glyph follows the button, which PaintButton has already drawn as pressed.
  if (ItemInfo.Pushed) OffsetRect(R, 1, 1);
  HDC dc = Canvas.Handle();
  if (ItemInfo.Enabled) {
    DrawMonoPattern(dc, R, w, h, bits, clBtnText);
  } else {
    OffsetRect(R, 1, 1);
    DrawMonoPattern(dc, R, w, h, bits, clBtnHighlight);
    OffsetRect(R, -1, -1);
    DrawMonoPattern(dc, R, w, h, bits, clBtnShadow);
  }
}

void TZVXDefaultTheme::PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintDropDownArrow, ARect);
  // The horizontal arrow has three rows, from Y to Y + 2, so starting one above the middle centres
  // it: a rectangle from 0 to 20 gives Y = 9 and rows 9 to 11.
  int32_t X = MidX(ARect), Y = MidY(ARect) - 1;
  // The arrow half of a split button keeps its arrow still when the item is pushed or selected.
  if ((ItemInfo.Pushed || ItemInfo.Selected) && ItemInfo.ComboPart != cpSplitRight) X += 1, Y += 1;
  auto arrow = [&](int32_t x, int32_t y, TColor color) {
    if (!ItemInfo.IsVertical)
      FillTriangle(Canvas, {x - 2, y}, {x + 2, y}, {x, y + 2}, color);
    else
      FillTriangle(Canvas, {x, y + 2}, {x, y - 2}, {x - 2, y}, color);
  };
  if (ItemInfo.Enabled) {
    arrow(X, Y, (ItemInfo.ItemOptions & IO_TOOLBARSTYLE) ? MenuTextColor : clBtnText);
  } else {
    arrow(X + 1, Y + 1, clBtnHighlight);
    arrow(X, Y, clBtnShadow);
  }
}

void TZVXDefaultTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrame, ARect);
  TRect R = ARect;
  // Pushed, selected and hot all count as active here; they share one look, unlike in PaintButton.
  const bool active = ItemInfo.Pushed || ItemInfo.Selected || IsHot(ItemInfo);
  HDC dc = Canvas.Handle();
  if (UsesVisualStyles()) {
    // A one-pixel ring (shadow when embedded, face otherwise), the combo
    // box frame over it when active or designing, a window ring inside.
    InflateRect(R, -1, -1);
    FrameRectColor(dc, R, IsEmbeddedItem(ItemInfo) ? clBtnShadow : FaceColor, false);
    InflateRect(R, 1, 1);
    // Drawn at full size, after R has been grown back. The window ring has to follow it, two
    // pixels in, or the style's frame could paint over the start of the edit area.
    if (active || (ItemInfo.ItemOptions & IO_DESIGNING)) DrawStylePart(Canvas, StyleHandles.Combobox, 0, 0, R);
    InflateRect(R, -2, -2);
    FrameRectColor(Canvas.Handle(), R, clWindow, false);
    return;
  }
  if (IsEmbeddedItem(ItemInfo)) {
    if (active) {
      // The active edge is two pixels wide and fills the frame. The resting one is a single flat
      // line a pixel further in, which leaves the outermost ring as the background had it.
      DrawEdge(dc, R, EDGE_SUNKEN, BF_RECT);
    } else {
      InflateRect(R, -1, -1);
      DrawEdge(dc, R, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
    }
  } else {
    if (active || (ItemInfo.ItemOptions & IO_DESIGNING)) {
      TRect E = R;
      DrawEdge(dc, E, BDR_SUNKENOUTER, BF_RECT);
    }
    // This ring and the next are drawn in both states: a face-coloured ring just inside the outer
    // edge, then a window-coloured one that already belongs to the content.
    InflateRect(R, -1, -1);
    FrameRectColor(dc, R, FaceColor, true);
    FrameRectColor(dc, R, clWindow, false);
  }
}

// Works from the outside in: frame, window-coloured field, then the button at the right. A
// RightBtnWidth of zero or less means no button, and the field takes the whole inside.
void TZVXDefaultTheme::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                      const TZVXEditInfo& EditInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintEditFrame, ARect);
  PaintFrame(Canvas, ARect, ItemInfo);
  const int32_t W = QueryIntegerMetric(IMT_EDIT_FRAME_WIDTH);
  TRect R = Deflated(ARect, W);
  // The field runs two columns under the button, because PaintEditButton starts its face two
  // columns in and puts the divider on the second. With ARect 0 to 100 and a width of 13, the
  // field ends at 87, the button's rectangle spans 85 to 98 and its divider lies in column 86.
  if (EditInfo.RightBtnWidth > 0) R.Right -= EditInfo.RightBtnWidth - 2;
  Canvas.Brush.Color = clWindow;
  Canvas.Brush.Style = bsSolid;
  // A disabled edit keeps whatever background is behind it; just the window ring from PaintFrame
  // shows.
  if (ItemInfo.Enabled) Canvas.FillRect(R);
  if (EditInfo.RightBtnWidth > 0) {
    R = Deflated(ARect, W);
    R.Left = R.Right - EditInfo.RightBtnWidth;
    // PaintEditButton takes its item by non-const reference, so it gets a copy and the caller's
    // item stays unchanged.
    TZVXItemInfo info = ItemInfo;
    PaintEditButton(Canvas, R, info, EditInfo.RightButton);
  }
}

void TZVXDefaultTheme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                                       const TZVXEditBtnInfo& ButtonInfo) {
  // A hot styled button is drawn one pixel larger on every side, over the
  // frame. The divider line of a pressed or hot classic button runs one
  // pixel below the rectangle (and, for a spin button, one above).
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  if (UsesVisualStyles()) {
    PaintStyledEditButton(Canvas, ARect, ButtonInfo);
    return;
  }
  // The classic button keeps to its own columns.
  const TRect reach = clip.Reach();
  // Columns come from ARect and rows from the wider reach, so the divider can run past the top and
  // bottom while nothing spills sideways into the field or the frame.
  std::optional<TZVXClipGuard> inside(std::in_place, Canvas, TRect{ARect.Left, reach.Top, ARect.Right, reach.Bottom});
  TRect R = ARect;
  const bool embedded = IsEmbeddedItem(ItemInfo);
  const int32_t state = ButtonInfo.ButtonState;
  HDC dc = Canvas.Handle();

  if (ButtonInfo.ButtonType == EBT_DROPDOWN) {
    const bool disabled = state & EBDS_DISABLED, hot = state & EBDS_HOT, pressed = state & EBDS_PRESSED;
    // The first two columns are kept for the divider, which is drawn at R.Left - 1, the second of
    // them.
    R.Left += 2;
    if (!disabled) {
      if (embedded) FillRectColor(dc, R, clBtnFace);
      if (pressed || hot)
        LineColor(dc, R.Left - 1, R.Top, R.Left - 1, R.Bottom + 1, FaceColor);
      else
        LineColor(dc, R.Left - 1, R.Top, R.Left - 1, R.Bottom, embedded ? clBtnShadow : clWindow);
      // The divider was the one piece that needed the extra row, so the clip closes to ARect
      // before the edge and the arrow are drawn.
      inside.emplace(Canvas, ARect);
      PaintEditButtonEdge(Canvas, R, pressed, hot, embedded);
    }
    // The arrow takes its colours and its shift from ItemInfo, not from ButtonState: EBDS_DISABLED
    // suppresses the edge and divider, but the embossed arrow depends on ItemInfo.Enabled. The
    // spin button below goes by its own state bits.
    PaintDropDownArrow(Canvas, R, ItemInfo);
    return;
  }

  if (ButtonInfo.ButtonType != EBT_SPIN) return;

  const bool disabled = state & EBSS_DISABLED, hot = state & EBSS_HOT;
  const bool upPressed = state & EBSS_UP, downPressed = state & EBSS_DOWN;
  R.Left += 2;
  if (!disabled) {
    // A pressed half without hover takes the face-coloured divider, as the
    // drop-down button does for pressed or hot.
    if (hot || upPressed || downPressed)
      LineColor(dc, R.Left - 1, R.Top - 1, R.Left - 1, R.Bottom + 1, FaceColor);
    else
      LineColor(dc, R.Left - 1, R.Top, R.Left - 1, R.Bottom, embedded ? clBtnShadow : clWindow);
  }
  inside.emplace(Canvas, ARect);

  const int32_t M = MidX(R);
  // The y given is the base row of the triangle, and the tip lies two rows above or below it. For
  // the disabled look the light copy goes first, so the dark one stays whole.
  auto arrow = [&](int32_t x, int32_t y, bool up) {
    auto tri = [&](int32_t ax, int32_t ay, TColor color) {
      FillTriangle(Canvas, {ax - 2, ay}, {ax + 2, ay}, {ax, up ? ay - 2 : ay + 2}, color);
    };
    if (disabled) {
      tri(x + 1, y + 1, clBtnHighlight);
      tri(x, y, clBtnShadow);
    } else {
      tri(x, y, (ItemInfo.ItemOptions & IO_TOOLBARSTYLE) ? MenuTextColor : clBtnText);
    }
  };

  TRect H = R;
  // The rounding lets the halves share a row when the height is odd: 0 to 21 gives an upper half
  // ending at 11 and a lower one starting at 10. When hot, each half gives up a row at the middle:
  // 0 to 20 becomes 0 to 9 and 11 to 20.
  H.Bottom = (R.Top + R.Bottom + 1) / 2;
  if (hot || upPressed) H.Bottom -= 1;
  if (!disabled) PaintEditButtonEdge(Canvas, H, upPressed, hot, embedded);
  {
    const int32_t p = upPressed ? 1 : 0;
    // The base row is a quarter of the way down: for 0 to 20 it is (20 + 3) / 4 = 5, so the arrow
    // fills rows 3 to 5. It is worked out from R, so the shrinking of H by the edge does not move
    // it.
    arrow(M + p, (3 * R.Top + R.Bottom + 3) / 4 + p, true);
  }

  H = R;
  H.Top = (R.Top + R.Bottom) / 2;
  if (hot || downPressed) H.Top += 1;
  if (!disabled) PaintEditButtonEdge(Canvas, H, downPressed, hot, embedded);
  {
    const int32_t p = downPressed ? 1 : 0;
    // The mirror image of the upper arrow: for 0 to 20 it is (60 - 4) / 4 = 14, so rows 14 to 16,
    // as far from the bottom as the other is from the top.
    arrow(M + p, (R.Top + 3 * R.Bottom - 4) / 4 + p, false);
  }
}

void TZVXDefaultTheme::PaintStyledEditButton(Canvas& Canvas, TRect R, const TZVXEditBtnInfo& ButtonInfo) {
  const int32_t bits = ButtonInfo.ButtonState;
  if (ButtonInfo.ButtonType == EBT_DROPDOWN) {
    const bool hot = bits & EBDS_HOT;
    // Disabled beats pressed and pressed beats hot. The growth below depends on the hot bit alone,
    // whichever state is chosen.
    const int state = (bits & EBDS_DISABLED) ? 4 : (bits & EBDS_PRESSED) ? 3 : hot ? 2 : 1;
    if (hot) InflateRect(R, 1, 1);
    DrawStylePart(Canvas, StyleHandles.Combobox, 1, state, R);
  } else if (ButtonInfo.ButtonType == EBT_SPIN) {
    const bool hot = bits & EBSS_HOT, disabled = bits & EBSS_DISABLED;
    if (hot) InflateRect(R, 1, 1);
    auto state = [&](bool pressed) { return disabled ? 4 : pressed ? 3 : hot ? 2 : 1; };
    TRect H = R;
    // Rounds down, so an even height leaves one row between the halves: 0 to 20 gives an upper
    // part ending at 9 and a lower one starting at 10. With an odd height they touch. The single
    // hot bit lights both halves; the pressed look is chosen per half.
    H.Bottom = (R.Top + R.Bottom - 1) / 2;
    DrawStylePart(Canvas, StyleHandles.Spin, 1, state(bits & EBSS_UP), H);
    H = R;
    H.Top = (R.Top + R.Bottom) / 2;
    DrawStylePart(Canvas, StyleHandles.Spin, 2, state(bits & EBSS_DOWN), H);
  }
}

// A missing list or an index outside it draws nothing, which lets callers pass -1 for an item
// without a picture. The remaining choice is between the list's plain drawing and the shaded, full
// or tinted variants.
void TZVXDefaultTheme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                  const TImageList* ImageList, int32_t ImageIndex) {
  TZVXClipGuard clip(Canvas, *this, slPaintImage, ARect);
  if (!ImageList || ImageIndex < 0 || ImageIndex >= ImageList->Count()) return;
  TRect R = ARect;
  if (ItemInfo.Pushed || ItemInfo.Selected) OffsetRect(R, 1, 1);

  const bool menu = IsPopupMenuItem(ItemInfo);
  // Popup items follow the flat menu switch and other items follow the visual style switch, so the
  // two groups can look different at the same time.
  if ((menu && !FlatMenusActive) || (!menu && !UsesVisualStyles())) {
    ImageList->Draw(Canvas, R.Left, R.Top, ImageIndex, ItemInfo.Enabled);
    return;
  }

  const TColor B = QueryItemImageBackground(ItemInfo);
  // Just items outside popup menus are drawn for a dark background, judged by the brightness of
  // the colour QueryItemImageBackground reports.
  const bool dark = !menu && LumaBelow(B, 100);
  // Disabled is settled first, so hovering cannot bring a shaded picture back to full colour. An
  // enabled picture is drawn in full when in use, and also at rest where tinting is ruled out by a
  // dark background, a white button face or few colours; otherwise the resting picture is tinted
  // with the window colour.
  if (!ItemInfo.Enabled)
    DrawListImageShade(Canvas, R, ImageList, ImageIndex, 0);
  else if (ItemInfo.Selected || ItemInfo.Pushed || ItemInfo.HoverKind != hkNone)
    DrawListImage(Canvas, R, ImageList, ImageIndex, dark);
  else if (dark || WhiteButtonFace || LowColorDisplay)
    DrawListImage(Canvas, R, ImageList, ImageIndex, dark);
  else
    DrawListImageTinted(Canvas, R, ImageList, ImageIndex, clWindow, 178);
}

void TZVXDefaultTheme::PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                      unsigned ButtonKind) {
  TZVXClipGuard clip(Canvas, *this, slPaintMDIButton, ARect);
  if (UsesVisualStyles()) {
    // MDI close, minimise and restore parts; any other kind (maximise
    // included) asks for part 0, which the style does not define.
    int part = 0;
    switch (ButtonKind) {
      case DFCS_CAPTIONCLOSE: part = 20; break;
      case DFCS_CAPTIONMIN: part = 16; break;
      case DFCS_CAPTIONRESTORE: part = 22; break;
      default: break;
    }
    // Enabled is not looked at: a disabled button shows the same states as an enabled one.
    const int state = ItemInfo.Pushed ? 3 : (ItemInfo.HoverKind != hkNone ? 2 : 1);
    DrawStylePart(Canvas, StyleHandles.Window, part, state, ARect);
    return;
  }
  TRect R = ARect;
  // ButtonKind goes straight into the flags, so it has to be one of the DFCS_CAPTION values.
  DrawFrameControl(Canvas.Handle(), R, DFC_CAPTION, ButtonKind | (ItemInfo.Pushed ? DFCS_PUSHED : 0u));
}

void TZVXDefaultTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItemFrame, ARect);
  // An item that is not hot is left untouched, with the popup's own background showing.
  if (IsHot(ItemInfo)) FillRectColor(Canvas.Handle(), ARect, clHighlight);
}

// Paints everything of the item but its text and picture: highlight, drop-down part of a combo
// item, submenu arrow, and the button square behind the picture. The square comes last, after the
// highlight has been kept clear of it.
void TZVXDefaultTheme::PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  const int32_t W = GetSystemMetrics(SM_CXMENUCHECK);
  const bool showsImage = ItemInfo.ImageWidth > 0 || ItemInfo.Selected;
  const bool combo = (ItemInfo.ItemOptions & IO_COMBO) != 0;
  // Item rectangles start at 0 in the framework's popups: half the bottom
  // coordinate is the line's middle there. The submenu arrow keeps that
  // place even when it lies above or below the rectangle (rows Y - 3 to
  // Y + 4 with the disabled arrow's highlight); the rest stays inside.
  const int32_t arrowY = ARect.Bottom / 2;
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItem, ARect);
  std::optional<TZVXClipGuard> inside(std::in_place, Canvas, ARect);

  TRect R = ARect;
  // The highlight starts after the picture column and the gap. With a PopupMargin of 20 and a gap
  // of 1 it begins 21 pixels in, leaving room for the square drawn at the end.
  if (showsImage) R.Left += QueryIntegerMetric(IMT_MENU_IMAGE_TEXT_GAP) + ItemInfo.PopupMargin;
  // An enabled combo item also keeps the highlight off its last W columns, where the drop-down
  // part has its own edge.
  if (combo && ItemInfo.Enabled) R.Right -= W;
  PaintMenuItemFrame(Canvas, R, ItemInfo);

  if (combo) {
    R = TRect{ARect.Right - W, ARect.Top, ARect.Right, ARect.Bottom};
    HDC dc = Canvas.Handle();
    if (ItemInfo.Enabled && ItemInfo.HoverKind != hkNone) {
      DrawEdge(dc, R, BDR_SUNKENOUTER, BF_RECT);
    } else {
      R.Left -= 1;
      if (IsHot(ItemInfo))
        DrawEdge(dc, R, BDR_SUNKENOUTER, BF_LEFT);
      else
        DrawEdge(dc, R, EDGE_ETCHED, BF_LEFT);
    }
  }

  if (ItemInfo.ItemOptions & IO_SUBMENUITEM) {
    // Dropping the inner guard leaves the method's outer one in force, which is what lets the
    // arrow stand outside the rectangle.
    inside.reset();
    const int32_t Y = arrowY;
    // Two thirds of the check mark width plus two from the right: with W at 15 and the right side
    // at 100, X is 100 - 10 - 2 = 88 and the arrow covers columns 88 to 91.
    const int32_t X = ARect.Right - (2 * W) / 3 - 2;
    auto arrow = [&](int32_t x, int32_t y, TColor color) {
      FillTriangle(Canvas, {x, y - 3}, {x, y + 3}, {x + 3, y}, color);
    };
    if (ItemInfo.Enabled) {
      // On a hovered combo item the highlight stops before the arrow, so highlight text would
      // stand on the plain menu background; the menu colour is kept there.
      arrow(X, Y, (ItemInfo.HoverKind != hkNone && !combo) ? clHighlightText : MenuTextColor);
    } else {
      if (ItemInfo.HoverKind != hkKeyboardHover) arrow(X + 1, Y + 1, clBtnHighlight);
      arrow(X, Y, clBtnShadow);
    }
  }

  if (ItemInfo.Enabled && showsImage && (ItemInfo.HoverKind != hkNone || ItemInfo.Selected)) {
    // Brings back the tighter clip that the arrow had dropped; for an item without a submenu it
    // simply replaces the same clip.
    inside.emplace(Canvas, ARect);
    R = TRect{ARect.Left, ARect.Top, ARect.Left + ItemInfo.PopupMargin, ARect.Bottom};
    // PaintButton fills a face of its own under flat menus just for a hot or pressed look. This
    // fill also covers the rest, and it is the colour QueryItemImageBackground reports for a
    // hovered popup item.
    if (FlatMenusActive) FillRectColor(Canvas.Handle(), R, FaceColor);
    PaintButton(Canvas, R, ItemInfo);
  }
}

void TZVXDefaultTheme::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  if (UsesVisualStyles()) {
    PaintStyledPageScrollButton(Canvas, ARect, ButtonType, Hot);
    return;
  }
  // Another type adds no direction flag; the frame control is drawn all the same.
  unsigned flags = 0;
  switch (ButtonType) {
    case PSB_UP: flags = DFCS_SCROLLUP; break;
    case PSB_DOWN: flags = DFCS_SCROLLDOWN; break;
    case PSB_LEFT: flags = DFCS_SCROLLLEFT; break;
    case PSB_RIGHT: flags = DFCS_SCROLLRIGHT; break;
    default: break;
  }
  if (Hot) flags |= DFCS_FLAT;
  TRect R = ARect;
  DrawFrameControl(Canvas.Handle(), R, DFC_SCROLL, flags);
}

void TZVXDefaultTheme::PaintStyledPageScrollButton(Canvas& Canvas, const TRect& R, int32_t ButtonType, bool Hot) {
  // Even at rest the button is drawn in state 2, which PaintStyledButton uses for hovering, and
  // hovering moves it on to 3, the pushed look.
  DrawStylePart(Canvas, StyleHandles.Toolbar, 1, Hot ? 3 : 2, R);
  // The arrow takes the pen's colour (the text colour when hot), the brush
  // the same; an unknown direction has none.
  if (Hot) Canvas.Pen.Color = clBtnText;
  Canvas.Brush.Color = Canvas.Pen.Color;
  classic::PageScrollArrow(Canvas.Handle(), R, ButtonType, Canvas.Pen.Color);
}

void TZVXDefaultTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                                      bool LineSeparator) {
  TZVXClipGuard clip(Canvas, *this, slPaintSeparator, ARect);
  if (!ItemInfo.Enabled) return;  // blank separators come disabled
  // Popup menus keep the classic etched line even with visual styles, because the style's
  // separator parts belong to toolbars.
  if (UsesVisualStyles() && !HasAllBits(ItemInfo.ViewType, PVT_POPUPMENU)) {
    // The vertical-toolbar separator part for a horizontal line.
    DrawStylePart(Canvas, StyleHandles.Toolbar, Horizontal ? 6 : 5, 1, ARect);
    return;
  }
  TRect R = ARect;
  int32_t inset = 0;
  if (LineSeparator) inset = (ItemInfo.ViewType & TVT_FLOATING) ? 1 : 4;
  HDC dc = Canvas.Handle();
  if (Horizontal) {
    // Replaces the inset chosen above, so a horizontal line in a menu is always 12 pixels short at
    // both ends, line separator or not.
    if ((ItemInfo.ItemOptions & IO_TOOLBARSTYLE) == 0) inset = 12;
    // The etched line is two pixels thick, so it starts one above the middle: a separator from 0
    // to 6 uses rows 2 and 3.
    R.Top = MidY(ARect) - 1;
    R.Left += inset;
    R.Right -= inset;
    DrawEdge(dc, R, EDGE_ETCHED, BF_TOP);
  } else {
    R.Left = MidX(ARect) - 1;
    R.Top += inset;
    R.Bottom -= inset;
    DrawEdge(dc, R, EDGE_ETCHED, BF_LEFT);
  }
}

void TZVXDefaultTheme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  if (Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) return;
  if (UsesVisualStyles()) {
    // Check box part 3 (unchecked 1, checked 5, mixed 9), radio part 2
    // (unchecked 1, checked 5); then +3 disabled, +2 pushed, +1 hot.
    const bool box = Kind == FCK_CHECKBOX;
    // Checked wins over mixed, and a radio button ignores mixed. The step for the look is then
    // added once, with disabled before pushed before hot: a checked box that is both pushed and
    // hot is 5 + 2 = 7.
    int state = (State & FCS_CHECKED) ? 5 : (box && (State & FCS_MIXED)) ? 9 : 1;
    if (State & FCS_DISABLED)
      state += 3;
    else if (State & FCS_PUSHED)
      state += 2;
    else if (State & FCS_HOT)
      state += 1;
    DrawStylePart(Canvas, StyleHandles.Button, box ? 3 : 2, state, R);
    return;
  }
  const bool checked = State & FCS_CHECKED, mixed = State & FCS_MIXED, disabled = State & FCS_DISABLED;
  const bool hot = State & FCS_HOT, pushed = State & FCS_PUSHED;
  // Serves as both a colour and a switch. clNone means an enabled control that is hot or pushed,
  // which the system draws in full relief; a shadow colour means the flat version drawn by hand
  // below.
  const TColor F = disabled ? clBtnShadow : ((hot || pushed) ? clNone : clBtnShadow);
  HDC dc = Canvas.Handle();

  if (F == clNone) {
    unsigned flags;
    if (Kind == FCK_CHECKBOX) {
      flags = DFCS_BUTTONCHECK;
      // The system shows the mixed look when the three-state and checked flags come together, so
      // mixed sets both even if checked is off.
      if (mixed) flags |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    } else {
      flags = DFCS_BUTTONRADIO;
    }
    if (checked) flags |= DFCS_CHECKED;
    if (pushed) flags |= DFCS_PUSHED;
    DrawFrameControl(dc, R, DFC_BUTTON, flags);
    return;
  }

  if (Kind == FCK_CHECKBOX) {
    InflateRect(R, -1, -1);
    FrameRectColor(dc, R, F, true);
    if (disabled || pushed)
      FillRectColor(dc, R, clBtnFace);
    else if (mixed)
      FillRectChecker(dc, R, clWindow, clBtnFace);
    else
      FillRectColor(dc, R, clWindow);
    if (checked || mixed) {
      // The tick is three pixels thick and centred in the interior. For an interior from 2 to 11
      // the middle is 6, so X = 5 and Y = 7, and the points run between 3 and 9 in both
      // directions.
      const int32_t X = MidX(R) - 1, Y = MidY(R) + 1;
      const TColor c = disabled ? clGrayText : (mixed ? clBtnShadow : clBtnText);
      PolygonColor(dc, {{X - 2, Y}, {X, Y + 2}, {X + 4, Y - 2}, {X + 4, Y - 4}, {X, Y}, {X - 2, Y - 2}, {X - 2, Y}},
                   c, c);
    }
  } else {
    Canvas.Pen.Color = F;
    Canvas.Brush.Color = (disabled || pushed) ? clBtnFace : clWindow;
    Canvas.Brush.Style = bsSolid;
    InflateRect(R, -1, -1);
    // Trimming the left column and the bottom row makes the circle one pixel smaller than the box.
    // A 13 x 13 control gives columns 2 to 12 and rows 1 to 11, a 10 x 10 shape with corner
    // ellipses of 8.
    R.Left += 1;
    R.Bottom -= 1;
    Canvas.RoundRect(R.Left, R.Top, R.Right, R.Bottom, R.Width() - 2, R.Height() - 2);
    if (checked) {
      // Here the corner ellipse equals the rectangle, so the dot is a full ellipse; in the 13 x 13
      // example it is 4 x 4.
      InflateRect(R, -3, -3);
      Canvas.Pen.Color = clBtnText;
      Canvas.Brush.Color = clBtnText;
      Canvas.RoundRect(R.Left, R.Top, R.Right, R.Bottom, R.Width(), R.Height());
    }
  }
}

// ---- Bars, docks and non-client areas ---------------------------------------------------

void TZVXDefaultTheme::PaintBackgnd(Canvas& Canvas, TRect, TRect ARect, TRect ClipRect, TColor AColor,
                                    bool Transparent, int32_t) {
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  // A transparent bar leaves its background alone. Otherwise just the overlap of ARect and
  // ClipRect is filled, and if they do not meet, nothing is.
  if (Transparent) return;
  TRect R;
  if (IntersectRect(R, ARect, ClipRect)) FillRectColor(Canvas.Handle(), R, AColor);
}

void TZVXDefaultTheme::PaintDock(Canvas& Canvas, TRect, TRect PaintRect, int32_t DockPosition) {
  // Classic: nothing; the framework paints its own dock background.
  if (!UsesVisualStyles()) return;
  // The side docks take the rebar one row taller.
  const bool side = DockPosition == DOCKPOS_LEFT || DockPosition == DOCKPOS_RIGHT;
  TRect R = PaintRect;
  if (side) R.Bottom = WrapAdd(R.Bottom, 1);
  TZVXClipGuard clip(Canvas, *this, slPaintDock, PaintRect, side);
  DrawStylePart(Canvas, StyleHandles.Rebar, 0, 0, R);
}

// IsVertical puts the caption across the top with the close button at its right end; otherwise the
// caption runs down the left side, with the button at the bottom and the text rotated. A is cut
// down step by step, from the window to the caption strip to the room left for the text, so the
// order of the steps matters.
void TZVXDefaultTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  const int32_t C = GetSystemMetrics(SM_CYSMCAPTION);
  const bool vertical = DockPanelInfo.IsVertical;
  HDC dc = Canvas.Handle();

  TRect A = R;
  // The last argument asks for A to be moved inside the ring, so the caption and the inner frame
  // start one pixel in.
  FrameRectColor(dc, A, FaceColor, true);
  TRect inner = A;
  if (DockPanelInfo.ShowCaption) {
    if (vertical)
      inner.Top += C;
    else
      inner.Left += C;
  }
  // This ring goes around the client area alone; inner has already had the caption strip taken
  // off.
  FrameRectColor(dc, inner, clWindow, false);
  if (!DockPanelInfo.ShowCaption) return;

  if (vertical)
    A.Bottom = A.Top + C;
  else
    A.Right = A.Left + C;
  // BF_ADJUST keeps the background fills that follow inside the raised edge.
  DrawEdge(dc, A, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);

  const int32_t close = DockPanelInfo.CloseButtonState;
  if (close & CDBS_VISIBLE) {
    TRect B = A;
    if (vertical) {
      B.Left = B.Right - C;
      // Takes the button's square off the strip, so neither the later background fill nor the
      // caption text can cover the button.
      A.Right = B.Left;
    } else {
      B.Top = B.Bottom - C;
      A.Bottom = B.Top;
    }
    // Has to come before the button: the square is no longer part of A, so nothing else would
    // paint its background.
    PaintDockCaptionBackground(Canvas, B, vertical);
    InflateRect(B, -1, -1);
    // The side facing the caption text gives up one more pixel, which separates the button from
    // the text.
    if (vertical)
      B.Left += 1;
    else
      B.Bottom -= 1;
    if (UsesVisualStyles()) {
      DrawStylePart(Canvas, StyleHandles.Toolbar, 1, (close & CDBS_PRESSED) ? 3 : (close & CDBS_HOT) ? 2 : 1, B);
      // The pressed button is already drawn, so this moves just the cross.
      if (close & CDBS_PRESSED) OffsetRect(B, 1, 1);
    } else if (close & CDBS_PRESSED) {
      TRect E = B;
      DrawEdge(dc, E, BDR_SUNKENOUTER, BF_RECT);
      OffsetRect(B, 1, 1);
    } else if (close & CDBS_HOT) {
      TRect E = B;
      DrawEdge(dc, E, BDR_RAISEDINNER, BF_RECT);
    }
    InflateRect(B, -2, -2);
    DrawMonoPattern(Canvas.Handle(), B, 7, 6, DockCloseBits, clBtnText);
  }

  PaintDockCaptionBackground(Canvas, A, vertical);

  if (vertical) {
    A.Left += 2;
    A.Right -= 2;
  } else {
    A.Top += 2;
    A.Bottom -= 2;
  }
  // Assigning the font replaces the colour as well, so the colour has to be set after it.
  Canvas.Font = OwnSmallCaptionFont();
  Canvas.Font.Color = clBtnText;
  Canvas.Brush.Style = bsClear;
  const char* caption = DockPanelInfo.Caption ? DockPanelInfo.Caption : "";
  if (*caption) {
    // DT_NOPREFIX shows an ampersand as it is. The styled floating caption uses DT_HIDEPREFIX
    // instead, which drops the prefix character.
    const unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    dc = Canvas.Handle();
    if (vertical)
      DrawTextA(dc, caption, -1, A, flags);
    else
      DrawRotatedCaption(dc, caption, A, flags);
  }
  Canvas.Brush.Style = bsSolid;
}

// PartsToPaint lets the caller repaint the border, the caption or the close button alone. The
// caption and the button are clipped out of each other's way, so either can be repainted without
// damaging the other.
void TZVXDefaultTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintFloatingBorder, ARect);
  if (UsesVisualStyles()) {
    PaintStyledFloatingBorder(Canvas, ARect, WindowInfo);
    return;
  }
  const int32_t X = WindowInfo.FrameBorderSize.X, Y = WindowInfo.FrameBorderSize.Y;
  const int32_t parts = WindowInfo.PartsToPaint;
  const bool closeVisible = WindowInfo.CloseButtonState & CDBS_VISIBLE;
  HDC dc = Canvas.Handle();

  if (parts & WRP_BORDER) {
    const int saved = SaveDC(dc);
    // BF_MIDDLE would fill the whole window. Excluding the inside limits the fill to the border
    // band and leaves the caption and client area as they are. RestoreDC then lifts the exclusion
    // for the steps that follow.
    ExcludeClipRect(dc, ARect.Left + X, ARect.Top + Y, ARect.Right - X, ARect.Bottom - Y);
    TRect E = ARect;
    DrawEdge(dc, E, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    RestoreDC(dc, saved);
  }
  if (!WindowInfo.ShowCaption) return;

  const bool gradient = GetGradientCaptions();
  const TRect B = CloseButtonRect(WindowInfo, true);

  if (parts & WRP_CAPTION) {
    int saved = 0;
    if (closeVisible) {
      saved = SaveDC(dc);
      // Keeps the caption off the button's square, which may not be repainted in this call.
      ExcludeClipRect(dc, B.Left, B.Top, B.Right, B.Bottom);
    }
    unsigned flags = DC_TEXT | DC_SMALLCAP;
    if (WindowInfo.IsActive) flags |= DC_ACTIVE;
    if (gradient) flags |= DC_GRADIENT;
    DrawCaption(dc, CaptionRect(WindowInfo, true, closeVisible), WindowInfo.Caption, flags);
    if (closeVisible) RestoreDC(dc, saved);
    // The face-coloured row under the caption spans the full width, so the rectangle is asked for
    // again without room for the close button.
    const TRect T = CaptionRect(WindowInfo, true, false);
    FillRectColor(dc, TRect{T.Left, T.Bottom, T.Right, T.Bottom + 1}, clBtnFace);
  }

  if (closeVisible) {
    TRect I = Deflated(B, 2);
    if (parts & WRP_CAPTION) {
      const int saved = SaveDC(dc);
      ExcludeClipRect(dc, I.Left, I.Top, I.Right, I.Bottom);
      int index;
      // A gradient caption has this second colour at its right end, where the button stands, so
      // the ring blends in.
      if (gradient)
        index = WindowInfo.IsActive ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION;
      else
        index = WindowInfo.IsActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
      FillRectColor(dc, B, clSystemColor | TColor(index));
      RestoreDC(dc, saved);
    }
    if (parts & WRP_CLOSEBUTTON)
      DrawFrameControl(dc, I, DFC_CAPTION,
                       DFCS_CAPTIONCLOSE | ((WindowInfo.CloseButtonState & CDBS_PRESSED) ? DFCS_PUSHED : 0u));
  }
}

void TZVXDefaultTheme::PaintStyledFloatingBorder(Canvas& Canvas, const TRect& ARect,
                                                 const TZVXWindowInfo& WindowInfo) {
  const int32_t X = WindowInfo.FrameBorderSize.X, Y = WindowInfo.FrameBorderSize.Y;
  const int32_t C = GetSystemMetrics(SM_CYSMCAPTION);
  const int32_t parts = WindowInfo.PartsToPaint;
  const int32_t close = WindowInfo.CloseButtonState;
  const bool closeVisible = close & CDBS_VISIBLE;

  if (parts & WRP_BORDER) {
    // Small frame bottom, small caption, small frame left and right.
    const int state = WindowInfo.IsActive ? 1 : 2;
    // The caption part covers the top border as well, so the side frames begin below both: Top 0,
    // Y 3 and C 17 give 20.
    const int32_t captionBottom = WrapAdd(WrapAdd(ARect.Top, Y), C);
    DrawStylePart(Canvas, StyleHandles.Window, 12, state, TRect{ARect.Left, WrapSub(ARect.Bottom, Y), ARect.Right, ARect.Bottom});
    DrawStylePart(Canvas, StyleHandles.Window, 2, state, TRect{ARect.Left, ARect.Top, ARect.Right, captionBottom});
    DrawStylePart(Canvas, StyleHandles.Window, 10, state,
                  TRect{ARect.Left, captionBottom, WrapAdd(ARect.Left, X), WrapSub(ARect.Bottom, Y)});
    DrawStylePart(Canvas, StyleHandles.Window, 11, state,
                  TRect{WrapSub(ARect.Right, X), captionBottom, ARect.Right, WrapSub(ARect.Bottom, Y)});
  }
  if (!WindowInfo.ShowCaption) return;

  // The caption strip: the window less its border and its client area.
  TRect K = ARect;
  InflateRect(K, -X, -Y);
  // Removing the client height leaves the caption strip. In a window 100 high with Y 3 and a
  // client height of 77, the strip runs from 3 to 97 - 77 = 20, which meets captionBottom when C
  // is 17.
  K.Bottom = WrapSub(K.Bottom, WindowInfo.ClientHeight);

  if (parts & WRP_CAPTION) {
    TRect T = K;
    // Room is made for the button just when both parts are painted. With the caption alone, the
    // text may run under the button, which is drawn afterwards in either case.
    if (closeVisible && (parts & WRP_CLOSEBUTTON)) T.Right = WrapSub(T.Right, C);
    const char* caption = WindowInfo.Caption ? WindowInfo.Caption : "";
    Canvas.Font = OwnSmallCaptionFont();
    Canvas.Font.Color = WindowInfo.IsActive ? clCaptionText : clInactiveCaptionText;
    Canvas.Brush.Style = bsClear;
    if (*caption)
      DrawTextA(Canvas.Handle(), caption, -1, T, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX);
    Canvas.Brush.Style = bsSolid;
  }

  if (closeVisible) {
    // A square at the right end of the strip, whatever the parts asked for.
    K.Bottom = WrapSub(K.Bottom, 1);
    // One row was taken off the bottom, and the width is then made equal to the height. A strip
    // from 3 to 20 gives a side of 16, and the inset of 2 leaves a 12 x 12 button.
    K.Left = WrapSub(K.Right, WrapSub(K.Bottom, K.Top));
    InflateRect(K, -2, -2);
    DrawStylePart(Canvas, StyleHandles.Window, 19, (close & CDBS_PRESSED) ? 3 : (close & CDBS_HOT) ? 2 : 1, K);
  }
}

void TZVXDefaultTheme::PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintPopupNCArea, R);
  HDC dc = Canvas.Handle();
  TRect A = R;
  const int32_t vt = PopupInfo.ViewType;
  // Each branch draws three pixels inwards from the edge, working on the A that the step before
  // has shrunk. Flat menus do not affect list boxes or toolboxes; a toolbox keeps the raised edge.
  if (HasAllBits(vt, PVT_LISTBOX)) {
    FrameRectColor(dc, A, clWindowFrame, true);
    FrameRectColor(dc, A, clWindow, true);
    FrameRectColor(dc, A, clWindow, false);
  } else if (FlatMenusActive && !HasAllBits(vt, PVT_TOOLBOX)) {
    FrameRectColor(dc, A, clBtnShadow, true);
    FrameRectColor(dc, A, MenuBackColor, true);
    FrameRectColor(dc, A, MenuBackColor, false);
  } else {
    DrawEdge(dc, A, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FrameRectColor(dc, A, HasAllBits(vt, PVT_TOOLBOX) ? FaceColor : MenuBackColor, false);
  }
}

void TZVXDefaultTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) {
  // The close button is placed from the window's origin by the border size,
  // wherever R lies; everything else stays inside R.
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  std::optional<TZVXClipGuard> inside(std::in_place, Canvas, R);
  const bool horizontal = !ToolbarInfo.IsVertical;
  TRect A = R;
  Canvas.FillRect(A);  // the caller has prepared the brush
  HDC dc = Canvas.Handle();

  // The classic edge moves A one pixel inwards, while the styled bevel leaves it, so the strip
  // computed below starts at a different place in the two looks.
  if (ToolbarInfo.BorderStyle == bsSingle) {
    if (UsesVisualStyles())
      Bevel3DRect(dc, A, ShiftColor(ToolbarInfo.BackColor, 24), ShiftColor(ToolbarInfo.BackColor, -32), false);
    else
      DrawEdge(dc, A, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  }
  // Without dragging there is neither a grip nor a close button, whatever CloseButtonState says.
  if (!ToolbarInfo.AllowDrag) return;

  const int32_t S = GripSize(ToolbarInfo);
  const bool closeVisible = ToolbarInfo.CloseButtonState & CDBS_VISIBLE;
  if (horizontal)
    A.Right = A.Left + S;
  else
    A.Bottom = A.Top + S;

  const int32_t style = ToolbarInfo.GripStyle;
  const bool grip = style == GRIP_DOUBLE || style == GRIP_SINGLE;  // other values: no grip
  if (grip && UsesVisualStyles()) {
    // The rebar gripper, six pixels across, centred in the strip, its length
    // rounded down to whole dot steps of 4.
    TRect G = A;
    // The close button sits at the near end of the strip, at the top or at the right, and the
    // gripper gives up that length.
    if (closeVisible) {
      if (horizontal)
        G.Top += S - 1;
      else
        G.Right -= S - 1;
    }
    if (horizontal) {
      G.Left = (G.Left + G.Right - 6) / 2;
      G.Right = G.Left + 6;
      const int32_t h = G.Bottom - G.Top;
      // The remainder after whole steps of 4 is split between both ends. From 0 with a length of
      // 22, the remainder is 2, so the top is 0 - 1 + 1 = 0 and the bottom is 0 + 20 + 1 = 21.
      G.Top = G.Top - 1 + ((h & 3) >> 1);
      G.Bottom = G.Top + (h & ~3) + 1;
    } else {
      G.Top = (G.Top + G.Bottom - 6) / 2;
      G.Bottom = G.Top + 6;
      const int32_t w = G.Right - G.Left;
      G.Left = G.Left - 1 + ((w & 3) >> 1);
      G.Right = G.Left + (w & ~3) + 2;
    }
    DrawStylePart(Canvas, StyleHandles.Rebar, horizontal ? 1 : 2, 0, G);
  } else if (grip) {
    TRect G = A;
    // The test above has limited style to the two grip kinds, so an unknown value cannot index
    // past the table.
    const int32_t O = kGripOffset[closeVisible ? 1 : 0][style];
    if (horizontal) {
      G.Left += O;
      if (closeVisible) G.Top += S - 2;
      // A bar is three pixels across, and a double grip puts its second bar directly beside the
      // first. Without a close button that makes columns 2 to 4 and 5 to 7 of the strip.
      G.Right = G.Left + 3;
      G.Top += 1;
      G.Bottom -= 1;
    } else {
      G.Top += O;
      if (closeVisible) G.Right -= S - 2;
      G.Bottom = G.Top + 3;
      G.Left += 1;
      G.Right -= 1;
    }
    PaintGripBar(Canvas, G);
    if (style == GRIP_DOUBLE) {
      if (horizontal)
        OffsetRect(G, 3, 0);
      else
        OffsetRect(G, 0, 3);
      PaintGripBar(Canvas, G);
    }
  }

  if (closeVisible) {
    // The button's rectangle is counted from the window's origin and may lie outside R, so the
    // inner clip has to go before it is drawn.
    inside.reset();
    TRect B = ToolbarCloseButtonRect(ToolbarInfo);
    const int32_t d = UsesVisualStyles() ? 1 : 2;
    // The trimmed sides depend on the orientation: right and bottom for a horizontal bar, left and
    // bottom for a vertical one.
    if (horizontal) {
      B.Right -= d;
      B.Bottom -= d;
    } else {
      B.Left += d;
      B.Bottom -= d;
    }
    const int32_t close = ToolbarInfo.CloseButtonState;
    if (UsesVisualStyles()) {
      DrawStylePart(Canvas, StyleHandles.Toolbar, 1, (close & CDBS_PRESSED) ? 3 : (close & CDBS_HOT) ? 2 : 1, B);
      if (close & CDBS_PRESSED) OffsetRect(B, 1, 1);
    } else if (close & CDBS_PRESSED) {
      TRect E = B;
      DrawEdge(dc, E, BDR_SUNKENOUTER, BF_RECT);
      OffsetRect(B, 1, 1);
    } else if (close & CDBS_HOT) {
      TRect E = B;
      DrawEdge(dc, E, BDR_RAISEDINNER, BF_RECT);
    }
    DrawMonoPattern(Canvas.Handle(), B, 7, 7, ToolbarCloseBits, clBtnText);
  }
}

void TZVXDefaultTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R);
  if (UsesVisualStyles()) {
    // Bar, pane, size-grip pane and size grip are the style's parts 0 to 3.
    if (Part >= STP_BODY && Part <= STP_GRIP) DrawStylePart(Canvas, StyleHandles.Status, Part, 0, R);
    return;
  }
  HDC dc = Canvas.Handle();
  switch (Part) {
    case STP_BODY:
      FillRectColor(dc, R, StatusColor);
      break;
    case STP_PANE:
    case STP_LASTPANE:
      // An ordinary pane leaves a gap of two pixels before its neighbour; the last pane runs to
      // the end.
      if (Part == STP_PANE) R.Right -= 2;
      Bevel3DRect(dc, R, clBtnShadow, clBtnHighlight, false);
      break;
    case STP_GRIP: {
      // The smaller side picks the line pattern, repeated three times: 6 lines below 9 pixels, 9
      // lines from 9 to 14, and 12 from 15 on, so the ridges still fit in the corner.
      const int32_t S = SmallerOf(R.Width(), R.Height());
      std::vector<TColor> group;
      if (S < 9)
        group = {clBtnShadow, clBtnHighlight};
      else if (S < 12)
        group = {StatusColor, clBtnShadow, clBtnHighlight};
      else if (S < 15)
        group = {clBtnShadow, clBtnShadow, clBtnHighlight};
      else
        group = {StatusColor, clBtnShadow, clBtnShadow, clBtnHighlight};
      int32_t D = 0;
      for (int i = 0; i < 3; ++i) {
        for (TColor c : group) {
          // Each line is a diagonal one step further from the corner than the last. The end point
          // of a line is not drawn, so D = 0 sets the single pixel (Right - 2, Bottom - 2), D = 1
          // sets two, and so on.
          LineColor(dc, R.Right - D - 2, R.Bottom - 2, R.Right - 1, R.Bottom - D - 3, c);
          ++D;
        }
      }
      // Clears the outermost row and column beside the ridges to the bar's colour, over the length
      // that the D diagonals reached, so a pane border does not run through the grip.
      PolylineColor(dc, {{R.Right - D - 1, R.Bottom - 1}, {R.Right - 1, R.Bottom - 1}, {R.Right - 1, R.Bottom - D - 2}},
                    StatusColor);
      break;
    }
    default:
      break;
  }
}

}  // namespace zvx
