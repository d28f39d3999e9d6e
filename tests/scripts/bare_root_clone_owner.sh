#!/usr/bin/env bash
# check-bare-machine runs as root on a checkout that another user owns, where git refuses to
# work ("dubious ownership"). bare_root_clone_main must still clone the committed main branch,
# and only what is committed. Needs root, to give the checkout to another user.
set -euo pipefail
src="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root to give a checkout to another user" >&2
  exit 77
fi
source "$src/scripts/bare-root.sh"
source "$src/scripts/e2e-common.sh"   # E2E_TMP, removed at exit, and e2e_fail
# Git as a fresh root would run it: no global or system configuration of this machine.
export HOME="$E2E_TMP/home" GIT_CONFIG_NOSYSTEM=1
mkdir "$HOME"

repo="$E2E_TMP/checkout"
git init -q -b main "$repo"
echo committed >"$repo/file.txt"
git -C "$repo" add file.txt
git -C "$repo" -c user.name=t -c user.email=t@example.invalid commit -qm one
commit="$(git -C "$repo" rev-parse HEAD)"
echo "not committed" >"$repo/file.txt"
chmod 755 "$E2E_TMP"
chown -R nobody:nogroup "$repo"

# The fixture shows the fault: git itself refuses the checkout.
if git -C "$repo" rev-parse HEAD >/dev/null 2>"$E2E_TMP/err"; then e2e_fail "git accepted a checkout owned by nobody"; fi
grep -q "dubious ownership" "$E2E_TMP/err" || e2e_fail "git said: $(cat "$E2E_TMP/err")"

mkdir "$E2E_TMP/root"
bare_root_clone_main "$repo" "$E2E_TMP/root/project" || e2e_fail "the clone failed"
[ "$(git -C "$E2E_TMP/root/project" rev-parse HEAD)" = "$commit" ] || e2e_fail "cloned another commit"
[ "$(cat "$E2E_TMP/root/project/file.txt")" = committed ] || e2e_fail "the clone holds: $(cat "$E2E_TMP/root/project/file.txt")"
[ "$(ls "$E2E_TMP/root")" = project ] || e2e_fail "left beside the clone: $(ls "$E2E_TMP/root")"
[ "$(stat -c %U "$E2E_TMP/root/project/file.txt")" = root ] || e2e_fail "the clone is not root's"
echo "bare root clone: main at $commit from a checkout owned by nobody"
