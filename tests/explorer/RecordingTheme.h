// SPDX-License-Identifier: MIT
// A theme that paints nothing and writes down every call it receives, with
// its rectangle, its arguments and the state of the canvas it was given.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/ZVXThemes.h"

namespace zvx::testing {

// Records instead of painting: each paint method passes its rectangle and arguments to Log, which
// appends a RecordedCall that also holds the canvas's pen, brush and font as they were on entry.
// Hex and Str turn numbers, rectangles and item records into text, so a test can compare a whole
// call as strings. Queries answer fixed values, and QueryViewColor also leaves a line in its own
// list. Messages, queries and paint calls go to separate lists, so the order between a message and
// a paint call is not kept.
inline std::string Hex(uint32_t v) {
  // The longest result is "0x", eight digits and the terminator, 11 bytes. No zeros are padded in:
  // 0 gives "0x0".
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", v);
  return buf;
}

// Prints the four edges, not a width and height: left 10, top 5, right 30, bottom 25 gives
// "(10,5,30,25)".
inline std::string Str(const TRect& r) {
  return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + ")";
}

// One line of key=value pairs in a fixed order; tests that match on this text depend on the keys
// and their order. The casts make a negative view type print as its 32-bit pattern, so -1 reads
// 0xFFFFFFFF.
inline std::string Str(const TZVXItemInfo& i) {
  return "vt=" + Hex(uint32_t(i.ViewType)) + " io=" + Hex(uint32_t(i.ItemOptions)) + " en=" +
         std::to_string(i.Enabled) + " pu=" + std::to_string(i.Pushed) + " hk=" + std::to_string(i.HoverKind) +
         " se=" + std::to_string(i.Selected) + " is=" + std::to_string(i.ImageShown) + " iw=" +
         std::to_string(i.ImageWidth) + " ih=" + std::to_string(i.ImageHeight) + " ve=" +
         std::to_string(i.IsVertical) + " cp=" + std::to_string(i.ComboPart) + " pp=" +
         std::to_string(i.IsPopupParent) + " pm=" + std::to_string(i.PopupMargin);
}

// Holds copies only, no pointers into the caller's data, so a record stays readable after the
// canvas and the item are gone.
struct RecordedCall {
  std::string op;
  TRect rect;
  std::string args;  // the operation's other arguments
  // Empty for operations that pass no item to Log, such as PaintDock.
  std::string item;  // the item record, for operations that take one
  // The canvas as the operation found it.
  TColor penColor = 0;
  TBrushStyle brushStyle = bsSolid;
  TColor brushColor = 0;
  TFont font;
};

// Nothing here clears the lists; a test that wants the calls of one step alone empties them before
// that step.
class RecordingTheme : public TZVXTheme {
 public:
  // The answer to QueryViewColor whatever the view type, so a test can recognise a colour that
  // came from this theme.
  static constexpr TColor kViewColor = 0x123456;

  explicit RecordingTheme(const std::string& name = "Recorder") : TZVXTheme(name) {}

  // In the order received, oldest first.
  std::vector<RecordedCall> calls;
  // Filled by QueryViewColor alone; the other queries leave no trace.
  std::vector<std::string> queries;
  std::vector<TMessage> messages;

  // Stores a copy and neither changes the message nor passes it to the base class.
  void Dispatch(TMessage& msg) override { messages.push_back(msg); }

  TPoint QueryImageOffset(Canvas&, const TZVXItemInfo&, const TImageList*) override { return {}; }
  TColor QueryItemColor(const TZVXItemInfo&) override { return clBtnFace; }
  TColor QueryItemTextColor(const TZVXItemInfo&) override { return clBtnText; }
  TColor QueryItemImageBackground(const TZVXItemInfo&) override { return clBtnFace; }
  // Overwrites the whole record, so nothing the caller had put in it survives.
  void QueryMargins(int32_t, TZVXMargins& m) override { m = TZVXMargins{}; }
  int32_t QueryPopupShadowType() override { return PSH_NONE; }
  void QueryViewBorder(int32_t, TPoint& b) override { b = TPoint{}; }
  TColor QueryViewColor(int32_t vt) override {
    queries.push_back("QueryViewColor vt=" + Hex(uint32_t(vt)));
    return kViewColor;
  }
  void QueryViewMargins(int32_t, TZVXMargins& m) override { m = TZVXMargins{}; }
  int32_t QueryIntegerMetric(int32_t) override { return 0; }
  bool QueryBooleanMetric(int32_t) override { return false; }

