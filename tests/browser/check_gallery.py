#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks a generated gallery in a real browser (headless Chromium driven
through ChromeDriver's WebDriver interface): every page loads without console
errors, every picture loads and is drawn without smoothing, every link and
anchor leads somewhere, the compare page's selects change the pictures and
their captions, the marked differences show for a theme on two desktops, the
zoom is crisp (a 4x screenshot equals the picture with every pixel repeated
4 x 4), a click zooms a picture, the difference mode is black where both
sides agree, and against a baseline the review page names the changed rows
and "changed only" hides what did not change.

Usage: check_gallery.py ZVX_RENDER WORKDIR
"""
import base64
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
import zlib

CHROMIUM = os.environ.get("ZVX_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("ZVX_CHROMEDRIVER", "/usr/bin/chromedriver")
ROW_HEIGHT = 20  # small rows keep a 4x screenshot inside the window


def fail(msg):
    print("check_gallery: FAIL: " + msg, file=sys.stderr)
    sys.exit(1)


def decode_png(data):
    """8-bit RGB or RGBA, non-interlaced: rows of (r, g, b) tuples."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                fail("unsupported PNG kind %d/%d/%d" % (depth, ctype, interlace))
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return rows


class Driver:
    def __init__(self):
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        self.port = s.getsockname()[1]
        s.close()
        self.proc = subprocess.Popen([CHROMEDRIVER, "--port=%d" % self.port],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % self.port
        for _ in range(200):
            try:
                self.call("GET", "/status")
                break
            except Exception:
                time.sleep(0.05)
        self.profile = tempfile.mkdtemp(prefix="zvx-chromium-")
        args = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--force-device-scale-factor=1", "--hide-scrollbars", "--window-size=1400,2400",
                "--user-data-dir=" + self.profile]
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:loggingPrefs": {"browser": "ALL"},
            "goog:chromeOptions": {"binary": CHROMIUM, "args": args}}}}
        self.session = self.call("POST", "/session", caps)["sessionId"]

    def call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=120) as f:
                return json.loads(f.read())["value"]
        except urllib.error.HTTPError as e:
            raise RuntimeError(e.read().decode(errors="replace")[:400])

    def s(self, method, path, body=None):
        return self.call(method, "/session/%s%s" % (self.session, path), body)

    def go(self, url):
        self.s("POST", "/url", {"url": url})
        for _ in range(400):
            if self.js("return document.readyState === 'complete' && "
                       "[...document.images].every(i => i.complete)"):
                return
            time.sleep(0.05)
        fail("page did not finish loading: " + url)

    def js(self, script, *args):
        return self.s("POST", "/execute/sync", {"script": script, "args": list(args)})

    def logs(self):
        return self.s("POST", "/se/log", {"type": "browser"})

    def find(self, css):
        v = self.s("POST", "/element", {"using": "css selector", "value": css})
        return next(iter(v.values()))

    def click(self, css):
        self.s("POST", "/element/%s/click" % self.find(css), {})

    def shot(self, css):
        return base64.b64decode(self.s("GET", "/element/%s/screenshot" % self.find(css)))

    def close(self):
        try:
            self.s("DELETE", "")
        finally:
            self.proc.terminate()
            self.proc.wait()
            shutil.rmtree(self.profile, ignore_errors=True)


def check_pages(d, site):
    """Every page of the gallery in `site` loads its pictures, draws them
    without smoothing, logs no error, fits a phone's width and links only to
    files and anchors that exist; returns the pages."""
    pages = sorted(p for p in os.listdir(site) if p.endswith(".html"))
    ids, anchors = {}, []
    for page in pages:
        d.go("file://" + os.path.join(site, page))
        broken = d.js("return [...document.images].filter(i => i.getAttribute('src') && "
                      "!(i.complete && i.naturalWidth > 0)).map(i => i.getAttribute('src'))")
        if broken:
            fail("%s: pictures that did not load: %s" % (page, broken[:5]))
        smooth = d.js("return [...document.images].filter(i => getComputedStyle(i).imageRendering !== 'pixelated')"
                      ".map(i => i.getAttribute('src'))")
        if smooth:
            fail("%s: pictures drawn with smoothing: %s" % (page, smooth[:5]))
        if not d.js("const m = document.querySelector('meta[name=viewport]'); "
                    "return !!m && m.content.includes('width=device-width')"):
            fail("%s: no viewport for phones" % page)
        errors = [l["message"] for l in d.logs() if l["level"] == "SEVERE"]
        if errors:
            fail("%s: console errors: %s" % (page, errors[:3]))
        ids[page] = set(d.js("return [...document.querySelectorAll('[id]')].map(e => e.id)"))
        links = d.js("return [...document.querySelectorAll('a[href]')].map(a => a.getAttribute('href'))")
        for href in links:
            target, _, anchor = href.partition("#")
            if target and not os.path.exists(os.path.join(site, target)):
                fail("%s: link to a missing page %s" % (page, href))
            if target.endswith(".html") and anchor:
                anchors.append((page, target, anchor))
    for page, target, anchor in anchors:
        if anchor not in ids.get(target, ()):
            fail("%s: link to a missing place %s#%s" % (page, target, anchor))
    return pages


