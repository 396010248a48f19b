#!/usr/bin/env python3
"""Generates the program's resource data from its one source, resources/Mensuratrix.rc.

Run by the build. It writes:
  --out-rc2   an .rc fragment with the three reference texts as UTF-16 string resources,
              which Mensuratrix.rc includes (windres compiles it for Windows);
  --out-ico   the program icon as a 16-colour .ico with its 32x32 and 16x16 images, made from
              the character-per-pixel sources in resources/icon/;
  --out-cpp   a C++ source implementing platform/Templates.h (dialogs, menus, strings, version
              block, icon images) for the backends that do not read a compiled .res;
  --out-json  optionally, the same model as JSON, for checking it against windres's output.

It reads the subset of the resource language that Mensuratrix.rc is written in: DIALOGEX with
STYLE, EXSTYLE, CAPTION, MENU, FONT and generic CONTROL statements; MENU with POPUP and
MENUITEM; STRINGTABLE; ICON; VERSIONINFO; RT_MANIFEST (recorded only: Windows alone reads it);
#include and the #defines of included headers.
Anything else is an error with the file and line, so that the Windows build and the other
backends cannot silently drift apart.
"""

import argparse
import json
import os
import re
import struct
import sys

# Values of the window system's names that the .rc uses (windows.h defines them for windres).
WINDOWS_CONSTANTS = {
    # window styles
    "WS_OVERLAPPED": 0x00000000, "WS_POPUP": 0x80000000, "WS_CHILD": 0x40000000,
    "WS_MINIMIZE": 0x20000000, "WS_VISIBLE": 0x10000000, "WS_DISABLED": 0x08000000,
    "WS_CLIPSIBLINGS": 0x04000000, "WS_CLIPCHILDREN": 0x02000000, "WS_MAXIMIZE": 0x01000000,
    "WS_CAPTION": 0x00C00000, "WS_BORDER": 0x00800000, "WS_DLGFRAME": 0x00400000,
    "WS_VSCROLL": 0x00200000, "WS_HSCROLL": 0x00100000, "WS_SYSMENU": 0x00080000,
    "WS_THICKFRAME": 0x00040000, "WS_GROUP": 0x00020000, "WS_TABSTOP": 0x00010000,
    "WS_MINIMIZEBOX": 0x00020000, "WS_MAXIMIZEBOX": 0x00010000,
    # extended styles
    "WS_EX_DLGMODALFRAME": 0x00000001, "WS_EX_TOPMOST": 0x00000008,
    "WS_EX_TOOLWINDOW": 0x00000080, "WS_EX_WINDOWEDGE": 0x00000100,
    "WS_EX_CLIENTEDGE": 0x00000200, "WS_EX_CONTEXTHELP": 0x00000400,
    "WS_EX_STATICEDGE": 0x00020000, "WS_EX_APPWINDOW": 0x00040000,
    # dialog styles
    "DS_ABSALIGN": 0x01, "DS_SYSMODAL": 0x02, "DS_3DLOOK": 0x04, "DS_FIXEDSYS": 0x08,
    "DS_NOFAILCREATE": 0x10, "DS_LOCALEDIT": 0x20, "DS_SETFONT": 0x40, "DS_MODALFRAME": 0x80,
    "DS_NOIDLEMSG": 0x100, "DS_SETFOREGROUND": 0x200, "DS_CONTROL": 0x400,
    "DS_CENTER": 0x800, "DS_CENTERMOUSE": 0x1000, "DS_CONTEXTHELP": 0x2000,
    # edit styles
    "ES_LEFT": 0x0000, "ES_CENTER": 0x0001, "ES_RIGHT": 0x0002, "ES_MULTILINE": 0x0004,
    "ES_UPPERCASE": 0x0008, "ES_LOWERCASE": 0x0010, "ES_PASSWORD": 0x0020,
    "ES_AUTOVSCROLL": 0x0040, "ES_AUTOHSCROLL": 0x0080, "ES_NOHIDESEL": 0x0100,
    "ES_READONLY": 0x0800, "ES_WANTRETURN": 0x1000, "ES_NUMBER": 0x2000,
    # combo-box styles
    "CBS_SIMPLE": 0x0001, "CBS_DROPDOWN": 0x0002, "CBS_DROPDOWNLIST": 0x0003,
    "CBS_AUTOHSCROLL": 0x0040, "CBS_SORT": 0x0100, "CBS_HASSTRINGS": 0x0200,
    "CBS_NOINTEGRALHEIGHT": 0x0400, "CBS_DISABLENOSCROLL": 0x0800,
    # button styles
    "BS_PUSHBUTTON": 0x0000, "BS_DEFPUSHBUTTON": 0x0001, "BS_CHECKBOX": 0x0002,
    "BS_AUTOCHECKBOX": 0x0003, "BS_RADIOBUTTON": 0x0004, "BS_GROUPBOX": 0x0007,
    "BS_AUTORADIOBUTTON": 0x0009,
    # static styles
    "SS_LEFT": 0x0000, "SS_CENTER": 0x0001, "SS_RIGHT": 0x0002, "SS_ICON": 0x0003,
    "SS_NOPREFIX": 0x0080, "SS_CENTERIMAGE": 0x0200,
    # list-box styles
    "LBS_NOTIFY": 0x0001, "LBS_SORT": 0x0002, "LBS_NOREDRAW": 0x0004,
    "LBS_MULTIPLESEL": 0x0008, "LBS_USETABSTOPS": 0x0080, "LBS_NOINTEGRALHEIGHT": 0x0100,
    "LBS_EXTENDEDSEL": 0x0800, "LBS_DISABLENOSCROLL": 0x1000,
    # ids
    "IDOK": 1, "IDCANCEL": 2, "IDC_STATIC": -1, "VS_VERSION_INFO": 1,
    # version block
    "VOS__WINDOWS32": 0x4, "VOS_NT_WINDOWS32": 0x40004, "VFT_APP": 0x1, "VFT_DLL": 0x2,
    "VS_FF_DEBUG": 0x1,
    # languages
    "LANG_NEUTRAL": 0x00, "LANG_ENGLISH": 0x09, "SUBLANG_NEUTRAL": 0x00,
    "SUBLANG_DEFAULT": 0x01, "SUBLANG_ENGLISH_US": 0x01,
}

