"""Draws the editor's bitmaps, cursors and icon.

Usage: draw.py <folder for the resources> <program folder>
"""

import math
import re
import struct
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageOps

BLACK, WHITE, CLEAR = (0, 0, 0), (255, 255, 255), (0, 0, 0, 0)
LIGHT_GREY, MID_GREY, DARK_GREY = (192, 192, 192), (160, 160, 164), (128, 128, 128)
NAVY, NIGHT, SKY = (0, 0, 128), (12, 16, 44), (166, 202, 240)
AMBER, RED, GREEN = (255, 190, 50), (216, 48, 48), (32, 140, 72)
INKS = {"#": BLACK, "o": WHITE, "-": DARK_GREY, "b": NAVY, "s": SKY, "y": AMBER, "r": RED,
        "g": GREEN}
FINE = 4  # smooth shapes are drawn this many times too large


def read_sprites():
    text = Path(__file__).with_name("sprites.txt").read_text()
    sprites = {}
    for name, body in re.findall(r"^\[(\w+)\]\n((?:.+\n)+)", text, flags=re.M):
        rows = body.split()
        sprites[name] = Image.new("RGBA", (len(rows[0]), len(rows)))
        sprites[name].putdata([CLEAR if ink == "." else INKS[ink] for ink in "".join(rows)])
    return sprites


SPRITES = read_sprites()


def lettering(size, weight="-Bold"):
    return ImageFont.truetype(f"/usr/share/fonts/truetype/dejavu/DejaVuSans{weight}.ttf", size)


def faded(sprite):
    grey = ImageOps.colorize(sprite.convert("L"), DARK_GREY, LIGHT_GREY)
    grey.putalpha(sprite.getchannel("A"))
    return grey


