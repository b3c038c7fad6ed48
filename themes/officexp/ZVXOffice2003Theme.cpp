// SPDX-License-Identifier: MIT
#include "themes/officexp/ZVXOffice2003Theme.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

#include "framework/ZVXOutside.h"

namespace zvx {

using namespace officexp;

namespace {

// The fixed palettes of the blue, silver and olive colour schemes, in the
// order the setup reads them (entries 11 and 27 are not used).
constexpr TColor kFixedPalettes[3][28] = {
    {0x00F5BE9E, 0x00FEECDD, 0x00E2A981, 0x009C613B, 0x00FAD5BD, 0x00CB8C6A, 0x00FFF9F1,
     0x00764127, 0x00FFFFFF, 0x00F0C7A9, 0x00B99D7F, 0x00DEDEDE, 0x00F6F6F6, 0x00962D00,
     0x00000000, 0x008D8D8D, 0x00800000, 0x00C9662A, 0x008CD5FF, 0x0055ADFF, 0x004E91FE,
     0x008ED3FF, 0x00CCF4FF, 0x0091D0FF, 0x00FFEFE3, 0x00E7B593, 0x00C2EEFF, 0x00AE9990},
    {0x00E5D7D7, 0x00FAF4F3, 0x00B59799, 0x00947C7C, 0x00EFE5E5, 0x008F6D6E, 0x00FFFFFF,
     0x00755454, 0x00FFFFFF, 0x00D3C0C0, 0x00B2ACA5, 0x00DEDEDE, 0x00FFFAFD, 0x00947C7C,
     0x00000000, 0x008D8D8D, 0x006F4B4B, 0x0099797A, 0x008CD5FF, 0x0055ADFF, 0x004E91FE,
     0x008ED3FF, 0x00CCF4FF, 0x0091D0FF, 0x00F1E9E8, 0x00CDB9BA, 0x00C2EEFF, 0x00B39A9B},
    {0x00A7D9D9, 0x00DEF7F4, 0x0091C6B7, 0x00588060, 0x00C0E7E5, 0x00588060, 0x00DEF7F4,
     0x00335E51, 0x00FFFFFF, 0x009FD4C5, 0x007FB9A4, 0x00DEDEDE, 0x00EEF4F4, 0x005E8D75,
     0x00000000, 0x008D8D8D, 0x00385D3F, 0x005E8674, 0x008CD5FF, 0x0055ADFF, 0x004E91FE,
     0x008ED3FF, 0x00CCF4FF, 0x0091D0FF, 0x00D5F0EC, 0x009FCEC2, 0x00C2EEFF, 0x007BA097},
};

// The cast to unsigned char matters: toupper has undefined behaviour for negative values, which
// plain char can hold for bytes above 127.
std::string UpperAscii(std::string s) {
  for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// The last component of a path (either separator).
std::string FileNamePart(const std::string& path) {
  // With no separator the whole string is the file name. A path that ends in a separator gives an
  // empty name, which matches no style file.
  const size_t p = path.find_last_of("\\/");
  return p == std::string::npos ? path : path.substr(p + 1);
}

// Paints a 3 by 3 pixel grip dot from two 2 by 2 squares that overlap at (x + 1, y + 1). The dark
// square must come second so that it owns the shared pixel and the light one shows only as a
// lower-right edge.
void Dot(HDC DC, int x, int y, TColor light, TColor dark) {
  FillRectColor(DC, TRect{x + 1, y + 1, x + 3, y + 3}, light);
  FillRectColor(DC, TRect{x, y, x + 2, y + 2}, dark);
}

// The nearest integer to 0.6 * v (six tenths never fall exactly halfway).
int SixTenths(int v) {
  // Adding 5 before a division by 10 rounds to nearest, but the division must round down. C++
  // truncates towards zero, so negative values take the second form. For v = 7, n is 47 and the
  // result 4 (from 4.2); for v = -1, n is -1 and the result -1 (from -0.6). The 64-bit product
  // cannot overflow.
  const int64_t n = int64_t(v) * 6 + 5;
  return int(n >= 0 ? n / 10 : -((-n + 9) / 10));
}

// Guards the array lookups below; callers turn an invalid part into clNone instead of reading
// outside the cache.
bool ValidPart(int Part) { return Part >= 0 && Part < kParts; }

// (A + B) div 2 without overflow.
int MidPoint(int A, int B) { return int((int64_t(A) + B) / 2); }

}  // namespace

// Maps the style names to a scheme without touching the system, so the choice depends on the
// arguments alone. Both names are compared without regard to case, and whatever is not recognised
// falls back to kSchemeSystem, which builds its palette from system colours.
int Office2003SchemeFromNames(bool StylesActive, bool QueryOk, const std::string& StyleFile,
                              const std::string& ColorScheme) {
  if (!StylesActive || !QueryOk) return kSchemeSystem;
  if (UpperAscii(FileNamePart(StyleFile)) != "LUNA.MSSTYLES") return kSchemeSystem;
  const std::string scheme = UpperAscii(ColorScheme);
  if (scheme == "NORMALCOLOR") return kSchemeBlue;
  if (scheme == "METALLIC") return kSchemeSilver;
  if (scheme == "HOMESTEAD") return kSchemeOlive;
  return kSchemeSystem;
}

int DetectOffice2003Scheme() {
  if (!VisualStylesActive) return kSchemeSystem;
  // The style library names the style file, its colour scheme and its size.
  std::string file, scheme, size;
  // A failed query is passed on as ok = false, so the three strings are not looked at in that
  // case.
  const bool ok = SUCCEEDED(GetCurrentThemeName(&file, &scheme, &size));
  return Office2003SchemeFromNames(true, ok, file, scheme);
}

// The result is handed as the bend argument to MidpointGradientFill by the painters below. The
// default covers kSchemeSystem as well as unknown values.
int Office2003SchemeBend(int Scheme) {
  switch (Scheme) {
    case kSchemeBlue: return 8;
    case kSchemeSilver: return 8;
    case kSchemeOlive: return 25;
    default: return 15;
  }
}

// Shared by all instances on a thread, not kept per theme. It stays 0 until SetupColorCache first
// completes its full-colour path on that thread.
thread_local int TZVXOffice2003Theme::bend_ = 0;

// A function-local static is built on first use, so it already exists when the constructor passes
// it to the base class. Each thread has its own set, shared by the themes created there.
TClassGlyphs& TZVXOffice2003Theme::ClassGlyphs() {
  static thread_local TClassGlyphs glyphs;
  return glyphs;
}

TZVXOffice2003Theme::TZVXOffice2003Theme(const std::string& Name) : TZVXOfficeXPPattern(Name, ClassGlyphs()) {
  // Inside a constructor the call resolves to this class's own version, even when a derived theme
  // is being built. A derived class that wants other colours must run its own setup afterwards.
  SetupColorCache();
}

// ---- Colour roles ----

TColor TZVXOffice2003Theme::ButtonColor(int Row, int Part, int Index) const {
  // Fills are kept apart from the other parts because they have two gradient ends. ButtonColors
  // therefore has no fill column: Part - 1 puts text in column 0 and the frame in column 1. Index
  // 1 picks the second gradient end, and other values pick the first.
  if (Row < 0 || Row >= kButtonStates || !ValidPart(Part)) return clNone;
  if (Part == kPartFill) return cache_.ButtonFills[Row][Index == 1 ? 1 : 0];
  return cache_.ButtonColors[Row][Part - 1];
}

TColor TZVXOffice2003Theme::MenuItemColor(int Row, int Part) const {
  // Menu items have a single fill, so here the part indexes the row directly: fill, text, frame.
  if (Row < 0 || Row >= kMenuStates || !ValidPart(Part)) return clNone;
  return cache_.MenuItemColors[Row][Part];
}

TColor TZVXOffice2003Theme::WindowColor(int, int, int Part) const {
  // One set for toolbars and panels, active or not.
  switch (Part) {
    case 0: return cache_.WindowBorderColor;
    case 1: return cache_.WindowCaptionColor;
    case 2: return cache_.WindowCaptionTextColor;
    default: return clNone;
  }
}

TColor TZVXOffice2003Theme::EmbeddedColor(const TZVXItemInfo& Item, int Part, TColor Raw, bool ButtonPart) const {
  // A colour the state already defines wins; only clNone is replaced by the embedded toolbar's
  // face or frame. A selected button part keeps clNone as its frame, and a missing text colour is
  // returned unchanged.
  if (Raw != clNone) return Raw;
  if (Part == kPartFill) return cache_.EmbeddedFaceColor;
  if (Part == kPartFrame) return (ButtonPart && Item.Selected) ? clNone : cache_.EmbeddedFrameColor;
  return Raw;
}

// ---- Colour cache ----

void TZVXOffice2003Theme::SetupFixedPalette(int Scheme) {
  // Scheme indexes the table without a check, so kSchemeSystem must not reach this method;
  // SetupColorCache sends it to SetupSystemPalette instead. The method fills only what differs
  // between palettes, and SetupColorCache must add the shared rows afterwards.
  const TColor* e = kFixedPalettes[Scheme];
  TOffice2003Colors& c = cache_;
  c.DockColor = e[0];
  c.FaceColor = e[1];
  c.FaceEndColor = e[2];
  c.ToolbarShadowColor = e[3];
  c.ToolbarCornerColor = e[4];
  c.SeparatorColor = e[5];
  c.SeparatorLightColor = e[6];
  c.GripDotColor = e[7];
  c.GripDotLightColor = e[8];
  c.EmbeddedFaceColor = e[9];
  c.EmbeddedFrameColor = e[10];
  c.PopupColor = e[12];
  c.PopupBorderColor = e[13];
  c.WindowBorderColor = c.WindowCaptionColor = e[17];
  c.WindowCaptionTextColor = clWhite;
  // Each state takes two neighbouring entries, the start and then the end of its gradient.
  // PaintButton passes them to the gradient fill in this order, from index 0 to index 1.
  c.ButtonFills[kBtnChecked][0] = e[18];
  c.ButtonFills[kBtnChecked][1] = e[19];
  c.ButtonFills[kBtnPushed][0] = e[20];
  c.ButtonFills[kBtnPushed][1] = e[21];
  c.ButtonFills[kBtnHot][0] = e[22];
  c.ButtonFills[kBtnHot][1] = e[23];
  c.ButtonFills[kBtnPopupOpen][0] = e[24];
  c.ButtonFills[kBtnPopupOpen][1] = e[25];
  c.MenuItemColors[kMenuHot][0] = e[26];
  // T is the text of enabled states, D the text of disabled ones and H the frame of highlighted
  // ones. The disabled hot rows combine D with H, so such an item still shows a frame under the
  // pointer.
  const TColor T = e[14], D = e[15], H = e[16];
  c.ButtonColors[kBtnNormal][0] = c.ButtonColors[kBtnChecked][0] = c.ButtonColors[kBtnPushed][0] = T;
  c.ButtonColors[kBtnHot][0] = c.ButtonColors[kBtnCheckedHot][0] = c.ButtonColors[kBtnPopupOpen][0] = T;
  c.ButtonColors[kBtnDisabled][0] = c.ButtonColors[kBtnDisabledHot][0] = D;
  c.ButtonColors[kBtnChecked][1] = c.ButtonColors[kBtnPushed][1] = c.ButtonColors[kBtnHot][1] = H;
  c.ButtonColors[kBtnCheckedHot][1] = c.ButtonColors[kBtnDisabledHot][1] = H;
  c.MenuItemColors[kMenuHot][1] = T;
  c.MenuItemColors[kMenuHot][2] = H;
  c.MenuItemColors[kMenuNormal][1] = T;
  c.MenuItemColors[kMenuDisabled][1] = D;
  c.MenuItemColors[kMenuDisabledHot][1] = D;
  c.MenuItemColors[kMenuDisabledHot][2] = H;
}

void TZVXOffice2003Theme::SetupSystemPalette() {
  TOffice2003Colors& c = cache_;
  c.DockColor = clBtnFace;
  // The percentage is the share of the first colour. The face is thus 23 parts button face to 77
  // parts window, and the end colour 96 to 4, so gradients run from nearly the window colour to
  // nearly the button face.
  c.FaceColor = PercentMix(clBtnFace, clWindow, 23);
  c.FaceEndColor = PercentMix(clBtnFace, clWindow, 96);
  c.ToolbarShadowColor = PercentMix(clBtnFace, clWindow, 85);
  c.ToolbarCornerColor = PercentMix(clBtnFace, clWindow, 62);
  c.SeparatorColor = PercentMix(clBtnShadow, clWindow, 70);
  c.SeparatorLightColor = clWhite;
  c.GripDotColor = PercentMix(clBtnShadow, clWindow, 75);
  c.GripDotLightColor = clWindow;
  c.EmbeddedFaceColor = clBtnFace;
  c.EmbeddedFrameColor = clBtnShadow;
  c.PopupColor = PercentMix(clBtnFace, clWindow, 15);
  c.PopupBorderColor = PercentMix(clBtnText, clBtnShadow, 20);
  c.WindowBorderColor = PercentMix(clBtnText, clBtnShadow, 15);
  c.WindowCaptionColor = clBtnShadow;
  c.WindowCaptionTextColor = clBtnHighlight;
  // The inner mix is made first, so the highlight contributes 10 per cent and the button face and
  // window 45 per cent each.
  const TColor checked = PercentMix(clHighlight, PercentMix(clBtnFace, clWindow, 50), 10);
  const TColor pushed = PercentMix(clHighlight, clWindow, 50);
  const TColor hot = PercentMix(clHighlight, clWindow, 30);
  // Equal ends make the button gradient come out as a flat colour. In this palette only the
  // popup-open state below has two different ends.
  c.ButtonFills[kBtnChecked][0] = c.ButtonFills[kBtnChecked][1] = checked;
  c.ButtonFills[kBtnPushed][0] = c.ButtonFills[kBtnPushed][1] = pushed;
  c.ButtonFills[kBtnHot][0] = c.ButtonFills[kBtnHot][1] = hot;
  c.ButtonFills[kBtnPopupOpen][0] = PercentMix(clBtnFace, clWindow, 16);
  c.ButtonFills[kBtnPopupOpen][1] = PercentMix(clBtnFace, clWindow, 42);
  c.MenuItemColors[kMenuHot][0] = hot;
  const TColor T = clBtnText, D = clGrayText, H = clHighlight;
  for (int row : {kBtnNormal, kBtnChecked, kBtnPushed, kBtnHot, kBtnCheckedHot, kBtnPopupOpen})
    c.ButtonColors[row][0] = T;
  c.ButtonColors[kBtnDisabled][0] = c.ButtonColors[kBtnDisabledHot][0] = D;
  // The normal, disabled and popup-open rows get no frame here; SetupColorCache sets theirs after
  // either palette has been loaded.
  for (int row : {kBtnChecked, kBtnPushed, kBtnHot, kBtnCheckedHot, kBtnDisabledHot}) c.ButtonColors[row][1] = H;
  c.MenuItemColors[kMenuNormal][1] = c.MenuItemColors[kMenuHot][1] = T;
  c.MenuItemColors[kMenuDisabled][1] = c.MenuItemColors[kMenuDisabledHot][1] = D;
  c.MenuItemColors[kMenuHot][2] = c.MenuItemColors[kMenuDisabledHot][2] = H;
}

// Fills the cache that the painters read. The full-colour path has a fixed order: detect the
// scheme, load its palette, derive the shared rows from it, then turn everything into display
// colours. Those results are plain RGB values, so the method has to run again before the theme can
// follow a changed system colour or visual style.
void TZVXOffice2003Theme::SetupColorCache() {
  TOffice2003Colors& c = cache_;
  if (LowColorDisplay) {
    // Fixed system colours; the bend and the palette stay as they were.
    c.DockColor = c.FaceColor = c.FaceEndColor = clBtnFace;
    c.ToolbarShadowColor = c.ToolbarCornerColor = c.SeparatorColor = clBtnShadow;
    c.SeparatorLightColor = clBtnHighlight;
    c.GripDotColor = clBtnText;
    c.GripDotLightColor = clBtnHighlight;
    c.EmbeddedFaceColor = clBtnFace;
    c.EmbeddedFrameColor = clBtnShadow;
    c.PopupColor = clWindow;
    c.PopupBorderColor = clBtnText;
    c.PanelColor = clWindow;
    c.WindowBorderColor = c.WindowCaptionColor = clBtnShadow;
    c.WindowCaptionTextColor = clBtnHighlight;
    // Columns are text and frame. The rows are indexed by the kBtn constants, so their order here
    // has to match the values of those constants; the same holds for the fills below.
    const TColor buttons[kButtonStates][2] = {{clBtnText, clNone},         {clBtnShadow, clNone},
                                              {clWindowText, clHighlight}, {clHighlightText, clHighlight},
                                              {clWindowText, clHighlight}, {clBtnShadow, clHighlight},
                                              {clHighlightText, clHighlight}, {clBtnText, clBtnText}};
    const TColor fills[kButtonStates] = {clNone,   clNone,      clWindow,    clHighlight,
                                         clWindow, clWindow,    clHighlight, clBtnFace};
    for (int r = 0; r < kButtonStates; ++r) {
      c.ButtonColors[r][0] = buttons[r][0];
      c.ButtonColors[r][1] = buttons[r][1];
      // Both gradient ends get the same colour, so code that draws a gradient between them gives a
      // flat fill.
      c.ButtonFills[r][0] = c.ButtonFills[r][1] = fills[r];
    }
    // Columns are fill, text and frame, as MenuItemColor reads them, with rows in the order of the
    // kMenu constants.
    const TColor menu[kMenuStates][3] = {{clNone, clWindowText, clNone},
                                         {clNone, clGrayText, clNone},
                                         {clWindow, clWindowText, clHighlight},
                                         {clWindow, clGrayText, clHighlight}};
    for (int r = 0; r < kMenuStates; ++r)
      for (int p = 0; p < 3; ++p) c.MenuItemColors[r][p] = menu[r][p];
    c.PaneFrameColor = clBtnShadow;
    return;
  }

  scheme_ = DetectOffice2003Scheme();
  if (scheme_ == kSchemeSystem)
    SetupSystemPalette();
  else
    SetupFixedPalette(scheme_);
  // Rows shared by every palette.
  c.ButtonColors[kBtnNormal][1] = c.ButtonColors[kBtnDisabled][1] = clNone;
  // An open button takes the border colour of its popup, so the two outlines match. This reads the
  // palette and must follow its setup.
  c.ButtonColors[kBtnPopupOpen][1] = c.PopupBorderColor;
  c.MenuItemColors[kMenuNormal][0] = c.MenuItemColors[kMenuNormal][2] = clNone;
  c.MenuItemColors[kMenuDisabled][0] = c.MenuItemColors[kMenuDisabled][2] = clNone;
  // Filling with the popup's own colour leaves a disabled item under the pointer looking unfilled,
  // with only its frame showing.
  c.MenuItemColors[kMenuDisabledHot][0] = c.PopupColor;
  c.ButtonFills[kBtnNormal][0] = c.ButtonFills[kBtnNormal][1] = clNone;
  c.ButtonFills[kBtnDisabled][0] = c.ButtonFills[kBtnDisabled][1] = clNone;
  // Disabled hot buttons borrow the hot fill, and checked hot ones the pushed fill. Both copies
  // need the palette's fills to be in place already.
  c.ButtonFills[kBtnDisabledHot][0] = c.ButtonFills[kBtnHot][0];
  c.ButtonFills[kBtnDisabledHot][1] = c.ButtonFills[kBtnHot][1];
  c.ButtonFills[kBtnCheckedHot][0] = c.ButtonFills[kBtnPushed][0];
  c.ButtonFills[kBtnCheckedHot][1] = c.ButtonFills[kBtnPushed][1];
  c.PanelColor = c.FaceColor;
  c.PaneFrameColor = PercentMix(c.FaceEndColor, clBlack, 90);

  // This comes after all mixing, so derived colours are mapped to the display as well. clNone must
  // be skipped: painters test for it to leave a part undrawn, and resolving it would turn it into
  // a real colour.
  c.ForEachColor([](TColor& v) {
    if (v != clNone) v = NearestColor(ColorToRGB(v));
  });
  bend_ = Office2003SchemeBend(scheme_);
}

// ---- Queries ----

TColor TZVXOffice2003Theme::QueryViewColor(int32_t ViewType) {
  // A menu strip takes the dock's colour and so merges with the dock around it. The toolbar bit is
  // tested first and wins if a view type carries several of these bits.
  if (ViewType & VT_TOOLBAR) return IsMenuStrip(ViewType) ? cache_.DockColor : cache_.FaceColor;
  // PVT_LISTBOX needs all of its bits present; a popup with only some of them gets the ordinary
  // popup colour.
  if (ViewType & VT_POPUP) return HasAllBits(ViewType, PVT_LISTBOX) ? clWindow : cache_.PopupColor;
  if (ViewType & VT_DOCKPANEL) return cache_.PanelColor;
  return cache_.DockColor;
}

bool TZVXOffice2003Theme::QueryBooleanMetric(int32_t Id) {
  return Id == BMT_POPUP_OVERLAPS_PARENT || Id == BMT_EDIT_MENU_FULL_SELECT || Id == BMT_THEME_PAINTS_DOCK ||
         Id == BMT_SOLID_TOOLBAR_CLIENT;
}

// ---- Painting ----

void TZVXOffice2003Theme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                       bool Transparent, int32_t ViewType) {
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  if (Transparent) return;
  TRect R2;
  if (!IntersectRect(R2, ARect, ClipRect)) return;
  HDC DC = Canvas.Handle();
  const bool gradient = (IsNormalToolbar(ViewType) || IsToolWindow(ViewType)) && !IsEmbeddedToolbar(ViewType);
  if (!gradient) {
    FillRectColor(DC, R2, AColor);
    return;
  }
  // The bands and their direction follow the whole view, so a partial
  // repaint continues the same gradient; only the clipped part is painted.
  const bool wide =
      IsRectEmpty(DockRect) ? ARect.Right > ARect.Bottom : ARect.Right - ARect.Left > ARect.Bottom - ARect.Top;
  // The extra clip belongs to this fill alone. RestoreDC with -1 undoes the latest SaveDC, so the
  // two calls must stay paired.
  SaveDC(DC);
  IntersectClipRect(DC, R2.Left, R2.Top, R2.Right, R2.Bottom);
  // The boolean chooses the direction: false runs from top to bottom, true from left to right. A
  // wide bar is therefore shaded downwards and a tall one across.
  MidpointGradientFill(DC, ARect, cache_.FaceColor, cache_.FaceEndColor, !wide, bend_);
  RestoreDC(DC, -1);
}

void TZVXOffice2003Theme::PaintDock(Canvas& Canvas, TRect, TRect PaintRect, int32_t) {
  TZVXClipGuard clip(Canvas, *this, slPaintDock, PaintRect);
  // The dock is one flat colour, so a partial repaint needs no knowledge of the whole dock
  // rectangle.
  FillRectColor(Canvas.Handle(), PaintRect, cache_.DockColor);
}

void TZVXOffice2003Theme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  // The design frame of an arrow part starts one pixel left of ARect.
  TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect);
  TRect R = ARect;
  HDC DC = Canvas.Handle();
  // At design time an unselected item gets only a fixed-colour frame and no fill. A selected one
  // is painted like a normal button.
  if ((ItemInfo.ItemOptions & IO_DESIGNING) && !ItemInfo.Selected) {
    if (ItemInfo.ComboPart == cpSplitRight) R.Left -= 1;
    FrameRectColor(DC, R, 0x00800000, false);
  } else {
    FrameRectColor(DC, R, ButtonPartColor(ItemInfo, kPartFrame), true);
    // After the frame is drawn, the fill area grows by one pixel towards the other half of a split
    // button. The left half does this only while its popup is open.
    if (ItemInfo.ComboPart == cpSplitLeft && ItemInfo.IsPopupParent) R.Right += 1;
    if (ItemInfo.ComboPart == cpSplitRight) R.Left -= 1;
    const TColor first = ButtonPartColor(ItemInfo, kPartFill, 0);
    if ((ItemInfo.ViewType & VT_POPUP) || IsEmbeddedToolbar(ItemInfo.ViewType)) {
      FillRectColor(DC, R, first);
    } else {
      const TColor second = ButtonPartColor(ItemInfo, kPartFill, 1);
      // Both ends must be real colours. Normal and disabled toolbar buttons have clNone in the
      // cache, so nothing is filled and the toolbar's own background stays visible.
      if (first != clNone && second != clNone) VerticalGradientFill(DC, R, first, second);
    }
  }
  // The arrow is drawn last because the fill would otherwise cover it.
  if (ItemInfo.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, ItemInfo);
}

