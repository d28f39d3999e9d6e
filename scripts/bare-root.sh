# A minimal Debian root (Debian 12 "bookworm" or 13 "trixie") for checks that must start from a
# bare system, sourced by the scripts that run such checks by hand (scripts/check-bare-machine,
# scripts/check-deb-package). Needs root.
#
#   BARE_ROOT_SUITE          the release to build: bookworm (default) or trixie
#   bare_root_create DIR     debootstrap --variant=minbase $BARE_ROOT_SUITE into DIR, from the
#                            Debian mirror that this machine's apt sources name, with that
#                            mirror's release, updates and security archives for the suite inside
#   bare_root_write_sources DIR
#                            writes those apt sources into the root DIR (part of bare_root_create)
#   bare_root_clone_main REPO DEST
#                            clones the committed main branch of the checkout REPO into DEST,
#                            whoever owns the checkout
#   bare_root_package_in_copy REPO COPY
#                            makes the Debian package of the tree REPO in COPY, a copy of it
#                            without its build output, and prints the package file's path
#   bare_root_mount DIR      /proc, /sys, /dev, /dev/pts and a tmpfs on /dev/shm inside DIR
#   bare_root_exec DIR CMD   runs the shell command CMD inside DIR with chroot, in a clean
#                            environment, as root in /root
#   bare_root_exec_isolated DIR CMD
#                            the same in a network namespace of its own with only loopback up,
#                            so that the X servers that CMD starts never meet those of this
#                            machine: X clients try the abstract socket of a display first, and
#                            abstract sockets are shared by every root that shares the network
#   bare_root_isolated CMD...
#                            runs CMD in a network namespace of its own with loopback up
#   bare_root_cleanup        ends what still runs inside the root and undoes every mount made by
#                            bare_root_mount; installed as the EXIT trap, so it also runs on
#                            failure and on interrupt
#   bare_root_step NAME CMD  runs CMD and records how long it took; bare_root_report prints them
set -euo pipefail

BARE_ROOT_SUITE="${BARE_ROOT_SUITE:-bookworm}"
BARE_ROOT_SUITES=(bookworm trixie)   # the releases this project is built and tested on
BARE_ROOT_APT_DIR="${BARE_ROOT_APT_DIR:-/etc/apt}"   # this machine's apt configuration
BARE_ROOT_MOUNTS=()   # mount points made by bare_root_mount, in the order they were made
BARE_ROOT_DIRS=()     # roots whose processes are ended at clean-up
BARE_ROOT_TIMES=()    # "name seconds" per step

bare_root_log() { echo "bare-root: $*" >&2; }

# Installs a program's package on this machine where the program is missing.
bare_root_need() {
  local program="$1" package="$2"
  command -v "$program" >/dev/null 2>&1 && return 0
  bare_root_log "installing $package on this machine"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null
}

# This machine's release, whose name its apt sources use for Debian's own archives
# (BARE_ROOT_HOST_SUITE where set, as the tests set it).
bare_root_host_suite() {
  if [ -n "${BARE_ROOT_HOST_SUITE:-}" ]; then
    echo "$BARE_ROOT_HOST_SUITE"
  else
    (. /etc/os-release && echo "${VERSION_CODENAME:-}")
  fi
}

