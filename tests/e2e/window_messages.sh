#!/usr/bin/env bash
# Someone who started the game from a desktop sees why it can't run: in window mode a second game on a
# held data directory (exit 3) and a broken play scene (exit 1) show their message in a window, and a
# save that can't be written (or a store that never opens) shows a line along the bottom of the game.
# Skipped where no X server starts.
#   window_messages.sh FROSTPICK PNG_PROBE CONTENT_DIR WORK_DIR
set -uo pipefail
frostpick="$1" probe="$2" content="$3" work="$4"
rm -rf "$work" && mkdir -p "$work" && chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v xvfb-run >/dev/null || ! xvfb-run -a -s "-screen 0 1280x720x24" true 2>/dev/null; then
  echo "SKIPPED: no virtual X display can be started"
  exit 0
fi
# Each window has its own authority file here: xvfb-run then makes no folder of its own, whose clean-up
# can fail under a loaded machine and turn the game's exit code into xvfb-run's 5.
windows=0
window() {
  windows=$((windows + 1))
  xvfb-run -a -f "$work/Xauthority-$windows" -s "-screen 0 1280x720x24" "$frostpick" --window-size 1280x720 "$@"
}
bright_in() { "$probe" "$@" | sed -n 's/.*"region_bright":\([0-9]*\).*/\1/p'; }

# A held directory: this script holds it (as the other game would), on a descriptor of its own.
mkdir -p "$work/held"
exec 9<"$work/held"
flock -n 9 || fail "could not take the directory's lock"
window --frames 10 --data-dir "$work/held" --screenshot "$work/held.png" >/dev/null 2>"$work/held.log"
rc=$?
[ "$rc" -eq 3 ] || fail "a second game in window mode should exit 3, got $rc: $(tail -n 2 "$work/held.log")"
text="$(bright_in "$work/held.png" 240 280 800 120)"
[ "${text:-0}" -gt 500 ] || fail "the window should show the message (bright pixels: ${text:-none})"
exec 9<&-

cp -r "$content" "$work/content"
printf '{"objects": [{"name": "Oops", "components": [{"type": "NoSuchComponent"}]}]}' >"$work/content/scenes/MainMenu.json"
FROSTPICK_CONTENT_DIR="$work/content" window --frames 10 --data-dir "$work/d" --screenshot "$work/broken.png" \
  >/dev/null 2>"$work/broken.log"
rc=$?
[ "$rc" -eq 1 ] || fail "a broken play scene in window mode should exit 1, got $rc"
text="$(bright_in "$work/broken.png" 240 280 800 120)"
[ "${text:-0}" -gt 500 ] || fail "the window should show why the game can't start (bright pixels: ${text:-none})"

# A store that never opens (a file where the data folder should be): the line while it plays, then, as
# the run saved nothing, exit 1 with the message in the window (what the screenshot shows).
printf x >"$work/a-file"
window --frames 10 --data-dir "$work/a-file" --screenshot "$work/nofolder.png" >/dev/null 2>"$work/nofolder.log"
rc=$?
[ "$rc" -eq 1 ] || fail "a window run whose store never opened should exit 1, got $rc: $(head -n 3 "$work/nofolder.log")"
text="$(bright_in "$work/nofolder.png" 240 280 800 120)"
[ "${text:-0}" -gt 500 ] || fail "the window should say nothing was saved (bright pixels: ${text:-none})"

# A save the player can read but not write: as root by becoming nobody, as anyone else by mode bits.
"$frostpick" --headless --frames 10 --data-dir "$work/ro" >/dev/null 2>&1 || fail "could not make a save"
chmod 755 "$work/ro" && chmod 644 "$work/ro/preferences.sqlite"
as_reader=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIPPED: the read-only window case needs setpriv as root"; exit 0; }
  as_reader=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod 555 "$work/ro" && chmod 444 "$work/ro/preferences.sqlite"
fi
shot="$(mktemp -u /tmp/frostpick-readonly-XXXXXX.png)"
"${as_reader[@]}" xvfb-run -a -s "-screen 0 1280x720x24" "$frostpick" --window-size 1280x720 --frames 10 \
  --data-dir "$work/ro" --screenshot "$shot" >/dev/null 2>"$work/ro.log"
rc=$?
chmod -R u+w "$work/ro" 2>/dev/null
grep -q "progress will not be saved" "$work/ro.log" || fail "no warning in the log: $(head -n 3 "$work/ro.log")"
text="$(bright_in "$shot" 0 690 1000 28)"
rm -f "$shot"
[ "${text:-0}" -gt 300 ] || fail "the window should say progress can't be saved (bright pixels: ${text:-none}, exit $rc)"
echo "window messages: in use (exit 3), broken scene (exit 1), no store (exit 1) and read-only save (a line along the bottom)"
