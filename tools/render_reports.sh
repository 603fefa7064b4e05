#!/usr/bin/env bash
# Renders each of the ten report layouts for a pack of 60 scouts and 25
# adults with the values that are hard to print (long e-mail addresses,
# phones with an extension, double family names, a scout named in Arabic
# script, an award description holding emoji sequences, a den running over
# a page, an award description running over more than a page) to PDF, and
# each page of them to PNG, for a look at the printed form.
#
#   tools/render_reports.sh [build folder] [output folder]
#
# The pack is the one tst_reportLayouts checks (ReportFixture::fillPack);
# the PDFs are written by its printsWholeValuesOnEveryPage test. Needs
# pdftoppm (poppler-utils).
set -euo pipefail
build=${1:-build}
out=${2:-$build/report-pages}
test_exe="$build/tests/tst_reportLayouts"
if [ ! -x "$test_exe" ]; then
  echo "No $test_exe: build the project first." >&2
  exit 1
fi
mkdir -p "$out"
rm -f "$out"/*.pdf "$out"/*.png
REPORT_PDF_FOLDER="$(cd "$out" && pwd)" QT_QPA_PLATFORM=offscreen \
  "$test_exe" printsWholeValuesOnEveryPage >/dev/null
for pdf in "$out"/*.pdf; do
  pdftoppm -png -r 60 "$pdf" "${pdf%.pdf}"
done
for pdf in "$out"/*.pdf; do
  name=$(basename "${pdf%.pdf}")
  echo "$name: $(ls "$out"/"$name"-*.png | wc -l) page(s)"
done
