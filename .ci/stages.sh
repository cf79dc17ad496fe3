# Sourced by CI's scripts. ci_stage NAME COMMAND... runs a stage: its output is shown as it
# comes and kept in $ci_logs; it ends with the stage's time, or with its name, its status and the
# command's last lines, and the script's exit. The command runs in a process group of its own,
# so that ci_stage_stop ends it and all it started, whatever signal ends the script. A command
# that is a shell function runs in a bash of its own: what it reads must be exported.
ci_logs=${ci_logs:-build-ci/logs}
mkdir -p "$ci_logs"
ci_stage_pid=""
ci_times=()

ci_stage() {
    local name=$1 log status=0 start=$SECONDS tail_pid command
    shift
    command="$*"
    log="$ci_logs/${name//[^a-zA-Z0-9]/-}.log"
    echo "ci: $name: $command"
    if [ "$(type -t "$1")" = function ]; then
        export -f "$1"
        set -- bash -c '"$@"' bash "$@"
    fi
    : >"$log"
    setsid -w "$@" </dev/null >>"$log" 2>&1 &
    ci_stage_pid=$!
    tail -n +1 -f --pid="$ci_stage_pid" "$log" &
    tail_pid=$!
    wait "$ci_stage_pid" || status=$?
    ci_stage_pid=""
    wait "$tail_pid" 2>/dev/null || true
    local took=$((SECONDS - start))
    if [ "$status" -ne 0 ]; then
        echo "ci: FAILED: $name (status $status, after ${took}s): $command"
        echo "ci: its last lines (all of them in $log):"
        tail -n 40 "$log" | sed 's/^/    /'
        exit 1
    fi
    ci_times+=("$(printf '%-28s %3dm%02ds' "$name" $((took / 60)) $((took % 60)))")
    echo "ci: $name: passed in ${took}s"
}

# Ends the running stage's process group, if any.
ci_stage_stop() {
    [ -n "$ci_stage_pid" ] || return 0
    kill -TERM -- "-$ci_stage_pid" 2>/dev/null || true
    local i
    for i in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 -- "-$ci_stage_pid" 2>/dev/null || break
        sleep 0.5
    done
    kill -KILL -- "-$ci_stage_pid" 2>/dev/null || true
    ci_stage_pid=""
}

ci_summary() {
    printf 'ci: %s\n' "${ci_times[@]}"
}
