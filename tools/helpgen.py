#!/usr/bin/env python3
"""The help page of one platform from resources/Mensuratrix.html.

The source is the Windows page as it stands, with the platforms' own passages marked:
  <!--windows-->...<!--/windows-->   Windows only: shown in the source, dropped for Linux
  <!--linux ...linux-->              Linux only: a comment in the source, shown for Linux
A marker left unbalanced, or a Linux passage that would end its comment early, is an error,
so that no page ever shows half of a passage or a marker.

  helpgen.py --platform linux|windows SOURCE OUTPUT
"""
import argparse
import re
import sys

WINDOWS = re.compile(r"<!--windows-->(.*?)<!--/windows-->", re.S)
LINUX = re.compile(r"<!--linux(.*?)linux-->", re.S)
LEFTOVER = re.compile(r"<!--/?(windows|linux)|(windows|linux)-->")


def replace_blocks(text: str, pattern: re.Pattern, keep: bool) -> str:
    """Each block kept (its content without the markers) or dropped. A block that stands on
    lines of its own leaves no empty line behind, and neither do markers on lines of their
    own around kept content."""
    out = []
    last = 0
    for match in pattern.finditer(text):
        start, end = match.start(), match.end()
        line_start = text.rfind("\n", 0, start) + 1
        line_end = text.find("\n", end)
        line_end = len(text) if line_end < 0 else line_end + 1
        whole_lines = not text[line_start:start].strip() and not text[end:line_end].strip()
        content = match.group(1)
        if keep:
            content = content.strip(" ")
            if whole_lines:
                content = content.strip("\n")
                content = (text[line_start:start] + content + "\n") if content else ""
        else:
            content = ""
        if whole_lines:
            out.append(text[last:line_start])
            out.append(content)
            last = line_end
        else:
            out.append(text[last:start])
            out.append(content)
            last = end
    out.append(text[last:])
    return "".join(out)


def generate(text: str, platform: str) -> str:
    for match in LINUX.finditer(text):
        if "-->" in match.group(1) or "<!--" in match.group(1):
            raise ValueError(f"a Linux passage holds a comment: {match.group(0)[:60]!r}")
    page = replace_blocks(text, WINDOWS, keep=platform == "windows")
    page = replace_blocks(page, LINUX, keep=platform == "linux")
    leftover = LEFTOVER.search(page)
    if leftover:
        line = page.count("\n", 0, leftover.start()) + 1
        raise ValueError(f"an unbalanced platform marker at line {line} of the {platform} page")
    return page


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--platform", choices=("linux", "windows"), required=True)
    parser.add_argument("source")
    parser.add_argument("output")
    args = parser.parse_args()
    with open(args.source, encoding="utf-8") as f:
        text = f.read()
    try:
        page = generate(text, args.platform)
    except ValueError as error:
        print(f"helpgen: {args.source}: {error}", file=sys.stderr)
        return 1
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
