// SPDX-License-Identifier: MIT
// The scene: a mock application window made only of the framework's parts,
// every part painted by a theme with the records a real component passes, in
// the order a real component calls the theme. Two themes (or two versions of
// one theme) paint the same fixed states, so their scenes compare pixel for
// pixel. A recorded scene also says, for every pixel, which call painted it
// last. No toolkit here.
//
// The window, 640 x 420 pixels, z-order from the back:
//
//   main window      the whole scene, filled with clBtnFace (framework fill)
//   workspace        (0, 86)-(440, 396), clAppWorkSpace (framework fill)
//   top dock         (0, 0)-(640, 86), PaintDock with DOCKPOS_TOP, or a
//                    clBtnFace fill when BMT_THEME_PAINTS_DOCK is False
//   menu bar         (0, 0)-(640, 26) in the dock, view type TVT_MENUSTRIP,
//                    dragging allowed, no grip, bsSingle. Items "File"
//                    (its popup open: hkMouseHover, IsPopupParent), "Edit",
//                    "View", "Window", "Help"; at its right end the MDI
//                    buttons minimise, restore and close (16 x 14, 2 apart).
//   toolbar "Standard"  docked at (192, 26), right of the open popup, 30
//                    high, as wide as its items; double grip. Items: "Open" with an image (normal),
//                    "New" hot, "Save" pushed, "Bold" checked, "Print"
//                    disabled, a separator, "Undo" split button (normal),
//                    "Zoom" with a drop-down arrow (normal).
//   toolbar "Format" docked at (192, 56), single grip with a
//                    close button (CDBS_VISIBLE). Items: label "Font", an
//                    edit combo "Arial" with its drop-down button, a spin
//                    edit "10", a separator, "Italic", "Underline", "Strike";
//                    the toolbar is as wide as all but the last two, which
//                    go behind a chevron (normal).
//   status bar       (0, 396)-(640, 420): STP_BODY over the bar, panes
//                    "Ready" and "Ln 12, Col 4" (STP_PANE), "NUM"
//                    (STP_LASTPANE) and the size grip (STP_GRIP); pane
//                    texts with PaintCaption.
//   dock panel       (440, 86)-(640, 396), DPVT_NORMAL, caption
//                    "Properties" across the top with its close button
//                    (CDBS_VISIBLE), bsSingle, dragging allowed. Client:
//                    check boxes unchecked, checked, mixed, disabled, hot;
//                    radio buttons checked and unchecked (PaintFrameControl
//                    13 x 13, captions with PaintCaption); a framed list
//                    (PaintFrame) with two lines.
//   floating toolbar "Align" at (220, 290)-(430, 350): PaintFloatingBorder
//                    with caption and close button (CDBS_VISIBLE, active,
//                    all parts); inside a floating toolbar (TVT_NORMALTOOLBAR
//                    or TVT_FLOATING) with "Left", "Center" (checked),
//                    "Right".
//   menu popup       PVT_POPUPMENU under "File", as the theme's borders and
//                    margins size it; lines: 0 "Open..." normal with
//                    shortcut "Ctrl+O", 1 "Save" hot with "Ctrl+S", 2
//                    "Auto Save" checked, 3 "Large Icons" radio-checked, 4
//                    "Print..." disabled, 5 "Export" with an image, 6
//                    "Recent Files" with a submenu arrow, 7 a separator, 8
//                    "Zoom" an edit combo in the popup (PaintMenuItemFrame,
//                    PaintEditFrame, PaintEditButton); then a page-scroll
//                    button pointing down (not hot).
//   popup shadow     when QueryPopupShadowType answers PSH_EXCLUDEPARENT or
//                    PSH_OWN: the framework's bands (size 4, opacity 61;
//                    size 2 in clBtnShadow on a low-colour display), joined
//                    with the "File" item for PSH_EXCLUDEPARENT, blended over
//                    what lies beneath. PSH_SYSTEM and PSH_NONE: none.
//
// Each window is painted into a bitmap of its own, in its own coordinates,
// and copied into the scene, as the windows of a real application are. Each
// item of a toolbar or popup (a button, a label, a popup line, an MDI button)
// is painted into a bitmap of its own holding the window's pixels beneath it,
// with the item's rectangle from (0, 0), as the framework's item painter does
// (themes place some marks at half the rectangle's bottom coordinate), and
// copied back within the toolbar's client area. Every
// call gets a canvas in a known state: the toolbar font (the list's font),
// its colour from QueryItemTextColor for items, the brush a real component
// prepares, and the clip a real window has (a toolbar's items are clipped to
// their place in the client area, a non-client call to the non-client area).
// An edit item paints its frame (which includes its button) and then its
// button alone with PaintEditButton, as it does when only the button's state
// changes, so the button's pixels belong to PaintEditButton.
//
// Recording. Each call is run three times: on the window's bitmap (the scene
// itself; the pixels that changed were written by it) and on two scratch
// copies of the window filled with two different sentinel colours, with the
// same canvas state. A pixel that differs from the sentinel after either
// scratch run was written too, even when the call wrote the colour it already
// had. A pixel belongs to the last call that wrote it. Themes paint only
// through the canvas and keep nothing between calls, so the three runs write
// the same pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ZVXThemes.h"
#include "framework/ZVXUtils.h"
#include "framework/platform/Bitmap.h"

