// SPDX-License-Identifier: MIT
#include "themes/gradient/ZVXEosTheme.h"

#include <algorithm>
#include <climits>

#include "framework/ZVXOutside.h"
#include "framework/ZVXClipGuard.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

constexpr TColor kDockShade = 0x404040;
// A TColor keeps red in its low byte and blue in its high one, so 0x0000FF is pure red and
// 0x008000 a mid green. Together they form row 5 of the button colours.
constexpr TColor kKeyboardHotFill = 0x0000FF;
constexpr TColor kKeyboardHotText = 0x008000;

// The switches steer branches of the paint methods below: with MenuBarItemsAsButtons off,
// PaintButton, PaintCaption and PaintMenuItem take their flat menu-bar paths, and DottedSizeGrip
// makes PaintStatusBar draw its dots. AccentColor is the left edge of a resting drop-down button
// in PaintEditButton.
TNexosSettings MakeEosSettings() {
  TNexosSettings s;
  s.MenuBarItemsAsButtons = false;
  s.SolidToolbarShadow = true;
  s.GradientCaptions = false;
  s.CaptionTextGlow = false;
  s.DottedSizeGrip = true;
  // Eos draws no glass: these two are never read.
  s.GlassCheckedControls = false;
  s.GlassEditButtons = false;
  s.BaseColor = TZVXEosTheme::kEosBaseColor;
  s.AccentColor = clSilver;
  return s;
}

}  // namespace

// ---- Unit ------------------------------------------------------------------------------------------

const TNexosSettings& TZVXEosTheme::EosSettings() {
  // Built on the first call and kept until the program ends, so the constructor can hand out a
  // reference without any lifetime concern.
  static const TNexosSettings settings = MakeEosSettings();
  return settings;
}

TNexosClassResources& TZVXEosTheme::EosResources() {
  // One object per thread: themes constructed on different threads are given different resources,
  // and nothing kept in one is visible through the other.
  static thread_local TNexosClassResources resources(false);
  return resources;
}

TZVXEosTheme::TZVXEosTheme(const std::string& Name) : TZVXNexos2Theme(Name, EosSettings(), EosResources()) {
  // By the time this body runs, the Nexos2 part is complete and virtual calls reach the Eos
  // overrides; the same call made inside the base constructor would not reach them. A class
  // derived from Eos needs its own call, because its overrides are not active yet at this point.
  SetupColorCache();
}

std::unique_ptr<TZVXTheme> CreateEosTheme(const std::string& Name) { return std::make_unique<TZVXEosTheme>(Name); }

// ---- Colour cache ----------------------------------------------------------------------------------

void TZVXEosTheme::SetupUnitColors() {
  // Both values are set before the base call, so whatever the base derives from them starts from
  // the Eos colours. The grip colours are written after it, so the base step cannot overwrite
  // them.
  Settings.BaseColor = kEosBaseColor;
  HotTextColor = kEosHotTextColor;
  TZVXNexos2Theme::SetupUnitColors();
  GripFaceColor = PercentMix(Settings.BaseColor, clWhite, 75);
  GripDarkColor = PercentMix(Settings.BaseColor, clBlack, 35);
  Cache.GripDotColors[0] = GripDarkColor;
  Cache.GripDotColors[1] = clWhite;
}

// Fills the colours that the other setup steps read: FaceColor feeds the hot and button colours,
// PopupBorderColor the window and button colours, and PopupColor the menu item colours. It
// therefore has to run before those steps, or they would mix from stale values.
void TZVXEosTheme::SetupViewColors() {
  const TColor base = Settings.BaseColor;
  const TColor face = PercentMix(base, clBlack, 50);
  Cache.MenuBarColor = Cache.FaceColor = Cache.PopupColor = Cache.PanelColor = face;
  // Derived from the face rather than from the base colour, so the dark edges of bars, panels and
  // caption bars follow any change of the face.
  Cache.GripLineColor = PercentMix(face, clBlack, 80);
  Cache.EditFrameColor = PercentMix(face, clWhite, 90);
  Cache.PopupBorderColor = PercentMix(base, clBlack, 40);
}

void TZVXEosTheme::SetupHotColors() {
  // The hot fill of the family is the state-4 fill here.
  Cache.HotFill = PercentMix(Cache.FaceColor, clBlack, 85);
  // The same constant as the text entry of button row 5. Likewise HotFill repeats the formula of
  // ButtonColors[4][0], so a change to either pair has to be made in both places.
  Cache.DisabledHotTextColor = kKeyboardHotText;
}

// The table is indexed by kind (0 toolbar, 1 panel), activity (0 active, 1 inactive) and part (0
// border, 1 caption fill, 2 caption text), as PaintFloatingBorder reads it. Some entries serve
// elsewhere too: [0][0][1] frames a pressed close button, [0][0][2] colours its cross in the other
// states except hot, and [1][0][1] fills the docked caption bar. PopupBorderColor must be set
// first.
void TZVXEosTheme::SetupWindowColors() {
  auto& W = Cache.WindowColors;
  const TColor border = Cache.PopupBorderColor;
  W[0][0][0] = border;
  W[0][0][1] = border;
  W[0][0][2] = clWhite;
  W[0][1][0] = border;
  W[0][1][1] = Settings.BaseColor;
  W[0][1][2] = clSilver;
  EnsureContrast(W[0][1][2], clSilver, 120);
  // The active panel row copies the active toolbar row, so it has to come after that row is
  // filled.
  W[1][0][0] = W[0][0][0];
  W[1][0][1] = W[0][0][1];
  W[1][0][2] = W[0][0][2];
  W[1][1][0] = clSilver;
  W[1][1][1] = clSilver;
  W[1][1][2] = clSilver;
  EnsureContrast(W[1][1][2], Settings.BaseColor, 120);
}

