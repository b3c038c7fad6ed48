// SPDX-License-Identifier: MIT
#include "tools/render/Gallery.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "explorer/Compare.h"
#include "explorer/PreviewPainter.h"
#include "explorer/Scene.h"
#include "explorer/StateGrid.h"
#include "explorer/Zoom.h"
#include "framework/ZVXThemes.h"
#include "framework/platform/CommandLine.h"
#include "framework/platform/Environment.h"
#include "framework/platform/OutputFile.h"
#include "framework/platform/Png.h"
#include "framework/platform/WorkerPool.h"
#include "themes/ZVXThemeList.h"

namespace zvx {
namespace fs = std::filesystem;

namespace {

std::string Html(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// A JSON string literal; safe inside a script element (no "</").
std::string Json(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

const char* kCss = R"(body { font: 14px sans-serif; margin: 16px; background: #f4f4f4; color: #111; }
a { color: #0645ad; }
nav { margin-bottom: 12px; }
nav a, nav label { margin-right: 12px; }
h1 { font-size: 20px; } h2 { font-size: 16px; margin-top: 20px; }
img { image-rendering: pixelated; }
img.px { cursor: zoom-in; }
img.px.zoomed { cursor: zoom-out; }
figure { margin: 0; }
figcaption { font-size: 12px; }
.covers { display: flex; flex-wrap: wrap; gap: 16px; }
.covers figure { max-width: 100%; overflow-x: auto; }
.covers img { border: 1px solid #ccc; display: block; }
.views { display: flex; flex-wrap: wrap; gap: 12px; align-items: flex-start; }
.wide { max-width: 100%; overflow-x: auto; }
table.states { border-collapse: collapse; }
table.states th, table.states td { padding: 2px 4px; text-align: left; vertical-align: middle; }
table.states tbody th { font-weight: normal; white-space: nowrap; }
table.states thead th { font-size: 12px; }
table.states img { display: block; }
td.hit img { outline: 2px solid #ff00ff; }
.panes { display: flex; gap: 12px; align-items: flex-start; }
.panes figcaption { margin-bottom: 4px; }
.controls label { margin-right: 10px; }
.stage { margin-top: 12px; overflow: auto; }
#stack { display: flex; gap: 12px; align-items: flex-start; }
#stack.stack { position: relative; display: inline-block; isolation: isolate; }
#stack.stack figure { position: absolute; left: 0; top: 0; }
#stack.stack figure:first-child { position: static; }
#stack.stack figcaption, #stack.stack #paneD { display: none; }
#stack.diff #paneB img { mix-blend-mode: difference; }
.changed img { border: 1px solid #ccc; margin-right: 8px; }
.only-changed .same { display: none; }
@media (max-width: 600px) { body { margin: 8px; } }
)";

// Every page: a click on a picture zooms it 2x, 4x and back without
// smoothing; with a baseline, "changed only" hides what did not change (the
// choice is kept from page to page). The compare page: the selects choose
// the pictures, the mode how they are shown, the zoom an integer scale
// without smoothing; the state lives in the address's fragment so a view can
// be shared as a link.
const char* kJs = R"('use strict';
(function () {
  for (const img of document.querySelectorAll('img.px[width]')) {
    img.addEventListener('click', () => {
      const z = img.dataset.zoom === '2' ? 4 : img.dataset.zoom === '4' ? 1 : 2;
      img.dataset.zoom = String(z);
      img.style.width = (img.getAttribute('width') * z) + 'px';
      img.style.height = (img.getAttribute('height') * z) + 'px';
      img.classList.toggle('zoomed', z > 1);
    });
  }
  const only = document.getElementById('changedOnly');
  if (only) {
    const apply = () => {
      document.body.classList.toggle('only-changed', only.checked);
      try { localStorage.setItem('zvx-changed-only', only.checked ? '1' : '0'); } catch (e) { /* no storage */ }
    };
    try { only.checked = localStorage.getItem('zvx-changed-only') === '1'; } catch (e) { /* no storage */ }
    only.addEventListener('change', apply);
    apply();
  }
})();
(function () {
  const G = window.ZVX_GALLERY;
  if (!G || !document.getElementById('compare')) return;
  const $ = (id) => document.getElementById(id);
  function fill(select, items) {
    for (const it of items) { const o = document.createElement('option'); o.value = it; o.textContent = it; select.appendChild(o); }
  }
  fill($('lt'), G.themes); fill($('rt'), G.themes);
  fill($('le'), G.envs); fill($('re'), G.envs);
  fill($('view'), G.views);
  function readHash() {
    const p = new URLSearchParams(location.hash.slice(1));
    const set = (id, v) => { if (v !== null && [...$(id).options].some(o => o.value === v)) $(id).value = v; };
    set('lt', p.get('lt')); set('le', p.get('le')); set('rt', p.get('rt')); set('re', p.get('re'));
    set('view', p.get('view')); set('mode', p.get('mode')); set('zoom', p.get('zoom'));
    if (!p.get('rt') && G.themes.length > 1) $('rt').value = G.themes[1];
  }
  function src(theme, env) { return G.files[env + '/' + theme + '/' + $('view').value]; }
  function size(img, zoom) {
    const apply = () => {
      img.style.width = (img.naturalWidth / G.scale * zoom) + 'px';
      img.style.height = (img.naturalHeight / G.scale * zoom) + 'px';
    };
    if (img.complete && img.naturalWidth) apply(); else img.onload = apply;
  }
  // The marked differences exist for a theme on the main desktop and on another one.
  function marked() {
    const view = $('view').value, lt = $('lt').value, le = $('le').value, rt = $('rt').value, re = $('re').value;
    if (lt !== rt || le === re) return null;
    if (le === G.main) return G.marked[re + '/' + rt + '/' + view] || null;
    if (re === G.main) return G.marked[le + '/' + lt + '/' + view] || null;
    return null;
  }
  function update() {
    const zoom = parseInt($('zoom').value, 10) || 1;
    const mode = $('mode').value;
    const a = $('imgA'), b = $('imgB'), d = $('imgD');
    const sa = src($('lt').value, $('le').value), sb = src($('rt').value, $('re').value);
    if (a.getAttribute('src') !== sa) a.setAttribute('src', sa);
    if (b.getAttribute('src') !== sb) b.setAttribute('src', sb);
    $('capA').textContent = $('lt').value + '@' + $('le').value;
    $('capB').textContent = $('rt').value + '@' + $('re').value;
    const m = marked();
    $('paneD').hidden = !m;
    $('note').hidden = !!m;
    if (m) {
      if (d.getAttribute('src') !== m.file) d.setAttribute('src', m.file);
      $('capD').textContent = m.title;
      size(d, zoom);
    }
    size(a, zoom); size(b, zoom);
    const stack = $('stack');
    stack.className = mode === 'side' ? '' : (mode === 'diff' ? 'stack diff' : 'stack');
    b.style.opacity = mode === 'overlay' ? String($('opacity').value / 100) : '1';
    $('opacityBox').style.display = mode === 'overlay' ? '' : 'none';
    const p = new URLSearchParams({ lt: $('lt').value, le: $('le').value, rt: $('rt').value, re: $('re').value,
                                    view: $('view').value, mode: mode, zoom: String(zoom) });
    history.replaceState(null, '', '#' + p.toString());
  }
  readHash();
  for (const id of ['lt', 'le', 'rt', 're', 'view', 'mode', 'zoom', 'opacity'])
    $(id).addEventListener(id === 'opacity' ? 'input' : 'change', update);
  update();
})();
)";

std::string PageHead(const std::string& title, bool hasChanged, bool onlyChanged = false) {
  std::string s = "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" + Html(title) +
                  "</title><link rel=\"stylesheet\" href=\"gallery.css\"></head><body>\n"
                  "<nav><a href=\"index.html\">" + (onlyChanged ? "Index" : "Themes") + "</a>";
  if (!onlyChanged) s += "<a href=\"operations.html\">Operations</a><a href=\"compare.html\">Compare</a>";
  if (hasChanged)
    s += "<a href=\"changed.html\">Changed</a><label><input type=\"checkbox\" id=\"changedOnly\"> changed only</label>";
  return s + "</nav>\n<h1>" + Html(title) + "</h1>\n";
}

const char* kScripts = "<script src=\"gallery.js\"></script>\n";
const char* kPageTail = "</body></html>\n";

// Writes `text` to `path`; `shown` is the name a failure gives.
bool WriteText(const fs::path& path, const std::string& shown, const std::string& text, std::string* error) {
  OutputFile file;
  if (file.Open(path.string()) && file.Write(text.data(), text.size()) && file.Commit()) return true;
  file.Abandon();
  if (error) *error = "cannot write " + cli::Quote(shown) + ": " + file.Error();
  return false;
}

constexpr const char* kManifestHead = "zvx-render gallery: the files it wrote here, replaced with the next gallery";

// The files a gallery's manifest lists, each a relative path that stays in
// the folder; nothing when the folder holds no manifest of ours.
std::vector<std::string> ReadManifest(const fs::path& dir, bool* found = nullptr) {
  std::vector<std::string> files;
  std::ifstream in(dir / kGalleryManifest);
  std::string line;
  const bool ours = std::getline(in, line) && line == kManifestHead;
  if (found) *found = ours;
  while (ours && std::getline(in, line)) {
    const fs::path p(line);
    bool safe = !line.empty() && p.is_relative() && line != kGalleryManifest;
    for (const fs::path& part : p) safe = safe && part != ".." && part != "." && !part.empty();
    if (safe) files.push_back(p.generic_string());
  }
  return files;
}

// Every regular file under `root`, relative to it, sorted.
std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

// The lock that lets one gallery at a time be written into a folder: a
// file beside it, held with flock while the gallery is written and removed
// by its holder. A lock file left by a killed run is taken over.
class GalleryLock {
 public:
  GalleryLock() = default;
  GalleryLock(const GalleryLock&) = delete;
  GalleryLock& operator=(const GalleryLock&) = delete;
  ~GalleryLock() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
  }
  // False when another process holds it (`busy`) or it cannot be made (`why`).
  bool Acquire(const fs::path& path, bool& busy, std::string& why) {
    busy = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
      if (fd < 0) {
        why = std::strerror(errno);
        return false;
      }
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        busy = e == EWOULDBLOCK;
        why = std::strerror(e);
        return false;
      }
      // The file locked must still be the one at the path: a holder that
      // finished meanwhile removed it, and a newer one may have been made.
      struct stat held {}, named {};
      if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
          held.st_dev == named.st_dev) {
        fd_ = fd;
        path_ = path;
        return true;
      }
      ::close(fd);
    }
    why = "its lock file keeps changing";
    return false;
  }

 private:
  int fd_ = -1;
  fs::path path_;
};

// Every file under `root`/img with the extension ".png", as paths relative
// to `root`: the pictures a baseline is compared by. The scenes, the cut
// cells and the compare pages' pictures are made from the same painting and
// are not compared; the changed page's pictures are the report's own.
std::set<std::string> PngFiles(const fs::path& root) {
  std::set<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root / "img", ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
    files.insert(fs::relative(it->path(), root, ec).generic_string());
  }
  return files;
}


// A file's bytes; empty when it cannot be read.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// FNV-1a: equal files are told apart from unequal ones of the same size
// before their bytes are compared.
uint64_t Hash(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Where two pictures differ by more than `tolerance` in some channel; a
// pixel only one picture has differs.
struct PictureDiff {
  long long pixels = 0;
  int width = 0, height = 0;  // the larger of the two in each direction
  TRect box;                  // bounding box of the differing pixels (empty when none)
  std::vector<bool> mask;     // per pixel, row by row: differs
  Bitmap marked;              // differing pixels in magenta, the rest a faded grey
};

PictureDiff DiffPictures(const Bitmap& a, const Bitmap& b, int tolerance) {
  PictureDiff d;
  d.width = std::max(a.Width(), b.Width());
  d.height = std::max(a.Height(), b.Height());
  d.mask.assign(size_t(d.width) * size_t(d.height), false);
  d.marked = Bitmap(d.width, d.height);
  d.box = Rect(d.width, d.height, 0, 0);
  auto inside = [](const Bitmap& m, int x, int y) { return x < m.Width() && y < m.Height(); };
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width; ++x) {
      bool differs = inside(a, x, y) != inside(b, x, y);
      uint32_t shown = 0xFFFFFF;
      if (!differs && inside(a, x, y)) {
        const uint32_t p = a.PixelAt(x, y), q = b.PixelAt(x, y);
        for (int shift = 0; shift < 24 && !differs; shift += 8)
          differs = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance;
        const int grey = (int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF)) / 3;
        const int faded = 192 + grey / 4;
        shown = uint32_t(faded) << 16 | uint32_t(faded) << 8 | uint32_t(faded);
      }
      if (differs) {
        shown = kDiffMark;
        ++d.pixels;
        d.mask[size_t(y) * size_t(d.width) + size_t(x)] = true;
        d.box = Rect(std::min(d.box.Left, x), std::min(d.box.Top, y), std::max(d.box.Right, x + 1),
                     std::max(d.box.Bottom, y + 1));
      }
      d.marked.SetPixelAt(x, y, shown);
    }
  }
  if (d.pixels == 0) d.box = {};
  return d;
}