namespace zvx {

constexpr int kSceneWidth = 640;
constexpr int kSceneHeight = 420;
constexpr int kMaxSceneScale = 8;

// One call made while painting the scene: a theme operation (Slot 10 to 31)
// or a fill or text of the framework itself (Slot 0).
struct SceneCall {
  int Slot = 0;
  std::string Operation;  // "PaintMenuItem", or "framework" for the framework's own drawing
  std::string Part;       // "menu popup line 1 "Save" (hot)"
  std::string Window;     // "menu popup"
  TRect Rect;             // the rectangle passed, in scene coordinates
  TRect WindowRect;       // the window it paints in, in scene coordinates
  // The record fields and other arguments, "ItemInfo.HoverKind=hkMouseHover".
  std::vector<std::string> Fields;
  int Written = 0;        // pixels it wrote (recorded scenes only)
  int Stray = 0;          // of those, pixels outside the clip region it was given
  TRect WrittenBounds;    // bounds of the pixels it wrote, scene coordinates
};

// What painted one pixel of a recorded scene.
struct SceneProbe {
  bool Inside = false;     // the point lies in the scene
  TPoint At;
  uint32_t Rgb = 0;        // the pixel, 0xRRGGBB
  int Call = -1;           // index into SceneRecord::Calls(), -1 for a shadow or an unpainted pixel
  int Slot = 0;            // 10 to 31 for a theme operation; 0 otherwise
  std::string Operation;   // "PaintMenuItem", "framework", "popup shadow", "unpainted"
  std::string Part;
  std::vector<std::string> Fields;
  // The zvx-render command that paints this piece alone (a preview row that
  // passes the same arguments at the same size), or empty; Note then says
  // why no row matches and which arguments differ.
  std::string Command;
  std::string Note;
  // All of the above as lines of text.
  std::string Text() const;
};

class SceneRecord {
 public:
  SceneRecord();
  ~SceneRecord();
  SceneRecord(SceneRecord&&) noexcept;
  SceneRecord& operator=(SceneRecord&&) noexcept;

  const Bitmap& Image() const;
  const std::vector<SceneCall>& Calls() const;
  // The shadow bands drawn, in scene coordinates.
  const std::vector<TShadowBand>& ShadowBands() const;
  // The call that last wrote each pixel (index into Calls()), -1 where none did.
  int OwnerAt(int x, int y) const;
  // What painted the pixel at (x, y) of the scene (divide the coordinates
  // of a scaled scene by its scale first).
  SceneProbe Probe(int x, int y) const;

 private:
  friend class ScenePainter;
  struct Data;
  std::unique_ptr<Data> d_;
};

// The scene painted by `theme` on the environment in force, each pixel made a
// `scale` x `scale` block (scale 1 to kMaxSceneScale, clamped). A null theme
// gives the framework's fills alone.
Bitmap PaintScene(TZVXTheme* theme, int scale = 1);
// The scene painted by `theme`, with the record of which call wrote each
// pixel. Its image is byte for byte PaintScene(theme).
SceneRecord RecordScene(TZVXTheme* theme);

// `src` with every pixel made a `scale` x `scale` block (1 to kMaxSceneScale).
Bitmap ScaleScene(const Bitmap& src, int scale);

}  // namespace zvx
