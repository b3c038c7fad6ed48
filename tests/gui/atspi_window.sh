#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window as a screen reader finds it over AT-SPI. Run inside
# dbus-run-session and xvfb-run: starts the accessibility bus, the program
# showing the state grid, reads its tree and checks what a user must find
# there: the toolbar's items by their captions, the option controls, and the
# state grid's cells, each named by operation and state, inside the picture.
# Usage: atspi_window.sh ZVX-EXPLORER ATSPI_TREE.PY AT-SPI-BUS-LAUNCHER
set -euo pipefail
explorer=$1
walker=$2
launcher=$3
work=$(mktemp -d)
bus="" app=""
cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null
  [[ -n $bus ]] && kill "$bus" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

[[ -x $launcher ]] || { echo "atspi_window: $launcher missing (at-spi2-core)"; exit 1; }
"$launcher" --launch-immediately &
bus=$!
address=""
for _ in $(seq 50); do
  if out=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
             --method org.a11y.Bus.GetAddress 2>/dev/null); then
    address=$(sed -E "s/^\('(.*)',\)$/\1/" <<<"$out")
    break
  fi
  sleep 0.2
done
[[ -n $address ]] || { echo "atspi_window: no accessibility bus"; exit 1; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$explorer" --defaults --view states &
app=$!
# Until the window's tool bar is on the bus.
for _ in $(seq 100); do
  python3 "$walker" "$address" >"$work/tree" 2>/dev/null || true
  grep -q '|tool bar|ZVXToolbar1$' "$work/tree" && break
  sleep 0.3
done

fail=0
# Whether an object of `role` named `name` is in the tree (below an object
# of `parentRole` and `parentName` when given).
expect() {
  local role=$1 name=$2 parentRole=${3:-} parentName=${4:-}
  if ! awk -F'|' -v r="$role" -v n="$name" -v pr="$parentRole" -v pn="$parentName" '
        { depth[NR] = $1; role[NR] = $2; name[NR] = substr($0, length($1) + length($2) + 3) }
        END {
          for (i = 1; i <= NR; ++i) {
            if (role[i] != r || name[i] != n) continue
            if (pr == "") exit 0
            for (j = i - 1; j >= 1; --j)
              if (depth[j] == depth[i] - 1) { if (role[j] == pr && name[j] == pn) exit 0; break }
          }
          exit 1
        }' "$work/tree"; then
    echo "missing: $role \"$name\"${parentRole:+ in $parentRole \"$parentName\"}"
    fail=1
  fi
}
expect "tool bar" "ZVXToolbar1"
expect "combo box" "Theme" "tool bar" "ZVXToolbar1"
expect "spin box" "Preview Height" "tool bar" "ZVXToolbar1"
expect "push button" "Checker Background" "tool bar" "ZVXToolbar1"
expect "page tab" "ItemInfo"
expect "check box" "VT_TOOLBAR"
expect "check box" "Fit to width"  # a toggle
expect "graphic" "Preview: states"
for state in "normal" "hot (mouse)" "pushed" "disabled"; do
  expect "cell" "PaintButton, $state" "graphic" "Preview: states"
done
cells=$(grep -c '|cell|' "$work/tree" || true)
if ((cells < 100)); then
  echo "only $cells cells of the state grid"
  fail=1
fi
if ((fail)); then
  echo "--- the tree read:"
  cat "$work/tree"
fi
exit $fail