// The part `r` of a picture; what lies outside it is white.
Bitmap Crop(const Bitmap& picture, const TRect& r) {
  Bitmap out(std::max(1, r.Width()), std::max(1, r.Height()));
  out.Fill(0xFFFFFF);
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (x < picture.Width() && y < picture.Height()) out.SetPixelAt(x - r.Left, y - r.Top, picture.PixelAt(x, y));
  return out;
}

}  // namespace

std::string GalleryFileName(const std::string& name) {
  std::string out;
  for (unsigned char c : name)
    out += (std::isalnum(c) || c == '-' || c == '_') ? char(c) : '_';
  return out.empty() ? "_" : out;
}

namespace {

// One run of WriteGallery: the request, what was painted so far, and the
// steps that fill the folder one after the other. Each step returns false
// with `error` set when it fails.
class GalleryWriter {
 public:
  GalleryWriter(const GalleryRequest& request, GalleryResult& result, std::string* error,
                const GalleryProgress& progress)
      : request_(request), result_(result), error_(error), progress_(progress) {}

  bool Write();

 private:
  bool Fail(const std::string& message, bool badRequest = false) {
    if (taskFailure_) {  // inside a painting task: kept for that task, reported in theme order
      if (taskFailure_->empty()) *taskFailure_ = message, *taskBadRequest_ = badRequest;
      return false;
    }
    if (error_) *error_ = message;
    result_.badRequest = badRequest;
    return false;
  }
  // The failure of the painting task running on this thread.
  static thread_local std::string* taskFailure_;
  static thread_local bool* taskBadRequest_;
  std::string Shown(const std::string& rel) const { return request_.dir + "/" + rel; }
  bool CheckFolder();
  bool CheckBaseline();
  bool Stage();
  bool WriteAll();
  bool WriteManifest();
  bool Replace();
  void PlanPictures();
  bool PaintPictures();
  bool WritePicture(const std::string& rel, const Bitmap& picture);
  bool CutCells(const std::string& key, const Bitmap& grid);
  bool CompareWithBaseline();
  void NoteChanges();
  bool WritePage(const std::string& name, const std::string& title, const std::string& body,
                 const std::string& scripts = "");
  bool WriteData();
  bool WriteIndex();
  bool WriteThemePages();
  bool WriteOperationPages();
  bool WriteComparePage();
  bool WriteDesktopComparePages();
  struct Marked;
  static std::string MarkedTitle(const Marked& m);
  bool WriteChangedPage();
  bool WriteChangedJson();
  bool WriteChangedIndex();