void TZVXOffice2003Theme::PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintCheckMark, ARect);
  const TRect R = ARect;
  // (X, Y) is the lowest point of the upper stroke. For a 16 by 16 rectangle at the origin it is
  // (6, 9), and the outline runs (4, 7), (6, 9), (10, 5), then back one pixel lower through (10,
  // 6), (6, 10) and (4, 8). The two parallel strokes together make a mark two pixels thick.
  const int X = (R.Left + R.Right) / 2 - 2, Y = (R.Top + R.Bottom) / 2 + 1;
  Canvas.Pen.Style = psSolid;
  Canvas.Pen.Color = ButtonPartColor(ItemInfo, kPartText, 0);
  Canvas.Polyline({{X - 2, Y - 2}, {X, Y}, {X + 4, Y - 4}, {X + 4, Y - 3}, {X, Y + 1}, {X - 2, Y - 1}, {X - 2, Y - 2}});
}

void TZVXOffice2003Theme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                                     const TImageList* ImageList, int32_t ImageIndex) {
  TZVXClipGuard clip(Canvas, *this, slPaintImage, ARect);
  if (!ImageList) return;
  const TColor back = QueryItemImageBackground(ItemInfo);
  // clNone has no meaningful brightness and counts as not dark. The result also decides how a
  // disabled image looks: a silhouette in the separator colour on a dark background, a shaded
  // image elsewhere.
  const bool dark = back != clNone && ColorLuma(back) < 80;
  if (ItemInfo.Enabled)
    DrawListImage(Canvas, ARect, ImageList, ImageIndex, dark);
  else if (dark)
    DrawListImageSilhouette(Canvas, ARect, ImageList, ImageIndex, cache_.SeparatorColor);
  else
    DrawListImageShade(Canvas, ARect, ImageList, ImageIndex, 0);
}

