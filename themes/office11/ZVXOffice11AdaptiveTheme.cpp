// SPDX-License-Identifier: MIT
#include "themes/office11/ZVXOffice11AdaptiveTheme.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "framework/ZVXOutside.h"
#include "framework/ZVXPaint.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Environment.h"
#include "framework/platform/Gdi.h"

namespace zvx {

namespace {

// This class's unit-wide colours and class-wide resources.
thread_local TZVXOffice11UnitColors gUnitColors;
// Each thread has its own colours and resources, and the themes made with the one-argument
// constructor on a thread share that thread's pair. A theme holds references to both, so it must
// not outlive the thread that built it.
thread_local TZVXOffice11ClassResources gResources;

// DT_VCENTER takes effect only together with DT_SINGLELINE, so those two belong together.
// DT_HIDEPREFIX takes an ampersand as a prefix but leaves out the underline, and DT_END_ELLIPSIS
// shortens a caption that is too long for its bar.
constexpr unsigned kCaptionFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX;

}  // namespace

std::unique_ptr<TZVXTheme> CreateOffice11AdaptiveTheme(const std::string& Name) {
  return std::make_unique<TZVXOffice11AdaptiveTheme>(Name);
}

const TZVXOffice11UnitColors& TZVXOffice11AdaptiveTheme::ClassUnitColors() { return gUnitColors; }
const TZVXOffice11ClassResources& TZVXOffice11AdaptiveTheme::ClassResources() { return gResources; }

// ---- Life cycle ----------------------------------------------------------------------

TZVXOffice11AdaptiveTheme::TZVXOffice11AdaptiveTheme(const std::string& Name)
    : TZVXOffice11AdaptiveTheme(Name, gUnitColors, gResources, true) {}

// The theme keeps references to the colours and resources passed in, so both must live longer than
// the theme. With BuildColors false the colour cache stays unfilled, and SetupColorCache must run
// before anything is queried or painted.
TZVXOffice11AdaptiveTheme::TZVXOffice11AdaptiveTheme(const std::string& Name, TZVXOffice11UnitColors& UnitColors,
                                                     TZVXOffice11ClassResources& Resources, bool BuildColors)
    : TZVXCustomTheme(Name), Unit(UnitColors), Resources(Resources) {
  // Pairs with the Release in the destructor, one for one.
  Resources.Acquire();
  // The qualified name calls this class's version directly, without virtual dispatch. An override
  // in a class still under construction is not reached from here.
  if (BuildColors) TZVXOffice11AdaptiveTheme::SetupColorCache();
}

TZVXOffice11AdaptiveTheme::~TZVXOffice11AdaptiveTheme() { Resources.Release(); }

// Sets the raw gradient and grip colours that the rest of the cache is derived from. ToolbarColor
// is set here as well, because the contrast steps in SetupColorCache measure against it.
void TZVXOffice11AdaptiveTheme::SetupGradientColors() {
  // Unit is a reference to shared colours, so a rebuild here also changes what other themes
  // holding the same object paint next.
  TZVXOffice11UnitColors& u = Unit;
  u.GripShine = WeightMixNearest(clHighlight, clWhite, 64);
  if (VisualStylesActive) {
    u.GradDark = clGradientActiveCaption;
    u.GradLight = WeightMixNearest(clHighlight, clWhite, 8);
    u.GripLight = WeightMixNearest(clHighlight, clWhite, 48);
    u.GripDark = PercentMix(clHighlight, clBlack, 50);
    // The bar frame is a mix of the two gradient ends, so both must be set before this line.
    // MenuBarColor then copies the result.
    u.BarFrameColor = PercentMix(u.GradDark, u.GradLight, 50);
    u.MenuBarColor = u.BarFrameColor;
  } else {
    u.GradDark = PercentMix(clBtnShadow, clBtnFace, 10);
    u.GradLight = clWhite;
    u.GripLight = clBtnFace;
    u.GripDark = 0x00808080;
    // Replaces the highlight mix assigned before the branch, so without visual styles the shine is
    // plain white.
    u.GripShine = clWhite;
    u.BarFrameColor = clBtnFace;
    u.MenuBarColor = clBtnFace;
  }
  // The light end of the gradient stands for the whole toolbar wherever a single flat colour is
  // needed, such as in contrast checks and in QueryViewColor.
  ToolbarColor = u.GradLight;
}

// Fills the cache in a fixed order: gradient colours first, then the hot and dim colours, then
// popup and window colours, then the shared state table, and last the conversion to real colours.
// Each stage reads results of the earlier ones, so moving one up would make it use values left
// from a previous build or never set.
void TZVXOffice11AdaptiveTheme::SetupColorCache() {
  TZVXOffice11UnitColors& u = Unit;
  SetupGradientColors();
  if (VisualStylesActive) {
    HotFill = PercentMix(clHighlight, clWindow, 70);
    // HotFill is moved away from the toolbar colour before it is copied into the state tables. A
    // later adjustment would not reach those copies.
    EnsureContrast(HotFill, ToolbarColor, 50);
    DimText = PercentMix(u.BarFrameColor, clBlack, 75);
    // A state entry is written as fill, text, frame. Entries 3 and 4 are the pressed and hot
    // looks, as PaintSmallCloseButton picks them; both depend on visual styles, while the other
    // entries come from SetupCommonStateColors.
    ButtonColors[3] = {PercentMix(clHighlight, clWindow, 50), clHighlightText, clHighlight};
    TColor frame = clHighlight;
    EnsureContrast(frame, ToolbarColor, 100);
    ButtonColors[4] = {HotFill, clHighlightText, frame};
    MenuItemColors[2] = ButtonColors[4];
  } else {
    HotFill = PercentMix(clHighlight, clWindow, 20);
    EnsureContrast(HotFill, ToolbarColor, 50);
    DimText = PercentMix(clBtnShadow, clWindow, 90);
    ButtonColors[3] = {PercentMix(clHighlight, clWindow, 30), clHighlightText, clHighlight};
    TColor text = clMenuText;
    // The text is measured against the adjusted HotFill, since that is the surface it is drawn on,
    // and the frame below against the toolbar that surrounds it.
    EnsureContrast(text, HotFill, 180);
    TColor frame = clHighlight;
    EnsureContrast(frame, ToolbarColor, 100);
    ButtonColors[4] = {HotFill, text, frame};
    MenuItemColors[2] = {HotFill, text, PercentMix(clHighlight, clWindow, 50)};
  }

  PopupColor = DockPanelColor = PercentMix(clBtnFace, clWindow, 143);
  PopupFrameColor = PercentMix(clBtnText, clHighlight, 20);
  // PopupColor must already be set, as the frame is pushed away from it until the popup's edge
  // stands out.
  EnsureContrast(PopupFrameColor, PopupColor, 100);

  TColor barFrame = PercentMix(clBtnText, u.GradDark, 15);
  EnsureContrast(barFrame, ToolbarColor, 120);
  // Works on a copy, because SetupCommonStateColors still needs the unadjusted DimText and
  // corrects it against the toolbar instead of clBtnFace.
  TColor dimOnFace = DimText;
  EnsureContrast(dimOnFace, clBtnFace, 120);
  // Window entries are written as frame, caption fill, caption text. Index 0 is the active window
  // and index 1 the inactive one, the order PaintFloatingBorderWith relies on.
  ToolbarWindowColors[0] = {barFrame, u.MenuBarColor, clBtnText};
  ToolbarWindowColors[1] = {barFrame, clBtnFace, dimOnFace};
  PanelWindowColors[0] = {u.GradDark, u.MenuBarColor, clBtnText};
  PanelWindowColors[1] = {clBtnShadow, clBtnFace, dimOnFace};

  SetupCommonStateColors();
  // Must come last: the steps before it mix and compare the colours, and this one replaces the
  // results with plain device colours.
  ResolveCacheColors();
}

// Adjusts the fill first and then measures text and frame against the adjusted fill. In the other
// order, a later shift of the fill could undo their contrast.
void TZVXOffice11AdaptiveTheme::SetCheckedHotState(TColor Fill) {
  EnsureContrast(Fill, ToolbarColor, 30);
  TColor text = clHighlightText;
  EnsureContrast(text, Fill, 180);
  TColor frame = clHighlight;
  EnsureContrast(frame, Fill, 100);
  ButtonColors[6] = {Fill, text, frame};
}

// Fills the button and menu states that are built the same way with and without visual styles. It
// reads ToolbarColor, HotFill, DimText, PopupColor and PopupFrameColor, so SetupColorCache must
// have set those first.
void TZVXOffice11AdaptiveTheme::SetupCommonStateColors() {
  TColor normalText = clBtnText;
  EnsureContrast(normalText, ToolbarColor, 180);
  // clNone as fill or frame means that nothing of its own is painted there. ItemColor,
  // ImageBackColor and the colour queries test for it and put the surrounding colour in its place
  // where they need one.
  ButtonColors[0] = {clNone, normalText, clNone};
  TColor disabledText = DimText;
  EnsureContrast(disabledText, ToolbarColor, 80);
  ButtonColors[1] = {clNone, disabledText, clNone};
  TColor checkedFill = PercentMix(clHighlight, PercentMix(clBtnFace, clWindow, 50), 10);
  EnsureContrast(checkedFill, ToolbarColor, 5);
  ButtonColors[2] = {checkedFill, normalText, clHighlight};
  ButtonColors[5] = {HotFill, DimText, clHighlight};
  SetCheckedHotState(PercentMix(clHighlight, clWindow, 50));
  // This state takes the toolbar colour as fill and the popup's frame colour as frame.
  // PaintPopupNCArea opens the popup's edge in the same ToolbarColor, so item and popup read as
  // one shape.
  ButtonColors[7] = {ToolbarColor, normalText, PopupFrameColor};

  TColor menuText = clWindowText;
  EnsureContrast(menuText, PopupColor, 180);
  MenuItemColors[0] = {clNone, menuText, clNone};
  TColor menuDisabled = PercentMix(clGrayText, clWindow, 70);
  EnsureContrast(menuDisabled, PopupColor, 80);
  MenuItemColors[1] = {clNone, menuDisabled, clNone};
  // The fill equals the menu background, so of this state only the highlight frame stands out.
  MenuItemColors[3] = {PopupColor, PercentMix(clGrayText, clWindow, 70), clHighlight};

  SeparatorColor = PercentMix(clBtnShadow, clWindow, 70);
  EnsureContrast(SeparatorColor, ToolbarColor, 50);
  StatusPaneColor = PercentMix(clWindow, clBtnFace, 30);
  EnsureContrast(StatusPaneColor, clBtnFace, 30);
}

// Turns system colour codes into the nearest colours the display can show. The results no longer
// follow a change of the system colours, so SetupColorCache has to run again after one.
void TZVXOffice11AdaptiveTheme::ResolveCacheColors() {
  auto nearest = [](TColor& c) {
    // clNone must pass through untouched, since the painting code compares against it to leave a
    // part out.
    if (c != clNone) c = NearestColor(ColorToRGB(c));
  };
  nearest(ToolbarColor);
  nearest(PopupColor);
  nearest(DockPanelColor);
  nearest(PopupFrameColor);
  for (auto& w : ToolbarWindowColors) { nearest(w.Frame); nearest(w.CaptionFill); nearest(w.CaptionText); }
  for (auto& w : PanelWindowColors) { nearest(w.Frame); nearest(w.CaptionFill); nearest(w.CaptionText); }
  for (auto& s : MenuItemColors) { nearest(s.Fill); nearest(s.Text); nearest(s.Frame); }
  for (auto& s : ButtonColors) { nearest(s.Fill); nearest(s.Text); nearest(s.Frame); }
  nearest(SeparatorColor);
  nearest(StatusPaneColor);
  // MenuBarColor is the one shared colour converted here. The gradient and grip colours in Unit
  // keep the values SetupGradientColors gave them.
  nearest(Unit.MenuBarColor);
}

// ---- Lookups ------------------------------------------------------------------------------

TColor TZVXOffice11AdaptiveTheme::PartOf(const TZVXOffice11StateColors& S, int Part) {
  // Any part other than fill or text yields the frame colour, so a wrong part number does not fail
  // but returns a frame.
  switch (Part) {
    case kFill: return S.Fill;
    case kText: return S.Text;
    default: return S.Frame;
  }
}

// Picks the table by the kind of item: menu lines use MenuItemColors and everything else
// ButtonColors. The state index comes from the item's flags through the matching helper.
TColor TZVXOffice11AdaptiveTheme::ItemColor(const TZVXItemInfo& I, int Part) const {
  TColor c = IsOffice11MenuLine(I) ? PartOf(MenuItemColors[Office11MenuState(I)], Part)
                                   : PartOf(ButtonColors[Office11ButtonState(I)], Part);
  // In an embedded toolbar an idle item still shows a surface and an edge, so a missing fill or
  // frame is replaced. A missing text colour is left as clNone.
  if (c == clNone && IsEmbeddedToolbar(I.ViewType)) {
    if (Part == kFill) c = ToolbarColor;
    else if (Part == kFrame) c = clBtnShadow;
  }
  return c;
}

// Differs from ItemColor in reading the button table even for menu lines, which gives a menu's
// image and check box the look of a toolbar button.
TColor TZVXOffice11AdaptiveTheme::ImageBackColor(const TZVXItemInfo& I, int Part) const {
  TColor c = PartOf(ButtonColors[Office11ButtonState(I)], Part);
  if (IsEmbeddedToolbar(I.ViewType)) {
    if (Part == kFill && c == clNone) c = ToolbarColor;
    if (Part == kFrame) {
      // The selected frame wins over the table's colour here, whereas the clBtnShadow below only
      // fills in for a missing one.
      if (I.Selected) c = clWindowFrame;
      else if (c == clNone) c = clBtnShadow;
    }
  }
  return c;
}

// ---- Queries ----------------------------------------------------------------------------------

TColor TZVXOffice11AdaptiveTheme::QueryViewColor(int32_t ViewType) {
  // The view kinds are tested in order, toolbar before popup before dock panel, and the first
  // match decides. A menu strip needs the complete TVT_MENUSTRIP pattern; sharing a single bit
  // with it is not enough.
  if (ViewType & VT_TOOLBAR) return HasAllBits(ViewType, TVT_MENUSTRIP) ? MenuBarFill() : ToolbarColor;
  if (ViewType & VT_POPUP) return HasAllBits(ViewType, PVT_LISTBOX) ? clWindow : PopupColor;
  if (ViewType & VT_DOCKPANEL) return DockPanelColor;
  return clBtnFace;
}

TColor TZVXOffice11AdaptiveTheme::QueryItemColor(const TZVXItemInfo& ItemInfo) {
  const TColor c = ItemColor(ItemInfo, kFill);
  // An item without a fill of its own shows the view behind it, so the view's colour is the honest
  // answer for a caller that needs a real colour.
  return c == clNone ? QueryViewColor(ItemInfo.ViewType) : c;
}

TColor TZVXOffice11AdaptiveTheme::QueryItemTextColor(const TZVXItemInfo& ItemInfo) {
  return ItemColor(ItemInfo, kText);
}

TColor TZVXOffice11AdaptiveTheme::QueryItemImageBackground(const TZVXItemInfo& ItemInfo) {
  const TColor c = ImageBackColor(ItemInfo, kFill);
  // PaintImageWith judges light or dark by this result, so clNone has to be replaced by the colour
  // that really lies behind the image.
  return c == clNone ? QueryViewColor(ItemInfo.ViewType) : c;
}

void TZVXOffice11AdaptiveTheme::QueryMargins(int32_t MarginId, TZVXMargins& Margins) {
  switch (MarginId) {
    case MID_TOOLBAR_BUTTON: Margins = {2, 2, 2, 2}; break;
    case MID_MENU_ITEM: Margins = {1, 1, 3, 3}; break;
    case MID_STATUS_PANE: Margins = {1, 3, 1, 1}; break;
    // Unknown ids give zero margins, so the caller's structure is filled in on every path.
    default: Margins = {0, 0, 0, 0}; break;
  }
}

int32_t TZVXOffice11AdaptiveTheme::QueryPopupShadowType() { return PSH_EXCLUDEPARENT; }

void TZVXOffice11AdaptiveTheme::QueryViewBorder(int32_t ViewType, TPoint& Border) {
  // Dock panels share the toolbar rules, including the TVT_ flags for floating and resizable, but
  // a view that also has the popup bit is handled as a popup.
  if ((ViewType & VT_TOOLBAR) || (!(ViewType & VT_POPUP) && (ViewType & VT_DOCKPANEL))) {
    if (ViewType & TVT_FLOATING) {
      const bool sizable = ViewType & TVT_RESIZABLE;
      // One pixel less than the system's window frame: a system value of 4 gives a border of 3.
      Border = TPoint{GetSystemMetrics(sizable ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME) - 1,
                      GetSystemMetrics(sizable ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME) - 1};
    } else {
      // PaintToolbarNCArea shrinks its rectangle by the same 2 pixels before it places the grip.
      // Change both together.
      Border = TPoint{2, 2};
    }
  } else if (ViewType & VT_POPUP) {
    Border = HasAllBits(ViewType, PVT_POPUPMENU) ? TPoint{1, 2} : TPoint{2, 2};
  } else {
    Border = TPoint{0, 0};
  }
}

void TZVXOffice11AdaptiveTheme::QueryViewMargins(int32_t, TZVXMargins& Margins) { Margins = {0, 0, 0, 0}; }

// Lifts the image of an enabled, hovered, unselected item by one pixel up and left. Pressing puts
// it back at 0, 0, except on a popup parent, which keeps the raised position.
TPoint TZVXOffice11AdaptiveTheme::QueryImageOffset(Canvas&, const TZVXItemInfo& I, const TImageList*) {
  // The platform has no multi-state image lists, so every list qualifies.
  if (I.Enabled && I.HoverKind != hkNone && !I.Selected && (!I.Pushed || I.IsPopupParent)) return TPoint{-1, -1};
  return TPoint{0, 0};
}

// The metrics defined here lie between 1 and 14, so -1 cannot be mistaken for one of them and
// marks an id without a value.
int32_t TZVXOffice11AdaptiveTheme::QueryIntegerMetric(int32_t Id) {
  switch (Id) {
    case IMT_SPLIT_ARROW_WIDTH: return 12;
    case IMT_DROPDOWN_ARROW_WIDTH: return 8;
    case IMT_DROPDOWN_ARROW_MARGIN: return 3;
    case IMT_MENU_IMAGE_TEXT_GAP: return 3;
    case IMT_MENU_CAPTION_LEFT: return 8;
    case IMT_MENU_CAPTION_RIGHT: return 3;
    case IMT_MENU_SEPARATOR_SIZE: return 3;
    case IMT_RESERVED_36: return 2;
    case IMT_RESERVED_37: return 2;
    case IMT_EDIT_FRAME_WIDTH: return 1;
    case IMT_EDIT_TEXT_MARGIN_H: return 2;
    case IMT_EDIT_TEXT_MARGIN_V: return 2;
    case IMT_EDIT_BUTTON_WIDTH: return 14;
    case IMT_EDIT_MENU_RIGHT_INDENT: return 1;
    default: return -1;
  }
}

bool TZVXOffice11AdaptiveTheme::QueryBooleanMetric(int32_t Id) {
  switch (Id) {
    case BMT_POPUP_OVERLAPS_PARENT:
    case BMT_THEME_PAINTS_DOCK:
    case BMT_SOLID_TOOLBAR_NC:
    case BMT_SOLID_TOOLBAR_CLIENT: return true;
    default: return false;
  }
}

// ---- Shared painting pieces ---------------------------------------------------------------

void TZVXOffice11AdaptiveTheme::FillPolygon(Canvas& Canvas, std::initializer_list<TPoint> Points, TColor Color) {
  // Callers pass state colours straight in, and clNone there means that the shape is left out.
  if (Color == clNone) return;
  // Pen and brush get the same colour because the outline adds the edge pixels that a GDI polygon
  // fill leaves out, which matters for arrows only a few pixels wide. Both stay changed after the
  // call.
  Canvas.Pen.Color = Color;
  Canvas.Brush.Color = Color;
  Canvas.Pen.Style = psSolid;
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Polygon(std::vector<TPoint>(Points));
}

TZVXOffice11GripPalette TZVXOffice11AdaptiveTheme::GripPalette() const {
  // Built from Unit on each call, so new gradient colours show at the next paint without another
  // step.
  return MakeOffice11GripPalette(Unit.GripLight, Unit.GripDark, Unit.GripShine);
}

void TZVXOffice11AdaptiveTheme::PaintSmallCloseButton(Canvas& Canvas, TRect C, int32_t CloseButtonState) {
  // Pressed wins over hot, and without either flag the button takes the normal colours of entry 0.
  const int m = (CloseButtonState & CDBS_PRESSED) ? 3 : (CloseButtonState & CDBS_HOT) ? 4 : 0;
  // The last argument makes the call shrink C to the area inside the frame. The fill after it
  // relies on that and leaves the frame line alone.
  FrameRectColor(Canvas.Handle(), C, ButtonColors[m].Frame, true);
  FillRectColor(Canvas.Handle(), C, ButtonColors[m].Fill);
  // The pattern is passed as 8 wide and 7 high but centred by 7 both ways. For a C from 0 to 17
  // the shrunk edges 1 and 16 still add up to 17, and (17 - 7) / 2 puts the cross at 5.
  PaintGlyphPattern(Canvas, (C.Left + C.Right - 7) / 2, (C.Top + C.Bottom - 7) / 2, 8, 7, Office11CloseCross,
                    ButtonColors[m].Text);
}

void TZVXOffice11AdaptiveTheme::PaintToolbarBorder(Canvas& Canvas, const TRect& R, TColor Inner) {
  const int32_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  // The first colour lands at the far end, bottom or right. The direction comes from the bottom
  // and right edges, which equal height and width only for a rectangle at the origin.
  LinearGradient(Canvas, R, Unit.GradDark, R.Bottom < R.Right, Unit.GradLight);
  Canvas.Pen.Color = Unit.BarFrameColor;
  Canvas.Pen.Style = psSolid;
  // The bottom and right edges keep the bar frame colour. The strokes after them use Inner, or the
  // bar frame colour again when Inner is clNone.
  Canvas.Polyline({{L + 3, B - 1}, {Rt - 3, B - 1}, {Rt - 1, B - 3}, {Rt - 1, T + 1}});
  Canvas.Pen.Color = Inner == clNone ? Unit.BarFrameColor : Inner;
  Canvas.Polyline({{L + 1, B - 2}, {L, B - 3}, {L, T + 2}, {L + 2, T}, {Rt - 3, T}, {Rt - 1, T + 2}});
  // The corner strokes that round the four corners off.
  Canvas.Polyline({{L, T}, {L, T + 1}, {L + 2, T - 1}});
  // Each corner stroke ends at a point just outside R, because GDI does not draw the last point of
  // a polyline. Pulling the end points inside would lose a corner pixel.
  Canvas.Polyline({{Rt - 1, T}, {Rt - 2, T}, {Rt, T + 3}});
  Canvas.Polyline({{L, B - 1}, {L, B - 2}, {L + 3, B}});
  Canvas.Polyline({{Rt - 1, B - 2}, {Rt - 2, B - 1}, {Rt, B - 1}});
}

// Paints the dotted grip and the close button in a band of GripSize pixels at the left end of a
// horizontal toolbar or the top of a vertical one. DoubleShift moves a double grip back along the
// toolbar; the close button stays where it is.
void TZVXOffice11AdaptiveTheme::PaintToolbarGrip(Canvas& Canvas, const TRect& R, const TZVXToolbarInfo& Info,
                                                 int32_t DoubleShift) {
  const int32_t G = GripSize(Info);
  const bool close = Info.CloseButtonState & CDBS_VISIBLE;
  const bool vertical = Info.IsVertical;
  const bool twin = Info.GripStyle == GRIP_DOUBLE;
  const TRect Q = vertical ? TRect{R.Left, R.Top, R.Right, R.Top + G} : TRect{R.Left, R.Top, R.Left + G, R.Bottom};

  if (Info.GripStyle != GRIP_NONE) {
    const TZVXOffice11GripPalette P = GripPalette();
    TRect box;
    // The clip box limits the loops below, so a very long toolbar costs no more than its visible
    // dots.
    GetClipBox(&Canvas, &box);
    TRect S = Q;
    if (!vertical) {
      if (twin) OffsetRect(S, -DoubleShift, 0);
      const int32_t top = S.Top, left = S.Left;
      S.Top += 4;
      S.Bottom -= 2;
      S.Left += 1;
      if (close) {
        // The dots start below the close button, which takes the top of the band, and the larger
        // side inset centres the narrower column.
        S.Top = top + G + 2;
        S.Left = left + 5;
        S.Right -= 4;
      }
      // The sums are done in 64 bits, so coordinates near the 32-bit limits cannot overflow. With
      // S from 4 to 20 and a clip box that reaches further, the end is 17 and the dots stand at 4,
      // 8, 12 and 16.
      const int64_t end = std::min<int64_t>(int64_t(S.Bottom) - 3, int64_t(box.Bottom) + 1);
      // The start moves towards the clip box in steps of 4 counted from S.Top, so a partial
      // repaint places its dots where a full one would.
      for (int64_t y = StepAtOrBefore(S.Top, 4, int64_t(box.Top) - 8); y < end; y += 4) {
        PaintOffice11GripDot(Canvas, S.Left, int32_t(y), P);
        if (twin) PaintOffice11GripDot(Canvas, S.Left + 4, int32_t(y), P);
      }
    } else {
      if (twin) OffsetRect(S, 0, -DoubleShift);
      const int32_t top = S.Top, right = S.Right;
      S.Left += 4;
      S.Right -= 2;
      S.Top += 1;
      if (close) {
        // On a vertical toolbar the close button sits at the right end of the band, so here the
        // dots give up their far end, not their start.
        S.Right = right - G;
        S.Top = top + 5;
        S.Bottom -= 4;
      }
      // The same loop turned by 90 degrees: the dots run along x, and the second row of a double
      // grip lies 4 pixels lower.
      const int64_t end = std::min<int64_t>(int64_t(S.Right) - 3, int64_t(box.Right) + 1);
      for (int64_t x = StepAtOrBefore(S.Left, 4, int64_t(box.Left) - 8); x < end; x += 4) {
        PaintOffice11GripDot(Canvas, int32_t(x), S.Top, P);
        if (twin) PaintOffice11GripDot(Canvas, int32_t(x), S.Top + 4, P);
      }
    }
  }

  // Independent of the grip style, so a toolbar with GRIP_NONE still gets its close button.
  if (close) {
    // A square one pixel smaller than the band, cut from the unshifted Q. A band of 12 gives a
    // button of 11 by 11, at the right end when vertical and at the top when horizontal.
    const TRect C = vertical ? TRect{Q.Right - (Q.Bottom - 1 - Q.Top), Q.Top, Q.Right, Q.Bottom - 1}
                             : TRect{Q.Left, Q.Top, Q.Right - 1, Q.Top + (Q.Right - 1 - Q.Left)};
    PaintSmallCloseButton(Canvas, C, Info.CloseButtonState);
  }
}

// ---- Painting: backgrounds and buttons -------------------------------------------------

void TZVXOffice11AdaptiveTheme::PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect,
                                             TColor AColor, bool Transparent, int32_t ViewType) {
  // A transparent view leaves the canvas as it is, so whatever lies behind it must have been
  // painted already.
  if (Transparent) return;
  TRect R;
  // R limits what is painted, while ARect still goes to the gradient to fix where its bands fall.
  // An empty overlap ends the call.
  if (!IntersectRect(R, ClipRect, ARect)) return;
  if (IsNormalToolbar(ViewType) || IsToolWindow(ViewType))
    PaintToolbarGradient(Canvas, DockRect, ARect, R, true);
  else
    FillRectColor(Canvas.Handle(), R, AColor);
}

