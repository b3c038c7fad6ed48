#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The weight of a gallery's pages: for each page, its own bytes plus every
local file it loads (pictures, style sheet, scripts), each file counted once
per page; the operation pages' mean and largest, and the whole gallery's
bytes on disk.

Usage: page-weight.py GALLERY_DIR [GALLERY_DIR...]
"""
import html.parser
import os
import sys


class Refs(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.files = set()

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "img" and a.get("src"):
            self.files.add(a["src"])
        elif tag == "script" and a.get("src"):
            self.files.add(a["src"])
        elif tag == "link" and a.get("rel") == "stylesheet" and a.get("href"):
            self.files.add(a["href"])


def weight(site, page):
    path = os.path.join(site, page)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    refs = Refs()
    refs.feed(text)
    total = os.path.getsize(path)
    for rel in refs.files:
        p = os.path.join(site, rel)
        if os.path.exists(p):
            total += os.path.getsize(p)
    return total, len(refs.files)


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    for site in sys.argv[1:]:
        pages = sorted(p for p in os.listdir(site) if p.endswith(".html"))
        ops = [p for p in pages if p.startswith("op-")]
        weights = {p: weight(site, p) for p in pages}
        disk = sum(os.path.getsize(os.path.join(r, f)) for r, _, fs in os.walk(site) for f in fs)
        files = sum(len(fs) for _, _, fs in os.walk(site))
        op_bytes = [weights[p][0] for p in ops]
        print("%s: %d pages, %d files, %.1f MB on disk" % (site, len(pages), files, disk / 1e6))
        if op_bytes:
            print("  operation pages: %d, mean %.0f kB (%d files), largest %.0f kB (%s)" % (
                len(ops), sum(op_bytes) / len(ops) / 1e3,
                sum(weights[p][1] for p in ops) // len(ops),
                max(op_bytes) / 1e3, max(ops, key=lambda p: weights[p][0])))
        for p in ("index.html", "compare.html"):
            if p in weights:
                print("  %s: %.0f kB (%d files)" % (p, weights[p][0] / 1e3, weights[p][1]))


if __name__ == "__main__":
    main()