void TZVXOffice2003Theme::PaintImageColumn(Canvas& Canvas, const TRect& Strip) {
  MidpointGradientFill(Canvas.Handle(), Strip, cache_.FaceColor, cache_.FaceEndColor, true, bend_);
}

void TZVXOffice2003Theme::PaintPanelCaptionBar(Canvas& Canvas, const TRect& Bar) {
  VerticalGradientFill(Canvas.Handle(), Bar, cache_.FaceColor, cache_.FaceEndColor);
}

void TZVXOffice2003Theme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                                         bool LineSeparator) {
  // Only horizontal separators in plain popups count as popup lines, and they are left to the base
  // class. Toolbar-style items and toolboxes use the two-tone line below.
  const bool popupLine =
      Horizontal && !(ItemInfo.ItemOptions & IO_TOOLBARSTYLE) && !IsToolbox(ItemInfo.ViewType);
  // A popup line's separator stays inside ARect.
  TZVXClipGuard op(Canvas, *this, slPaintSeparator, ARect, !popupLine);
  if (popupLine) {
    TZVXOfficeXPPattern::PaintSeparator(Canvas, ARect, ItemInfo, Horizontal, LineSeparator);
    return;
  }
  if (!ItemInfo.Enabled || IsRectEmpty(ARect)) return;
  const TRect R = ARect;
  // The line is 60 per cent of the item, centred on a span measured from 0:
  // toolbar items are painted at their own origin. Along the line the span
  // may thus lie beside the rectangle; across it the lines stay inside.
  const int64_t n = Horizontal ? int64_t(R.Right) + 1 - R.Left : int64_t(R.Bottom) + 1 - R.Top;
  if (n > INT32_MAX) return;  // no span of that length fits the coordinates
  // For a vertical line in a rectangle from top 0 to bottom 22, w is 23, l is 14 (from 13.8) and s
  // is 4. The dark line runs from 4 to 18 and the light one from 5 to 19, one pixel to the right.
  const int w = int(n), l = SixTenths(w), s = (w - l) / 2;
  // The clip is widened only along the line, and just enough to hold both strokes including the
  // light one's extra pixel. Across the line it keeps the item's bounds, so a very thin item may
  // lose the light stroke.
  TRect limit = R;
  if (Horizontal) {
    limit.Left = std::min(limit.Left, s);
    limit.Right = std::max(limit.Right, s + l + 1);
  } else {
    limit.Top = std::min(limit.Top, s);
    limit.Bottom = std::max(limit.Bottom, s + l + 1);
  }
  TZVXClipGuard clip(Canvas, limit);
  HDC DC = Canvas.Handle();
  if (Horizontal) {
    const int Y = MidPoint(R.Top, R.Bottom);
    LineColor(DC, s, Y, s + l, Y, cache_.SeparatorColor);
    LineColor(DC, s + 1, Y + 1, s + l + 1, Y + 1, cache_.SeparatorLightColor);
  } else {
    const int X = MidPoint(R.Left, R.Right);
    LineColor(DC, X, s, X, s + l, cache_.SeparatorColor);
    LineColor(DC, X + 1, s + 1, X + 1, s + l + 1, cache_.SeparatorLightColor);
  }
}