  static std::string ThemePage(const std::string& theme) { return "theme-" + GalleryFileName(theme) + ".html"; }
  // The operation's page on a desktop; the main desktop's has the short name.
  std::string OperationPage(int row, const std::string& env = {}) const {
    const std::string stem = "op-" + std::to_string(row);
    return env.empty() || env == envs_.front() ? stem + ".html" : stem + "-" + GalleryFileName(env) + ".html";
  }
  static std::string DesktopComparePage(const std::string& theme) {
    return "compare-" + GalleryFileName(theme) + ".html";
  }
  std::string& File(const std::string& env, const std::string& theme, const std::string& view) {
    return files_[env + "/" + theme + "/" + view];
  }
  // An <img> shown at its size before --scale, so that the page lays out the
  // same at every scale and a scaled picture is sharp on a dense screen.
  std::string Img(const std::string& src, const std::string& alt, int width, int height,
                  const std::string& more = "") const {
    return "<img class=\"px\" src=\"" + Html(src) + "\" alt=\"" + Html(alt) + "\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\"" + more + ">";
  }
  // With a baseline: ` class="same"` for what did not change, which the
  // "changed only" filter hides; nothing without a baseline.
  std::string Same(bool changed, const std::string& cls = "") const {
    if (request_.baseline.empty() || changed) return cls.empty() ? "" : " class=\"" + cls + "\"";
    return " class=\"" + (cls.empty() ? "" : cls + " ") + "same\"";
  }
  bool PictureChanged(const std::string& env, const std::string& theme, const std::string& view) const {
    const auto it = files_.find(env + "/" + theme + "/" + view);
    return it != files_.end() && changedPaths_.count(it->second) > 0;
  }
  bool ThemeChanged(const std::string& theme) const {
    for (const std::string& e : envs_)
      for (const std::string& v : views_)
        if (PictureChanged(e, theme, v)) return true;
    return false;
  }
  // Whether the state grid cell (or its row in the rows picture) changed.
  bool CellChanged(const std::string& env, const std::string& theme, int cell, int row) const;

  const GalleryRequest& request_;
  GalleryResult& result_;
  std::string* error_;
  const GalleryProgress& progress_;
  fs::path dir_;   // the gallery's folder
  fs::path root_;  // the staging folder beside it, where everything is written first
  GalleryLock lock_;
  std::vector<std::string> written_;  // the files in the staging folder, relative to it
  std::vector<std::string> envs_, themes_;
  const std::vector<std::string> views_ = {"states", "rows"};
  int width_ = kListClientWidth, rowHeight_ = kListItemHeight;
  // file of (env, theme, view), relative to the gallery folder
  std::map<std::string, std::string> files_;
  std::vector<std::string> changedPictures_;  // per change: the stem of its cropped pictures, or empty

  // One picture to paint: its theme, desktop and view ("rows", "states",
  // "scene", "plain-rows", "plain-states") and its file.
  struct Picture {
    std::string env, theme, view, rel;
  };
  std::vector<Picture> pictures_;   // in painting order: by theme, then desktop (the main one first)
  int scale_ = 1;
  bool only_ = false;               // only the changes are written (no pages of the whole gallery)
  StateGridLayout grid_;            // the state grid's cells, in the pictures' pixels before scaling
  std::map<std::string, std::string> scenes_;  // theme -> its scene on the main desktop
  struct Marked {
    std::string rel;                // the differences from the main desktop, marked
    int64_t pixels = 0;             // differing pixels the theme painted
    int64_t background = 0;         // differing pixels where both desktops show their own background
  };
  std::map<std::string, Marked> marked_;       // env/theme/view -> its differences from the main desktop
  std::map<std::string, std::vector<std::string>> cells_;  // env/theme -> the cut picture of each grid cell
  std::map<uint64_t, std::string> cellByHash_;  // cut cells with the same pixels share one file
  std::mutex paintLock_;  // guards result_'s counts, cells_, cellByHash_ and the progress while painting
  std::set<std::string> changedPaths_;          // pictures that differ from the baseline
  std::map<std::string, const GalleryChange*> changeOf_;  // path -> its change
};

thread_local std::string* GalleryWriter::taskFailure_ = nullptr;
thread_local bool* GalleryWriter::taskBadRequest_ = nullptr;

// Only a new or empty folder, or an earlier gallery (one with our manifest),
// is written into.
bool GalleryWriter::CheckFolder() {
  std::error_code ec;
  if (!fs::exists(dir_, ec)) return true;
  if (!fs::is_directory(dir_, ec)) return Fail(cli::Quote(request_.dir) + " is not a folder", true);
  bool gallery = false;
  ReadManifest(dir_, &gallery);
  if (!gallery && !fs::is_empty(dir_, ec))
    return Fail(cli::Quote(request_.dir) + " is not empty and not a gallery (it has no " + kGalleryManifest +
                    "); choose a new or empty folder",
                true);
  return true;
}

// The baseline is an earlier gallery other than this one, and every picture
// in it can be read: found before anything is painted or replaced.
bool GalleryWriter::CheckBaseline() {
  if (request_.baseline.empty()) return true;
  const fs::path base(request_.baseline);
  const std::string quoted = cli::Quote(request_.baseline);
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(fs::absolute(base), ec), b = fs::weakly_canonical(dir_, ec);
  if (a.empty() || b.empty() ? fs::absolute(base).lexically_normal() == dir_ : a == b)
    return Fail("--baseline: " + quoted + " is the gallery being written; give an older gallery", true);
  if (!fs::is_directory(base, ec)) return Fail("--baseline: " + quoted + " is not a folder", true);
  if (!fs::exists(base / "gallery-data.js", ec)) return Fail("--baseline: " + quoted + " is not a gallery", true);
  // A cheap look at each picture (its signature) now; a picture is decoded
  // only when its bytes differ from the new one's.
  for (const std::string& rel : PngFiles(base)) {
    const std::string path = (base / rel).string();
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    if (!in.read(head, sizeof head) || std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0)
      return Fail("--baseline: cannot read " + cli::Quote(path) + ": not a PNG file", true);
  }
  return true;
}

// The lock and a fresh staging folder beside the gallery's folder.
bool GalleryWriter::Stage() {
  const fs::path parent = dir_.parent_path();
  const std::string name = dir_.filename().string();
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) return Fail("cannot create the folder " + cli::Quote(parent.string()) + ": " + ec.message());
  bool busy = false;
  std::string why;
  if (!lock_.Acquire(parent / ("." + name + ".zvx-gallery-lock"), busy, why)) {
    if (busy) return Fail("another gallery is being written into " + cli::Quote(request_.dir) + "; try again when it is done");
    return Fail("cannot write in " + cli::Quote(parent.string()) + ": " + why);
  }
  // Checked again under the lock: a run that just finished may have made it.
  if (!CheckFolder()) return false;
  root_ = parent / ("." + name + ".zvx-gallery-staging");
  fs::remove_all(root_, ec);  // left by a run that was killed
  if (fs::create_directories(root_ / "img", ec); ec)
    return Fail("cannot create the folder " + cli::Quote((root_ / "img").string()) + ": " + ec.message());
  return true;
}

