#!/usr/bin/env python3
"""Flags SVG features that SDL2_image's nanosvg renders wrongly or not at all."""
import re
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
BANNED = {"text", "style", "filter", "mask", "clipPath", "pattern", "use", "image", "symbol", "foreignObject"}
COLOR_ATTRS = ("fill", "stroke", "stop-color")
GRAD_COORDS = ("x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy")


def colour_ok(value):
    v = value.strip()
    return v in ("none", "transparent") or v.startswith("#") or v.startswith("rgb(") or v.startswith("url(#")


def lint(path):
    problems = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as err:
        return [f"XML: {err}"]
    for attr in ("width", "height", "viewBox"):
        if attr not in root.attrib:
            problems.append(f"root lacks {attr}")
    ids = set()
    for el in root.iter():
        tag = el.tag.replace(NS, "")
        if tag in BANNED:
            problems.append(f"<{tag}> not supported")
        if "style" in el.attrib:
            problems.append(f"style= attribute on <{tag}>")
        if "id" in el.attrib:
            ids.add(el.attrib["id"])
        for attr in COLOR_ATTRS:
            if attr in el.attrib and not colour_ok(el.attrib[attr]):
                problems.append(f"colour {attr}={el.attrib[attr]!r} on <{tag}>")
        if tag in ("linearGradient", "radialGradient"):
            units = el.attrib.get("gradientUnits", "objectBoundingBox")
            if units != "userSpaceOnUse":
                for c in GRAD_COORDS:
                    if c in el.attrib and not el.attrib[c].strip().endswith("%"):
                        problems.append(f"gradient {el.attrib.get('id')} {c}={el.attrib[c]} is a plain fraction")
    text = open(path, encoding="utf-8").read()
    for ref in re.findall(r"url\(#([^)]+)\)", text):
        if ref not in ids:
            problems.append(f"url(#{ref}) undefined")
    return problems


def main(files):
    bad = 0
    for f in files:
        for p in lint(f):
            print(f"{f}: {p}")
            bad += 1
    print(f"{len(files)} files linted, {bad} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
