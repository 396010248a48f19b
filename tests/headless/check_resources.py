#!/usr/bin/env python3
"""Checks that the resource data generated for the headless and Qt backends is what windres
compiles from the same Mensuratrix.rc: every dialog template with its controls, the menu, the
string table, the version block and the icon images.

usage: check_resources.py <windres> <model.json> <include-dir>... -- <Mensuratrix.rc>
Prints each difference and exits 1 when there is one.
"""

import json
import os
import struct
import subprocess
import sys
import tempfile

RT_ICON, RT_MENU, RT_DIALOG, RT_STRING, RT_GROUP_ICON, RT_VERSION = 3, 4, 5, 6, 14, 16
CLASS_ORDINALS = {0x80: "BUTTON", 0x81: "EDIT", 0x82: "STATIC", 0x83: "LISTBOX",
                  0x84: "SCROLLBAR", 0x85: "COMBOBOX"}
MF_POPUP, MF_END = 0x10, 0x80


class Reader:
    def __init__(self, data, pos=0):
        self.d = data
        self.p = pos

    def u8(self):
        v = self.d[self.p]
        self.p += 1
        return v

    def u16(self):
        v = struct.unpack_from("<H", self.d, self.p)[0]
        self.p += 2
        return v

    def i16(self):
        v = struct.unpack_from("<h", self.d, self.p)[0]
        self.p += 2
        return v

    def u32(self):
        v = struct.unpack_from("<I", self.d, self.p)[0]
        self.p += 4
        return v

    def wstr(self):
        end = self.p
        while struct.unpack_from("<H", self.d, end)[0] != 0:
            end += 2
        s = self.d[self.p:end].decode("utf-16le")
        self.p = end + 2
        return s

    def sz_or_ord(self):
        first = struct.unpack_from("<H", self.d, self.p)[0]
        if first == 0xFFFF:
            self.p += 2
            return self.u16()
        return self.wstr()

    def align(self, n=4):
        self.p = (self.p + n - 1) // n * n


def read_res(path):
    """(type, name) -> data for every resource of a .res file."""
    data = open(path, "rb").read()
    out = {}
    pos = 0
    while pos < len(data):
        r = Reader(data, pos)
        size = r.u32()
        header = r.u32()
        rtype = r.sz_or_ord()
        name = r.sz_or_ord()
        if size:
            out[(rtype, name)] = data[pos + header:pos + header + size]
        pos = (pos + header + size + 3) // 4 * 4
    return out


def parse_dialog(data):
    r = Reader(data)
    if r.u16() != 1 or r.u16() != 0xFFFF:
        raise ValueError("not a DIALOGEX template")
    d = {"helpId": r.u32(), "exStyle": r.u32(), "style": r.u32()}
    count = r.u16()
    d.update(x=r.i16(), y=r.i16(), cx=r.i16(), cy=r.i16())
    menu = r.sz_or_ord()
    d["menu"] = menu if isinstance(menu, int) else (0 if menu == "" else menu)
    cls = r.sz_or_ord()
    d["windowClass"] = cls
    d["caption"] = r.wstr()
    if d["style"] & 0x40:  # DS_SETFONT
        size = r.u16()
        weight = r.u16()
        italic = r.u8()
        charset = r.u8()
        d["font"] = {"size": size, "weight": weight, "italic": bool(italic),
                     "charset": charset, "name": r.wstr()}
    controls = []
    for _ in range(count):
        r.align()
        c = {"helpId": r.u32(), "exStyle": r.u32(), "style": r.u32(),
             "x": r.i16(), "y": r.i16(), "cx": r.i16(), "cy": r.i16()}
        cid = r.u32()
        c["id"] = cid - (1 << 32) if cid & 0x80000000 else (cid - 0x10000 if cid == 0xFFFF else cid)
        cls = r.sz_or_ord()
        c["class"] = CLASS_ORDINALS.get(cls, cls) if isinstance(cls, int) else cls.upper()
        text = r.sz_or_ord()
        c["text"] = str(text) if isinstance(text, int) else text
        extra = r.u16()
        r.p += extra
        controls.append(c)
    d["controls"] = controls
    return d


