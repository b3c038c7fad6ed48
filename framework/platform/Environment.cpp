#include "framework/platform/Environment.h"

namespace zvx {
namespace {

constexpr COLORREF Hex(uint32_t rrggbb) { return PixelToColorRef(rrggbb); }

Environment& Current() {
  static Environment env = Environment::Classic();
  return env;
}

EnvListener& Listener() {
  static EnvListener listener;
  return listener;
}

}  // namespace

Environment Environment::Classic() {
  Environment e;
  e.name = "Classic";
  const uint32_t table[COLOR_COUNT] = {
      0xD4D0C8, 0x3A6EA5, 0x0A246A, 0x808080, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x000000,
      0x000000, 0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0x808080, 0x0A246A, 0xFFFFFF, 0xD4D0C8,
      0x808080, 0x808080, 0x000000, 0xD4D0C8, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000,
      0xFFFFE1, 0xB5B5B5, 0x000080, 0xA6CAF0, 0xC0C0C0, 0x0A246A, 0xD4D0C8};
  for (int i = 0; i < COLOR_COUNT; ++i) e.sysColors[size_t(i)] = Hex(table[i]);
  e.metrics.fill(0);
  e.metrics[SM_CXSCREEN] = 1024;
  e.metrics[SM_CYSCREEN] = 768;
  e.metrics[SM_CXDLGFRAME] = e.metrics[SM_CYDLGFRAME] = 3;
  e.metrics[SM_CXFRAME] = e.metrics[SM_CYFRAME] = 4;
  e.metrics[SM_CYSMCAPTION] = 16;
  e.metrics[SM_CXMENUCHECK] = e.metrics[SM_CYMENUCHECK] = 13;
  return e;
}

std::vector<std::string> Environment::Names() { return {"Classic"}; }

bool Environment::ByName(const std::string& name, Environment& out) {
  if (name == "Classic") { out = Classic(); return true; }
  return false;
}

const Environment& CurrentEnvironment() { return Current(); }

void SetEnvironment(const Environment& env) {
  const Environment old = Current();
  Current() = env;
  if (!Listener()) return;
  // One broadcast per switch: every kind runs the same refresh and passes.
  if (old.visualStyles != env.visualStyles || old.visualStyleFile != env.visualStyleFile ||
      old.visualStyleColorScheme != env.visualStyleColorScheme ||
      old.visualStyleSize != env.visualStyleSize)
    Listener()(EnvChange::VisualStyle);
  else if (old.bitsPerPixel != env.bitsPerPixel || old.planes != env.planes)
    Listener()(EnvChange::DisplayMode);
  else if (old.sysColors != env.sysColors || old.gradientCaptions != env.gradientCaptions ||
           old.flatMenus != env.flatMenus || old.metrics != env.metrics ||
           old.hotLightBrush != env.hotLightBrush || old.name != env.name)
    Listener()(EnvChange::SysColors);
}

void SetEnvironmentListener(EnvListener listener) { Listener() = std::move(listener); }

void BroadcastEnvironmentChange(EnvChange change) {
  if (Listener()) Listener()(change);
}

COLORREF GetSysColor(int index) {
  if (index < 0 || index >= COLOR_COUNT) return 0;
  return Current().sysColors[size_t(index)];
}

int GetSystemMetrics(int index) {
  if (index < 0 || index >= SM_COUNT) return 0;
  return Current().metrics[size_t(index)];
}

int GetDeviceBitsPerPixel() { return Current().bitsPerPixel; }
int GetDevicePlanes() { return Current().planes; }
bool GetGradientCaptions() { return Current().gradientCaptions; }
bool GetFlatMenu() { return Current().flatMenus; }

COLORREF ColorToRGB(TColor c) {
  if (c & clSystemColor) return GetSysColor(int(c & 0xFF));
  return c;
}

}  // namespace zvx
