#!/usr/bin/env python3
"""Writes the march fuzzer's seed corpus (fuzz/corpus/): one file per case, in the byte layout
that fuzz/MarchInput.h describes. Run it again after changing that layout."""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "corpus"

TELESCOPE, TILED, PASS_THROUGH = 0, 1, 2
WHOLE, FRACTION, RAW, EDGE = 0, 1, 2, 3
TOWARDS, POLAR, RAW_STEP, SPECIAL = 0, 1, 2, 3
BUILT_IN, SPHERE, PARABOLOID = 0, 1, 2
PRIMARY_AT = 300

# Pattern cell bytes (see AnyValue / PassingValue in MarchInput.cpp).
WALL, HORIZONTAL, CONCAVE, DIAGONAL, FREE = 0, 1, 2, 3, 4
STRANGER = 7  # + 8 * k picks stranger k
PASS_FREE, PASS_STRANGER = 0, 3  # + 4 * k picks stranger k


def whole(p):
    """Payload of a whole-pixel coordinate p (-2 .. side + 2)."""
    return struct.pack("<Q", p + 2)


def raw(value):
    return struct.pack("<d", value)


def word(n):
    return struct.pack("<Q", n)


def primary_number(n, lo):
    """Payload of a whole primary number n (read as lo + payload / 4)."""
    return struct.pack("<Q", (n - lo) * 4)


def case(cap90=False, plane=TELESCOPE, xform=WHOLE, yform=WHOLE, step=TOWARDS, x=b"", y=b"", sx=b"", sy=b"",
         pattern=None, primary=BUILT_IN, primary_numbers=None):
    flags = (1 if cap90 else 0) | (plane << 1) | (primary << 3)
    data = bytes([flags, xform, yform, step])
    for part in (x, y, sx, sy):
        data += part.ljust(8, b"\0")
    if pattern is not None:
        cells, width, height, cell_w, cell_h, off_x, off_y = pattern
        data += bytes([width - 1, height - 1, cell_w - 1, cell_h - 1])
        data += struct.pack("<HH", off_x, off_y) + bytes(cells)
    if primary_numbers is not None:
        px, py, length = primary_numbers
        data = data.ljust(PRIMARY_AT, b"\0")
        data += primary_number(px, -3000) + primary_number(py, -1000) + primary_number(length, 0)
    return data


