#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP are a normal quit: the quit save is made, exit 0, and the next run resumes
# exactly there. Two signals end the game at once, and the store is still whole.
#   quit_signals.sh FROSTPICK WORK_DIR
set -uo pipefail
frostpick="$1" work="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/save_log.sh"
export FROSTPICK_LOG=debug  # the saved records are logged at debug level
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The state the store holds, as a run that plays nothing logs it at its quit save.
stored_state() {
  "$frostpick" --headless --scene Game --frames 3 --fixed-dt --data-dir "$1" >/dev/null 2>"$work/resume.log" ||
    fail "the resumed run failed: $(tail -n 3 "$work/resume.log")"
  if [ -n "$(complaints "$work/resume.log")" ]; then fail "the resumed run complained: $(complaints "$work/resume.log" | head -n 1)"; fi
  last_save "$work/resume.log"
}

play_until() {  # DATA SIGNAL... : plays, then sends the signals a moment apart; sets rc and the log
  local data="$1"; shift
  "$frostpick" --headless --scene Game --autoplay --seconds 100000 --fixed-dt --data-dir "$data" \
    >"$work/out.json" 2>"$work/played.log" &
  local pid=$!
  sleep 1.5
  for s in "$@"; do kill -s "$s" "$pid"; done
  wait "$pid"
  rc=$?
}

for sig in TERM INT HUP; do
  data="$work/data-$sig"
  play_until "$data" "$sig"
  [ "$rc" -eq 0 ] || fail "SIG$sig should quit normally with exit 0, got $rc: $(tail -n 3 "$work/played.log")"
  grep -q '"frames"' "$work/out.json" || fail "SIG$sig: no summary line"
  [ "$(saves_in "$work/played.log")" -ge 2 ] || fail "SIG$sig: the run should have saved, its quit save included"
  played="$(last_save "$work/played.log")"
  resumed="$(stored_state "$data")"
  [ -n "$played" ] && [ "$played" = "$resumed" ] || fail "SIG$sig: the quit save is not what the next run found.
quit save:
$played
found:
$resumed"
  echo "SIG$sig: exit 0, quit save found whole by the next run ($(wc -l <<<"$played") records)"
done

# Twice: the second one ends the game where it is, the save being made or not; never a torn store.
data="$work/data-twice"
play_until "$data" TERM TERM
[ "$rc" -eq 0 ] || [ "$rc" -eq 143 ] || fail "two SIGTERMs: exit 0 (saved first) or death by the signal, got $rc"
resumed="$(stored_state "$data")"
found=0
for ((n = $(saves_in "$work/played.log"); n >= 1; n--)); do
  if [ "$(save_number "$work/played.log" "$n")" = "$resumed" ]; then found=$n; break; fi
done
[ "$found" -gt 0 ] || fail "after two SIGTERMs the store holds none of the run's saves"
echo "two SIGTERMs: exit $rc, the store holds save $found of $(saves_in "$work/played.log")"