void TZVXOffice11AdaptiveTheme::PaintToolbarGradient(Canvas& Canvas, const TRect& DockRect, const TRect& ARect,
                                                     TRect R, bool Enlarge) {
  // The bands and their direction come from the whole area, so that a
  // piece painted on its own matches the rest.
  const bool docked = DockRect != TRect{};
  // An all-zero DockRect means the toolbar is not docked. Docked toolbars compare real sizes,
  // others their bottom and right edges. A docked 24 by 24 toolbar gives 24 < 24, which is false,
  // so its bands run from left to right.
  const bool vertical = docked ? ARect.Height() < ARect.Width() : ARect.Bottom < ARect.Right;
  TRect G = ARect;
  if (Enlarge) {
    // The darkest band lies one pixel beyond the far end of the area.
    if (vertical) {
      G.Bottom += 1;
      R.Bottom += 1;
    } else {
      G.Right += 1;
      R.Right += 1;
    }
  }
  // G fixes the bands and R limits the painted piece; both were enlarged on the same side, so the
  // added pixel can be reached.
  LinearGradient(Canvas, G, Unit.GradDark, vertical, Unit.GradLight, &R);
}

bool TZVXOffice11AdaptiveTheme::HasImageColumnStrip(int32_t ViewType) {
  return !IsNormalToolbar(ViewType) && !IsMenuStrip(ViewType) && !HasAllBits(ViewType, PVT_CHEVRONMENU) &&
         !IsToolbox(ViewType);
}

