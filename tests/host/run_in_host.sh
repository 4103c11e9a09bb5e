#!/usr/bin/env bash
# Runs a session script of this folder in Ardour's headless Lua session tool
# on the dummy audio backend, with the plug-in module it names:
#
#   run_in_host.sh <script.lua> <module.so> [--copy] [script args...]
#
# The host's configuration, scan cache, helper scripts and session live in a
# temporary folder that is removed afterwards, so nothing of the user's own
# host set-up is read or written. With --copy the module is copied into that
# folder first (the tests use this, so the user's ~/.vst stays untouched);
# otherwise it is used where it is. The script gets the module's absolute path
# and a fresh session folder, then the remaining arguments. KEEP_HOST_WORK=1
# keeps the temporary folder (session, scan cache, host log) for a look.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
[ $# -ge 2 ] || { echo "usage: $0 <script.lua> <module.so> [--copy] [args...]" >&2; exit 2; }
script="$1"; module="$2"; shift 2
copy=0
if [ "${1:-}" = "--copy" ]; then copy=1; shift; fi

ardour_libs=/usr/lib/ardour7
scanner="$ardour_libs/ardour-vst-scanner"
for tool in ardour7-lua "$scanner"; do
  command -v "$tool" > /dev/null || { echo "run_in_host: $tool is missing (Debian package ardour)" >&2; exit 1; }
done
[ -f "$module" ] || { echo "run_in_host: no plug-in module at $module" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tidewell-host.XXXXXX")"
trap '[ -n "${KEEP_HOST_WORK:-}" ] || rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$XDG_CONFIG_HOME/ardour7/scripts" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
cp "$here/tidewell_capture.lua" "$here/tidewell_notes.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"

if [ "$copy" -eq 1 ]; then
  mkdir -p "$work/vst"
  cp "$module" "$work/vst/Tidewell.so"
  module="$work/vst/Tidewell.so"
fi
module="$(cd "$(dirname "$module")" && pwd)/$(basename "$module")"

# The host lists only plug-ins in its scan cache, and trusts an entry only when
# its time stamp, kept in whole seconds, is later than the module's: a module
# built or copied just now is dated two seconds back before it is scanned.
latest=$(( $(date +%s) - 2 ))
[ "$(stat -c %Y "$module")" -le "$latest" ] || touch -m -d "@$latest" "$module"
export LXVST_PATH="$(dirname "$module")"
unset VST_PATH LADSPA_PATH LV2_PATH VST3_PATH
LD_LIBRARY_PATH="$ardour_libs" "$scanner" -q -f "$module" \
  || { echo "run_in_host: the host's scanner could not load $module" >&2; exit 1; }

export TIDEWELL_HOST_SCRIPTS="$here"
log="$work/host.log"
status=0
timeout --kill-after=10 180 ardour7-lua "$here/$script" "$module" "$work/session" "$@" > "$log" 2>&1 || status=$?
# Show the script's lines and any error, without the host's routine chatter
# (the dummy backend has no ALSA sequencer; automation of the parameters the
# plug-in marks as not automatable is ignored on reload, as it should be).
grep -v -E -e "^(\[WARNING\]: )?(Butler drops pool trash|Falling back to Reasonable Synth)" \
  -e "Ignored automation data for non-automatable parameter|^ALSA lib seq_hw|^Do \*not\* Emulate VST Bypass" \
  -e "^lua/unknown direct dispatch" "$log" || true
[ -z "$(tail -c 1 "$log")" ] || echo
if [ "$status" -ne 0 ]; then
  echo "run_in_host: the host exited with status $status" >&2
  exit 1
fi
# A Lua error inside the tool does not always reach its exit status.
tail -n 5 "$log" | grep -q -E "^(PASS|DONE)$" || { echo "run_in_host: $script did not finish" >&2; exit 1; }
