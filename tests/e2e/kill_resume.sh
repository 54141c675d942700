#!/usr/bin/env bash
# A game killed with SIGKILL (no chance to save) at random moments resumes from its last committed
# autosave with nothing torn: every record the next run loads comes from one and the same save. The
# autosave period is 1 s (a copy of the content) and frames are fixed, so saves come every 60 frames and
# many kills fall inside one. The first kills come within 60 ms of the start, while the store is made.
#
# The records of a save commit together at the end of its frame, so after a kill the store holds the
# last save the log shows complete, or the one before it (the kill fell inside that frame), or, with no
# save in the log, what the store held before the run. The next run plays nothing (a few frames, no
# autoplayer) and its quit save logs exactly the state it loaded; that must equal one of those, record
# for record. Restarts go on from there: kills and restarts, one after the other.
#   kill_resume.sh FROSTPICK CONTENT_DIR WORK_DIR [KILLS [SEED]]
set -uo pipefail
frostpick="$1" content="$2" work="$3" kills="${4:-50}" seed="${5:-$$}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/save_log.sh"
export FROSTPICK_LOG=debug  # the saved records are logged at debug level
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL (seed $seed, kill $k): $*" >&2; exit 1; }
RANDOM=$seed
k=0

cp -r "$content" "$work/content"
sed -i 's/"autoSavePeriodSeconds": 20/"autoSavePeriodSeconds": 1/' "$work/content/prefabs/Save.json"
grep -q '"autoSavePeriodSeconds": 1\b' "$work/content/prefabs/Save.json" || fail "could not set the autosave period"
export FROSTPICK_CONTENT_DIR="$work/content"

# Every save stamps the fridge with the present time, and every load credits it for the wall-clock time
# since: its stamp and stock are left out of the comparison (unstamped, save_log.sh). A
# fixed-frame run moves the wall clock on by its simulated time, far faster than the real clock, so a
# killed run's last stamp may lie ahead of the resumed run's clock: the fridge rightly warns about that
# (and credits nothing). Any other complaint fails.
stored_state() {
  "$frostpick" --headless --scene Game --frames 3 --fixed-dt --data-dir "$1" >/dev/null 2>"$work/resume.log" ||
    fail "the resumed run failed: $(tail -n 3 "$work/resume.log")"
  local complaints
  complaints="$(grep -E '^\[(warning|error)\]' "$work/resume.log" | grep -v "the clock was set back")"
  [ -n "$complaints" ] && fail "the resumed run complained: $(head -n 1 <<<"$complaints")"
  last_save "$work/resume.log" | unstamped
}

fresh="$(stored_state "$work/fresh")"  # what a first start saves
records="$(wc -l <<<"$fresh")"

# KILL_MS DATA PREVIOUS: plays on DATA, SIGKILLs after KILL_MS and checks what the next run finds.
kill_and_check() {
  local ms="$1" data="$2" previous="$3"
  "$frostpick" --headless --scene Game --autoplay --seconds 100000 --fixed-dt --data-dir "$data" \
    >"$work/killed.json" 2>"$work/killed.log" &
  local pid=$!
  sleep "$(printf '0.%03d' "$ms")"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  grep -q '"frames"' "$work/killed.json" && fail "the run ended by itself before the kill at $ms ms"
  local n; n="$(saves_in "$work/killed.log")"
  if [ "$n" -gt 0 ] && [ "$(save_number "$work/killed.log" "$n" | wc -l)" -ne "$records" ]; then
    n=$((n - 1))  # the kill cut the last save's log short
  fi
  state="$(stored_state "$data")"
  local candidate
  for ((c = n; c >= n - 1 && c >= 0; c--)); do
    if [ "$c" -eq 0 ]; then candidate="$previous"; else candidate="$(save_number "$work/killed.log" "$c" | unstamped)"; fi
    if [ "$state" = "$candidate" ]; then
      found=$c
      return 0
    fi
  done
  fail "killed at $ms ms after $n saves: the resumed state is none of the last saves.
resumed:
$state
last save:
$(save_number "$work/killed.log" "$n")"
}

# Within the first 60 ms, each on a store not yet made.
early=$((kills / 5))
for ((k = 1; k <= early; k++)); do
  ms=$((RANDOM % 61))
  kill_and_check "$ms" "$work/early-$k" "$fresh"
  echo "kill $k at $ms ms: resumed from save $found"
done
# Then one game killed and restarted again and again, at random moments up to 1.5 s.
data="$work/data"
previous="$fresh"
saves_seen=0
for ((; k <= kills; k++)); do
  ms=$((60 + RANDOM % 1441))
  kill_and_check "$ms" "$data" "$previous"
  previous="$state"
  saves_seen=$((saves_seen + $(saves_in "$work/killed.log")))
  echo "kill $k at $ms ms: resumed from save $found of $(saves_in "$work/killed.log")"
done
echo "$kills kills (seed $seed, $early within 60 ms), $saves_seen saves made by the killed runs, every resume whole"