// Each row is one item state and holds fill, text or mark colour, and frame, in that order; clNone
// marks a part that has no colour of its own. Some paint methods index rows directly instead of
// going through ItemStateColor, so renumbering the rows would break them. FaceColor and
// PopupBorderColor must already be set.
void TZVXEosTheme::SetupButtonColors() {
  auto& B = Cache.ButtonColors;
  const TColor face = Cache.FaceColor, base = Settings.BaseColor, gold = HotTextColor;
  // 0 normal.
  B[0][0] = clNone;
  B[0][1] = clWhite;
  // EnsureContrast adjusts its first argument in place. The entry is final only after this call,
  // so copies of it have to be taken later, as row 2 does.
  EnsureContrast(B[0][1], face, 180);
  B[0][2] = clNone;
  // 1 disabled.
  B[1][0] = clWhite;
  B[1][1] = PercentMix(clWhite, face, 25);
  EnsureContrast(B[1][1], face, 80);
  B[1][2] = PercentMix(base, clWhite, 75);
  // 2 checked.
  B[2][0] = PercentMix(clWhite, face, 25);
  EnsureContrast(B[2][0], face, 5);
  B[2][1] = B[0][1];
  // PaintFrame also uses this entry for pushed items, in place of the frame entry in row 3.
  B[2][2] = Cache.PopupBorderColor;
  // 3 pushed.
  B[3][0] = PercentMix(base, gold, 15);
  B[3][1] = clBlack;
  B[3][2] = base;
  // 4 hot.
  B[4][0] = PercentMix(face, clBlack, 85);
  B[4][1] = gold;
  B[4][2] = PercentMix(clWhite, face, 25);
  // 5 disabled, keyboard-hot.
  B[5][0] = kKeyboardHotFill;
  B[5][1] = kKeyboardHotText;
  B[5][2] = clNone;
  // 6 checked and hot.
  B[6][0] = PercentMix(gold, clWhite, 75);
  // The fill is settled against the face first, because the text colour two lines below is then
  // measured against this final fill. Swapping the two steps would check the text against a colour
  // that may still change.
  EnsureContrast(B[6][0], face, 30);
  B[6][1] = clWhite;
  EnsureContrast(B[6][1], B[6][0], 180);
  B[6][2] = base;
  // 7 popup open.
  B[7][0] = B[4][0];
  B[7][1] = clBlack;
  B[7][2] = B[4][2];
}

// Rows 0, 1 and 2 are normal, disabled and hot; the columns are the same as in ButtonColors. The
// disabled and hot rows copy button entries, so SetupButtonColors has to run first.
void TZVXEosTheme::SetupMenuItemColors() {
  auto& M = Cache.MenuItemColors;
  const auto& B = Cache.ButtonColors;
  const TColor popup = Cache.PopupColor;
  M[0][0] = clNone;
  M[0][1] = clWhite;
  EnsureContrast(M[0][1], popup, 180);
  M[0][2] = clNone;
  M[1][0] = clNone;
  M[1][1] = B[1][1];
  // Measured again because menu items lie on the popup colour. SetupViewColors currently gives
  // face and popup one value, so this check repeats the one made for the button text; it starts to
  // matter once the two colours differ.
  EnsureContrast(M[1][1], popup, 80);
  M[1][2] = clNone;
  // Hot menu items take all three parts of the hot button. Entry [2][0] is also the flat fill of
  // menu-bar items in PaintButton and PaintMenuItem.
  for (int p = 0; p < 3; ++p) M[2][p] = B[4][p];
  M[3][0] = popup;
  M[3][1] = PercentMix(Settings.BaseColor, clWhite, 50);
  M[3][2] = clNone;
}

void TZVXEosTheme::SetupMarkColors() {
  // While these two share one value, the two pens that PaintSeparator chooses between look the
  // same. Giving them separate values would make its choice visible.
  Cache.MenuArrowColor = Cache.PaneDotColor = PercentMix(Settings.BaseColor, clBlack, 60);
}

void TZVXEosTheme::ApplyNearestColors() {
  TZVXNexos2Theme::ApplyNearestColors();
  // These two colours are members of the theme and not part of Cache, so they are mapped here
  // after the base step. clNone is left alone: it is a marker for no colour, and mapping it would
  // turn it into a real one.
  for (TColor* c : {&GripFaceColor, &GripDarkColor})
    if (*c != clNone) *c = NearestColor(ColorToRGB(*c));
}

// ---- Queries ---------------------------------------------------------------------------------------

int32_t TZVXEosTheme::QueryIntegerMetric(int32_t Id) {
  // The base class is not asked, so an id without a case answers -1 and not the family's value. A
  // metric that Eos should support needs its own case here.
  switch (Id) {
    case IMT_SPLIT_ARROW_WIDTH: return 12;
    case IMT_DROPDOWN_ARROW_WIDTH: return 8;
    case IMT_MENU_CAPTION_LEFT: return 8;
    case IMT_DROPDOWN_ARROW_MARGIN: return 3;
    case IMT_MENU_CAPTION_RIGHT: return 3;
    case IMT_MENU_IMAGE_TEXT_GAP: return 0;
    case IMT_MENU_SEPARATOR_SIZE: return 7;
    case IMT_RESERVED_36:
    case IMT_RESERVED_37:
    case IMT_EDIT_TEXT_MARGIN_H:
    case IMT_EDIT_TEXT_MARGIN_V: return 2;
    case IMT_TOOLBAR_SEPARATOR_SIZE: return 5;
    case IMT_EDIT_FRAME_WIDTH: return 1;
    case IMT_EDIT_BUTTON_WIDTH: return 14;
    default: return -1;
  }
}

// ---- Items -----------------------------------------------------------------------------------------

void TZVXEosTheme::PaintBackgnd(Canvas& Canvas, TRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                                int32_t) {
  // A transparent background leaves the canvas untouched. Otherwise the overlap of ARect and
  // ClipRect is filled, and other methods use this as a plain fill by passing the same rectangle
  // for both.
  if (Transparent) return;
  TRect P;
  if (!IntersectRect(P, ARect, ClipRect)) return;
  FillRectColor(Canvas.Handle(), P, AColor);
}

