// SPDX-License-Identifier: MIT
#include "themes/officexp/ZVXOfficeXPShared.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/ZVXOutside.h"
#include "framework/ZVXPaint.h"

namespace zvx::officexp {

namespace {

// Mouse and keyboard hover both count here; code that must tell them apart tests HoverKind itself.
bool Hovered(const TZVXItemInfo& Item) { return Item.HoverKind != hkNone; }

// Keeps loops over huge rectangles to the rows and columns a canvas can show.
int ClampLow(int64_t v, int lo) { return int(std::max<int64_t>(v, lo)); }
// The value comes in as 64 bits so that a sum such as start plus length cannot overflow before it
// is cut down to int.
int ClampHigh(int64_t v, int hi) { return int(std::min<int64_t>(v, hi)); }

// clNone means "paint nothing", so it must be caught before ColorToRGB turns it into some real
// colour.
void SetPixelColor(HDC DC, int X, int Y, TColor C) {
  if (C == clNone) return;
  SetPixelV(DC, X, Y, ColorToRGB(C));
}

// Draws a caption with the shared small-caption font selected into the
// device context, transparent, in the font's own colour; restores the state.
void DrawPanelCaption(Canvas& Canvas, const char* Caption, TRect R, bool Rotated) {
  // Leaves before the font is touched, so a null or empty caption has no effect on the canvas.
  if (!Caption || !*Caption) return;
  const TFont saved = Canvas.Font;
  Canvas.Font = SmCaptionFont();
  HDC DC = Canvas.Handle();
  const int oldMode = SetBkMode(DC, TRANSPARENT);
  const COLORREF oldText = SetTextColor(DC, ColorToRGB(SmCaptionFont().Color));
  const unsigned format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  if (Rotated)
    DrawRotatedCaption(DC, Caption, R, format);
  else
    DrawTextA(DC, Caption, -1, R, format);
  SetTextColor(DC, oldText);
  SetBkMode(DC, oldMode);
  Canvas.Font = saved;
  // The result is dropped on purpose: the call puts the restored font back into the device
  // context, as the earlier Handle() call did for the caption font.
  Canvas.Handle();
}

// A COLORREF holds red in its lowest byte, so shifts 0, 8 and 16 give red, green and blue:
// 0x00C08040 with shift 8 gives 0x80.
uint8_t Channel(COLORREF c, int shift) { return uint8_t((c >> shift) & 0xFF); }

}  // namespace

// ---- Rows ------------------------------------------------------------------------------------

bool IsPopupMenuLine(const TZVXItemInfo& Item) {
  // Decides which colour table an item uses. A line in a popup menu takes the menu item table
  // unless IO_TOOLBARSTYLE is set; such a line is coloured like a toolbar button.
  return IsPopupMenu(Item.ViewType) && !(Item.ItemOptions & IO_TOOLBARSTYLE);
}

// The disabled test comes first, so a disabled line under the mouse looks like one at rest.
// Keyboard hover still gets a row of its own, which keeps the keyboard position visible.
int MenuItemStateRow(const TZVXItemInfo& Item) {
  if (!Item.Enabled) return Item.HoverKind == hkKeyboardHover ? kMenuDisabledHot : kMenuDisabled;
  return Hovered(Item) ? kMenuHot : kMenuNormal;
}

// The order of the tests is the priority of the states. An open popup parent beats pushed, and
// pushed beats selected, so an item that is both pushed and selected gets kBtnPushed. Hover makes
// a difference just for the selected and plain states that are left.
int ButtonStateRow(const TZVXItemInfo& Item) {
  // A disabled item under the mouse counts as not hovered.
  if (!Item.Enabled) return Item.HoverKind == hkKeyboardHover ? kBtnDisabledHot : kBtnDisabled;
  if (Item.IsPopupParent) return kBtnPopupOpen;
  if (Item.Pushed) return kBtnPushed;
  if (Item.Selected) return Hovered(Item) ? kBtnCheckedHot : kBtnChecked;
  return Hovered(Item) ? kBtnHot : kBtnNormal;
}

// Pressed is tested before hot because both bits can be set at once while the mouse holds the
// button down.
int CloseButtonRow(int32_t CloseButtonState) {
  if (CloseButtonState & CDBS_PRESSED) return kBtnPushed;
  if (CloseButtonState & CDBS_HOT) return kBtnHot;
  return kBtnNormal;
}

// The close button of an inactive window takes the disabled row whatever its hot or pressed bits
// say.
int FloatingCloseButtonRow(int32_t CloseButtonState, bool IsActive) {
  return IsActive ? CloseButtonRow(CloseButtonState) : kBtnDisabled;
}

// Replaces each cached colour by the nearest one the display can show. ColorToRGB resolves system
// colours first, so the cache holds fixed values afterwards and must be filled again when the
// system colours change. clNone is kept, since the painters read it as "leave this part out".
void NearestColorPass(TXPColorCache& Cache) {
  Cache.ForEachColor([](TColor& c) {
    if (c != clNone) c = NearestColor(ColorToRGB(c));
  });
}

// ---- Query tables ------------------------------------------------------------------------------

void PatternQueryMargins(int32_t MarginId, TZVXMargins& Margins) {
  // An unknown id sets the margins to zero instead of leaving the caller's old values in place.
  switch (MarginId) {
    case MID_TOOLBAR_BUTTON: Margins = TZVXMargins{2, 2, 2, 2}; break;
    case MID_MENU_ITEM: Margins = TZVXMargins{1, 1, 3, 3}; break;
    case MID_STATUS_PANE: Margins = TZVXMargins{1, 3, 1, 1}; break;
    default: Margins = TZVXMargins{}; break;
  }
}

// Toolbars and dock panels are tested before popups. A floating view takes the system frame size
// less one pixel, with the thicker sizing frame for resizable windows: a metric of 4 gives a
// border of 3. A docked view has a fixed border of 2, and a view of no known kind gets zero.
void PatternQueryViewBorder(int32_t ViewType, TPoint& Border) {
  if (ViewType & (VT_TOOLBAR | VT_DOCKPANEL)) {
    if (ViewType & TVT_FLOATING) {
      if (ViewType & TVT_RESIZABLE)
        Border = TPoint{GetSystemMetrics(SM_CXFRAME) - 1, GetSystemMetrics(SM_CYFRAME) - 1};
      else
        Border = TPoint{GetSystemMetrics(SM_CXDLGFRAME) - 1, GetSystemMetrics(SM_CYDLGFRAME) - 1};
    } else {
      Border = TPoint{2, 2};
    }
  } else if (ViewType & VT_POPUP) {
    // A popup menu has 1 pixel at the sides and 2 above and below; other popups have 2 all round.
    Border = IsPopupMenu(ViewType) ? TPoint{1, 2} : TPoint{2, 2};
  } else {
    Border = TPoint{0, 0};
  }
}

// Returns -1 for an id it does not know. PaintEditFrame reads IMT_EDIT_FRAME_WIDTH through the
// virtual query, so a change to that value moves the painted edit field as well as the reported
// layout.
int32_t PatternQueryIntegerMetric(int32_t Id) {
  switch (Id) {
    case IMT_SPLIT_ARROW_WIDTH: return 12;
    case IMT_DROPDOWN_ARROW_WIDTH: return 8;
    case IMT_DROPDOWN_ARROW_MARGIN: return 3;
    case IMT_MENU_IMAGE_TEXT_GAP: return 5;
    case IMT_MENU_CAPTION_LEFT: return 3;
    case IMT_MENU_CAPTION_RIGHT: return 3;
    case IMT_MENU_SEPARATOR_SIZE: return 3;
    case IMT_RESERVED_36: return 2;
    case IMT_RESERVED_37: return 2;
    case IMT_TOOLBAR_SEPARATOR_SIZE: return 6;
    case IMT_EDIT_FRAME_WIDTH: return 1;
    case IMT_EDIT_TEXT_MARGIN_H: return 2;
    case IMT_EDIT_TEXT_MARGIN_V: return 2;
    case IMT_EDIT_BUTTON_WIDTH: return 14;
    case IMT_EDIT_MENU_RIGHT_INDENT: return 1;
    default: return -1;
  }
}

TPoint PatternImageOffset(const TZVXItemInfo& Item, const TImageList*) {
  // Image lists of this platform carry no states of their own, so the rule
  // always applies.
  if (Item.Enabled && Hovered(Item) && !Item.Selected && (!Item.Pushed || Item.IsPopupParent))
    return TPoint{-1, -1};
  return TPoint{0, 0};
}

// ---- Glyphs ------------------------------------------------------------------------------------

void TClassGlyphs::Acquire() {
  // The first user loads the list and later users share it. The count goes up even if the load
  // yields nothing, so that Release stays paired with Acquire; a new load is tried once the count
  // has been back to zero.
  if (count_ == 0) list_ = ImageList_LoadBitmap("ZVXGLYPHS", 16, 0, 0x00FFFFFF);
  ++count_;
}

void TClassGlyphs::Release() {
  // A surplus Release is ignored, which keeps the count from going negative and the next Acquire
  // from missing its load.
  if (count_ <= 0) return;
  if (--count_ == 0) list_.reset();
}

const uint8_t kChevronRightPattern[16] = {0xCC, 0, 0x66, 0, 0x33, 0, 0x66, 0, 0xCC, 0, 0x00, 0, 0x00, 0, 0x00, 0};
const uint8_t kChevronDownPattern[16] = {0x88, 0, 0xD8, 0, 0x70, 0, 0x20, 0, 0x88, 0, 0xD8, 0, 0x70, 0, 0x20, 0};
const uint8_t kCloseCross8x7Pattern[16] = {0xC3, 0, 0x66, 0, 0x3C, 0, 0x18, 0, 0x3C, 0, 0x66, 0, 0xC3, 0, 0x00, 0};

// ---- Gradients -----------------------------------------------------------------------------------

void VerticalGradientFill(HDC DC, const TRect& R, TColor C1, TColor C2) {
  if (!DC) return;
  // Taken in 64 bits because the difference of two extreme coordinates does not fit an int.
  const int64_t n = int64_t(R.Bottom) - R.Top;
  if (n <= 0 || R.Right <= R.Left) return;
  const COLORREF a = ResolvedRGB(C1), b = ResolvedRGB(C2);
  if (a == b) {
    FillRectColor(DC, R, a);
    return;
  }
  // Limits the loop to rows the canvas can show, with a row to spare at each end. The colour is
  // still computed from the distance to R.Top, so clipping does not shift the gradient.
  const int first = ClampLow(R.Top, -1), last = ClampHigh(R.Bottom, DC->Height() + 1);
  for (int y = first; y < last; ++y) {
    const int64_t i = int64_t(y) - R.Top;
    COLORREF c = a;
    // A single row keeps the first colour; without this test the division by n - 1 would be a
    // division by zero.
    if (n > 1) {
      int ch[3];
      for (int k = 0; k < 3; ++k) {
        const int c1 = Channel(a, 8 * k), c2 = Channel(b, 8 * k);
        // With c1 = 100, c2 = 200 and n = 5 the rows get 100, 125, 150, 175 and 200. Dividing by n
        // - 1 rather than n is what makes the last row reach C2 exactly.
        ch[k] = ClampChannel(c1 + (int64_t(c2 - c1) * i) / (n - 1));
      }
      c = RGB(ch[0], ch[1], ch[2]);
    }
    FillRectColor(DC, TRect{R.Left, y, R.Right, y + 1}, c);
  }
}

// Gives the colour of band i out of n for a gradient made of two straight slopes that meet near
// the middle. Bend, out of 40, says how far the middle colour lies from C1 towards C2: 20 makes
// one even slope, a smaller value stays near C1 for longer.
TColor MidpointGradientBand(TColor C1, TColor C2, int n, int i, int Bend) {
  const COLORREF a = ResolvedRGB(C1), b = ResolvedRGB(C2);
  int ch[3];
  const int h = n / 2;
  for (int k = 0; k < 3; ++k) {
    const int64_t c1 = Channel(a, 8 * k), c2 = Channel(b, 8 * k);
    // For c1 = 0, c2 = 200 and Bend = 10 the middle value m is 50.
    const int64_t m = c1 + (c2 - c1) * Bend / 40;
    int64_t v;
    // The middle band gets m exactly. The test also catches n of 1, where both h and n - 1 are
    // zero and could not be divided by.
    if (n <= 1 || i == h) {
      v = m;
    } else if (i < h) {
      // q is where the first slope would end if it ran on over the whole length. With m = 50 and n
      // = 10, h is 5 and q is 100, so band 4 gets 100 * 4 / 9 = 44. Dividing by h is possible here
      // because i < h means h is at least 1.
      const int64_t q = c1 + (m - c1) * n / h;
      v = c1 + (q - c1) * i / (n - 1);
    } else {
      // m2 is where the second slope would have started at band 0. With m = 50 and c2 = 200 it is
      // -100, so of 10 bands number 6 gets -100 + 300 * 6 / 9 = 100 and number 9 gets 200.
      const int64_t m2 = 2 * m - c2;
      v = m2 + (c2 - m2) * i / (n - 1);
    }
    // m2 may lie below 0 or above 255, and a Bend outside 0 to 40 can push the result out of range
    // too, so the clamp must come before the byte is packed.
    ch[k] = ClampChannel(v);
  }
  return RGB(ch[0], ch[1], ch[2]);
}

// Fills R with one-pixel bands, columns when AlongX is set and rows otherwise, and takes each
// colour from MidpointGradientBand. Two equal end colours are painted as a single fill.
void MidpointGradientFill(HDC DC, const TRect& R, TColor C1, TColor C2, bool AlongX, int Bend) {
  if (!DC || IsRectEmpty(R)) return;
  const COLORREF a = ResolvedRGB(C1), b = ResolvedRGB(C2);
  if (a == b) {
    FillRectColor(DC, R, a);
    return;
  }
  const int64_t n64 = AlongX ? int64_t(R.Right) - R.Left : int64_t(R.Bottom) - R.Top;
  // The length is capped so that it fits an int with room to spare, however large the rectangle
  // is.
  const int n = int(std::min<int64_t>(n64, INT32_MAX / 2));
  const int start = AlongX ? R.Left : R.Top;
  const int lo = ClampLow(start, -1);
  const int hi = ClampHigh(int64_t(start) + n, (AlongX ? DC->Width() : DC->Height()) + 1);
  for (int p = lo; p < hi; ++p) {
    // The band index counts from the true start of R, not from the clipped loop start, so a partly
    // visible rectangle shows the matching part of its gradient.
    const TColor c = MidpointGradientBand(a, b, n, int(int64_t(p) - start), Bend);
    const TRect band = AlongX ? TRect{p, R.Top, p + 1, R.Bottom} : TRect{R.Left, p, R.Right, p + 1};
    FillRectColor(DC, band, c);
  }
}

// ---- The pattern theme ------------------------------------------------------------------------------

TZVXOfficeXPPattern::TZVXOfficeXPPattern(const std::string& Name, TClassGlyphs& Glyphs)
    : TZVXCustomTheme(Name), glyphs_(Glyphs) {
  // Paired with the Release in the destructor; together they keep the shared glyph list loaded
  // while a theme that uses it exists.
  glyphs_.Acquire();
}

TZVXOfficeXPPattern::~TZVXOfficeXPPattern() { glyphs_.Release(); }

// Settles the colour of an item on an embedded toolbar. A selected button has a clWindowFrame
// frame even when the table offers another colour. Otherwise the table colour stands, and where it
// is clNone the fill becomes the face colour and the frame clBtnShadow. Text keeps clNone.
TColor TZVXOfficeXPPattern::EmbeddedColor(const TZVXItemInfo& Item, int Part, TColor Raw, bool ButtonPart) const {
  if (ButtonPart && Part == kPartFrame && Item.Selected) return clWindowFrame;
  if (Raw != clNone) return Raw;
  if (Part == kPartFill) return FaceColor();
  if (Part == kPartFrame) return clBtnShadow;
  return Raw;
}

// Colour of a part as the item as a whole shows it: popup menu lines read the menu table, the rest
// read the button table. A part out of range gives clNone, so the tables are not indexed with it.
TColor TZVXOfficeXPPattern::ItemStateColor(const TZVXItemInfo& Item, int Part) const {
  if (Part < 0 || Part >= kParts) return clNone;
  if (IsPopupMenuLine(Item)) return MenuItemColor(MenuItemStateRow(Item), Part);
  const TColor c = ButtonColor(ButtonStateRow(Item), Part, 0);
  return IsEmbeddedToolbar(Item.ViewType) ? EmbeddedColor(Item, Part, c, false) : c;
}

// Unlike ItemStateColor this reads the button table even for a popup menu line. The check box and
// the image background inside a menu are coloured as buttons through it.
TColor TZVXOfficeXPPattern::ButtonPartColor(const TZVXItemInfo& Item, int Part, int Index) const {
  if (Part < 0 || Part >= kParts) return clNone;
  const TColor c = ButtonColor(ButtonStateRow(Item), Part, Index);
  return IsEmbeddedToolbar(Item.ViewType) ? EmbeddedColor(Item, Part, c, true) : c;
}

// ---- Queries ----

TPoint TZVXOfficeXPPattern::QueryImageOffset(Canvas&, const TZVXItemInfo& ItemInfo, const TImageList* ImageList) {
  return PatternImageOffset(ItemInfo, ImageList);
}

TColor TZVXOfficeXPPattern::QueryItemColor(const TZVXItemInfo& ItemInfo) {
  const TColor c = ItemStateColor(ItemInfo, kPartFill);
  // clNone means the item has no fill of its own, so the view behind it shows and its colour is
  // the answer.
  return c == clNone ? QueryViewColor(ItemInfo.ViewType) : c;
}

TColor TZVXOfficeXPPattern::QueryItemTextColor(const TZVXItemInfo& ItemInfo) {
  return ItemStateColor(ItemInfo, kPartText);
}

TColor TZVXOfficeXPPattern::QueryItemImageBackground(const TZVXItemInfo& ItemInfo) {
  // Uses the button fill, not the menu line fill. PaintImage relies on this colour to decide
  // whether the image stands on a dark ground.
  const TColor c = ButtonPartColor(ItemInfo, kPartFill, 0);
  return c == clNone ? QueryViewColor(ItemInfo.ViewType) : c;
}

void TZVXOfficeXPPattern::QueryMargins(int32_t MarginId, TZVXMargins& Margins) {
  PatternQueryMargins(MarginId, Margins);
}

int32_t TZVXOfficeXPPattern::QueryPopupShadowType() { return PSH_EXCLUDEPARENT; }

void TZVXOfficeXPPattern::QueryViewBorder(int32_t ViewType, TPoint& Border) {
  PatternQueryViewBorder(ViewType, Border);
}

TColor TZVXOfficeXPPattern::QueryViewColor(int32_t ViewType) {
  if (ViewType & VT_TOOLBAR) return IsMenuStrip(ViewType) ? MenuBarColor() : FaceColor();
  // HasAllBits asks for the complete PVT_LISTBOX value; a plain & would also accept a popup that
  // shares just some of its bits.
  if (ViewType & VT_POPUP) return HasAllBits(ViewType, PVT_LISTBOX) ? clWindow : PopupColor();
  if (ViewType & VT_DOCKPANEL) return PanelColor();
  return clBtnFace;
}

void TZVXOfficeXPPattern::QueryViewMargins(int32_t, TZVXMargins& Margins) { Margins = TZVXMargins{}; }

int32_t TZVXOfficeXPPattern::QueryIntegerMetric(int32_t Id) { return PatternQueryIntegerMetric(Id); }

bool TZVXOfficeXPPattern::QueryBooleanMetric(int32_t Id) {
  return Id == BMT_POPUP_OVERLAPS_PARENT || Id == BMT_EDIT_MENU_FULL_SELECT || Id == BMT_SOLID_TOOLBAR_CLIENT;
}

// ---- Item painting ----

void TZVXOfficeXPPattern::PaintBackgnd(Canvas& Canvas, TRect, TRect ARect, TRect ClipRect, TColor AColor,
                                       bool Transparent, int32_t) {
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  // A transparent item leaves the pixels beneath it as they are.
  if (Transparent) return;
  TRect R;
  // Just the overlap of the item and the clip rectangle is filled; with no overlap there is
  // nothing to paint.
  if (!IntersectRect(R, ARect, ClipRect)) return;
  FillRectColor(Canvas.Handle(), R, AColor);
}

// Paints frame and fill from the button table, then the arrow if this is the right half of a split
// button. In design mode an unselected item gets a plain mixed-colour frame and no fill, so what
// lies beneath stays visible.
void TZVXOfficeXPPattern::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  // The design frame of an arrow part starts one pixel left of ARect.
  TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect);
  TRect R = ARect;
  HDC DC = Canvas.Handle();
  if ((ItemInfo.ItemOptions & IO_DESIGNING) && !ItemInfo.Selected) {
    if (ItemInfo.ComboPart == cpSplitRight) R.Left -= 1;
    FrameRectColor(DC, R, NearestColor(WeightMix(clBtnShadow, clBtnFace, 100)), false);
  } else {
    // The last argument makes FrameRectColor move R inside the frame it has drawn, so the fill
    // that follows does not cover the frame.
    FrameRectColor(DC, R, ButtonPartColor(ItemInfo, kPartFrame), true);
    // While the popup is open the left half fills over its own right frame column, so no line
    // divides it from the arrow. An ARect from 0 to 20 has its inside at 1 to 19, and the fill
    // then runs to 20. The right half does the same with its left column in each filled state.
    if (ItemInfo.ComboPart == cpSplitLeft && ItemInfo.IsPopupParent) R.Right += 1;
    if (ItemInfo.ComboPart == cpSplitRight) R.Left -= 1;
    FillRectColor(DC, R, ButtonPartColor(ItemInfo, kPartFill));
  }
  if (ItemInfo.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, ItemInfo);
}

