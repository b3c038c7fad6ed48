// SPDX-License-Identifier: MIT
// The reference theme of the Office 11 family: toolbars in a two-colour
// gradient with a rounded, lighter border, flat light popups with a coloured
// selection, and colours derived from the system colours (from the caption
// gradient and highlight of the visual style when styles are active, a grey
// scheme otherwise).
//
// The later themes of the family build on this class and replace what
// differs. Each theme class owns its unit-wide colour set and its class-wide
// resources and passes them in through the protected constructor, so that
// the classes never share (or overwrite) one another's colours.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "framework/ZVXThemes.h"
#include "framework/platform/Canvas.h"
#include "themes/office11/ZVXOffice11Shared.h"

namespace zvx {

class TZVXOffice11AdaptiveTheme : public TZVXCustomTheme {
 public:
  explicit TZVXOffice11AdaptiveTheme(const std::string& Name);
  ~TZVXOffice11AdaptiveTheme() override;

  // Slots 1 to 33.
  TPoint QueryImageOffset(Canvas& Canvas, const TZVXItemInfo& ItemInfo, const TImageList* ImageList) override;
  TColor QueryItemColor(const TZVXItemInfo& ItemInfo) override;
  TColor QueryItemTextColor(const TZVXItemInfo& ItemInfo) override;
  TColor QueryItemImageBackground(const TZVXItemInfo& ItemInfo) override;
  void QueryMargins(int32_t MarginId, TZVXMargins& Margins) override;
  int32_t QueryPopupShadowType() override;
  void QueryViewBorder(int32_t ViewType, TPoint& Border) override;
  TColor QueryViewColor(int32_t ViewType) override;
  void QueryViewMargins(int32_t ViewType, TZVXMargins& Margins) override;
  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintCaption(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const std::string& Caption,
                    unsigned Format, bool Rotated) override;
  void PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                      const TZVXEditInfo& EditInfo) override;
  void PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                       const TZVXEditBtnInfo& ButtonInfo) override;
  void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                  int32_t ImageIndex) override;
  void PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, unsigned ButtonKind) override;
  void PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) override;
  void PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;
  int32_t QueryIntegerMetric(int32_t Id) override;
  bool QueryBooleanMetric(int32_t Id) override;

  // Slot 34: rebuilds the colour cache (and the class's unit-wide colours).
  void SetupColorCache() override;

  // Read access to the colours, for the family and for tests.
  const TZVXOffice11UnitColors& UnitColors() const { return Unit; }
  TColor GetToolbarColor() const { return ToolbarColor; }
  TColor GetPopupColor() const { return PopupColor; }
  TColor GetDockPanelColor() const { return DockPanelColor; }
  TColor GetPopupFrameColor() const { return PopupFrameColor; }
  TColor GetSeparatorColor() const { return SeparatorColor; }
  TColor GetStatusPaneColor() const { return StatusPaneColor; }
  const TZVXOffice11StateColors& GetButtonColors(int State) const { return ButtonColors[State & 7]; }
  const TZVXOffice11StateColors& GetMenuItemColors(int State) const { return MenuItemColors[State & 3]; }
  const TZVXOffice11WindowColors& GetToolbarWindowColors(bool Active) const { return ToolbarWindowColors[Active ? 0 : 1]; }
  const TZVXOffice11WindowColors& GetPanelWindowColors(bool Active) const { return PanelWindowColors[Active ? 0 : 1]; }
  // This class's unit-wide colours and resources.
  static const TZVXOffice11UnitColors& ClassUnitColors();
  static const TZVXOffice11ClassResources& ClassResources();

 protected:
  // For the family: each class passes its own unit-wide colour set and
  // resources; BuildColors False leaves the colour cache to the derived
  // constructor, which calls its own SetupColorCache.
  TZVXOffice11AdaptiveTheme(const std::string& Name, TZVXOffice11UnitColors& UnitColors,
                            TZVXOffice11ClassResources& Resources, bool BuildColors);

  // The lookups of the colour tables. Part: 0 fill, 1 text, 2 frame.
  enum : int { kFill = 0, kText = 1, kFrame = 2 };
  TColor ItemColor(const TZVXItemInfo& ItemInfo, int Part) const;
  TColor ImageBackColor(const TZVXItemInfo& ItemInfo, int Part) const;
  static TColor PartOf(const TZVXOffice11StateColors& S, int Part);

  // The nearest-colour step that ends SetupColorCache: every cache entry and
  // MenuBarColor that is not clNone becomes a plain colour the screen shows.
  void ResolveCacheColors();
  // The entries the family computes alike once ToolbarColor, PopupColor,
  // PopupFrameColor, HotFill and DimText are set: button states 0, 1, 2, 5,
  // 6 and 7, menu states 0, 1 and 3, SeparatorColor and StatusPaneColor.
  void SetupCommonStateColors();
  // The first steps of SetupColorCache: the unit-wide colours and
  // ToolbarColor, from the visual style's colours or the grey scheme.
  virtual void SetupGradientColors();
  // Button state 6 (checked hot) from its fill: the text and frame are made
  // to stand out against that fill.
  void SetCheckedHotState(TColor Fill);
  // The background of the menu bar: the unit-wide colour here; themes that
  // keep it per instance answer their own.
  virtual TColor MenuBarFill() const { return Unit.MenuBarColor; }

  // The pieces of PaintButton that the family varies: the frame of a design
  // item, the frame of other items, and the fill of the inset rectangle.
  virtual TColor DesignFrameColor(const TZVXItemInfo& ItemInfo) const;
  virtual TColor ButtonFrameColor(const TZVXItemInfo& ItemInfo) const;
  virtual void PaintButtonFill(Canvas& Canvas, const TRect& R, const TZVXItemInfo& ItemInfo);

  // The toolbar gradient of PaintBackgnd over the part R of ARect, light at
  // the top (or left); Enlarge puts its darkest band one pixel beyond ARect.
  void PaintToolbarGradient(Canvas& Canvas, const TRect& DockRect, const TRect& ARect, TRect R, bool Enlarge);
  // Whether a view gets the 24-pixel image-column strip at the left of its
  // background (every view but normal toolbars, the menu bar, chevron
  // popups and tool-box popups).
  static bool HasImageColumnStrip(int32_t ViewType);
  // That strip, light at the left, painted within R.
  void PaintImageColumnStrip(Canvas& Canvas, const TRect& ARect, const TRect& R);
  // The background of views other than toolbars in the softer themes: solid
  // AColor when DockRect is ARect itself, else a horizontal gradient from
  // GradLight at the right to Dark at the left; then the image-column strip.
  void PaintSoftViewBackground(Canvas& Canvas, const TRect& DockRect, const TRect& ARect, const TRect& R,
                               TColor AColor, int32_t ViewType, TColor Dark);
  // The frame of a button in the softer themes: silver for an idle item of
  // an embedded toolbar, else the image-background frame.
  TColor SoftButtonFrameColor(const TZVXItemInfo& ItemInfo) const;

  // The edit frame with the two numbers that vary: how far the field's
  // right edge reaches into the button (1 or 2 pixels) and the frame of an
  // idle field outside toolbars.
  void PaintEditFrameWith(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TZVXEditInfo& EditInfo,
                          int32_t ButtonOverlap, TColor IdleFrame);

  // Dock-panel pieces. The caption bar of R (h deep, along the top when
  // IsVertical, else down the left) in the gradient with a closing line of
  // LineColor (clNone: no line); answers the bar less its last pixel.
  // Reversed puts the light end at the far side of the bar instead.
  TRect PaintPanelCaptionBar(Canvas& Canvas, const TRect& R, const TZVXDockPanelInfo& Info, int32_t h,
                             TColor LineColor, bool Reversed = false);
  // The close button at the end of the bar K (K loses the button's room).
  void PaintPanelCloseButton(Canvas& Canvas, TRect& K, const TZVXDockPanelInfo& Info, int32_t h);
  // The caption text in K, inset by Inset along the bar.
  void PaintPanelCaption(Canvas& Canvas, TRect K, const TZVXDockPanelInfo& Info, int32_t Inset, TColor Color);

  // The floating border with the family's variations: the border polyline
  // in the canvas brush colour on entry (else BarFrameColor), and how the
  // caption bar and the close square are filled (ReversedGradient: dark at
  // the top, no line).
  enum class TCaptionFill { GradientWithLine, Gradient, Solid, ReversedGradient };
  void PaintFloatingBorderWith(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo, bool BorderInBrushColor,
                               TCaptionFill CaptionFill);

  // PaintImage with the tint amount of idle images.
  void PaintImageWith(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                      int32_t ImageIndex, int TintAmount);
  // The check box of a checked, enabled popup-menu line.
  virtual void PaintMenuCheckBox(Canvas& Canvas, const TRect& ARect, const TZVXItemInfo& ItemInfo);
  // PaintSeparator; ImageColumn False leaves out the image-column gradient
  // of popup separators.
  void PaintSeparatorWith(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                          bool ImageColumn);

  // Pieces of the painting that the family reuses.
  TZVXOffice11GripPalette GripPalette() const;
  // The close button of docked toolbars and dock panels: frame and fill of
  // state m, then the 8 x 7 cross centred in the inset square.
  void PaintSmallCloseButton(Canvas& Canvas, TRect C, int32_t CloseButtonState);
  // The rounded gradient border of a normal toolbar or tool window: the
  // outer line in BarFrameColor, the inner line and the corner strokes in
  // Inner (BarFrameColor when clNone).
  void PaintToolbarBorder(Canvas& Canvas, const TRect& R, TColor Inner = clNone);
  // Grip dots and close button of a docked toolbar inside R (already inset).
  void PaintToolbarGrip(Canvas& Canvas, const TRect& R, const TZVXToolbarInfo& ToolbarInfo, int32_t DoubleShift);
  // A filled polygon with pen and brush in one colour (clNone: nothing).
  static void FillPolygon(Canvas& Canvas, std::initializer_list<TPoint> Points, TColor Color);
  const TImageList* GlyphList() const { return Resources.GlyphList(); }

  TZVXOffice11UnitColors& Unit;            // the class's unit-wide colours
  TZVXOffice11ClassResources& Resources;   // the class's glyph list and scratch bitmap

  // The per-instance colour cache.
  TColor ToolbarColor = clWhite;
  TColor PopupColor = clWindow;
  TColor DockPanelColor = clWindow;
  TColor PopupFrameColor = clBtnShadow;
  TZVXOffice11WindowColors ToolbarWindowColors[2];  // active, inactive
  TZVXOffice11WindowColors PanelWindowColors[2];
  TZVXOffice11StateColors MenuItemColors[4];
  TZVXOffice11StateColors ButtonColors[8];
  TColor SeparatorColor = clBtnShadow;
  TColor StatusPaneColor = clBtnShadow;
  // Intermediate colours of SetupColorCache, kept for the family.
  TColor HotFill = clHighlight;
  TColor DimText = clGrayText;
};

// The class for the registry: creates an Office11Adaptive theme under the given name.
std::unique_ptr<TZVXTheme> CreateOffice11AdaptiveTheme(const std::string& Name);

}  // namespace zvx
