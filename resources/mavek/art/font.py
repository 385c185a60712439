"""Makes the interface font: one raster size of DejaVu Sans, as a Windows font file.

Usage: font.py <file>
"""

import struct
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

FACE = "Bigger Brevik"
OUTLINE = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10,
                             layout_engine=ImageFont.Layout.BASIC)
HEIGHT, ASCENT, POINTS, DOTS_PER_INCH = 13, 10, 8, 96
AVERAGE_WIDTH = 6  # what the editor asks for; with any other, Windows would stretch the font
FIRST, LAST = 32, 255
# Control characters get this blank. The time box is measured with one, and needs its room.
MISSING, MISSING_WIDTH = 127, 16
HEADER = struct.Struct("<HI60s7H3BHBHHBHH4BH4IB")
ALIGN_SHIFT = 4


def glyph(code):
    character = bytes([code]).decode("cp1252", errors="ignore")
    if code == MISSING or not character:
        return Image.new("1", (MISSING_WIDTH, HEIGHT))
    margin = 4
    cell = Image.new("1", (32, HEIGHT))
    ImageDraw.Draw(cell).text((margin, ASCENT), character, 1, OUTLINE, anchor="ls")
    advance = round(OUTLINE.getlength(character, mode="1"))
    ink_left, _, ink_right, _ = cell.getbbox() or (margin, 0, margin, 0)
    if character.isdigit():  # all of one width, so that a running time code stands still
        return cell.crop((ink_right - 5, 0, ink_right + 1, HEIGHT)) if ink_right - ink_left <= 5 \
            else cell.crop((ink_left, 0, ink_left + 6, HEIGHT))
    if character.isalpha():  # a raster glyph cannot overhang, so letters are spaced by their ink
        return cell.crop((ink_left, 0, ink_right + 1, HEIGHT))
    return cell.crop((min(ink_left, margin), 0, max(ink_right + 1, margin + advance), HEIGHT))


def columns(image):
    """A glyph is stored as strips of eight pixels, each from top to bottom."""
    return b"".join(image.crop((x, 0, x + 8, HEIGHT)).tobytes() for x in range(0, image.width, 8))


def font_resource():
    glyphs = [glyph(code) for code in range(FIRST, LAST + 1)] + [Image.new("1", (8, HEIGHT))]
    bits_at = HEADER.size + 4 * len(glyphs)
    table = bits = b""
    for image in glyphs:
        table += struct.pack("<HH", image.width, bits_at + len(bits))
        bits += columns(image)
    face = FACE.encode() + b"\0"
    face_at = bits_at + len(bits)
    weight, variable_pitch_swiss = 400, 0x21
    return HEADER.pack(
        0x200, face_at + len(face), b"Drawn from DejaVu Sans", 0, POINTS, DOTS_PER_INCH,
        DOTS_PER_INCH, ASCENT, 2, 0, 0, 0, 0, weight, 0, 0, HEIGHT, variable_pitch_swiss,
        AVERAGE_WIDTH, max(image.width for image in glyphs), FIRST, LAST, MISSING - FIRST, 0,
        (len(bits) // HEIGHT + 1) & ~1, 0, face_at, 0, bits_at, 0) + table + bits + face


def aligned(data):
    return data + bytes(-len(data) % (1 << ALIGN_SHIFT))


def counted(text):
    return bytes([len(text)]) + text.encode()


def font_file(font):
    """A 16-bit library with no code and two resources: the font and its directory."""
    header_size, directory_type, font_type, first_font = 64, 0x8007, 0x8008, 0x8001
    directory = aligned(struct.pack("<HH", 1, 1) + font[:113] + b"\0" + FACE.encode() + b"\0")
    font = aligned(font)
    module_names = counted("UIFONT") + bytes(3)
    entry_table = bytes(2)
    description = counted(f"FONTRES 100,{DOTS_PER_INCH},{DOTS_PER_INCH} : {FACE}") + bytes(3)

    def resource_table(start):
        def entry(kind, at, data, name):
            return struct.pack("<HHI4HI", kind, 1, 0, at >> ALIGN_SHIFT, len(data) >> ALIGN_SHIFT,
                               0x1030, name, 0)
        directory_name_at = 44
        return (struct.pack("<H", ALIGN_SHIFT)
                + entry(directory_type, start, directory, directory_name_at)
                + entry(font_type, start + len(directory), font, first_font)
                + bytes(2) + counted("FONTDIR") + b"\0")

    names_at = header_size + len(resource_table(0))
    entries_at = names_at + len(module_names)
    description_at = header_size + entries_at + len(entry_table)
    dos_header = struct.pack("<2s22xH34xI", b"MZ", header_size, header_size)
    library, windows = 0x8308, 2
    header = struct.pack("<2sBBHHIH14xHHH5HIHHHBB6xH", b"NE", 5, 10, entries_at, len(entry_table),
                         0, library, 0, 0, len(description), header_size, header_size, names_at,
                         entries_at, entries_at, description_at, 0, ALIGN_SHIFT, 0, windows, 8, 0x300)
    start = len(aligned(bytes(description_at) + description))
    return aligned(dos_header + header + resource_table(start) + module_names + entry_table
                   + description) + directory + font


if __name__ == "__main__":
    target = Path(sys.argv[1])
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(font_file(font_resource()))
