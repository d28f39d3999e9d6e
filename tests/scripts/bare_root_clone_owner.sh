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
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Git as a fresh root would run it: no global or system configuration of this machine.
export HOME="$work/home" GIT_CONFIG_NOSYSTEM=1
mkdir "$HOME"

repo="$work/checkout"
git init -q -b main "$repo"
echo committed >"$repo/file.txt"
git -C "$repo" add file.txt
git -C "$repo" -c user.name=t -c user.email=t@example.invalid commit -qm one
commit="$(git -C "$repo" rev-parse HEAD)"
echo "not committed" >"$repo/file.txt"
chmod 755 "$work"
chown -R nobody:nogroup "$repo"

# The fixture shows the fault: git itself refuses the checkout.
if git -C "$repo" rev-parse HEAD >/dev/null 2>"$work/err"; then fail "git accepted a checkout owned by nobody"; fi
grep -q "dubious ownership" "$work/err" || fail "git said: $(cat "$work/err")"

mkdir "$work/root"
bare_root_clone_main "$repo" "$work/root/project" || fail "the clone failed"
[ "$(git -C "$work/root/project" rev-parse HEAD)" = "$commit" ] || fail "cloned another commit"
[ "$(cat "$work/root/project/file.txt")" = committed ] || fail "the clone holds: $(cat "$work/root/project/file.txt")"
[ "$(ls "$work/root")" = project ] || fail "left beside the clone: $(ls "$work/root")"
[ "$(stat -c %U "$work/root/project/file.txt")" = root ] || fail "the clone is not root's"
echo "bare root clone: main at $commit from a checkout owned by nobody"
