# Shared by the desktop scripts: a scratch folder removed at the end with every process the
# script started, a fresh user's environment, a desktop on Xvfb with a window manager (openbox)
# and a tray host (trayer), and the program started and ended as a user would.
#   . session.sh NAME     (NAME prefixes the messages)
set -uo pipefail
mx_name=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xdesktop.bash"
title="The Mensuratrix"
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  xdesktop_stop
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$mx_name: $*" >&2
  [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log" >&2
  exit 1
}
wait_for() { # polls a condition for up to about five seconds
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# A new user: a fresh home, nothing of ours on the PATH unless the script adds it, a runtime
# folder, and a browser that only notes what it was asked to open.
home=$work/${home_name:-home}
mkdir -p "$home" "$work/bin"
mkdir -m 700 "$work/runtime"
fake_browser() {
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
}
user_path="$work/bin:/usr/bin:/bin"
user_env() { # sets run_env to the environment of a program the user's session starts
  run_env=(env -i HOME="$home" PATH="$user_path" LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/runtime")
  [ -n "${DISPLAY:-}" ] && run_env+=(DISPLAY="$DISPLAY")
  [ -n "${BROWSER:-}" ] && run_env+=(BROWSER="$BROWSER")
}
data=$home/.config/mensuratrix

install_to() { # install_to PREFIX: cmake --install of the build
  cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
}

desktop_session() { # Xvfb, openbox and trayer (tools/xdesktop.bash); exports DISPLAY
  xdesktop_start --wm --tray || fail "no desktop"
  tray=$xdesktop_tray_pid
}
start_tray() { # trayer again, after the script ended $tray
  xdesktop_tray || fail "no tray host"
  tray=$xdesktop_tray_pid
}

window() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1; }
visible() { [ -n "$(window)" ]; }
mapped_or_not() { xdotool search --name "^$title\$" 2>/dev/null | head -n1; }
exists() { [ -n "$(mapped_or_not)" ]; }
start_command() { # start_command WORDS...: the program, from the home folder as a menu does
  user_env
  (cd "$home" && exec "${run_env[@]}" "$@") >"$work/app.log" 2>&1 &
  app=$!
  pids+=("$app")
}
ended() { ! kill -0 "$app" 2>/dev/null; }
status_of_app() { # waits for the program's end; its status
  wait_for ended || fail "the program did not end"
  wait "$app"
  local status=$?
  unset 'pids[${#pids[@]}-1]'
  return $status
}
# The program by its process: the pid of the installed mensuratrix running for this home.
program_pid() {
  local p
  for p in $(pgrep -x mensuratrix); do
    if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "HOME=$home"; then
      echo "$p"
      return 0
    fi
  done
  return 1
}