// Uses ItemStateColor, so a popup menu line is framed and filled from the menu table, while
// PaintButton on the same item would use the button table.
void TZVXOfficeXPPattern::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrame, ARect);
  TRect R = ARect;
  HDC DC = Canvas.Handle();
  FrameRectColor(DC, R, ItemStateColor(ItemInfo, kPartFrame), true);
  FillRectColor(DC, R, ItemStateColor(ItemInfo, kPartFill));
}

void TZVXOfficeXPPattern::PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                       const std::string& Caption, unsigned Format, bool Rotated) {
  TZVXClipGuard clip(Canvas, *this, slPaintCaption, ARect);
  TRect R = ARect;
  // A clear brush keeps the text background unpainted. It must be set before Handle() is called,
  // and the style is left at bsSolid at the end, whatever it was before.
  Canvas.Brush.Style = bsClear;
  // The caller can force a text colour by setting one; clNone asks for the colour of the item's
  // state. The resolved colour is not put back here, so clNone must be set again before a caption
  // that should follow another item's state.
  if (Canvas.Font.Color == clNone) Canvas.Font.Color = ItemStateColor(ItemInfo, kPartText);
  HDC DC = Canvas.Handle();
  if (Rotated)
    DrawRotatedCaption(DC, Caption, R, Format);
  else
    DrawTextA(DC, Caption.c_str(), int(Caption.size()), R, Format);
  Canvas.Brush.Style = bsSolid;
}