// Chooses frame, fill and mark in three separate chains, then lets PaintCheckGlyph draw them.
// Disabled beats pushed, and pushed beats hot, in each chain.
void TZVXOffice2003Theme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  TColor frame, mark;
  // This brush remains in use when no state below replaces it, as for a plain enabled box.
  GdiBrush fill = MakeBrush(clNone);
  if (State & FCS_DISABLED)
    frame = clBtnShadow;
  else if (State & FCS_PUSHED)
    frame = ButtonColor(kBtnPushed, kPartFrame);
  else if (State & FCS_HOT)
    frame = ButtonColor(kBtnHot, kPartFrame);
  else
    frame = cache_.EmbeddedFrameColor;
  if (State & FCS_DISABLED)
    fill = MakeCheckerBrush(clWindow, clBtnFace);
  else if (State & FCS_PUSHED)
    fill = MakeBrush(cache_.ButtonFills[kBtnPushed][0]);
  else if (State & FCS_HOT)
    fill = MakeBrush(cache_.ButtonFills[kBtnHot][0]);
  else if (State & FCS_MIXED)
    fill = MakeCheckerBrush(clWindow, clBtnFace);
  // Mixed ranks above hot here but below it in the fill chain. A mixed box under the pointer
  // therefore has the hot fill with a shadow-coloured mark.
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