# The 16-colour palette of the icons, in the order of the Windows system palette (0x00RRGGBB).
ICON_PALETTE = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]
MF_POPUP = 0x0010
MF_MENUBARBREAK = 0x0020
MF_MENUBREAK = 0x0040
MF_HELP = 0x4000
MF_GRAYED = 0x0001
MF_CHECKED = 0x0008
MF_SEPARATOR = 0x0800
MENU_OPTIONS = {"CHECKED": MF_CHECKED, "GRAYED": MF_GRAYED, "HELP": MF_HELP,
                "MENUBARBREAK": MF_MENUBARBREAK, "MENUBREAK": MF_MENUBREAK}


class RcError(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Tokens


class Token:
    __slots__ = ("kind", "value", "where")

    def __init__(self, kind, value, where):
        self.kind = kind  # "str", "num", "name", "punct"
        self.value = value
        self.where = where

    def __repr__(self):
        return f"{self.kind}:{self.value!r}"


TOKEN_RE = re.compile(
    r"""
    (?P<ws>[ \t\r\f\v]+)
  | (?P<wstr>L"(?:[^"\n]|"")*")
  | (?P<str>"(?:[^"\n]|"")*")
  | (?P<num>0[xX][0-9A-Fa-f]+[LlUu]*|\d+[LlUu]*)
  | (?P<name>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<punct>[,|()+\-~{}])
    """,
    re.VERBOSE,
)


def unescape(body, wide, where):
    """The characters of a string literal's body, as the resource compiler reads them."""
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == '"':  # "" stands for one quote
            out.append('"')
            i += 2
            continue
        if c != "\\":
            if not wide and ord(c) > 0x7E:
                raise RcError(f"{where}: non-ASCII character in a narrow string; use L\"\\x...\"")
            out.append(c)
            i += 1
            continue
        i += 1
        if i >= len(body):
            raise RcError(f"{where}: string ends in a backslash")
        e = body[i]
        simple = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "\\": "\\", '"': '"'}
        if e in simple:
            out.append(simple[e])
            i += 1
        elif e == "x":
            digits = re.match(r"[0-9A-Fa-f]{1,4}" if wide else r"[0-9A-Fa-f]{1,2}", body[i + 1:])
            if not digits:
                raise RcError(f"{where}: \\x without hex digits")
            out.append(chr(int(digits.group(0), 16)))
            i += 1 + len(digits.group(0))
        elif e in "01234567":
            digits = re.match(r"[0-7]{1,3}", body[i:])
            out.append(chr(int(digits.group(0), 8)))
            i += len(digits.group(0))
        else:
            raise RcError(f"{where}: unknown escape \\{e}")
    return "".join(out)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    # Line comments outside string literals.
    lines = []
    for line in text.split("\n"):
        in_str = False
        cut = len(line)
        i = 0
        while i < len(line):
            if line[i] == '"':
                in_str = not in_str
            elif not in_str and line.startswith("//", i):
                cut = i
                break
            i += 1
        lines.append(line[:cut])
    return lines


