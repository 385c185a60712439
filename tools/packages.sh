# The Debian packages that the project needs, and their installation. Sourced by ./dev.

BUILD_PACKAGES=(cmake ninja-build python3 python3-pil fonts-dejavu-core)
declare -A COMPILER_PACKAGE=([x86]=g++-mingw-w64-i686-posix [x64]=g++-mingw-w64-x86-64-posix)
WINE_PACKAGES=(wine64 fonts-wine)
TEST_PACKAGES=(xvfb pulseaudio ffmpeg)
EMULATOR_PACKAGES=(qemu-system-x86 busybox-static cpio)

# Debian's own interpreter, the one that sees Debian's Python packages.
PYTHON=/usr/bin/python3

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

need() {
    local package missing=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null
}

need_wine32() {
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        echo "Adding the i386 architecture to the package system"
        as_root dpkg --add-architecture i386
    fi
    need wine32:i386
}
