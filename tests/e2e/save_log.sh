# Sourced by the e2e scripts: the saves a run's log shows. Every save logs "[info] Auto Save" and then
# one "[debug] {...}" line per record it writes; the runs of a script that sources this print both
# (SPDLOG_LEVEL=debug, exported here).
#   last_save LOGFILE     the record lines of the log's last complete save
#   saves_in LOGFILE      how many saves the log shows
#   save_number LOGFILE N the record lines of save N (1 = first)
export SPDLOG_LEVEL=debug
saves_in() { grep -c '^\[info\] Auto Save$' "$1"; }
save_number() {
  awk -v want="$2" '
    /^\[info\] Auto Save$/ { n++; next }
    n == want && /^\[debug\] \{/ { print; next }
    n == want { exit }' "$1"
}
last_save() { save_number "$1" "$(saves_in "$1")"; }