# Debian's own archives among this machine's apt sources (deb822 and one-line files alike), one
# "URI SUITE COMPONENTS..." line per suite: the entries whose suite is this machine's release or
# its -updates, -security or -backports archive, and that are signed by Debian's archive keys
# (named by Signed-By, or by none). Third-party sources are left out, since the root has none of
# their keys: a vendor's own suite (nodistro, cloud-sdk-bookworm) or a vendor's key.
bare_root_debian_sources() {
  local host="${1:-$(bare_root_host_suite)}" f
  [ -n "$host" ] || return 0
  for f in "$BARE_ROOT_APT_DIR"/sources.list "$BARE_ROOT_APT_DIR"/sources.list.d/*.list \
           "$BARE_ROOT_APT_DIR"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case "$f" in
      *.sources)
        # One stanza per paragraph; "KEY" stands for the Signed-By value (- when none).
        awk '
          function flush(   i, j, n, m, u, s) {
            if (types ~ /(^| )deb( |$)/ && enabled != "no") {
              n = split(uris, u, " "); m = split(suites, s, " ")
              for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[i], s[j], (key == "" ? "-" : key), comps
            }
            types = uris = suites = comps = enabled = key = ""
          }
          /^[ \t]*#/ { next }
          /^[ \t]*$/ { flush(); next }
          /^[ \t]/ { next }
          { field = tolower($1); $1 = ""; sub(/^ +/, "") }
          field == "types:" { types = $0 } field == "uris:" { uris = $0 }
          field == "suites:" { suites = $0 } field == "components:" { comps = $0 }
          field == "enabled:" { enabled = tolower($0) }
          field == "signed-by:" { key = ($0 == "" ? "inline-key" : $0) }
          END { flush() }' "$f"
        ;;
      *)
        # deb [option=value ...] URI SUITE COMPONENTS...
        awk '$1 == "deb" {
               i = 2; key = "-"
               if ($i ~ /^\[/) {
                 for (; i <= NF; i++) {
                   if ($i ~ /signed-by=/) { key = $i; sub(/.*signed-by=/, "", key); sub(/\]$/, "", key) }
                   if ($i ~ /\]$/) break
                 }
                 i++
               }
               line = $i " " $(i + 1) " " key
               for (j = i + 2; j <= NF && $j !~ /^#/; j++) line = line " " $j
               print line
             }' "$f"
        ;;
    esac
  done | awk -v host="$host" '
    ($2 == host || $2 == host "-updates" || $2 == host "-security" || $2 == host "-backports") &&
    ($3 == "-" || $3 ~ /\/debian-archive-[^\/]*$/) {
      line = $1 " " $2
      for (i = 4; i <= NF; i++) line = line " " $i
      if (!seen[line]++) print line
    }'
}

# The mirror of Debian's main archive that this machine uses.
bare_root_mirror() {
  local host
  host="$(bare_root_host_suite)"
  bare_root_debian_sources "$host" | awk -v host="$host" '$2 == host { print $1; exit }'
}

# Writes the root's apt sources: Debian's own archives of this machine, each for the root's
# suite instead of this machine's (bookworm-security becomes trixie-security), as one deb822 file.
bare_root_write_sources() {
  local dir="$1" host uri suite components keyring=""
  host="$(bare_root_host_suite)"
  [ -f "$dir/usr/share/keyrings/debian-archive-keyring.gpg" ] && keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  mkdir -p "$dir/etc/apt/sources.list.d"
  rm -f "$dir/etc/apt/sources.list"
  bare_root_debian_sources "$host" | while read -r uri suite components; do
    printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: %s\n' "$uri" "${BARE_ROOT_SUITE}${suite#"$host"}" "$components"
    [ -n "$keyring" ] && printf 'Signed-By: %s\n' "$keyring"
    echo
  done >"$dir/etc/apt/sources.list.d/debian.sources"
  [ -s "$dir/etc/apt/sources.list.d/debian.sources" ] || {
    bare_root_log "no apt source of this machine names Debian's ${host:-?} archive"
    return 1
  }
}

# Clones the committed main branch of REPO into DEST. git refuses to work in a repository that
# another user owns ("dubious ownership"), so the branch is read by the checkout's owner into a
# bundle, and root clones the bundle.
bare_root_clone_main() {
  local repo="$1" dest="$2" owner bundle
  owner="$(stat -c %u:%g "$repo/.git")"
  bundle="$(mktemp "${dest%/*}/main.XXXXXX.bundle")"
  setpriv --reuid="${owner%:*}" --regid="${owner#*:}" --clear-groups \
    env HOME=/nonexistent XDG_CONFIG_HOME=/nonexistent git -C "$repo" bundle create -q - main >"$bundle" || {
    rm -f "$bundle"
    bare_root_log "cannot read the main branch of $repo"
    return 1
  }
  git clone --quiet --branch main "$bundle" "$dest"
  git -C "$dest" remote remove origin
  rm -f "$bundle"
}

# make package run as root in the user's tree would leave root's build folders and glTF
# Validator install there, which the user's later builds cannot replace. The copy holds the
# tree's files as they stand (committed or not) without any of that, nor the git history.
bare_root_package_in_copy() {
  local repo="$1" copy="$2"
  mkdir -p "$copy"
  tar -C "$repo" --exclude=./.git --exclude='./build*' --exclude=./tests/gltf/node_modules -cf - . | tar -C "$copy" -xf -
  make -C "$copy" package >/dev/null
  ls -t "$copy"/build/package/*.deb | head -n1
}

bare_root_create() {
  local dir="$1" mirror
  case " ${BARE_ROOT_SUITES[*]} " in
    *" $BARE_ROOT_SUITE "*) ;;
    *) bare_root_log "unknown suite $BARE_ROOT_SUITE (one of: ${BARE_ROOT_SUITES[*]})"; return 1 ;;
  esac
  mirror="$(bare_root_mirror)"
  if [ -z "$mirror" ]; then
    bare_root_log "no apt source of this machine names Debian's $(bare_root_host_suite) archive"
    return 1
  fi
  bare_root_need debootstrap debootstrap
  bare_root_log "debootstrap --variant=minbase ${BARE_ROOT_SUITE} from this machine's mirror $mirror"
  debootstrap --variant=minbase "$BARE_ROOT_SUITE" "$dir" "$mirror" >"$dir.debootstrap.log" 2>&1 || {
    tail -n 20 "$dir.debootstrap.log" >&2
    return 1
  }
  rm -f "$dir.debootstrap.log"
  # The same mirror as this machine, with the suite's updates and security archives, so that
  # the root installs the versions a freshly installed machine of that release would get.
  bare_root_write_sources "$dir"
  # Names resolve as on this machine.
  cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
  # Certificate authorities that this machine's administrator added (a proxy on the way to the
  # package registries may need them) are trusted inside too, as on any machine of this
  # network; node and npm read them through NODE_EXTRA_CA_CERTS (see bare_root_exec).
  if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$dir/etc/ssl"
    cat /usr/local/share/ca-certificates/*.crt >"$dir/etc/ssl/local-authorities.pem"
  fi
}

bare_root_mount_one() {
  local target="$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  BARE_ROOT_MOUNTS+=("$target")
  # Private, so nothing mounted below it inside the root shows on this machine.
  mount --make-private "$target"
}

bare_root_mount() {
  local dir="$1"
  BARE_ROOT_DIRS+=("$dir")
  bare_root_mount_one "$dir/proc" -t proc proc
  bare_root_mount_one "$dir/sys" -t sysfs sysfs
  bare_root_mount_one "$dir/dev" --bind /dev
  bare_root_mount_one "$dir/dev/pts" --bind /dev/pts
  bare_root_mount_one "$dir/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev tmpfs
}

# Ends every process whose root directory is inside one of our roots (an Xvfb a test left
# behind would otherwise keep the mounts busy).
bare_root_end_processes() {
  local dir pid root signal
  for signal in TERM KILL; do
    for dir in "${BARE_ROOT_DIRS[@]}"; do
      dir="$(readlink -f "$dir")"
      for pid in /proc/[0-9]*; do
        pid="${pid#/proc/}"
        root="$(readlink "/proc/$pid/root" 2>/dev/null || true)"
        case "$root" in "$dir" | "$dir"/*) kill "-$signal" "$pid" 2>/dev/null || true ;; esac
      done
    done
    [ "$signal" = TERM ] && sleep 1
  done
  return 0
}

bare_root_cleanup() {
  local i target
  [ ${#BARE_ROOT_DIRS[@]} -gt 0 ] && bare_root_end_processes
  for ((i = ${#BARE_ROOT_MOUNTS[@]} - 1; i >= 0; i--)); do
    target="${BARE_ROOT_MOUNTS[$i]}"
    if mountpoint -q "$target"; then
      umount "$target" 2>/dev/null || umount -l "$target" || bare_root_log "could not unmount $target"
    fi
  done
  BARE_ROOT_MOUNTS=()
}

bare_root_exec() {
  local dir="$1" command="$2"
  local extra=()
  [ -f "$dir/etc/ssl/local-authorities.pem" ] && extra+=(NODE_EXTRA_CA_CERTS=/etc/ssl/local-authorities.pem)
  ${BARE_ROOT_EXEC_PREFIX:-} chroot "$dir" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 "${extra[@]}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root && $command"
}

# A new network namespace starts with loopback down, so 127.0.0.1 would be unreachable there.
bare_root_isolated() {
  bare_root_need ip iproute2
  unshare --net /bin/sh -c 'ip link set lo up && exec "$@"' sh "$@"
}

bare_root_exec_isolated() {
  BARE_ROOT_EXEC_PREFIX=bare_root_isolated bare_root_exec "$@"
}

bare_root_step() {
  local name="$1" start status=0
  shift
  start=$(date +%s)
  bare_root_log "step: $name"
  "$@" || status=$?
  BARE_ROOT_TIMES+=("$name $(($(date +%s) - start))")
  return $status
}

bare_root_report() {
  local entry
  echo "bare-root: time per step" >&2
  for entry in "${BARE_ROOT_TIMES[@]}"; do
    printf '  %-40s %6ss\n' "${entry% *}" "${entry##* }" >&2
  done
}

trap bare_root_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
