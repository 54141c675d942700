#!/usr/bin/env bash
# One game per data directory: a second game, or a saves command that would change the save, is refused
# with exit code 3, names the process that holds the directory, and touches nothing in it.
#   one_game_per_store.sh FROSTPICK WORK_DIR
set -uo pipefail
frostpick="$1" work="$2"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
data="$work/data"

"$frostpick" --headless --scene Game --autoplay --seconds 100000 --fixed-dt --data-dir "$data" --log-level info \
  >/dev/null 2>"$work/first.log" &
first=$!
trap 'kill -9 $first 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ "$(cat "$data/lock" 2>/dev/null)" = "$first" ] && grep -q 'Auto Save' "$work/first.log" && break
  sleep 0.1
done
[ "$(cat "$data/lock" 2>/dev/null)" = "$first" ] || fail "the first game did not take the directory"

snapshot() { (cd "$data" && ls -l --time-style=+%s.%N preferences.sqlite* | awk '{print $5, $6, $7}'; sha256sum preferences.sqlite); }
kill -STOP "$first"  # holds still (and holds its lock) while the others try
before="$(snapshot)"
err="$("$frostpick" --headless --frames 10 --reset-progress --data-dir "$data" 2>&1 >/dev/null)"
rc=$?
[ "$rc" -eq 3 ] || fail "a second game should exit 3, got $rc: $err"
grep -q "in use by another frostpick (process $first)" <<<"$err" || fail "the holder should be named: $err"
"$frostpick" saves export "$work/export.json" --data-dir "$data" >/dev/null 2>&1
[ $? -eq 3 ] || fail "saves export should be refused while a game holds the directory"
printf '{"format": "frostpick-saves", "version": 1, "records": []}' >"$work/empty.json"
err="$("$frostpick" saves import "$work/empty.json" --data-dir "$data" 2>&1)"
[ $? -eq 3 ] || fail "saves import should be refused while a game holds the directory: $err"
[ "$(snapshot)" = "$before" ] || fail "the refused runs touched the saved game"
kill -CONT "$first"
kill -TERM "$first"
wait "$first" || fail "the first game should quit normally"
trap - EXIT

# Free again: the lock went with the process, and a SIGKILL leaves no stale lock either.
"$frostpick" --headless --scene Game --frames 100000000 --fixed-dt --data-dir "$data" >/dev/null 2>&1 &
killed=$!
sleep 0.5
kill -9 "$killed"; wait "$killed" 2>/dev/null
"$frostpick" saves export "$work/export.json" --data-dir "$data" >/dev/null || fail "the directory stayed locked"
grep -q '"format": "frostpick-saves"' "$work/export.json" || fail "no export written"
echo "second game and saves commands refused with exit 3 naming process $first, nothing touched; free after quit and kill"
