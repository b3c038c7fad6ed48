#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the accessibility tree of the first application on an AT-SPI bus,
as a screen reader reads it through D-Bus (with gdbus): one line per object,
"depth|role|name". The lines of lists and the lists of combo boxes are left
out (they are many and read the same way)."""
import re
import subprocess
import sys

SKIP_CHILDREN = {"list", "combo box"}


def call(address, dest, path, method, *args):
    out = subprocess.run(["gdbus", "call", "--address", address, "--dest", dest, "--object-path", path,
                          "--method", method, *args], capture_output=True, text=True, timeout=20)
    return out.stdout.strip() if out.returncode == 0 else ""


def children(address, dest, path):
    out = call(address, dest, path, "org.a11y.atspi.Accessible.GetChildren")
    return re.findall(r"\('([^']*)', (?:objectpath )?'([^']*)'\)", out)


def value(out):
    m = re.match(r"^\(<(?:'(.*)'|\"(.*)\")>,\)$", out, re.S)
    return (m.group(1) if m.group(1) is not None else m.group(2)) if m else ""


def main():
    if len(sys.argv) != 2:
        print("usage: atspi_tree.py BUS-ADDRESS", file=sys.stderr)
        return 2
    address = sys.argv[1]
    apps = children(address, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    if not apps:
        print("atspi_tree: no application on the bus", file=sys.stderr)
        return 1
    stack = [(apps[0][0], apps[0][1], 0)]
    while stack:
        dest, path, depth = stack.pop()
        # One property at a time: the toolkit's bridge does not answer GetAll.
        name = call(address, dest, path, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Name")
        role = call(address, dest, path, "org.a11y.atspi.Accessible.GetRoleName")
        role = re.sub(r"^\('(.*)',\)$", r"\1", role)
        print(f"{depth}|{role}|{value(name)}")
        if role in SKIP_CHILDREN:
            continue
        for d, p in reversed(children(address, dest, path)):
            stack.append((d, p, depth + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
