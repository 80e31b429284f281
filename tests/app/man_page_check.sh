#!/usr/bin/env bash
# Every option and every report name that `mirevane-report --help` prints must
# be described in the manual page: each option as an item of its OPTIONS
# section, each report as an item of its REPORTS section. The names come from the program's own --help
# at run time; a word of it is a report when the program takes it as one.
#   man_page_check.sh MIREVANE_REPORT MANUAL_PAGE
set -euo pipefail
program=$1 page=$2

help=$("$program" --help)

# The headings of the items (the line after each ".TP") of one section of
# the page, without roff's escapes: "\-" is a minus, "\fB" a font change.
items() {
  sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page" |
    awk -v name="$1" '/^\.SH/ { inside = ($0 ~ "^\\.SH \"?" name "\"?$"); next }
                      inside && heading { print; heading = 0 }
                      inside && /^\.TP/ { heading = 1 }'
}
options_text=$(items OPTIONS)
reports_text=$(items REPORTS)
mentions() {  # TEXT WORD: WORD stands alone in TEXT
  grep -q -E -e "(^|[^a-z0-9-])$2([^a-z0-9-]|\$)" <<<"$1"
}

missing=()
options=$(grep -o -E -e '(^|[^a-z0-9-])--?[a-z][a-z0-9-]*' <<<"$help" | sed 's/^[^-]*//' | sort -u)
[ -n "$options" ] || { echo "man_page_check: no option found in --help" >&2; exit 1; }
for option in $options; do
  mentions "$options_text" "$option" || missing+=("option $option")
done

# A word that is no report is wrong usage (status 2) before any file is read;
# a report name gets as far as the missing rules file (status 1).
nowhere=$(mktemp -d)
trap 'rm -rf "$nowhere"' EXIT
reports=()
for word in $(grep -o -E -e '(^|[^a-z0-9-])[a-z][a-z0-9_]*' <<<"$help" | sed 's/^[^a-z]*//' | sort -u); do
  set +e
  HOME=$nowhere XDG_CONFIG_HOME=$nowhere CIV3_HOME=$nowhere \
    "$program" --rules "$nowhere/none.bic" --save "$nowhere/none.sav" "$word" >/dev/null 2>&1
  status=$?
  set -e
  [ "$status" = 2 ] || reports+=("$word")
done
[ ${#reports[@]} -gt 0 ] || { echo "man_page_check: no report name found in --help" >&2; exit 1; }
for report in "${reports[@]}"; do
  mentions "$reports_text" "$report" || missing+=("report $report")
done

if [ ${#missing[@]} -gt 0 ]; then
  for name in "${missing[@]}"; do echo "man_page_check: $name is not described in $page" >&2; done
  exit 1
fi
echo "man_page_check: $(wc -w <<<"$options") options and ${#reports[@]} reports of --help are in $(basename "$page")"