void TZVXOfficeXPPattern::PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintCheckMark, ARect);
  const TRect R = ARect;
  // For a 13 by 13 area at the origin X is 5 and Y is 7. The tick then runs from (3, 5) down to
  // (5, 7) and up to (9, 3), and comes back one pixel lower, which makes its stroke two pixels
  // thick.
  const int X = (R.Left + R.Right) / 2 - 1, Y = (R.Top + R.Bottom) / 2 + 1;
  const TColor C = ButtonPartColor(ItemInfo, kPartText);
  Canvas.Pen.Style = psSolid;
  if (ItemInfo.ItemOptions & IO_RADIO) {
    // A soft-edged dot: a lighter outline first, then the dot itself.
    Canvas.Pen.Color = WeightMix(C, FaceColor(), 200);
    Canvas.RoundRect(X - 2, Y - 4, X + 4, Y + 2, 2, 2);
    Canvas.Pen.Color = C;
    Canvas.Brush.Bitmap = nullptr;
    Canvas.Brush.Color = C;
    Canvas.Brush.Style = bsSolid;
    // Same bounds as the lighter shape but rounder corners, so the first shape stays visible just
    // at the corners.
    Canvas.RoundRect(X - 2, Y - 4, X + 4, Y + 2, 6, 6);
  } else {
    Canvas.Pen.Color = C;
    Canvas.Polyline({{X - 2, Y - 2}, {X, Y}, {X + 4, Y - 4}, {X + 4, Y - 3}, {X, Y + 1}, {X - 2, Y - 1}, {X - 2, Y - 2}});
  }
}

