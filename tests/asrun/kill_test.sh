#!/usr/bin/env bash
# The as-run log of the real station killed with SIGKILL in the middle of an advert block.
#
#   kill_test.sh KORVOXA SCRIPTS_DIR
#
# A station of short clips (sox, lame) started as ensure play leaves one (songs, adverts
# and ensure play on) with an advert block of three spots due two minutes after the next
# whole minute. Once the block's second spot is on air the station is killed. Then:
#   - the day's as-run file holds only whole lines, each ending in its line end;
#   - every "CLP" and "ADV" entry of the play log has its as-run line (or, for the clips on
#     air at the kill, its line in the on-air file) with the same path and category and a
#     time on air in the entry's second; the spots carry their block and spot code;
#   - started again, the station turns the clips it was killed with into lines of their
#     own (ended "cut", length unknown) and carries on writing; a spot of the block that
#     airs after the restart still carries its block, and no spot that aired before the
#     kill airs again.
# Exits non-zero on any failure. Bounded: about three minutes at most.
set -euo pipefail
korvoxa=$(realpath "${1:?usage: kill_test.sh KORVOXA SCRIPTS_DIR}")
scripts=$(realpath "${2:?usage: kill_test.sh KORVOXA SCRIPTS_DIR}")
command -v sox >/dev/null && command -v lame >/dev/null || { echo "kill_test: needs sox and lame" >&2; exit 2; }

# shellcheck source=../../scripts/station-run.sh
source "$scripts/station-run.sh"
work=$(mktemp -d)
cleanup() {
  station_kill
  [[ -n "${KORVO_KEEP_TEST:-}" ]] || rm -rf "$work"
}
trap cleanup EXIT
station="$work/station"
driveC="$work/drive_c"
config="$work/config"
runtime="$work/runtime"
errlog="$work/stderr.log"
mkdir -p "$station/Music" "$station/Prglists" "$driveC/Adverts" "$config/Quillmore" "$runtime"
chmod 700 "$runtime"

mp3() {  # path seconds synth...
  local path=$1 secs=$2
  shift 2
  sox -V1 -n -r 44100 -c 1 -t wav - synth "$secs" "$@" gain -9 | lame --quiet -q 9 -m m -b 48 - "$path"
}
songs=()
for i in 1 2 3 4 5 6; do
  mp3 "$station/Music/Song $i, \"take $i\".mp3" 9 sine $((200 + 40 * i)) sine $((300 + 60 * i))
  songs+=("$station/Music/Song $i, \"take $i\".mp3")
done
for code in LOGO1-1 LOGO1-2 LOGO1-3; do mp3 "$driveC/Adverts/$code.MP3" 5 square $((500 + ${code: -1} * 110)); done

{
  printf '"Tevro Play List - Version 2.0"\r\n"Date: "\r\n"Owner: KORVO XA user"\r\n"Clips: %d"\r\n' "${#songs[@]}"
  printf '"Duration: 00:00:54:00"\r\n"Style: "\r\n"Description: Created By KORVO XA"\r\n"Date to play: "\r\n'
  printf '"Time to play: "\r\n'
  for s in "${songs[@]}"; do printf '"00:00:09:00%s"\r\n' "$s"; done
} >"$driveC/KORVOPRL.tmp"
printf '"ADVS","1","0","1","2","0","10","1","1","0","0","0","0","0","0"\r\n"DEF1","3","0","1","2","0","10","46","1","95","0","0","0","0","0"\r\n' \
  >"$station/MxStyles.txt"
printf 'Directory created by KORVO xa\r\n' >"$driveC/Adverts/korvodir.txt"
printf '[General]\nFPS=30\nKeep%%20Play%%20Log=1\nDef%%20Mix%%20Style=DEF1\n' >"$config/Quillmore/KORVO XA.ini"

# The block goes in at the first whole minute at least 15 s away.
now=$(date +%s)
insert_at=$(((now + 15 + 59) / 60 * 60))
block=$(date -d "@$((insert_at + 120))" +%H:%M)
{
  printf '"Spotwright0116 Play List of: %s"\r\n' "$(date +%d/%m/%Y)"
  printf '"%s   LOGO1-1   MORNING SPOT"\r\n"%s   LOGO1-2   TYRES, "FAST" FIT"\r\n' "$block" "$block"
  printf '"%s   LOGO1-3   NOON NEWS"\r\n' "$block"
} >"$driveC/KORVOEPL.tmp"
echo "kill_test: block $block goes in at $(date -d "@$insert_at" +%T)"

adverts_on_air() {
  local n
  n=$(grep -c '","ADV","' "$station/korvolog.dat" 2>/dev/null) || true
  echo "${n:-0}"
}

# Waits until the command succeeds; fails when the station dies or at the deadline
# (a date +%s), saying what never happened.
wait_for() {  # deadline what command...
  local deadline=$1 what=$2
  shift 2
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || { echo "kill_test: the station died"; tail -20 "$errlog"; exit 1; }
    (($(date +%s) < deadline)) || { echo "kill_test: $what"; exit 1; }
    sleep 0.2
  done
}
second_spot_on_air() { (($(adverts_on_air) >= 2)); }
spot_on_air_since() { tail -n +"$(($1 + 1))" "$station/korvolog.dat" | grep -q '","ADV","'; }

