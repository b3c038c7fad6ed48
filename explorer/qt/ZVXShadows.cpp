// SPDX-License-Identifier: MIT
// The shadow windows beside a popup and the images they show.
#include "explorer/qt/ZVXShadows.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifdef ZVX_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include "explorer/qt/ZVXToolbarDetail.h"
#include "framework/platform/Bitmap.h"

namespace zvx {

using toolbar_detail::ToQRect;

// ---- Shadow windows --------------------------------------------------------------------------------

QImage ShadowImage(const TShadowBand& band, uint8_t opacity) {
  Bitmap buffer;
  FillAlpha(band, buffer);
  // FillAlpha leaves the buffer empty when the band has no pixels to give; the null image returned
  // then is what BlendShadow tests for before it blends.
  if (buffer.Empty()) return QImage();
  QImage img(buffer.Width(), buffer.Height(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < buffer.Height(); ++y) {
    const uint32_t* src = buffer.ScanLine(y);
    auto* dst = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < buffer.Width(); ++x) {
      // Only the alpha byte of the source is used and the division truncates: alpha 128 at opacity
      // 128 gives 16384 / 255 = 64. An opacity of 255 leaves the alpha as it was.
      const uint32_t a = (src[x] >> 24) * opacity / 255;
      dst[x] = a << 24;  // premultiplied black
    }
  }
  return img;
}

QImage BlendShadow(const TShadowBand& band, uint8_t opacity, const QImage& beneath) {
  const QImage alpha = ShadowImage(band, opacity);
  if (alpha.isNull()) return QImage();
  // RGB32 fixes the layout at four bytes a pixel, which the memcpy and the 32-bit loop below rely
  // on. A null image stays null here, so its size differs from the band's and the result starts
  // out wholly black.
  QImage out = beneath.convertToFormat(QImage::Format_RGB32);
  if (out.size() != alpha.size()) {
    // Nothing (or a part) could be copied: what is missing counts as black.
    QImage sized(alpha.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill has to come before the overlapping rows are
    // copied in.
    sized.fill(Qt::black);
    for (int y = 0; y < std::min(out.height(), sized.height()); ++y)
      std::memcpy(sized.scanLine(y), out.constScanLine(y), size_t(std::min(out.width(), sized.width())) * 4);
    out = sized;
  }
  for (int y = 0; y < out.height(); ++y) {
    const auto* a = reinterpret_cast<const uint32_t*>(alpha.constScanLine(y));
    auto* px = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // Source over with a black, premultiplied source: the colour beneath
      // is scaled by what the shadow lets through, rounded to nearest.
      const uint32_t keep = 255 - (a[x] >> 24);
      uint32_t p = px[x], r = 0xFF000000u;
      // Handles blue, green and red in turn; adding 127 before the division does the rounding.
      // With shadow alpha 64, keep is 191, and a channel of 200 becomes (38200 + 127) / 255 = 150,
      // where plain truncation would give 149.
      for (int shift = 0; shift <= 16; shift += 8) r |= (((p >> shift & 0xFF) * keep + 127) / 255) << shift;
      px[x] = r;
    }
  }
  return out;
}

namespace {

// What lies on the screen under a rectangle of global coordinates, at one
// image pixel per logical pixel.
QImage GrabBeneath(const QRect& r) {
  // The centre picks the screen, so a band that straddles two screens is grabbed from one of them.
  // A centre outside them all falls back to the primary screen.
  QScreen* screen = QGuiApplication::screenAt(r.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return QImage();
  const QPoint o = screen->geometry().topLeft();
  // The grab counts from the screen's own corner: on a screen that begins at x = 1920, global x
  // 2000 is asked for as 80.
  QImage img = screen->grabWindow(0, r.x() - o.x(), r.y() - o.y(), r.width(), r.height()).toImage();
  if (!img.isNull() && img.size() != r.size()) img = img.scaled(r.size());  // a device-pixel ratio above 1
  return img;
}

int forcedCompositing = -1;

}  // namespace

void ForceDisplayComposites(int value) { forcedCompositing = value; }

bool DisplayComposites() {
  // A forced answer comes before the platform is asked. Of the values from 0 up, only 1 means yes.
  if (forcedCompositing >= 0) return forcedCompositing == 1;
  const QString platform = QGuiApplication::platformName();
  if (platform.startsWith("wayland")) return true;
#ifdef ZVX_HAVE_XCB
  if (platform == "xcb") {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    int display = 0, screen = 0;
    // A null name makes xcb read DISPLAY. On success host is a malloc'ed string that the caller
    // must free; on failure screen stays 0 and the first screen's selection is asked about.
    if (char* host = nullptr; xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    // The 1 is only_if_exists: the atom is looked up but not created, so XCB_ATOM_NONE means that
    // no client has ever named this selection and nobody can own it.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.c_str()), nullptr);
    if (!atom) return false;
    const xcb_atom_t a = atom->atom;
    std::free(atom);
    if (a == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a), nullptr);
    const bool composites = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return composites;
  }
#endif
  return false;
}

// The image is made once, here, and paintEvent only copies it, so a later change of the screen
// beneath or of the theme does not reach a window already built.
TZVXShadowWindow::TZVXShadowWindow(const TShadowBand& band, uint8_t opacity, TShadowStyle style)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      band_(band),
      style_(style) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const QRect r = ToQRect(band.Bounds);
  switch (style) {
    case ssSolid: {
      const QColor c = QColor::fromRgb(ColorRefToPixel(ColorToRGB(clBtnShadow)));
      image_ = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
      image_.fill(c);
      break;
    }
    case ssBlended:
      // The screen is grabbed before this window is shown; otherwise the shadow would be blended
      // over itself.
      image_ = BlendShadow(band, opacity, GrabBeneath(r));
      break;
    default:
      setAttribute(Qt::WA_TranslucentBackground);
      image_ = ShadowImage(band, opacity);
      break;
  }
  setGeometry(r);
}

void TZVXShadowWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Source mode replaces the window's pixels, alpha included. The default mode would blend a
  // translucent band with whatever the surface already held.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, image_);
}

}  // namespace zvx
