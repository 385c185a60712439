"""Makes default.mvk, the empty project behind File > New, from the settings of a first start.

usage: template_project.py mavek.ini default.mvk

The records are those of model/project_format.h.
"""

import configparser
import struct
import sys
from pathlib import Path

FORMAT_VERSION = 3.0
COMPRESSOR_BYTES = 1180
PCM = 1


def chunk(name, data):
    return name.encode() + struct.pack("<I", len(data)) + data + bytes(len(data) % 2)


def group(name, kind, *chunks):
    return chunk(name, kind.encode() + b"".join(chunks))


def numbers(section, *keys):
    return struct.pack(f"<{len(keys)}i", *(section.getint(key) for key in keys))


def settings_record(settings, output):
    shared = settings["COMPOSITION"]
    background = bytes(shared.getint(f"BackgroundColor{part}") for part in ("Red", "Green", "Blue"))
    return b"".join((
        numbers(output, "HasAudio", "HasVideo"),
        bytes(4),
        numbers(output, "BitDepth"),
        numbers(settings["OUTPUT_SETTINGS"], "ConstrainAspectRatio"),
        numbers(output, "MicroSecondsPerFrame", "Width", "Height", "ColorsInPalette",
                "AddSystemPalette"),
        struct.pack("4s4s", output["FileType"].encode(), background),
        numbers(output, "RenderFields", "ReverseFields"),
        struct.pack("<i", int(output.getfloat("MasterGain") * 10)),
        numbers(output, "AutoGainOn", "AudioInterpolateOn", "DynamicGainThreshold"),
        bytes(28),
        numbers(shared, "VideoOut", "ShowPreview", "EnableThumbnails", "InThumbMode")))


def compressor_record(codec):
    record = struct.pack(
        "<4si8x4i100s", codec["fccHandler"].ljust(4).encode(), codec.getint("Quality"),
        codec.getint("dwFlags", 0),
        codec.getint("PaddingSize", 0), codec.getint("KeyFrameRate"), codec.getint("DataRate"),
        codec["CompressorName"].encode())
    return record.ljust(COMPRESSOR_BYTES, b"\0")


def sound_record(output):
    channels, rate, bits = map(output.getint, ("AudioChannels", "AudioSPS", "AudioBitsPSample"))
    block = channels * bits // 8
    return struct.pack("<HHIIHHH", PCM, channels, rate, rate * block, block, bits, 18)


def output_set(settings, output):
    return group("LIST", "FOS ",
                 chunk("fos ", settings_record(settings, output)),
                 chunk("Fnme", output["FileName"].encode() + b"\0"),
                 chunk("comp", compressor_record(settings["AviCompressor"])),
                 chunk("Ahdr", sound_record(output)))


def main(source, target):
    settings = configparser.ConfigParser()
    settings.read_string(Path(source).read_text())
    sets = (output_set(settings, settings[name])
            for name in ("OUTPUT_SETTINGS", "THUMBNAIL_SETTINGS"))
    Path(target).parent.mkdir(exist_ok=True)
    Path(target).write_bytes(group("RIFF", "MAVK",
                                   chunk("HVer", struct.pack("<f", FORMAT_VERSION)),
                                   group("LIST", "hdrs", *sets),
                                   group("LIST", "ITMS")))


if __name__ == "__main__":
    main(*sys.argv[1:])
