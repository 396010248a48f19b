# A Wine prefix of the caller's own while it runs, for scripts that run programs under Wine side
# by side (tests), sourced:
#   source tools/wine-pool.bash
#   wine_pool_take    exports MX_WINEPREFIX and WINEPREFIX: a prefix no other run uses until
#                     this script ends
# The prefixes are copies of the prepared $MX_WINEPREFIX (default build/wineprefix, made by
# tools/wine-run on first use) kept in a pool beside it ($MX_WINEPREFIX.runs/N), each held by a
# lock on file descriptor 8 until the process ends. So no two runs share a wineserver, a clipboard
# or a Temp folder, and a run may end every process of its prefix (wineserver -k) without
# ending another's.

wine_pool_take() {
  local root base pool slot i prefix
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  base=${MX_WINEPREFIX:-$root/build/wineprefix}
  MX_WINEPREFIX=$base "$root/tools/wine-run" --prepare || return 1
  pool=$base.runs
  mkdir -p "$pool"
  slot=
  for i in $(seq 64); do
    exec 8>"$pool/$i.lock"
    if flock -n 8; then
      slot=$i
      break
    fi
    exec 8>&-
  done
  if [ -z "$slot" ]; then
    slot=1
    exec 8>"$pool/$slot.lock"
    flock 8
  fi
  prefix=$pool/$slot
  if [ ! -f "$prefix/.mx-ready" ]; then
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # The DLLs of the system folder are only ever read: hard links spare half a gigabyte a copy.
    # Programs that run in the prepared prefix itself (the core tests) may be writing its Temp
    # folders meanwhile: their files are no part of a new prefix, and one that changes or goes
    # under the copy is no reason to fail it (tar's status 1 says only that).
    local status
    tar -C "$base" --exclude=./.mx-ready --exclude=./drive_c/windows/system32 \
      --exclude='./drive_c/users/*/Temp/*' --warning=no-file-changed --warning=no-file-removed \
      --ignore-failed-read -cf - . | tar -C "$prefix" -xf -
    status=("${PIPESTATUS[@]}")
    if [ "${status[0]}" -gt 1 ] || [ "${status[1]}" -ne 0 ] ||
      ! cp -al "$base/drive_c/windows/system32" "$prefix/drive_c/windows/system32" ||
      ! touch "$prefix/.mx-ready"; then
      echo "$(basename "$0"): cannot copy the Wine prefix $base to $prefix" >&2
      rm -rf "$prefix"
      return 1
    fi
  fi
  export MX_WINEPREFIX=$prefix WINEPREFIX=$prefix
}
