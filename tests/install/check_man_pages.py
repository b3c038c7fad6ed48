#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the written manual pages against the programs they describe:
every option that a program's --help names (as help2man reads the help) is in
its page, the page has every section a reader looks for, groff formats it
without a warning, the build filled in the version, and the window's page
lists every key of the window's key table, as the program prints it (--keys).

Usage: check_man_pages.py HELP2MAN PAGE_DIR VERSION PROGRAM...
Without help2man the other checks run and the test ends as skipped (77).
"""
import os
import re
import shutil
import subprocess
import sys

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES", "ENVIRONMENT", "EXAMPLES"]
OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][-A-Za-z0-9]*)")
LONG_OPTION = re.compile(r"(?<![\w-])(--[A-Za-z][-A-Za-z0-9]*)")

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL: " + msg)


def plain(roff):
    """The text of roff source without escapes for fonts and quotes, '\\-' as '-'."""
    text = re.sub(r"\\f[BIRP]", "", roff)
    text = text.replace("\\-", "-").replace("\\e", "\\").replace("\\&", "").replace("\\~", " ")
    text = re.sub(r"\\\(lq|\\\(rq", '"', text)
    return text


def help_options(help2man, program):
    """The options in the program's --help, read from the page help2man makes of it:
    the ones it sets in bold, and every long option the text names."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    made = subprocess.run([help2man, "--no-info", "--version-string=unchecked", program],
                          capture_output=True, text=True, env=env, timeout=120)
    if made.returncode != 0 or ".SH" not in made.stdout:
        fail(f"help2man cannot read the help of {program}: {made.stderr.strip()}")
        return set()
    options = set()
    for bold in re.findall(r"\\fB(.*?)\\f[RP]", made.stdout):
        options.update(OPTION.findall(plain(bold)))
    options.update(LONG_OPTION.findall(plain(made.stdout)))
    return options


def window_keys(program):
    """The key table of the window as the program prints it: (keys, action) pairs."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([program, "--keys"], capture_output=True, text=True, env=env, timeout=120)
    if out.returncode != 0:
        fail(f"{program} --keys: status {out.returncode}: {out.stderr.strip()}")
        return []
    return [tuple(line.split(": ", 1)) for line in out.stdout.splitlines() if ": " in line]


def section(roff, name):
    match = re.search(r"^\.SH " + re.escape(name) + r"\n(.*?)(?=^\.SH |\Z)", roff, re.S | re.M)
    return match.group(1) if match else ""


def words(text):
    return " ".join(text.split())


def check_page(help2man, page_dir, version, program):
    name = os.path.basename(program)
    path = os.path.join(page_dir, name + ".1")
    if not os.path.isfile(path):
        fail(f"no manual page {path}")
        return
    with open(path, encoding="utf-8") as f:
        roff = f.read()
    text = plain(roff)

    title = re.search(r"^\.TH (\S+) 1 \S+ \"ZVX Theme Explorer (\S+)\"", roff, re.M)
    if not title or title.group(1) != name.upper() or title.group(2) != version:
        fail(f"{name}.1: the title line does not name {name.upper()} and version {version}")
    if re.search(r"@[A-Z_]+@", roff):
        fail(f"{name}.1: a placeholder was left unfilled")
    for wanted in SECTIONS:
        if not re.search(r"^\.SH " + re.escape(wanted) + r"$", roff, re.M):
            fail(f"{name}.1: no section {wanted}")

    if shutil.which("groff"):
        lint = subprocess.run(["groff", "-man", "-ww", "-z", path], capture_output=True, text=True)
        if lint.returncode != 0 or lint.stderr.strip():
            fail(f"{name}.1: groff warns: {lint.stderr.strip()}")

    documented = set(OPTION.findall(text))
    missing = sorted(help_options(help2man, program) - documented) if shutil.which(help2man) else []
    if missing:
        fail(f"{name}.1 lacks options that --help names: {' '.join(missing)}")

    if name == "zvx-explorer":
        keys = words(plain(section(roff, "KEYS")))
        table = window_keys(program)
        if not table:
            fail(f"{program} --keys: the key table is empty")
        for key, action in table:
            if words(key) not in keys or words(action) not in keys:
                fail(f"{name}.1: the section KEYS lacks '{key}: {action}'")


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    help2man, page_dir, version = sys.argv[1:4]
    for program in sys.argv[4:]:
        check_page(help2man, page_dir, version, program)
    if failures:
        return 1
    if not shutil.which(help2man):
        print("help2man is not installed (scripts/setup installs it): the options were not checked")
        return 77
    print("manual pages checked: " + ", ".join(os.path.basename(p) for p in sys.argv[4:]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
