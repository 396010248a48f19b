#!/usr/bin/env python3
"""Checks that tools/rcgen.py refuses what it cannot read with a message naming the place, and
writes no C++ data then. usage: check_rcgen_errors.py <rcgen.py> <source root>"""

import os
import subprocess
import sys
import tempfile

GOOD_DIALOG = """#include "resources/resource.h"
IDD_ABOUTBOX DIALOGEX 0, 0, 10, 10
STYLE WS_POPUP
FONT 8, "MS Sans Serif"
BEGIN
    CONTROL "x", IDC_STATIC, "STATIC", SS_LEFT, 1, 1, 1, 1
END
"""

# (name, .rc text, table bytes, icon-16 rows override, expected fragment of the message)
CASES = [
    ("unknown name", GOOD_DIALOG.replace("IDC_STATIC", "IDC_NOWHERE"), None, None,
     "bad.rc:6: unknown name IDC_NOWHERE"),
    ("shorthand control", GOOD_DIALOG.replace('CONTROL "x", IDC_STATIC, "STATIC", SS_LEFT,',
                                              'LTEXT "x", IDC_STATIC,'), None, None,
     "bad.rc:6: write controls as CONTROL statements"),
    ("unsupported resource", GOOD_DIALOG + "1 BITMAP \"a.bmp\"\n", None, None,
     "unsupported resource 'BITMAP'"),
    ("non-ASCII narrow string", GOOD_DIALOG.replace('"x"', '"\u00b5"'), None, None,
     "bad.rc:6: non-ASCII character in a narrow string"),
    ("missing include", GOOD_DIALOG + '#include "resources/Absent.rc2"\n', None, None,
     "cannot find \"resources/Absent.rc2\""),
    ("table with CR", GOOD_DIALOG, b"a\tb\r\n", None, "the text must have LF rows without CR"),
    ("icon row too short", GOOD_DIALOG, None, "row of 15 pixels, expected 16", "expected 16"),
    ("icon colour off the palette", GOOD_DIALOG, None, "palette", "is not palette entry"),
]


def icon_text(size, mode=None):
    legend = "#   .  transparent\n#   K  0 000000 black\n"
    if mode == "palette":
        legend += "#   Y 11 FFFF01 yellow\n"
    rows = ["K" * size for _ in range(size)]
    if mode and mode.startswith("row of"):
        rows[3] = "K" * (size - 1)
    return legend + "\n".join(rows) + "\n"


def run_case(rcgen, root, name, rc, table, icon_mode, expected):
    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, "resources"))
        with open(os.path.join(tmp, "resources", "resource.h"), "w") as f:
            f.write(open(os.path.join(root, "resources", "resource.h")).read())
        with open(os.path.join(tmp, "bad.rc"), "w", encoding="utf-8") as f:
            f.write(rc)
        for size, mode in ((32, None), (16, icon_mode)):
            with open(os.path.join(tmp, f"icon{size}.txt"), "w") as f:
                f.write(icon_text(size, mode))
        cmd = [sys.executable, rcgen, "--rc", "bad.rc", "-I", ".", "-I", "gen",
               "--icon", "icon32.txt", "--icon", "icon16.txt",
               "--out-rc2", "gen/resources/t.rc2", "--out-ico", "gen/resources/M.ico",
               "--out-cpp", "gen/Data.cpp"]
        if table is not None:
            with open(os.path.join(tmp, "table.txt"), "wb") as f:
                f.write(table)
            cmd += ["--table", "IDS_SI_PREFIXES=table.txt"]
        done = subprocess.run(cmd, cwd=tmp, capture_output=True, text=True)
        problems = []
        if done.returncode == 0:
            problems.append(f"{name}: accepted")
        if expected not in done.stderr:
            problems.append(f"{name}: message {done.stderr.strip()!r} lacks {expected!r}")
        if os.path.exists(os.path.join(tmp, "gen", "Data.cpp")):
            problems.append(f"{name}: C++ data written all the same")
        return problems


def main(argv):
    rcgen, root = (os.path.abspath(a) for a in argv)
    problems = []
    for case in CASES:
        problems += run_case(rcgen, root, *case)
    for p in problems:
        print(p)
    print(f"{len(CASES)} broken inputs, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