class Source:
    """Reads the .rc and what it includes into one token list and a table of defined names."""

    def __init__(self, include_dirs):
        self.include_dirs = include_dirs
        self.defines = dict(WINDOWS_CONSTANTS)
        self.tokens = []
        self.files = []

    def find(self, name, where):
        for d in self.include_dirs:
            path = os.path.join(d, name)
            if os.path.isfile(path):
                return path
        raise RcError(f"{where}: cannot find \"{name}\" in {', '.join(self.include_dirs)}")

    def read_header(self, path):
        self.files.append(path)
        with open(path, encoding="ascii") as f:
            lines = strip_comments(f.read())
        for n, line in enumerate(lines, 1):
            m = re.match(r"\s*#\s*define\s+([A-Za-z_]\w*)\s+(.+?)\s*$", line)
            if m and m.group(1) not in self.defines:
                toks = list(self.tokenize(m.group(2), f"{path}:{n}"))
                self.defines[m.group(1)] = Expr(toks, self.defines).value()

    def read_rc(self, path):
        self.files.append(path)
        with open(path, "rb") as f:
            raw = f.read()
        for n, line in enumerate(raw.split(b"\n"), 1):
            if any(b > 0x7E for b in line):
                raise RcError(f"{path}:{n}: non-ASCII character in a narrow string or text; "
                              "write it as L\"\\x...\"")
        lines = strip_comments(raw.decode("ascii"))
        for n, line in enumerate(lines, 1):
            where = f"{path}:{n}"
            stripped = line.strip()
            if stripped.startswith("#"):
                m = re.match(r'#\s*include\s+(?:"([^"]+)"|<([^>]+)>)\s*$', stripped)
                if not m:
                    raise RcError(f"{where}: unsupported directive: {stripped}")
                if m.group(2):
                    continue  # the platform's headers; their names are known above
                inc = self.find(m.group(1), where)
                if inc.endswith(".h"):
                    self.read_header(inc)
                else:
                    self.read_rc(inc)
                continue
            self.tokens.extend(self.tokenize(line, where))

    @staticmethod
    def tokenize(text, where):
        pos = 0
        while pos < len(text):
            m = TOKEN_RE.match(text, pos)
            if not m:
                raise RcError(f"{where}: cannot read: {text[pos:]!r}")
            pos = m.end()
            kind = m.lastgroup
            raw = m.group(0)
            if kind == "ws":
                continue
            if kind == "wstr":
                yield Token("str", unescape(raw[2:-1], True, where), where)
            elif kind == "str":
                yield Token("str", unescape(raw[1:-1], False, where), where)
            elif kind == "num":
                yield Token("num", int(raw.rstrip("LlUu"), 0), where)
            else:
                yield Token(kind, raw, where)


class Expr:
    """A constant expression: numbers and names joined by |, + and -, with ( ) and ~."""

    def __init__(self, tokens, defines):
        self.toks = tokens
        self.defines = defines
        self.i = 0

    def value(self):
        v = self.parse_or()
        if self.i != len(self.toks):
            raise RcError(f"{self.toks[self.i].where}: unexpected {self.toks[self.i].value!r}")
        return v

    def peek(self):
        return self.toks[self.i] if self.i < len(self.toks) else None

    def parse_or(self):
        v = self.parse_sum()
        while self.peek() is not None and self.peek().value == "|":
            self.i += 1
            v |= self.parse_sum()
        return v

    def parse_sum(self):
        v = self.parse_unary()
        while self.peek() is not None and self.peek().value in ("+", "-"):
            op = self.toks[self.i].value
            self.i += 1
            w = self.parse_unary()
            v = v + w if op == "+" else v - w
        return v

    def parse_unary(self):
        t = self.peek()
        if t is None:
            raise RcError("expression ends too early")
        self.i += 1
        if t.value == "(":
            v = self.parse_or()
            if self.peek() is None or self.peek().value != ")":
                raise RcError(f"{t.where}: missing )")
            self.i += 1
            return v
        if t.value == "-":
            return -self.parse_unary()
        if t.value == "~":
            return ~self.parse_unary()
        if t.kind == "num":
            return t.value
        if t.kind == "name":
            if t.value not in self.defines:
                raise RcError(f"{t.where}: unknown name {t.value}")
            return self.defines[t.value]
        raise RcError(f"{t.where}: unexpected {t.value!r}")


# ---------------------------------------------------------------------------------------------
# The resource statements


