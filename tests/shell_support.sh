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
# every process whose pid the script adds to `pids`.
new_work_folder() {
    work=$(mktemp -d)
    pids=()
    trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT
}
