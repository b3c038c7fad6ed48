// SPDX-License-Identifier: MIT
// Dream: a light theme built like Athen. Soft vertical gradients from white
// to a pale blue-grey on bars and caption bars, yellow and orange gradients
// on checked items (brighter when hot), a quiet white hot fill inside a grey
// cut-corner frame, and grips made of small raised dots.
//
// The class is built for reuse: a sibling theme derives from it, passes its
// own class-wide resources to the protected constructor and replaces the
// fills and operations that differ. Colours live in each instance.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/platform/Bitmap.h"
#include "themes/gradient/ZVXAthenTheme.h"
#include "themes/office11/ZVXOffice11Shared.h"

namespace zvx {

// The class-wide objects of one theme class: the glyph list (counted by the
// pattern base) and the 24-bit bitmap of the glass gradient, created with
// the first instance of the class and freed with the last.
class TDreamClassResources {
 public:
  TDreamClassResources() = default;
  TDreamClassResources(const TDreamClassResources&) = delete;
  TDreamClassResources& operator=(const TDreamClassResources&) = delete;

  void AcquireBitmap();
  void ReleaseBitmap();
  int InstanceCount() const { return count_; }
  Bitmap* GradientBitmap() { return gradientBitmap_.get(); }

  officexp::TClassGlyphs Glyphs;

 private:
  int count_ = 0;
  std::unique_ptr<Bitmap> gradientBitmap_;
};

// The cut-corner outline of R (nvoThemes) with a solid pen in Pen, which the
// canvas keeps.
void PenCutCornerOutline(Canvas& Canvas, TColor Pen, const TRect& R, int LeftCut, int RightCut);
// The inner top-left line of a checked or sunken box I: up the left column
// and along the top row, in Color. The pen takes Color even when I is empty.
void InnerTopLeftLine(Canvas& Canvas, const TRect& I, TColor Color);

// A radio button's inside filled from the bottom row upwards: Color1 on the
// bottom row, Color2 towards the top, each row narrowed by its radio row
// offset. Unless Color3 is clWhite, the top row is Color3 (the gradient
// stops a row earlier) and every gradient row starts with a Color3 pixel.
// A box of one row shows Color1 (or Color3); an empty box paints nothing.
void RadioTwoColorFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, TColor Color3);
// The same fill with NoTopRow as the Color3 value that means "no top row",
// and the first pixel of each gradient row set to Color3 only when
// LeftEndPixels is True.
void RadioTwoColorFill(Canvas& Canvas, const TRect& R, TColor Color1, TColor Color2, TColor Color3, TColor NoTopRow,
                       bool LeftEndPixels);

// The raised dot of the grips: a 3 x 3 block at (X, Y), white at the top
// left, black at the centre of the lit corner, Shade along the bottom and
// right.
void DrawDotCell(Canvas& Canvas, int X, int Y, TColor Shade = 0xB0B0B0);

class TZVXDreamTheme : public TZVXAthenTheme {
 public:
  explicit TZVXDreamTheme(const std::string& Name);
  ~TZVXDreamTheme() override;

  static TDreamClassResources& DreamResources();
  const TDreamClassResources& ClassResources() const { return resources_; }

  void SetupColorCache() override;

  int32_t QueryIntegerMetric(int32_t Id) override;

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
  void PaintDropDownArrow(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintMDIButton(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, unsigned ButtonKind) override;
  void PaintDockPanelNCArea(Canvas& Canvas, TRect R, const TZVXDockPanelInfo& DockPanelInfo) override;
  void PaintFloatingBorder(Canvas& Canvas, TRect ARect, const TZVXWindowInfo& WindowInfo) override;
  void PaintFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintImage(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, const TImageList* ImageList,
                  int32_t ImageIndex) override;
  void PaintMenuItem(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  void PaintPageScrollButton(Canvas& Canvas, TRect ARect, int32_t ButtonType, bool Hot) override;
  void PaintPopupNCArea(Canvas& Canvas, TRect R, const TZVXPopupInfo& PopupInfo) override;
  void PaintSeparator(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo, bool Horizontal,
                      bool LineSeparator) override;
  void PaintToolbarNCArea(Canvas& Canvas, TRect R, const TZVXToolbarInfo& ToolbarInfo) override;
  void PaintFrameControl(Canvas& Canvas, TRect R, int32_t Kind, int32_t State, void* Params) override;
  void PaintStatusBar(Canvas& Canvas, TRect R, int32_t Part) override;

 protected:
  TZVXDreamTheme(const std::string& Name, TDreamClassResources& Resources);

  void PaintEditDropDownFace(Canvas& Canvas, const TRect& ARect, const TRect& R, const TZVXItemInfo& ItemInfo,
                             bool Pressed, bool Hot) override;
  void PaintEditSpinFace(Canvas& Canvas, const TRect& Q, const TZVXItemInfo& ItemInfo, bool Upper, bool Pressed,
                         bool Hot) override;
  void PageScrollHotFill(Canvas& Canvas, const TRect& R) override;
  void PaintFloatingBarFill(Canvas& Canvas, const TRect& Q) override;
  void PaintFloatingCloseButton(Canvas& Canvas, TRect Q, int Row) override;

  // The fill of bars, caption bars and the status bar: a gradient from white
  // at the top (left) edge to the face colour at the bottom (right).
  virtual void BarFill(Canvas& Canvas, const TRect& Q, bool Vertical);
  // The dark line of etched separators.
  virtual TColor EtchColor() const { return FaceColor(); }
  // The fill of a resting edit-button part of an embedded item.
  virtual TColor EditEmbeddedFill() const { return 0xF4F0F0; }
  // Dock-panel caption: grip dots, and the text inset along the bar.
  virtual bool PanelGripDots() const { return true; }
  virtual int PanelTextInset() const { return 9; }

  // The glass gradient, drawn through the class-wide gradient bitmap.
  void Glass(Canvas& Canvas, const TRect& Q, TColor Color1, TColor Color2, bool Vertical);
  // The close button of floating windows, docked toolbars and dock panels
  // in the look of the close-button row Row (Q shrinks with its frame).
  void PaintDreamCloseButton(Canvas& Canvas, TRect Q, int Row);
  // The rounded bevel of a docked toolbar's window rectangle, filled by
  // BarFill (twice when wider than high), with the given dark edge.
  void PaintBevel(Canvas& Canvas, const TRect& R, TColor ShadowColor);
  // Cuts of a button's outline and the rectangle it is drawn on.
  static void ButtonCuts(const TZVXItemInfo& ItemInfo, TRect& R, int& LeftCut, int& RightCut);
  // The image column of a checked popup line: C is the column deflated by 1;
  // its outline uses the given cuts.
  virtual void PaintCheckedColumn(Canvas& Canvas, TRect C, const TZVXItemInfo& ItemInfo, int LeftCut,
                                  int RightCut);
  // The resting frame of an edit-button part Q: nothing when pressed or hot;
  // else a fill for embedded items and a light grey frame.
  void EditPartFrame(Canvas& Canvas, const TRect& Q, const TZVXItemInfo& ItemInfo, bool Pressed, bool Hot);

 private:
  TDreamClassResources& resources_;
};

std::unique_ptr<TZVXTheme> CreateDreamTheme(const std::string& Name);

}  // namespace zvx
