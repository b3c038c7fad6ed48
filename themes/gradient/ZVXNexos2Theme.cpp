// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXNexos2Theme.h"

#include <algorithm>
#include <optional>

#include "framework/ZVXClipGuard.h"
#include "framework/ZVXOutside.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// Second colour of the checkerboard, drawn against clWindow, that marks a pressed drop-down button
// and a checked menu column while GlassEditButtons is off.
constexpr TColor kCheckerLight = 0x00FFF0F0;

// Nexos2's unit settings: the defaults of TNexosSettings.
const TNexosSettings kNexos2Settings{};

}  // namespace

// ---- Class-wide resources ---------------------------------------------------------------------

void TNexosClassResources::Acquire() {
  // Counts users of the set. The first Acquire takes the count from 0 to 1 and goes on to load; a
  // second finds 1, raises it to 2 and returns, so the glyph list is loaded once for all holders.
  if (count_++ > 0) return;
  glyphList_ = ImageList_LoadBitmap("ZVXGLYPHS", 16, 0, clWhite);
  // A set built without a gradient bitmap leaves the pointer null; GlassGradientFill then works
  // with a local bitmap instead.
  if (withGradientBitmap_) {
    gradientBitmap_ = std::make_unique<Bitmap>();
    gradientBitmap_->SetPixelFormat(TPixelFormat::pf24bit);
  }
}

void TNexosClassResources::Release() {
  // The first test stops a surplus Release from driving the count below zero. Otherwise 2 drops to
  // 1 and the resources stay, while 1 drops to 0 and both are freed, ready for a later Acquire to
  // load them again.
  if (count_ <= 0 || --count_ > 0) return;
  glyphList_.reset();
  gradientBitmap_.reset();
}

// ---- Construction -----------------------------------------------------------------------------

const TNexosSettings& TZVXNexos2Theme::Nexos2Settings() { return kNexos2Settings; }

TNexosClassResources& TZVXNexos2Theme::Nexos2Resources() {
  // One set per thread, built on first use. The count in Acquire and Release therefore needs no
  // lock, but it covers just the themes that were given this thread's set.
  static thread_local TNexosClassResources resources;
  return resources;
}

// Delegates to the protected constructor for settings and resources, then fills the colour cache.
// Virtual calls made here reach this class's versions, not those of a class derived from it.
TZVXNexos2Theme::TZVXNexos2Theme(const std::string& Name)
    : TZVXNexos2Theme(Name, Nexos2Settings(), Nexos2Resources()) {
  SetupColorCache();
}

// Constructor for derived themes. It takes a share of the resources but leaves the colour cache
// unfilled: the derived constructor has to run SetupColorCache itself, once its own Setup
// overrides are in force.
TZVXNexos2Theme::TZVXNexos2Theme(const std::string& Name, const TNexosSettings& UnitSettings,
                                 TNexosClassResources& ClassResources)
    : TZVXCustomTheme(Name), Settings(UnitSettings), Resources(ClassResources) {
  Resources.Acquire();
}

// Balances the Acquire in the protected constructor, which the public constructor also passes
// through, so one instance accounts for exactly one count.
TZVXNexos2Theme::~TZVXNexos2Theme() { Resources.Release(); }

std::unique_ptr<TZVXTheme> CreateNexos2Theme(const std::string& Name) {
  return std::make_unique<TZVXNexos2Theme>(Name);
}

// ---- Colour cache -------------------------------------------------------------------------------

void TZVXNexos2Theme::SetupColorCache() {
  // The order matters because later steps read earlier results: the hot fill is contrasted with
  // FaceColor, the button table uses HotFill and DisabledHotTextColor, and the menu table takes
  // PopupColor and the hot button frame. Rounding to displayable colours comes last, so mixes and
  // contrasts are worked out from unrounded values.
  SetupUnitColors();
  SetupViewColors();
  SetupHotColors();
  SetupWindowColors();
  SetupButtonColors();
  SetupMenuItemColors();
  SetupMarkColors();
  SetupFixedMixes();
  ApplyNearestColors();
}

void TZVXNexos2Theme::SetupUnitColors() {
  Cache.CaptionLightColor = PercentMix(Settings.BaseColor, clWhite, 80);
  Cache.CaptionGradientColors[0] = clWhite;
  Cache.CaptionGradientColors[1] = clSilver;
  Cache.GripDotColors[0] = clGray;
  Cache.GripDotColors[1] = clWhite;
}

void TZVXNexos2Theme::SetupViewColors() {
  // FaceColor and PopupColor are the backgrounds against which the hot, button and menu steps
  // measure contrast, so an override that changes them also shifts those derived colours.
  Cache.MenuBarColor = Cache.FaceColor = 0xF4F4F4;
  Cache.PopupColor = Cache.PanelColor = clWhite;
  Cache.PopupBorderColor = clSilver;
  Cache.GripLineColor = 0xA0A0A0;
  Cache.EditFrameColor = PercentMix(clSilver, clWhite, 80);
}

void TZVXNexos2Theme::SetupHotColors() {
  Cache.HotFill = PercentMix(Settings.BaseColor, clWhite, 80);
  // EnsureContrast adjusts its first argument in place. HotFill has to be final here, since
  // SetupButtonColors copies it into rows 4 and 5.
  EnsureContrast(Cache.HotFill, Cache.FaceColor, 50);
  Cache.DisabledHotTextColor = PercentMix(clBtnShadow, clWindow, 90);
}

void TZVXNexos2Theme::SetupWindowColors() {
  // Indexed by kind (0 toolbar, 1 panel), state (0 active, 1 inactive) and part (0 border, 1
  // caption fill, 2 caption text). PaintFloatingBorder reads the table in that order.
  auto& W = Cache.WindowColors;
  // Toolbar, active.
  W[0][0][0] = PercentMix(clGray, clWhite, 80);
  W[0][0][1] = clSilver;
  W[0][0][2] = clWhite;
  EnsureContrast(W[0][0][2], clGray, 180);
  // Toolbar, inactive.
  W[0][1][0] = W[0][0][0];
  W[0][1][1] = Settings.BaseColor;
  W[0][1][2] = clSilver;
  EnsureContrast(W[0][1][2], clSilver, 120);
  // Panel, active.
  W[1][0][0] = PercentMix(clGray, clWhite, 80);
  W[1][0][1] = clSilver;
  // Copied after EnsureContrast has adjusted the toolbar entry, so both active captions share the
  // adjusted text colour.
  W[1][0][2] = W[0][0][2];
  // Panel, inactive.
  W[1][1][0] = clGray;
  W[1][1][1] = clSilver;
  W[1][1][2] = clSilver;
  EnsureContrast(W[1][1][2], clGray, 120);
}

void TZVXNexos2Theme::SetupButtonColors() {
  // Rows follow ButtonStateRow; the parts are 0 fill, 1 text or glyph, 2 frame. clNone in a part
  // means the state has no colour of its own, and the selectors and queries put a face, shadow or
  // view colour in its place where one is needed.
  auto& B = Cache.ButtonColors;
  const TColor face = Cache.FaceColor, base = Settings.BaseColor;
  // 0 normal.
  B[0][0] = clNone;
  B[0][1] = clBlack;
  EnsureContrast(B[0][1], face, 180);
  B[0][2] = clNone;
  // 1 disabled.
  B[1][0] = clWhite;
  B[1][1] = PercentMix(clGray, clWhite, 70);
  EnsureContrast(B[1][1], face, 80);
  B[1][2] = PercentMix(clSilver, clWhite, 50);
  // 2 checked.
  B[2][0] = clSilver;
  EnsureContrast(B[2][0], face, 5);
  B[2][1] = clBlack;
  B[2][2] = PercentMix(clSilver, clWhite, 50);
  // 3 pushed.
  B[3][0] = PercentMix(base, clWhite, 80);
  B[3][1] = clBlack;
  B[3][2] = base;
  // 4 hot.
  B[4][0] = Cache.HotFill;
  B[4][1] = clWhite;
  B[4][2] = PercentMix(base, clWhite, 80);
  EnsureContrast(B[4][2], face, 100);
  // 5 disabled, keyboard-hot.
  B[5][0] = Cache.HotFill;
  B[5][1] = Cache.DisabledHotTextColor;
  B[5][2] = clNone;
  // 6 checked and hot.
  B[6][0] = PercentMix(base, clWhite, 25);
  EnsureContrast(B[6][0], face, 30);
  B[6][1] = clBlack;
  B[6][2] = PercentMix(base, clWhite, 25);
  // This frame is contrasted with the row's own fill rather than with the face, so the fill in
  // part 0 has to be settled first.
  EnsureContrast(B[6][2], B[6][0], 100);
  // 7 popup open.
  B[7][0] = PercentMix(base, clWhite, 80);
  B[7][1] = clBlack;
  B[7][2] = base;
}

void TZVXNexos2Theme::SetupMenuItemColors() {
  // Rows follow MenuItemStateRow: 0 normal, 1 disabled, 2 hot, 3 disabled but reached by keyboard.
  // The parts have the same meaning as in the button table.
  auto& M = Cache.MenuItemColors;
  const TColor popup = Cache.PopupColor;
  M[0][0] = clNone;
  M[0][1] = clBlack;
  EnsureContrast(M[0][1], popup, 180);
  M[0][2] = clNone;
  M[1][0] = clNone;
  M[1][1] = PercentMix(clGray, clWhite, 70);
  EnsureContrast(M[1][1], popup, 80);
  M[1][2] = clNone;
  M[2][0] = Settings.BaseColor;
  M[2][1] = clWhite;
  // Shares the frame of a hot button, so SetupButtonColors must have run before this step.
  M[2][2] = Cache.ButtonColors[4][2];
  M[3][0] = popup;
  M[3][1] = PercentMix(clGray, clWhite, 50);
  M[3][2] = clNone;
}

void TZVXNexos2Theme::SetupMarkColors() {
  Cache.MenuArrowColor = clBlack;
  Cache.PaneDotColor = clBlack;
}