void TZVXOffice2003Theme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) {
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  const TOffice2003Colors& c = cache_;
  const bool menuBar = IsMenuStrip(ToolbarInfo.ViewType);
  const bool horizontal = !ToolbarInfo.IsVertical;
  HDC DC = Canvas.Handle();
  if (ToolbarInfo.BorderStyle == bsSingle && !menuBar) {
    const int luma = ColorLuma(clBtnFace);
    // Low-colour screens, and button faces that are very dark or at full brightness, get a
    // patterned border and flat face instead of the shaded edges.
    if (LowColorDisplay || luma < 50 || luma > 254) {
      const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
      Canvas.Brush.Bitmap = AllocPatternBitmap(c.FaceColor, ButtonColor(kBtnDisabled, kPartText));
      // The four strips stop one pixel short of each corner, which leaves the corner pixels
      // unpainted and the outline slightly rounded.
      Canvas.FillRect(TRect{L + 1, T, Rt - 1, T + 1});
      Canvas.FillRect(TRect{L + 1, B - 1, Rt - 1, B});
      Canvas.FillRect(TRect{L, T + 1, L + 1, B - 1});
      Canvas.FillRect(TRect{Rt - 1, T + 1, Rt, B - 1});
      InflateRect(R, -1, -1);
      // The pattern has to be removed before the plain colour can fill the interior.
      Canvas.Brush.Bitmap = nullptr;
      Canvas.Brush.Color = c.FaceColor;
      Canvas.Brush.Style = bsSolid;
      Canvas.FillRect(R);
      DC = Canvas.Handle();
    } else {
      InflateRect(R, -1, -1);
      // Rt and B lie just outside the reduced rectangle, where the shadow goes. For a 100 by 26
      // toolbar, L and T are 1, Rt is 99 and B is 25: the face edges sit at columns 1 and 98, the
      // shadow at column 99 and row 25, and row 0 and column 0 are not touched.
      const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom, k = bend_;
      if (horizontal) {
        // The side columns repeat the gradient from top to bottom, while the top and bottom lines
        // use its two end colours, so the border continues the shading of the toolbar inside it.
        MidpointGradientFill(DC, TRect{L, T + 1, L + 1, B - 1}, c.FaceColor, c.FaceEndColor, false, k);
        MidpointGradientFill(DC, TRect{Rt - 1, T + 1, Rt, B - 1}, c.FaceColor, c.FaceEndColor, false, k);
        MidpointGradientFill(DC, TRect{Rt, T + 1, Rt + 1, B - 1}, c.FaceEndColor, c.ToolbarShadowColor, false, k);
        LineColor(DC, L + 2, T, Rt - 1, T, c.FaceColor);
        LineColor(DC, L + 1, B - 1, Rt - 1, B - 1, c.FaceEndColor);
        LineColor(DC, L + 2, B, Rt - 1, B, c.ToolbarShadowColor);
        // Two pixels at each upper corner get the corner colour, which softens the step between
        // the edge and what lies behind it.
        for (TPoint p : {TPoint{L + 1, T}, TPoint{L, T + 1}, TPoint{Rt - 1, T}, TPoint{Rt, T + 1}})
          SetPixelV(DC, p.X, p.Y, ColorToRGB(c.ToolbarCornerColor));
        SetPixelV(DC, Rt - 1, B - 1, ColorToRGB(c.ToolbarShadowColor));
      } else {
        // A vertical toolbar exchanges the axes: the face colour is at the left, the end colour at
        // the right, and the gradient runs across the top and bottom edges. The shadow stays at
        // the right and bottom.
        LineColor(DC, L, T + 2, L, B - 1, c.FaceColor);
        LineColor(DC, Rt - 1, T + 1, Rt - 1, B - 1, c.FaceEndColor);
        LineColor(DC, Rt, T + 2, Rt, B - 1, c.ToolbarShadowColor);
        MidpointGradientFill(DC, TRect{L + 1, T, Rt - 1, T + 1}, c.FaceColor, c.FaceEndColor, true, k);
        MidpointGradientFill(DC, TRect{L + 2, B - 1, Rt - 1, B}, c.FaceColor, c.FaceEndColor, true, k);
        MidpointGradientFill(DC, TRect{L + 2, B, Rt - 1, B + 1}, c.FaceEndColor, c.ToolbarShadowColor, true, k);
        for (TPoint p : {TPoint{L + 1, T}, TPoint{L, T + 1}, TPoint{L, B - 2}})
          SetPixelV(DC, p.X, p.Y, ColorToRGB(c.ToolbarCornerColor));
        SetPixelV(DC, L + 1, B - 1, ColorToRGB(c.FaceEndColor));
        SetPixelV(DC, Rt - 1, B - 1, ColorToRGB(c.ToolbarShadowColor));
      }
      // The shaded border takes one more pixel at the left and top. With the shared step below,
      // the content starts 3 pixels in from the left and top but ends 2 pixels from the right and
      // bottom; the other branches come to 2 on all sides.
      R.Left += 1;
      R.Top += 1;
    }
  } else {
    InflateRect(R, -1, -1);
  }
  InflateRect(R, -1, -1);
  // Without dragging there is neither a grip nor a close button, since both are painted in the
  // strip laid out below.
  if (!ToolbarInfo.AllowDrag) return;
  // From here on R is only the grip strip, at the left of a horizontal toolbar or the top of a
  // vertical one.
  const int G = GripSize(ToolbarInfo);
  if (horizontal)
    R.Right = R.Left + G;
  else
    R.Bottom = R.Top + G;
  const bool closeVisible = (ToolbarInfo.CloseButtonState & CDBS_VISIBLE) != 0;
  // The grip strip continues the toolbar's gradient (the menu bar has none).
  if (!menuBar)
    MidpointGradientFill(DC, TRect{R.Left - 1, R.Top - 1, R.Right, R.Bottom}, c.FaceColor, c.FaceEndColor,
                         !horizontal, bend_);
  if (ToolbarInfo.GripStyle != GRIP_NONE) {
    static constexpr int offsets[2][3] = {{2, 0, 1}, {5, 0, 5}};
    // The row depends on whether the close button shows, and the column on the grip style. A
    // single grip starts 1 pixel in, other styles 2; with a close button it is 5 for either.
    const int o = offsets[closeVisible ? 1 : 0][ToolbarInfo.GripStyle == GRIP_SINGLE ? 2 : 0];
    TRect K = R;
    if (horizontal) {
      K.Left += o;
      // The close button occupies the top of the strip, or the right end on a vertical toolbar, so
      // the dots give up that room.
      if (closeVisible) K.Top += G - 2;
      K.Right = K.Left + 3;
    } else {
      K.Top += o;
      if (closeVisible) K.Right -= G - 2;
      K.Bottom = K.Top + 3;
    }
    // The menu bar has no shaded border and its strip starts one pixel further out, so this shift
    // brings its dots level with those of a shaded toolbar.
    if (menuBar) OffsetRect(K, 1, 1);
    const int g = G / 2;
    if (horizontal) {
      // The extra 2 keeps the whole 3-pixel dot above the lower margin. With K from 3 to 24 and g
      // = 5, dots start at 8, 12 and 16, and the last ends at row 18. The canvas height bounds the
      // loop for huge rectangles, and 64-bit arithmetic keeps the step from overflowing.
      const int64_t end = std::min<int64_t>(int64_t(K.Bottom) - g - 2, int64_t(DC->Height()) + 4);
      for (int64_t y = int64_t(K.Top) + g; y < end; y += 4) Dot(DC, K.Left, int(y), c.GripDotLightColor, c.GripDotColor);
    } else {
      const int64_t end = std::min<int64_t>(int64_t(K.Right) - g - 2, int64_t(DC->Width()) + 4);
      for (int64_t x = int64_t(K.Left) + g; x < end; x += 4) Dot(DC, int(x), K.Top, c.GripDotLightColor, c.GripDotColor);
    }
  }
  if (closeVisible) {
    TRect B = R;
    // The button is a square whose side is the strip's thickness less one pixel, placed at the top
    // of a horizontal toolbar's strip or at the right of a vertical one's.
    if (horizontal) {
      B.Right -= 1;
      B.Bottom = B.Top + (B.Right - B.Left);
    } else {
      B.Bottom -= 1;
      B.Left = B.Right - (B.Bottom - B.Top);
    }
    PaintCloseButton(Canvas, B, CloseButtonRow(ToolbarInfo.CloseButtonState));
  }
}