void TZVXOfficeXPPattern::PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintDropDownArrow, ARect);
  const TRect R = ARect;
  // For an area of 8 by 20 at the origin X is 4 and Y is 9, giving a triangle from (2, 9) and (6,
  // 9) down to (4, 11). On a vertical toolbar the arrow points left instead.
  const int X = (R.Left + R.Right) / 2, Y = (R.Top + R.Bottom) / 2 - 1;
  const TColor C = ItemStateColor(ItemInfo, kPartText);
  if (ItemInfo.IsVertical)
    FillPolygon(Canvas, {{X, Y + 2}, {X, Y - 2}, {X - 2, Y}}, C);
  else
    FillPolygon(Canvas, {{X - 2, Y}, {X + 2, Y}, {X, Y + 2}}, C);
}

void TZVXOfficeXPPattern::PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintChevron, ARect);
  // The button must be painted first, as its fill would cover the glyph.
  PaintButton(Canvas, ARect, ItemInfo);
  TRect G = ARect;
  const TColor C = ItemStateColor(ItemInfo, kPartText);
  HDC DC = Canvas.Handle();
  if (!ItemInfo.IsVertical) {
    G.Top += 4;
    G.Bottom = G.Top + 5;
    DrawMonoPattern(DC, G, 8, 5, kChevronRightPattern, C);
  } else {
    // The glyph strip is 5 pixels wide and leaves 4 free at the right: a right edge of 30 gives 21
    // to 26. This matches the 4 pixels left free at the top in the horizontal case.
    G.Left = G.Right - 9;
    G.Right = G.Left + 5;
    DrawMonoPattern(DC, G, 5, 8, kChevronDownPattern, C);
  }
}

// Works from the outside in: the state frame and fill, then the window-coloured text area over it,
// and last the button on the right, if it has a width.
void TZVXOfficeXPPattern::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                         const TZVXEditInfo& EditInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintEditFrame, ARect);
  PaintFrame(Canvas, ARect, ItemInfo);
  const int W = QueryIntegerMetric(IMT_EDIT_FRAME_WIDTH);
  TRect R = ARect;
  InflateRect(R, -W, -W);
  HDC DC = Canvas.Handle();
  const bool embedded = IsEmbeddedToolbar(ItemInfo.ViewType);
  if (!ItemInfo.Enabled && !embedded) FrameRectColor(DC, R, ButtonColor(kBtnDisabled, kPartText), false);
  // The text area runs 2 pixels under the button. With ARect from 0 to 100, a frame of 1 and a
  // button of 14 it ends at 87, while the button starts at 85. The button is painted later and so
  // lies on top.
  if (EditInfo.RightBtnWidth > 0) R.Right -= EditInfo.RightBtnWidth - 2;
  if (ItemInfo.Enabled) {
    // An enabled edit field outside a toolbar whose state has no frame colour gets two
    // face-coloured frames, one around the text area and one a pixel inside ARect. It would
    // otherwise have no visible edge.
    const bool noFrame = !(ItemInfo.ViewType & VT_TOOLBAR) && ItemStateColor(ItemInfo, kPartFrame) == clNone;
    FrameRectColor(DC, R, noFrame ? EditFaceFrameColor() : clWindow, false);
    InflateRect(R, -1, -1);
    FillRectColor(DC, R, clWindow);
    if (noFrame) {
      TRect O = ARect;
      InflateRect(O, -1, -1);
      FrameRectColor(DC, O, EditFaceFrameColor(), false);
    }
  } else {
    InflateRect(R, -1, -1);
  }
  if (EditInfo.RightBtnWidth > 0) {
    TRect B = ARect;
    InflateRect(B, -W, -W);
    B.Left = B.Right - EditInfo.RightBtnWidth;
    // PaintEditButton changes Pushed while it paints a spin button, so it is given a copy and the
    // const item stays untouched.
    TZVXItemInfo item = ItemInfo;
    PaintEditButton(Canvas, B, item, EditInfo.RightButton);
  }
}

void TZVXOfficeXPPattern::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                                          const TZVXEditBtnInfo& ButtonInfo) {
  // The button covers its frame: ARect extended by 1 up, down and right, and
  // the divider of a resting toolbar button lies one pixel left of ARect.
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  TRect R = ARect;
  // An ARect of 85 to 99 across and 1 to 21 down becomes 85 to 100 and 0 to 22, which takes in the
  // edit field's own frame on three sides.
  InflateRect(R, 1, 1);
  R.Left += 1;
  const bool embedded = IsEmbeddedToolbar(ItemInfo.ViewType);
  const bool toolbarView = (ItemInfo.ViewType & VT_TOOLBAR) != 0;
  const int32_t state = ButtonInfo.ButtonState;
  if (ButtonInfo.ButtonType == EBT_DROPDOWN) {
    if (!(state & EBDS_DISABLED)) {
      if ((state & (EBDS_PRESSED | EBDS_HOT)) || embedded) {
        PaintButton(Canvas, R, ItemInfo);
      } else if (toolbarView) {
        // A resting toolbar button goes back to the smaller rectangle, which also centres the
        // arrow drawn below on ARect.
        R = ARect;
        HDC DC = Canvas.Handle();
        FrameRectColor(DC, R, clWindow, false);
        LineColor(DC, R.Left - 1, R.Top, R.Left - 1, R.Bottom, clWindow);
      }
    }
    PaintDropDownArrow(Canvas, R, ItemInfo);
  } else if (ButtonInfo.ButtonType == EBT_SPIN) {
    // Each half is painted with Pushed set to its own pressed state; the
    // caller's value comes back however this ends.
    struct Restore {
      TZVXItemInfo& item;
      bool saved;
      ~Restore() { item.Pushed = saved; }
    } restore{ItemInfo, ItemInfo.Pushed};
    auto half = [&](TRect H, bool upper) {
      // Must be set before anything in this half is painted: PaintButton and ItemStateColor both
      // pick their row from Pushed, so it makes one half look pressed and the other not.
      ItemInfo.Pushed = (state & (upper ? EBSS_UP : EBSS_DOWN)) != 0;
      if (!(state & EBSS_DISABLED)) {
        if (ItemInfo.Pushed || (state & EBSS_HOT) || embedded) {
          PaintButton(Canvas, H, ItemInfo);
        } else if (toolbarView) {
          // A resting half gives up the enlarged outer edges and returns to ARect there, but keeps
          // its inner edge, where the two halves meet.
          H.Left = ARect.Left;
          H.Right = ARect.Right;
          if (upper)
            H.Top = ARect.Top;
          else
            H.Bottom = ARect.Bottom;
          HDC DC = Canvas.Handle();
          TRect F = H;
          FrameRectColor(DC, F, clWindow, false);
          LineColor(DC, H.Left - 1, H.Top, H.Left - 1, H.Bottom, clWindow);
        }
      }
      const TColor C = ItemStateColor(ItemInfo, kPartText);
      if (upper) {
        const int X = (H.Left + H.Right) / 2, Y = (H.Top + H.Bottom - 1) / 2;
        FillPolygon(Canvas, {{X - 2, Y + 1}, {X + 2, Y + 1}, {X, Y - 1}}, C);
      } else {
        const int X = (H.Left + H.Right) / 2, Y = (H.Top + H.Bottom) / 2;
        FillPolygon(Canvas, {{X - 2, Y - 1}, {X + 2, Y - 1}, {X, Y + 1}}, C);
      }
    };
    TRect U = R;
    // Rounded up here and down for the lower half, so with an odd height the two share a row: 0 to
    // 21 gives 0 to 11 and 10 to 21. An even height of 22 splits at 11 with no overlap.
    U.Bottom = (R.Top + R.Bottom + 1) / 2;
    half(U, true);
    TRect D = R;
    D.Top = (R.Top + R.Bottom) / 2;
    half(D, false);
  }
}

