# A private X desktop for the scripts that run programs on one (tests and benchmarks), sourced:
#   source tools/xdesktop.bash
#   xdesktop_start [--screen WxHxD] [--wm] [--tray]
#       Xvfb on a display it picks itself (-displayfd, so that runs side by side never clash;
#       -noreset, so that the server does not start over whenever its last client leaves and
#       the next program's connect waits for that), DISPLAY exported, WAYLAND_DISPLAY unset;
#       --wm adds openbox, --tray Debian's trayer as the notification area. Returns once each
#       is ready, fails (with a message) when one does not come up.
#   xdesktop_launch [--screen WxHxD] ... xdesktop_ready [--wm] [--tray]
#       the same in two steps, for a script with other work to do while the server starts
#   xdesktop_tray        starts trayer again (after xdesktop_stop_tray), $xdesktop_tray_pid
#   xdesktop_stop_tray   ends trayer, as a user's tray host may end
#   xdesktop_stop        ends trayer, openbox and Xvfb, in that order
# xdesktop_via (an array, empty by default) is put before Xvfb's command, for instance
# (taskset -c 0). The EXIT trap calls xdesktop_stop; a script with its own trap calls it there,
# after ending the programs it started on the display.

xdesktop_via=(${xdesktop_via[@]+"${xdesktop_via[@]}"})
xdesktop_xvfb_pid=
xdesktop_wm_pid=
xdesktop_tray_pid=
xdesktop_display_file=

xdesktop_poll() { # polls a condition for up to about ten seconds
  local _
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

xdesktop_fail() {
  echo "$(basename "$0"): $*" >&2
  return 1
}

xdesktop_end() { # pid: ended and reaped
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

xdesktop_launch() {
  local screen=1024x768x24
  while [ $# -gt 0 ]; do
    case $1 in
    --screen) screen=$2; shift 2 ;;
    *) shift ;;
    esac
  done
  xdesktop_display_file=$(mktemp)
  "${xdesktop_via[@]}" Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp \
    3>"$xdesktop_display_file" >/dev/null 2>&1 &
  xdesktop_xvfb_pid=$!
}

xdesktop_wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

xdesktop_tray() {
  trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel \
    --height 32 >/dev/null 2>&1 &
  xdesktop_tray_pid=$!
  xdesktop_poll xdotool search --class trayer >/dev/null || xdesktop_fail "trayer did not start"
}

xdesktop_stop_tray() {
  xdesktop_end "$xdesktop_tray_pid"
  xdesktop_tray_pid=
}

xdesktop_ready() {
  local wm= tray=
  while [ $# -gt 0 ]; do
    case $1 in
    --wm) wm=1 ;;
    --tray) tray=1 ;;
    esac
    shift
  done
  xdesktop_poll test -s "$xdesktop_display_file" || xdesktop_fail "Xvfb did not start" || return 1
  DISPLAY=:$(head -n1 "$xdesktop_display_file")
  export DISPLAY
  unset WAYLAND_DISPLAY
  if [ -n "$wm" ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    xdesktop_wm_pid=$!
    xdesktop_poll xdesktop_wm_running || xdesktop_fail "openbox did not start" || return 1
  fi
  if [ -n "$tray" ]; then
    xdesktop_tray || return 1
  fi
  return 0
}

xdesktop_start() {
  xdesktop_launch "$@"
  xdesktop_ready "$@"
}

xdesktop_stop() {
  xdesktop_stop_tray
  xdesktop_end "$xdesktop_wm_pid"
  xdesktop_wm_pid=
  xdesktop_end "$xdesktop_xvfb_pid"
  xdesktop_xvfb_pid=
  [ -n "$xdesktop_display_file" ] && rm -f "$xdesktop_display_file"
  xdesktop_display_file=
  return 0
}

trap xdesktop_stop EXIT