  // ARect becomes the call's rectangle; the dock and clip rectangles go into the argument text.
  void PaintBackgnd(Canvas& c, TRect DockRect, TRect ARect, TRect ClipRect, TColor AColor, bool Transparent,
                    int32_t ViewType) override {
    Log(c, "PaintBackgnd", ARect,
        "dock=" + Str(DockRect) + " clip=" + Str(ClipRect) + " color=" + Hex(AColor) +
            " transparent=" + std::to_string(Transparent) + " vt=" + Hex(uint32_t(ViewType)));
  }
  void PaintButton(Canvas& c, TRect r, const TZVXItemInfo& i) override { Log(c, "PaintButton", r, "", &i); }
  void PaintCaption(Canvas& c, TRect r, const TZVXItemInfo& i, const std::string& Caption, unsigned Format,
                    bool Rotated) override {
    Log(c, "PaintCaption", r,
        "caption=" + Caption + " format=" + std::to_string(Format) + " rotated=" + std::to_string(Rotated), &i);
  }
  void PaintCheckMark(Canvas& c, TRect r, const TZVXItemInfo& i) override { Log(c, "PaintCheckMark", r, "", &i); }
  void PaintChevron(Canvas& c, TRect r, const TZVXItemInfo& i) override { Log(c, "PaintChevron", r, "", &i); }
  // Each button prints as type/state, for example "right=1/2", and both are written even when
  // their widths are 0.
  void PaintEditFrame(Canvas& c, TRect r, const TZVXItemInfo& i, const TZVXEditInfo& e) override {
    Log(c, "PaintEditFrame", r,
        "lw=" + std::to_string(e.LeftBtnWidth) + " rw=" + std::to_string(e.RightBtnWidth) + " left=" +
            std::to_string(e.LeftButton.ButtonType) + "/" + std::to_string(e.LeftButton.ButtonState) +
            " right=" + std::to_string(e.RightButton.ButtonType) + "/" + std::to_string(e.RightButton.ButtonState),
        &i);
  }
  void PaintEditButton(Canvas& c, TRect r, TZVXItemInfo& i, const TZVXEditBtnInfo& b) override {
    Log(c, "PaintEditButton", r, "btn=" + std::to_string(b.ButtonType) + "/" + std::to_string(b.ButtonState), &i);
  }
  // The recorded rectangle is the client area; the part to repaint is found under "paint=".
  void PaintDock(Canvas& c, TRect ClientRect, TRect PaintRect, int32_t pos) override {
    Log(c, "PaintDock", ClientRect, "paint=" + Str(PaintRect) + " pos=" + std::to_string(pos));
  }
  void PaintDockPanelNCArea(Canvas& c, TRect r, const TZVXDockPanelInfo& d) override {
    Log(c, "PaintDockPanelNCArea", r,
        "vt=" + Hex(uint32_t(d.ViewType)) + " vert=" + std::to_string(d.IsVertical) + " drag=" +
            std::to_string(d.AllowDrag) + " border=" + std::to_string(d.BorderStyle) + " caption=" +
            std::to_string(d.ShowCaption) + " close=" + std::to_string(d.CloseButtonState));
  }
  void PaintDropDownArrow(Canvas& c, TRect r, const TZVXItemInfo& i) override {
    Log(c, "PaintDropDownArrow", r, "", &i);
  }
  void PaintFloatingBorder(Canvas& c, TRect r, const TZVXWindowInfo& w) override {
    Log(c, "PaintFloatingBorder", r,
        "vt=" + Hex(uint32_t(w.ViewType)) + " caption=" + std::to_string(w.ShowCaption) + " close=" +
            std::to_string(w.CloseButtonState) + " parts=" + std::to_string(w.PartsToPaint));
  }
  void PaintFrame(Canvas& c, TRect r, const TZVXItemInfo& i) override { Log(c, "PaintFrame", r, "", &i); }
  // The list pointer is kept in imageList and not in the text, where an address would differ from
  // run to run.
  void PaintImage(Canvas& c, TRect r, const TZVXItemInfo& i, const TImageList* list, int32_t index) override {
    Log(c, "PaintImage", r, "index=" + std::to_string(index), &i);
    imageList = list;
  }
  void PaintMDIButton(Canvas& c, TRect r, const TZVXItemInfo& i, unsigned kind) override {
    Log(c, "PaintMDIButton", r, "kind=" + std::to_string(kind), &i);
  }
  void PaintMenuItem(Canvas& c, TRect r, const TZVXItemInfo& i) override { Log(c, "PaintMenuItem", r, "", &i); }
  void PaintMenuItemFrame(Canvas& c, TRect r, const TZVXItemInfo& i) override {
    Log(c, "PaintMenuItemFrame", r, "", &i);
  }
  void PaintPageScrollButton(Canvas& c, TRect r, int32_t type, bool hot) override {
    Log(c, "PaintPageScrollButton", r, "type=" + std::to_string(type) + " hot=" + std::to_string(hot));
  }
  void PaintPopupNCArea(Canvas& c, TRect r, const TZVXPopupInfo& p) override {
    Log(c, "PaintPopupNCArea", r,
        "vt=" + Hex(uint32_t(p.ViewType)) + " parent=" + Str(p.ParentItemRect) + " border=" +
            std::to_string(p.BorderSize.X) + "," + std::to_string(p.BorderSize.Y));
  }
  void PaintSeparator(Canvas& c, TRect r, const TZVXItemInfo& i, bool horizontal, bool line) override {
    Log(c, "PaintSeparator", r, "horizontal=" + std::to_string(horizontal) + " line=" + std::to_string(line), &i);
  }
  void PaintToolbarNCArea(Canvas& c, TRect r, const TZVXToolbarInfo& t) override {
    Log(c, "PaintToolbarNCArea", r,
        "vt=" + Hex(uint32_t(t.ViewType)) + " vert=" + std::to_string(t.IsVertical) + " drag=" +
            std::to_string(t.AllowDrag) + " border=" + std::to_string(t.BorderStyle) + " grip=" +
            std::to_string(t.GripStyle) + " close=" + std::to_string(t.CloseButtonState));
  }
  // The untyped params pointer is never read: the text ends in " params" or " null" to tell
  // whether one was given.
  void PaintFrameControl(Canvas& c, TRect r, int32_t kind, int32_t state, void* params) override {
    Log(c, "PaintFrameControl", r,
        "kind=" + std::to_string(kind) + " state=" + std::to_string(state) + (params ? " params" : " null"));
  }
  void PaintStatusBar(Canvas& c, TRect r, int32_t part) override {
    Log(c, "PaintStatusBar", r, "part=" + std::to_string(part));
  }