void TZVXOfficeXPPattern::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                     const TImageList* ImageList, int32_t ImageIndex) {
  // A lifted hot image stands one pixel up and left of ARect, its second
  // shade one pixel down and right.
  TZVXClipGuard clip(Canvas, *this, slPaintImage, ARect);
  if (!ImageList) return;
  TRect R = ARect;
  const TColor back = QueryItemImageBackground(ItemInfo);
  // An unknown background counts as light.
  const bool dark = back != clNone && ColorLuma(back) < 80;
  // Handled first and left at once, so a disabled image is not lifted or tinted even if the item
  // is hovered or selected.
  if (!ItemInfo.Enabled) {
    if (dark)
      DrawListImageSilhouette(Canvas, R, ImageList, ImageIndex, clBtnShadow);
    else
      DrawListImageShade(Canvas, R, ImageList, ImageIndex, 0);
    return;
  }
  if (ItemInfo.Selected || ItemInfo.Pushed || Hovered(ItemInfo)) {
    if (!ItemInfo.Selected && (!ItemInfo.Pushed || ItemInfo.IsPopupParent)) {
      // A lifted hot image: its shade below and to the right, the image one
      // pixel up and left.
      DrawListImageShade(Canvas, R, ImageList, ImageIndex, 1);
      OffsetRect(R, 1, 1);
      DrawListImageShade(Canvas, R, ImageList, ImageIndex, 1);
      // Undoes the shade's offset of 1 and goes one pixel further, leaving R at (-1, -1) from
      // ARect, the same distance PatternImageOffset reports for a lifted image.
      OffsetRect(R, -2, -2);
    }
    DrawListImage(Canvas, R, ImageList, ImageIndex, dark);
    return;
  }
  // Resting images are softened towards the window colour, so that the full colours appear on
  // hover. That is skipped on a dark ground, with a white button face and on low colour displays,
  // where the image is drawn plainly.
  if (!dark && !WhiteButtonFace && !LowColorDisplay)
    DrawListImageTinted(Canvas, R, ImageList, ImageIndex, clWindow, 178);
  else
    DrawListImage(Canvas, R, ImageList, ImageIndex, dark);
}

void TZVXOfficeXPPattern::PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                         unsigned ButtonKind) {
  TZVXClipGuard clip(Canvas, *this, slPaintMDIButton, ARect);
  TRect R = ARect;
  PaintButton(Canvas, R, ItemInfo);
  // Shortens the area by one row for centring the glyph; the button itself has already been
  // painted at full height.
  R.Bottom -= 1;
  int glyph;
  switch (ButtonKind) {
    case DFCS_CAPTIONCLOSE: glyph = kGlyphClose; break;
    case DFCS_CAPTIONMIN: glyph = kGlyphMinimize; break;
    case DFCS_CAPTIONRESTORE: glyph = kGlyphRestore; break;
    default: return;  // no glyph for maximise or unknown kinds
  }
  // The glyph list may be missing; the button is then left without a symbol.
  if (GlyphList()) DrawMonoImageCentered(Canvas.Handle(), R, GlyphList(), glyph, ItemStateColor(ItemInfo, kPartText));
}

void TZVXOfficeXPPattern::PaintImageColumn(Canvas& Canvas, const TRect& Strip) {
  // The bitmap is cleared first because a brush with a pattern bitmap would paint that pattern
  // instead of the colour.
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Color = FaceColor();
  Canvas.Brush.Style = bsSolid;
  Canvas.FillRect(Strip);
}

void TZVXOfficeXPPattern::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItemFrame, ARect);
  TRect R = ARect;
  // The image column goes down first so that the item's own frame and fill lie over it. With a
  // PopupMargin of 20 it is 22 pixels wide. A toolbox has no such column and uses the full width,
  // where a menu line is drawn in by one pixel at each side.
  if (!IsToolbox(ItemInfo.ViewType)) {
    PaintImageColumn(Canvas, TRect{R.Left, R.Top, R.Left + ItemInfo.PopupMargin + 2, R.Bottom});
    R = TRect{ARect.Left + 1, R.Top, ARect.Right - 1, R.Bottom};
  }
  PaintFrame(Canvas, R, ItemInfo);
}

void TZVXOfficeXPPattern::PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItem, ARect);
  // A second, tighter clip to ARect. It sits in an optional so that it can be lifted for the
  // submenu arrow alone and then put back.
  std::optional<TZVXClipGuard> inside(std::in_place, Canvas, ARect);
  PaintMenuItemFrame(Canvas, ARect, ItemInfo);
  const TColor T = ItemStateColor(ItemInfo, kPartText);
  const int M = GetSystemMetrics(SM_CXMENUCHECK);
  HDC DC = Canvas.Handle();
  if (ItemInfo.ItemOptions & IO_COMBO) {
    // With a check mark width of 13 and a right edge of 100 the dividing line stands at 86. Its
    // colour follows the text when disabled and the item frame under the mouse; keyboard hover
    // counts as resting here.
    const int X = ARect.Right - M - 1;
    TColor c;
    if (!ItemInfo.Enabled)
      c = T;
    else if (ItemInfo.HoverKind == hkMouseHover)
      c = ItemStateColor(ItemInfo, kPartFrame);
    else
      c = MenuSplitLineColor();
    if (c != clNone) LineColor(DC, X, ARect.Top + 1, X, ARect.Bottom - 1, c);
  }
  if (ItemInfo.ItemOptions & IO_SUBMENUITEM) {
    // Placed at half the bottom coordinate: items are painted at their own
    // origin, so the arrow may stand above or below the line.
    const int Y = ARect.Bottom / 2;
    const int X = ARect.Right - (2 * M) / 3 - 1;
    // The arrow may reach outside ARect, so the tight clip has to go before it is drawn; the outer
    // guard stays in force.
    inside.reset();
    PolygonColor(DC, {{X, Y - 3}, {X, Y + 3}, {X + 3, Y}}, T, T);
    inside.emplace(Canvas, ARect);
  }
  // Paints the box behind the check mark or image in button colours, after the line's own fill so
  // that it stays visible on a hot line. With a left edge of 0 and a margin of 20 it spans 2 to
  // 20. A disabled line gets no box.
  if (ItemInfo.Selected && ItemInfo.Enabled) {
    TRect B{ARect.Left + 1, ARect.Top, ARect.Left + 1 + ItemInfo.PopupMargin, ARect.Bottom};
    InflateRect(B, -1, -1);
    FrameRectColor(DC, B, ButtonPartColor(ItemInfo, kPartFrame), true);
    FillRectColor(DC, B, ButtonPartColor(ItemInfo, kPartFill));
  }
}

