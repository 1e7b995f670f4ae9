#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Orvik need,
# and only those that are missing. Used by run.sh and test.sh.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-qpa-plugins          # the windows (Qt 6 Widgets) and their platform plugins
  qt6-translations-l10n                 # Qt's own texts (file dialogs) in Italian
  libcurl4-openssl-dev                  # HTTP GET of the published version text
  libzip-dev                            # the .xlsx package (a zip file)
  libgtest-dev libgmock-dev             # tests
  libbenchmark-dev libhamlib-dev        # benchmarks (built, never run by the tests)
  xvfb xauth                            # a virtual display when there is none
  fonts-liberation2                     # a narrow sans-serif face the forms were laid out for
  iputils-ping                          # the start-up connection test
  python3 python3-openpyxl              # tests read back the workbooks we write
  libgif-dev                            # the map pictures (GIF) compiled into the programs
  imagemagick                           # tests read back the bitmaps we save
  libreoffice-calc-nogui                # tests render the workbooks to PDF (headless soffice)
  poppler-utils                         # and read the rendered pages back (pdftotext, pdfinfo)
  cups-client                           # lpstat: the installed and the default printer
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