// The manifest: every file of the staging folder.
bool GalleryWriter::WriteManifest() {
  written_ = FilesUnder(root_);
  std::string text = std::string(kManifestHead) + "\n";
  for (const std::string& rel : written_) text += rel + "\n";
  if (!WriteText(root_ / kGalleryManifest, Shown(kGalleryManifest), text, error_)) return false;
  written_.push_back(kGalleryManifest);  // moved last: it lists what is in place
  return true;
}

// The complete gallery takes the folder's place: a new folder is the staging
// folder renamed; in an existing one each file is moved over its old copy,
// then the files of the old manifest that the new one lacks are removed
// (and folders they leave empty). Nothing else in the folder is touched.
bool GalleryWriter::Replace() {
  std::error_code ec;
  if (!fs::exists(dir_, ec)) {
    fs::rename(root_, dir_, ec);
    if (ec) return Fail("cannot create the folder " + cli::Quote(request_.dir) + ": " + ec.message());
    return true;
  }
  const std::vector<std::string> before = ReadManifest(dir_);
  for (const std::string& rel : written_) {
    fs::create_directories((dir_ / rel).parent_path(), ec);
    fs::rename(root_ / rel, dir_ / rel, ec);
    if (ec) return Fail("cannot write " + cli::Quote(Shown(rel)) + ": " + ec.message());
  }
  const std::set<std::string> now(written_.begin(), written_.end());
  for (const std::string& rel : before) {
    if (now.count(rel)) continue;
    const fs::path p = dir_ / rel;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (!fs::is_regular_file(st) && !fs::is_symlink(st)) continue;
    fs::remove(p, ec);
    for (fs::path q = p.parent_path(); q != dir_ && q.native().size() > dir_.native().size(); q = q.parent_path())
      if (!fs::remove(q, ec)) break;  // removes only an empty folder
  }
  fs::remove_all(root_, ec);
  return true;
}

// The pictures, named before any is painted: a row picture and a state grid
// of every theme on every desktop; unless only the changes are written, the
// theme's scene on the main desktop (its cover on the index), the cells of
// its state grids (cut as they are painted) and, for the compare pages, its
// rows and state grid on every other desktop against the main one with the
// differing pixels marked.
void GalleryWriter::PlanPictures() {
  const bool only = only_;
  pictures_.clear();
  for (const std::string& theme : themes_) {
    for (const std::string& env : envs_) {
      const std::string dir = GalleryFileName(env) + "/" + GalleryFileName(theme);
      for (const std::string& view : views_) {
        File(env, theme, view) = "img/" + dir + "-" + view + ".png";
        pictures_.push_back({env, theme, view, File(env, theme, view)});
      }
      if (only) continue;
      if (env == envs_.front()) {
        scenes_[theme] = "scene/" + GalleryFileName(theme) + ".png";
        pictures_.push_back({env, theme, "scene", scenes_[theme]});
      }
      if (env != envs_.front())
        for (const std::string& view : views_) marked_[env + "/" + theme + "/" + view].rel = "marked/" + dir + "-" + view + ".png";
    }
  }
}

// `picture` made `scale_` times larger, written to `rel`. The pictures under
// img/ are written as every output of zvx-render is; the many small ones made
// from them are encoded in memory and written without a sync each, since the
// staging folder replaces the gallery only once everything is in it.
bool GalleryWriter::WritePicture(const std::string& rel, const Bitmap& picture) {
  std::error_code ec;
  fs::create_directories((root_ / rel).parent_path(), ec);
  std::string why;
  Bitmap scaled = ReplicatePixels(picture, scale_);
  bool ok = !picture.Empty() && !scaled.Empty();
  if (ok && rel.rfind("img/", 0) == 0) {
    ok = WritePng(std::move(scaled), (root_ / rel).string(), &why);
  } else if (ok) {
    std::string bytes;
    ok = EncodePng(std::move(scaled), [&bytes](const void* data, size_t size) {
      bytes.append(static_cast<const char*>(data), size);
      return true;
    }, &why);
    if (ok) {
      std::ofstream out(root_ / rel, std::ios::binary | std::ios::trunc);
      ok = out.write(bytes.data(), std::streamsize(bytes.size())) && out.flush();
      if (!ok) why = std::strerror(errno);
    }
  }
  if (!ok) return Fail("cannot write " + cli::Quote(Shown(rel)) + ": " + (why.empty() ? "empty image" : why));
  std::lock_guard<std::mutex> hold(paintLock_);
  ++(rel.rfind("img/", 0) == 0 ? result_.images : result_.madePictures);
  return true;
}

// Every cell of a state grid as a picture of its own, for the operation
// pages; cells with the same pixels (a state a theme paints like another,
// the same look on two desktops) share one file.
bool GalleryWriter::CutCells(const std::string& key, const Bitmap& grid) {
  std::vector<std::string>* list = nullptr;
  {
    std::lock_guard<std::mutex> hold(paintLock_);
    list = &cells_[key];
  }
  std::vector<std::string>& names = *list;
  names.clear();
  for (const StateGridCell& cell : grid_.cells) {
    const TRect& r = cell.rect;
    if (r.Left < 0 || r.Top < 0 || r.Right > grid.Width() || r.Bottom > grid.Height() || r.Width() <= 0 ||
        r.Height() <= 0)
      return Fail("the state grid's cell " + std::to_string(names.size()) + " lies outside the grid");
    Bitmap cut(r.Width(), r.Height());
    // FNV-1a over whole pixels: a cut's size and pixels name its file.
    uint64_t h = 1469598103934665603ull;
    h = (h ^ uint64_t(cut.Width())) * 1099511628211ull;
    h = (h ^ uint64_t(cut.Height())) * 1099511628211ull;
    for (int y = 0; y < cut.Height(); ++y) {
      const uint32_t* from = grid.ScanLine(r.Top + y) + r.Left;
      uint32_t* to = cut.ScanLine(y);
      for (int x = 0; x < cut.Width(); ++x) {
        to[x] = from[x] & 0xFFFFFF;
        h = (h ^ to[x]) * 1099511628211ull;
      }
    }
    char name[32];
    std::snprintf(name, sizeof name, "cell/%016llx.png", static_cast<unsigned long long>(h));
    bool fresh = false;
    {
      std::lock_guard<std::mutex> hold(paintLock_);
      fresh = cellByHash_.try_emplace(h, name).second;
    }
    if (fresh && !WritePicture(name, cut)) return false;
    names.push_back(name);
  }
  return true;
}

