#!/usr/bin/env python3
"""Writes a C++ source that holds a file's bytes as a constant array.

Usage: embed_bytes.py input output header symbol

The source includes `header` (which declares `symbol` and `symbolSize` as
extern) and defines `const unsigned char symbol[]` and
`const size_t symbolSize`, so the bytes end up in the program's read-only
data.
"""
import os
import sys


def main():
    source, target, header, symbol = sys.argv[1:5]
    with open(source, "rb") as f:
        data = f.read()
    lines = [
        "// Generated from %s by embed_bytes.py; do not edit." % os.path.basename(source),
        "#include \"%s\"" % header,
        "",
        "extern const unsigned char %s[] = {" % symbol,
    ]
    for start in range(0, len(data), 16):
        lines.append("    " + ", ".join("0x%02X" % b for b in data[start:start + 16]) + ",")
    lines += [
        "};",
        "extern const size_t %sSize = sizeof(%s);" % (symbol, symbol),
        "",
    ]
    with open(target, "w", newline="\n") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
