// SPDX-License-Identifier: MIT
// OfficeXP: the flat theme. Toolbars a shade lighter than the dock, white
// popups with a grey image column, a pale highlight-coloured selection with
// a one-pixel highlight frame. Its colour cache, state rows and queries are
// the pattern (ZVXOfficeXPShared.h) that several other themes follow.
#pragma once

#include <memory>
#include <string>

#include "themes/officexp/ZVXOfficeXPShared.h"

namespace zvx {

class TZVXOfficeXPTheme : public officexp::TZVXOfficeXPPattern {
 public:
  explicit TZVXOfficeXPTheme(const std::string& Name);

  void SetupColorCache() override;

  const officexp::TXPColorCache& Colors() const { return cache_; }
  // The class-wide glyph list and its instance counter.
  static officexp::TClassGlyphs& ClassGlyphs();

 protected:
  // For themes that keep this cache layout: they pass their own class-wide
  // glyphs and build their colours in their own constructor.
  TZVXOfficeXPTheme(const std::string& Name, officexp::TClassGlyphs& Glyphs);

  officexp::TXPColorCache cache_;

  TColor MenuBarColor() const override { return cache_.MenuBarColor; }
  TColor FaceColor() const override { return cache_.FaceColor; }
  TColor PopupColor() const override { return cache_.PopupColor; }
  TColor PanelColor() const override { return cache_.PanelColor; }
  TColor PopupBorderColor() const override { return cache_.PopupBorderColor; }
  TColor GripLineColor() const override { return cache_.GripLineColor; }
  TColor MenuSeparatorColor() const override { return cache_.MenuSeparatorColor; }
  TColor SeparatorColor() const override { return cache_.SeparatorColor; }
  TColor PaneFrameColor() const override { return cache_.PaneFrameColor; }
  TColor ButtonColor(int Row, int Part, int Index = 0) const override;
  TColor MenuItemColor(int Row, int Part) const override;
  TColor WindowColor(int Kind, int State, int Part) const override;
};

std::unique_ptr<TZVXTheme> CreateOfficeXPTheme(const std::string& Name);

}  // namespace zvx