def parse_menu_items(r):
    items = []
    while True:
        flags = r.u16()
        item = {"flags": flags & ~MF_END}
        if flags & MF_POPUP:
            item["id"] = 0
            item["text"] = r.wstr()
            item["children"] = parse_menu_items(r)
        else:
            item["id"] = r.u16()
            item["text"] = r.wstr()
            item["children"] = []
            if item["text"] == "" and item["id"] == 0 and item["flags"] == 0:
                item["flags"] = 0x800  # a separator
        items.append(item)
        if flags & MF_END:
            return items


def parse_menu(data):
    r = Reader(data)
    if r.u16() != 0 or r.u16() != 0:
        raise ValueError("not a MENU template")
    return parse_menu_items(r)


def parse_strings(res):
    strings = {}
    for (rtype, name), data in res.items():
        if rtype != RT_STRING:
            continue
        r = Reader(data)
        for k in range(16):
            n = r.u16()
            if n:
                strings[(name - 1) * 16 + k] = data[r.p:r.p + 2 * n].decode("utf-16le")
                r.p += 2 * n
    return strings


def parse_version_node(data, pos):
    r = Reader(data, pos)
    length = r.u16()
    value_len = r.u16()
    vtype = r.u16()
    key = r.wstr()
    r.align()
    if vtype == 1:
        value = data[r.p:r.p + 2 * value_len].decode("utf-16le").rstrip("\0")
        r.p += 2 * value_len
    else:
        value = data[r.p:r.p + value_len]
        r.p += value_len
    r.align()
    children = []
    while r.p < pos + length:
        child, r.p = parse_version_node(data, r.p)
        children.append(child)
        r.align()
    return {"key": key, "value": value, "children": children}, pos + length


def parse_version(data):
    root, _ = parse_version_node(data, 0)
    f = struct.unpack_from("<13I", root["value"])
    if f[0] != 0xFEEF04BD:
        raise ValueError("no VS_FIXEDFILEINFO")
    v = {"fileVersion": [f[2] >> 16, f[2] & 0xFFFF, f[3] >> 16, f[3] & 0xFFFF],
         "productVersion": [f[4] >> 16, f[4] & 0xFFFF, f[5] >> 16, f[5] & 0xFFFF],
         "fileFlagsMask": f[6], "fileFlags": f[7], "fileOS": f[8], "fileType": f[9],
         "fileSubtype": f[10], "blocks": []}
    for child in root["children"]:
        if child["key"] == "StringFileInfo":
            for block in child["children"]:
                v["blocks"].append({"name": block["key"],
                                    "strings": [[s["key"], s["value"]] for s in block["children"]]})
        elif child["key"] == "VarFileInfo":
            t = child["children"][0]
            lang, cp = struct.unpack_from("<HH", t["value"])
            v["translation"] = [lang, cp]
    return v


