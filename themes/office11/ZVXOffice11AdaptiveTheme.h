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

  // Pieces of the painting that the family reuses.
  TZVXOffice11GripPalette GripPalette() const;
  // The close button of docked toolbars and dock panels: frame and fill of
  // state m, then the 8 x 7 cross centred in the inset square.
  void PaintSmallCloseButton(Canvas& Canvas, TRect C, int32_t CloseButtonState);
  // The rounded gradient border of a normal toolbar or tool window.
  void PaintToolbarBorder(Canvas& Canvas, const TRect& R);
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