class Parser:
    def __init__(self, source):
        self.toks = source.tokens
        self.defines = source.defines
        self.i = 0
        self.dialogs = []
        self.menus = []
        self.strings = {}
        self.icons = []
        self.manifests = []
        self.version = None

    # token helpers
    def peek(self, k=0):
        j = self.i + k
        return self.toks[j] if j < len(self.toks) else None

    def take(self):
        t = self.peek()
        if t is None:
            raise RcError(f"{self.toks[-1].where}: unexpected end of file")
        self.i += 1
        return t

    def expect(self, value):
        t = self.take()
        if t.value != value or t.kind == "str":
            raise RcError(f"{t.where}: expected {value!r}, found {t.value!r}")
        return t

    def at(self, *values):
        t = self.peek()
        return t is not None and t.kind in ("name", "punct") and t.value in values

    def skip_comma(self):
        if self.at(","):
            self.i += 1
            return True
        return False

    def string(self):
        t = self.take()
        if t.kind != "str":
            raise RcError(f"{t.where}: expected a string, found {t.value!r}")
        s = t.value
        while self.peek() is not None and self.peek().kind == "str":  # adjacent literals join
            s += self.take().value
        return s

    def expr(self):
        """An expression up to the next comma or statement keyword."""
        start = self.i
        depth = 0
        while self.peek() is not None:
            t = self.peek()
            if t.kind == "str":
                break
            if t.value == "(":
                depth += 1
            elif t.value == ")":
                depth -= 1
            elif depth == 0 and t.value == ",":
                break
            elif depth == 0 and t.kind == "name" and t.value not in self.defines:
                break  # the next statement's keyword
            elif depth == 0 and self.i > start and t.kind in ("name", "num"):
                prev = self.toks[self.i - 1]
                if prev.kind in ("name", "num") or prev.value == ")":
                    break  # two operands in a row: the next statement begins
            self.i += 1
        if self.i == start:
            t = self.peek()
            if t is not None and t.kind == "name":
                raise RcError(f"{t.where}: unknown name {t.value} (is resource.h included?)")
            raise RcError(f"{t.where if t else 'end of file'}: expected a value")
        return Expr(self.toks[start:self.i], self.defines).value()

    def begin(self):
        if not self.at("BEGIN", "{"):
            t = self.peek()
            raise RcError(f"{t.where}: expected BEGIN")
        self.i += 1

    def at_end(self):
        return self.at("END", "}")

    def parse(self):
        while self.peek() is not None:
            t = self.peek()
            if self.at("LANGUAGE"):
                self.i += 1
                self.expr()
                self.expect(",")
                self.expr()
            elif self.at("STRINGTABLE"):
                self.i += 1
                self.string_table()
            else:
                rid = self.expr()
                kind = self.take()
                if kind.value == "DIALOGEX":
                    self.dialog(rid, kind.where)
                elif kind.value == "MENU":
                    self.menu(rid)
                elif kind.value == "ICON":
                    self.icons.append({"id": rid, "file": self.string()})
                elif kind.value == "VERSIONINFO":
                    self.version_info()
                elif kind.value in ("RT_MANIFEST", "24"):
                    # Only Windows reads the manifest; the model records where it is.
                    self.manifests.append({"id": rid, "file": self.string()})
                else:
                    raise RcError(f"{t.where}: unsupported resource {kind.value!r}")
        return self

    def dialog(self, rid, where):
        x = self.expr(); self.expect(",")
        y = self.expr(); self.expect(",")
        cx = self.expr(); self.expect(",")
        cy = self.expr()
        help_id = self.expr() if self.skip_comma() else 0
        d = {"id": rid, "x": x, "y": y, "cx": cx, "cy": cy, "helpId": help_id,
             "style": 0x80880000,  # WS_POPUP | WS_BORDER | WS_SYSMENU until STYLE says otherwise
             "exStyle": 0, "menu": 0, "caption": "", "font": None, "controls": []}
        while not self.at("BEGIN", "{"):
            key = self.take()
            if key.value == "STYLE":
                d["style"] = self.expr()
            elif key.value == "EXSTYLE":
                d["exStyle"] = self.expr()
            elif key.value == "CAPTION":
                d["caption"] = self.string()
                d["style"] |= WINDOWS_CONSTANTS["WS_CAPTION"]
            elif key.value == "MENU":
                d["menu"] = self.expr()
            elif key.value == "FONT":
                size = self.expr(); self.expect(",")
                name = self.string()
                weight = italic = 0
                charset = 1
                if self.skip_comma():
                    weight = self.expr(); self.expect(",")
                    italic = self.expr(); self.expect(",")
                    charset = self.expr()
                d["font"] = {"size": size, "name": name, "weight": weight,
                             "italic": bool(italic), "charset": charset}
                d["style"] |= WINDOWS_CONSTANTS["DS_SETFONT"]
            else:
                raise RcError(f"{key.where}: unsupported dialog statement {key.value!r}")
        self.begin()
        while not self.at_end():
            key = self.take()
            if key.value != "CONTROL":
                raise RcError(f"{key.where}: write controls as CONTROL statements")
            if self.peek().kind == "str":
                text = self.string()
            else:
                text = str(self.expr())  # an icon's resource id
            self.expect(",")
            cid = self.expr(); self.expect(",")
            cls = self.string()
            self.expect(",")
            style = self.expr(); self.expect(",")
            cxy = []
            for k in range(4):
                cxy.append(self.expr())
                if k < 3:
                    self.expect(",")
            ex = self.expr() if self.skip_comma() else 0
            hid = self.expr() if self.skip_comma() else 0
            d["controls"].append({
                "class": cls.upper(), "id": cid, "text": text,
                # a generic control is always a visible child, as the resource compiler makes it
                "style": style | 0x50000000, "exStyle": ex,
                "x": cxy[0], "y": cxy[1], "cx": cxy[2], "cy": cxy[3], "helpId": hid})
        self.take()
        if d["font"] is None:
            raise RcError(f"{where}: dialog {rid} has no FONT")
        self.dialogs.append(d)

    def menu_items(self):
        items = []
        self.begin()
        while not self.at_end():
            key = self.take()
            if key.value == "POPUP":
                text = self.string()
                flags = MF_POPUP
                while self.skip_comma():
                    opt = self.take().value
                    if opt not in MENU_OPTIONS:
                        raise RcError(f"{key.where}: unknown menu option {opt}")
                    flags |= MENU_OPTIONS[opt]
                items.append({"text": text, "id": 0, "flags": flags,
                              "children": self.menu_items()})
            elif key.value == "MENUITEM":
                if self.at("SEPARATOR"):
                    self.i += 1
                    items.append({"text": "", "id": 0, "flags": MF_SEPARATOR, "children": []})
                    continue
                text = self.string()
                self.expect(",")
                mid = self.expr()
                flags = 0
                while self.skip_comma():
                    opt = self.take().value
                    if opt not in MENU_OPTIONS:
                        raise RcError(f"{key.where}: unknown menu option {opt}")
                    flags |= MENU_OPTIONS[opt]
                items.append({"text": text, "id": mid, "flags": flags, "children": []})
            else:
                raise RcError(f"{key.where}: unexpected {key.value!r} in a menu")
        self.take()
        return items

    def menu(self, rid):
        self.menus.append({"id": rid, "items": self.menu_items()})

    def string_table(self):
        self.begin()
        while not self.at_end():
            sid = self.expr()
            self.skip_comma()
            where = self.peek().where
            if sid in self.strings:
                raise RcError(f"{where}: string {sid} defined twice")
            self.strings[sid] = self.string()
        self.take()

    def version_info(self):
        v = {"fileVersion": [0, 0, 0, 0], "productVersion": [0, 0, 0, 0], "fileFlagsMask": 0,
             "fileFlags": 0, "fileOS": 0, "fileType": 0, "fileSubtype": 0, "blocks": []}
        keys = {"FILEVERSION": "fileVersion", "PRODUCTVERSION": "productVersion",
                "FILEFLAGSMASK": "fileFlagsMask", "FILEFLAGS": "fileFlags", "FILEOS": "fileOS",
                "FILETYPE": "fileType", "FILESUBTYPE": "fileSubtype"}
        while not self.at("BEGIN", "{"):
            key = self.take()
            if key.value not in keys:
                raise RcError(f"{key.where}: unsupported version statement {key.value!r}")
            if key.value in ("FILEVERSION", "PRODUCTVERSION"):
                parts = [self.expr()]
                while self.skip_comma():
                    parts.append(self.expr())
                v[keys[key.value]] = (parts + [0, 0, 0, 0])[:4]
            else:
                v[keys[key.value]] = self.expr()
        self.begin()
        while not self.at_end():
            self.expect("BLOCK")
            name = self.string()
            if name == "StringFileInfo":
                self.begin()
                while not self.at_end():
                    self.expect("BLOCK")
                    block = {"name": self.string(), "strings": []}
                    self.begin()
                    while not self.at_end():
                        self.expect("VALUE")
                        key = self.string()
                        self.expect(",")
                        block["strings"].append([key, self.string()])
                    self.take()
                    v["blocks"].append(block)
                self.take()
            elif name == "VarFileInfo":
                self.begin()
                self.expect("VALUE")
                if self.string() != "Translation":
                    raise RcError("VarFileInfo holds only the Translation value")
                self.expect(",")
                lang = self.expr()
                self.expect(",")
                v["translation"] = [lang, self.expr()]
                if not self.at_end():
                    raise RcError("one translation entry only")
                self.take()
            else:
                raise RcError(f"unknown version block {name!r}")
        self.take()
        if len(v["blocks"]) != 1 or "translation" not in v:
            raise RcError("the version block needs one string block and a translation")
        self.version = v


