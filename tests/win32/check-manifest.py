#!/usr/bin/env python3
"""The application manifest is well-formed XML of the shape Windows reads:
    check-manifest.py resources/Mensuratrix.manifest
One assembly (manifestVersion 1.0) with an x86 identity; asInvoker; the four supportedOS ids of
Windows 7, 8, 8.1 and 10/11; system dpi awareness; no dependency (Common Controls 6 or other)."""
import sys
import xml.etree.ElementTree as ET

ASM1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"
WS2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
OS_IDS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}


def main(path):
    root = ET.parse(path).getroot()
    problems = []
    if root.tag != ASM1 + "assembly" or root.get("manifestVersion") != "1.0":
        problems.append("the root is not an asm.v1 assembly of manifestVersion 1.0")
    identity = root.find(ASM1 + "assemblyIdentity")
    if identity is None or identity.get("processorArchitecture") != "x86" \
            or identity.get("type") != "win32":
        problems.append("no win32 x86 assemblyIdentity")
    levels = root.findall(f".//{ASM3}requestedExecutionLevel")
    if [(e.get("level"), e.get("uiAccess")) for e in levels] != [("asInvoker", "false")]:
        problems.append("not exactly one requestedExecutionLevel asInvoker without uiAccess")
    ids = [e.get("Id") for e in root.findall(f"./{COMPAT}compatibility/{COMPAT}application/"
                                             f"{COMPAT}supportedOS")]
    if sorted(ids) != sorted(OS_IDS):
        problems.append(f"supportedOS ids {ids}, not those of {', '.join(OS_IDS.values())}")
    dpi = root.findall(f"./{ASM3}application/{ASM3}windowsSettings/{WS2005}dpiAware")
    if [e.text for e in dpi] != ["true"]:
        problems.append("dpiAware is not true (system-aware)")
    if root.find(f".//{ASM1}dependency") is not None:
        problems.append("a dependency (Common Controls 6?) is declared")
    for p in problems:
        print(f"{path}: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