void TZVXOfficeXPPattern::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  TRect R = ARect;
  HDC DC = Canvas.Handle();
  FrameRectColor(DC, R, Hot ? ButtonColor(kBtnHot, kPartFrame) : ScrollButtonFrameColor(), false);
  InflateRect(R, -1, -1);
  FillRectColor(DC, R, Hot ? ButtonColor(kBtnHot, kPartFill) : ScrollButtonFillColor());
  const int X = (R.Left + R.Right) / 2, Y = (R.Top + R.Bottom) / 2;
  // The arrow is three quarters of the smaller half-extent. A 16 by 12 button has an inside of 1
  // to 15 by 1 to 11, so X is 8, Y is 6 and S is 3 * 5 / 4 = 3.
  const int S = (3 * SmallerOf(X - R.Left, Y - R.Top)) / 4;
  const TColor C = Hot ? ButtonColor(kBtnHot, kPartText) : ButtonColor(kBtnNormal, kPartText);
  switch (ButtonType) {
    case PSB_UP: {
      const int Y2 = Y + S / 2;
      PolygonColor(DC, {{X + S, Y2}, {X, Y2 - S}, {X - S, Y2}}, C, C);
      break;
    }
    case PSB_DOWN: {
      // Taking one off the sum makes the down arrow fill the same rows as the up arrow: in the 16
      // by 12 button both cover rows 4 to 7. The right arrow does the same with columns.
      const int Y2 = (R.Top + R.Bottom - 1) / 2 - S / 2;
      PolygonColor(DC, {{X + S, Y2}, {X, Y2 + S}, {X - S, Y2}}, C, C);
      break;
    }
    case PSB_LEFT: {
      const int X2 = X + S / 2;
      PolygonColor(DC, {{X2, Y + S}, {X2 - S, Y}, {X2, Y - S}}, C, C);
      break;
    }
    case PSB_RIGHT: {
      const int X2 = (R.Left + R.Right - 1) / 2 - S / 2;
      PolygonColor(DC, {{X2, Y + S}, {X2 + S, Y}, {X2, Y - S}}, C, C);
      break;
    }
    default: break;
  }
}

void TZVXOfficeXPPattern::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                                         bool) {
  TZVXClipGuard clip(Canvas, *this, slPaintSeparator, ARect);
  TRect R = ARect;
  if (Horizontal) {
    TColor color = SeparatorColor();
    if (!(ItemInfo.ItemOptions & IO_TOOLBARSTYLE) && !IsToolbox(ItemInfo.ViewType)) {
      // The image column's right edge is measured from x = 0: popup lines
      // are painted at their own origin.
      PaintImageColumn(Canvas, TRect{R.Left, R.Top, ItemInfo.PopupMargin + 2, R.Bottom});
      // The line starts 7 pixels right of the image column when R.Left is 0: a margin of 20 gives
      // a column up to 22 and a line from 29.
      R.Left += ItemInfo.PopupMargin + 9;
      color = MenuSeparatorColor();
    }
    const int Y = (R.Top + R.Bottom) / 2;
    // A disabled separator is a plain gap: the image column is still painted, but no line is
    // drawn.
    if (ItemInfo.Enabled) LineColor(Canvas.Handle(), R.Left, Y, R.Right, Y, color);
  } else if (ItemInfo.Enabled) {
    const int X = (R.Left + R.Right) / 2;
    LineColor(Canvas.Handle(), X, R.Top, X, R.Bottom, SeparatorColor());
  }
}

// Draws a check box or radio button from colours the caller has chosen; other kinds draw nothing.
// A mixed check box shows the tick as well, while a radio button reacts to FCS_CHECKED alone.
void TZVXOfficeXPPattern::PaintCheckGlyph(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, TColor Frame,
                                          const GdiBrush& FillBrush, TColor Mark) {
  HDC DC = Canvas.Handle();
  if (Kind == FCK_CHECKBOX) {
    InflateRect(R, -1, -1);
    FrameRectColor(DC, R, Frame, true);
    FillRect(DC, R, FillBrush);
    InflateRect(R, 1, 1);
    if (State & (FCS_CHECKED | FCS_MIXED)) {
      const int X = (R.Left + R.Right) / 2 - 1, Y = (R.Top + R.Bottom) / 2 + 1;
      PolygonColor(DC, {{X - 2, Y}, {X, Y + 2}, {X + 4, Y - 2}, {X + 4, Y - 4}, {X, Y}, {X - 2, Y - 2}, {X - 2, Y}},
                   Mark, Mark);
    }
  } else if (Kind == FCK_RADIOBUTTON) {
    InflateRect(R, -1, -1);
    // The original pen and brush are kept here and put back at the end. The mark selects its own
    // pen and brush over the frame's, so these two saved values are enough.
    GdiPen oldPen = SelectObject(DC, MakePen(Frame));
    GdiBrush oldBrush = SelectObject(DC, FillBrush);
    Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom);
    if (State & FCS_CHECKED) {
      // A 13 pixel control has its circle at 1 to 12, and the dot at 4 to 9.
      InflateRect(R, -3, -3);
      SelectObject(DC, MakePen(Mark));
      SelectObject(DC, MakeBrush(Mark));
      Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom);
    }
    SelectObject(DC, oldBrush);
    SelectObject(DC, oldPen);
  }
}

void TZVXOfficeXPPattern::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  TColor frame, mark;
  // Starts as a brush without colour, which the disabled and the plain state keep; the other
  // states replace it.
  GdiBrush fill = MakeBrush(clNone);
  if (State & FCS_DISABLED) {
    frame = clBtnShadow;
  } else if (State & FCS_PUSHED) {
    frame = ButtonColor(kBtnPushed, kPartFrame);
    fill = MakeBrush(ButtonColor(kBtnPushed, kPartFill));
  } else if (State & FCS_HOT) {
    frame = ButtonColor(kBtnHot, kPartFrame);
    fill = MakeBrush(ButtonColor(kBtnHot, kPartFill));
  } else if (State & FCS_MIXED) {
    // Reached just when the box is not hot. A hot mixed box takes the hot frame and fill but still
    // gets the shadow-coloured mark chosen below.
    frame = clBtnShadow;
    fill = MakeCheckerBrush(clWindow, clBtnFace);
  } else {
    frame = clBtnShadow;
  }
  // The mark tests the mixed state before the hot one.
  if (State & FCS_DISABLED)
    mark = ButtonColor(kBtnDisabled, kPartText);
  else if (State & FCS_PUSHED)
    mark = ButtonColor(kBtnPushed, kPartText);
  else if (State & FCS_MIXED)
    mark = clBtnShadow;
  else if (State & FCS_HOT)
    mark = ButtonColor(kBtnHot, kPartText);
  else
    mark = ButtonColor(kBtnNormal, kPartText);
  PaintCheckGlyph(Canvas, R, Kind, State, frame, fill, mark);
}

// ---- Frames, bars and non-client areas ----

void TZVXOfficeXPPattern::PaintDock(Canvas&, TRect, TRect, int32_t) {}

// One row of the button table supplies frame, fill and cross, so toolbars and dock panels show the
// same close button for the same state.
void TZVXOfficeXPPattern::PaintCloseButton(Canvas& Canvas, TRect B, int Row) {
  HDC DC = Canvas.Handle();
  FrameRectColor(DC, B, ButtonColor(Row, kPartFrame), true);
  FillRectColor(DC, B, ButtonColor(Row, kPartFill, 0));
  DrawMonoPattern(DC, B, 8, 7, kCloseCross8x7Pattern, ButtonColor(Row, kPartText));
}