void TZVXOffice2003Theme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R);
  HDC DC = Canvas.Handle();
  if (Part == STP_BODY) {
    MidpointGradientFill(DC, R, cache_.FaceColor, cache_.FaceEndColor, false, bend_);
  } else if (Part == STP_GRIP) {
    const int X = R.Right - 1, Y = R.Bottom - 1;
    // Six dots, 4 pixels apart, form a triangle in the lower right corner: three in the bottom
    // row, two above and one on top. As in Dot, each dark square is painted after its light one
    // because they share a pixel.
    for (TPoint p : {TPoint{X, Y}, TPoint{X, Y - 4}, TPoint{X, Y - 8}, TPoint{X - 4, Y}, TPoint{X - 4, Y - 4},
                     TPoint{X - 8, Y}}) {
      FillRectColor(DC, TRect{p.X - 2, p.Y - 2, p.X, p.Y}, cache_.GripDotLightColor);
      FillRectColor(DC, TRect{p.X - 3, p.Y - 3, p.X - 1, p.Y - 1}, cache_.GripDotColor);
    }
  } else {
    // Parts other than the body and the grip keep the base class's look.
    TZVXOfficeXPPattern::PaintStatusBar(Canvas, R, Part);
  }
}

std::unique_ptr<TZVXTheme> CreateOffice2003Theme(const std::string& Name) {
  return std::make_unique<TZVXOffice2003Theme>(Name);
}

}  // namespace zvx
