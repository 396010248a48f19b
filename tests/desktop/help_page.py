#!/usr/bin/env python3
"""The help page of each platform, made from resources/Mensuratrix.html by tools/helpgen.py:
the Linux page speaks of Linux's files, keys and desktop and of nothing only Windows has, the
Windows page the other way round, every link of each leads to a place on it, no marker is left,
and the page the Linux build puts beside its program is the Linux one.
  help_page.py <source root> <the built Linux page>
"""
import os
import re
import sys
import unittest

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."
BUILT = sys.argv[2] if len(sys.argv) > 2 else ""
sys.path.insert(0, os.path.join(ROOT, "tools"))
import helpgen  # noqa: E402

with open(os.path.join(ROOT, "resources", "Mensuratrix.html"), encoding="utf-8") as f:
    SOURCE = f.read()

# Text that belongs to one platform only, as a reader meets it.
WINDOWS_ONLY = [
    "<kbd>Alt</kbd>+<kbd>0181</kbd>",
    "Mensuratrix.exe",
    "beside the program",
    "Start in",
    'href="#windows"',
]
LINUX_ONLY = [
    "~/.config/mensuratrix",
    "$XDG_CONFIG_HOME/mensuratrix",
    "--data-dir",
    "/usr/share/mensuratrix/mensuratrix.html",
    "the Compose key",
    "<kbd>Ctrl</kbd>+<kbd>Shift</kbd>+<kbd>U</kbd>",
    "The tray on Linux",
    "No web browser was found to show the help page",
    'href="#linux"',
]


def visible(page: str) -> str:
    return re.sub(r"<!--.*?-->", "", page, flags=re.S)


class PlatformPages(unittest.TestCase):
    def setUp(self):
        self.pages = {p: helpgen.generate(SOURCE, p) for p in ("linux", "windows")}

    def test_each_page_has_its_platforms_text_and_not_the_others(self):
        cases = [("linux", LINUX_ONLY, WINDOWS_ONLY), ("windows", WINDOWS_ONLY, LINUX_ONLY)]
        for platform, own, other in cases:
            page = visible(self.pages[platform])
            for text in own:
                self.assertIn(text, page, f"the {platform} page lacks {text!r}")
            for text in other:
                self.assertNotIn(text, page, f"the {platform} page has {text!r}")

    def test_the_source_reads_as_the_windows_page(self):
        # The Windows package ships the source as it is: a browser shows the same text.
        def shown(page):
            return re.sub(r"\s+", " ", visible(page))

        self.assertEqual(shown(SOURCE), shown(self.pages["windows"]))

    def test_every_link_leads_to_a_place_on_its_page(self):
        for platform, page in self.pages.items():
            page = visible(page)
            ids = set(re.findall(r'\bid="([^"]+)"', page))
            for target in re.findall(r'href="#([^"]*)"', page):
                self.assertIn(target, ids, f"the {platform} page links to a missing #{target}")

    def test_no_marker_is_left_and_no_passage_is_cut(self):
        for platform, page in self.pages.items():
            self.assertNotRegex(page, r"<!--/?(windows|linux)|(windows|linux)-->", platform)
            for tag in ("p", "tr", "li", "ul", "ol", "table"):
                opened = len(re.findall(rf"<{tag}[ >]", page))
                self.assertEqual(opened, page.count(f"</{tag}>"), f"{platform}: <{tag}>")

    def test_unbalanced_markers_are_refused(self):
        for broken in ["a <!--windows-->b", "a <!--linux b", "a b linux--> c",
                       "<!--linux <!-- x --> linux-->", "x <!--/windows--> y"]:
            with self.assertRaises(ValueError, msg=broken):
                helpgen.generate(broken, "linux")

    @unittest.skipUnless(BUILT, "no built page named")
    def test_the_built_page_is_the_linux_page(self):
        with open(BUILT, encoding="utf-8") as f:
            self.assertEqual(f.read(), self.pages["linux"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
