#!/usr/bin/env bash
# Fails when a C++ file under src/ tests/ bench/ fuzz/ differs from the repository's
# .clang-format style. The style is kept with clang-format 14; other versions format slightly
# differently. CLANG_FORMAT names another binary; -v shows every difference.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=${CLANG_FORMAT:-clang-format}
verbose=${1:-}
version=$("$format" --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
[ "$version" = 14 ] || echo "check-format: $format is version $version, the style is kept with 14" >&2
# One short line per file that differs, so that parallel checks cannot interleave their output.
files=$(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -n 16 -P "${JOBS:-$(nproc)}" sh -c \
    'for f; do "$0" --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$format" |
  sort)
if [ -z "$files" ]; then
  echo "check-format: every file is formatted"
  exit 0
fi
if [ "$verbose" = -v ]; then
  for f in $files; do "$format" --dry-run "$f" || true; done
fi
echo "check-format: $(echo "$files" | wc -l) files differ from .clang-format (fix with $format -i FILE):" >&2
echo "$files" | sed 's/^/  /' >&2
exit 1
