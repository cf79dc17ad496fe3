# Sourced by CI's scripts. ci_stage NAME COMMAND... runs a stage: its output is shown as it
# comes and kept in $ci_logs; it ends with the stage's time, or with its name, its status and the
# command's last lines, and the script's exit. The command runs in a process group of its own,
# so that ci_stage_stop ends it and all it started, whatever signal ends the script; what left
# the group (a test's tmux server, say) is found by the mark the stage puts in its environment.
# A command that is a shell function runs in a bash of its own: what it reads must be exported.
#
# ci_stage --idle NAME COMMAND... runs a stage beside another whose output is shown: its own is
# only kept in its log, and it runs at the lowest CPU priority, so that it takes the cores only
# while the other leaves them idle (downloads, unpacking, tests that wait), and never slows it.
# Nothing of it that waits on a clock belongs there: only builds. Once nothing runs beside them,
# ci_unidle puts the idle stages, running or to come, back at the usual priority.
ci_logs=${ci_logs:-build-ci/logs}
mkdir -p "$ci_logs"
ci_stage_pid=""
ci_stage_mark=""
ci_idle_ended=$ci_logs/idle-ended
# Every stage's time, in the order they end, from this script and the CI scripts it starts: the
# first of them keeps the list and shows it in ci_summary.
ci_summary_owner=0
if [ -z "${ci_times:-}" ]; then
    export ci_times=$ci_logs/times
    : >"$ci_times"
    rm -f "$ci_idle_ended"
    ci_summary_owner=1
fi

ci_stage() {
    local idle=0 name log status=0 start=$SECONDS tail_pid="" command idle_mark=""
    if [ "$1" = --idle ]; then
        idle=1
        shift
    fi
    name=$1
    shift
    command="$*"
    log="$ci_logs/${name//[^a-zA-Z0-9]/-}.log"
    if [ "$(type -t "$1")" = function ]; then
        export -f "$1"
        set -- bash -c '"$@"' bash "$@"
    fi
    if [ "$idle" = 1 ]; then
        echo "ci: $name: $command (beside the rest, its output in $log)"
        # Its session is its own scheduling group where the kernel groups by session: that
        # group's priority is set from inside, once the session exists.
        set -- sh -c '[ -e "$0" ] || { echo 19 >/proc/self/autogroup 2>/dev/null
            exec nice -n 19 "$@"; }; exec "$@"' "$ci_idle_ended" "$@"
        idle_mark=1
    else
        echo "ci: $name: $command"
    fi
    : >"$log"
    ci_stage_mark="$BASHPID.$SECONDS.$RANDOM"
    TROMEK_CI_STAGE=$ci_stage_mark TROMEK_CI_IDLE=$idle_mark setsid -w "$@" </dev/null \
        >>"$log" 2>&1 &
    ci_stage_pid=$!
    if [ "$idle" = 0 ]; then
        tail -n +1 -f --pid="$ci_stage_pid" "$log" &
        tail_pid=$!
    fi
    wait "$ci_stage_pid" || status=$?
    ci_stage_pid=""
    [ -z "$tail_pid" ] || wait "$tail_pid" 2>/dev/null || true
    local took=$((SECONDS - start))
    if [ "$status" -ne 0 ]; then
        echo "ci: FAILED: $name (status $status, after ${took}s): $command"
        echo "ci: its last lines (all of them in $log):"
        tail -n 40 "$log" | sed 's/^/    /'
        exit 1
    fi
    printf '%-36s %3dm%02ds\n' "$name" $((took / 60)) $((took % 60)) >>"$ci_times"
    echo "ci: $name: passed in ${took}s"
}

# Ends the running stage, if any: its process group, then what left it but keeps its mark.
ci_stage_stop() {
    [ -n "$ci_stage_pid" ] || return 0
    kill -TERM -- "-$ci_stage_pid" 2>/dev/null || true
    local i
    for i in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 -- "-$ci_stage_pid" 2>/dev/null || break
        sleep 0.5
    done
    kill -KILL -- "-$ci_stage_pid" 2>/dev/null || true
    local signal marked
    for signal in TERM KILL; do
        mapfile -t marked < <(grep -l -s -z -x "TROMEK_CI_STAGE=$ci_stage_mark" \
            /proc/[0-9]*/environ | cut -d / -f 3)
        [ "${#marked[@]}" -gt 0 ] || break
        kill "-$signal" "${marked[@]}" 2>/dev/null || true
        sleep 1
    done
    ci_stage_pid=""
}

# Every idle stage's processes back at the usual priority (lowering a nice value needs root),
# and the idle stages to come started there.
ci_unidle() {
    : >"$ci_idle_ended"
    local pid
    for pid in $(grep -l -s -z -x TROMEK_CI_IDLE=1 /proc/[0-9]*/environ | cut -d / -f 3); do
        renice -n 0 -p "$pid" >/dev/null 2>&1 || true
        echo 0 >"/proc/$pid/autogroup" 2>/dev/null || true
    done
}

ci_summary() {
    [ "$ci_summary_owner" = 0 ] || sed 's/^/ci: /' "$ci_times"
}
