#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), starts the local stand-in service with
# its demo data on a loopback port, and starts the launcher pointed at it; the
# launcher checks the client and starts it ("orbel shell"). When the client
# closes, the service is stopped: no process of the run is left behind.
#   scripts/run.sh                  set up, build, run
#   scripts/run.sh --no-setup       run what is built already
#   scripts/run.sh --second-client  while a run is going (from another
#                                   terminal): one more client, through the
#                                   launcher, against that run's service, to
#                                   sign in as another account
# VUX_BUILD names another build folder (default: build/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
setup=1
second=0
for option in "$@"; do
  case "$option" in
    --no-setup) setup=0 ;;
    --second-client) second=1; setup=0 ;;
    *) echo "run.sh: unknown option $option" >&2; exit 2 ;;
  esac
done
# Where a run leaves its service's address and process for --second-client.
run_dir="${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}}/quellmark-run-$(id -u)"

# One run at a time: the client of a second run would only bring the first
# run's client forward, and its end would take the first run's address away
# from --second-client.
running=$(cat "$run_dir/service.pid" 2>/dev/null || true)
if [ "$second" = 0 ] && [ -n "$running" ] && kill -0 "$running" 2>/dev/null; then
  echo "run.sh: a run is going already, its service at $(cat "$run_dir/address" 2>/dev/null); use its client, or scripts/run.sh --second-client for another account" >&2
  exit 1
fi

[ "$setup" = 0 ] || bash "$here/scripts/setup.sh"
bin="${VUX_BUILD:-$here/build}/bin"
for program in quellmark_service tessin orbel; do
  [ -x "$bin/$program" ] || { echo "run.sh: $bin/$program is not built" >&2; exit 1; }
done
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display to show the client on (set DISPLAY, or QT_QPA_PLATFORM)" >&2
  exit 1
fi

work=$(mktemp -d)
service_pid=""
stop() {
  if [ -n "$service_pid" ]; then
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
    if [ "$(cat "$run_dir/service.pid" 2>/dev/null)" = "$service_pid" ]; then
      rm -f "$run_dir/address" "$run_dir/service.pid"
      rmdir "$run_dir" 2>/dev/null || true
    fi
  fi
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

if [ "$second" = 1 ]; then
  address=$(cat "$run_dir/address" 2>/dev/null || true)
  running=$(cat "$run_dir/service.pid" 2>/dev/null || true)
  if [ -z "$address" ] || [ -z "$running" ] || ! kill -0 "$running" 2>/dev/null; then
    echo "run.sh: no run is going; start scripts/run.sh first, then this from another terminal" >&2
    exit 1
  fi
  # A client finds a running one by a lock and a local socket in its
  # temporary folder and keeps its settings and files in the XDG folders:
  # with folders of its own this one is a second instance, not a call to
  # bring the first forward, and it remembers its own user name.
  mkdir -p "$work/tmp" "$work/config" "$work/data"
  echo "Second client against $address. Log on as ruth@quellmark.com with the password ruth1234."
  TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    QUELLMARK_SERVICE="$address" "$bin/tessin" 2>&1 | cat
  exit 0
fi

# The service serves the very client it was built with, so the launcher's
# upgrade check finds it current and starts it as it is.
"$bin/quellmark_service" --client "$bin/orbel" --auto-activate 0 >"$work/address" 2>"$work/service.log" &
service_pid=$!
for _ in $(seq 100); do
  [ -s "$work/address" ] && break
  kill -0 "$service_pid" 2>/dev/null || { cat "$work/service.log" >&2; exit 1; }
  sleep 0.1
done
address=$(head -n 1 "$work/address")
[ -n "$address" ] || { echo "run.sh: the service did not start" >&2; exit 1; }
mkdir -p "$run_dir"
echo "$address" >"$run_dir/address"
echo "$service_pid" >"$run_dir/service.pid"
echo "Local service at $address. Log on as demo@quellmark.com with the password demo1234."
echo "For a second account against this service: scripts/run.sh --second-client from another terminal."

# The launcher hands its output on to the client it starts, so this pipe
# stays open until the client, too, has ended.
QUELLMARK_SERVICE="$address" "$bin/tessin" 2>&1 | cat
