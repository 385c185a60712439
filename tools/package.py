"""Packs a freshly built program folder into a zip. Started by ./dev package.

Usage: package.py <program folder> <zip file>
"""

import re
import subprocess
import sys
import zipfile
from pathlib import Path

WINDOWS_LIBRARIES = {"advapi32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
                     "msvfw32.dll", "shell32.dll", "user32.dll", "winmm.dll"}
# It comes with the recorder card. Without it, the card's plug-in just does not load.
CARD_LIBRARY = "parddr.dll"
NOTICES = {
    "DejaVu font.txt": "/usr/share/doc/fonts-dejavu-core/copyright",
    "MinGW-w64 run-time libraries.txt": "/usr/share/doc/mingw-w64-common/copyright",
    "GCC run-time libraries.txt": "/usr/share/doc/gcc-mingw-w64-base/copyright",
}


def imports_of(file):
    if file.read_bytes()[:2] != b"MZ" or file.suffix == ".fon":
        return set()
    listing = subprocess.check_output(["x86_64-w64-mingw32-objdump", "-p", file], text=True)
    return {name.lower() for name in re.findall(r"DLL Name: (\S+)", listing)}


def main():
    folder, target = map(Path, sys.argv[1:])
    files = sorted(path for path in folder.rglob("*") if path.is_file())
    allowed = WINDOWS_LIBRARIES | {CARD_LIBRARY} | {file.name.lower() for file in files}
    for file in files:
        if foreign := imports_of(file) - allowed:
            sys.exit(f"{file.name} needs {', '.join(sorted(foreign))}, which Windows does not have.")

    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, strict_timestamps=False) as archive:
        for file in files:
            archive.write(file, Path("mavek", file.relative_to(folder)))
        for name, source in NOTICES.items():
            archive.write(source, Path("mavek", "notices", name))
    print(f"Packed {target.name}")


if __name__ == "__main__":
    main()