// Paints the planned pictures. What each desktop paints without a theme (the
// checker, the names, the grid's labels) is painted once per desktop first, so
// that a difference there is counted apart. Then the themes are painted and
// encoded in parallel, one task per theme: each switches its desktops in the
// planned order and keeps its pictures on the main desktop while its other
// desktops are compared with them. The first failure in theme order is
// reported.
bool GalleryWriter::PaintPictures() {
  std::vector<int> allRows;
  for (int i = 0; i < kPreviewRowCount; ++i) allRows.push_back(i);
  grid_ = LayoutStateGrid(request_.options);
  auto paint = [&](const std::string& view, TZVXTheme* theme) {
    return view == "scene" ? PaintScene(theme)
           : view == "rows" ? RenderPreview(request_.options, allRows, width_, false, theme)
                            : RenderStateGrid(request_.options, theme);
  };
  auto environment = [&](const std::string& name, Environment& env) {
    if (!Environment::ByName(name, env)) return false;
    for (const auto& [index, color] : request_.sysColors) env.sysColors[size_t(index)] = color;
    return true;
  };
  std::map<std::string, Bitmap> backgrounds;  // env/view -> the desktop's picture without a theme
  if (!only_ && envs_.size() > 1) {
    for (const std::string& name : envs_) {
      Environment env;
      if (!environment(name, env)) return Fail(cli::UnknownEnvironment(name, Environment::Names()), true);
      SetEnvironment(env);
      for (const std::string& view : views_) backgrounds[name + "/" + view] = paint(view, nullptr);
    }
  }
  // Each theme's pictures are one run of the plan.
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < pictures_.size(); ++i) {
    if (runs.empty() || pictures_[i].theme != pictures_[runs.back().first].theme) runs.push_back({i, i});
    runs.back().second = i + 1;
  }
  const int total = int(pictures_.size());
  const int perTheme = std::max(1, total / std::max(1, int(themes_.size())));
  int done = 0;
  struct Failure {
    std::string message;
    bool badRequest = false;
  };
  std::vector<Failure> failures(runs.size());
  const auto classes = RegisteredThemeClasses();
  ParallelFor(int(runs.size()), [&](int t) {
    // A pool thread starts the framework in its own state once, with the
    // themes registered on the calling thread.
    RegisterAllThemes();
    RegisterMissingThemeClasses(classes);
    taskFailure_ = &failures[size_t(t)].message;
    taskBadRequest_ = &failures[size_t(t)].badRequest;
    std::map<std::string, Bitmap> mainPictures;  // view -> the theme's picture on the main desktop
    std::string current;
    for (size_t i = runs[size_t(t)].first; i < runs[size_t(t)].second; ++i) {
      const Picture& p = pictures_[i];
      if (current != p.env) {
        current = p.env;
        Environment env;
        if (!environment(p.env, env)) {
          Fail(cli::UnknownEnvironment(p.env, Environment::Names()), true);
          break;
        }
        SetEnvironment(env);
        SetCurrentTheme(p.theme);
      }
      Bitmap picture = paint(p.view, CurrentTheme());
      if (!WritePicture(p.rel, picture)) break;
      if (p.view == "states" && !only_ && !CutCells(p.env + "/" + p.theme, picture)) break;
      if (const auto m = marked_.find(p.env + "/" + p.theme + "/" + p.view); m != marked_.end()) {
        const BitmapDiff diff =
            CompareOverBackgrounds(mainPictures[p.view], backgrounds.at(envs_.front() + "/" + p.view), picture,
                                   backgrounds.at(p.env + "/" + p.view));
        m->second.pixels = diff.differing;
        m->second.background = diff.background;
        if (!WritePicture(m->second.rel, diff.image)) break;
      } else if (p.env == envs_.front() && !only_ && envs_.size() > 1 && p.view != "scene") {
        mainPictures[p.view] = std::move(picture);
      }
      std::lock_guard<std::mutex> hold(paintLock_);
      ++done;
      if (progress_) progress_(done, total, done / perTheme, int(themes_.size()));
    }
    taskFailure_ = nullptr;
    taskBadRequest_ = nullptr;
  });
  for (const Failure& failure : failures)
    if (!failure.message.empty()) return Fail(failure.message, failure.badRequest);
  return true;
}

// The changed pictures, against the baseline gallery: each change with
// where it lies, and its before, after and marked pictures under changed/,
// cropped to the differing pixels. Files with the same bytes are equal
// without decoding; a baseline picture is decoded at most once.
bool GalleryWriter::CompareWithBaseline() {
  const fs::path base(request_.baseline);
  std::error_code ec;
  fs::remove_all(root_ / "changed", ec);
  fs::create_directories(root_ / "changed", ec);
  const std::set<std::string> now = PngFiles(root_), before = PngFiles(base);
  std::set<std::string> all = now;
  all.insert(before.begin(), before.end());
  result_.compared = int(all.size());
  std::map<std::string, std::array<std::string, 3>> names;  // file -> (env, theme, view)
  for (const auto& [key, rel] : files_) {
    const size_t s1 = key.find('/'), s2 = key.rfind('/');
    names[rel] = {key.substr(0, s1), key.substr(s1 + 1, s2 - s1 - 1), key.substr(s2 + 1)};
  }
  const StateGridLayout grid = LayoutStateGrid(request_.options);
  const int k = scale_;  // the pictures' pixels per painted pixel
  int n = 0;
  for (const std::string& rel : all) {
    GalleryChange change;
    change.path = rel;
    if (auto it = names.find(rel); it != names.end()) {
      change.env = it->second[0];
      change.theme = it->second[1];
      change.view = it->second[2];
    } else if (const fs::path p(rel); std::distance(p.begin(), p.end()) == 3) {
      // Only in the baseline: its names as its file names give them.
      change.env = std::next(p.begin())->string();
      const std::string stem = p.stem().string();
      const size_t dash = stem.rfind('-');
      change.theme = stem.substr(0, dash);
      if (dash != std::string::npos) change.view = stem.substr(dash + 1);
    }
    std::string stem;
    if (!before.count(rel)) {
      change.kind = GalleryChange::Added;
    } else if (!now.count(rel)) {
      change.kind = GalleryChange::Removed;
    } else {
      const std::string oldBytes = ReadBytes(base / rel), newBytes = ReadBytes(root_ / rel);
      if (oldBytes.size() == newBytes.size() && Hash(oldBytes) == Hash(newBytes) && oldBytes == newBytes) continue;
      Bitmap a;
      std::string why;
      if (!ReadPng((base / rel).string(), a, &why)) {
        if (const std::string said = "cannot read " + (base / rel).string() + ": "; why.rfind(said, 0) == 0)
          why.erase(0, said.size());
        return Fail("--baseline: cannot read " + cli::Quote((base / rel).string()) + ": " + why, true);
      }
      Bitmap b;
      if (!ReadPng((root_ / rel).string(), b, &why)) return Fail("cannot read " + cli::Quote(Shown(rel)) + ": " + why);
      const PictureDiff diff = DiffPictures(a, b, request_.tolerance);
      if (diff.pixels <= request_.maxDiffPixels) continue;
      change.pixels = diff.pixels;
      change.x = diff.box.Left;
      change.y = diff.box.Top;
      change.width = diff.box.Width();
      change.height = diff.box.Height();
      auto any = [&](const TRect& r) {
        for (int y = std::max(r.Top, diff.box.Top); y < std::min(r.Bottom, diff.box.Bottom); ++y)
          for (int x = std::max(r.Left, diff.box.Left); x < std::min(r.Right, diff.box.Right); ++x)
            if (diff.mask[size_t(y) * size_t(diff.width) + size_t(x)]) return true;
        return false;
      };
      if (change.view == "rows") {
        for (int row = 0; row < kPreviewRowCount; ++row)
          if (any(Rect(0, row * rowHeight_ * k, diff.width, (row + 1) * rowHeight_ * k))) change.rows.push_back(row);
      } else if (change.view == "states") {
        for (size_t i = 0; i < grid.cells.size(); ++i)
          if (const TRect& r = grid.cells[i].rect; any(Rect(r.Left * k, r.Top * k, r.Right * k, r.Bottom * k)))
            change.cells.push_back(int(i));
      }
      stem = "changed/" + std::to_string(n++);
      constexpr int kMargin = 8;
      const TRect crop = Rect(std::max(0, diff.box.Left - kMargin), std::max(0, diff.box.Top - kMargin),
                              std::min(diff.width, diff.box.Right + kMargin), std::min(diff.height, diff.box.Bottom + kMargin));
      if (!WritePng(Crop(a, crop), (root_ / (stem + "-before.png")).string(), &why) ||
          !WritePng(Crop(b, crop), (root_ / (stem + "-after.png")).string(), &why) ||
          !WritePng(Crop(diff.marked, crop), (root_ / (stem + "-diff.png")).string(), &why))
        return Fail("cannot write the changed pictures: " + why);
    }
    result_.changes.push_back(change);
    changedPictures_.push_back(stem);
  }
  return true;
}

