// SPDX-License-Identifier: MIT
// SentimoX: Relifer with glossy popup selections: a hot popup line is a
// base-colour glass bar with a square outline, checked image columns are
// white or silver glass, and a docked toolbar's hot or pressed close button
// is glossy.
#pragma once

#include <memory>
#include <string>

#include "themes/gradient/ZVXReliferTheme.h"

namespace zvx {

class TZVXSentimoXTheme : public TZVXReliferTheme {
 public:
  explicit TZVXSentimoXTheme(const std::string& Name);

  static const TNexosSettings& SentimoXSettings();
  static TNexosClassResources& SentimoXResources();
  static TColor SentimoXButtonMixColor();

  void PaintMenuItemFrame(Canvas& Canvas, TRect ARect, const TZVXItemInfo& ItemInfo) override;
  int32_t QueryIntegerMetric(int32_t Id) override;

 protected:
  void PaintCheckedColumnFill(Canvas& Canvas, TRect& C, const TZVXItemInfo& ItemInfo) override;
  void PaintToolbarCloseButton(Canvas& Canvas, TRect Q, int Row) override;
};

std::unique_ptr<TZVXTheme> CreateSentimoXTheme(const std::string& Name);

}  // namespace zvx
