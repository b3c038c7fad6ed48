// SPDX-License-Identifier: MIT
// The shadow of a popup: one click-through window per band, layered where
// the display blends translucent windows and drawn blended over what lies
// beneath elsewhere.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

#include "framework/ZVXUtils.h"

namespace zvx {

// One band of a popup's shadow: a click-through window. Layered, it is
// translucent and the compositor blends it; blended, it is opaque and shows
// the band already blended into a copy of what lay beneath it when it was
// built; solid, it is a band of the button-shadow colour.
class TZVXShadowWindow : public QWidget {
 public:
  TZVXShadowWindow(const TShadowBand& band, uint8_t opacity, TShadowStyle style);
  const TShadowBand& Band() const { return band_; }
  TShadowStyle Style() const { return style_; }
  // What the window shows (premultiplied; opaque unless layered).
  const QImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  TShadowBand band_;
  TShadowStyle style_;
  QImage image_;
};

// The alpha image of a band: black, premultiplied, each alpha scaled by
// opacity / 255 (the constant opacity of the window).
QImage ShadowImage(const TShadowBand& band, uint8_t opacity);
// The band blended over `beneath` (the band's size): each pixel keeps
// 1 - alpha x opacity / 255^2 of its colour. Opaque RGB32.
QImage BlendShadow(const TShadowBand& band, uint8_t opacity, const QImage& beneath);

// Whether the display blends translucent windows (a compositing manager
// runs on X11; always on Wayland; never on the offscreen and other
// platforms). Without it the layered shadows are drawn blended.
bool DisplayComposites();
// Tests fix the answer: 1 composites, 0 does not, -1 asks the display.
void ForceDisplayComposites(int value);

}  // namespace zvx
