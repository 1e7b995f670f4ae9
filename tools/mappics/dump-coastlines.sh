#!/usr/bin/env bash
# Writes data/coastlines.txt: the coastlines, national borders and Italy's outline that the map
# pictures draw, as lon/lat text from Debian's gmt (packages gmt, gmt-gshhg-low, gmt-dcw), trimmed
# to the maps' extents and thinned to what the pictures can show.
#
# Sections start with a line "# <kind> <detail>"; within a section each segment starts with ">".
#   coast wide / border wide : Europe, North Africa and the Near East (Maps 5 and 7), low resolution
#   coast near / border near : Europe west of 32 E (Maps 1 to 4 and 6), intermediate resolution
#   italy                    : Italy's outline (its land, islands included), for the tint
set -euo pipefail
cd "$(dirname "$0")"
command -v gmt >/dev/null || { echo "gmt is needed: apt-get install gmt gmt-gshhg-low gmt-dcw" >&2; exit 1; }

wide=-R-30/62/18/84
near=-R-12/34/32/63

# Keeps a point when it lies at least $1 degrees from the last one kept (and every segment's
# last point), with three decimals.
thin() {
  awk -v eps="$1" '
    function flush() { if (have && !(lx == px && ly == py)) printf "%.3f %.3f\n", px, py }
    /^>/ { flush(); print ">"; first = 1; have = 0; next }
    {
      x = $1 + 0; y = $2 + 0
      if (first || (x - lx) ^ 2 + (y - ly) ^ 2 >= eps * eps) {
        printf "%.3f %.3f\n", x, y; lx = x; ly = y; first = 0; have = 0
      } else { px = x; py = y; have = 1 }
    }
    END { flush() }'
}

{
  echo "# coast wide"; gmt coast $wide -Dl -W -M -A500 | thin 0.08
  echo "# border wide"; gmt coast $wide -Dl -N1 -M | thin 0.08
  echo "# coast near"; gmt coast $near -Di -W -M -A20 | thin 0.02
  echo "# border near"; gmt coast $near -Di -N1 -M | thin 0.02
  echo "# italy"; gmt coast -EIT -M | thin 0.02
} > data/coastlines.txt
wc -c data/coastlines.txt
