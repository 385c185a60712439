#!/usr/bin/env bash
# Runs the 32-bit tests on a host whose kernel runs no 32-bit program: in an emulated machine that
# boots Debian's kernel and borrows the host's /usr. Usage: run.sh <build folder> [filter]
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/packages.sh

BUILD=$1
MACHINE=$PWD/build/emulator
MODULES=(virtio_ring virtio virtio_pci_modern_dev virtio_pci_legacy_dev virtio_pci netfs fscache
    9pnet 9pnet_virtio 9p)
JOB=$(mktemp -d)
trap 'rm -rf "$JOB"' EXIT

# The kernel's package is only unpacked: installing it would touch the host's own boot files.
fetch_kernel() {
    local package module
    as_root apt-get update -qq
    package=$(apt-cache depends linux-image-amd64 | awk '/Depends:/ && !n++ { print $2 }')
    echo "Fetching $package for the emulated machine"
    mkdir -p "$JOB/kernel" "$MACHINE/modules"
    (cd "$JOB/kernel" && apt-get download -qq -o APT::Sandbox::User=root "$package" &&
        dpkg-deb -x ./*.deb .)
    for module in "${MODULES[@]}"; do
        find "$JOB/kernel" -name "$module.ko" -exec cp {} "$MACHINE/modules" \;
    done
    cp "$JOB"/kernel/boot/vmlinuz-* "$MACHINE/kernel"
    rm -rf "$JOB/kernel"
}

make_initrd() {
    mkdir -p "$JOB/initrd/bin"
    cp /bin/busybox "$JOB/initrd/bin"
    cp -r "$MACHINE/modules" tools/emulator/init "$JOB/initrd"
    echo "${MODULES[*]}" >"$JOB/initrd/modules/order"
    (cd "$JOB/initrd" && find . | cpio --quiet -o -H newc) >"$JOB/initrd.img"
}

make_job() {
    mkdir "$JOB/etc"
    cp -a /etc/{passwd,group,fonts,ld.so.cache,alternatives} "$JOB/etc"
    cp -r tools "$JOB"
    printf '%s' "${2-}" >"$JOB/filter"
}

share() {
    echo "local,mount_tag=$1,path=${2//,/,,},security_model=none,multidevs=remap${3-}"
}

[[ -f $MACHINE/kernel ]] || fetch_kernel
make_initrd
make_job "$@"
echo "This host runs no 32-bit program: starting an emulated machine"
timeout 2400 qemu-system-x86_64 -accel tcg,thread=multi -smp "$(nproc)" -m 6G -nic none \
    -display none -monitor none -serial stdio -no-reboot \
    -kernel "$MACHINE/kernel" -initrd "$JOB/initrd.img" \
    -append 'console=ttyS0 quiet loglevel=0 panic=-1 mitigations=off' \
    -virtfs "$(share usr /usr ,readonly=on)" -virtfs "$(share build "$BUILD" ,readonly=on)" \
    -virtfs "$(share job "$JOB")" </dev/null | sed -u 's/\r$//'

[[ -f $JOB/status ]] || { echo "The emulated machine stopped before the tests ended." >&2; exit 1; }
exit "$(<"$JOB/status")"
