#!/usr/bin/env bash
# The saves commands and the game under limits a user or the system sets: an export under a file size
# limit fails with a message and exit 1 (not a silent death by SIGXFSZ) and leaves the old export as it
# was; a data folder named like a URI ("file:...") is a folder of that name, so a second game given
# "file:" + the first one's folder is not let onto the first one's save.
#   saves_limits.sh FROSTPICK WORK_DIR
set -uo pipefail
frostpick="$1" work="$2"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
data="$work/data"

# A saved game larger than the limit below (a 200 KB record; the store itself fits under it).
big="$(head -c 200000 /dev/zero | tr '\0' 'a')"
printf '{"format": "frostpick-saves", "version": 1, "records": [{"key": "notes", "kind": "string", "value": "%s"}]}' \
  "$big" >"$work/big.json"
"$frostpick" saves import "$work/big.json" --data-dir "$data" >/dev/null || fail "the import failed"
echo "an earlier export" >"$work/out.json"
err="$( (ulimit -f 150; exec "$frostpick" saves export "$work/out.json" --data-dir "$data") 2>&1 >/dev/null)"
rc=$?
[ "$rc" -eq 1 ] || fail "an export past the file size limit should exit 1 with a message, got $rc: $err"
grep -q "could not be written" <<<"$err" || fail "the failed export should say so: $err"
[ "$(cat "$work/out.json")" = "an earlier export" ] || fail "the failed export changed the file there"
ls "$work" | grep -q '\.tmp-' && fail "the failed export left its new file behind: $(ls "$work")"
"$frostpick" saves export "$work/out.json" --data-dir "$data" >/dev/null || fail "the export without a limit failed"
grep -q '"notes"' "$work/out.json" || fail "the export should hold the record"

# "file:" + a folder is a folder named so (under the working directory), with its own lock and save.
game="$work/game"
"$frostpick" --headless --scene Game --frames 100000000 --fixed-dt --data-dir "$game" >/dev/null 2>&1 &
first=$!
trap 'kill -9 $first 2>/dev/null' EXIT
for _ in $(seq 100); do [ -s "$game/preferences.sqlite" ] && break; sleep 0.1; done
[ -s "$game/preferences.sqlite" ] || fail "the first game made no save"
(cd "$work" && "$frostpick" --headless --scene Game --frames 30 --fixed-dt --data-dir "file:$game" >/dev/null 2>&1) ||
  fail "a game in the folder named 'file:$game' should run on a store of its own"
[ -f "$work/file:$game/preferences.sqlite" ] || fail "the second game's save should be under '$work/file:$game'"
(cd "$work" && "$frostpick" --headless --scene Game --frames 30 --fixed-dt --data-dir "file:m?mode=memory" >/dev/null 2>&1) ||
  fail "a game in the folder 'file:m?mode=memory' should run"
[ -f "$work/file:m?mode=memory/preferences.sqlite" ] || fail "'file:m?mode=memory' should be a folder with a save in it"
kill -TERM "$first"
wait "$first" || fail "the first game should quit normally"
trap - EXIT
echo "saves limits: export under a file size limit exit $rc with a message, old export kept; 'file:' folders are folders"