# ---------------------------------------------------------------------------------------------
# Icons


def read_icon_source(path, sizes=(16, 32)):
    """One image from its character-per-pixel source: its rows and the legend's palette."""
    legend = {}
    rows = []
    with open(path, encoding="ascii") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            m = re.match(r"#\s+(\S)\s+(\d+)\s+([0-9A-Fa-f]{6})\b", line)
            if m:
                index = int(m.group(2))
                if not 0 <= index < 16 or ICON_PALETTE[index] != int(m.group(3), 16):
                    raise RcError(f"{path}:{n}: colour {m.group(3)} is not palette entry {index}")
                legend[m.group(1)] = index
                continue
            m = re.match(r"#\s+(\S)\s+transparent\b", line)
            if m:
                legend[m.group(1)] = None
                continue
            if line.startswith("#") or not line:
                continue
            rows.append((n, line))
    if not rows:
        raise RcError(f"{path}: no pixel rows")
    width = len(rows[0][1])
    if width not in sizes or len(rows) != width:
        allowed = " or ".join(f"{n}x{n}" for n in sizes)
        raise RcError(f"{path}: the image must be {allowed}, not {width}x{len(rows)}")
    pixels = []
    mask = []
    for n, row in rows:
        if len(row) != width:
            raise RcError(f"{path}:{n}: row of {len(row)} pixels, expected {width}")
        for c in row:
            if c not in legend:
                raise RcError(f"{path}:{n}: pixel {c!r} is not in the legend")
            pixels.append(legend[c] if legend[c] is not None else 0)
            mask.append(1 if legend[c] is None else 0)
    return {"width": width, "height": width, "pixels": pixels, "mask": mask}


