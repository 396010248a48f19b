#!/usr/bin/env python3
"""Writes dialog templates that take the converter's dialog (IDD_CONVERTER in
resources/Mensuratrix.rc) apart piece by piece, so that each piece's cost under Wine can be
timed against the bare dialog. Prints one line per variant: dialog id and label.
  variants.py MENSURATRIX.RC OUT.RC"""
import re
import sys

source = open(sys.argv[1], encoding="utf-8").read()
block = re.search(r"^IDD_CONVERTER DIALOGEX.*?^END\n", source, re.S | re.M).group(0)
menu = re.search(r"^IDR_MENU MENU\n.*?^END\n", source, re.S | re.M).group(0)
header, body = block.split("BEGIN\n", 1)
body = body.rsplit("END\n", 1)[0]
# One CONTROL statement per entry, continuation lines joined.
controls = [" ".join(c.split()) for c in re.split(r"\n(?=    CONTROL)", body.strip("\n"))]


def kind(control):
    cls = re.search(r'"(EDIT|COMBOBOX|BUTTON|STATIC)"', control).group(1)
    if cls == "BUTTON" and "BS_GROUPBOX" in control:
        return "GROUPBOX"
    if cls == "EDIT" and "ES_MULTILINE" in control:
        return "MULTILINE"
    return cls


def header_with(menu_on, exstyle_on):
    lines = header.rstrip("\n").split("\n")[1:]  # drop the IDD_CONVERTER line
    kept = [l for l in lines
            if (menu_on or not l.startswith("MENU")) and (exstyle_on or not l.startswith("EXSTYLE"))]
    return "\n".join(kept) + "\n"


def keep(*kinds):
    return [c for c in controls if kind(c) in kinds]


def drop(*kinds):
    return [c for c in controls if kind(c) not in kinds]


ids = {"IDC_INPUT", "IDC_FROM_UNIT", "IDC_TRAY"}
three = [c for c in controls if any(f", {i}," in c for i in ids)]
variants = [
    ("template", True, True, controls),
    ("no menu", False, True, controls),
    ("no exstyle", True, False, controls),
    ("no menu, no exstyle", False, False, controls),
    ("no combo boxes", True, True, drop("COMBOBOX")),
    ("one combo box", True, True, [c for c in controls
                                    if kind(c) != "COMBOBOX" or "IDC_FROM_UNIT" in c]),
    ("combos as lists", True, True, [c.replace("CBS_DROPDOWN", "CBS_DROPDOWNLIST")
                                     for c in controls]),
    ("no buttons", True, True, drop("BUTTON")),
    ("no statics, groupbox", True, True, drop("STATIC", "GROUPBOX")),
    ("no multiline edit", True, True, drop("MULTILINE")),
    ("edit+combo+button", True, True, three),
    ("edit+combo+button bare", False, False, three),
]
with open(sys.argv[2], "w", encoding="utf-8") as out:
    out.write('#include <windows.h>\n#include "resources/resource.h"\n\n')
    out.write(menu + "\n")
    for n, (label, menu_on, exstyle_on, chosen) in enumerate(variants):
        out.write(f"{300 + n} DIALOGEX 0, 0, 265, 101, 0\n{header_with(menu_on, exstyle_on)}BEGIN\n")
        out.write("".join(f"    {c}\n" for c in chosen) + "END\n\n")
        print(300 + n, label)