// Paints fills first and the split arrow last. Menu-bar items leave early with a flat fill or
// nothing; checked or pushed items get a fill without an outline, which PaintFrame draws; hot and
// design-time items get fill and outline together.
void TZVXEosTheme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (!HasArea(ARect)) return;
  TRect R = ARect;
  if (I.ComboPart == cpSplitRight) R.Left -= 1;
  // The arrow part of a split button reaches one column left of its rectangle.
  TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect, I.ComboPart == cpSplitRight);
  HDC dc = Canvas.Handle();
  const bool hot = IsHot(I);
  // Gives a resting embedded item its face colour, one pixel in from the edge. It has to come
  // before the state fills, which would otherwise be covered.
  if (IsEmbeddedToolbar(I.ViewType) && !hot && I.Enabled) FillRectColor(dc, Deflated(R, 1), Cache.FaceColor);
  if (InMenuBar(I.ViewType) && !Settings.MenuBarItemsAsButtons) {
    // Fills ARect and not R, so a split part in the menu bar does not reach the extra column on
    // its left, and the return also skips the arrow.
    if (((I.Pushed || I.Selected) && I.Enabled) || hot) FillRectColor(dc, ARect, Cache.MenuItemColors[2][0]);
    return;
  }
  if ((I.Pushed || I.Selected) && I.Enabled) {
    // A pushed or hovered item is filled out to its edge, while one that is merely checked keeps a
    // one-pixel margin for its frame.
    if (I.Pushed || IsHovered(I))
      FillRectColor(dc, R, Cache.ButtonColors[3][0]);
    else
      FillRectColor(dc, Deflated(R, 1), Cache.ButtonColors[2][0]);
    // Replaces the fill made just above on the same rectangle. A checked item under the pointer is
    // thus filled with row 3 and then with row 6, and ends in row 6; a pushed one stays in row 3.
    if (I.Selected && !I.Pushed && IsHovered(I)) FillRectColor(dc, R, Cache.ButtonColors[6][0]);
  } else if (hot || (I.ItemOptions & IO_DESIGNING)) {
    // A design-time item in the plain state has clNone colours: no fill, no outline.
    Canvas.Brush.Color = ButtonPartColor(I, 0);
    Canvas.Brush.Style = bsSolid;
    Canvas.Pen.Color = ButtonPartColor(I, 2);
    Canvas.Pen.Style = psSolid;
    Canvas.Rectangle(R);
  }
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

// The text colour is settled in order. A hovered menu-bar item, or the left half of a split button
// that is a popup parent, takes HotTextColor even if the caller chose a colour. Otherwise the
// caller's font colour stands, and clNone asks for the colour of the item's state.
void TZVXEosTheme::PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const std::string& Caption,
                                unsigned Format, bool Rotated) {
  if (!HasArea(ARect)) {
    Canvas.Brush.Style = bsSolid;  // as after any caption
    return;
  }
  TZVXClipGuard clip(Canvas, *this, slPaintCaption, ARect);
  Canvas.Brush.Style = bsClear;
  const bool hotMenuBar = IsHovered(I) && InMenuBar(I.ViewType) && !Settings.MenuBarItemsAsButtons;
  if (hotMenuBar || (I.ComboPart == cpSplitLeft && I.IsPopupParent))
    Canvas.Font.Color = HotTextColor;
  else if (Canvas.Font.Color == clNone)
    Canvas.Font.Color = ItemStateColor(I, 1);
  HDC dc = Canvas.Handle();
  if (Rotated)
    DrawRotatedCaption(dc, Caption, ARect, Format);
  else
    DrawText(dc, Caption.c_str(), int(Caption.size()), ARect, Format);
  Canvas.Brush.Style = bsSolid;
}

// Shared by PaintButton, PaintMenuItem and PaintEditButton, each passing its own rectangle. The
// colour comes from the item's state alone, so an edit button's own hot or pressed flags do not
// change it.
void TZVXEosTheme::PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (!HasArea(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintDropDownArrow, ARect);
  DrawDropDownTriangles(Canvas, ARect, I, ItemStateColor(I, 1));
}

void TZVXEosTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (!HasArea(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintFrame, ARect);
  // A disabled item without keyboard hover gets a face-coloured ring one pixel inside its edge
  // instead of an outline. With keyboard hover it goes on to the normal outline below.
  if (!I.Enabled && I.HoverKind != hkKeyboardHover) {
    TRect F = Deflated(ARect, 1);
    FrameRectColor(Canvas.Handle(), F, Cache.FaceColor, true);
    return;
  }
  if (!(I.Pushed || I.Selected || IsHovered(I) || (I.ItemOptions & IO_DESIGNING))) return;
  // A pushed item borrows the frame of the checked row, which is the popup border colour; row 3
  // would give the base colour.
  Canvas.Pen.Color = I.Pushed ? Cache.ButtonColors[2][2] : ItemStateColor(I, 2);
  CutCornerOutline(Canvas, ARect, 0, 0);
}

void TZVXEosTheme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const TImageList* ImageList,
                              int32_t ImageIndex) {
  if (!ImageList || !HasArea(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintImage, ARect);
  if (!I.Enabled) {
    DrawListImageShade(Canvas, ARect, ImageList, ImageIndex, 0);
    return;
  }
  // Only an enabled item at rest is tinted with the window colour. Checked, pushed and hovered
  // items show the plain image, and so do resting ones when WhiteButtonFace is set or the display
  // has few colours.
  if (!(I.Selected || I.Pushed || IsHovered(I)) && !WhiteButtonFace && !LowColorDisplay) {
    DrawListImageTinted(Canvas, ARect, ImageList, ImageIndex, clWindow, 255);
    return;
  }
  DrawListImage(Canvas, ARect, ImageList, ImageIndex, false);
}

void TZVXEosTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  // Fills the whole line when hot and draws no outline. It sets no clip of its own; PaintMenuItem
  // calls it inside a guard for the line.
  if (IsHot(I)) PaintBackgnd(Canvas, TRect{}, ARect, ARect, Cache.MenuItemColors[2][0], false, 0);
}

