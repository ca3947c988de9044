#!/usr/bin/env bash
# Runs the README's two commands on a fresh Debian 12, as a new user of the project would: a
# minimal system (debootstrap --variant=minbase bookworm, with bookworm-updates and
# bookworm-security, only git added) in a chroot, a clone of this checkout's committed HEAD in
# it, then `bash scripts/run.sh` (no display: it builds and says how to run) and
# `bash scripts/test.sh`, both as root. Run by hand (it takes root, a network mirror and about
# as long as the test command on a clean clone plus the package installs), not by CI.
#
#   sudo bash scripts/fresh-debian-test.sh [FOLDER]
#
# FOLDER (default a new /var/tmp/vx32-fresh.XXXXXX) must be new or empty, outside any git
# checkout; the chroot is kept there afterwards (its logs in FOLDER/root/run.log and
# FOLDER/root/test.log) and removed with `rm -rf FOLDER` once nothing is mounted in it.
# The Debian mirrors are this machine's own: the first apt source (/etc/apt/sources.list and
# sources.list.d/*.list, one line each, or the deb822 stanzas of sources.list.d/*.sources) of
# type deb with component main for bookworm, and the same for bookworm-security. MIRROR and
# SECURITY_MIRROR, when set, name them instead; the script stops when it finds neither for a
# suite. Prints the last lines of each command and exits with the first failing command's status.
# /proc, /sys, /dev, /dev/pts and /dev/shm are mounted into the chroot for the runs and
# unmounted when the script ends, also on a failure or Ctrl+C; processes still running in the
# chroot then (a server a failed test left behind) are ended first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# The first URI of this machine's apt sources that gives suite $1: type deb, component main.
apt_source() {
    local suite="$1" file uri
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -r "$file" ] || continue
        # deb [OPTION=VALUE ...] URI SUITE COMPONENT...
        uri="$(awk -v suite="$suite" '
            { sub(/#.*/, ""); sub(/\[[^]]*\]/, "") }
            $1 == "deb" && $3 == suite {
                for (c = 4; c <= NF; c++) if ($c == "main") { print $2; exit }
            }' "$file")"
        if [ -n "$uri" ]; then
            echo "$uri"
            return
        fi
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -r "$file" ] || continue
        # Stanzas between empty lines (awk's records when RS is empty), of "Field: value" lines,
        # a value going on in lines that start with a blank.
        uri="$(awk -v suite="$suite" '
            function has(list, word,    n, a, k) {
                n = split(list, a)
                for (k = 1; k <= n; k++) if (a[k] == word) return 1
                return 0
            }
            BEGIN { RS = "" }
            {
                split("", f)
                key = ""
                n = split($0, line, "\n")
                for (l = 1; l <= n; l++) {
                    if (line[l] ~ /^#/) continue
                    value = line[l]
                    if (value !~ /^[ \t]/) {
                        key = tolower(substr(value, 1, index(value, ":") - 1))
                        value = substr(value, index(value, ":") + 1)
                    }
                    f[key] = f[key] " " value
                }
                if (has(f["types"], "deb") && !has(tolower(f["enabled"]), "no") &&
                    has(f["suites"], suite) && has(f["components"], "main")) {
                    split(f["uris"], u)
                    print u[1]
                    exit
                }
            }' "$file")"
        if [ -n "$uri" ]; then
            echo "$uri"
            return
        fi
    done
}

if [ "$(id -u)" -ne 0 ]; then
    echo "Run as root (debootstrap, chroot and mount need it)." >&2
    exit 2
fi
for tool in debootstrap git chroot mount; do
    if ! command -v "$tool" >/dev/null && [ ! -x "/usr/sbin/$tool" ]; then
        echo "$tool is missing (apt-get install debootstrap git)." >&2
        exit 2
    fi
done
mirror="${MIRROR:-$(apt_source bookworm)}"
security="${SECURITY_MIRROR:-$(apt_source bookworm-security)}"
need_mirror() { # SUITE VARIABLE VALUE
    [ -n "$3" ] && return
    echo "No apt source of this machine gives $1 (type deb, component main) in" \
        "/etc/apt/sources.list or /etc/apt/sources.list.d/: name a Debian mirror for it as" \
        "$2=URI." >&2
    exit 2
}
need_mirror bookworm MIRROR "$mirror"
need_mirror bookworm-security SECURITY_MIRROR "$security"
echo "== mirrors: $mirror, $security"
if [ $# -ge 1 ]; then
    chroot_dir="$1"
    mkdir -p "$chroot_dir"
    if [ -n "$(ls -A "$chroot_dir")" ]; then
        echo "$chroot_dir is not empty: name a new folder." >&2
        exit 2
    fi
else
    chroot_dir="$(mktemp -d /var/tmp/vx32-fresh.XXXXXX)"
fi
chroot_dir="$(cd "$chroot_dir" && pwd -P)"
# The folder is the chroot's /: users other than root pass it too (the tests' PostgreSQL server,
# another user's process of a test), and `mktemp -d` makes it for its owner only.
chmod 755 "$chroot_dir"
if git -C "$chroot_dir" rev-parse --git-dir >/dev/null 2>&1; then
    echo "$chroot_dir is inside a git checkout: name a folder outside it." >&2
    exit 2
fi
head="$(git -C "$root" rev-parse HEAD)"
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    echo "Note: uncommitted changes of $root are not in the clone (HEAD $head)."
fi

mounted=()
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    local pid i
    # Processes whose root is the chroot (only ones this script's runs started).
    for pid in /proc/[0-9]*; do
        if [ "$(readlink "$pid/root" 2>/dev/null)" = "$chroot_dir" ]; then
            kill -KILL "${pid#/proc/}" 2>/dev/null || true
        fi
    done
    sleep 1
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" ||
            echo "Could not unmount ${mounted[i]}" >&2
    done
    mounted=()
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mount_in() { # TARGET MOUNT-ARGUMENTS...
    local target="$chroot_dir$1"
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}

echo "== debootstrap --variant=minbase --include=git bookworm into $chroot_dir"
/usr/sbin/debootstrap --variant=minbase --include=git bookworm "$chroot_dir" "$mirror" \
    >"$chroot_dir.debootstrap.log" 2>&1 ||
    {
        tail -n 20 "$chroot_dir.debootstrap.log"
        exit 1
    }
mv "$chroot_dir.debootstrap.log" "$chroot_dir/root/debootstrap.log"
cat >"$chroot_dir/etc/apt/sources.list" <<LIST
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
LIST
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
# Packages install in the chroot without starting their services (the PostgreSQL package's
# own cluster): the tests start the servers they need.
printf '#!/bin/sh\nexit 101\n' >"$chroot_dir/usr/sbin/policy-rc.d"
chmod 755 "$chroot_dir/usr/sbin/policy-rc.d"

mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
mount_in /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs

# A root login's environment on the new machine: no display, no locale set.
in_chroot() { # COMMAND (a bash command line, run in /root)
    chroot "$chroot_dir" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
        TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd /root && $1"
}

echo "== apt-get update and upgrade (bookworm, bookworm-updates, bookworm-security)"
in_chroot "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get upgrade -y -q" \
    >"$chroot_dir/root/upgrade.log" 2>&1 || {
    tail -n 20 "$chroot_dir/root/upgrade.log"
    exit 1
}

echo "== git clone of $root at $head"
git clone --quiet --no-checkout "$root" "$chroot_dir/root/vx32"
git -C "$chroot_dir/root/vx32" checkout --quiet --detach "$head"

status=0
results=""
for command in run test; do
    echo "== bash scripts/$command.sh (log: $chroot_dir/root/$command.log)"
    started=$SECONDS
    set +e
    in_chroot "cd vx32 && bash scripts/$command.sh" >"$chroot_dir/root/$command.log" 2>&1
    rc=$?
    set -e
    tail -n 12 "$chroot_dir/root/$command.log"
    echo "== bash scripts/$command.sh exited with $rc after $(((SECONDS - started) / 60)) min"
    results="$results, scripts/$command.sh exited with $rc"
    if [ "$rc" -ne 0 ] && [ "$status" -eq 0 ]; then status=$rc; fi
done
echo "== packages: $(in_chroot "dpkg-query -W -f='\${Package} \${Version}  ' libc6 libpq5 \
    libssl3 postgresql-15 qt6-base-dev clang" 2>/dev/null || true)"
echo "Fresh Debian 12 in $chroot_dir: ${results#, } ($((SECONDS / 60)) min in all)"
exit "$status"
