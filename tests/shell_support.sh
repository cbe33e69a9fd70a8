# Shared by the shell tests, sourced: `retry SECONDS COMMAND [ARG...]` runs
# COMMAND until it succeeds, for at most SECONDS, and fails after.
retry() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then return 1; fi
        sleep 0.05
    done
}

# `new_work_folder`: a fresh folder in `work`, removed at exit together with
# every process whose pid the script adds to `pids` (the last started ended
# first), after the commands given to `on_exit` (wineserver -k for a prefix, say).
new_work_folder() {
    work=$(mktemp -d)
    pids=()
    exit_commands=()
    trap clean_up EXIT
}
on_exit() { exit_commands+=("$(printf '%q ' "$@")"); }
clean_up() {
    local command i
    for command in "${exit_commands[@]}"; do eval "$command" 2>/dev/null || true; done
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