void TZVXNexos2Theme::SetupFixedMixes() {
  Cache.EditGlassDark = PercentMix(Settings.BaseColor, clBlack, 95);
  Cache.EditGlassLight = PercentMix(Settings.BaseColor, clWhite, 10);
  // WeightMixNearest already yields a displayable colour, which is why these three mixes are
  // absent from ApplyNearestColors.
  Cache.ScrollButtonFrameColor = WeightMixNearest(clWhite, clGray, 64);
  Cache.SizeGripShadeColor = WeightMixNearest(clBtnFace, clBtnShadow, 64);
  Cache.SizeGripHiliteColor = WeightMixNearest(clBtnFace, clBtnHighlight, 64);
}

void TZVXNexos2Theme::ApplyNearestColors() {
  // clNone is a marker, not a colour. Rounding it would turn it into a real value, and the tests
  // for clNone in the selectors and painters would stop matching. ColorToRGB first resolves system
  // colour identifiers such as clBtnShadow to actual RGB values.
  auto near = [](TColor& C) {
    if (C != clNone) C = NearestColor(ColorToRGB(C));
  };
  near(Cache.CaptionLightColor);
  for (TColor& c : Cache.CaptionGradientColors) near(c);
  for (TColor& c : Cache.GripDotColors) near(c);
  near(Cache.MenuBarColor);
  near(Cache.FaceColor);
  near(Cache.PopupColor);
  near(Cache.PanelColor);
  near(Cache.PopupBorderColor);
  for (auto& kind : Cache.WindowColors)
    for (auto& state : kind)
      for (TColor& c : state) near(c);
  for (auto& row : Cache.MenuItemColors)
    for (TColor& c : row) near(c);
  for (auto& row : Cache.ButtonColors)
    for (TColor& c : row) near(c);
  near(Cache.MenuArrowColor);
  near(Cache.PaneDotColor);
  near(Cache.HotFill);
  near(Cache.DisabledHotTextColor);
}

// ---- Selectors ------------------------------------------------------------------------------------

bool TZVXNexos2Theme::IsHot(const TZVXItemInfo& I) {
  // A disabled item counts as hot under keyboard hover alone, so keyboard navigation can still
  // show where it stands; the mouse over a disabled item changes nothing.
  return (I.Enabled && I.HoverKind != hkNone) || (!I.Enabled && I.HoverKind == hkKeyboardHover);
}

bool TZVXNexos2Theme::IsPopupMenuLine(const TZVXItemInfo& I) {
  // Popup items carrying IO_TOOLBARSTYLE are excluded and take their colours from the button table
  // instead of the menu table.
  return IsPopupMenu(I.ViewType) && !(I.ItemOptions & IO_TOOLBARSTYLE);
}

int TZVXNexos2Theme::MenuItemStateRow(const TZVXItemInfo& I) const {
  if (!I.Enabled) return I.HoverKind == hkKeyboardHover ? 3 : 1;
  return I.HoverKind != hkNone ? 2 : 0;
}

int TZVXNexos2Theme::ButtonStateRow(const TZVXItemInfo& I) const {
  // The first match wins: disabled, open popup, pushed, selected, then hover. An enabled item that
  // is pushed, selected and hovered gets row 3; without the push it gets row 6, and without the
  // hover as well, row 2.
  if (!I.Enabled) return I.HoverKind == hkKeyboardHover ? 5 : 1;
  if (I.IsPopupParent) return 7;
  if (I.Pushed) return 3;
  if (I.Selected) return I.HoverKind != hkNone ? 6 : 2;
  return I.HoverKind != hkNone ? 4 : 0;
}

TColor TZVXNexos2Theme::ItemStateColor(const TZVXItemInfo& I, int Part) const {
  // Keeps the column index inside the table: a Part of 3 reads column 2 and -1 reads column 0.
  Part = std::clamp(Part, 0, 2);
  if (IsPopupMenuLine(I)) return Cache.MenuItemColors[MenuItemStateRow(I)][Part];
  TColor c = Cache.ButtonColors[ButtonStateRow(I)][Part];
  // Items on embedded toolbars get a concrete fill and frame where the table has none. On other
  // views clNone is passed on, and the caller has to deal with it.
  if (c == clNone && IsEmbeddedToolbar(I.ViewType)) {
    if (Part == 0) c = Cache.FaceColor;
    if (Part == 2) c = clBtnShadow;
  }
  return c;
}

TColor TZVXNexos2Theme::ButtonPartColor(const TZVXItemInfo& I, int Part) const {
  Part = std::clamp(Part, 0, 2);
  TColor c = Cache.ButtonColors[ButtonStateRow(I)][Part];
  // Unlike ItemStateColor, this selector ignores the menu table and gives selected items the
  // window-frame colour. The override comes before the clNone test, so a selected item on an
  // embedded toolbar keeps it rather than falling back to clBtnShadow.
  if (Part == 2 && I.Selected) c = clWindowFrame;
  if (c == clNone && IsEmbeddedToolbar(I.ViewType)) {
    if (Part == 0) c = Cache.FaceColor;
    if (Part == 2) c = clBtnShadow;
  }
  return c;
}

// ---- Queries -----------------------------------------------------------------------------------------

TPoint TZVXNexos2Theme::QueryImageOffset(Canvas& Canvas, const TZVXItemInfo& I, const TImageList* ImageList) {
  // Lists of this system never paint their own states, so a hot image is lifted.
  if (I.Enabled && I.HoverKind != hkNone && !I.Selected && (!I.Pushed || I.IsPopupParent)) return TPoint{-1, -1};
  // Disabled, unhovered and selected images stay in place, and so does a pushed one, unless it is
  // pushed because its popup is open.
  return TPoint{0, 0};
}

TColor TZVXNexos2Theme::QueryItemColor(const TZVXItemInfo& I) {
  const TColor c = ItemStateColor(I, 0);
  // A state without a fill shows the view behind it, so the query answers with the view's colour
  // rather than clNone.
  return c == clNone ? QueryViewColor(I.ViewType) : c;
}

TColor TZVXNexos2Theme::QueryItemTextColor(const TZVXItemInfo& I) { return ItemStateColor(I, 1); }

TColor TZVXNexos2Theme::QueryItemImageBackground(const TZVXItemInfo& I) {
  const TColor c = ButtonPartColor(I, 0);
  return c == clNone ? QueryViewColor(I.ViewType) : c;
}

void TZVXNexos2Theme::QueryMargins(int32_t MarginId, TZVXMargins& M) {
  switch (MarginId) {
    case MID_TOOLBAR_BUTTON: M = TZVXMargins{2, 2, 2, 2}; break;
    case MID_MENU_ITEM: M = TZVXMargins{1, 1, 3, 3}; break;
    case MID_STATUS_PANE: M = TZVXMargins{3, 3, 1, 1}; break;
    default: M = TZVXMargins{}; break;
  }
}

int32_t TZVXNexos2Theme::QueryPopupShadowType() { return PSH_OWN; }

void TZVXNexos2Theme::QueryViewBorder(int32_t ViewType, TPoint& Border) {
  // The popup bit is tested first and wins over the others. Views that are neither popup, toolbar
  // nor dock panel have no border.
  if (ViewType & VT_POPUP) {
    Border = TPoint{2, 2};
  } else if (!(ViewType & (VT_TOOLBAR | VT_DOCKPANEL))) {
    Border = TPoint{0, 0};
  } else if (ViewType & TVT_FLOATING) {
    // Floating windows follow the system frame less one pixel: a sizing frame of 4 gives a border
    // of 3. Docked bars and panels use the fixed 2 below.
    if (ViewType & TVT_RESIZABLE)
      Border = TPoint{GetSystemMetrics(SM_CXSIZEFRAME) - 1, GetSystemMetrics(SM_CYSIZEFRAME) - 1};
    else
      Border = TPoint{GetSystemMetrics(SM_CXFIXEDFRAME) - 1, GetSystemMetrics(SM_CYFIXEDFRAME) - 1};
  } else {
    Border = TPoint{2, 2};
  }
}

TColor TZVXNexos2Theme::QueryViewColor(int32_t ViewType) {
  if (ViewType & VT_TOOLBAR) return IsMenuStrip(ViewType) ? Cache.MenuBarColor : Cache.FaceColor;
  // The whole PVT_LISTBOX pattern must be present, not just one of its bits, before a popup is
  // given the system window colour.
  if (ViewType & VT_POPUP) return HasAllBits(ViewType, PVT_LISTBOX) ? clWindow : Cache.PopupColor;
  if (ViewType & VT_DOCKPANEL) return Cache.PanelColor;
  return clBtnFace;
}

void TZVXNexos2Theme::QueryViewMargins(int32_t ViewType, TZVXMargins& Margins) { Margins = TZVXMargins{}; }

int32_t TZVXNexos2Theme::QueryIntegerMetric(int32_t Id) {
  switch (Id) {
    case IMT_SPLIT_ARROW_WIDTH: return 12;
    case IMT_DROPDOWN_ARROW_WIDTH: return 8;
    case IMT_DROPDOWN_ARROW_MARGIN: return 3;
    case IMT_MENU_IMAGE_TEXT_GAP: return 3;
    case IMT_MENU_CAPTION_LEFT: return 3;
    case IMT_MENU_CAPTION_RIGHT: return 3;
    case IMT_MENU_SEPARATOR_SIZE: return 3;
    case IMT_RESERVED_36: return 2;
    case IMT_RESERVED_37: return 2;
    case IMT_TOOLBAR_SEPARATOR_SIZE: return 5;
    // PaintEditFrame reads this value back through the virtual query, so an override that changes
    // it also moves the edit field and its button.
    case IMT_EDIT_FRAME_WIDTH: return 1;
    case IMT_EDIT_TEXT_MARGIN_H: return 2;
    case IMT_EDIT_TEXT_MARGIN_V: return 2;
    case IMT_EDIT_BUTTON_WIDTH: return 14;
    case IMT_EDIT_MENU_RIGHT_INDENT: return 1;
    // Unlisted ids yield -1, which cannot be mistaken for a real width, as 0 could.
    default: return -1;
  }
}