def ico_bytes(images):
    """A .ico file with 4-bit images, each with its colour bits and its transparency mask."""
    header = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    bodies = b""
    offset = 6 + 16 * len(images)
    for img in images:
        w, h = img["width"], img["height"]
        xor_stride = ((w * 4 + 31) // 32) * 4
        and_stride = ((w + 31) // 32) * 4
        bih = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 4, 0,
                          (xor_stride + and_stride) * h, 0, 0, 16, 0)
        palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0)
                           for c in ICON_PALETTE)
        xor = bytearray()
        andm = bytearray()
        for y in range(h - 1, -1, -1):  # bottom row first
            row = img["pixels"][y * w:(y + 1) * w]
            line = bytearray((row[x] << 4) | row[x + 1] for x in range(0, w, 2))
            xor += line + bytes(xor_stride - len(line))
            bits = bytearray(and_stride)
            for x in range(w):
                if img["mask"][y * w + x]:
                    bits[x // 8] |= 0x80 >> (x % 8)
            andm += bits
        body = bih + palette + bytes(xor) + bytes(andm)
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 16, 0, 1, 4, len(body), offset)
        bodies += body
        offset += len(body)
    return header + entries + bodies


# ---------------------------------------------------------------------------------------------
# Outputs


def rc_wide_literal(text):
    """A windres L"..." literal: printable ASCII as is, everything else as \\xHHHH."""
    out = []
    for c in text:
        if c == '"':
            out.append('""')
        elif c == "\\":
            out.append("\\\\")
        elif 0x20 <= ord(c) < 0x7F:
            out.append(c)
        else:
            out.append(f"\\x{ord(c):04X}")
    return 'L"' + "".join(out) + '"'


def write_rc2(path, tables):
    lines = ["// Generated by tools/rcgen.py from tables/data; do not edit.",
             "// The reference texts as UTF-16 strings: TAB, LF and the micro sign escaped.",
             "STRINGTABLE", "BEGIN"]
    for sid, text in tables:
        rows = text.split("\n")
        pieces = [r + "\n" for r in rows[:-1]] + ([rows[-1]] if rows[-1] else [])
        lines.append(f"    {sid}")
        for p in pieces or [""]:
            lines.append("        " + rc_wide_literal(p))
    lines.append("END")
    write_if_changed(path, ("\n".join(lines) + "\n").encode("ascii"))


def single_byte(text, what):
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError as e:
        raise RcError(f"{what}: character {text[e.start]!r} has no single-byte form") from None


def cpp_string(text, what):
    data = single_byte(text, what)
    out = []
    for b in data:
        if b == 0x22:
            out.append('\\"')
        elif b == 0x5C:
            out.append("\\\\")
        elif 0x20 <= b < 0x7F and b != 0x3F:  # '?' spelled out keeps any ??x sequence inert
            out.append(chr(b))
        else:
            out.append(f"\\{b:03o}")  # octal escapes never swallow the next character
    return f'std::string_view("{"".join(out)}", {len(data)})'


def cpp_dword(v):
    return f"0x{v & 0xFFFFFFFF:08X}u"


