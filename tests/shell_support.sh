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