bool TZVXNexos2Theme::QueryBooleanMetric(int32_t Id) {
  return Id == BMT_THEME_PAINTS_DOCK || Id == BMT_SOLID_TOOLBAR_NC || Id == BMT_SOLID_TOOLBAR_CLIENT;
}

// ---- Painting helpers ------------------------------------------------------------------------------

void TZVXNexos2Theme::GlassGradientFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2,
                                        bool Vertical) {
  // The zvx:: prefix is needed because this member hides the free function of the same name. A
  // resource set without a shared bitmap gets a temporary one that lives for this call.
  if (Bitmap* bmp = Resources.GradientBitmap()) {
    zvx::GlassGradientFill(Canvas, R, Color1, Color2, Vertical, *bmp);
  } else {
    Bitmap scratch;
    zvx::GlassGradientFill(Canvas, R, Color1, Color2, Vertical, scratch);
  }
}

void TZVXNexos2Theme::PaintStripes(Canvas& Canvas, const TRect& R, TColor AColor) {
  // Goes through the virtual PaintBackgnd, so a derived theme that replaces it also changes
  // toolbars, the status bar body, plain caption fills and hot menu lines.
  PaintBackgnd(Canvas, TRect{}, R, R, AColor, false, 0);
}

void TZVXNexos2Theme::EditButtonFrame(Canvas& Canvas, TRect& R, bool Pressed, bool Hot, bool Embedded) {
  // Pressed and hot buttons have been filled by the caller and get no frame, and their R keeps its
  // size. In the remaining case the frame call leaves R one pixel smaller on each side.
  if (Pressed || Hot) return;
  HDC dc = Canvas.Handle();
  if (Embedded) FillRectColor(dc, R, Cache.FaceColor);
  FrameRectColor(dc, R, Cache.EditFrameColor, true);
}

void TZVXNexos2Theme::ButtonCuts(const TZVXItemInfo& I, TRect& R, int& LeftCut, int& RightCut) const {
  // The cuts say how far the corners are clipped on the left and right. The two halves of a split
  // button cut just 1 where they meet, and the right half starts one pixel earlier to overlap its
  // neighbour. A toolbar-style right half with Left 50 thus becomes 49 with cuts 1 and 2; items
  // without toolbar style end with 1 and 1.
  LeftCut = RightCut = 2;
  if (I.ComboPart == cpSplitRight) {
    R.Left -= 1;
    LeftCut = 1;
  } else if (I.ComboPart == cpSplitLeft) {
    RightCut = 1;
  }
  if (!(I.ItemOptions & IO_TOOLBARSTYLE)) LeftCut = RightCut = 1;
}

void TZVXNexos2Theme::PaintEmbeddedOutline(Canvas& Canvas, const TRect& R, const TZVXItemInfo& I, int LeftCut,
                                           int RightCut) {
  // Draws the resting look on embedded toolbars and leaves hot items to their own painting. An
  // enabled item is also cleared to the face colour inside its outline; a disabled one keeps the
  // background and uses the mix of 15 instead of 20.
  if (!IsEmbeddedToolbar(I.ViewType) || IsHot(I)) return;
  int share = 15;
  if (I.Enabled) {
    FillRectColor(Canvas.Handle(), Deflated(R, 1), Cache.FaceColor);
    share = 20;
  }
  Canvas.Pen.Color = PercentMix(clHighlight, clWindow, share);
  CutCornerOutline(Canvas, R, LeftCut, RightCut);
}

TColor TZVXNexos2Theme::CheckMarkColor(const TZVXItemInfo& I) const {
  if (I.Enabled) return I.HoverKind != hkNone ? clWhite : clBlack;
  return Cache.MenuItemColors[1][1];
}

void TZVXNexos2Theme::FillTriangle(Canvas& Canvas, TPoint A, TPoint B, TPoint C, TColor Color) {
  // Polygon outlines with the pen and fills with the brush, so both need the same colour for the
  // corner points to belong to the shape. Both stay set afterwards, and later drawing has to
  // choose its own.
  Canvas.Pen.Color = Color;
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = bsSolid;
  Canvas.Polygon({A, B, C});
}

void TZVXNexos2Theme::DrawDropDownTriangles(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& I,
                                            TColor Color) {
  const int cx = (ARect.Left + ARect.Right) / 2, cy = (ARect.Top + ARect.Bottom) / 2;
  switch (I.ComboPart) {
    // Half of a split button shows one small arrow, pointing down, or left on a vertical bar. With
    // the centre at (6, 10) the horizontal case has corners (4, 9), (8, 9) and (6, 11).
    case cpSplitLeft:
    case cpSplitRight:
      if (!I.IsVertical)
        FillTriangle(Canvas, {cx - 2, cy - 1}, {cx + 2, cy - 1}, {cx, cy + 1}, Color);
      else
        FillTriangle(Canvas, {cx, cy + 1}, {cx, cy - 3}, {cx - 2, cy - 1}, Color);
      break;
    // Plain and combo parts show a pair pointing apart. With the centre at (6, 10) the lower arrow
    // spans (4, 11) to (8, 11) with its tip at (6, 13), and the upper one (4, 8) to (8, 8) with
    // its tip at (6, 6). A vertical bar turns the pair to point left and right.
    case cpNone:
    case cpCombo:
      if (!I.IsVertical) {
        FillTriangle(Canvas, {cx - 2, cy + 1}, {cx + 2, cy + 1}, {cx, cy + 3}, Color);
        FillTriangle(Canvas, {cx - 2, cy - 2}, {cx + 2, cy - 2}, {cx, cy - 4}, Color);
      } else {
        FillTriangle(Canvas, {cx - 1, cy + 2}, {cx - 1, cy - 2}, {cx - 3, cy}, Color);
        FillTriangle(Canvas, {cx + 2, cy + 2}, {cx + 2, cy - 2}, {cx + 4, cy}, Color);
      }
      break;
    default:
      break;  // unknown parts get no arrow
  }
}

int TZVXNexos2Theme::CloseButtonRow(int32_t CloseButtonState) {
  // Pressed is tested before hot, since a button held down under the mouse can carry both bits.
  // The results are row numbers of ButtonColors.
  if (CloseButtonState & CDBS_PRESSED) return 3;
  if (CloseButtonState & CDBS_HOT) return 4;
  return 0;
}

// Expects the caption behind Q to be painted already: with gradient captions the normal and hot
// states add just a frame and glyph, and the caption shows through. The frame calls shrink Q, so a
// fill made after one stays inside it and the glyph is placed in what remains.
void TZVXNexos2Theme::PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool Vertical) {
  HDC dc = Canvas.Handle();
  const bool gradient = Settings.GradientCaptions;
  TColor glyph;
  if (Row == 4) {
    if (gradient) {
      FrameRectColor(dc, Q, clBlack, true);
      glyph = clWhite;
    } else {
      FrameRectColor(dc, Q, clGray, true);
      FillRectColor(dc, Q, clWhite);
      glyph = clBlack;
    }
  } else if (Row == 3) {
    if (gradient) {
      GlassGradientFill(Canvas, Q, clWhite, Settings.BaseColor, Vertical);
      FrameRectColor(dc, Q, Settings.BaseColor, true);
      glyph = clBlack;
    } else {
      FrameRectColor(dc, Q, clGray, true);
      FillRectColor(dc, Q, clSilver);
      glyph = clWhite;
    }
  } else {
    const int r = Row == 1 ? 1 : 0;
    FrameRectColor(dc, Q, Cache.ButtonColors[r][2], true);
    if (!gradient) FillRectColor(dc, Q, Cache.ButtonColors[r][0]);
    glyph = gradient ? clWhite : clBlack;
  }
  DrawCloseGlyph(Canvas, Q, glyph);
}

void TZVXNexos2Theme::DrawCaptionText(Canvas& Canvas, const TRect& C, const char* Caption, unsigned Format,
                                      bool Rotated) {
  // A null caption draws nothing; the test must come before the std::string is built, which may
  // not be given a null pointer.
  if (!Caption) return;
  const std::string text(Caption);
  auto draw = [&](TRect r) {
    HDC dc = Canvas.Handle();
    if (Rotated)
      DrawRotatedCaption(dc, text, r, Format);
    else
      DrawText(dc, text.c_str(), -1, r, Format);
  };
  // The glow is the text drawn twelve times in the light colour around its place, with the real
  // text on top. The caller's font colour is saved first, as it is needed again for that last
  // pass.
  if (Settings.CaptionTextGlow) {
    const TColor textColor = Canvas.Font.Color;
    Canvas.Font.Color = Cache.CaptionLightColor;
    // Just the left and top edges move while right and bottom stay. Vertically centred text
    // therefore shifts by half the top offset: -2 moves it up by about one pixel.
    for (int i = -2; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) draw(TRect{C.Left + j, C.Top + i, C.Right, C.Bottom});
    Canvas.Font.Color = textColor;
  }
  draw(C);
}

// ---- Item painting -----------------------------------------------------------------------------------

void TZVXNexos2Theme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor,
                                   bool Transparent, int32_t ViewType) {
  TZVXClipGuard clip(Canvas, *this, slPaintBackgnd, ARect);
  TRect P;
  // P is the part of ARect that needs repainting. Nothing is drawn when the two rectangles miss
  // each other or P lies wholly outside the clip region.
  if (!IntersectRect(P, ARect, ClipRect) || !RectVisible(Canvas.Handle(), P)) return;
  if (HasAllBits(ViewType, DPVT_NORMAL) || IsEmbeddedToolbar(ViewType)) {
    if (!Transparent) FillRectColor(Canvas.Handle(), P, AColor);
    return;
  }
  if (!Transparent) StripedFill(Canvas, ARect, ClipRect, AColor, StripeStyle());
}