def parse_icon(res, group_name):
    r = Reader(res[(RT_GROUP_ICON, group_name)])
    r.u16()
    r.u16()
    count = r.u16()
    images = []
    for _ in range(count):
        r.p += 12
        icon_id = r.u16()
        dib = res[(RT_ICON, icon_id)]
        hdr = struct.unpack_from("<IiiHHIIiiII", dib)
        w, h2, bits = hdr[1], hdr[2], hdr[4]
        h = h2 // 2
        if bits != 4:
            raise ValueError(f"icon image {icon_id} has {bits} bits per pixel, not 4")
        pal_off = hdr[0]
        palette = [struct.unpack_from("<BBBB", dib, pal_off + 4 * i) for i in range(16)]
        xor_off = pal_off + 64
        xor_stride = ((w * 4 + 31) // 32) * 4
        and_off = xor_off + xor_stride * h
        and_stride = ((w + 31) // 32) * 4
        pixels, mask = [], []
        for y in range(h):
            row = h - 1 - y
            for x in range(w):
                byte = dib[xor_off + row * xor_stride + x // 2]
                pixels.append(byte >> 4 if x % 2 == 0 else byte & 0xF)
                bit = dib[and_off + row * and_stride + x // 8] & (0x80 >> (x % 8))
                mask.append(1 if bit else 0)
        images.append({"width": w, "height": h, "pixels": pixels, "mask": mask,
                       "palette": [(b[2] << 16) | (b[1] << 8) | b[0] for b in palette]})
    return images


def compare(what, expected, actual, problems):
    if expected != actual:
        problems.append(f"{what}:\n  generated: {expected!r}\n  windres:   {actual!r}")


def main(argv):
    if "--" not in argv or len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    sep = argv.index("--")
    windres, model_path, include_dirs = argv[0], argv[1], argv[2:sep]
    rc = argv[sep + 1]
    model = json.load(open(model_path, encoding="utf-8"))
    with tempfile.TemporaryDirectory() as tmp:
        res_path = os.path.join(tmp, "out.res")
        cmd = [windres, "-O", "res"] + [f"-I{d}" for d in include_dirs] + [rc, res_path]
        done = subprocess.run(cmd, capture_output=True, text=True)
        if done.returncode != 0:
            print(f"windres failed: {done.stderr}", file=sys.stderr)
            return 1
        res = read_res(res_path)

    problems = []
    dialog_ids = sorted(n for (t, n) in res if t == RT_DIALOG)
    compare("dialog ids", sorted(d["id"] for d in model["dialogs"]), dialog_ids, problems)
    for d in model["dialogs"]:
        if (RT_DIALOG, d["id"]) not in res:
            continue
        got = parse_dialog(res[(RT_DIALOG, d["id"])])
        compare(f"dialog {d['id']} window class", "", got["windowClass"], problems)
        for key in ("helpId", "style", "exStyle", "x", "y", "cx", "cy", "menu", "caption", "font"):
            compare(f"dialog {d['id']} {key}", d[key], got[key], problems)
        compare(f"dialog {d['id']} control count", len(d["controls"]), len(got["controls"]),
                problems)
        for n, (want, have) in enumerate(zip(d["controls"], got["controls"]), 1):
            for key in want:
                compare(f"dialog {d['id']} control {n} {key}", want[key], have[key], problems)

    menu_ids = sorted(n for (t, n) in res if t == RT_MENU)
    compare("menu ids", sorted(m["id"] for m in model["menus"]), menu_ids, problems)
    for m in model["menus"]:
        if (RT_MENU, m["id"]) in res:
            compare(f"menu {m['id']}", m["items"], parse_menu(res[(RT_MENU, m["id"])]), problems)

    strings = {int(k): v for k, v in model["strings"].items()}
    compare("string table", strings, parse_strings(res), problems)

    version = {k: v for k, v in model["version"].items()}
    if (RT_VERSION, 1) in res:
        compare("version block", version, parse_version(res[(RT_VERSION, 1)]), problems)
    else:
        problems.append("windres produced no version block")

    for icon in model["icons"]:
        if (RT_GROUP_ICON, icon["id"]) not in res:
            problems.append(f"windres produced no icon {icon['id']}")
            continue
        got = parse_icon(res, icon["id"])
        compare(f"icon {icon['id']} sizes", [(i["width"], i["height"]) for i in icon["images"]],
                [(i["width"], i["height"]) for i in got], problems)
        for want, have in zip(icon["images"], got):
            tag = f"icon {icon['id']} {want['width']}x{want['height']}"
            compare(f"{tag} pixels", want["pixels"], have["pixels"], problems)
            compare(f"{tag} transparency", want["mask"], have["mask"], problems)

    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} difference(s) between the generated data and windres's output")
        return 1
    print("the generated resource data matches windres's output")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