def check_review(d, render, work, site, themes):
    """Against a baseline in which one picture differs (Default's rows on
    Classic): the review page names the changed rows, and "changed only"
    hides the themes, pictures and state lines that did not change."""
    base = os.path.join(work, "review-base")
    shutil.rmtree(base, ignore_errors=True)
    shutil.copytree(site, base)
    shutil.copyfile(os.path.join(site, "img/Classic/OfficeXP-rows.png"), os.path.join(base, "img/Classic/Default-rows.png"))
    review = os.path.join(work, "review")
    shutil.rmtree(review, ignore_errors=True)
    r = subprocess.run([render, "--gallery", review, "--themes", themes, "--height", str(ROW_HEIGHT), "--baseline", base],
                       capture_output=True, text=True)
    if r.returncode != 3 or r.stdout != "1 of %d pictures differ\n" % (3 * 2 * len(d_envs(render))):
        fail("the review gallery: exit %d, %r %r" % (r.returncode, r.stdout, r.stderr))
    check_pages(d, review)
    d.go("file://" + os.path.join(review, "changed.html"))
    text = d.js("return document.body.innerText")
    with open(os.path.join(review, "changed.json")) as f:
        names = json.load(f)["pictures"][0]["rowNames"]
    where = re.search(r"rows? ([^.]*)\.", text)
    if not names or not where or where.group(1).split(", ") != names:
        fail("the review page does not name the changed rows %s: %r" % (names, text[-300:]))
    d.go("file://" + os.path.join(review, "index.html"))
    visible = "return [...document.querySelectorAll('.covers figure')].filter(f => f.offsetParent !== null).length"
    if d.js(visible) != 3:
        fail("before the filter, %d covers show" % d.js(visible))
    d.click("#changedOnly")
    if d.js(visible) != 1 or "Default" not in d.js("return document.querySelector('.covers figure:not(.same)').innerText"):
        fail("\"changed only\" shows %d covers" % d.js(visible))
    # The choice holds on the next page: the operation page shows only lines that changed.
    d.go("file://" + os.path.join(review, "op-1.html"))
    if not d.js("return document.getElementById('changedOnly').checked"):
        fail("\"changed only\" is not kept from page to page")
    if d.js("return [...document.querySelectorAll('tbody tr')].filter(t => t.offsetParent !== null && "
            "!t.querySelector('td.hit')).length"):
        fail("\"changed only\" shows state lines without a change")
    d.click("#changedOnly")


def d_envs(render):
    return subprocess.run([render, "--list-envs"], capture_output=True, text=True).stdout.split()


def check_zoom_on_click(d, site):
    """A click on a picture shows it twice as large, without smoothing."""
    d.go("file://" + os.path.join(site, "theme-Default.html"))
    before = d.js("return document.querySelector('img.px').getBoundingClientRect().width")
    d.click("img.px")
    after = d.js("return document.querySelector('img.px').getBoundingClientRect().width")
    if after != 2 * before:
        fail("a click zoomed a picture from %s to %s pixels wide" % (before, after))


