#!/usr/bin/env bash
# The station beyond one machine, set up as the README shows: korvoxa (the demo station,
# headless on the null output) feeds an Icecast master's /live; /live falls back to /loop,
# fed by a loop on the server, and comes back when the station does (fallback-override);
# a second Icecast relays /live. A listener of the relay hears the station; with the
# station killed it stays connected and hears the loop; with the station started again it
# hears the station again. Its bytes never stop coming.
#
#   test_relay_fallback.sh KORVOXA
set -euo pipefail
korvoxa=$(realpath "${1:?usage: test_relay_fallback.sh KORVOXA}")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
helpers="$here/icecast_helpers.py"

work=$(mktemp -d)
chmod 755 "$work"  # icecast2 drops root for nobody, who must reach its logs
helper_pids=()
icecast_pids=()

# shellcheck source=../../scripts/station-run.sh
source "$root/scripts/station-run.sh"
cleanup() {
  station_kill
  for p in "${helper_pids[@]}" "${icecast_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- listener (seconds, bytes, longest wait, heard):" >&2
  tail -n 20 "$work/heard.log" >&2 || true
  echo "--- station output:" >&2
  tail -n 20 "$errlog" >&2 || true
  for name in master relay; do
    echo "--- $name error log:" >&2
    tail -n 15 "$work/$name/log/error.log" >&2 || true
  done
  exit 1
}

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
master_port=$(free_port)
relay_port=$(free_port)
password="source-$RANDOM$RANDOM"

# name port, and the server's own part on stdin.
icecast_config() {
  local name=$1 port=$2 owner=""
  mkdir -p "$work/$name/log"
  chmod 777 "$work/$name/log"
  ((EUID != 0)) || owner="<changeowner><user>nobody</user><group>nogroup</group></changeowner>"
  cat >"$work/$name/icecast.xml" <<XML
<icecast>
  <location>test</location><admin>test@localhost</admin>
  <limits><clients>20</clients><sources>4</sources><source-timeout>10</source-timeout></limits>
  <authentication><source-password>$password</source-password>
    <relay-password>$password</relay-password>
    <admin-user>admin</admin-user><admin-password>admin-$password</admin-password></authentication>
  <hostname>127.0.0.1</hostname>
  <listen-socket><port>$port</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <fileserve>1</fileserve>
  <paths><basedir>$work/$name</basedir><logdir>$work/$name/log</logdir>
    <webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>
  <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>3</loglevel></logging>
  <security><chroot>0</chroot>$owner</security>
$(cat)
</icecast>
XML
  icecast2 -c "$work/$name/icecast.xml" >>"$work/$name/log/stdout.log" 2>&1 &
  icecast_pids+=($!)
}

# Waits until URL's status lists MOUNT as a source; fails after $3 seconds.
wait_mount() {
  local port=$1 mount=$2 limit=$3 start=$SECONDS
  until python3 - "$port" "$mount" <<'PY' 2>/dev/null; do
import json, sys, urllib.parse, urllib.request
port, mount = sys.argv[1], sys.argv[2]
stats = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/status-json.xsl", timeout=1))["icestats"]
sources = stats.get("source", [])
sources = sources if isinstance(sources, list) else [sources]
sys.exit(0 if any(urllib.parse.urlparse(s.get("listenurl", "")).path == mount for s in sources) else 1)
PY
    ((SECONDS - start < limit)) || fail "$mount never came up on port $port"
    sleep 0.2
  done
}

# Waits until the server on port $1 answers; fails after $2 seconds.
wait_up() {
  local start=$SECONDS
  until python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$1/status-json.xsl', timeout=1)" 2>/dev/null; do
    ((SECONDS - start < $2)) || fail "the server on port $1 does not answer"
    sleep 0.2
  done
}