SEEDS = {
    # The built-in telescope, aimed as a user would click.
    "telescope-into-tube-onto-primary": case(x=whole(60), y=whole(330), sx=word(938), sy=word(300)),
    "telescope-primary-to-diagonal-cap90": case(cap90=True, x=whole(120), y=whole(300), sx=word(939), sy=word(330)),
    "telescope-along-axis": case(cap90=True, x=whole(0), y=whole(350), sx=word(999), sy=word(350)),
    "telescope-onto-upper-wall": case(x=whole(500), y=whole(300), sx=word(500), sy=word(0)),
    "telescope-out-of-top-left": case(x=whole(10), y=whole(10), sx=word(0), sy=word(0)),
    "telescope-up-the-drawtube": case(x=whole(360), y=whole(200), sx=word(360), sy=word(0)),
    "telescope-onto-diagonal": case(x=whole(200), y=whole(358), sx=word(999), sy=word(358)),
    "telescope-start-outside": case(xform=EDGE, yform=EDGE, x=word(16), y=word(0), sx=word(500), sy=word(350)),
    "telescope-edge-fractions": case(xform=EDGE, yform=EDGE, x=word(12), y=word(3), step=POLAR, sx=word(1 << 62),
                                     sy=word(0xFFFF_FFFF_FFFF_FFFF)),
    "telescope-subnormal-step": case(x=whole(500), y=whole(350), step=SPECIAL, sx=word(12)),
    "telescope-zero-step": case(x=whole(500), y=whole(350), step=SPECIAL, sx=word(10)),
    "telescope-full-length-diagonal-step": case(cap90=True, x=whole(100), y=whole(300), step=SPECIAL, sx=word(15)),
    "telescope-raw-step": case(xform=FRACTION, yform=RAW, x=word(0x1234_5678_9ABC_DEF0), y=raw(349.75),
                               step=RAW_STEP, sx=raw(3.0), sy=raw(-1e-12)),
    # The telescope's concave face as a scene's own paraboloid and sphere.
    "telescope-own-paraboloid-along-axis": case(cap90=True, x=whole(0), y=whole(300), sx=word(999), sy=word(300),
                                                primary=PARABOLOID, primary_numbers=(936, 350, 400)),
    "telescope-own-sphere-onto-primary": case(x=whole(60), y=whole(330), sx=word(938), sy=word(300), primary=SPHERE,
                                              primary_numbers=(-739, 350, 1675)),
    # Tiled planes of every material and of values that are none.
    "tiled-horizontal-mirror-stripes": case(plane=TILED, x=whole(500), y=whole(350), sx=word(510), sy=word(0),
                                            pattern=([HORIZONTAL, FREE, FREE, FREE], 1, 4, 1, 20, 0, 7)),
    "tiled-concave-checkerboard-cap90": case(cap90=True, plane=TILED, x=whole(990), y=whole(10), step=POLAR,
                                             sx=word(3 << 61), sy=word(0xFFFF_FFFF_FFFF_FFFF),
                                             pattern=([CONCAVE, FREE, FREE, CONCAVE], 2, 2, 3, 3, 0, 0)),
    "tiled-diagonal-and-walls": case(plane=TILED, x=whole(300), y=whole(300), sx=word(700), sy=word(600),
                                     pattern=([DIAGONAL, FREE, FREE, FREE, WALL, FREE, FREE, FREE, FREE], 3, 3, 17,
                                              13, 5, 9)),
    "tiled-mirror-box": case(cap90=True, plane=TILED, x=whole(500), y=whole(350), step=SPECIAL, sx=word(4),
                             pattern=([HORIZONTAL, CONCAVE, DIAGONAL, FREE, STRANGER, STRANGER + 8 * 13, FREE, FREE,
                                       FREE], 3, 3, 1, 1, 0, 0)),
    "tiled-concave-own-sphere-centred-on-a-pixel": case(cap90=True, plane=TILED, x=whole(500), y=whole(350),
                                                        step=POLAR, sx=word(3 << 60), sy=word(1 << 63),
                                                        pattern=([CONCAVE, FREE, FREE, FREE], 2, 2, 5, 5, 0, 0),
                                                        primary=SPHERE, primary_numbers=(500, 350, 200)),
    "tiled-every-value": case(plane=TILED, xform=FRACTION, yform=FRACTION, x=word(0x8000_0000_0000_0000),
                              y=word(0x4000_0000_0000_0000), step=POLAR, sx=word(0x2000_0000_0000_0000),
                              sy=word(0x8000_0000_0000_0000),
                              pattern=(list(range(0, 256, 1))[:256], 16, 16, 2, 2, 0, 0)),
    # Planes a ray can only pass: it must fly straight.
    "pass-through-strangers": case(plane=PASS_THROUGH, x=whole(0), y=whole(0), sx=word(999), sy=word(699),
                                   pattern=([PASS_STRANGER + 4 * k for k in range(16)], 4, 4, 7, 5, 0, 0)),
    "pass-through-step-cap": case(plane=PASS_THROUGH, x=whole(500), y=whole(350), step=RAW_STEP, sx=raw(0.01),
                                  sy=raw(-0.02), pattern=([PASS_FREE, PASS_STRANGER + 4 * 14], 2, 1, 1, 1, 0, 0)),
    "pass-through-from-outside": case(plane=PASS_THROUGH, xform=EDGE, yform=EDGE, x=word(0), y=word(16),
                                      step=SPECIAL, sx=word(4), pattern=([PASS_STRANGER], 1, 1, 1, 1, 0, 0)),
}


def main():
    OUT.mkdir(exist_ok=True)
    for old in OUT.iterdir():
        old.unlink()
    for name, data in SEEDS.items():
        (OUT / name).write_bytes(data)
    print(f"wrote {len(SEEDS)} seeds to {OUT}")


if __name__ == "__main__":
    main()