def main():
    if len(sys.argv) != 3:
        fail("usage: check_gallery.py ZVX_RENDER WORKDIR")
    render, work = sys.argv[1], sys.argv[2]
    site = os.path.join(work, "gallery")
    shutil.rmtree(site, ignore_errors=True)
    themes = "Default,OfficeXP,Nexos2"
    r = subprocess.run([render, "--gallery", site, "--themes", themes, "--height", str(ROW_HEIGHT)],
                       capture_output=True, text=True)
    if r.returncode != 0:
        fail("zvx-render --gallery exited %d: %s" % (r.returncode, r.stderr.strip()))
    if r.stderr:
        fail("zvx-render --gallery is not quiet without a terminal: " + r.stderr.strip())

    d = Driver()
    try:
        pages = check_pages(d, site)
        # A gallery against that one with pictures changed, in full and
        # with only the changes: its changed page has every picture and link.
        for name, more in (("changes", []), ("only-changes", ["--only-changed"])):
            other = os.path.join(work, name)
            shutil.rmtree(other, ignore_errors=True)
            r = subprocess.run([render, "--gallery", other, "--themes", themes, "--height", str(ROW_HEIGHT),
                                "--baseline", site, "--syscolor", "15=FF0000"] + more,
                               capture_output=True, text=True)
            if r.returncode != 3 or not r.stdout.endswith(" pictures differ\n") or r.stdout.startswith("0 of"):
                fail("zvx-render --baseline with changes: exit %d, %r %r" % (r.returncode, r.stdout, r.stderr))
            shown = check_pages(d, other)
            if "changed.html" not in shown or not os.path.exists(os.path.join(other, "changed.json")):
                fail("%s lacks changed.html or changed.json" % name)
        if "compare.html" not in pages or "index.html" not in pages:
            fail("the gallery lacks index.html or compare.html")
        check_review(d, render, work, site, themes)
        check_zoom_on_click(d, site)

        # The compare page: the selects change the pictures.
        d.go("file://" + os.path.join(site, "compare.html"))
        before = d.js("return [document.getElementById('imgA').src, document.getElementById('imgB').src]")
        d.click('#lt option[value="Nexos2"]')
        d.click('#rt option[value="Default"]')
        time.sleep(0.2)
        after = d.js("return [document.getElementById('imgA').src, document.getElementById('imgB').src]")
        if before[0] == after[0] or before[1] == after[1] or "Nexos2" not in after[0] or "Default" not in after[1]:
            fail("the selects did not change the pictures: %s -> %s" % (before, after))
        if "lt=Nexos2" not in d.js("return location.hash"):
            fail("the view is not kept in the address")
        captions = d.js("return [document.getElementById('capA').textContent, document.getElementById('capB').textContent]")
        if captions != ["Nexos2@Classic", "Default@Classic"]:
            fail("the panes' captions are %s" % captions)
        if d.js("return document.getElementById('paneD').offsetParent !== null"):
            fail("two themes on one desktop show a marked difference")
        # One theme on the main desktop and on another: the marked differences and their count.
        d.click('#rt option[value="Nexos2"]')
        d.click('#re option[value="Blue"]')
        time.sleep(0.3)
        shown = d.js("const i = document.getElementById('imgD'); return [document.getElementById('paneD')"
                     ".offsetParent !== null, i.complete && i.naturalWidth > 0, i.getAttribute('src'), "
                     "document.getElementById('capD').textContent]")
        if not shown[0] or not shown[1] or "Blue" not in shown[2] or not re.match(r"^(identical|\d+ pixels? differs?)", shown[3]):
            fail("the marked differences of Nexos2 on Classic and Blue: %s" % shown)
        d.click('#re option[value="Classic"]')

        # 4x zoom: every picture pixel becomes a crisp 4 x 4 block (the
        # preview rows: a state grid at 4x is larger than the window).
        d.click('#view option[value="rows"]')
        d.click('#zoom option[value="4"]')
        time.sleep(0.3)
        src = d.js("return document.getElementById('imgA').getAttribute('src')")
        with open(os.path.join(site, src), "rb") as f:
            picture = decode_png(f.read())
        shot = decode_png(d.shot("#imgA"))
        h, w = len(picture), len(picture[0])
        if len(shot) < 4 * h or len(shot[0]) < 4 * w:
            fail("4x screenshot is %dx%d, expected %dx%d" % (len(shot[0]), len(shot), 4 * w, 4 * h))
        bad = 0
        for y in range(4 * h):
            for x in range(4 * w):
                if shot[y][x] != picture[y // 4][x // 4]:
                    bad += 1
        if bad:
            fail("%d pixels of the 4x screenshot differ from the picture" % bad)

        # Difference mode of a picture with itself is black.
        d.click('#rt option[value="Nexos2"]')
        d.click('#mode option[value="diff"]')
        d.click('#zoom option[value="1"]')
        time.sleep(0.3)
        shot = decode_png(d.shot("#stack"))
        lit = sum(1 for row in shot[:h] for p in row[:w] if p != (0, 0, 0))
        if lit:
            fail("difference of a picture with itself has %d non-black pixels" % lit)
        errors = [l["message"] for l in d.logs() if l["level"] == "SEVERE"]
        if errors:
            fail("compare.html: console errors: %s" % errors[:3])
    finally:
        d.close()
    print("check_gallery: %d pages checked" % len(pages))


if __name__ == "__main__":
    main()
