# A desktop for end-to-end runs of mensuratrix, sourced by the xvfb-* scripts: Xvfb on a display
# it picks itself, openbox, optionally Debian's trayer (tools/xdesktop.bash), and the program
# started in a scratch folder with the given catalogue and state file. Everything started here
# is ended by the EXIT trap, newest first.
#   desktop_start [tray]      DISPLAY is exported
#   program_start DIR         starts the program in DIR (ConvData.Dat and ConvStat.Dat there);
#                             $app is its pid, its output goes to DIR/app.log
#   main_window               the id of the visible converter window
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xdesktop.bash"
title="The Mensuratrix"
work=$(mktemp -d)
pids=()
desktop_cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill -CONT "${pids[i]}" 2>/dev/null
    kill "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  xdesktop_stop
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

desktop_start() {
  if [ "${1:-}" = tray ]; then
    xdesktop_start --wm --tray || fail "no desktop"
  else
    xdesktop_start --wm || fail "no desktop"
  fi
  unset QT_QPA_PLATFORM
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