void TZVXOfficeXPPattern::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  // The canvas brush is an input: its colour is the toolbar's background. It is read now because
  // the code below overwrites pen and brush.
  const TColor BC = Canvas.Brush.Color;
  const TBrushStyle BS = Canvas.Brush.Style;
  if (ToolbarInfo.BorderStyle == bsSingle) {
    const int luma = ColorLuma(clBtnFace);
    // A menu strip gets the solid rounded border in every colour mode. Other toolbars get it at a
    // face brightness from 50 to 254 outside low colour, and a dotted border otherwise.
    const bool rounded = IsMenuStrip(ToolbarInfo.ViewType) || (!LowColorDisplay && luma >= 50 && luma <= 254);
    if (rounded) {
      InflateRect(R, -1, -1);
      // The pen also draws on the polygon's right and bottom coordinates, so both are pulled in by
      // one to keep the outline inside.
      R.Right -= 1;
      R.Bottom -= 1;
      const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
      Canvas.Pen.Color = BC;
      Canvas.Pen.Style = psSolid;
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = BC;
      Canvas.Brush.Style = BS;
      // An octagon whose corner pixels stay unpainted.
      Canvas.Polygon({{L + 1, T}, {Rt - 1, T}, {Rt, T + 1}, {Rt, B - 1}, {Rt - 1, B}, {L + 1, B}, {L, B - 1}, {L, T + 1}});
      Canvas.Brush.Style = bsSolid;
      // Moves R inside the outline. From 0, 0, 100, 30 it is now 2, 2, 98, 28, and the common step
      // below makes it 3, 3, 97, 27.
      R.Left += 1;
      R.Top += 1;
    } else {
      const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
      Canvas.Brush.Bitmap = AllocPatternBitmap(FaceColor(), ButtonColor(kBtnDisabled, kPartText));
      // Four strips rather than one frame, so that the corner pixels stay unpainted.
      Canvas.FillRect(TRect{L + 1, T, Rt - 1, T + 1});
      Canvas.FillRect(TRect{L + 1, B - 1, Rt - 1, B});
      Canvas.FillRect(TRect{L, T + 1, L + 1, B - 1});
      Canvas.FillRect(TRect{Rt - 1, T + 1, Rt, B - 1});
      InflateRect(R, -1, -1);
      // Must be cleared before the inside is filled, or the dots of the border would cover the
      // whole toolbar.
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = BC;
      Canvas.Brush.Style = bsSolid;
      Canvas.FillRect(R);
    }
  } else {
    InflateRect(R, -1, -1);
  }
  InflateRect(R, -1, -1);
  // The grip and the close button belong to dragging, so a toolbar that cannot be dragged ends
  // here.
  if (!ToolbarInfo.AllowDrag) return;
  const int G = GripSize(ToolbarInfo);
  const bool horizontal = !ToolbarInfo.IsVertical;
  // From here on R is just the grip strip at the left or top end, G pixels across.
  if (horizontal)
    R.Right = R.Left + G;
  else
    R.Bottom = R.Top + G;
  const bool c = (ToolbarInfo.CloseButtonState & CDBS_VISIBLE) != 0;
  HDC DC = Canvas.Handle();
  if (ToolbarInfo.GripStyle != GRIP_NONE) {
    static constexpr int offsets[2][3] = {{2, 0, 1}, {5, 0, 5}};
    const int style = ToolbarInfo.GripStyle == GRIP_SINGLE ? 2 : 0;
    // GRIP_SINGLE reads the third column and other visible styles the first. Without a close
    // button the offsets are 1 and 2; with one both are 5.
    const int o = offsets[c ? 1 : 0][style];
    TRect K = R;
    const TColor line = GripLineColor();
    if (horizontal) {
      K.Left += o;
      // Moves the grip below the close button. With G = 15 the button takes rows 0 to 13 of the
      // strip, and the first grip line comes at 13 + 3 = 16.
      if (c) K.Top += G - 2;
      K.Right = K.Left + 3;
      const int last = ClampHigh(int64_t(K.Bottom) - 3, DC->Height() + 2);
      for (int y = K.Top + 3; y < last; y += 2) LineColor(DC, K.Left, y, K.Right, y, line);
    } else {
      K.Top += o;
      if (c) K.Right -= G - 2;
      K.Bottom = K.Top + 3;
      const int last = ClampHigh(int64_t(K.Right) - 3, DC->Width() + 2);
      for (int x = K.Left + 3; x < last; x += 2) LineColor(DC, x, K.Top, x, K.Bottom, line);
    }
  }
  if (c) {
    TRect B = R;
    if (horizontal) {
      B.Right -= 1;
      // Makes the button a square one pixel smaller than the strip, at the top of a horizontal
      // toolbar. A vertical one has it at the right end, which is why the grip above is shortened
      // on that side.
      B.Bottom = B.Top + (B.Right - B.Left);
    } else {
      B.Bottom -= 1;
      B.Left = B.Right - (B.Bottom - B.Top);
    }
    PaintCloseButton(Canvas, B, CloseButtonRow(ToolbarInfo.CloseButtonState));
  }
}

void TZVXOfficeXPPattern::PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintPopupNCArea, R);
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = PopupBorderColor();
  Canvas.FrameRect(R);
  InflateRect(R, -1, -1);
  Canvas.Brush.Color = PopupColor();
  Canvas.FillRect(R);
  // The parent rectangle is compared with R directly, so it must be in the same coordinates. An
  // empty one means no parent, and the border stays closed.
  TRect P = PopupInfo.ParentItemRect;
  if (IsRectEmpty(P)) return;
  // Open the border where the parent item touches it.
  HDC DC = Canvas.Handle();
  const TColor pen = PopupOpeningColor();
  const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  // Keeps the opening between the popup's corners. In a popup 100 wide L is 1 and Rt is 99; a
  // parent from -5 to 150 is cut to 0 and 100, and the line runs from 1 up to 99, so border
  // columns 0 and 99 stay.
  auto clampX = [&] {
    if (L >= P.Left) P.Left = L - 1;
    if (Rt <= P.Right) P.Right = Rt + 1;
  };
  auto clampY = [&] {
    if (T >= P.Top) P.Top = T - 1;
    if (B <= P.Bottom) P.Bottom = B + 1;
  };
  // True when the parent's last row is the popup's top border row. The match must be exact: with a
  // gap or a deeper overlap the border is left whole.
  if (P.Bottom == T) {
    clampX();
    LineColor(DC, P.Left + 1, T - 1, P.Right - 1, T - 1, pen);
  } else if (P.Top == B) {
    clampX();
    LineColor(DC, P.Left + 1, P.Top, P.Right - 1, P.Top, pen);
  }
  if (P.Right == L) {
    clampY();
    LineColor(DC, L - 1, P.Top + 1, L - 1, P.Bottom - 1, pen);
  } else if (P.Left == Rt) {
    clampY();
    LineColor(DC, P.Left, P.Top + 1, P.Left, P.Bottom - 1, pen);
  }
}