void TZVXOffice11AdaptiveTheme::PaintSoftViewBackground(Canvas& Canvas, const TRect& DockRect, const TRect& ARect,
                                                        const TRect& R, TColor AColor, int32_t ViewType, TColor Dark) {
  // A view that fills its dock rectangle exactly gets the flat colour; otherwise the gradient runs
  // across ARect with the light end at the right.
  if (DockRect == ARect)
    FillRectColor(Canvas.Handle(), R, AColor);
  else
    LinearGradient(Canvas, ARect, Unit.GradLight, false, Dark, &R);
  // The strip goes over the background just painted, so it has to come second.
  if (HasImageColumnStrip(ViewType)) PaintImageColumnStrip(Canvas, ARect, R);
}

TColor TZVXOffice11AdaptiveTheme::SoftButtonFrameColor(const TZVXItemInfo& I) const {
  // Comes before the normal lookup, so an embedded item without hover gets clSilver even when it
  // is selected.
  if ((I.ViewType & TVT_EMBEDDED) && I.HoverKind == hkNone) return clSilver;
  return ImageBackColor(I, kFrame);
}

void TZVXOffice11AdaptiveTheme::PaintImageColumnStrip(Canvas& Canvas, const TRect& ARect, const TRect& R) {
  // The strip is a fixed 24 pixels wide and laid out from ARect; R only limits which part of it is
  // painted.
  const TRect strip{ARect.Left, ARect.Top, ARect.Left + 24, ARect.Bottom};
  LinearGradient(Canvas, strip, Unit.GradDark, false, Unit.GradLight, &R);
}

