#!/usr/bin/env python3
"""Turns a node data file in text form into the 276-byte record form.

    nodes_to_records.py TEXTFILE RECORDFILE

Text form: line 1 the title, line 2 begins with the vertical axis letter, then one line per
node: number, X, Y, Z. Record form: a title record, an axis record, one record per node; each
record is a length byte and 255 text bytes, the node number (16-bit signed, little-endian) and
the X, Y and Z co-ordinates as 6-byte reals.

A 6-byte real: byte 0 the biased exponent e, bytes 1 to 5 the 39-bit fraction f (least
significant byte first) with the sign in the top bit of byte 5; the value is
(-1)^s * (1 + f / 2^39) * 2^(e - 129), and e = 0 is zero. The fraction is rounded to 39 bits,
ties to even (the co-ordinates of the examples are exact in binary, so nothing rounds).
"""
import math
import struct
import sys

RECORD = 276


def real48(value):
    if value == 0:
        return bytes(6)
    sign = 0x80 if value < 0 else 0
    mantissa, exponent = math.frexp(abs(value))  # abs(value) = mantissa * 2^exponent, 0.5 <= m < 1
    scaled = (2 * mantissa - 1) * 2**39
    fraction = math.floor(scaled)
    rest = scaled - fraction
    if rest > 0.5 or (rest == 0.5 and fraction % 2 == 1):
        fraction += 1
    biased = exponent + 128
    if fraction == 2**39:
        fraction = 0
        biased += 1
    if not 1 <= biased <= 255:
        raise ValueError(f"{value} does not fit a 6-byte real")
    low = fraction.to_bytes(5, "little")
    return bytes([biased]) + low[:4] + bytes([low[4] | sign])


def record(text=b"", number=0, x=0.0, y=0.0, z=0.0):
    text = text[:255]
    head = bytes([len(text)]) + text + bytes(255 - len(text))
    return head + struct.pack("<h", number) + real48(x) + real48(y) + real48(z)


def main(source, target):
    with open(source, "rb") as f:
        lines = f.read().decode("latin-1").splitlines()
    records = [record(lines[0].encode("latin-1")), record(lines[1][:1].encode("latin-1"))]
    for line in lines[2:]:
        fields = line.split()
        if fields:
            number, x, y, z = int(fields[0]), *map(float, fields[1:4])
            records.append(record(number=number, x=x, y=y, z=z))
    assert all(len(r) == RECORD for r in records)
    with open(target, "wb") as f:
        f.write(b"".join(records))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