void TZVXEosTheme::PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (!HasArea(ARect)) return;
  const int W = GetSystemMetrics(SM_CXMENUCHECK);
  const TColor text = ItemStateColor(I, 1);
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItem, ARect);
  {
    // This guard ends with the block, so it limits the hot fill and the combo line but not the
    // submenu arrow drawn after it.
    TZVXClipGuard inside(Canvas, ARect);
    PaintMenuItemFrame(Canvas, ARect, I);
    if (I.ItemOptions & IO_COMBO) {
      const int x = ARect.Right - W - 1;
      // A disabled item draws the dividing line in its text colour and mouse hover in the hot text
      // colour. Keyboard hover counts as rest here and gets the menu arrow colour.
      Canvas.Pen.Color = I.Enabled ? (I.HoverKind == hkMouseHover ? HotTextColor : Cache.MenuArrowColor) : text;
      PenLine(Canvas, x, ARect.Top + 1, x, ARect.Bottom - 1);
    }
  }
  if (I.ItemOptions & IO_SUBMENUITEM) {
    // Half the bottom, measured from the canvas origin: the arrow may stand
    // above or below the line.
    const int y = ARect.Bottom / 2, x = ARect.Right - (W * 2) / 3 - 1;
    // The arrow points right and is three pixels wide. With ARect.Right at 200 and a check width
    // of 15, x is 200 - 10 - 1 = 189 and the tip stands at 192.
    FillTriangle(Canvas, {x, y - 3}, {x, y + 3}, {x + 3, y}, text);
  }
  if (!((I.Pushed || I.Selected) && I.Enabled)) return;
  TRect C = Deflated(CheckedColumnRect(ARect, I), 1);
  // A narrow column can be used up by the deflation, in which case the line gets no checked box.
  if (!HasArea(C)) return;
  TZVXClipGuard inside(Canvas, ARect);
  HDC dc = Canvas.Handle();
  if (IsEmbeddedToolbar(I.ViewType) && !IsHot(I)) FillRectColor(dc, Deflated(C, 1), Cache.FaceColor);
  // In the flat menu bar the box is filled to the edge of C; elsewhere the fill stays one pixel
  // further in, leaving a ring around it.
  if (InMenuBar(I.ViewType) && !Settings.MenuBarItemsAsButtons)
    FillRectColor(dc, C, Cache.MenuItemColors[2][0]);
  else
    FillRectColor(dc, Deflated(C, 1), Cache.ButtonColors[2][0]);
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, C, I);
}

void TZVXEosTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, bool Horizontal, bool) {
  if (!HasArea(ARect)) return;
  // Lines may start left of and above the rectangle (they are measured from
  // the canvas origin), never right of or below it.
  TZVXClipGuard clip(Canvas, *this, slPaintSeparator, ARect);
  HDC dc = Canvas.Handle();
  const bool toolbarPen = (I.ItemOptions & IO_TOOLBARSTYLE) || IsToolbox(I.ViewType);
  const TColor pen = toolbarPen ? Cache.PaneDotColor : Cache.MenuArrowColor;
  // Lines of menu-pen items start after the image column, toolbar-style items
  // and tool-box popups at the item's left edge.
  const int64_t x = toolbarPen ? int64_t(ARect.Left) : int64_t(ARect.Left) + I.PopupMargin + 9;
  if (Horizontal) {
    const int y = ARect.Bottom / 2;
    // Without VT_TOOLBAR the line has fixed insets and ignores x; only the toolbar branch uses the
    // start computed above.
    if (!(I.ViewType & VT_TOOLBAR)) {
      // Measured from the canvas origin; a rectangle too narrow for the two
      // 14-pixel insets gets no line.
      const int64_t right = int64_t(ARect.Right) - 14;
      if (right > 14) LineColor(dc, 14, y, int(right), y, pen);
    } else {
      // With Left 0, PopupMargin 20 and a menu pen, x is 29 and the line runs from 33. Under a
      // toolbar pen the margin is left out and it runs from 4. The 64-bit sums keep extreme
      // coordinates from overflowing before the comparison.
      const int64_t from = x + 4, to = int64_t(ARect.Right) - 2;
      if (to > from) LineColor(dc, Clamp32(from), y, int(to), y, Cache.PaneDotColor);
    }
  } else if (I.Enabled) {
    // Vertical separators are drawn for enabled items only.
    const int cx = ARect.Right / 2;
    // The insets need a height of at least 6: from 0 to 6 gives a line from 2 to 3, while from 0
    // to 5 gives 2 and 2 and draws nothing.
    const int64_t from = int64_t(ARect.Top) + 2, to = int64_t(ARect.Bottom) - 3;
    if (to > from) LineColor(dc, cx, int(from), cx, int(to), Cache.PaneDotColor);
  }
}

// The operations Eos takes from Nexos2 unchanged, kept inside their rectangles.
void TZVXEosTheme::PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (!HasArea(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintCheckMark, ARect);
  // The class name in front of the call is essential: without it the method would call itself. The
  // guard declared above stays in force until the base version returns, and the wrappers below
  // work the same way.
  TZVXNexos2Theme::PaintCheckMark(Canvas, ARect, I);
}

void TZVXEosTheme::PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (!HasArea(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintChevron, ARect);
  TZVXNexos2Theme::PaintChevron(Canvas, ARect, I);
}