void TZVXNexos2Theme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect);
  TRect R = ARect;
  int leftCut, rightCut;
  ButtonCuts(I, R, leftCut, rightCut);
  // Comes before the state painting, so that a checked or pushed look is drawn over the resting
  // outline.
  PaintEmbeddedOutline(Canvas, R, I, leftCut, rightCut);
  const bool hot = IsHot(I);
  // Menu-bar items not drawn as buttons are handed the untouched ARect, without the split widening
  // of R, and they leave before the drop-down arrow.
  if (InMenuBar(I.ViewType) && !Settings.MenuBarItemsAsButtons) {
    PaintMenuBarButton(Canvas, ARect, I);
    return;
  }
  // Requires an enabled item. A disabled item that is pushed or selected falls through to the next
  // branch and is drawn there just when it is keyboard-hot or being designed.
  if ((I.Pushed || I.Selected) && I.Enabled) {
    PaintPressedButton(Canvas, R, I, leftCut, rightCut);
  } else if (hot || (I.ItemOptions & IO_DESIGNING)) {
    // A design-time item in the plain state has no fill and no frame colour.
    const TColor fill = ButtonPartColor(I, 0);
    if (fill != clNone) GlassGradientFill(Canvas, Deflated(R, 1), fill, clWhite, true);
    Canvas.Pen.Color = ButtonPartColor(I, 2);
    CutCornerOutline(Canvas, R, leftCut, rightCut);
  }
  // PaintPressedButton works on its own copy of R, so the arrow is centred in the full button
  // here, whichever branch ran.
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

void TZVXNexos2Theme::PaintMenuBarButton(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& I) {
  if (((I.Pushed || I.Selected) && I.Enabled) || IsHot(I)) PaintStripes(Canvas, ARect, Cache.MenuItemColors[2][0]);
}

void TZVXNexos2Theme::PaintPressedButton(Canvas& Canvas, TRect R, const TZVXItemInfo& I, int leftCut,
                                         int rightCut) {
  // Works in passes on R: shrink by one, fill the inside, grow back, draw the rounded frame. A
  // button from (0, 0) to (23, 22) is filled from (1, 1) to (22, 21) and framed at full size. A
  // push or hover takes the two-colour gradient; an item that is merely checked takes the glass.
  const bool hovered = IsHovered(I);
  const TColor accent = Settings.AccentColor;
  {
    InflateRect(R, -1, -1);
    if (I.Pushed || hovered)
      TwoColorGradientFill(Canvas, R, clWhite, accent, true);
    else
      GlassGradientFill(Canvas, R, clWhite, accent, true);
    InflateRect(R, 1, 1);
    RoundFrame(Canvas, R, leftCut, rightCut, 0x787878, 0xA8A8A8, clSilver);
    InflateRect(R, -1, -1);
    // R has been shrunk again, so both branches start from the inside area. They paint over the
    // first pass: selected and pushed repeats the two-colour fill, while selected and hovered gets
    // a base-to-white glass and a darker frame.
    if (I.Selected && I.Pushed) {
      TwoColorGradientFill(Canvas, R, clWhite, accent, true);
      InflateRect(R, 1, 1);
      RoundFrame(Canvas, R, leftCut, rightCut, 0x787878, 0xA8A8A8, clSilver);
    } else if (I.Selected && hovered) {
      GlassGradientFill(Canvas, R, Settings.BaseColor, clWhite, true);
      InflateRect(R, 1, 1);
      RoundFrame(Canvas, R, leftCut, rightCut, 0x484848, 0x888888, clSilver);
    }
  }
}

void TZVXNexos2Theme::PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const std::string& Caption,
                                   unsigned Format, bool Rotated) {
  TZVXClipGuard clip(Canvas, *this, slPaintCaption, ARect);
  // A clear brush keeps the text from painting a box behind itself. The style is set to solid at
  // the end, whatever it was on entry.
  Canvas.Brush.Style = bsClear;
  // A hovered menu-bar item not drawn as a button comes first, then the left half of a split
  // button whose popup is open; the rest take the text colour of their state.
  if (IsHovered(I) && InMenuBar(I.ViewType) && !Settings.MenuBarItemsAsButtons)
    Canvas.Font.Color = MenuBarHotTextColor();
  else if (I.ComboPart == cpSplitLeft && I.IsPopupParent)
    Canvas.Font.Color = clBlack;
  else
    Canvas.Font.Color = ItemStateColor(I, 1);
  HDC dc = Canvas.Handle();
  if (Rotated)
    DrawRotatedCaption(dc, Caption, ARect, Format);
  else
    DrawText(dc, Caption.c_str(), int(Caption.size()), ARect, Format);
  Canvas.Brush.Style = bsSolid;
}

void TZVXNexos2Theme::PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintCheckMark, ARect);
  Canvas.Pen.Color = CheckMarkColor(I);
  const int cx = (ARect.Left + ARect.Right) / 2, cy = (ARect.Top + ARect.Bottom) / 2;
  Canvas.Polyline(MenuCheckMarkPoints(cx, cy));
}

void TZVXNexos2Theme::PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintChevron, ARect);
  PaintButton(Canvas, ARect, I);
  DrawChevronGlyph(Canvas, ARect, I.IsVertical, ItemStateColor(I, 1));
}

void TZVXNexos2Theme::PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintDropDownArrow, ARect);
  TColor c = ItemStateColor(I, 1);
  // A free-standing arrow turns white when pushed or hovered, overriding the state's text colour;
  // split and combo arrows keep theirs.
  if ((I.ComboPart == cpNone) && (I.Pushed || IsHovered(I))) c = clWhite;
  DrawDropDownTriangles(Canvas, ARect, I, c);
}

void TZVXNexos2Theme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrame, ARect);
  TRect R = ARect;
  // A disabled item without keyboard hover gets a single face-coloured ring one pixel inside ARect
  // and no fill.
  if (!I.Enabled && I.HoverKind != hkKeyboardHover) {
    TRect F = Deflated(R, 1);
    FrameRectColor(Canvas.Handle(), F, Cache.FaceColor, true);
    return;
  }
  if (!(I.Pushed || I.Selected || IsHovered(I) || (I.ItemOptions & IO_DESIGNING))) return;
  // A state without a fill colour gets the glass from white to white; only an
  // item shown merely because it is being designed is left unfilled.
  const TColor fill = ItemStateColor(I, 0);
  const bool designOnly = !(I.Pushed || I.Selected || IsHovered(I));
  if (fill != clNone || !designOnly)
    GlassGradientFill(Canvas, Deflated(R, 1), fill == clNone ? clWhite : fill, clWhite, true);
  Canvas.Pen.Color = I.Pushed ? PushedFramePen() : ItemStateColor(I, 2);
  CutCornerOutline(Canvas, R, 1, 1);
}

void TZVXNexos2Theme::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const TZVXEditInfo& EI) {
  TZVXClipGuard clip(Canvas, *this, slPaintEditFrame, ARect);
  PaintFrame(Canvas, ARect, I);
  const int fw = QueryIntegerMetric(IMT_EDIT_FRAME_WIDTH);
  TRect R = Deflated(ARect, fw);
  // Lets the field run two pixels into the button's area. With ARect from 0 to 100, a frame width
  // of 1 and a button of 14, the field ends at 87 and so paints column 86 last. The button's box
  // starts at 85 and its drawing one pixel later, so both meet in column 86.
  if (EI.RightBtnWidth > 0) R.Right += 2 - EI.RightBtnWidth;
  HDC dc = Canvas.Handle();
  const TColor frame = IsHovered(I) ? clWhite : (I.Enabled ? Cache.EditFrameColor : Cache.ButtonColors[1][2]);
  FrameRectColor(dc, R, frame, false);
  Canvas.Brush.Color = clWhite;
  InflateRect(R, -1, -1);
  if (I.Enabled) FillRectColor(Canvas.Handle(), R, clWhite);
  if (EI.RightBtnWidth >= 1) {
    TRect B = Deflated(ARect, fw);
    B.Left = B.Right - EI.RightBtnWidth;
    // PaintEditButton takes the item by non-const reference and flips Pushed while it draws a spin
    // pair; the copy leaves the caller's item alone.
    TZVXItemInfo item = I;
    PaintEditButton(Canvas, B, item, EI.RightButton);
  }
}

void TZVXNexos2Theme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& I, const TZVXEditBtnInfo& BI) {
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  TRect R = ARect;
  R.Left += 1;
  const TColor accent = Settings.AccentColor;
  if (BI.ButtonType == EBT_DROPDOWN) {
    const bool disabled = BI.ButtonState & EBDS_DISABLED, hot = BI.ButtonState & EBDS_HOT,
               pressed = BI.ButtonState & EBDS_PRESSED;
    PaintEditButtonPart(Canvas, R, I, TEditButtonPart::DropDown, pressed, hot, disabled);
    if (!pressed && !hot) Canvas.Pen.Color = accent;
    if (!disabled) PenLine(Canvas, R.Left, R.Top, R.Left, R.Bottom);
    PaintDropDownArrow(Canvas, R, I);
    return;
  }
  if (BI.ButtonType != EBT_SPIN) return;
  const bool disabled = BI.ButtonState & EBSS_DISABLED, hot = BI.ButtonState & EBSS_HOT;
  // Pushed is switched for each half so that what reads the item sees that half's own state. The
  // saved value goes back at the end, because the item belongs to the caller.
  const bool wasPushed = I.Pushed;
  // Upper half.
  {
    const bool pressed = BI.ButtonState & EBSS_UP;
    I.Pushed = pressed;
    // Rounded up, while the lower half starts at the rounded-down middle. A height of 21 gives
    // rows 0 to 10 and 10 to 20, sharing row 10; a height of 20 splits into two tens with no
    // overlap.
    TRect U{R.Left, R.Top, R.Right, (R.Top + R.Bottom + 1) / 2};
    PaintEditButtonPart(Canvas, U, I, TEditButtonPart::SpinUp, pressed, hot, disabled);
    if (!pressed && !hot) Canvas.Pen.Color = accent;
    PenLine(Canvas, U.Left, U.Top, U.Left, U.Bottom);
    const int cx = (U.Left + U.Right) / 2, cy = (U.Top + U.Bottom - 1) / 2;
    FillTriangle(Canvas, {cx - 2, cy + 1}, {cx + 2, cy + 1}, {cx, cy - 1}, EditSpinArrowColor(I, pressed, hot));
  }
  // Lower half.
  {
    const bool pressed = BI.ButtonState & EBSS_DOWN;
    I.Pushed = pressed;
    TRect D{R.Left, (R.Top + R.Bottom) / 2, R.Right, R.Bottom};
    PaintEditButtonPart(Canvas, D, I, TEditButtonPart::SpinDown, pressed, hot, disabled);
    if (!pressed && !hot) Canvas.Pen.Color = accent;
    // Draws the left edge and then the top edge, which serves as the divider between the two
    // halves.
    Canvas.Polyline({{D.Left, D.Bottom - 1}, {D.Left, D.Top}, {D.Right, D.Top}});
    const int cx = (D.Left + D.Right) / 2, cy = (D.Top + D.Bottom) / 2;
    FillTriangle(Canvas, {cx - 2, cy - 1}, {cx + 2, cy - 1}, {cx, cy + 1}, EditSpinArrowColor(I, pressed, hot));
  }
  I.Pushed = wasPushed;
}