void TZVXOfficeXPPattern::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintFloatingBorder, ARect);
  // As in PaintToolbarNCArea the brush colour is an input, here for the line between the frame and
  // the contents; it is read before the brush is reused.
  const TColor BC = Canvas.Brush.Color;
  const int k = (WindowInfo.ViewType & VT_DOCKPANEL) ? kWinPanel : kWinToolbar;
  const int s = WindowInfo.IsActive ? kWinActive : kWinInactive;
  const TColor border = WindowColor(k, s, 0), fill = WindowColor(k, s, 1), text = WindowColor(k, s, 2);
  TRect R = ARect;
  HDC DC = Canvas.Handle();
  if (WindowInfo.PartsToPaint & WRP_BORDER) {
    const int bx = WindowInfo.FrameBorderSize.X, by = WindowInfo.FrameBorderSize.Y;
    TRect inner = R;
    InflateRect(inner, -bx, -by);
    SaveDC(DC);
    // With the inside excluded, one fill paints just the ring of the frame and leaves the contents
    // alone. SaveDC and RestoreDC must stay paired around it, or later drawing would be clipped as
    // well.
    ExcludeClipRect(DC, inner.Left, inner.Top, inner.Right, inner.Bottom);
    FillRectColor(DC, R, border);
    RestoreDC(DC, -1);
    R = inner;
    const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    // The line runs just outside the inner rectangle. A toolbar has all four corners cut, a panel
    // just the two upper ones.
    if (k == kWinToolbar)
      PolylineColor(DC, {{L, T - 1}, {Rt - 1, T - 1}, {Rt, T}, {Rt, B - 1}, {Rt - 1, B}, {L, B}, {L - 1, B - 1}, {L - 1, T},
                         {L, T - 1}},
                    BC);
    else
      PolylineColor(DC, {{L, T - 1}, {Rt - 1, T - 1}, {Rt, T}, {Rt, B}, {L - 1, B}, {L - 1, T}, {L, T - 1}}, BC);
  }
  if (!WindowInfo.ShowCaption) return;
  const bool closeVisible = (WindowInfo.CloseButtonState & CDBS_VISIBLE) != 0;
  if (WindowInfo.PartsToPaint & WRP_CAPTION) {
    TRect C = CaptionRect(WindowInfo, true, false);
    if (BC != clNone) LineColor(DC, C.Left, C.Bottom, C.Right, C.Bottom, BC);
    // Leaves room for the close button, so the caption text ends before it.
    if (closeVisible && (WindowInfo.PartsToPaint & WRP_CLOSEBUTTON))
      C.Right -= GetSystemMetrics(SM_CYSMCAPTION) - 1;
    Canvas.Brush.Bitmap = nullptr;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = fill;
    Canvas.FillRect(C);
    InflateRect(C, -2, 0);
    Canvas.Font = SmCaptionFont();
    // Set after the font is assigned, because the assignment brings its own colour with it.
    // Handle() is then called again so that the new font is in use for the text.
    Canvas.Font.Color = text;
    DC = Canvas.Handle();
    if (WindowInfo.Caption)
      DrawTextA(DC, WindowInfo.Caption, -1, C, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (closeVisible) {
    TRect B = CaptionRect(WindowInfo, true, false);
    B.Left = B.Right - (B.Bottom - B.Top);
    if (BC != clNone) LineColor(DC, B.Left - 1, B.Bottom, B.Right, B.Bottom, BC);
    Canvas.Brush.Bitmap = nullptr;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = fill;
    // The caption colour goes under the button first, since the button's row may have no fill of
    // its own.
    Canvas.FillRect(B);
    DC = Canvas.Handle();
    const int row = FloatingCloseButtonRow(WindowInfo.CloseButtonState, WindowInfo.IsActive);
    FrameRectColor(DC, B, ButtonColor(row, kPartFrame), true);
    const TColor rowFill = ButtonColor(row, kPartFill, 0);
    FillRectColor(DC, B, rowFill);
    if (const TImageList* list = GlyphList()) {
      const int X = (B.Left + B.Right - list->Width() + 1) / 2;
      const int Y = (B.Top + B.Bottom - list->Height()) / 2;
      // Without a row fill the cross stands on the caption colour, so it takes the caption's text
      // colour to stay readable.
      DrawMonoImage(DC, X, Y, list, kGlyphClose, rowFill != clNone ? ButtonColor(row, kPartText) : text);
    }
  }
}

void TZVXOfficeXPPattern::PaintPanelCaptionBar(Canvas& Canvas, const TRect& Bar) {
  FillRectColor(Canvas.Handle(), Bar, clBtnFace);
}

void TZVXOfficeXPPattern::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  const int luma = ColorLuma(clBtnFace);
  // Kept because the frames below shrink R, while the caption bar is measured from the full
  // rectangle.
  const TRect R0 = R;
  const TColor back = DockPanelInfo.BackColor;
  HDC DC = Canvas.Handle();
  // Paints the corner pixels at the caption's end: both upper ones for a vertical panel, both left
  // ones for a horizontal one. It uses R as it stands when called, so its place among the frame
  // calls matters.
  auto corners = [&](TColor c) {
    SetPixelColor(DC, R.Left, R.Top, c);
    if (DockPanelInfo.IsVertical)
      SetPixelColor(DC, R.Right - 1, R.Top, c);
    else
      SetPixelColor(DC, R.Left, R.Bottom - 1, c);
  };
  if (!LowColorDisplay && luma >= 64 && luma <= 250) {
    const TColor edge = PanelEdgeColor();
    FrameRectColor(DC, R, edge, true);
    FrameRectColor(DC, R, back, false);
    corners(edge);
  } else {
    FrameRectColor(DC, R, back, true);
    // The dots need a real colour to alternate with, hence the test for clNone. A dark face gets
    // white dots, other faces shadow-coloured ones.
    if (back != clNone) FrameRect(DC, R, MakeCheckerBrush(back, luma < 64 ? clWhite : clBtnShadow));
    corners(back);
    InflateRect(R, -1, -1);
    FrameRectColor(DC, R, back, false);
  }
  // The caption bar is drawn whether or not the record asks for a caption.
  R = R0;
  InflateRect(R, -DockPanelInfo.BorderSize.X, -DockPanelInfo.BorderSize.Y);
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  // A vertical panel has its caption bar along the top, a horizontal one down the left side. With
  // a small caption height of 16 the bar is 15 pixels and the dividing line takes the next one.
  if (DockPanelInfo.IsVertical) {
    R.Bottom = R.Top + h - 1;
    if (back != clNone) LineColor(DC, R.Left, R.Bottom, R.Right, R.Bottom, back);
  } else {
    R.Right = R.Left + h - 1;
    if (back != clNone) LineColor(DC, R.Right, R.Top, R.Right, R.Bottom, back);
  }
  PaintPanelCaptionBar(Canvas, R);
  if (DockPanelInfo.CloseButtonState & CDBS_VISIBLE) {
    TRect B = R;
    if (DockPanelInfo.IsVertical) {
      B.Left = B.Right - h + 1;
      // Cuts the button's square off the bar so that the caption drawn below cannot run under it.
      R.Right = B.Left;
    } else {
      B.Top = B.Bottom - h + 1;
      R.Bottom = B.Top;
    }
    PaintCloseButton(Canvas, B, CloseButtonRow(DockPanelInfo.CloseButtonState));
  }
  if (DockPanelInfo.IsVertical)
    InflateRect(R, -4, 0);
  else
    InflateRect(R, 0, -4);
  DrawPanelCaption(Canvas, DockPanelInfo.Caption, R, !DockPanelInfo.IsVertical);
}

void TZVXOfficeXPPattern::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R);
  HDC DC = Canvas.Handle();
  switch (Part) {
    case STP_BODY: FillRectColor(DC, R, clBtnFace); break;
    case STP_PANE:
      // Leaves a gap of 2 pixels before the next pane; the last pane uses its full width.
      R.Right -= 2;
      FrameRectColor(DC, R, PaneFrameColor(), false);
      break;
    case STP_LASTPANE: FrameRectColor(DC, R, PaneFrameColor(), false); break;
    case STP_GRIP: {
      // The smaller side picks the stripe pattern. It is repeated three times, giving 6 lines
      // below 9 pixels, 9 lines up to 14 and 12 lines from 15 on.
      const int D = SmallerOf(R.Right - R.Left, R.Bottom - R.Top);
      std::vector<TColor> group;
      if (D < 9)
        group = {clBtnShadow, clBtnHighlight};
      else if (D <= 11)
        group = {clBtnFace, clBtnShadow, clBtnHighlight};
      else if (D <= 14)
        group = {clBtnShadow, clBtnShadow, clBtnHighlight};
      else
        group = {clBtnFace, clBtnShadow, clBtnShadow, clBtnHighlight};
      int i = 0;
      for (int n = 0; n < 3; ++n)
        for (TColor c : group) {
          // Slanted lines move away from the bottom right corner as i grows. In a 20 by 20 area
          // the first goes from (19, 19) towards (20, 18), the twelfth from (8, 19) towards (20,
          // 7).
          LineColor(DC, R.Right - 1 - i, R.Bottom - 1, R.Right, R.Bottom - 2 - i, c);
          ++i;
        }
      break;
    }
    default: break;
  }
}

}  // namespace zvx::officexp