# Waits until the listener has heard WHAT for two half seconds running after line $1;
# prints the line count then, or fails after $3 seconds.
wait_heard() {
  local from=$1 what=$2 limit=$3 start=$SECONDS
  while :; do
    if tail -n +"$((from + 1))" "$work/heard.log" | awk -v w="$what" '$4 == w { if (++run == 2) f = 1; next } { run = 0 } END { exit !f }'; then
      wc -l <"$work/heard.log"
      return 0
    fi
    ((SECONDS - start < limit)) || fail "the listener did not hear $what within $limit s"
    kill -0 "${helper_pids[1]}" 2>/dev/null || fail "the listener is gone"
    sleep 0.2
  done
}
heard_lines() { wc -l <"$work/heard.log"; }

# The master: the station's /live, falling back to the loop while the station is away
# and taking its listeners back when it returns.
icecast_config master "$master_port" <<XML
  <mount type="normal"><mount-name>/live</mount-name>
    <fallback-mount>/loop</fallback-mount><fallback-override>1</fallback-override></mount>
XML
# The loop on the server: a 1 kHz tone, MP3 at the station's rate and bit rate.
sox -q -n -r 44100 -c 2 "$work/loop.wav" synth 4 sine 1000 gain -6
lame --quiet -b 128 "$work/loop.wav" "$work/loop.mp3"
wait_up "$master_port" 20
python3 "$helpers" source --port "$master_port" --mount /loop --password "$password" --file "$work/loop.mp3" \
  >"$work/source.log" 2>&1 &
helper_pids+=($!)
wait_mount "$master_port" /loop 20

# The relay: /live of the master, pulled all the time.
icecast_config relay "$relay_port" <<XML
  <relay><server>127.0.0.1</server><port>$master_port</port><mount>/live</mount>
    <local-mount>/live</local-mount><on-demand>0</on-demand><relay-shoutcast-metadata>1</relay-shoutcast-metadata></relay>
XML
wait_mount "$relay_port" /live 30

# A listener of the relay: the loop while the station is not there yet.
touch "$work/heard.log"
python3 "$helpers" listen --url "http://127.0.0.1:$relay_port/live" --log "$work/heard.log" --tone 1000 \
  >"$work/listener.log" 2>&1 &
helper_pids+=($!)
wait_heard 0 tone 20 >/dev/null
echo "listener on the relay hears the loop"

# The station, streaming to the master.
"$root/scripts/make-demo" "$work/demo" >/dev/null
station="$work/demo/station"
driveC="$work/demo/drive_c"
config="$work/demo/config"
runtime="$work/runtime"
errlog="$work/station.log"
mkdir -p "$runtime"
chmod 700 "$runtime"
cat >>"$config/Quillmore/KORVO XA.ini" <<INI
Stream%20Enabled=1
Stream%20Host=127.0.0.1
Stream%20Port=$master_port
Stream%20Password=$password
Stream%20Name=KORVO XA demo
INI

t0=$SECONDS
station_start
at=$(wait_heard "$(heard_lines)" music 60)
echo "listener hears the station $((SECONDS - t0)) s after its start"
grep -q '"APP","Stream Connected","127.0.0.1:'"$master_port"'/live"' "$station/korvolog.dat" ||
  fail "no \"Stream Connected\" entry in the play log"

t0=$SECONDS
station_kill
at=$(wait_heard "$at" tone 30)
echo "station killed: the listener hears the loop after $((SECONDS - t0)) s"

t0=$SECONDS
station_start
at=$(wait_heard "$at" music 60)
echo "station started again: the listener hears it after $((SECONDS - t0)) s"

kill -0 "${helper_pids[1]}" 2>/dev/null || fail "the listener lost its connection"
read -r seconds bytes longest _ < <(tail -n 1 "$work/heard.log")
awk -v l="$longest" 'BEGIN { exit !(l < 2.0) }' || fail "the relay's bytes stopped for $longest s"
grep -q "$password" "$errlog" "$station/korvolog.dat" && fail "the password is in the station's output or log"
echo "the listener stayed connected: $bytes bytes in $seconds s, never more than $longest s without any"
echo "PASS"