// "N pixels differ", and the background pixels that differ too.
std::string GalleryWriter::MarkedTitle(const Marked& m) {
  std::string s = DifferenceTitle(m.pixels);
  if (m.background > 0) s += " (and " + std::to_string(m.background) + " of the desktops' backgrounds)";
  return s;
}

// What the pages mark as changed, from the changes found.
void GalleryWriter::NoteChanges() {
  for (const GalleryChange& c : result_.changes) {
    changedPaths_.insert(c.path);
    changeOf_[c.path] = &c;
  }
}

bool GalleryWriter::CellChanged(const std::string& env, const std::string& theme, int cell, int row) const {
  auto find = [&](const std::string& view) -> const GalleryChange* {
    const auto f = files_.find(env + "/" + theme + "/" + view);
    if (f == files_.end()) return nullptr;
    const auto c = changeOf_.find(f->second);
    return c == changeOf_.end() ? nullptr : c->second;
  };
  if (const GalleryChange* c = find("states"))
    if (c->kind != GalleryChange::Changed || std::count(c->cells.begin(), c->cells.end(), cell)) return true;
  if (const GalleryChange* c = find("rows"))
    if (c->kind != GalleryChange::Changed || std::count(c->rows.begin(), c->rows.end(), row)) return true;
  return false;
}

bool GalleryWriter::WritePage(const std::string& name, const std::string& title, const std::string& body,
                              const std::string& scripts) {
  return WriteText(root_ / name, Shown(name),
                   PageHead(title, !request_.baseline.empty(), only_) + body + (scripts.empty() ? kScripts : scripts) +
                       kPageTail,
                   error_);
}

// Data for the compare page, as a script (pages opened from the file system
// cannot fetch files): the pictures of every theme, desktop and view, and the
// marked differences from the main desktop.
bool GalleryWriter::WriteData() {
  std::string data = "window.ZVX_GALLERY = {\n  themes: [";
  for (size_t i = 0; i < themes_.size(); ++i) data += (i ? ", " : "") + Json(themes_[i]);
  data += "],\n  envs: [";
  for (size_t i = 0; i < envs_.size(); ++i) data += (i ? ", " : "") + Json(envs_[i]);
  data += "],\n  views: [";
  for (size_t i = 0; i < views_.size(); ++i) data += (i ? ", " : "") + Json(views_[i]);
  data += "],\n  main: " + Json(envs_.front()) + ",\n  scale: " + std::to_string(scale_) + ",\n  files: {";
  bool first = true;
  for (const auto& [key, rel] : files_) {
    data += (first ? "\n    " : ",\n    ") + Json(key) + ": " + Json(rel);
    first = false;
  }
  data += "\n  },\n  marked: {";
  first = true;
  for (const auto& [key, m] : marked_) {
    data += (first ? "\n    " : ",\n    ") + Json(key) + ": {file: " + Json(m.rel) + ", pixels: " +
            std::to_string(m.pixels) + ", title: " + Json(MarkedTitle(m)) + "}";
    first = false;
  }
  data += "\n  }\n};\n";
  return WriteText(root_ / "gallery-data.js", Shown("gallery-data.js"), data, error_);
}

// Index: each theme's scene on the main desktop as its cover, with links to
// its rows and state grid on every desktop and to its desktops compared.
bool GalleryWriter::WriteIndex() {
  std::string body = "<p>Each theme's scene on " + Html(envs_.front()) +
                     "; below it, links to its preview rows and state grid on every desktop.</p>\n"
                     "<div class=\"covers\">\n";
  for (const std::string& t : themes_) {
    const std::string page = ThemePage(t);
    body += "<figure" + Same(ThemeChanged(t)) + "><a href=\"" + Html(page) + "\"><img src=\"" + Html(scenes_[t]) +
            "\" alt=\"" + Html(t + " on " + envs_.front()) + "\" width=\"" + std::to_string(kSceneWidth) +
            "\" height=\"" + std::to_string(kSceneHeight) + "\" loading=\"lazy\"></a><figcaption><a href=\"" +
            Html(page) + "\"><b>" + Html(t) + "</b></a>";
    for (const std::string& v : views_) {
      body += "<br>" + Html(v) + ":";
      for (const std::string& e : envs_)
        body += " <a href=\"" + Html(page) + "#" + Html(v) + "-" + Html(GalleryFileName(e)) + "\">" + Html(e) + "</a>";
    }
    if (envs_.size() > 1) body += "<br><a href=\"" + Html(DesktopComparePage(t)) + "\">desktops compared</a>";
    body += "</figcaption></figure>\n";
  }
  body += "</div>\n";
  return WritePage("index.html", "ZVX Theme Explorer gallery", body);
}

// A page per theme: its scene, then its pictures on every desktop.
bool GalleryWriter::WriteThemePages() {
  const int rowsHeight = rowHeight_ * kPreviewRowCount;
  for (const std::string& t : themes_) {
    std::string b = "<figure>" + Img(scenes_[t], t + " on " + envs_.front(), kSceneWidth, kSceneHeight) +
                    "<figcaption>The scene on " + Html(envs_.front()) + "</figcaption></figure>\n";
    if (envs_.size() > 1)
      b += "<p><a href=\"" + Html(DesktopComparePage(t)) + "\">" + Html(t) + " on every desktop compared with " +
           Html(envs_.front()) + "</a></p>\n";
    for (const std::string& e : envs_) {
      b += "<h2 id=\"env-" + Html(GalleryFileName(e)) + "\">" + Html(e) + "</h2>\n<div class=\"views\">\n";
      for (const std::string& v : views_) {
        const bool rows = v == "rows";
        b += "<figure id=\"" + Html(v) + "-" + Html(GalleryFileName(e)) + "\"" + Same(PictureChanged(e, t, v)) +
             "><figcaption>" + Html(v) + "</figcaption>" +
             Img(File(e, t, v), t + " on " + e + ": " + v, rows ? width_ : grid_.width,
                 rows ? rowsHeight : grid_.height) +
             "</figure>\n";
      }
      b += "</div>\n";
    }
    if (!WritePage(ThemePage(t), t, b)) return false;
  }
  return true;
}