station_start
wait_for $((insert_at + 90)) "the block's second spot never went on air" second_spot_on_air
sleep 1.5
station_kill
before=$(log_lines)
cp "$station/korvolog.dat" "$work/log-at-kill"
cat "$station"/asrun-????-??-??.csv >"$work/asrun-at-kill" 2>/dev/null || :
cp "$station/asrun-onair.csv" "$work/onair-at-kill" 2>/dev/null || : >"$work/onair-at-kill"

# Started again, the block's spots still in the songs list: killed once more once one of
# them is on air, its block known from the advert list (the insertion was before the
# restart).
station_start
wait_for $(($(date +%s) + 120)) "no spot of the block went on air after the restart" spot_on_air_since "$before"
sleep 1
station_kill

python3 - "$work" "$station" "$block" <<'PY'
import csv, glob, os, re, sys
work, station, block = sys.argv[1:4]
failures = []
HEADER = ["Date", "Scheduled", "On Air", "Played", "Category", "Block", "Spot Code", "Title", "Path", "Ended"]

def read_log(path):
    # Five quoted fields, written as they are: a path may hold quotes and commas.
    entry = re.compile(r'^"(\d\d)/(\d\d)/(\d{4})","([0-9:]{8})","(CLP|ADV)","(.*)","Player [12]"$')
    out = []
    with open(path, newline="", encoding="utf-8") as f:
        for line in f.read().split("\r\n"):
            m = entry.match(line)
            if m:
                d, mo, y, t, kind, path = m.groups()
                out.append((f"{y}-{mo}-{d}", t, kind, path))
    return out

def read_asrun(text, what, header=True):
    rows = []
    if text and not text.endswith("\r\n"):
        failures.append(f"{what}: its last line is cut short")
    lines = text.split("\r\n")[:-1] if text else []
    if header:
        if not lines or next(csv.reader([lines[0]])) != HEADER:
            failures.append(f"{what}: no header line")
        lines = lines[1:]
    for line in lines:
        fields = next(csv.reader([line]))
        if len(fields) != 10:
            failures.append(f"{what}: a line that is not whole: {line!r}")
            continue
        rows.append(fields)
    return rows

def same_moment(entry, row):
    # The play log keeps whole seconds, the as-run log tenths of the same clock reading.
    if entry[0] != row[0] or entry[2] != row[4] or entry[3] != row[8]:
        return False
    h, m, s = (int(x) for x in entry[1].split(":"))
    rh, rm, rs = row[2].split(":")
    diff = (int(rh) * 3600 + int(rm) * 60 + float(rs)) - (h * 3600 + m * 60 + s)
    return -0.15 < diff < 1.0

days = sorted(glob.glob(f"{station}/asrun-????-??-??.csv"))
at_kill_log = read_log(f"{work}/log-at-kill")
on_air_at_kill = read_asrun(open(f"{work}/onair-at-kill", encoding="utf-8", newline="").read(), "on-air file", False)
# What the kill left: whole lines only.
read_asrun(open(f"{work}/asrun-at-kill", encoding="utf-8", newline="").read(), "the as-run file at the kill")
final = []
for d in days:
    final += read_asrun(open(d, encoding="utf-8", newline="").read(), os.path.basename(d))

# Every clip on air before the kill: its line, whole, or (on air at the kill) its line in
# the on-air file, then turned into a "cut" line at the restart.
for entry in at_kill_log:
    lines = [r for r in final if same_moment(entry, r)]
    if len(lines) != 1:
        failures.append(f"{len(lines)} as-run lines for the play-log entry {entry}")
        continue
    if entry[2] == "ADV" and (lines[0][5] != block or not lines[0][6].startswith("LOGO1-")):
        failures.append(f"advert without its block and spot code: {lines[0]}")
killed = [r for r in on_air_at_kill]
if not any(r[4] == "ADV" for r in killed):
    failures.append(f"no advert on air in the on-air file at the kill: {killed}")
for r in killed:
    back = [f for f in final if f[0] == r[0] and f[2] == r[2] and f[8] == r[8]]
    if len(back) != 1 or back[0][9] != "cut" or back[0][3] != "":
        failures.append(f"the clip on air at the kill came back as {back}, not one cut line of unknown length")
after = read_asrun(open(f"{station}/asrun-onair.csv", encoding="utf-8", newline="").read(), "on-air file", False) \
    if os.path.exists(f"{station}/asrun-onair.csv") else []
late = [r for r in after if r[4] == "ADV"]
if not late or any(r[5] != block or not r[6].startswith("LOGO1-") for r in late):
    failures.append(f"the spot on air after the restart without its block: {late}")
# Ensure play keeps the songs list from where the station was: a spot that aired before
# the kill (the one cut by it included) does not air again after the restart.
aired_before = {e[3] for e in at_kill_log if e[2] == "ADV"}
after_restart = read_log(f"{station}/korvolog.dat")[len(at_kill_log):]
again = [e for e in after_restart if e[2] == "ADV" and e[3] in aired_before]
if again:
    failures.append(f"spots aired again after the restart: {again}")
spots = [r for r in final if r[4] == "ADV"]
print(f"kill_test: {len(at_kill_log)} clips on air before the kill, {len(killed)} of them on air at it; "
      f"{len(final)} as-run lines in the end, {len(spots)} spots:")
for r in final + after:
    print("  " + ",".join(r))
for f in failures:
    print(f"kill_test: FAILED: {f}")
sys.exit(1 if failures else 0)
PY
echo "kill_test: passed"
