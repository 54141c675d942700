# Sourced by the e2e scripts: the saves a run's log shows. Every save logs "[info] Auto Save" and then
# one "[debug] {...}" line per record it writes (on stderr with FROSTPICK_LOG=debug).
#   last_save LOGFILE     the record lines of the log's last complete save
#   saves_in LOGFILE      how many saves the log shows
#   save_number LOGFILE N the record lines of save N (1 = first), the fridge's calendar stamp written
#                         as "timestamp":_ (every save stamps the present time: the one member that
#                         differs between two saves of the same state)
#   complaints LOGFILE    its warnings and errors, but for the fridge's warning that the clock went back
#                         (a fixed-frame run moves the wall clock on by its simulated time, far faster
#                         than the real clock, so the next run's clock may well lie behind its stamp)
saves_in() { grep -c '^\[info\] Auto Save$' "$1"; }
save_number() {
  awk -v want="$2" '
    /^\[info\] Auto Save$/ { n++; next }
    n == want && /^\[(info|debug)\] \{/ { print; next }
    n == want { exit }' "$1" | sed -E 's/"timestamp":-?[0-9]+/"timestamp":_/'
}
last_save() { save_number "$1" "$(saves_in "$1")"; }
complaints() { grep -E '^\[(warning|error)\]' "$1" | grep -v "the clock was set back"; }