// Paints the frame, then the fill, then the arrow of a split item's right part. The shifts of R
// between those steps join the two halves of a split item, so their order matters.
void TZVXOffice11AdaptiveTheme::PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  TRect R = ARect;
  {
    // A split item's arrow part shares its left edge with the button part.
    TZVXClipGuard clip(Canvas, *this, slPaintButton, ARect, I.ComboPart == cpSplitRight);
    if ((I.ItemOptions & IO_DESIGNING) && !I.Selected) {
      // The frame starts one pixel further left, so its left line falls on the edge shared with
      // the button part and the two do not draw a double line.
      if (I.ComboPart == cpSplitRight) R.Left -= 1;
      FrameRectColor(Canvas.Handle(), R, DesignFrameColor(I), false);
    } else {
      FrameRectColor(Canvas.Handle(), R, ButtonFrameColor(I), true);
      // After the frame call R is one pixel smaller on each side, so this takes the fill back over
      // the right frame line. With a right edge of 40, R shrinks to 39 and returns to 40, and no
      // line stays between the button and its open arrow part.
      if (I.ComboPart == cpSplitLeft && I.IsPopupParent) R.Right += 1;
      // The same on the other half: a left edge of 20 becomes 21 inside the frame and 20 again, so
      // the fill covers the dividing line.
      if (I.ComboPart == cpSplitRight) R.Left -= 1;
      PaintButtonFill(Canvas, R, I);
    }
  }
  // Runs after the button's clip has ended and sets its own. The arrow is centred in the R that
  // was filled, not in ARect.
  if (I.ComboPart == cpSplitRight) PaintDropDownArrow(Canvas, R, I);
}

TColor TZVXOffice11AdaptiveTheme::DesignFrameColor(const TZVXItemInfo&) const {
  return NearestColor(WeightMix(clBtnShadow, clBtnFace, 100));
}

TColor TZVXOffice11AdaptiveTheme::ButtonFrameColor(const TZVXItemInfo& I) const { return ImageBackColor(I, kFrame); }

void TZVXOffice11AdaptiveTheme::PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& I) {
  const TColor fill = ImageBackColor(I, kFill);
  // A selected toolbar item shades from GradLight to its own fill, which lies at the bottom of a
  // horizontal item and at the right of a vertical one. Other items are filled flat.
  if (I.Selected && (I.ViewType & VT_TOOLBAR))
    LinearGradient(Canvas, R, fill, !I.IsVertical, Unit.GradLight);
  else
    FillRectColor(Canvas.Handle(), R, fill);
}

void TZVXOffice11AdaptiveTheme::PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintDropDownArrow, ARect);
  // For a rectangle of 12 by 22 at the origin the centre is 6, 10, which gives a downward arrow
  // with corners 4, 10 and 8, 10 and its tip at 6, 12. On a vertical toolbar the arrow points
  // left.
  const int32_t cx = (ARect.Left + ARect.Right) / 2, cy = (ARect.Top + ARect.Bottom) / 2 - 1;
  const TColor c = ItemColor(I, kText);
  if (!I.IsVertical)
    FillPolygon(Canvas, {{cx - 2, cy}, {cx + 2, cy}, {cx, cy + 2}}, c);
  else
    FillPolygon(Canvas, {{cx, cy + 2}, {cx, cy - 2}, {cx - 2, cy}}, c);
}

void TZVXOffice11AdaptiveTheme::PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I,
                                             const std::string& Caption, unsigned Format, bool Rotated) {
  // A clear brush keeps the text from painting a background box. It is set back to solid at the
  // end, and the font colour is set even when there is nothing to draw.
  Canvas.Brush.Style = bsClear;
  Canvas.Font.Color = ItemColor(I, kText);
  if (!IsRectEmpty(ARect) && !Caption.empty()) {
    TZVXClipGuard clip(Canvas, *this, slPaintCaption, ARect);
    HDC dc = Canvas.Handle();
    if (Rotated) {
      DrawRotatedCaption(dc, Caption, ARect, Format);
    } else {
      TRect R = ARect;
      DrawTextA(dc, Caption.c_str(), -1, R, Format);
    }
  }
  Canvas.Brush.Style = bsSolid;
}

// The tick takes its colour from the button table, also on menu lines, and so matches the box that
// PaintMenuCheckBox draws from the same table.
void TZVXOffice11AdaptiveTheme::PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  const TColor c = ImageBackColor(I, kText);
  if (c == clNone) return;
  TZVXClipGuard clip(Canvas, *this, slPaintCheckMark, ARect);
  // In a 16 by 16 rectangle this gives 6, 9: the tick runs from 4, 7 down to 6, 9 and up to 10, 5,
  // then returns one pixel lower.
  const int32_t cx = (ARect.Left + ARect.Right) / 2 - 2, cy = (ARect.Top + ARect.Bottom) / 2 + 1;
  Canvas.Pen.Color = c;
  Canvas.Pen.Style = psSolid;
  // A two-pixel-thick tick (radio items get the same tick).
  Canvas.Polyline({{cx - 2, cy - 2}, {cx, cy}, {cx + 4, cy - 4}, {cx + 4, cy - 3}, {cx, cy + 1}, {cx - 2, cy - 1},
                   {cx - 2, cy - 2}});
}