def write_cpp(path, model, rc_name):
    o = []
    o.append(f"// Generated by tools/rcgen.py from {rc_name}; do not edit.")
    o.append('#include "platform/Templates.h"')
    o.append("")
    o.append("#include <array>")
    o.append("#include <cstdint>")
    o.append("#include <string_view>")
    o.append("")
    o.append("namespace mfx {")
    o.append("namespace {")
    o.append("")
    for d in model["dialogs"]:
        o.append(f"constexpr ControlTemplate kDialog{d['id']}Controls[] = {{")
        for c in d["controls"]:
            o.append(f"    {{{cpp_string(c['class'], 'class')}, {c['id']}, {cpp_dword(c['style'])}, "
                     f"{cpp_dword(c['exStyle'])}, {c['x']}, {c['y']}, {c['cx']}, {c['cy']}, "
                     f"{cpp_string(c['text'], 'control text')}, {c['helpId']}u}},")
        o.append("};")
    o.append("")
    o.append(f"constexpr std::array<DialogTemplate, {len(model['dialogs'])}> kDialogs = {{{{")
    for d in model["dialogs"]:
        f = d["font"]
        o.append(f"    {{{d['id']}u, {cpp_dword(d['style'])}, {cpp_dword(d['exStyle'])}, {d['x']}, "
                 f"{d['y']}, {d['cx']}, {d['cy']}, {d['menu']}u, "
                 f"{cpp_string(d['caption'], 'caption')}, {cpp_string(f['name'], 'font')}, "
                 f"{f['size']}, {f['weight']}, {'true' if f['italic'] else 'false'}, "
                 f"{f['charset']}, kDialog{d['id']}Controls}},")
    o.append("}};")
    o.append("")

    counter = [0]

    def emit_items(items):
        names = []
        for it in items:
            child = "{}"
            if it["children"]:
                child = emit_items(it["children"])
            names.append(f"    {{{cpp_string(it['text'], 'menu text')}, {it['id']}u, "
                         f"{cpp_dword(it['flags'])}, {child}}},")
        counter[0] += 1
        name = f"kMenuItems{counter[0]}"
        o.append(f"constexpr MenuItemTemplate {name}[] = {{")
        o.extend(names)
        o.append("};")
        return name

    menus = []
    for m in model["menus"]:
        menus.append((m["id"], emit_items(m["items"])))
    o.append(f"constexpr std::array<MenuTemplate, {len(menus)}> kMenus = {{{{")
    for mid, name in menus:
        o.append(f"    {{{mid}u, {name}}},")
    o.append("}};")
    o.append("")

    o.append("struct StringEntry {")
    o.append("    UINT id;")
    o.append("    std::string_view text;")
    o.append("};")
    o.append(f"constexpr std::array<StringEntry, {len(model['strings'])}> kStrings = {{{{")
    for sid, text in sorted(model["strings"].items()):
        o.append(f"    {{{sid}u, {cpp_string(text, f'string {sid}')}}},")
    o.append("}};")
    o.append("")

    v = model["version"]
    block = v["blocks"][0]
    o.append("constexpr VersionString kVersionStrings[] = {")
    for key, value in block["strings"]:
        o.append(f"    {{{cpp_string(key, 'version key')}, {cpp_string(value, 'version value')}}},")
    o.append("};")
    fv = ", ".join(str(x) for x in v["fileVersion"])
    pv = ", ".join(str(x) for x in v["productVersion"])
    o.append(f"constexpr VersionTemplate kVersion = {{{{{fv}}}, {{{pv}}}, "
             f"{cpp_dword(v['fileFlagsMask'])}, {cpp_dword(v['fileFlags'])}, "
             f"{cpp_dword(v['fileOS'])}, {cpp_dword(v['fileType'])}, "
             f"{cpp_dword(v['fileSubtype'])}, {cpp_string(block['name'], 'block')}, "
             f"kVersionStrings, {v['translation'][0]}, {v['translation'][1]}}};")
    o.append("")

    o.append("constexpr std::uint32_t kIconPalette[16] = {")
    o.append("    " + ", ".join(f"0x{c:06X}u" for c in ICON_PALETTE) + ",")
    o.append("};")
    for icon in model["icons"]:
        for img in icon["images"]:
            tag = f"{icon['id']}_{img['width']}"
            for what, values in (("Pixels", img["pixels"]), ("Transparent", img["mask"])):
                o.append(f"constexpr std::uint8_t kIcon{tag}{what}[] = {{")
                w = img["width"]
                for y in range(img["height"]):
                    o.append("    " + ", ".join(str(p) for p in values[y * w:(y + 1) * w]) + ",")
                o.append("};")
        o.append(f"constexpr IconImage kIcon{icon['id']}Images[] = {{")
        for img in icon["images"]:
            tag = f"{icon['id']}_{img['width']}"
            o.append(f"    {{{img['width']}, {img['height']}, kIconPalette, kIcon{tag}Pixels, "
                     f"kIcon{tag}Transparent}},")
        o.append("};")
    o.append(f"constexpr std::array<IconTemplate, {len(model['icons'])}> kIcons = {{{{")
    for icon in model["icons"]:
        o.append(f"    {{{icon['id']}u, kIcon{icon['id']}Images}},")
    o.append("}};")
    o.append("")
    o.append("} // namespace")
    o.append("")
    o.append("const DialogTemplate* FindDialogTemplate(UINT id) {")
    o.append("    for (const DialogTemplate& d : kDialogs) {")
    o.append("        if (d.id == id) {")
    o.append("            return &d;")
    o.append("        }")
    o.append("    }")
    o.append("    return nullptr;")
    o.append("}")
    o.append("")
    o.append("const MenuTemplate* FindMenuTemplate(UINT id) {")
    o.append("    for (const MenuTemplate& m : kMenus) {")
    o.append("        if (m.id == id) {")
    o.append("            return &m;")
    o.append("        }")
    o.append("    }")
    o.append("    return nullptr;")
    o.append("}")
    o.append("")
    o.append("const IconTemplate* FindIconTemplate(UINT id) {")
    o.append("    for (const IconTemplate& i : kIcons) {")
    o.append("        if (i.id == id) {")
    o.append("            return &i;")
    o.append("        }")
    o.append("    }")
    o.append("    return nullptr;")
    o.append("}")
    o.append("")
    o.append("const VersionTemplate& GetVersionTemplate() { return kVersion; }")
    o.append("")
    o.append("std::string_view FindStringResource(UINT id, bool* found) {")
    o.append("    for (const StringEntry& s : kStrings) {")
    o.append("        if (s.id == id) {")
    o.append("            if (found != nullptr) {")
    o.append("                *found = true;")
    o.append("            }")
    o.append("            return s.text;")
    o.append("        }")
    o.append("    }")
    o.append("    if (found != nullptr) {")
    o.append("        *found = false;")
    o.append("    }")
    o.append("    return {};")
    o.append("}")
    o.append("")
    o.append("} // namespace mfx")
    write_if_changed(path, ("\n".join(o) + "\n").encode("ascii"))


