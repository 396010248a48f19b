# A desktop for end-to-end runs of mensuratrix, sourced by the xvfb-* scripts: Xvfb on a display
# it picks itself (-displayfd), openbox, optionally Debian's trayer, and the program started in
# a scratch folder with the given catalogue and state file. Everything started here is ended by
# the EXIT trap, newest first.
#   desktop_start [tray]      DISPLAY is exported
#   program_start DIR         starts the program in DIR (ConvData.Dat and ConvStat.Dat there);
#                             $app is its pid, its output goes to DIR/app.log
#   main_window               the id of the visible converter window
title="The Mensuratrix"
work=$(mktemp -d)
pids=()
desktop_cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill -CONT "${pids[i]}" 2>/dev/null
    kill "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$work"
}
trap desktop_cleanup EXIT
fail() {
  echo "$(basename "$0"): $*" >&2
  for log in "$work"/*/app.log; do
    [ -f "$log" ] && sed 's/^/  app: /' "$log" >&2
  done
  exit 1
}
# Polls a condition for up to about five seconds.
wait_for() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
visible() { xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; }
main_window() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

desktop_start() {
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
    >/dev/null 2>&1 &
  pids+=("$!")
  wait_for test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=:$(head -n1 "$work/display")
  export DISPLAY
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  openbox >/dev/null 2>&1 &
  pids+=("$!")
  wait_for wm_running || fail "openbox did not start"
  if [ "${1:-}" = tray ]; then
    trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel \
      --height 32 >/dev/null 2>&1 &
    pids+=("$!")
    wait_for xdotool search --class trayer >/dev/null || fail "trayer did not start"
  fi
}

program_start() { # the program with folder $1 as its data folder
  (cd "$1" && exec "$exe" --data-dir "$1") >"$1/app.log" 2>&1 &
  app=$!
  pids+=("$app")
}

# Waits up to about ten seconds for the program to end; its status is in $status.
program_wait() {
  for _ in $(seq 200); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$app" 2>/dev/null && return 1
  wait "$app"
  status=$?
  return 0
}
