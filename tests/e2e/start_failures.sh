#!/usr/bin/env bash
# What a start that can't be what it should be does: a broken play scene or two objects with one save id
# end the program with exit code 1 and a clear message (no empty world played); a saved game that can be
# read but not written is played with a warning, and the quit save that fails says so, with how much play
# was lost, and exits non-zero.
#   start_failures.sh FROSTPICK CONTENT_DIR WORK_DIR
set -uo pipefail
frostpick="$1" content="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Copies of the content with one fault each.
broken="$work/broken-content" twins="$work/twins-content"
cp -r "$content" "$broken" && cp -r "$content" "$twins"
printf '{"objects": [{"name": "Oops", "components": [{"type": "NoSuchComponent"}]}]}' >"$broken/scenes/Game.json"
cp "$broken/scenes/Game.json" "$broken/scenes/MainMenu.json"
sed -i '0,/"objects": \[/s//"objects": [{"name": "Pickaxe", "components": [{"type": "Pickaxe"}]},/' "$twins/scenes/Game.json"

# A normal start (Entry opens the main menu) on a broken menu scene, and the play scene started directly.
err="$(FROSTPICK_CONTENT_DIR="$broken" "$frostpick" --headless --frames 60 --data-dir "$work/d1" 2>&1 >/dev/null)"
rc=$?
[ "$rc" -eq 1 ] || fail "a broken menu scene should exit 1, got $rc: $err"
grep -q "The game cannot start: scene 'MainMenu' is broken" <<<"$err" || fail "no clear message: $err"
grep -q "NoSuchComponent" <<<"$err" || fail "the message should say what is wrong: $err"
err="$(FROSTPICK_CONTENT_DIR="$broken" "$frostpick" --headless --scene Game --frames 60 --data-dir "$work/d1b" 2>&1 >/dev/null)"
rc=$?
[ "$rc" -eq 1 ] || fail "a broken play scene should exit 1, got $rc: $err"
grep -q "The game cannot start: scene 'Game'" <<<"$err" || fail "no clear message: $err"

err="$(FROSTPICK_CONTENT_DIR="$twins" "$frostpick" --headless --scene Game --frames 60 --data-dir "$work/d2" 2>&1 >/dev/null)"
rc=$?
[ "$rc" -eq 1 ] || fail "two objects with one save id should exit 1, got $rc: $err"
grep -q "share the save id 'Pickaxe': 'Pickaxe' and '[^']*Pickaxe'" <<<"$err" || fail "both objects should be named: $err"

# A save that can be read but not written: the file size limit stands in for a full disk, for root too.
save="$work/d3"
"$frostpick" --headless --autoplay --fixed-dt --seconds 120 --data-dir "$save" >"$work/first.json" 2>/dev/null ||
  fail "the first run failed"
built="$(sed -n 's/.*"buildings_completed":\([0-9]*\).*/\1/p' "$work/first.json")"
[ "${built:-0}" -ge 1 ] || fail "the first run should have finished a building: $(cat "$work/first.json")"
# (Pipes only: under the limit the program can't write a byte to a file, its log included.)
log="$( (ulimit -f 0; exec "$frostpick" --headless --autoplay --fixed-dt --frames 600 --data-dir "$save") 2>&1)"
rc=$?
out="$(grep '^{"frames"' <<<"$log")"
grep -q "can be read but not written" <<<"$log" || fail "no warning that progress won't be saved: $log"
grep -q "progress will not be saved" <<<"$log" || fail "no warning that progress won't be saved: $log"
now="$(sed -n 's/.*"buildings_completed":\([0-9]*\).*/\1/p' <<<"$out")"
[ "${now:-0}" -ge "$built" ] || fail "the saved game ($built buildings) should have been loaded: $out"
[ "$rc" -ne 0 ] || fail "a quit save that failed must not exit 0"
grep -q "The game could not be saved to .*: the last [0-9]* s of play are lost" <<<"$log" ||
  fail "the failed quit save should say what was lost: $log"
# A store that never opens (a file where the folder should be; no folder known at all) saved nothing:
# exit 1, no saves counted, and a message saying what failed.
printf x >"$work/a-file"
out="$("$frostpick" --headless --scene Game --autoplay --fixed-dt --seconds 70 --data-dir "$work/a-file" 2>"$work/nofile.log")"
rc=$?
[ "$rc" -eq 1 ] || fail "a run whose store never opened should exit 1, got $rc: $(cat "$work/nofile.log")"
grep -q '"saves":0' <<<"$out" || fail "a run whose store never opened saved nothing: $out"
grep -q "Nothing of this run could be saved (the data folder '$work/a-file' can't be made" "$work/nofile.log" ||
  fail "the run should say what failed: $(cat "$work/nofile.log")"
out="$(cd "$work" && env -u HOME -u XDG_DATA_HOME "$frostpick" --headless --scene Game --frames 60 --fixed-dt 2>"$work/nohome.log")"
rc=$?
[ "$rc" -eq 1 ] || fail "a run with no data folder known should exit 1, got $rc: $(cat "$work/nohome.log")"
grep -q "no data folder is known" "$work/nohome.log" || fail "the run should say no folder is known: $(cat "$work/nohome.log")"

echo "start failures: broken scene exit 1, twin save ids exit 1, read-only save loaded ($built buildings), failed quit save exit $rc"