// Q is passed by reference on purpose: where a frame is drawn, Q comes back smaller, and the
// caller places its separator line and arrow in the area that is left.
void TZVXNexos2Theme::PaintEditButtonPart(Canvas& Canvas, TRect& Q, const TZVXItemInfo& I, TEditButtonPart Part,
                                          bool Pressed, bool Hot, bool Disabled) {
  const bool embedded = IsEmbeddedToolbar(I.ViewType);
  if (Part == TEditButtonPart::DropDown) {
    if (Disabled)
      FrameRectColor(Canvas.Handle(), Q, Cache.ButtonColors[1][2], true);
    else if (!Pressed)
      EditButtonFrame(Canvas, Q, false, Hot, embedded);
    else if (Settings.GlassEditButtons)
      GlassGradientFill(Canvas, Q, Cache.EditGlassDark, Cache.EditGlassLight, true);
    else if (HasArea(Q))
      FillRectChecker(Canvas.Handle(), Q, clWindow, kCheckerLight);
    return;
  }
  // A disabled spin half gets neither fill nor frame here; the caller still adds its line and
  // arrow.
  if (Disabled) return;
  const bool lower = Part == TEditButtonPart::SpinDown;
  if (Pressed) {
    GlassGradientFill(Canvas, Q, Cache.EditGlassDark, Cache.EditGlassLight, true);
    // The caller picks a pen colour just for the resting state, so for a pressed lower half the
    // divider colour is set here. The hot branch does the same.
    if (lower) Canvas.Pen.Color = Settings.BaseColor;
  } else if (Hot) {
    GlassGradientFill(Canvas, Q, Cache.HotFill, clWhite, true);
    if (lower) Canvas.Pen.Color = Settings.BaseColor;
  } else if (!embedded && (I.ViewType & VT_TOOLBAR)) {
    Canvas.Pen.Color = clWhite;
  }
  EditButtonFrame(Canvas, Q, Pressed, Hot, embedded);
}

void TZVXNexos2Theme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const TImageList* ImageList,
                                 int32_t ImageIndex) {
  TZVXClipGuard clip(Canvas, *this, slPaintImage, ARect);
  if (!ImageList) return;
  // The luma of the background behind the image picks the method. Below 80 a disabled image
  // becomes a flat silhouette in the shadow colour; from 80 up it is drawn as a shade.
  const int L = ColorLuma(QueryItemImageBackground(I));
  if (!I.Enabled) {
    if (L < 80)
      DrawListImageSilhouette(Canvas, ARect, ImageList, ImageIndex, clBtnShadow);
    else
      DrawListImageShade(Canvas, ARect, ImageList, ImageIndex, 0);
    return;
  }
  TRect R = ARect;
  if (I.Selected || I.Pushed || IsHovered(I)) {
    // Raises the image: shades go down first in place and one pixel right and below, then the
    // image itself moves one pixel up and left to lie over them. Selected images, and pushed ones
    // without an open popup, stay flat.
    if (!I.Selected && (!I.Pushed || I.IsPopupParent)) {
      DrawListImageShade(Canvas, ARect, ImageList, ImageIndex, 1);
      TRect S = ARect;
      OffsetRect(S, 1, 1);
      DrawListImageShade(Canvas, S, ImageList, ImageIndex, 1);
      OffsetRect(R, -1, -1);
    }
  } else if (L > 79 && !WhiteButtonFace && !LowColorDisplay) {
    DrawListImageTinted(Canvas, ARect, ImageList, ImageIndex, clWindow, 255);
    return;
  }
  DrawListImage(Canvas, R, ImageList, ImageIndex, L < 80);
}

void TZVXNexos2Theme::PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, unsigned ButtonKind) {
  TZVXClipGuard clip(Canvas, *this, slPaintMDIButton, ARect);
  PaintButton(Canvas, ARect, I);
  int index;
  switch (ButtonKind) {
    case DFCS_CAPTIONCLOSE: index = 0; break;
    case DFCS_CAPTIONMIN: index = 2; break;
    case DFCS_CAPTIONRESTORE: index = 3; break;
    default: return;  // maximise and unknown kinds: the button alone
  }
  const TImageList* glyphs = Resources.GlyphList();
  // The list is null if it could not be loaded, and a strip may hold fewer glyphs than the index
  // asks for. In either case the button stands without a glyph.
  if (!glyphs || index >= glyphs->Count()) return;
  // Centres the glyph: a width of 16 in a button from 0 to 20 starts at (0 + 20 - 16) / 2 = 2.
  const int x = (ARect.Left + ARect.Right - glyphs->Width()) / 2;
  const int y = (ARect.Top + ARect.Bottom - glyphs->Height()) / 2;
  DrawMonoImage(Canvas.Handle(), x, y, glyphs, index, ItemStateColor(I, 1));
}

void TZVXNexos2Theme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItemFrame, ARect);
  if (IsHot(I)) PaintStripes(Canvas, ARect, Cache.MenuItemColors[2][0]);
}

void TZVXNexos2Theme::PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItem, ARect);
  // A second clip holds the drawing inside ARect. It sits in an optional so that it can be lifted
  // for the submenu arrow, which may stand outside the line, and put back straight after.
  std::optional<TZVXClipGuard> inside(std::in_place, Canvas, ARect);
  PaintMenuItemFrame(Canvas, MenuItemStripeArea(ARect, I), I);
  const int W = GetSystemMetrics(SM_CXMENUCHECK);
  const TColor text = ItemStateColor(I, 1);
  if (I.ItemOptions & IO_COMBO) {
    // The divider stands one pixel left of the arrow area: with a right edge of 200 and a check
    // width of 15 it falls on column 184. It turns white under the mouse but not under keyboard
    // hover.
    const int x = ARect.Right - W - 1;
    Canvas.Pen.Color = I.Enabled ? (I.HoverKind == hkMouseHover ? clWhite : Cache.MenuArrowColor) : text;
    PenLine(Canvas, x, ARect.Top + 1, x, ARect.Bottom - 1);
  }
  if (I.ItemOptions & IO_SUBMENUITEM) {
    // Half the bottom, measured from the canvas origin: the arrow may stand
    // above or below the line.
    const int y = ARect.Bottom / 2, x = ARect.Right - (W * 2) / 3 - 1;
    inside.reset();
    FillTriangle(Canvas, {x, y - 3}, {x, y + 3}, {x + 3, y}, text);
    inside.emplace(Canvas, ARect);
  }
  // The rest draws the checked column, which needs an item that is both selected and enabled.
  if (!(I.Selected && I.Enabled)) return;
  TRect C = CheckedColumnRect(ARect, I);
  int leftCut, rightCut;
  ButtonCuts(I, C, leftCut, rightCut);
  PaintEmbeddedOutline(Canvas, C, I, leftCut, rightCut);
  if (InMenuBar(I.ViewType) && !Settings.MenuBarItemsAsButtons) {
    PaintStripes(Canvas, C, Cache.MenuItemColors[2][0]);
    return;
  }
  PaintCheckedColumnFill(Canvas, C, I);
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, C, I);
}

// The column starts one pixel in and is PopupMargin wide: Left 0 and a margin of 22 give 1 to 23.
TRect TZVXNexos2Theme::CheckedColumnRect(const TRect& ARect, const TZVXItemInfo& I) const {
  return TRect{ARect.Left + 1, ARect.Top, ARect.Left + 1 + I.PopupMargin, ARect.Bottom};
}

// C is changed for the caller. The two glass branches grow it back for their outline, but the
// checkerboard branch leaves it one pixel smaller on each side, and a split arrow drawn afterwards
// is centred in that result.
void TZVXNexos2Theme::PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& I) {
  InflateRect(C, -1, -1);
  if (I.Pushed || IsHovered(I)) {
    GlassGradientFill(Canvas, C, Cache.HotFill, clWhite, true);
    Canvas.Pen.Color = Settings.BaseColor;
    InflateRect(C, 1, 1);
    CutCornerOutline(Canvas, C, 2, 2);
  } else if (Settings.GlassEditButtons) {
    GlassGradientFill(Canvas, C, clWhite, Settings.AccentColor, true);
    InflateRect(C, 1, 1);
    RoundFrame(Canvas, C, 2, 2, 0x787878, 0xA8A8A8, clSilver);
  } else if (HasArea(C)) {
    FillRectChecker(Canvas.Handle(), C, clWindow, kCheckerLight);
  }
}