void TZVXOffice11AdaptiveTheme::PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  PaintButton(Canvas, ARect, I);
  // The glyph of a horizontal toolbar sits at fixed rows 4 to 8 of the
  // canvas, whatever the top of the item.
  const TColor c = ItemColor(I, kText);
  // On a vertical toolbar the glyph does follow the item, 9 pixels in from its right edge and 2
  // below its top.
  if (!I.IsVertical)
    PaintGlyphPattern(Canvas, ARect.Left + 2, 4, 8, 5, Office11ChevronRight, c);
  else
    PaintGlyphPattern(Canvas, ARect.Right - 9, ARect.Top + 2, 5, 8, Office11ChevronDown, c);
}

// ---- Painting: edit items --------------------------------------------------------------------

void TZVXOffice11AdaptiveTheme::PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I,
                                               const TZVXEditInfo& EditInfo) {
  PaintEditFrameWith(Canvas, ARect, I, EditInfo, 1, ToolbarColor);
}

void TZVXOffice11AdaptiveTheme::PaintEditFrameWith(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I,
                                                   const TZVXEditInfo& EditInfo, int32_t ButtonOverlap,
                                                   TColor IdleFrame) {
  // Works from the outside in: item frame and fill, an inner ring, the white field, and last the
  // button at the right. ButtonOverlap is how far the field reaches under the button, and
  // IdleFrame colours the inner ring of a frameless item outside a toolbar.
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintEditFrame, ARect);
  HDC dc = Canvas.Handle();
  PaintFrame(Canvas, ARect, I);
  TRect R = Deflated(ARect, 1);
  const bool toolbar = I.ViewType & VT_TOOLBAR;
  if (!IsEmbeddedToolbar(I.ViewType) && !I.Enabled) FrameRectColor(dc, R, ButtonColors[1].Text, true);
  // Leaves room for the button. With ARect ending at 100, a button width of 14 and an overlap of
  // 1, an enabled field ends at 99 + 1 - 14 = 86 and the button starts at 85, so they share one
  // column that the button paints last.
  if (EditInfo.RightBtnWidth > 0) R.Right = R.Right + ButtonOverlap - EditInfo.RightBtnWidth;
  const bool noFrame = ItemColor(I, kFrame) == clNone;
  if (I.Enabled) {
    if (toolbar || !noFrame)
      FrameRectColor(dc, R, clWindow, false);
    else
      FrameRectColor(dc, R, IdleFrame, true);
  }
  R = Deflated(R, 1);
  if (I.Enabled) {
    FillRectColor(Canvas.Handle(), R, clWindow);
    // Outside a toolbar an item without a frame gets a clBtnFace ring around the whole item,
    // button area included. It is drawn after the field but before the button.
    if (!toolbar && noFrame) {
      TRect F = Deflated(ARect, 1);
      FrameRectColor(dc, F, clBtnFace, false);
    }
  }
  if (EditInfo.RightBtnWidth > 0) {
    TRect B = Deflated(ARect, 1);
    // A button wider than the field starts left of it, as wide as it says.
    B.Left = int32_t(std::clamp<int64_t>(int64_t(B.Right) - EditInfo.RightBtnWidth, INT32_MIN, INT32_MAX));
    // PaintEditButton changes the Pushed flag of the item it is given, so it works on a copy and
    // the const item stays as it was.
    TZVXItemInfo item = I;
    PaintEditButton(Canvas, B, item, EditInfo.RightButton);
  }
}

void TZVXOffice11AdaptiveTheme::PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& I,
                                                const TZVXEditBtnInfo& ButtonInfo) {
  if (IsRectEmpty(ARect)) return;
  // The button reaches one pixel beyond ARect at the top, right and bottom,
  // over the frame of its edit item.
  TRect R = ARect;
  R.Top -= 1;
  R.Right += 1;
  R.Bottom += 1;
  TZVXClipGuard clip(Canvas, *this, slPaintEditButton, ARect);
  HDC dc = Canvas.Handle();
  const bool embedded = IsEmbeddedToolbar(I.ViewType);
  const bool toolbar = I.ViewType & VT_TOOLBAR;
  const int32_t state = ButtonInfo.ButtonState;
  // Both button types use these two low bits for disabled and hot. The pressed bits belong to each
  // type and are tested in its own branch.
  const bool disabled = state & 1, hot = state & 2;

  // The light frame of an idle part in a toolbar, with a clWindow line at its left.
  auto lightFrame = [&](TRect& P) {
    FrameRectColor(dc, P, clWindow, true);
    LineUnlessNone(Canvas, P.Left - 1, P.Top, P.Left - 1, P.Bottom, clWindow);
  };

  if (ButtonInfo.ButtonType == EBT_DROPDOWN) {
    if (!disabled) {
      // An idle button gets the full button look only in an embedded toolbar. In other toolbars it
      // gets the light frame, and elsewhere just its arrow.
      if ((state & EBDS_PRESSED) || hot || embedded) {
        PaintButton(Canvas, R, I);
      } else if (toolbar) {
        // The light frame keeps within ARect, so the enlargement that suits a hot or pressed
        // button is taken back.
        R = ARect;
        lightFrame(R);
      }
    }
    PaintDropDownArrow(Canvas, R, I);
  } else if (ButtonInfo.ButtonType == EBT_SPIN) {
    // Each half needs its own Pushed value while it is painted, because PaintButton and ItemColor
    // derive their colours from the item. The caller's value is put back at the end.
    const bool saved = I.Pushed;
    // The upper half rounds its end up and the lower half rounds its start down. For a height of
    // 21 they are 0 to 11 and 10 to 21 and share one row; for 22 both meet at 11.
    TRect U{R.Left, R.Top, R.Right, (R.Top + R.Bottom + 1) / 2};
    I.Pushed = state & EBSS_UP;
    if (!disabled) {
      if ((state & EBSS_UP) || hot || embedded) {
        PaintButton(Canvas, U, I);
      } else if (toolbar) {
        U.Left = ARect.Left;
        U.Top = ARect.Top;
        U.Right = ARect.Right;
        lightFrame(U);
      }
    }
    {
      // An upper half of 12 by 11 at the origin gives 6, 5, so the arrow's base lies on row 6 from
      // 4 to 8 and its tip at 6, 4.
      const int32_t cx = (U.Left + U.Right) / 2, cy = (U.Top + U.Bottom - 1) / 2;
      FillPolygon(Canvas, {{cx - 2, cy + 1}, {cx + 2, cy + 1}, {cx, cy - 1}}, ItemColor(I, kText));
    }
    TRect D{R.Left, (R.Top + R.Bottom) / 2, R.Right, R.Bottom};
    I.Pushed = state & EBSS_DOWN;
    if (!disabled) {
      if ((state & EBSS_DOWN) || hot || embedded) {
        PaintButton(Canvas, D, I);
      } else if (toolbar) {
        D.Left = ARect.Left;
        D.Right = ARect.Right;
        D.Bottom = ARect.Bottom;
        lightFrame(D);
      }
    }
    {
      const int32_t cx = (D.Left + D.Right) / 2, cy = (D.Top + D.Bottom) / 2;
      FillPolygon(Canvas, {{cx - 2, cy - 1}, {cx + 2, cy - 1}, {cx, cy + 1}}, ItemColor(I, kText));
    }
    I.Pushed = saved;
  }
}

void TZVXOffice11AdaptiveTheme::PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  TRect R = ARect;
  // The frame call shrinks R, so the fill covers only the inside. Either colour may be clNone for
  // an idle item.
  FrameRectColor(Canvas.Handle(), R, ItemColor(I, kFrame), true);
  FillRectColor(Canvas.Handle(), R, ItemColor(I, kFill));
}

// ---- Painting: docks, panels and floating windows -------------------------------------------

void TZVXOffice11AdaptiveTheme::PaintDock(Canvas& Canvas, TRect, TRect PaintRect, int32_t) {
  // The whole dock is not looked at, as the fill is one flat colour and a repainted piece matches
  // its surroundings anyway.
  if (IsRectEmpty(PaintRect)) return;
  // The rectangle call fills PaintRect and draws the ring just outside it
  // in the canvas's current pen.
  Canvas.Pen.Width = 1;
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = Unit.BarFrameColor;
  Canvas.Rectangle(PaintRect.Left - 1, PaintRect.Top - 1, PaintRect.Right + 1, PaintRect.Bottom + 1);
}

