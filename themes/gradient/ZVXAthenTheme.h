// SPDX-License-Identifier: MIT
// Athen: a white theme with glass-like scheme gradients. White toolbars and
// popups, light grey gradients on docked toolbars, caption bars and the
// status bar, a blue gradient inside a cut-corner frame on hot and checked
// items, etched separators. It keeps the colour-cache layout, state rows,
// selectors and queries of the flat office pattern and paints with the
// gradient helpers.
#pragma once

#include <memory>
#include <string>

#include "themes/gradient/ZVXAthenShared.h"
#include "themes/officexp/ZVXOfficeXPTheme.h"

namespace zvx {

class TZVXAthenTheme : public TZVXOfficeXPTheme {
 public:
  explicit TZVXAthenTheme(const std::string& Name);

  void SetupColorCache() override;

  // The class-wide glyph list and its instance counter.
  static officexp::TClassGlyphs& ClassGlyphs();
  // The unit colours of the last SetupColorCache.
  const TAthenUnitColors& UnitColors() const { return unit_; }

  int32_t QueryPopupShadowType() override;
  int32_t QueryIntegerMetric(int32_t Id) override;
  bool QueryBooleanMetric(int32_t Id) override;

  void PaintBackgnd(Canvas& Canvas, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override;
  void PaintButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintCheckMark(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintChevron(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintEditFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo,
                      const TZVXEditInfo& EditInfo) override;
  void PaintEditButton(Canvas& Canvas, TRect ARect, TZVXItemInfo& ItemInfo,
                       const TZVXEditBtnInfo& ButtonInfo) override;
  void PaintDock(Canvas& Canvas, TRect ClientRect, TRect PaintRect, int32_t DockPosition) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                  int32_t ImageIndex) override;
  void PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, unsigned ButtonKind) override;
  void PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;

  // Hot: enabled and under the mouse or keyboard, or disabled and selected
  // by the keyboard.
  static bool IsHot(const TZVXItemInfo& ItemInfo);

 protected:
  // For themes built like Athen: they pass their own class-wide glyphs and
  // build their colours in their own constructor.
  TZVXAthenTheme(const std::string& Name, officexp::TClassGlyphs& Glyphs);

  // The image-column strip of popup lines is white.
  void PaintImageColumn(Canvas& Canvas, const TRect& Strip) override;

  // PaintEditButton inside its clip: the drop-down face and arrow, or the
  // two spin halves with their arrows (Pushed set to each half's pressed
  // flag while it is painted, then restored).
  void PaintEditButtonParts(Canvas& Canvas, const TRect& ARect, TZVXItemInfo& ItemInfo,
                            const TZVXEditBtnInfo& ButtonInfo);
  // The face of an enabled drop-down button R (ARect: the whole button):
  // fill, edge line and part frame.
  virtual void PaintEditDropDownFace(Canvas& Canvas, const TRect& ARect, const TRect& R,
                                     const TZVXItemInfo& ItemInfo, bool Pressed, bool Hot);
  // The face of an enabled spin half Q (the upper one when Upper): fill,
  // edge lines and part frame.
  virtual void PaintEditSpinFace(Canvas& Canvas, const TRect& Q, const TZVXItemInfo& ItemInfo, bool Upper,
                                 bool Pressed, bool Hot);

  // PaintPageScrollButton inside its clip, and the fill of a hot button's
  // inside R (the frame's pen is the hot frame colour).
  void PaintPageScrollButtonParts(Canvas& Canvas, const TRect& ARect, int32_t ButtonType, bool Hot);
  virtual void PageScrollHotFill(Canvas& Canvas, const TRect& R);
  // PaintFloatingBorder inside its clip. The background of the caption bar
  // and of the close square, and the close button on that background in
  // state row Row (Q shrinks with a frame), are steps.
  void PaintFloatingBorderParts(Canvas& Canvas, const TRect& ARect, const TZVXWindowInfo& WindowInfo);
  virtual void PaintFloatingBarFill(Canvas& Canvas, const TRect& Q);
  virtual void PaintFloatingCloseButton(Canvas& Canvas, TRect Q, int Row);
  // The colour of a check box's or radio button's mark in State (FCS_*).
  TColor FrameControlMarkColor(int32_t State) const;

  TAthenUnitColors unit_;

 private:
  // The frame around an edit button part: nothing when pressed or hot; a
  // white fill and silver frame for embedded and chevron-menu items; else a
  // light grey frame. Q is not changed.
  void EditButtonPartFrame(Canvas& Canvas, const TRect& Q, const TZVXItemInfo& ItemInfo, bool Pressed, bool Hot);
};

std::unique_ptr<TZVXTheme> CreateAthenTheme(const std::string& Name);

}  // namespace zvx