// A page per operation and desktop: the operation in every state of the
// state grid, one line per state, every theme side by side, each cell a
// picture of its own; and the list of operations.
bool GalleryWriter::WriteOperationPages() {
  const std::vector<GridSection>& sections = StateGridSections();
  std::string opIndex = "<ul>\n";
  for (int row = 0; row < kPreviewRowCount; ++row) {
    const std::string name(PreviewRowNames()[size_t(row)]);
    opIndex += "<li><a href=\"" + Html(OperationPage(row)) + "\">" + Html(name) + "</a>";
    if (envs_.size() > 1) {
      opIndex += " (";
      for (size_t i = 1; i < envs_.size(); ++i)
        opIndex += std::string(i > 1 ? ", " : "") + "<a href=\"" + Html(OperationPage(row, envs_[i])) + "\">" +
                   Html(envs_[i]) + "</a>";
      opIndex += ")";
    }
    opIndex += "</li>\n";
    for (const std::string& e : envs_) {
      std::string b = "<p>Desktop:";
      for (const std::string& other : envs_)
        b += other == e ? " <b>" + Html(other) + "</b>"
                        : " <a href=\"" + Html(OperationPage(row, other)) + "\">" + Html(other) + "</a>";
      b += "</p>\n";
      // The grid's lines of this row, in the grid's order; each with its cells by column.
      std::map<std::pair<int, int>, std::vector<size_t>> lines;
      for (size_t i = 0; i < grid_.cells.size(); ++i)
        if (grid_.cells[i].row == row) lines[{grid_.cells[i].section, grid_.cells[i].line}].push_back(i);
      for (const auto& [at, cellIndices] : lines) {
        const GridSection& section = sections[size_t(at.first)];
        const GridLine& line = section.lines[size_t(at.second)];
        std::string label = name;
        for (const std::string& set : line.sets) label += ", " + set;
        std::string table;
        bool lineChanged = false;
        for (size_t i : cellIndices) {
          const StateGridCell& cell = grid_.cells[i];
          const GridColumn& column = section.columns[size_t(cell.column)];
          std::string tr;
          bool any = false;
          for (const std::string& t : themes_) {
            const bool changed = !request_.baseline.empty() && CellChanged(e, t, int(i), row);
            any = any || changed;
            tr += "<td" + std::string(changed ? " class=\"hit\"" : "") + ">" +
                  Img(cells_[e + "/" + t][i], t + ", " + column.label, cell.rect.Width(), cell.rect.Height()) +
                  "</td>";
          }
          std::string state = column.label;
          if (!column.lineControlValue.empty()) state += " (" + line.lineControl + "=" + column.lineControlValue + ")";
          table += "<tr" + Same(any) + "><th>" + Html(state) + "</th>" + tr + "</tr>\n";
          lineChanged = lineChanged || any;
        }
        b += "<section" + Same(lineChanged) + "><h2>" + Html(label) +
             "</h2>\n<div class=\"wide\"><table class=\"states\"><thead><tr><th>state</th>";
        for (const std::string& t : themes_) b += "<th><a href=\"" + Html(ThemePage(t)) + "\">" + Html(t) + "</a></th>";
        b += "</tr></thead><tbody>\n" + table + "</tbody></table></div></section>\n";
      }
      if (!WritePage(OperationPage(row, e), name + " in every theme on " + e, b)) return false;
    }
  }
  opIndex += "</ul>\n";
  return WritePage("operations.html", "Operations", opIndex);
}

// Compare: two selects per side, a view, a mode and a zoom; side by side,
// each pane captioned with its theme and desktop, and for a theme on the
// main desktop against another desktop the marked differences and their
// count; a desktop's own background (the checker, the names) is counted apart.
bool GalleryWriter::WriteComparePage() {
  std::string cmp =
      "<div id=\"compare\" class=\"controls\">\n"
      "<label>Left <select id=\"lt\" aria-label=\"left theme\"></select>"
      "<select id=\"le\" aria-label=\"left desktop\"></select></label>\n"
      "<label>Right <select id=\"rt\" aria-label=\"right theme\"></select>"
      "<select id=\"re\" aria-label=\"right desktop\"></select></label>\n"
      "<label>View <select id=\"view\"></select></label>\n"
      "<label>Mode <select id=\"mode\"><option value=\"side\">side by side</option>"
      "<option value=\"overlay\">overlay</option><option value=\"diff\">difference</option></select></label>\n"
      "<label>Zoom <select id=\"zoom\">";
  for (int z = 1; z <= 8; ++z) cmp += "<option value=\"" + std::to_string(z) + "\">" + std::to_string(z) + "x</option>";
  cmp += "</select></label>\n<label id=\"opacityBox\">Opacity <input id=\"opacity\" type=\"range\" min=\"0\" "
         "max=\"100\" value=\"50\"></label>\n</div>\n"
         "<div class=\"stage\"><div id=\"stack\">"
         "<figure id=\"paneA\"><figcaption id=\"capA\"></figcaption><img id=\"imgA\" alt=\"left\"></figure>"
         "<figure id=\"paneB\"><figcaption id=\"capB\"></figcaption><img id=\"imgB\" alt=\"right\"></figure>"
         "<figure id=\"paneD\" hidden><figcaption id=\"capD\"></figcaption><img id=\"imgD\" alt=\"differences\"></figure>"
         "</div></div>\n"
         "<p id=\"note\">Differences are counted and marked in magenta for one theme on " + Html(envs_.front()) +
         " and on another desktop (the theme's page of desktops compared lists them all).</p>\n"
         "<p>In the marked differences a pixel where each desktop shows its own background (the checker, the "
         "row names, the grid's labels) is white and counted apart. "
         "Difference mode shows black where the pictures agree.</p>\n";
  return WritePage("compare.html", "Compare", cmp,
                   "<script src=\"gallery-data.js\"></script><script src=\"gallery.js\"></script>\n");
}

// A page per theme: the theme on every other desktop against the main one,
// side by side with the differing pixels marked in magenta as --compare marks
// them; where both desktops show their own background (the checker, the
// names) the pixel is white and a difference there is counted apart.
bool GalleryWriter::WriteDesktopComparePages() {
  const int rowsHeight = rowHeight_ * kPreviewRowCount;
  for (const std::string& t : themes_) {
    const std::string& main = envs_.front();
    std::string b = "<p>" + Html(t) + " on every desktop against " + Html(main) +
                    ": pixels the theme paints differently are magenta, equal ones a faded grey. Where each "
                    "desktop shows its own background (the checker, the row names, the grid's labels) the "
                    "pixels are white, and differences there are counted apart.</p>\n";
    if (envs_.size() < 2) b += "<p>This gallery has one desktop.</p>\n";
    for (size_t k = 1; k < envs_.size(); ++k) {
      const std::string& e = envs_[k];
      for (const std::string& v : views_) {
        const bool rows = v == "rows";
        const int w = rows ? width_ : grid_.width, h = rows ? rowsHeight : grid_.height;
        const Marked& m = marked_[e + "/" + t + "/" + v];
        b += "<section" + Same(PictureChanged(e, t, v) || PictureChanged(main, t, v)) + "><h2 id=\"" + Html(v) + "-" +
             Html(GalleryFileName(e)) + "\">" + Html(e) + ", " + Html(v) + ": " + Html(MarkedTitle(m)) +
             "</h2>\n<div class=\"panes wide\">";
        b += "<figure><figcaption>" + Html(t + "@" + main) + "</figcaption>" +
             Img(File(main, t, v), t + "@" + main, w, h) + "</figure>";
        b += "<figure><figcaption>" + Html(t + "@" + e) + "</figcaption>" + Img(File(e, t, v), t + "@" + e, w, h) +
             "</figure>";
        b += "<figure><figcaption>" + Html(DifferenceTitle(m.pixels)) + "</figcaption>" +
             Img(m.rel, "differences", w, h) + "</figure></div></section>\n";
      }
    }
    if (!WritePage(DesktopComparePage(t), t + ": desktops compared", b)) return false;
  }
  return true;
}

// Where in its picture a change lies, in words: its rows or state grid cells.
std::string Where(const GalleryChange& c) {
  std::string s;
  if (!c.rows.empty()) {
    s = c.rows.size() == 1 ? "row " : "rows ";
    for (size_t i = 0; i < c.rows.size(); ++i)
      s += (i ? ", " : "") + std::string(PreviewRowNames()[size_t(c.rows[i])]);
  } else if (!c.cells.empty()) {
    s = (c.cells.size() == 1 ? "cell " : "cells ");
    for (size_t i = 0; i < c.cells.size(); ++i) s += (i ? ", " : "") + std::to_string(c.cells[i]);
  }
  return s;
}