def write_if_changed(path, data):
    """Writes only when the content differs, so that an unchanged output rebuilds nothing."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read_table(path):
    """A reference text as its bytes: LF rows, TABs, the micro sign as 0xB5."""
    with open(path, "rb") as f:
        data = f.read()
    if b"\r" in data:
        raise RcError(f"{path}: the text must have LF rows without CR")
    if b"\0" in data:
        raise RcError(f"{path}: the text holds a NUL byte")
    return data.decode("cp1252")


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--rc", required=True)
    ap.add_argument("--include-dir", "-I", action="append", default=[])
    ap.add_argument("--table", action="append", default=[], metavar="NAME=FILE",
                    help="a string resource (id or name from resource.h) and its text file")
    ap.add_argument("--icon", action="append", default=[], metavar="FILE",
                    help="an icon image source; the 32x32 one first")
    ap.add_argument("--out-rc2", required=True)
    ap.add_argument("--out-ico", required=True)
    ap.add_argument("--out-cpp", required=True)
    ap.add_argument("--out-json")
    args = ap.parse_args(argv)

    try:
        # Names of resource.h are needed to resolve the table ids before the .rc is read.
        names = Source(args.include_dir)
        names.read_header(names.find("resources/resource.h", "rcgen"))
        tables = []
        for entry in args.table:
            name, _, path = entry.partition("=")
            sid = names.defines.get(name)
            if sid is None:
                sid = int(name, 0)
            tables.append((sid, read_table(path)))

        images = [read_icon_source(p) for p in args.icon]
        if [img["width"] for img in images] != [32, 16]:
            raise RcError("the icon needs its 32x32 and then its 16x16 image")
        write_if_changed(args.out_ico, ico_bytes(images))
        write_rc2(args.out_rc2, tables)

        source = Source(args.include_dir)
        source.read_rc(args.rc)
        parser = Parser(source).parse()
        for sid, text in tables:
            if parser.strings.get(sid) != text:
                raise RcError(f"string {sid}: {args.rc} does not include the generated texts")
        if len(parser.icons) != 1:
            raise RcError("exactly one ICON statement is expected")
        ico_path = source.find(parser.icons[0]["file"], args.rc)
        if os.path.abspath(ico_path) != os.path.abspath(args.out_ico):
            raise RcError(f"ICON names {ico_path}, but the generated icon is {args.out_ico}")
        if parser.version is None:
            raise RcError("no VERSIONINFO")
        model = {
            "dialogs": parser.dialogs,
            "menus": parser.menus,
            "strings": parser.strings,
            "version": parser.version,
            "icons": [{"id": parser.icons[0]["id"], "images": images}],
        }
        write_cpp(args.out_cpp, model, os.path.relpath(args.rc, args.include_dir[0])
                  if args.include_dir else args.rc)
        if args.out_json:
            model_json = dict(model)
            model_json["strings"] = {str(k): v for k, v in model["strings"].items()}
            write_if_changed(args.out_json, json.dumps(model_json, indent=1).encode("utf-8"))
    except (RcError, OSError, UnicodeDecodeError) as e:
        print(f"rcgen: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