def centred(sprite, size, ground=MID_GREY, shift=0):
    picture = Image.new("RGB", size, ground)
    corner = [(outer - inner) // 2 + shift for outer, inner in zip(size, sprite.size)]
    picture.paste(sprite, corner, sprite)
    return picture


# --- Buttons

def button(sprite, size, ground, sunken=False):
    picture = centred(sprite, size, ground, shift=sunken)
    pen = ImageDraw.Draw(picture)
    right, bottom = size[0] - 2, size[1] - 2
    pen.rectangle((0, 0, right + 1, bottom + 1), outline=BLACK)
    pen.line((1, bottom, 1, 1, right, 1), DARK_GREY if sunken else WHITE)
    pen.line((right, 2, right, bottom, 2, bottom), LIGHT_GREY if sunken else DARK_GREY)
    return picture


def buttons():
    scissors, tool_size, glyph_size = SPRITES["scissors"], (36, 35), (16, 14)
    for state, ground, on in (("off", MID_GREY, False), ("on", SKY, True)):
        yield f"split_tool_{state}", button(scissors, tool_size, ground, on)
        yield f"split_tool_{state}_pressed", button(scissors, tool_size, LIGHT_GREY, True)
        yield f"split_tool_{state}_disabled", button(faded(scissors), tool_size, MID_GREY, on)

    for name, sprite in (("choose_input", "i"), ("choose_output", "o"), ("choose_source", "s"),
                         ("choose_source_1", "1"), ("choose_source_2", "2"),
                         ("swap_sources", "swap")):
        yield name, button(SPRITES[sprite], glyph_size, LIGHT_GREY)
        yield f"{name}_pressed", button(SPRITES[sprite], glyph_size, SKY, True)

    faces = {name: SPRITES[name] for name in (
        "locked", "unlocked", "lock_pressed", "background_plain", "background_white",
        "background_black", "background_composition", "zoom_in", "zoom_out", "motion_path",
        "pick_color", "align_left", "align_center", "font", "preview_now", "preview_automatic")}
    faces["align_right"] = ImageOps.mirror(faces["align_left"])
    for name in ("locked", "unlocked", "preview_now"):
        faces[f"{name}_disabled"] = faded(faces[name])
    for name, sprite in faces.items():
        yield name, centred(sprite, (12, 12))


# --- Cursors

def cursor(hot_spot, *parts):
    """A black and white cursor of (sprite, x, y) parts, with a white rim to show on any ground."""
    side = 32
    shape = Image.new("RGBA", (side, side))
    for sprite, x, y in parts:
        shape.paste(sprite, (x, y), sprite)
    covered = shape.getchannel("A").filter(ImageFilter.MaxFilter(3))
    shade = Image.alpha_composite(Image.new("RGBA", shape.size, WHITE), shape).convert("L")
    masks = b"".join(ImageOps.flip(mask).convert("1").tobytes()
                     for mask in (ImageChops.darker(shade, covered), ImageOps.invert(covered)))
    bitmap = (struct.pack("<IiiHH24x", 40, side, 2 * side, 1, 1)
              + bytes((*BLACK, 0, *WHITE, 0)) + masks)
    return struct.pack("<HHHBBxxHHII", 0, 2, 1, side, side, *hot_spot, len(bitmap), 22) + bitmap


def cursors():
    arrow = (SPRITES["arrow"], 1, 1)
    yield "split", cursor((6, 1), (SPRITES["blade"], 1, 1))
    yield "move_left", cursor((1, 8), (SPRITES["trim"], 1, 1))
    yield "move_right", cursor((15, 8), (ImageOps.mirror(SPRITES["trim"]), 1, 1))
    yield "eye_dropper", cursor((1, 15), (SPRITES["eye_dropper"], 1, 1))
    for letter in "ios12":
        yield f"choose_{letter}", cursor((1, 1), arrow, (SPRITES[letter], 13, 12))
    for kind in ("media", "transition", "effect"):
        yield kind, cursor((1, 1), arrow, (SPRITES[kind], 11, 15))


# --- The emblem: a frame of film, cut on the slant

def film_frame(width, height, draw_scene):
    w, h = width * FINE, height * FINE
    picture = Image.new("RGBA", (w, h))
    pen = ImageDraw.Draw(picture)
    pen.rounded_rectangle((0, 0, w - 1, h - 1), h / 10, NIGHT)
    for hole in range(5):
        left = w * (hole + 0.3) / 5
        for top in (0.06 * h, 0.85 * h):
            pen.rectangle((left, top, left + 0.08 * w, top + 0.09 * h), WHITE)
    draw_scene(pen, 0.07 * w, 0.22 * h, 0.93 * w, 0.78 * h)
    return picture.resize((width, height), Image.BOX)


def cut_scene(pen, left, top, right, bottom):
    middle, slant, gap = (left + right) / 2, (right - left) / 6, (right - left) / 24
    for edge, side, colour in ((left, -gap, SKY), (right, gap, AMBER)):
        pen.polygon((edge, top, middle + slant + side, top, middle - slant + side, bottom,
                     edge, bottom), colour)


def shelf_scene(pen, left, top, right, bottom):
    step = (right - left) / 3
    for place, colour in enumerate((SKY, AMBER, GREEN)):
        pen.rectangle((left + (place + 0.08) * step, top, left + (place + 0.92) * step, bottom),
                      colour)


def corner_emblem(draw_scene):
    """Lies on the grip by which the window is dragged, with the program's name below."""
    picture = Image.new("RGB", (56, 46), MID_GREY)
    frame = film_frame(37, 29, draw_scene)
    picture.paste(frame, (7, 3), frame)
    pen = ImageDraw.Draw(picture)
    pen.fontmode = "1"
    pen.text((26, 44), "MAVEK", NIGHT, lettering(10), anchor="ms")
    return picture


def about():
    """The program writes its build line at the bottom right, down to y = 360."""
    width, height = 520, 368
    shade = Image.linear_gradient("L").resize((width, height))
    picture = ImageOps.colorize(shade, (38, 62, 140), NIGHT)
    frame = film_frame(124, 96, cut_scene)
    picture.paste(frame, (40, 56), frame)
    pen = ImageDraw.Draw(picture)
    pen.text((184, 118), "MAVEK", WHITE, lettering(72), anchor="ls")
    pen.text((190, 148), "Non-linear audio and video editor", SKY, lettering(17, ""), anchor="ls")

    for left, right, top, colour in ((40, 230, 204, SKY), (340, 480, 204, GREEN),
                                     (190, 380, 240, AMBER)):
        pen.rounded_rectangle((left, top, right, top + 30), 4, colour)
    for x in range(40, 481, 3):
        reach = 1 + 13 * abs(math.sin(x / 7) * math.sin(x / 41))
        pen.line((x, 294 - reach, x, 294 + reach), (96, 132, 208))
    pen.line((290, 190, 290, 314), WHITE)
    pen.polygon((284, 184, 296, 184, 290, 193), WHITE)
    pen.rectangle((0, 0, width - 1, height - 1), outline=BLACK)
    return picture.quantize(236, dither=Image.Dither.NONE)  # 20 colours belong to the system


# --- The Library's pictures for entries that have none of their own

def placeholder(draw_sign, ground, caption):
    picture = Image.new("RGB", (80 * FINE, 60 * FINE), ground)
    draw_sign(ImageDraw.Draw(picture))
    picture = picture.resize((80, 60), Image.BOX)
    pen = ImageDraw.Draw(picture)
    pen.fontmode = "1"
    pen.text((40, 55), caption, WHITE, lettering(10, ""), anchor="ms")
    return picture


def loudspeaker(pen):
    pen.polygon((84, 68, 116, 68, 160, 32, 160, 152, 116, 116, 84, 116), SKY)
    for radius in (36, 60, 84):
        pen.arc((156 - radius, 92 - radius, 156 + radius, 92 + radius), -42, 42, AMBER, 10)


def crossed_page(pen):
    pen.polygon((112, 28, 180, 28, 208, 56, 208, 156, 112, 156), LIGHT_GREY)
    pen.polygon((180, 28, 180, 56, 208, 56), DARK_GREY)
    pen.line((134, 76, 186, 132), RED, 14)
    pen.line((186, 76, 134, 132), RED, 14)


def main():
    art, program = map(Path, sys.argv[1:])
    art.mkdir(parents=True, exist_ok=True)
    program.mkdir(parents=True, exist_ok=True)
    for name, picture in (*buttons(), ("main_emblem", corner_emblem(cut_scene)),
                          ("library_emblem", corner_emblem(shelf_scene)), ("about", about())):
        picture.save(art / f"{name}.bmp")
    for name, contents in cursors():
        (art / f"{name}.cur").write_bytes(contents)
    film_frame(48, 48, cut_scene).save(art / "mavek.ico", bitmap_format="bmp",
                                       sizes=[(16, 16), (32, 32), (48, 48)])
    placeholder(loudspeaker, NIGHT, "Sound").save(program / "audio.dat", "BMP")
    placeholder(crossed_page, (56, 56, 60), "No file").save(program / "nofile.dat", "BMP")


if __name__ == "__main__":
    main()
