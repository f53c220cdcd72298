#!/usr/bin/env bash
# Runs a command on an X server of its own, then stops the server.
#
#     run-on-xvfb.sh "<Xvfb arguments>" command [arguments...]
#
# Xvfb picks a free display itself (-displayfd) and says which once it accepts
# clients, so any number of these run side by side, also beside another test run
# or a developer's own display, without racing for a display number as
# xvfb-run -a does. Only clients holding this run's cookie may connect.
set -u

server_args=$1
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/kova-xvfb.XXXXXX") || exit 1
xvfb_pid=""
child_pid=""
cleanup() {
    if [ -n "$child_pid" ]; then kill "$child_pid" 2>/dev/null; wait "$child_pid" 2>/dev/null; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# One cookie for whatever display the server picks: an entry of the wild family
# with an empty display number matches every display.
export XAUTHORITY=$work/Xauthority
cookie=$(mcookie)
protocol=$(printf 'MIT-MAGIC-COOKIE-1' | od -An -tx1 | tr -d ' \n')
printf 'ffff 0000  0000  0012 %s 0010 %s\n' "$protocol" "$cookie" | xauth -q -i -f "$XAUTHORITY" nmerge - 2>/dev/null

# shellcheck disable=SC2086 # the server arguments are words on purpose
Xvfb -displayfd 3 -nolisten tcp -auth "$XAUTHORITY" $server_args 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb_pid=$!

display=""
for _ in $(seq 1 600); do
    display=$(head -n 1 "$work/display" 2>/dev/null)
    [ -n "$display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "run-on-xvfb: Xvfb ended before it accepted clients:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ -z "$display" ]; then
    echo "run-on-xvfb: Xvfb did not accept clients within 60 s:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=:$display

"$@" &
child_pid=$!
wait "$child_pid"
status=$?
child_pid=""
exit "$status"