void TZVXNexos2Theme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, bool Horizontal,
                                     bool LineSeparator) {
  // The dots stand at half the bottom or half the right measured from the
  // canvas origin, on the line's own span.
  TZVXClipGuard clip(Canvas, *this, slPaintSeparator, ARect);
  // The dot loops run over the visible part alone, so a huge rectangle costs no more than what can
  // be seen.
  const TRect box = VisibleBox(Canvas);
  if (IsRectEmpty(box)) return;
  if (Horizontal) {
    const int y = ARect.Bottom / 2;
    const int64_t hi = std::min<int64_t>(ARect.Right, box.Right);
    // Stepping is counted from ARect.Left, not from the visible edge, so a partial repaint puts
    // the dots where the full one did. The 64-bit counter cannot overflow when the right edge is
    // near the top of the 32-bit range.
    for (int64_t x = FirstStep(ARect.Left, 3, box.Left); x < hi; x += 3) Canvas.SetPixel(int(x), y, clBlack);
  } else if (I.Enabled) {
    const int x = ARect.Right / 2;
    const int64_t hi = std::min<int64_t>(ARect.Bottom, box.Bottom);
    for (int64_t y = FirstStep(ARect.Top, 3, box.Top); y < hi; y += 3) Canvas.SetPixel(x, int(y), clBlack);
  }
}

// ---- Docks, bars and non-client areas ------------------------------------------------------------

void TZVXNexos2Theme::PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) {
  // The rectangle's outline falls one pixel outside PaintRect.
  TZVXClipGuard clip(Canvas, *this, slPaintDock, PaintRect);
  Canvas.Pen.Width = 0;
  Canvas.Brush.Color = 0xF0F0F0;
  Canvas.Brush.Style = bsSolid;
  TRect R = PaintRect;
  InflateRect(R, 1, 1);
  Canvas.Rectangle(R);
}

void TZVXNexos2Theme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& TI) {
  // The striped area starts one row above R.
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  TRect S = R;
  S.Top -= 1;
  PaintStripes(Canvas, S, Cache.FaceColor);
  PaintToolbarShadow(Canvas, S, R, TI);
  const TRect box = VisibleBox(Canvas);
  TRect G = Deflated(R, 2);
  // Background and shadow are painted for fixed bars too; the grip and close button belong to bars
  // that can be dragged.
  if (!TI.AllowDrag) return;
  const int g = GripSize(TI);
  const bool closeVisible = TI.CloseButtonState & CDBS_VISIBLE;
  if (!TI.IsVertical)
    G.Right = G.Left + g;
  else
    G.Bottom = G.Top + g;
  if (TI.GripStyle != GRIP_NONE && !IsRectEmpty(box)) {
    TRect D = G;
    const bool dbl = TI.GripStyle == GRIP_DOUBLE;
    const bool move = dbl && MoveDoubleGrip();
    if (!TI.IsVertical) {
      if (move) OffsetRect(D, -1, 0);
      D.Top += 4;
      D.Bottom -= 2;
      D.Left += 1;
      // Makes room for the close button. With R.Top 0 and a grip size of 12, the button takes rows
      // 2 to 12, while the grip's top moves from 6 to 16. On a vertical bar the button sits at the
      // right end and the grip is shortened there.
      if (closeVisible) {
        D.Top += g - 2;
        D.Left += 4;
        D.Right -= 4;
      }
      // Stops three pixels short of the end so that a dot does not run past the grip, and starts
      // up to three pixels above the visible box so that a dot cut by its edge is still drawn.
      const int64_t hi = std::min<int64_t>(int64_t(D.Bottom) - 3, int64_t(box.Bottom));
      for (int64_t y = FirstStep(D.Top, 4, int64_t(box.Top) - 3); y < hi; y += 4)
        DrawGripStep(Canvas, D.Left, int(y), dbl, false);
    } else {
      if (move) OffsetRect(D, 0, -1);
      D.Left += 4;
      D.Right -= 2;
      D.Top += 1;
      if (closeVisible) {
        D.Right -= g - 2;
        D.Top += 4;
        D.Bottom -= 4;
      }
      const int64_t hi = std::min<int64_t>(int64_t(D.Right) - 3, int64_t(box.Right));
      for (int64_t x = FirstStep(D.Left, 4, int64_t(box.Left) - 3); x < hi; x += 4)
        DrawGripStep(Canvas, int(x), D.Top, dbl, true);
    }
  }
  if (!closeVisible) return;
  TRect Q = G;
  // Makes the button square, with a side one less than the grip size, at the top of a horizontal
  // bar or the right end of a vertical one.
  if (!TI.IsVertical) {
    Q.Right -= 1;
    Q.Bottom = Q.Top + (Q.Right - Q.Left);
  } else {
    Q.Bottom -= 1;
    Q.Left = Q.Right - (Q.Bottom - Q.Top);
  }
  PaintToolbarCloseButton(Canvas, Q, CloseButtonRow(TI.CloseButtonState));
}

void TZVXNexos2Theme::PaintToolbarShadow(Canvas& Canvas, const TRect& S, const TRect& R,
                                         const TZVXToolbarInfo& TI) {
  const int32_t vt = TI.ViewType;
  if (!(IsNormalToolbar(vt) || IsMenuStrip(vt) || IsToolWindow(vt))) return;
  HDC dc = Canvas.Handle();
  const TColor grip = Cache.GripLineColor;
  if (!Settings.SolidToolbarShadow) {
    const TRect box = VisibleBox(Canvas);
    if (!IsRectEmpty(box)) {
      const int64_t xHi = std::min<int64_t>(S.Right, box.Right);
      for (int64_t x = FirstStep(S.Left, 3, box.Left); x < xHi; x += 3) Canvas.SetPixel(int(x), S.Bottom - 1, grip);
      // The right-hand column stops one row early because the corner already belongs to the bottom
      // row.
      const int64_t yHi = std::min<int64_t>(int64_t(S.Bottom) - 1, box.Bottom);
      for (int64_t y = FirstStep(S.Top, 3, box.Top); y < yHi; y += 3) Canvas.SetPixel(S.Right - 1, int(y), grip);
    }
  } else if (IsMenuStrip(vt)) {
    LineColor(dc, S.Left, S.Bottom - 1, S.Right, S.Bottom - 1, clGray);
    LineColor(dc, S.Right - 1, S.Top + 1, S.Right - 1, S.Bottom - 1, grip);
  } else {
    LineColor(dc, S.Left + 1, S.Bottom - 1, S.Right, S.Bottom - 1, grip);
    LineColor(dc, S.Right - 1, S.Top + 2, S.Right - 1, S.Bottom - 1, grip);
  }
}

void TZVXNexos2Theme::DrawGripStep(Canvas& Canvas, int X, int Y, bool Double, bool Vertical) {
  DrawGripDot(Canvas, X, Y, clSilver, Cache.GripDotColors[0], Cache.GripDotColors[1]);
  // The second dot of a double grip lies 4 pixels along the strip's width: below on a vertical
  // bar, beside otherwise. The sum is made in 64 bits and capped, so it cannot overflow.
  if (!Double) return;
  if (Vertical)
    DrawGripDot(Canvas, X, int(std::min<int64_t>(int64_t(Y) + 4, INT32_MAX)), clSilver, Cache.GripDotColors[0],
                Cache.GripDotColors[1]);
  else
    DrawGripDot(Canvas, int(std::min<int64_t>(int64_t(X) + 4, INT32_MAX)), Y, clSilver, Cache.GripDotColors[0],
                Cache.GripDotColors[1]);
}

void TZVXNexos2Theme::PaintToolbarCloseButton(Canvas& Canvas, TRect Q, int r) {
  HDC dc = Canvas.Handle();
  FrameRectColor(dc, Q, Cache.ButtonColors[r][2], true);
  FillRectColor(dc, Q, Cache.ButtonColors[r][0]);
  DrawCloseGlyph(Canvas, Q, Cache.ButtonColors[r][1]);
}

void TZVXNexos2Theme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DPI) {
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  PaintDockPanelParts(Canvas, R, DPI, false);
}

// Paints border, divider, caption bar, close button and text in that order, through virtual steps
// a derived theme can replace. Returns true when the caption was drawn and false when the panel
// shows none or, if Guarded, when the border leaves no area for it.
bool TZVXNexos2Theme::PaintDockPanelParts(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& DPI,
                                          bool Guarded) {
  // The background colour comes in through the canvas brush, so it must be read before any
  // painting changes the brush.
  const TColor back = Canvas.Brush.Color;
  const int b = GetSystemMetrics(SM_CYSMCAPTION);
  PaintDockPanelBorder(Canvas, R, DPI, back);
  TRect C = R;
  InflateRect(C, -DPI.BorderSize.X, -DPI.BorderSize.Y);
  if (!DPI.ShowCaption || (Guarded && !HasArea(C))) return false;
  const bool across = DPI.IsVertical;  // caption bar across the top
  // Caption bar, its far edge wrapping as 32-bit arithmetic does unless
  // Guarded.
  auto barEnd = [&](int32_t Start) { return Guarded ? Clamp32(int64_t(Start) + b - 1) : Start + b - 1; };
  const TColor divider = DockCaptionDividerColor(back);
  if (across) {
    // With C.Top 2 and a caption height of 17 the far edge is 18, and the divider goes on row 18.
    // The bar is then handed one row more, taking in the divider's row, and C shrinks back so that
    // button and text stay above it.
    C.Bottom = barEnd(C.Top);
    LineColor(Canvas.Handle(), C.Left, C.Bottom, C.Right, C.Bottom, divider);
    C.Bottom += 1;
    PaintDockCaptionBar(Canvas, C, true);
    C.Bottom -= 1;
  } else {
    C.Right = barEnd(C.Left);
    LineColor(Canvas.Handle(), C.Right, C.Top, C.Right, C.Bottom, divider);
    C.Right += 1;
    PaintDockCaptionBar(Canvas, C, false);
    C.Right -= 1;
  }
  // Close button.
  if (DPI.CloseButtonState & CDBS_VISIBLE) {
    // The button takes the end of the bar, and C is cut back to where it begins so the text cannot
    // run under it. With a right edge of 200 and a caption height of 17 the button starts at 184.
    TRect Q = C;
    if (across) {
      Q.Left = C.Right - b + 1;
      C.Right = Q.Left;
    } else {
      Q.Top = C.Bottom - b + 1;
      C.Bottom = Q.Top;
    }
    PaintDockCloseButton(Canvas, Q, CloseButtonRow(DPI.CloseButtonState), across);
  }
  // Text.
  if (across)
    InflateRect(C, -4, 0);
  else
    InflateRect(C, 0, -4);
  // Assigning the font replaces its colour as well, so the text colour has to be set after it.
  Canvas.Font = SmCaptionFont();
  Canvas.Font.Color = DockCaptionTextColor();
  Canvas.Brush.Color = clBtnFace;
  Canvas.Brush.Style = bsClear;
  DrawCaptionText(Canvas, C, DPI.Caption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX, !across);
  return true;
}