void TZVXEosTheme::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, const TZVXEditInfo& EI) {
  if (!HasArea(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintEditFrame, ARect);
  TZVXNexos2Theme::PaintEditFrame(Canvas, ARect, I, EI);
}

void TZVXEosTheme::PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, unsigned ButtonKind) {
  if (!HasArea(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintMDIButton, ARect);
  TZVXNexos2Theme::PaintMDIButton(Canvas, ARect, I, ButtonKind);
}

void TZVXEosTheme::PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PI) {
  if (!HasArea(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintPopupNCArea, R);
  TZVXNexos2Theme::PaintPopupNCArea(Canvas, R, PI);
}

void TZVXEosTheme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& I, const TZVXEditBtnInfo& BI) {
  if (!HasArea(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  TRect R = ARect;
  // The first column of ARect is left unpainted, and everything that follows is measured from the
  // narrowed rectangle.
  R.Left += 1;
  const bool embedded = IsEmbeddedToolbar(I.ViewType);
  HDC dc = Canvas.Handle();
  if (BI.ButtonType == EBT_DROPDOWN) {
    const bool disabled = BI.ButtonState & EBDS_DISABLED, hot = BI.ButtonState & EBDS_HOT,
               pressed = BI.ButtonState & EBDS_PRESSED;
    if (!disabled) {
      if (pressed)
        FillRectColor(dc, R, Cache.ButtonColors[3][0]);
      else
        EditButtonFrame(Canvas, R, false, hot, embedded);
    } else {
      FrameRectColor(dc, R, Cache.ButtonColors[1][2], true);
    }
    // Hot or pressed: the pen the canvas holds.
    if (!pressed && !hot) Canvas.Pen.Color = Settings.AccentColor;
    if (!disabled) PenLine(Canvas, R.Left, R.Top, R.Left, R.Bottom);
    PaintDropDownArrow(Canvas, R, I);
    return;
  }
  // Any other button type paints nothing.
  if (BI.ButtonType != EBT_SPIN) return;
  const bool disabled = BI.ButtonState & EBSS_DISABLED, hot = BI.ButtonState & EBSS_HOT;
  const bool up = BI.ButtonState & EBSS_UP, down = BI.ButtonState & EBSS_DOWN;
  const int64_t t = R.Top, b = R.Bottom;
  if (!disabled) {
    TRect U = R, L = R;
    // The upper half rounds up and the lower one down, so an odd height gives the halves a common
    // row. From 0 to 21 the upper half ends at 11 and the lower starts at 10; from 0 to 20 both
    // meet at 10.
    U.Bottom = Clamp32((t + b + 1) / 2);
    L.Top = Clamp32((t + b) / 2);
    // The edge lines of a pressed half use the pen the canvas holds; a half
    // that is not pressed gets none.
    if (up) {
      FillRectColor(dc, U, Cache.ButtonColors[3][0]);
      PenLine(Canvas, U.Left, U.Top, U.Left, U.Bottom);
    }
    if (down) {
      FillRectColor(dc, L, Cache.ButtonColors[3][0]);
      Canvas.Polyline({{L.Left, L.Bottom - 1}, {L.Left, L.Top}, {L.Right, L.Top}});
    }
    // The frames follow the pressed fills, which would otherwise cover them. The hot flag belongs
    // to the whole button, so both halves get it together, while the pressed flag is separate for
    // each.
    EditButtonFrame(Canvas, U, up, hot, embedded);
    EditButtonFrame(Canvas, L, down, hot, embedded);
  } else {
    FrameRectColor(dc, R, Cache.ButtonColors[1][2], true);
  }
  // Read from R again, because the frame call in the disabled branch takes R by reference and may
  // have moved its edges. The 64-bit values keep the weighted sums below from overflowing.
  const int64_t l = R.Left, r = R.Right, t2 = R.Top, b2 = R.Bottom;
  auto arrow = [&](bool pressed, TPoint A, TPoint B, TPoint C) {
    if (disabled) {
      // A disabled button's arrows take the canvas's pen and brush as they stand.
      Canvas.Polygon({A, B, C});
      return;
    }
    FillTriangle(Canvas, A, B, C,
                 pressed ? clBlack : (hot ? Cache.ButtonColors[4][1] : Cache.ButtonColors[0][1]));
  };
  {
    const int u = up ? 1 : 0;
    // The arrow sits a quarter of the way down and moves one pixel right and down when pressed.
    // For R from (1, 0) to (15, 20) at rest, x is 8 and h is 5, giving the points (6, 6), (10, 6)
    // and (8, 4), a triangle pointing up.
    const int x = Clamp32((l + r) / 2 + u), h = Clamp32((3 * t2 + b2) / 4 + u);
    arrow(up, {x - 2, h + 1}, {x + 2, h + 1}, {x, h - 1});
  }
  {
    const int d = down ? 1 : 0;
    // The mirror image at three quarters of the height: with the same R, o is 15 and the points
    // are (6, 14), (10, 14) and (8, 16).
    const int x = Clamp32((l + r) / 2 + d), o = Clamp32((t2 + 3 * b2) / 4 + d);
    arrow(down, {x - 2, o - 1}, {x + 2, o - 1}, {x, o + 1});
  }
}

void TZVXEosTheme::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  if (!HasArea(ARect)) return;
  TRect R = Deflated(ARect, 1);
  FillRectColor(Canvas.Handle(), R, Hot ? Cache.ButtonColors[4][0] : Cache.FaceColor);
  // Grows R back over the ring that the fill left free, so the outline falls there and not on the
  // filled area.
  InflateRect(R, 1, 1);
  // At rest the outline colour is the state-0 frame, clNone: no outline.
  Canvas.Pen.Color = Hot ? Cache.ButtonColors[4][2] : Cache.ButtonColors[0][2];
  CutCornerOutline(Canvas, R, 0, 0);
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  DrawPageScrollArrow(Canvas, R, ButtonType, Hot ? Cache.ButtonColors[4][1] : Cache.ButtonColors[0][1]);
}

// Paints check boxes and radio buttons and ignores every other kind. Frame, mark and fill are
// chosen separately, each by its own order of states, then the shape is drawn and the mark put on
// top.
void TZVXEosTheme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  if (Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON) return;
  if (!HasArea(R)) return;
  const auto& B = Cache.ButtonColors;
  const bool disabled = State & FCS_DISABLED, pushed = State & FCS_PUSHED, hot = State & FCS_HOT,
             mixed = State & FCS_MIXED;
  TColor frame, mark;
  if (disabled)
    frame = clBtnShadow;
  else if (pushed)
    frame = B[3][2];
  else if (hot)
    frame = B[4][2];
  else
    frame = B[0][1];
  // Here mixed comes before hot, while for the fill below hot comes before mixed. A mixed check
  // box under the pointer therefore has the hot frame and hot fill but a clBtnShadow mark.
  if (disabled)
    mark = B[1][1];
  else if (pushed)
    mark = B[3][1];
  else if (mixed)
    mark = clBtnShadow;
  else if (hot)
    mark = B[4][1];
  else
    mark = B[0][1];
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  Canvas.Pen.Color = frame;
  Canvas.Pen.Style = psSolid;
  // A brush bitmap takes precedence over the brush colour, so one left from earlier painting has
  // to go before a colour is chosen.
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Style = bsSolid;
  if (disabled) {
    Canvas.Brush.Style = bsClear;
  } else if (pushed) {
    Canvas.Brush.Color = B[3][0];
  } else if (hot) {
    Canvas.Brush.Color = B[4][0];
  } else if (mixed) {
    // A resting mixed box is filled with a two-colour pattern. The bitmap is taken off the brush
    // right after the shape is drawn, since the mark needs a solid colour.
    Canvas.Brush.Bitmap = AllocPatternBitmap(clWindow, clBtnFace);
  } else {
    Canvas.Brush.Style = bsClear;
  }
  if (Kind == FCK_CHECKBOX) {
    Canvas.Rectangle(R);
    Canvas.Brush.Bitmap = nullptr;
    // A mixed check box shows the mark even without FCS_CHECKED. A radio button goes by
    // FCS_CHECKED alone.
    if (State & (FCS_CHECKED | FCS_MIXED)) {
      Canvas.Pen.Color = mark;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Polygon(CheckBoxMarkPoints(R));
    }
  } else {
    const TRect E = Deflated(R, 1);
    if (HasArea(E)) Canvas.Ellipse(E);
    Canvas.Brush.Bitmap = nullptr;
    // For a box 13 pixels wide the ring is drawn in 11 and the dot in 5. A box too small for the
    // inner rectangle gets no dot.
    const TRect M = Deflated(R, 4);
    if ((State & FCS_CHECKED) && HasArea(M)) {
      Canvas.Pen.Color = mark;
      Canvas.Brush.Color = mark;
      Canvas.Brush.Style = bsSolid;
      Canvas.Ellipse(M);
    }
  }
  // Disabled and plain resting controls may still have a clear brush here, so every painted
  // control hands the canvas back with a solid one.
  Canvas.Brush.Style = bsSolid;
}

