#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the tree names its licence in an SPDX line near its
# top, as distributions' licence checkers read it.
# usage: check_spdx.sh SOURCE_DIR
set -euo pipefail
cd "$1"
missing=0
while IFS= read -r -d '' f; do
  if ! head -n 3 "$f" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "no SPDX licence line: $f"
    missing=$((missing + 1))
  fi
done < <(find . \( -path './build*' -o -path './.git' \) -prune -o -type f \
              \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.py' -o -name '*.sh' \
                 -o -name 'CMakeLists.txt' -o -path './scripts/*' \) -print0)
[[ $missing -eq 0 ]] || { echo "$missing files without an SPDX licence line"; exit 1; }
