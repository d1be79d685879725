#!/usr/bin/env bash
# Runs the README's two commands on a brand-new Debian 12 (a debootstrap chroot, as root),
# to show that the project's own scripts install everything it needs, printing how long each took.
#   scripts/fresh-machine-check.sh [FOLDER]   (default /var/tmp/orv-fresh; reused when present)
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-/var/tmp/orv-fresh}
command -v debootstrap >/dev/null || { apt-get update -q && apt-get install -y -q debootstrap; }
# The archive comes from this machine's own apt sources, so the check runs wherever they point.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Release: bookworm' 'Component: main' 'Target-Of: deb' | head -n1)
[ -n "$mirror" ] || { echo "no bookworm main archive in this machine's apt sources" >&2; exit 1; }
[ -x "$root/bin/bash" ] || debootstrap --variant=minbase bookworm "$root" "$mirror"
rm -rf "$root/root/proj"
git archive --format=tar --prefix=proj/ HEAD | tar -x -C "$root/root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mounts=(proc dev sys)
for m in "${mounts[@]}"; do mount --bind "/$m" "$root/$m"; done
trap 'for m in "${mounts[@]}"; do umount -l "$root/$m" || true; done' EXIT
run() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -c "cd /root/proj && $1"; }
# The example first, as a new user runs it: it builds the programs only; the tests build the rest.
timed() {
  local start=$SECONDS
  run "$1"
  echo "fresh-machine-check: '$1' took $(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s on $(nproc) cores"
}
timed "bash scripts/example.sh"
timed "bash scripts/test.sh"