// ---- Docks, bars and non-client areas --------------------------------------------------------------

void TZVXEosTheme::PaintDock(Canvas& Canvas, TRect, TRect PaintRect, int32_t) {
  if (!HasArea(PaintRect)) return;
  // Width 0 is a pen one pixel thick, which is what the one-pixel inflation below counts on.
  Canvas.Pen.Width = 0;
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Color = PercentMix(Settings.BaseColor, kDockShade, 45);
  Canvas.Brush.Style = bsSolid;
  TRect R = PaintRect;
  // Rectangle also draws an outline with the pen the canvas holds. Growing R by one pixel puts
  // that outline just outside PaintRect, so PaintRect itself receives only the fill.
  InflateRect(R, 1, 1);
  Canvas.Rectangle(R);
}

// Paints in layers: the background, the edge lines, then the grip and the close button at the
// leading end of the bar. The last two share the strip G, so the grip is shortened when the close
// button is visible.
void TZVXEosTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& TI) {
  if (!HasArea(R)) return;
  const int32_t vt = TI.ViewType;
  // The raised edge's light line starts on the row below R.
  TZVXClipGuard outer(Canvas, *this, slPaintToolbarNCArea, R);
  HDC dc = Canvas.Handle();
  PaintBackgnd(Canvas, TRect{}, R, R, IsMenuStrip(vt) ? Cache.MenuBarColor : Cache.FaceColor, false, 0);
  if (IsNormalToolbar(vt) || IsMenuStrip(vt) || IsToolWindow(vt)) {
    const TColor dark = Cache.GripLineColor;
    if (IsMenuStrip(vt)) {
      // A menu strip gets just the dark bottom and right lines, without the light ones.
      LineColor(dc, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1, dark);
      LineColor(dc, R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1, dark);
    } else {
      // Raised edge: the light lines start on the row below R, as the bar's
      // frame is laid out.
      const TColor light = PercentMix(dark, clWhite, 75);
      LineColor(dc, R.Left, R.Bottom, R.Left, R.Top, light);
      LineColor(dc, R.Left, R.Top, R.Right, R.Top, light);
      LineColor(dc, R.Left + 1, R.Bottom - 1, R.Right, R.Bottom - 1, dark);
      LineColor(dc, R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1, dark);
    }
  }
  // Moved only after the edges are drawn. Together with the deflation it insets G by three pixels
  // at the top and two on the other sides: R from (0, 0) to (200, 26) gives G from (2, 3) to (198,
  // 24).
  R.Top += 1;
  TRect G = Deflated(R, 2);
  // A bar that cannot be dragged ends here, with neither grip nor close button.
  if (!TI.AllowDrag) return;
  // Grip and close button stay inside the bar.
  TZVXClipGuard clip(Canvas, R);
  const TRect box = VisibleBox(Canvas);
  const int g = GripSize(TI);
  const bool closeVisible = TI.CloseButtonState & CDBS_VISIBLE;
  if (!TI.IsVertical)
    G.Right = Clamp32(int64_t(G.Left) + g);
  else
    G.Bottom = Clamp32(int64_t(G.Top) + g);
  if (TI.GripStyle != GRIP_NONE && !IsRectEmpty(box)) {
    const bool dbl = TI.GripStyle == GRIP_DOUBLE;
    TRect K0 = G;
    // A double grip starts two pixels nearer the edge to make room for its second line of dots,
    // which follows four pixels after the first.
    if (dbl) {
      if (!TI.IsVertical)
        OffsetRect(K0, -2, 0);
      else
        OffsetRect(K0, 0, -2);
    }
    auto dot = [&](int64_t x, int64_t y) {
      DrawGripDot(Canvas, Clamp32(x), Clamp32(y), GripFaceColor, GripDarkColor, clWhite);
    };
    if (!TI.IsVertical) {
      int64_t top = int64_t(K0.Top) + 3, left = int64_t(K0.Left) + 1;
      const int64_t bottom = int64_t(K0.Bottom) - 1;
      if (closeVisible) {
        // Starts the dots below the close button, which takes the top of the strip, and moves them
        // further in.
        top = int64_t(K0.Top) + g + 1;
        left = int64_t(K0.Left) + 5;
      }
      const int64_t hi = std::min<int64_t>(bottom - 3, box.Bottom);
      // FirstStep gets the loop's own start and step along with the visible area, so that dots
      // outside the area can be skipped without shifting the others. With K0 from 3 to 24, no
      // close button and everything visible, top is 6 and hi is 20, which puts dots at 6, 10, 14
      // and 18.
      for (int64_t y = FirstStep(top, 4, int64_t(box.Top) - 3); y < hi; y += 4) {
        dot(left, y);
        if (dbl) dot(left + 4, y);
      }
    } else {
      int64_t left = int64_t(K0.Left) + 3, top = int64_t(K0.Top) + 1;
      int64_t right = int64_t(K0.Right) - 1;
      if (closeVisible) {
        // On a vertical bar the close button stands at the right end, so the row of dots stops
        // short of it.
        right = int64_t(K0.Right) - g + 1;
        top = int64_t(K0.Top) + 5;
      }
      const int64_t hi = std::min<int64_t>(right - 3, box.Right);
      for (int64_t x = FirstStep(left, 4, int64_t(box.Left) - 3); x < hi; x += 4) {
        dot(x, top);
        if (dbl) dot(x, top + 4);
      }
    }
  }
  if (!closeVisible) return;
  TRect Q = G;
  // Makes the button a square one pixel smaller than the grip size: at the top of the strip on a
  // horizontal bar, at its right end on a vertical one. With a grip size of 14 and G starting at
  // (2, 3), Q runs from (2, 3) to (15, 16).
  if (!TI.IsVertical) {
    Q.Right -= 1;
    Q.Bottom = Clamp32(int64_t(Q.Top) + (int64_t(Q.Right) - Q.Left));
  } else {
    Q.Bottom -= 1;
    Q.Left = Clamp32(int64_t(Q.Right) - (int64_t(Q.Bottom) - Q.Top));
  }
  if (HasArea(Q)) PaintToolbarCloseButton(Canvas, Q, CloseButtonRow(TI.CloseButtonState));
}