  // The list given to the latest PaintImage call, not owned; null before the first call or when
  // that call passed null.
  const TImageList* imageList = nullptr;

 private:
  // Reads the canvas without changing it, so successive records show only what the caller did to
  // the pen, brush and font in between.
  void Log(Canvas& c, const char* op, const TRect& r, const std::string& args, const TZVXItemInfo* item = nullptr) {
    RecordedCall call;
    call.op = op;
    call.rect = r;
    call.args = args;
    // Turned into text at once, because the pointer is good only during the call.
    if (item) call.item = Str(*item);
    call.penColor = c.Pen.Color;
    call.brushStyle = c.Brush.Style;
    call.brushColor = c.Brush.Color;
    call.font = c.Font;
    calls.push_back(call);
  }
};

// Registers a recording theme class under `name` (once per process); `latest`
// points at the instance made last.
inline void RegisterRecordingTheme(const std::string& name, RecordingTheme** latest) {
  // A repeated call under the same name changes nothing: instances go on being reported through
  // the first caller's `latest`, so later callers must use that same variable.
  if (IsThemeRegistered(name)) return;
  // The lambda keeps the address it was given, so the variable behind `latest` must outlive every
  // later creation of this theme, as a static does.
  RegisterThemeClass(name, [latest](const std::string& n) {
    auto t = std::make_unique<RecordingTheme>(n);
    *latest = t.get();
    // Ownership leaves with the return value while the object stays where it is; the pointer in
    // *latest dangles once the owner destroys the instance.
    return t;
  });
}

}  // namespace zvx::testing