// Paints two rings around the panel, then the caption bar, the close button and the text. K passes
// from step to step and shrinks, so the caption gets only the room the others leave.
void TZVXOffice11AdaptiveTheme::PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& Info) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintDockPanelNCArea, R);
  HDC dc = Canvas.Handle();
  // The caller hands over the inner ring's colour in the canvas brush, so it is read before any
  // painting can change it.
  const TColor B = Canvas.Brush.Color;
  TRect ring = R;
  FrameRectColor(dc, ring, Unit.BarFrameColor, true);
  // Kept because the next call shrinks ring again, while the corner pixels need the position of
  // the second ring.
  const TRect second = ring;
  FrameRectColor(dc, ring, B, true);
  // The corners of the inner ring next to the caption bar.
  SetPixelV(dc, second.Left, second.Top, 0x00E0E0E0);
  if (Info.IsVertical)
    SetPixelV(dc, second.Right - 1, second.Top, 0x00E0E0E0);
  else
    SetPixelV(dc, second.Left, second.Bottom - 1, 0x00E0E0E0);

  const int32_t h = GetSystemMetrics(SM_CYSMCAPTION);
  TRect K = PaintPanelCaptionBar(Canvas, R, Info, h, clBlack);
  PaintPanelCloseButton(Canvas, K, Info, h);
  PaintPanelCaption(Canvas, K, Info, 4, clBlack);
}

// Paints the bar along the top of a vertical panel or the left side of a horizontal one and
// returns it without its closing line. Reversed swaps the ends of the gradient.
TRect TZVXOffice11AdaptiveTheme::PaintPanelCaptionBar(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& Info,
                                                      int32_t h, TColor LineColor, bool Reversed) {
  TRect K = R;
  InflateRect(K, -Info.BorderSize.X, -Info.BorderSize.Y);
  const TColor C1 = Reversed ? Unit.GradLight : Unit.GradDark, C2 = Reversed ? Unit.GradDark : Unit.GradLight;
  if (Info.IsVertical) {
    K.Bottom = K.Top + h;
    LinearGradient(Canvas, K, C1, true, C2);
    LineUnlessNone(Canvas, K.Left, K.Bottom - 1, K.Right, K.Bottom - 1, LineColor);
    // Takes the line's row off the result, so with h at 17 the close button and the text get the
    // 16 rows above it.
    K.Bottom -= 1;
  } else {
    K.Right = K.Left + h;
    LinearGradient(Canvas, K, C1, false, C2);
    LineUnlessNone(Canvas, K.Right - 1, K.Top, K.Right - 1, K.Bottom, LineColor);
    K.Right -= 1;
  }
  return K;
}

// K goes in as the whole bar and comes back without the button's square, which keeps the caption
// from running under it. Without a visible button K is unchanged.
void TZVXOffice11AdaptiveTheme::PaintPanelCloseButton(Canvas& Canvas, TRect& K, const TZVXDockPanelInfo& Info,
                                                      int32_t h) {
  if (!(Info.CloseButtonState & CDBS_VISIBLE)) return;
  TRect C = K;
  if (Info.IsVertical) {
    // The square is h - 1 wide, the height left of the bar after its line: 16 by 16 for an h of
    // 17.
    C.Left = K.Right - h + 1;
    K.Right = C.Left;
  } else {
    C.Top = K.Bottom - h + 1;
    K.Bottom = C.Top;
  }
  PaintSmallCloseButton(Canvas, C, Info.CloseButtonState);
}

void TZVXOffice11AdaptiveTheme::PaintPanelCaption(Canvas& Canvas, TRect K, const TZVXDockPanelInfo& Info,
                                                  int32_t Inset, TColor Color) {
  // The inset applies along the reading direction, so it shortens the left and right ends of a
  // level caption and the top and bottom ends of a rotated one.
  if (Info.IsVertical) {
    K.Left += Inset;
    K.Right -= Inset;
  } else {
    K.Top += Inset;
    K.Bottom -= Inset;
  }
  // The colour must be set after this assignment, because the new font brings its own.
  Canvas.Font = SmCaptionFont();
  Canvas.Font.Color = Color;
  Canvas.Brush.Style = bsClear;
  if (Info.Caption && *Info.Caption) {
    if (Info.IsVertical)
      DrawTextA(Canvas.Handle(), Info.Caption, -1, K, kCaptionFlags);
    else
      DrawRotatedCaption(Canvas.Handle(), Info.Caption, K, kCaptionFlags);
  }
}

void TZVXOffice11AdaptiveTheme::PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& W) {
  PaintFloatingBorderWith(Canvas, ARect, W, false, TCaptionFill::GradientWithLine);
}

void TZVXOffice11AdaptiveTheme::PaintFloatingBorderWith(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& W,
                                                        bool BorderInBrushColor, TCaptionFill CaptionFill) {
  // Paints the border and, when the window shows one, the caption bar and close square, as far as
  // PartsToPaint asks. CaptionFill picks the look of the bar, and BorderInBrushColor picks the
  // colour of the line inside the border.
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintFloatingBorder, ARect);
  const int a = W.IsActive ? 0 : 1;
  const bool panel = W.ViewType & VT_DOCKPANEL;
  // Read first, because the bar painting below overwrites the brush colour, and B is still needed
  // for the lines under the caption and the close square.
  const TColor B = Canvas.Brush.Color;
  const TPoint F = W.FrameBorderSize;
  const int32_t h = GetSystemMetrics(SM_CYSMCAPTION);

  if (W.PartsToPaint & WRP_BORDER) {
    TRect inner = ARect;
    InflateRect(inner, -F.X, -F.Y);
    {
      // The inner area is cut out of the clip, so one plain fill paints only the border band. The
      // block ends before the outline is drawn, which brings the former clip back.
      TZVXClipGuard ring(Canvas, ARect);
      ring.Exclude(inner);
      FillRectColor(Canvas.Handle(), ARect, (panel ? PanelWindowColors : ToolbarWindowColors)[a].Frame);
    }
    const int32_t L = inner.Left, T = inner.Top, Rt = inner.Right, Bt = inner.Bottom;
    Canvas.Pen.Color = BorderInBrushColor ? B : Unit.BarFrameColor;
    Canvas.Pen.Style = psSolid;
    // The outline runs on the innermost pixels of the border. A panel has its two top corners cut
    // and its bottom corners square; for other windows all four are cut.
    if (panel)
      Canvas.Polyline({{L, T - 1}, {Rt - 1, T - 1}, {Rt, T}, {Rt, Bt}, {L - 1, Bt}, {L - 1, T}, {L, T - 1}});
    else
      Canvas.Polyline({{L, T - 1}, {Rt - 1, T - 1}, {Rt, T}, {Rt, Bt - 1}, {Rt - 1, Bt}, {L, Bt}, {L - 1, Bt - 1},
                       {L - 1, T}, {L, T - 1}});
  }
  if (!W.ShowCaption) return;

  // The caption uses the panel colours for a view without the toolbar bit, while the border above
  // uses the toolbar colours for a view without the dock panel bit.
  const TZVXOffice11WindowColors& colors = (W.ViewType & VT_TOOLBAR) ? ToolbarWindowColors[a] : PanelWindowColors[a];
  const bool closeVisible = W.CloseButtonState & CDBS_VISIBLE;
  // The caption bar and the close square: the gradient (with or without a
  // black closing line) or a plain fill of the caption colour.
  auto fillBar = [&](const TRect& K) {
    // The brush is set even when a gradient covers the bar, since the text of a Solid bar is drawn
    // with it afterwards.
    Canvas.Brush.Color = colors.CaptionFill;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Bitmap = nullptr;
    if (CaptionFill == TCaptionFill::Solid) {
      FillRectColor(Canvas.Handle(), K, colors.CaptionFill);
      return;
    }
    if (CaptionFill == TCaptionFill::ReversedGradient) {
      LinearGradient(Canvas, K, Unit.GradLight, true, Unit.GradDark);
      return;
    }
    LinearGradient(Canvas, K, Unit.GradDark, true, Unit.GradLight);
    if (CaptionFill == TCaptionFill::GradientWithLine)
      LineUnlessNone(Canvas, K.Left, K.Bottom - 1, K.Right, K.Bottom - 1, clBlack);
  };
  if (W.PartsToPaint & WRP_CAPTION) {
    TRect K = CaptionRect(W, true, false);
    LineUnlessNone(Canvas, K.Left, K.Bottom, K.Right, K.Bottom, B);
    // The bar gives up the close square only when that part is being repainted as well. Otherwise
    // it runs the full width, and the close square is painted over its end afterwards.
    if (closeVisible && (W.PartsToPaint & WRP_CLOSEBUTTON)) K.Right -= h - 1;
    fillBar(K);
    K.Left += 2;
    K.Right -= 2;
    // A flat bar keeps its solid brush for the text.
    if (CaptionFill != TCaptionFill::Solid) Canvas.Brush.Style = bsClear;
    Canvas.Font = SmCaptionFont();
    Canvas.Font.Color = colors.CaptionText;
    if (W.Caption && *W.Caption) DrawTextA(Canvas.Handle(), W.Caption, -1, K, kCaptionFlags);
  }
  // A visible close button is repainted with the caption whether or not its own part was asked
  // for, and after the bar, which may have covered it.
  if (closeVisible) {
    TRect C = CloseButtonRect(W, true);
    LineUnlessNone(Canvas, C.Left - 1, C.Bottom, C.Right, C.Bottom, B);
    fillBar(C);
    // Centres a 16-pixel glyph, rounding up across and down vertically. A square of 17 gives an
    // offset of 1 from the left and 0 from the top.
    const int32_t gx = (C.Left + C.Right - 16 + 1) / 2, gy = (C.Top + C.Bottom - 16) / 2;
    // An inactive window shows the disabled colours whatever the mouse does; after that pressed
    // wins over hot.
    const int m = !W.IsActive ? 1 : (W.CloseButtonState & CDBS_PRESSED) ? 3 : (W.CloseButtonState & CDBS_HOT) ? 4 : 0;
    FrameRectColor(Canvas.Handle(), C, ButtonColors[m].Frame, true);
    // The normal and disabled states have no fill, so the caption bar still shows behind the glyph
    // and the caption's text colour suits it. A filled square takes the button's text colour
    // instead.
    const TColor glyph =
        FillRectColor(Canvas.Handle(), C, ButtonColors[m].Fill) ? ButtonColors[m].Text : colors.CaptionText;
    if (GlyphList() && glyph != clNone) DrawMonoImage(Canvas.Handle(), gx, gy, GlyphList(), 0, glyph);
  }
}