// Row 4 is hot and row 3 pressed, each with its own cross colour. The frame is drawn before the
// fill, and the cross comes last so that it lies on top.
void TZVXEosTheme::PaintCaptionCloseButton(Canvas& Canvas, TRect Q, int Row, bool) {
  if (!HasArea(Q)) return;
  HDC dc = Canvas.Handle();
  const auto& B = Cache.ButtonColors;
  TColor cross;
  if (Row == 4) {
    FrameRectColor(dc, Q, B[4][2], true);
    FillRectColor(dc, Q, B[4][0]);
    cross = B[4][1];
  } else if (Row == 3) {
    FrameRectColor(dc, Q, Cache.WindowColors[0][0][1], true);
    FillRectColor(dc, Q, B[3][0]);
    cross = B[3][1];
  } else {
    // Row 1 keeps the disabled frame and fill; any other value falls back to row 0, whose frame
    // and fill entries are clNone. Both use the caption text colour of an active toolbar window
    // for the cross.
    const int r = Row == 1 ? 1 : 0;
    FrameRectColor(dc, Q, B[r][2], true);
    FillRectColor(dc, Q, B[r][0]);
    cross = Cache.WindowColors[0][0][2];
  }
  DrawCloseGlyph(Canvas, Q, cross);
}

void TZVXEosTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DPI) {
  if (!HasArea(R)) return;
  const TRect entry = R;
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, entry);
  // The brush style is reset only when PaintDockPanelParts returns true; otherwise the brush stays
  // as that call left it.
  if (PaintDockPanelParts(Canvas, entry, DPI, true)) Canvas.Brush.Style = bsSolid;
}

// The solid border: the face colour twice, then a raised outer edge.
void TZVXEosTheme::PaintDockPanelBorder(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& DPI,
                                        TColor Back) {
  // The solid border is kept for a button face with a luma from 64 to 250, both included. Darker
  // or lighter faces and displays with few colours get the dithered border instead.
  const int L = ColorLuma(clBtnFace);
  if (LowColorDisplay || L < 64 || L > 250) {
    PaintDitheredPanelBorder(Canvas, R, DPI, Back, false);
    return;
  }
  HDC dc = Canvas.Handle();
  const TColor face = Cache.FaceColor, dark = Cache.GripLineColor;
  TRect F = R;
  FrameRectColor(dc, F, face, true);
  // A very small panel may be used up by the first ring, so the area is tested again before the
  // second.
  if (HasArea(F)) FrameRectColor(dc, F, face, false);
  const TColor light = PercentMix(dark, clWhite, 75);
  LineColor(dc, R.Left, R.Bottom - 1, R.Left, R.Top - 1, light);
  LineColor(dc, R.Left, R.Top, R.Right, R.Top, light);
  LineColor(dc, R.Left + 2, R.Bottom - 1, R.Right, R.Bottom - 1, dark);
  // Drawn last and from the top row, so it takes the top right corner from the light line. The
  // toolbar edge starts one row lower and leaves that corner light.
  LineColor(dc, R.Right - 1, R.Top, R.Right - 1, R.Bottom, dark);
}

// The bar in the inactive panel colour, with a face-coloured last row (bar
// across the top) or a dark last column.
void TZVXEosTheme::PaintDockCaptionBar(Canvas& Canvas, const TRect& C, bool Across) {
  HDC dc = Canvas.Handle();
  FillRectColor(dc, C, Cache.WindowColors[1][0][1]);
  if (Across)
    LineColor(dc, C.Left, C.Bottom - 1, C.Right, C.Bottom - 1, Cache.FaceColor);
  else
    LineColor(dc, C.Right - 1, C.Top, C.Right - 1, C.Bottom, Cache.GripLineColor);
}