void TZVXNexos2Theme::PaintDockPanelBorder(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& DPI,
                                           TColor Back) {
  // Solid rings need a face colour of middling brightness and enough display colours; otherwise
  // the dithered border takes over.
  const int L = ColorLuma(clBtnFace);
  if (LowColorDisplay || L < 64 || L > 250) {
    PaintDitheredPanelBorder(Canvas, R, DPI, Back, true);
    return;
  }
  HDC dc = Canvas.Handle();
  TRect F = R;
  // Each call draws a ring and shrinks F, so the second ring lies inside the first. For a panel
  // from 0 to 100, F ends as 2 to 98 and the corner pixels go to columns 2 and 97.
  FrameRectColor(dc, F, PanelOuterRingColor(), true);
  FrameRectColor(dc, F, Back, true);
  PanelCornerPixels(Canvas, F, DPI, clBtnFace);
}

// Three rings from the outside in: background, a dither of background with white or shadow,
// background again. White is chosen when the button face is dark, with a luma below 64.
void TZVXNexos2Theme::PaintDitheredPanelBorder(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DPI, TColor Back,
                                               bool CornerPixels) {
  const int L = ColorLuma(clBtnFace);
  HDC dc = Canvas.Handle();
  FrameRectColor(dc, R, Back, true);
  if (HasArea(R)) {
    const GdiBrush pattern = CreatePatternBrush(*AllocPatternBitmap(Back, L < 64 ? clWhite : clBtnShadow));
    // FrameRect leaves R as it is, so the corner pixels below fall on this dithered ring, and R
    // has to be shrunk by hand before the inner one. The brush is a GDI object and must be deleted
    // after use.
    FrameRect(dc, R, pattern);
    DeleteObject(pattern);
  }
  if (CornerPixels) PanelCornerPixels(Canvas, R, DPI, Back);
  InflateRect(R, -1, -1);
  FrameRectColor(dc, R, Back, true);
}

void TZVXNexos2Theme::PanelCornerPixels(Canvas& Canvas, const TRect& At, const TZVXDockPanelInfo& DPI, TColor C) {
  // Marks the two corners on the caption's side: both top corners when the bar runs across the
  // top, both left corners when it runs down the side.
  Canvas.SetPixel(At.Left, At.Top, C);
  if (DPI.IsVertical)
    Canvas.SetPixel(At.Right - 1, At.Top, C);
  else
    Canvas.SetPixel(At.Left, At.Bottom - 1, C);
}

void TZVXNexos2Theme::PaintDockCaptionBar(Canvas& Canvas, const TRect& C, bool Across) {
  if (Settings.GradientCaptions) {
    GlassGradientFill(Canvas, C, Cache.CaptionLightColor, clWhite, Across);
    return;
  }
  GlassGradientFill(Canvas, C, clWhite, clSilver, Across);
  if (Across)
    LineColor(Canvas.Handle(), C.Left, C.Bottom - 1, C.Right, C.Bottom - 1, Cache.GripLineColor);
  else
    LineColor(Canvas.Handle(), C.Right - 1, C.Top, C.Right - 1, C.Bottom, Cache.GripLineColor);
}

// LineLead starts the bottom line that many pixels before C. The close button's square passes 1,
// so its line reaches back towards the caption's; the caption itself passes 0.
void TZVXNexos2Theme::PaintFloatingCaptionFill(Canvas& Canvas, const TRect& C, int LineLead) {
  if (Settings.GradientCaptions) {
    GlassGradientFill(Canvas, C, Cache.CaptionLightColor, clWhite, true);
    return;
  }
  PaintStripes(Canvas, C, Cache.FaceColor);
  LineColor(Canvas.Handle(), C.Left - LineLead, C.Bottom - 1, C.Right, C.Bottom - 1, Cache.GripLineColor);
}

TColor TZVXNexos2Theme::FloatingCaptionTextColor(int Kind, int State) const {
  return Settings.GradientCaptions ? Cache.WindowColors[Kind][State][2] : clBlack;
}

TRect TZVXNexos2Theme::FloatingCloseSquare(const TZVXWindowInfo& WI) const {
  // Takes the right end of the caption as a square whose side is the caption's height.
  TRect Q = CaptionRect(WI, true, false);
  Q.Left = Q.Right - (Q.Bottom - Q.Top);
  return Q;
}

void TZVXNexos2Theme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WI) {
  TZVXClipGuard clip(Canvas, *this, slPaintFloatingBorder, ARect);
  const TColor back = Canvas.Brush.Color;
  const int s = WI.IsActive ? 0 : 1;
  const int k = (WI.ViewType & VT_DOCKPANEL) ? 1 : 0;
  const int b = GetSystemMetrics(SM_CYSMCAPTION);
  if (WI.PartsToPaint & WRP_BORDER) {
    TRect R = ARect;
    TRect inner = R;
    InflateRect(inner, -WI.FrameBorderSize.X, -WI.FrameBorderSize.Y);
    Canvas.Brush.Color = Cache.WindowColors[k][s][0];
    Canvas.Brush.Style = bsSolid;
    HDC dc = Canvas.Handle();
    // The border is one fill of the whole window with the inside cut out of the clip region. The
    // saved state must be restored before going on, or the caption, which lies in that inside,
    // would not appear.
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    if (HasArea(R)) FillRect(dc, R, dc->dcBrush);
    RestoreDC(dc, saved);
    R = inner;
    Canvas.Pen.Color = back;
    // The line runs one pixel outside the inner area. A panel has its two top corners cut and the
    // bottom ones square; a toolbar has all four cut.
    if (k == 1)
      Canvas.Polyline({{R.Left, R.Top - 1}, {R.Right - 1, R.Top - 1}, {R.Right, R.Top}, {R.Right, R.Bottom},
                       {R.Left - 1, R.Bottom}, {R.Left - 1, R.Top}, {R.Left, R.Top - 1}});
    else
      Canvas.Polyline({{R.Left, R.Top - 1}, {R.Right - 1, R.Top - 1}, {R.Right, R.Top}, {R.Right, R.Bottom - 1},
                       {R.Right - 1, R.Bottom}, {R.Left, R.Bottom}, {R.Left - 1, R.Bottom - 1}, {R.Left - 1, R.Top},
                       {R.Left, R.Top - 1}});
  }
  if (!WI.ShowCaption) return;
  // Tests for a toolbar, whereas the border above tested for a dock panel: a window that is
  // neither takes its border from the toolbar colours and its caption from the panel colours.
  const int kind = (WI.ViewType & VT_TOOLBAR) ? 0 : 1;
  const TColor captionFill = Cache.WindowColors[kind][s][1];
  const TColor captionText = FloatingCaptionTextColor(kind, s);
  const bool closeVisible = WI.CloseButtonState & CDBS_VISIBLE;
  if (WI.PartsToPaint & WRP_CAPTION) {
    TRect C = CaptionRect(WI, true, false);
    LineColor(Canvas.Handle(), C.Left, C.Bottom, C.Right, C.Bottom, back);
    if (closeVisible && (WI.PartsToPaint & WRP_CLOSEBUTTON)) C.Right -= b - 1;
    Canvas.Brush.Color = captionFill;
    Canvas.Brush.Style = bsSolid;
    PaintFloatingCaptionFill(Canvas, C, 0);
    InflateRect(C, -2, 0);
    Canvas.Font = SmCaptionFont();
    Canvas.Font.Color = captionText;
    Canvas.Brush.Style = bsClear;
    // Keeps the text off the last row, where the plain caption fill has its bottom line.
    C.Bottom -= 1;
    DrawCaptionText(Canvas, C, WI.Caption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX, false);
  }
  if (!closeVisible) return;
  // Comes after the caption and brings its own background, because the caption may have been
  // skipped or may reach under the button.
  TRect Q = FloatingCloseSquare(WI);
  LineColor(Canvas.Handle(), Q.Left - 1, Q.Bottom, Q.Right, Q.Bottom, back);
  PaintFloatingCaptionFill(Canvas, Q, 1);
  // On an inactive window the button shows the disabled row, even while it is hot or pressed.
  const int r = !WI.IsActive ? 1 : CloseButtonRow(WI.CloseButtonState);
  PaintCaptionCloseButton(Canvas, Q, r, true);
}