// ---- Painting: images and menu items ------------------------------------------------------------

void TZVXOffice11AdaptiveTheme::PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I,
                                           const TImageList* ImageList, int32_t ImageIndex) {
  PaintImageWith(Canvas, ARect, I, ImageList, ImageIndex, 255);
}

void TZVXOffice11AdaptiveTheme::PaintImageWith(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I,
                                               const TImageList* ImageList, int32_t ImageIndex, int TintAmount) {
  // A missing list, an index outside it or an empty rectangle paints nothing, so callers can pass
  // the index of an item without an image.
  if (!ImageList || ImageIndex < 0 || ImageIndex >= ImageList->Count() || IsRectEmpty(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintImage, ARect);
  // The brightness behind the image decides how it is drawn: 79 counts as dark and 80 as light in
  // all the tests below.
  const int lum = ColorLuma(QueryItemImageBackground(I));
  if (I.Enabled) {
    // Only an idle image on a light background is tinted. Selecting, pressing or hovering brings
    // back its plain colours, and the tint is also left out when WhiteButtonFace or
    // LowColorDisplay is set.
    if (!I.Selected && !I.Pushed && I.HoverKind == hkNone && lum > 79 && !WhiteButtonFace && !LowColorDisplay)
      DrawListImageTinted(Canvas, ARect, ImageList, ImageIndex, clWindow, TintAmount);
    else
      DrawListImage(Canvas, ARect, ImageList, ImageIndex, lum < 80);
  } else if (lum < 80) {
    DrawListImageSilhouette(Canvas, ARect, ImageList, ImageIndex, clBtnShadow);
  } else {
    DrawListImageShade(Canvas, ARect, ImageList, ImageIndex, 0);
  }
}

void TZVXOffice11AdaptiveTheme::PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I,
                                               unsigned ButtonKind) {
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintMDIButton, ARect);
  PaintButton(Canvas, ARect, I);
  // Stays -1 for a kind without a glyph, and the plain button is then the whole result. Index 0 is
  // the same close glyph the floating caption uses.
  int index = -1;
  switch (ButtonKind) {
    case DFCS_CAPTIONCLOSE: index = 0; break;
    case DFCS_CAPTIONMIN: index = 2; break;
    case DFCS_CAPTIONRESTORE: index = 3; break;
    default: break;
  }
  const TColor c = ItemColor(I, kText);
  if (index >= 0 && GlyphList() && c != clNone)
    DrawMonoImage(Canvas.Handle(), (ARect.Left + ARect.Right - 16) / 2, (ARect.Top + ARect.Bottom - 16) / 2,
                  GlyphList(), index, c);
}

void TZVXOffice11AdaptiveTheme::PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItemFrame, ARect);
  TRect F = ARect;
  if (!IsToolbox(I.ViewType)) {
    // The gradient column goes first and the frame and fill over it, so a hot line covers the
    // column. A PopupMargin of 22 makes it 24 wide, the width PaintImageColumnStrip uses.
    const TRect column{ARect.Left, ARect.Top, ARect.Left + I.PopupMargin + 2, ARect.Bottom};
    LinearGradient(Canvas, column, Unit.GradDark, false, Unit.GradLight);
    // Kept one pixel inside the line on both sides, so the column's first pixel stays visible
    // beside a hot item.
    F = TRect{ARect.Left + 1, ARect.Top, ARect.Right - 1, ARect.Bottom};
  }
  PaintFrame(Canvas, F, I);
}

void TZVXOffice11AdaptiveTheme::PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I) {
  if (IsRectEmpty(ARect)) return;
  const int32_t w = GetSystemMetrics(SM_CXMENUCHECK);
  const TColor text = ItemColor(I, kText);
  // The submenu arrow is placed at half the bottom measured from the canvas
  // origin, so it may stand above the line.
  const int32_t ay = ARect.Bottom / 2, ax = ARect.Right - (2 * w) / 3 - 1;
  TZVXClipGuard clip(Canvas, *this, slPaintMenuItem, ARect);
  {
    // This inner clip holds the background to the line itself. It ends before the submenu arrow,
    // which may stand outside ARect and would be cut off.
    TZVXClipGuard line(Canvas, ARect);
    PaintMenuItemFrame(Canvas, ARect, I);
    if (I.ItemOptions & IO_COMBO) {
      const int32_t x = ARect.Right - w - 1;
      // Disabled wins over hover. The hover colour is taken for the mouse only; any other kind of
      // hover keeps the separator colour.
      const TColor c = !I.Enabled ? text : I.HoverKind == hkMouseHover ? ItemColor(I, kFrame) : SeparatorColor;
      LineUnlessNone(Canvas, x, ARect.Top + 1, x, ARect.Bottom - 1, c);
    }
  }
  // With a right edge of 200, a bottom of 22 and w at 15, the base stands at x 200 - 10 - 1 = 189
  // from row 8 to 14 and the tip at 192, 11.
  if (I.ItemOptions & IO_SUBMENUITEM) FillPolygon(Canvas, {{ax, ay - 3}, {ax, ay + 3}, {ax + 3, ay}}, text);
  // A disabled item gets no box even when it is selected. The tick itself is not drawn here but by
  // PaintCheckMark.
  if (I.Selected && I.Enabled) {
    TZVXClipGuard line(Canvas, ARect);
    PaintMenuCheckBox(Canvas, ARect, I);
  }
}

void TZVXOffice11AdaptiveTheme::PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& I) {
  // The box keeps inside the gradient column, and a PopupMargin of 2 or less leaves no room for
  // it.
  TRect box{ARect.Left + 2, ARect.Top + 1, ARect.Left + I.PopupMargin, ARect.Bottom - 1};
  if (IsRectEmpty(box)) return;
  FrameRectColor(Canvas.Handle(), box, ImageBackColor(I, kFrame), true);
  FillRectColor(Canvas.Handle(), box, ImageBackColor(I, kFill));
}

void TZVXOffice11AdaptiveTheme::PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) {
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintPageScrollButton, ARect);
  TRect R = ARect;
  FrameRectColor(Canvas.Handle(), R, Hot ? ButtonColors[4].Frame : clBtnShadow, true);
  FillRectColor(Canvas.Handle(), R, Hot ? ButtonColors[4].Fill : clBtnFace);
  const int32_t cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  // The arrow takes three quarters of the shorter half of the inside. A 100 by 14 button leaves 49
  // and 6 inside its frame, so s is 18 / 4 = 4.
  const int32_t s = (3 * SmallerOf(cx - R.Left, cy - R.Top)) / 4;
  const TColor c = Hot ? ButtonColors[4].Text : ButtonColors[0].Text;
  switch (ButtonType) {
    case PSB_UP: {
      // Half the arrow's height lies on each side of the middle. In that 100 by 14 button cy is 7,
      // so the base is on row 9 and the tip on row 5.
      const int32_t k = cy + s / 2;
      FillPolygon(Canvas, {{cx + s, k}, {cx, k - s}, {cx - s, k}}, c);
      break;
    }
    case PSB_DOWN: {
      // Takes one off the sum before halving, unlike the upward arrow. In the same button this
      // gives 6 - 2 = 4 for the base and 8 for the tip.
      const int32_t k = (R.Top + R.Bottom - 1) / 2 - s / 2;
      FillPolygon(Canvas, {{cx + s, k}, {cx, k + s}, {cx - s, k}}, c);
      break;
    }
    case PSB_LEFT: {
      const int32_t k = cx + s / 2;
      FillPolygon(Canvas, {{k, cy + s}, {k - s, cy}, {k, cy - s}}, c);
      break;
    }
    case PSB_RIGHT: {
      const int32_t k = (R.Left + R.Right - 1) / 2 - s / 2;
      FillPolygon(Canvas, {{k, cy + s}, {k + s, cy}, {k, cy - s}}, c);
      break;
    }
    default: break;
  }
}

