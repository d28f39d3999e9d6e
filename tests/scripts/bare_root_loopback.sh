#!/usr/bin/env bash
# The bare root's isolated network namespace has loopback up: a connection to 127.0.0.1 is
# refused by the port (nobody listens there), not stopped by an unreachable network as with
# loopback down. Without root, the namespace is made inside a user namespace of its own.
set -euo pipefail
src="$1"
if [ "$(id -u)" -ne 0 ]; then
  exec unshare --user --map-root-user bash "$0" "$@"
fi
source "$src/scripts/bare-root.sh"
source "$src/scripts/e2e-common.sh"   # E2E_TMP, removed at exit, and e2e_fail
err="$E2E_TMP/err"

connect='exec 3<>/dev/tcp/127.0.0.1/1'
# The fixture shows the fault: a bare new namespace cannot reach 127.0.0.1 at all.
if unshare --net bash -c "$connect" 2>"$err"; then e2e_fail "connected to port 1 in a bare namespace"; fi
grep -q "Network is unreachable" "$err" || e2e_fail "a bare namespace said: $(cat "$err")"

if bare_root_isolated bash -c "$connect" 2>"$err"; then e2e_fail "something listens on port 1 in the new namespace"; fi
grep -q "Connection refused" "$err" || e2e_fail "loopback is not up in the isolated namespace: $(cat "$err")"
bare_root_isolated ip -o link show lo | grep -q "<LOOPBACK,UP," || e2e_fail "lo is not UP"
# And it is a namespace of its own: this machine's other interfaces are not in it.
[ "$(bare_root_isolated ip -o link show | wc -l)" -eq 1 ] || e2e_fail "the namespace holds more than loopback"
echo "bare root network namespace: loopback up, 127.0.0.1 reachable, nothing else"
