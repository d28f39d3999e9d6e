# A minimal Debian 12 root for checks that must start from a bare system, sourced by the
# scripts that run such checks by hand (scripts/check-bare-machine). Needs root.
#
#   bare_root_create DIR     debootstrap --variant=minbase bookworm into DIR, from the mirror that
#                            this machine's apt sources name, with the same apt sources inside
#   bare_root_mount DIR      /proc, /sys, /dev, /dev/pts and a tmpfs on /dev/shm inside DIR
#   bare_root_exec DIR CMD   runs the shell command CMD inside DIR with chroot, in a clean
#                            environment, as root in /root
#   bare_root_exec_isolated DIR CMD
#                            the same in a network namespace of its own (loopback only), so that
#                            the X servers that CMD starts never meet those of this machine:
#                            X clients try the abstract socket of a display first, and abstract
#                            sockets are shared by every root that shares the network
#   bare_root_cleanup        ends what still runs inside the root and undoes every mount made by
#                            bare_root_mount; installed as the EXIT trap, so it also runs on
#                            failure and on interrupt
#   bare_root_step NAME CMD  runs CMD and records how long it took; bare_root_report prints them
set -euo pipefail

BARE_ROOT_SUITE=bookworm
BARE_ROOT_MOUNTS=()   # mount points made by bare_root_mount, in the order they were made
BARE_ROOT_DIRS=()     # roots whose processes are ended at clean-up
BARE_ROOT_TIMES=()    # "name seconds" per step

bare_root_log() { echo "bare-root: $*" >&2; }

# The apt sources files of this machine that name Debian's archive (deb822 or one-line).
bare_root_source_files() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -qE "^[^#]*(${BARE_ROOT_SUITE}|Suites:)" "$f" && echo "$f"
  done
  return 0
}

# The first archive URI that this machine's sources use for the plain bookworm suite.
bare_root_mirror() {
  local f
  for f in $(bare_root_source_files); do
    case "$f" in
      *.sources)
        # deb822: a stanza whose Suites list holds the suite itself names the archive in URIs.
        awk -v suite="$BARE_ROOT_SUITE" '
          /^[ \t]*$/ { if (uri != "" && hit) { print uri; exit } uri = ""; hit = 0; next }
          /^URIs:/ { uri = $2 }
          /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) hit = 1 }
          END { if (uri != "" && hit) print uri }' "$f" | head -n1
        ;;
      *)
        awk -v suite="$BARE_ROOT_SUITE" '
          $1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i ~ /:\/\//) { if ($(i + 1) == suite) { print $i; exit } break } }' "$f"
        ;;
    esac
  done | head -n1
}

bare_root_create() {
  local dir="$1" mirror
  mirror="$(bare_root_mirror)"
  if [ -z "$mirror" ]; then
    bare_root_log "no apt source of this machine names the ${BARE_ROOT_SUITE} suite"
    return 1
  fi
  if ! command -v debootstrap >/dev/null 2>&1; then
    bare_root_log "installing debootstrap on this machine"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
  fi
  bare_root_log "debootstrap --variant=minbase ${BARE_ROOT_SUITE} from this machine's mirror"
  debootstrap --variant=minbase "$BARE_ROOT_SUITE" "$dir" "$mirror" >"$dir.debootstrap.log" 2>&1 || {
    tail -n 20 "$dir.debootstrap.log" >&2
    return 1
  }
  rm -f "$dir.debootstrap.log"
  # The same archives as this machine (updates and security included), so that the root
  # installs the versions a freshly installed machine would get here.
  rm -f "$dir/etc/apt/sources.list"
  local f
  for f in $(bare_root_source_files); do
    cp "$f" "$dir/etc/apt/${f#/etc/apt/}"
  done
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

bare_root_exec_isolated() {
  BARE_ROOT_EXEC_PREFIX="unshare --net" bare_root_exec "$@"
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