void TZVXOffice11AdaptiveTheme::PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintPopupNCArea, R);
  TRect I = R;
  FrameRectColor(Canvas.Handle(), I, PopupFrameColor, true);
  FillRectColor(Canvas.Handle(), I, PopupColor);
  TRect P = PopupInfo.ParentItemRect;
  if (IsRectEmpty(P)) return;
  // Open the edge where the popup meets its item.
  Canvas.Pen.Color = ToolbarColor;
  Canvas.Pen.Style = psSolid;
  // The item must overlap the popup's frame line by one pixel. For a popup starting at row 20,
  // I.Top is 21, and an item ending at 21 matches; y is then 20, the frame row to be opened.
  const bool above = P.Bottom == I.Top, below = P.Top == I.Bottom;
  if (above || below) {
    // Limits the opening to the popup's own width. Together with the one-pixel insets, and as
    // LineTo leaves out its end point, the popup's corner pixels keep their frame colour.
    if (I.Left >= P.Left) P.Left = I.Left - 1;
    if (P.Right >= I.Right) P.Right = I.Right + 1;
    const int32_t y = above ? P.Bottom - 1 : P.Top;
    Canvas.MoveTo(P.Left + 1, y);
    Canvas.LineTo(P.Right - 1, y);
  }
  // The same for a popup beside its item, with the vertical frame line opened instead.
  const bool left = P.Right == I.Left, right = P.Left == I.Right;
  if (left || right) {
    if (I.Top >= P.Top) P.Top = I.Top - 1;
    if (P.Bottom >= I.Bottom) P.Bottom = I.Bottom + 1;
    const int32_t x = left ? P.Right - 1 : P.Left;
    Canvas.MoveTo(x, P.Top + 1);
    Canvas.LineTo(x, P.Bottom - 1);
  }
}

void TZVXOffice11AdaptiveTheme::PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I, bool Horizontal,
                                               bool) {
  PaintSeparatorWith(Canvas, ARect, I, Horizontal, true);
}

void TZVXOffice11AdaptiveTheme::PaintSeparatorWith(Canvas& Canvas, TRect ARect, const TZVXItemInfo& I,
                                                   bool Horizontal, bool ImageColumn) {
  // Horizontal separators may include the image column and have one line or two; vertical ones are
  // drawn as a light and dark pair. ImageColumn false leaves the column unpainted but still
  // indents the line past it.
  if (IsRectEmpty(ARect)) return;
  TZVXClipGuard op(Canvas, *this, slPaintSeparator, ARect);
  if (Horizontal) {
    // The line sits at half the bottom measured from the canvas origin.
    const int32_t y = ARect.Bottom / 2;
    TRect limit = ARect;
    // Extends the clip upwards when the line stands above ARect. For a rectangle from 40 to 46, y
    // is 23, so the clip starts at 22 and lets both possible rows through.
    limit.Top = std::min(limit.Top, y - 1);
    TZVXClipGuard clip(Canvas, limit);
    int32_t start = ARect.Left;
    if (!(I.ItemOptions & IO_TOOLBARSTYLE) && !IsToolbox(I.ViewType)) {
      // The image column's right edge is measured from the canvas origin too.
      if (ImageColumn) {
        // The outer clip may reach above ARect, so the column needs this tighter one to stay
        // within its own separator.
        TZVXClipGuard column(Canvas, ARect);
        const TRect col{ARect.Left, ARect.Top, I.PopupMargin + 2, ARect.Bottom};
        LinearGradient(Canvas, col, Unit.GradDark, false, Unit.GradLight);
      }
      start = ARect.Left + I.PopupMargin + 9;
    }
    Canvas.Pen.Color = SeparatorColor;
    Canvas.Pen.Style = psSolid;
    // A toolbar separator is a white line with a dark one a pixel above and to the left, which
    // looks engraved. Other views get a single line.
    if (I.ViewType & VT_TOOLBAR) {
      LineUnlessNone(Canvas, start + 4, y, ARect.Right - 2, y, clWhite);
      LineUnlessNone(Canvas, start + 3, y - 1, ARect.Right - 3, y - 1, Unit.GradDark);
    } else {
      Canvas.MoveTo(start, y);
      Canvas.LineTo(ARect.Right, y);
    }
  } else if (I.Enabled) {
    // The vertical line follows the same rule as the horizontal one: half the right edge measured
    // from the canvas origin, with the clip widened to the left to reach it. A disabled item gets
    // no vertical line.
    const int32_t x = ARect.Right / 2;
    TRect limit = ARect;
    limit.Left = std::min(limit.Left, x - 1);
    TZVXClipGuard clip(Canvas, limit);
    LineUnlessNone(Canvas, x, ARect.Top + 4, x, ARect.Bottom - 2, clWhite);
    LineUnlessNone(Canvas, x - 1, ARect.Top + 3, x - 1, ARect.Bottom - 3, Unit.GradDark);
  }
}

void TZVXOffice11AdaptiveTheme::PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& Info) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintToolbarNCArea, R);
  if (IsNormalToolbar(Info.ViewType) || IsToolWindow(Info.ViewType))
    PaintToolbarBorder(Canvas, R);
  else
    FillRectColor(Canvas.Handle(), R, Unit.BarFrameColor);
  InflateRect(R, -2, -2);
  // The close button is painted together with the grip, so a toolbar that cannot be dragged shows
  // neither.
  if (!Info.AllowDrag) return;
  PaintToolbarGrip(Canvas, R, Info, 1);
}

void TZVXOffice11AdaptiveTheme::PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void*) {
  if (IsRectEmpty(R) || (Kind != FCK_CHECKBOX && Kind != FCK_RADIOBUTTON)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintFrameControl, R);
  const bool disabled = State & FCS_DISABLED, pushed = State & FCS_PUSHED, hot = State & FCS_HOT;
  const bool mixed = State & FCS_MIXED, checked = State & FCS_CHECKED;
  // Disabled wins over pushed and pushed over hot. The mark follows the same order but puts mixed
  // ahead of hot, so a hovered mixed box keeps its grey mark.
  const TColor pen = disabled ? clBtnShadow : pushed ? ButtonColors[3].Frame : hot ? ButtonColors[4].Frame : clBtnShadow;
  TColor mark;
  if (disabled) mark = ButtonColors[1].Text;
  else if (pushed) mark = ButtonColors[3].Text;
  else if (mixed) mark = clBtnShadow;
  else if (hot) mark = ButtonColors[4].Text;
  else mark = ButtonColors[0].Text;

  Canvas.Pen.Color = pen;
  Canvas.Pen.Style = psSolid;
  Canvas.Brush.Bitmap = nullptr;
  if (!disabled && pushed) {
    Canvas.Brush.Color = ButtonColors[3].Fill;
    Canvas.Brush.Style = bsSolid;
  } else if (!disabled && hot) {
    Canvas.Brush.Color = ButtonColors[4].Fill;
    Canvas.Brush.Style = bsSolid;
  } else if (!disabled && mixed) {
    // The mixed state is filled with a two-colour pattern. It is taken off the brush right after
    // the shape is drawn, so it does not leak into later painting.
    Canvas.Brush.Bitmap = AllocPatternBitmap(clWindow, clBtnFace);
  } else {
    Canvas.Brush.Style = bsClear;
  }

  InflateRect(R, -1, -1);
  if (Kind == FCK_CHECKBOX) {
    Canvas.Rectangle(R);
    Canvas.Brush.Bitmap = nullptr;
    Canvas.Brush.Style = bsSolid;
    // A mixed box shows the same tick as a checked one and differs in colour and fill. A radio
    // button below gets a dot only when checked.
    if (checked || mixed) {
      // For a 13 by 13 box R is 1 to 12, so the centre is 5, 6 and the tick runs from 3, 7 through
      // 5, 9 to 9, 5, with its upper edge two pixels higher.
      const int32_t cx = (R.Left + R.Right) / 2 - 1, cy = (R.Top + R.Bottom) / 2;
      FillPolygon(Canvas,
                  {{cx - 2, cy + 1}, {cx, cy + 3}, {cx + 4, cy - 1}, {cx + 4, cy - 3}, {cx, cy + 1}, {cx - 2, cy - 1},
                   {cx - 2, cy + 1}},
                  mark);
    }
  } else {
    Canvas.Ellipse(R);
    Canvas.Brush.Bitmap = nullptr;
    Canvas.Brush.Style = bsSolid;
    if (checked) {
      // Shrinks the circle to the dot inside it: 1 to 12 becomes 4 to 9. Outline and fill both
      // take the mark colour.
      InflateRect(R, -3, -3);
      Canvas.Pen.Color = mark;
      Canvas.Brush.Color = mark;
      Canvas.Ellipse(R);
    }
  }
}

void TZVXOffice11AdaptiveTheme::PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) {
  if (IsRectEmpty(R)) return;
  TZVXClipGuard clip(Canvas, *this, slPaintStatusBar, R);
  switch (Part) {
    case STP_BODY: FillRectColor(Canvas.Handle(), R, MenuBarFill()); break;
    case STP_PANE:
      // Leaves a gap of two pixels to the next pane. The last pane has no neighbour and keeps its
      // full width.
      R.Right -= 2;
      FrameRectColor(Canvas.Handle(), R, StatusPaneColor, true);
      break;
    case STP_LASTPANE: FrameRectColor(Canvas.Handle(), R, StatusPaneColor, true); break;
    case STP_GRIP: PaintOffice11SizeGrip(Canvas, R, GripPalette()); break;
    default: break;
  }
}

}  // namespace zvx
