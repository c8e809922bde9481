#!/usr/bin/env bash
# The program as a user starts it, under a virtual X server, driven by
# keys and clicks from outside: settings (interval data, two levels), rows
# typed into both levels, F9, the picture saved, back, F9 and saved again
# (the two pictures must be identical), the picture copied (image/png and
# image/svg+xml on the X clipboard), the print dialog opened, both levels
# saved by F6 (their rows must be the rows typed), rows of several lines
# pasted with Ctrl+V into level 2 and saved again, quit.
#
#   tests/e2e/smoke.sh PATH/TO/velk
#
# Needs xvfb-run, xdotool and xclip (scripts/install-deps.sh installs them).
set -euo pipefail

velk=$(realpath "$1")
if [ -z "${SMOKE_INNER:-}" ]; then
  export SMOKE_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" bash "$0" "$velk"
fi

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
# A settings store of its own, never the user's.
export XDG_CONFIG_HOME=$work/config
export XDG_DATA_HOME=$work/data
unset QT_QPA_PLATFORM
# The tools read Japanese window names: they need a UTF-8 locale, and
# C.UTF-8 is on every Debian system.
export LC_ALL=C.UTF-8
# Under AddressSanitizer: the X keyboard library copies a string of known
# length with strndup, which strict string checks take for a read past its
# end; the check stays on for every other test.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS=${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}
fi

fail() {
  echo "smoke: $*" >&2
  xdotool search --onlyvisible --name . 2>/dev/null | while read -r w; do
    echo "  window $w: $(xdotool getwindowname "$w" 2>/dev/null)" >&2
  done
  exit 1
}

# The newest visible window of the program (windows are titled VELK0809);
# without a window manager the focus has to be put there by hand.
top_window() { xdotool search --onlyvisible --name '^VELK0809$' 2>/dev/null | tail -1; }
focus_top() {
  local w
  w=$(top_window)
  [ -n "$w" ] || fail "no window of the program"
  xdotool windowfocus --sync "$w" 2>/dev/null || true
}
keys() {
  focus_top
  xdotool key --delay 40 "$@"
  sleep 0.3
}
type_text() {
  focus_top
  xdotool type --delay 40 "$1"
}
# Clicks at a point of the newest window, in its own pixels.
click() {
  local w
  w=$(top_window)
  xdotool mousemove --window "$w" "$1" "$2" click 1
  sleep 0.3
}
wait_for() {  # a window whose name matches, within 10 s
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  fail "no window named $1"
}
window_count() { xdotool search --onlyvisible --name '^VELK0809$' 2>/dev/null | wc -l; }

# The program on a Japanese system: the clicks below land on the Japanese
# layout. Only the program gets the Japanese locale: the machine may lack
# it, and the tools would then fall back to one without Japanese.
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 LANGUAGE=ja "$velk" >"$work/velk.log" 2>&1 &
pid=$!
wait_for '^VELK0809$'
sleep 1

# Settings: 区間データ形式 (OptionD(4)), two levels (OptionL(1)), 設定完了.
# Places in twips at 96 dpi (15 twips a pixel); the levels' frame and the
# button stand 2160 below their first places, under the distributions.
click $(((5880 + 300) / 15)) $(((1200 + 1080 + 127) / 15))
click $(((3000 + 240 + 150) / 15)) $(((3720 + 2160 + 600 + 127) / 15))
click $(((7920 + 667) / 15)) $(((5400 + 2160 + 307) / 15))
sleep 0.5

# Level 1, then Tab and Right to the tab of level 2 (the entry box gets the
# focus back), level 2, back to level 1.
for v in 10 20 25; do type_text "$v"; keys Return Return Return; done
keys Tab Right
for v in 30 30 40 50; do type_text "$v"; keys Return Return Return; done
keys Tab Left

save_picture() {  # F9 on the data-entry screen, then 画面の保存 to $1
  keys F9
  sleep 1
  # The plot window opens with the focus on 再描画実行; Tab to 画面の保存.
  keys Tab space
  wait_for '^VELK0809$'
  sleep 0.5
  type_text "$work/$1"
  keys Return
  sleep 0.5
  [ -s "$work/$1" ] || fail "picture $1 not written"
}
back_to_data_entry() {
  keys Escape
  sleep 0.5
}

save_picture first.bmp
back_to_data_entry
save_picture second.bmp
cmp -s first.bmp second.bmp || fail "the second plot of the same data differs from the first"

# 図をコピー(&C).
keys ctrl+c
targets=$(xclip -selection clipboard -t TARGETS -o 2>/dev/null || true)
grep -qx 'image/png' <<<"$targets" || fail "no image/png on the clipboard: $targets"
grep -qx 'image/svg+xml' <<<"$targets" || fail "no image/svg+xml on the clipboard"
xclip -selection clipboard -t image/svg+xml -o >"$work/copied.svg" 2>/dev/null || true
grep -q '<svg' "$work/copied.svg" || fail "the SVG on the clipboard is no SVG"

# 印刷(&P) opens the print dialog; Escape closes it.
keys alt+f p
sleep 1
# xdotool's own name search cannot read a Japanese title (Qt's dialogs are
# in Japanese here): the names are compared as getwindowname gives them.
shown_named() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [[ "$(xdotool getwindowname "$w" 2>/dev/null)" =~ $1 ]] && return 0
  done
  return 1
}
shown_named '^(印刷|Print)$' || fail "印刷(&P) opened no print dialog"
xdotool key Escape
sleep 0.5

back_to_data_entry
[ "$(window_count)" -ge 1 ] || fail "no window after the plot window closed"

# Both levels as the user typed them, saved by F6 (a name without a period
# gets .DAT).
keys F6
sleep 0.5
type_text level1
keys Return
keys Tab Right
keys F6
sleep 0.5
type_text level2
keys Return
rows() { tail -n +2 "$1" | tr -d '\r' | cut -d, -f1,2 | tr '\n' ' '; }
[ "$(rows level1.DAT)" = "10,1 20,1 25,1 " ] || fail "level 1 reads $(rows level1.DAT)"
[ "$(rows level2.DAT)" = "30,1 30,1 40,1 50,1 " ] || fail "level 2 reads $(rows level2.DAT)"

# Ctrl+V with lines copied from a spreadsheet (LF and CR LF line ends):
# after the question (OK), the rows come after level 2's last one; saved
# again by F6.
printf '60\t1\tx\n70\t2\tA\r\n80\t1\to\r\n' | xclip -selection clipboard
sleep 0.3
keys ctrl+v
sleep 0.5
keys Return
sleep 0.3
keys F6
sleep 0.5
type_text level2b
keys Return
[ "$(rows level2b.DAT)" = "30,1 30,1 40,1 50,1 60,1 70,2 80,1 " ] || fail "level 2 after the paste reads $(rows level2b.DAT)"

# F10 and OK: the program ends.
keys F10
sleep 0.5
keys Return
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after F10 and OK"
wait "$pid" || fail "the program ended with status $?"
echo "smoke: ok"