// Paints the border, the caption and the close button in that order, because the border's inner
// rectangle is filled and would cover the other two.
void TZVXEosTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WI) {
  if (!HasArea(ARect)) return;
  // Taken before anything changes the brush. The lines under the caption and under the close
  // button are drawn later in this background colour.
  const TColor back = Canvas.Brush.Color;
  const int s = WI.IsActive ? 0 : 1;
  // The border row depends on VT_DOCKPANEL, whereas the caption row further down depends on
  // VT_TOOLBAR. A window with neither flag gets the toolbar border and the panel caption.
  const int k = (WI.ViewType & VT_DOCKPANEL) ? 1 : 0;
  const int b = GetSystemMetrics(SM_CYSMCAPTION);
  if (WI.PartsToPaint & WRP_BORDER) {
    TRect R = ARect;
    TRect inner = R;
    InflateRect(inner, -WI.FrameBorderSize.X, -WI.FrameBorderSize.Y);
    const TColor border = Cache.WindowColors[k][s][0];
    Canvas.Brush.Bitmap = nullptr;
    Canvas.Brush.Color = border;
    Canvas.Brush.Style = bsSolid;
    HDC dc = Canvas.Handle();
    const int saved = SaveDC(dc);
    // Cuts the inner rectangle out of the clip so that the fill touches only the border; an empty
    // inner rectangle lets the fill cover all of ARect. The restore afterwards is needed, or later
    // painting inside the window would be clipped away.
    if (HasArea(inner)) ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    FillRect(dc, R, dc->dcBrush);
    RestoreDC(dc, saved);
    // The outline just outside the inner rectangle, filled with the border
    // colour the brush still holds.
    if (HasArea(inner)) {
      TZVXClipGuard clip(Canvas, *this, slPaintFloatingBorder, ARect);
      Canvas.Pen.Color = Cache.PopupBorderColor;
      Canvas.Pen.Style = psSolid;
      Canvas.Rectangle(TRect{inner.Left - 1, inner.Top - 1, inner.Right + 1, inner.Bottom + 1});
    }
  }
  // Without a caption there is no close button either.
  if (!WI.ShowCaption) return;
  const int kind = (WI.ViewType & VT_TOOLBAR) ? 0 : 1;
  const TColor captionFill = Cache.WindowColors[kind][s][1];
  const TColor captionText = Cache.WindowColors[kind][s][2];
  const bool closeVisible = WI.CloseButtonState & CDBS_VISIBLE;
  TZVXClipGuard clip(Canvas, *this, slPaintFloatingBorder, ARect);
  HDC dc = Canvas.Handle();
  if (WI.PartsToPaint & WRP_CAPTION) {
    TRect C = CaptionRect(WI, true, false);
    // Drawn before C is narrowed, so the line runs the full width, under the close button's place
    // as well.
    LineColor(dc, C.Left, C.Bottom, C.Right, C.Bottom, back);
    if (closeVisible && (WI.PartsToPaint & WRP_CLOSEBUTTON)) C.Right -= b - 1;
    Canvas.Brush.Color = captionFill;
    Canvas.Brush.Style = bsSolid;
    FillRectColor(dc, C, captionFill);
    InflateRect(C, -2, 0);
    Canvas.Font = SmCaptionFont();
    // The colour is set after the font is assigned, since the assignment replaces the whole font
    // including its colour.
    Canvas.Font.Color = captionText;
    Canvas.Brush.Style = bsClear;
    C.Bottom -= 1;
    DrawCaptionText(Canvas, C, WI.Caption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX, false);
    Canvas.Brush.Style = bsSolid;
  }
  if (!closeVisible) return;
  TRect Q = FloatingCloseSquare(WI);
  LineColor(dc, Q.Left - 1, Q.Bottom, Q.Right, Q.Bottom, back);
  FillRectColor(dc, Q, captionFill);
  // In an inactive window the button takes the disabled row whatever its own state; in an active
  // one the state decides.
  const int r = !WI.IsActive ? 1 : CloseButtonRow(WI.CloseButtonState);
  PaintCaptionCloseButton(Canvas, Q, r, true);
}

void TZVXEosTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  if (!HasArea(R)) return;
  // Only the last pane's line stands outside, in the column right of R.
  const bool last = Part == STP_LASTPANE;
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R, last);
  HDC dc = Canvas.Handle();
  switch (Part) {
    case STP_BODY:
      PaintBackgnd(Canvas, TRect{}, R, R, Cache.FaceColor, false, 0);
      LineColor(dc, R.Left, R.Top, R.Right, R.Top, PercentMix(Cache.GripLineColor, clWhite, 75));
      break;
    case STP_PANE:
    // An inner pane has its line inside, three pixels from the right edge. The column used by the
    // last pane lies outside R, which is why the guard above is told about that case.
    case STP_LASTPANE: {
      // The last pane's line stands in the column just right of the pane.
      const int x = Part == STP_PANE ? R.Right - 3 : R.Right;
      const int64_t from = int64_t(R.Top) + 2, to = int64_t(R.Bottom) - 3;
      if (to > from) LineColor(dc, x, int(from), x, int(to), Cache.PaneDotColor);
      break;
    }
    case STP_GRIP:
      if (Settings.DottedSizeGrip) {
        // Offsets from the bottom right corner that form a triangle of three, two and one dots,
        // aligned at the right. With the corner at (300, 20), the lowest row stands at x 288, 292
        // and 296 with y 16, and the single top dot at (296, 8).
        static constexpr int kDots[][2] = {{12, 4}, {8, 4}, {4, 4}, {8, 8}, {4, 8}, {4, 12}};
        for (const auto& d : kDots)
          DrawGripDot(Canvas, R.Right - d[0], R.Bottom - d[1], GripFaceColor, GripDarkColor, clWhite, true);
      }
      break;
    default:
      break;
  }
}

}  // namespace zvx
