#!/usr/bin/env python3
"""The style and flag numbers that the backends built from the resource data read
(platform/Styles.h) are the numbers that rcgen wrote into that data for the same names.

A constant kEsReadOnly stands for ES_READONLY: its first word is the name's prefix (no prefix
word: a window style, WS_), the rest is the name in capitals. Names rcgen does not know are not
compared; at least the template styles must be.

    check_style_numbers.py <rcgen.py> <Styles.h>
"""
import importlib.util
import re
import sys

PREFIXES = {"Ds", "Bs", "Es", "Cbs", "Ss", "Lbs", "Mf"}


def rc_name(constant):
    words = re.findall(r"[A-Z][a-z]*", constant)
    if words[0] in PREFIXES:
        return words[0].upper() + "_" + "".join(words[1:]).upper()
    if words[0] == "Ex":
        return "WS_EX_" + "".join(words[1:]).upper()
    return "WS_" + "".join(words).upper()


def main():
    rcgen_path, styles_path = sys.argv[1:3]
    found = importlib.util.spec_from_file_location("rcgen", rcgen_path)
    rcgen = importlib.util.module_from_spec(found)
    found.loader.exec_module(rcgen)
    known = dict(rcgen.WINDOWS_CONSTANTS)
    known.update({"MF_POPUP": rcgen.MF_POPUP, "MF_GRAYED": rcgen.MF_GRAYED})
    with open(styles_path, encoding="utf-8") as f:
        styles = f.read()
    compared = 0
    wrong = []
    for name, value in re.findall(r"constexpr \w+ k(\w+) = (0x[0-9A-Fa-f]+|\d+);", styles):
        rc = rc_name(name)
        if rc not in known:
            continue
        compared += 1
        if int(value, 0) != known[rc]:
            wrong.append(f"k{name} = {value}, rcgen's {rc} = {known[rc]:#x}")
    if wrong or compared < 25:
        print("\n".join(wrong) or f"only {compared} constants compared", file=sys.stderr)
        return 1
    print(f"{compared} constants agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