void TZVXNexos2Theme::PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PI) {
  TZVXClipGuard clip(Canvas, *this, slPaintPopupNCArea, R);
  HDC dc = Canvas.Handle();
  FrameRectColor(dc, R, Cache.PopupBorderColor, false);
  InflateRect(R, -1, -1);
  FillRectColor(dc, R, Cache.PopupColor);
  // Where the popup touches the item that opened it, the shared stretch of border is painted over
  // in the face colour, so the two look joined. An empty rectangle means there is no such item.
  TRect P = PI.ParentItemRect;
  if (IsRectEmpty(P)) return;
  Canvas.Pen.Color = Cache.FaceColor;
  // Limits the opening to the popup's width and keeps the corners. For a popup from 0 to 100, R is
  // 1 to 99; a parent reaching from -5 to 120 is cut to 0 and 100, and the line then runs from 1
  // to 99. clampV does the same for the sides.
  auto clampH = [&] {
    if (P.Left <= R.Left) P.Left = R.Left - 1;
    if (P.Right >= R.Right) P.Right = R.Right + 1;
  };
  auto clampV = [&] {
    if (P.Top <= R.Top) P.Top = R.Top - 1;
    if (P.Bottom >= R.Bottom) P.Bottom = R.Bottom + 1;
  };
  // R is already one pixel inside the border, so a match means the parent overlaps it by one row.
  // With the popup's top at 40, R.Top and the parent's bottom are both 41 and the line goes on row
  // 40.
  if (P.Bottom == R.Top) {
    clampH();
    PenLine(Canvas, P.Left + 1, P.Bottom - 1, P.Right - 1, P.Bottom - 1);
  } else if (P.Top == R.Bottom) {
    clampH();
    PenLine(Canvas, P.Left + 1, P.Top, P.Right - 1, P.Top);
  }
  int x;
  if (P.Right == R.Left) {
    clampV();
    x = P.Right - 1;
  } else if (P.Left == R.Right) {
    clampV();
    x = P.Left;
  } else {
    return;
  }
  PenLine(Canvas, x, P.Top + 1, x, P.Bottom - 1);
}

void TZVXNexos2Theme::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  TRect R = Deflated(ARect, 1);
  if (Hot) {
    GlassGradientFill(Canvas, R, Cache.CaptionLightColor, clWhite, true);
    Canvas.Pen.Color = Settings.BaseColor;
  } else {
    FillRectColor(Canvas.Handle(), R, Cache.FaceColor);
    Canvas.Pen.Color = Cache.ScrollButtonFrameColor;
  }
  InflateRect(R, 1, 1);
  CutCornerOutline(Canvas, R, 1, 1);
  // The outline cuts the corners by one pixel; these silver dots fill them. A button without area
  // gets neither dots nor arrow.
  if (!HasArea(R)) return;
  Canvas.SetPixel(R.Left, R.Top, clSilver);
  Canvas.SetPixel(R.Right - 1, R.Top, clSilver);
  Canvas.SetPixel(R.Right - 1, R.Bottom - 1, clSilver);
  Canvas.SetPixel(R.Left, R.Bottom - 1, clSilver);
  DrawPageScrollArrow(Canvas, R, ButtonType, Hot ? clWhite : clBlack);
}

void TZVXNexos2Theme::DrawPageScrollArrow(Canvas& Canvas, const TRect& R, int32_t ButtonType, TColor c) {
  const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  // The arrow takes three quarters of the smaller half-size. For a box of 16 by 16 the centre is 8
  // and s is 6, so the upward arrow has its base on row 11 and its tip on row 5.
  const int s = (SmallerOf(cx - R.Left, cy - R.Top) * 3) / 4;
  switch (ButtonType) {
    case PSB_UP: {
      const int y = cy + s / 2;
      FillTriangle(Canvas, {cx + s, y}, {cx, y - s}, {cx - s, y}, c);
      break;
    }
    case PSB_DOWN: {
      // Measures from the last row instead of the bottom edge, which makes it the exact mirror of
      // the upward arrow: in a 16-pixel box the base lies on row 4 and the tip on row 10. The
      // right arrow mirrors the left one in the same way.
      const int y = (R.Top + R.Bottom - 1) / 2 - s / 2;
      FillTriangle(Canvas, {cx + s, y}, {cx, y + s}, {cx - s, y}, c);
      break;
    }
    case PSB_LEFT: {
      const int x = cx + s / 2;
      FillTriangle(Canvas, {x, cy + s}, {x - s, cy}, {x, cy - s}, c);
      break;
    }
    case PSB_RIGHT: {
      const int x = (R.Left + R.Right - 1) / 2 - s / 2;
      FillTriangle(Canvas, {x, cy + s}, {x + s, cy}, {x, cy - s}, c);
      break;
    }
    default:
      break;
  }
}

TColor TZVXNexos2Theme::FrameControlMarkColor(int32_t State) const {
  // The first matching state wins. Mixed comes before hot, so the mark of a mixed control stays in
  // the shadow colour while the mouse is over it.
  if (State & FCS_DISABLED) return Cache.ButtonColors[1][1];
  if (State & FCS_PUSHED) return Cache.ButtonColors[3][1];
  if (State & FCS_MIXED) return clBtnShadow;
  if (State & FCS_HOT) return Cache.ButtonColors[4][1];
  return Cache.ButtonColors[0][1];
}

void TZVXNexos2Theme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) {
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  if (Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) return;
  // Mixed counts as checked for the fills and for the check mark. The radio dot further down tests
  // FCS_CHECKED alone, so a mixed radio button is filled but has no dot.
  const bool checked = State & (FCS_CHECKED | FCS_MIXED);
  const bool hot = State & FCS_HOT, pushed = State & FCS_PUSHED;
  const TColor mark = FrameControlMarkColor(State);
  const TColor accent = Settings.AccentColor, base = Settings.BaseColor;
  // The control is meant for a 13 x 13 box; nothing is drawn outside R.
  HDC dc = Canvas.Handle();
  // The radio outline is placed from the top-left corner alone and does not shrink with a small R,
  // so the clip holds it in. Every path below has to reach the RestoreDC at the end; an early
  // return would leave the clip in place.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
  TRect Q = R;
  if (Kind == FCK_CHECKBOX) {
    if (hot) {
      InflateRect(Q, -1, -1);
      if (pushed) {
        if (checked)
          TwoColorGradientFill(Canvas, Q, clWhite, accent, true);
        else
          GlassGradientFill(Canvas, Q, clWhite, accent, true);
        Canvas.Pen.Color = clSilver;
      } else if (checked && !Settings.GlassCheckedControls) {
        TwoColorGradientFill(Canvas, Q, clWhite, base, true);
        Canvas.Pen.Color = clSilver;
      } else {
        GlassGradientFill(Canvas, Q, base, clWhite, true);
        Canvas.Pen.Color = Cache.ButtonColors[4][2];
      }
      // Back to full size before the outline and the mark, which are both laid out from the whole
      // box and not from its filled inside.
      InflateRect(Q, 1, 1);
      CutCornerOutline(Canvas, Q, 1, 1);
    } else {
      if (checked) GlassGradientFill(Canvas, Deflated(Q, 1), clWhite, accent, true);
      Canvas.Pen.Color = clSilver;
      CutCornerOutline(Canvas, Q, 1, 1);
    }
    if (checked) {
      Canvas.Pen.Color = mark;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Polygon(CheckBoxMarkPoints(Q));
    }
  } else {
    if (hot) {
      InflateRect(Q, -1, -1);
      if (pushed) {
        RadioGradientFill(Canvas, Q, clWhite, accent, !checked);
        Canvas.Pen.Color = clSilver;
      } else if (checked && !Settings.GlassCheckedControls) {
        RadioGradientFill(Canvas, Q, clWhite, base, false);
        Canvas.Pen.Color = clSilver;
      } else {
        RadioGradientFill(Canvas, Q, base, clWhite, true);
        Canvas.Pen.Color = Cache.ButtonColors[4][2];
      }
      InflateRect(Q, 1, 1);
    } else {
      if (checked) RadioGradientFill(Canvas, Deflated(Q, 1), clWhite, accent, true);
      Canvas.Pen.Color = clSilver;
    }
    // The fill is already in place; a clear brush lets the polygon draw its outline without
    // covering it.
    Canvas.Brush.Style = bsClear;
    Canvas.Polygon(RadioOutlinePoints(Q.Left, Q.Top));
    if (State & FCS_CHECKED) {
      // In a 13-pixel box this leaves 4 to 9, a dot 5 pixels wide in the middle.
      InflateRect(Q, -4, -4);
      Canvas.Pen.Color = mark;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Ellipse(Q);
    }
  }
  RestoreDC(Canvas.Handle(), saved);
}

void TZVXNexos2Theme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  // The last pane's dots stand in column R.Right, just outside the pane.
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R, Part == STP_LASTPANE);
  const TRect box = VisibleBox(Canvas);
  switch (Part) {
    case STP_BODY:
      PaintStripes(Canvas, R, Cache.FaceColor);
      break;
    case STP_PANE:
    case STP_LASTPANE: {
      if (IsRectEmpty(box)) break;
      // An inner pane keeps its dots three pixels inside its right edge, while the last pane puts
      // them in the column just past its own.
      const int x = Part == STP_PANE ? R.Right - 3 : R.Right;
      const int64_t hi = std::min<int64_t>(int64_t(R.Bottom) - 1, box.Bottom);
      for (int64_t y = FirstStep(R.Top, 3, box.Top); y < hi; y += 3) Canvas.SetPixel(x, int(y), Cache.PaneDotColor);
      break;
    }
    case STP_GRIP:
      if (Settings.DottedSizeGrip) {
        // Distances from the bottom-right corner: three dots in the lowest row, two above and one
        // on top, 4 pixels apart, forming a triangle against the corner.
        static constexpr int kDots[][2] = {{12, 4}, {8, 4}, {4, 4}, {8, 8}, {4, 8}, {4, 12}};
        for (const auto& d : kDots)
          DrawGripDot(Canvas, R.Right - d[0], R.Bottom - d[1], clBtnFace, clBtnShadow, clBtnHighlight, true);
      } else {
        const int c = SmallerOf(R.Right - R.Left, R.Bottom - R.Top);
        HDC dc = Canvas.Handle();
        // k is the distance of the next diagonal from the corner. A grip with a smaller side of 16
        // gets lines at 2, 4, 6, 8, 10 and 12; at 10 they come in pairs, 2 and 3, 5 and 6, 8 and
        // 9; below 9 they lie side by side from 2 to 7.
        int k = 2;
        for (int pair = 0; pair < 3; ++pair) {
          for (const TColor color : {Cache.SizeGripShadeColor, Cache.SizeGripHiliteColor}) {
            LineColor(dc, R.Right - k - 1, R.Bottom - 1, R.Right, R.Bottom - k - 2, color);
            k += 1;
            if (c >= 13) k += 1;
          }
          if (c >= 9 && c <= 12) k += 1;
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace zvx
