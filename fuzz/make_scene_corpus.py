#!/usr/bin/env python3
"""Writes the scene-file fuzzer's seed corpus (fuzz/scene-corpus/): good scene files of several
formats and depths, and files that must be refused, all small. The good ones start from the
sample scenes the build makes (build/share/photonwalk/scenes); other formats come from ImageMagick.

Usage: fuzz/make_scene_corpus.py [sample scene folder]"""
import base64
import pathlib
import shutil
import struct
import subprocess
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "scene-corpus"
SAMPLES = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parent / "build/share/photonwalk/scenes"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def chunks(png):
    """(kind, data) of every chunk after the signature."""
    at, found = 8, []
    while at < len(png):
        (length,) = struct.unpack(">I", png[at:at + 4])
        found.append((png[at + 4:at + 8], png[at + 8:at + 8 + length]))
        at += 12 + length
    return found


def build(parts):
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunk(k, d) for k, d in parts)


def with_header(png, width, height):
    parts = chunks(png)
    kind, data = parts[0]
    parts[0] = (kind, struct.pack(">II", width, height) + data[8:])
    return build(parts)


def with_texts(png, texts):
    """The PNG with its text chunks replaced by `texts`, placed before the image data."""
    parts = [(k, d) for k, d in chunks(png) if k not in (b"tEXt", b"iTXt", b"zTXt")]
    extra = [(b"tEXt", key + b"\0" + value) for key, value in texts]
    return build(parts[:1] + extra + parts[1:])


def magick(source, *arguments, out):
    subprocess.run(["convert", str(source), "-strip", *arguments, str(out)], check=True)


def main():
    if OUT.exists():
        shutil.rmtree(OUT)
    OUT.mkdir()
    telescope = SAMPLES / "telescope.png"
    for sample in ("telescope", "baffles", "dew-shield", "mirror-walls"):
        shutil.copy(SAMPLES / f"{sample}.png", OUT / f"good-{sample}.png")
    png = telescope.read_bytes()

    # Other depths and formats of the same scene.
    magick(telescope, "-type", "Grayscale", "-depth", "8", out=OUT / "good-grey8.png")
    magick(telescope, "-type", "Grayscale", "-define", "png:bit-depth=16", "-define", "png:color-type=0",
           out=OUT / "good-grey16.png")
    magick(SAMPLES / "mirror-walls.png", "-type", "Palette", out="PNG8:" + str(OUT / "good-palette.png"))
    magick(telescope, "-transparent", "white", out="PNG32:" + str(OUT / "good-transparent-free-space.png"))
    magick(SAMPLES / "baffles.png", "-type", "Palette", "-compress", "RLE", out="BMP3:" + str(OUT / "good-rle8.bmp"))
    magick(telescope, "-threshold", "99%", "-type", "Bilevel", out=OUT / "good-bilevel.png")
    magick(telescope, "-quality", "30", out=OUT / "good-lossy.jpg")
    magick(telescope, out=OUT / "good-telescope.gif")

    # Metadata: good, malformed (ignored with a warning) and a Japanese title in UTF-8.
    (OUT / "good-metadata-malformed.png").write_bytes(with_texts(png, [
        (b"Title", b"odd"), (b"Photonwalk-Eyepiece", b"336,95,385"), (b"Photonwalk-Entrance", b"1000,0,0")]))
    (OUT / "good-own-primary.png").write_bytes(with_texts(png, [(b"Photonwalk-Primary", b"paraboloid 936,350,400")]))
    (OUT / "good-primary-malformed.png").write_bytes(with_texts(png, [(b"Photonwalk-Primary", b"sphere 100,350,0")]))
    parts = chunks(png)
    itxt = (b"iTXt", b"Title\0\0\0\0\0" + "望遠鏡".encode())
    (OUT / "good-japanese-title.png").write_bytes(build(parts[:1] + [itxt] + parts[1:]))

    # Refused files.
    (OUT / "bad-empty").write_bytes(b"")
    (OUT / "bad-text.txt").write_bytes(b"Title: a telescope\n")
    (OUT / "bad-truncated.png").write_bytes(png[: len(png) // 2])
    broken = bytearray(png)
    data = png.index(b"IDAT") + 4
    broken[data + 20:data + 40] = b"\xa5" * 20
    (OUT / "bad-broken-data.png").write_bytes(bytes(broken))
    (OUT / "bad-claims-30000.png").write_bytes(with_header(png, 30000, 30000))
    (OUT / "bad-wrong-size.png").write_bytes(with_header(png, 1000, 699))
    subprocess.run(["convert", "-size", "1200x800", "xc:white", "-strip", str(OUT / "bad-1200x800.png")], check=True)
    magick(telescope, "-fill", "black", "-draw", "point 0,699", out=OUT / "bad-bottom-left-wall.png")
    rle = (OUT / "good-rle8.bmp").read_bytes()
    (OUT / "bad-truncated-rle8.bmp").write_bytes(rle[: len(rle) // 2])
    subprocess.run(["convert", "-size", "10x10", "xc:gray", "-strip", str(OUT / "bad-small.gif")], check=True)
    # Found by the fuzzer: a width and depth whose product overflowed the length check.
    (OUT / "bad-bmp-nonsense-header.bmp").write_bytes(base64.b64decode(
        "Qk3//wGgPDy7AgAAAAAAACgAAAAYsbjy9esKAABSAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAMDAAA="))
    (OUT / "bad-claims-30000.svg").write_bytes(
        b'<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"><text y="10">P</text></svg>')

    for path in sorted(OUT.iterdir()):
        print(f"{path.stat().st_size:8d}  {path.name}")


main()