// The changed page: the changes grouped by theme and desktop, each cropped
// to its differing pixels with a margin, before, after and marked side by side.
bool GalleryWriter::WriteChangedPage() {
  std::error_code ec;
  if (request_.baseline.empty()) {
    fs::remove(root_ / "changed.html", ec);
    fs::remove(root_ / "changed.json", ec);
    fs::remove_all(root_ / "changed", ec);
    return true;
  }
  std::vector<size_t> order(result_.changes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
    const GalleryChange &a = result_.changes[i], &b = result_.changes[j];
    return std::tie(a.theme, a.env) < std::tie(b.theme, b.env);
  });
  std::string b = "<p>" + std::to_string(result_.changes.size()) +
                  " pictures differ from the baseline '" + Html(request_.baseline) + "' (" + std::to_string(result_.compared) + " pictures compared)";
  if (request_.tolerance > 0 || request_.maxDiffPixels > 0)
    b += " (a channel within " + std::to_string(request_.tolerance) + " counts as equal; a picture with at most " +
         std::to_string(request_.maxDiffPixels) + " differing pixels as unchanged)";
  b += ". The list as data: <a href=\"changed.json\">changed.json</a>.</p>\n";
  std::string group = "\x01";
  for (size_t i : order) {
    const GalleryChange& c = result_.changes[i];
    const std::string heading = c.theme.empty() ? "Other" : c.theme + " on " + c.env;
    if (heading != group) {
      b += "<h2>" + Html(heading) + "</h2>\n";
      group = heading;
    }
    const std::string what = c.view.empty() ? c.path : c.view;
    b += "<h3>" + Html(what) + "</h3><p>" + Html(c.path) + ": ";
    if (c.kind == GalleryChange::Added) {
      b += "New: not in the baseline.</p>\n";
      continue;
    }
    if (c.kind == GalleryChange::Removed) {
      b += "Removed: only in the baseline.</p>\n";
      continue;
    }
    const std::string& stem = changedPictures_[i];
    b += std::to_string(c.pixels) + " pixels differ, in the box " + std::to_string(c.width) + " x " +
         std::to_string(c.height) + " at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    if (const std::string where = Where(c); !where.empty()) b += "; " + Html(where);
    b += ".</p><div class=\"changed\">";
    for (const auto& [suffix, caption] : {std::pair{"before", "before"}, {"after", "after"}, {"diff", "differences"}})
      b += "<figure><img class=\"px\" src=\"" + Html(stem) + "-" + suffix + ".png\" alt=\"" + caption +
           "\"><figcaption>" + caption + "</figcaption></figure>";
    b += "</div>\n";
  }
  return WritePage("changed.html", "Changed pictures", b);
}

// changed.json: the changes as data (its layout is versioned by "schema").
bool GalleryWriter::WriteChangedJson() {
  if (request_.baseline.empty()) return true;
  auto list = [](const std::vector<int>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + std::to_string(v[i]);
    return s + "]";
  };
  std::string j = "{\n  \"schema\": " + std::to_string(kChangedSchema) + ",\n  \"baseline\": " + Json(request_.baseline) +
                  ",\n  \"tolerance\": " + std::to_string(request_.tolerance) + ",\n  \"maxDiffPixels\": " +
                  std::to_string(request_.maxDiffPixels) + ",\n  \"compared\": " + std::to_string(result_.compared) +
                  ",\n  \"changed\": " + std::to_string(result_.changes.size()) + ",\n  \"pictures\": [";
  for (size_t i = 0; i < result_.changes.size(); ++i) {
    const GalleryChange& c = result_.changes[i];
    static const char* kinds[] = {"changed", "added", "removed"};
    j += std::string(i ? "," : "") + "\n    {\"path\": " + Json(c.path) + ", \"kind\": \"" + kinds[c.kind] +
         "\", \"theme\": " + Json(c.theme) + ", \"desktop\": " + Json(c.env) + ", \"view\": " + Json(c.view);
    if (c.kind == GalleryChange::Changed) {
      j += ", \"pixels\": " + std::to_string(c.pixels) + ", \"box\": {\"x\": " + std::to_string(c.x) +
           ", \"y\": " + std::to_string(c.y) + ", \"width\": " + std::to_string(c.width) + ", \"height\": " +
           std::to_string(c.height) + "}, \"rows\": " + list(c.rows);
      std::string names = "[";
      for (size_t k = 0; k < c.rows.size(); ++k)
        names += (k ? ", " : "") + Json(std::string(PreviewRowNames()[size_t(c.rows[k])]));
      j += ", \"rowNames\": " + names + "], \"cells\": " + list(c.cells);
      j += ", \"before\": " + Json(changedPictures_[i] + "-before.png") + ", \"after\": " +
           Json(changedPictures_[i] + "-after.png") + ", \"diff\": " + Json(changedPictures_[i] + "-diff.png");
    }
    j += "}";
  }
  j += result_.changes.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return WriteText(root_ / "changed.json", Shown("changed.json"), j, error_);
}

// With --only-changed the index is a short page that leads to the changed page.
bool GalleryWriter::WriteChangedIndex() {
  const std::string body = "<p>" + std::to_string(result_.changes.size()) + " of " +
                           std::to_string(result_.compared) +
                           " pictures differ from the baseline; only they are written: see <a href=\"changed.html\">"
                           "the changed pictures</a> and <a href=\"changed.json\">changed.json</a>.</p>\n";
  return WritePage("index.html", "ZVX Theme Explorer gallery: changes", body);
}

// Everything into the staging folder.
bool GalleryWriter::WriteAll() {
  envs_ = request_.envs;
  if (envs_.empty()) envs_ = Environment::Names();
  themes_ = request_.themes;
  if (themes_.empty()) ListRegisteredThemes(&themes_);
  themes_ = BuildThemeList(themes_, "").Items;  // the theme list's order
  width_ = request_.width > 0 ? request_.width : kListClientWidth;
  rowHeight_ = ListItemHeight(request_.options.seiPreviewHeight, kListItemHeight);

  const Environment saved = CurrentEnvironment();
  const std::string savedTheme = CurrentThemeName();
  struct Restore {
    const Environment& env;
    const std::string& theme;
    ~Restore() {
      SetEnvironment(env);
      if (!theme.empty()) SetCurrentTheme(theme);
    }
  } restore{saved, savedTheme};

  only_ = request_.onlyChanged && !request_.baseline.empty();
  scale_ = std::clamp(request_.scale, 1, kMaxOutputScale);
  // First the pictures, then the pages from what they showed.
  PlanPictures();
  if (!PaintPictures()) return false;
  if (!request_.baseline.empty() && !CompareWithBaseline()) return false;
  NoteChanges();
  const bool common = WriteText(root_ / "gallery.css", Shown("gallery.css"), kCss, error_) &&
                      WriteText(root_ / "gallery.js", Shown("gallery.js"), kJs, error_);
  if (only_) {
    // Only the changes: the full pictures go, the cropped ones stay.
    std::error_code ec;
    fs::remove_all(root_ / "img", ec);
    return common && WriteChangedIndex() && WriteChangedPage() && WriteChangedJson() && WriteManifest();
  }
  return common && WriteData() && WriteIndex() && WriteThemePages() && WriteOperationPages() && WriteComparePage() &&
         WriteDesktopComparePages() && WriteChangedPage() && WriteChangedJson() && WriteManifest();
}

bool GalleryWriter::Write() {
  result_ = {};
  dir_ = fs::absolute(request_.dir).lexically_normal();
  if (!dir_.has_filename()) dir_ = dir_.parent_path();
  if (!CheckFolder() || !CheckBaseline() || !Stage()) return false;
  const bool ok = WriteAll() && Replace();
  std::error_code ec;
  if (!ok) fs::remove_all(root_, ec);
  return ok;
}

}  // namespace

bool WriteGallery(const GalleryRequest& request, GalleryResult& result, std::string* error,
                  const GalleryProgress& progress) {
  return GalleryWriter(request, result, error, progress).Write();
}

}  // namespace zvx
