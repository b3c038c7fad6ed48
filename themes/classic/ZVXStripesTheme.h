// SPDX-License-Identifier: MIT
// The Stripes theme: a flat, light look on the Default theme with soft
// checkerboard item backgrounds, cut-corner frames, dotted grips and captions,
// and faint horizontal stripes every 5 pixels behind toolbars and popups.
#pragma once

#include <memory>
#include <string>

#include "themes/classic/ZVXStripesPattern.h"

namespace zvx {

class TZVXStripesTheme : public TZVXStripesPattern {
 public:
  explicit TZVXStripesTheme(const std::string& Name);
  ~TZVXStripesTheme() override;

  classic::TClassResources& Resources() const override { return ClassResources(); }
  // The resources shared by every Stripes instance (and by no other class).
  static classic::TClassResources& ClassResources();
};

std::unique_ptr<TZVXTheme> CreateStripesTheme(const std::string& Name);

}  // namespace zvx
