#!/usr/bin/env python3
"""Writes a pseudo-translation: every text of a translation file, its letters accented and about
40 % longer, placeholders (%1, %n) kept. Loaded as a language, it shows what would be cut or left
untranslated in a longer language.

    pseudo_translation.py <translation.ts> <output.ts>
"""
import re
import sys
import xml.etree.ElementTree as ET

ACCENTED = str.maketrans("aeiouyAEIOUYcCnNsSzZ", "áéíóúýÁÉÍÓÚÝçÇñÑšŠžŽ")


def pseudo(text):
    lead = text[: len(text) - len(text.lstrip())]
    trail = text[len(text.rstrip()):]
    body = text.strip()
    if not re.search(r"[A-Za-z]", body):
        return text
    parts = re.split(r"(%(?:\d|n))", body)
    body = "".join(p if re.fullmatch(r"%(?:\d|n)", p) else p.translate(ACCENTED) for p in parts)
    extra = max(1, round(len(text.strip()) * 0.4))
    # Words of five, as a longer language adds words, not one endless one.
    words = ["~" * min(5, extra - i) for i in range(0, extra, 5)]
    return lead + body + " " + " ".join(words) + trail


def main(source, output):
    tree = ET.parse(source)
    root = tree.getroot()
    root.set("language", "en")  # two plural forms, both written below
    for message in root.iter("message"):
        text = message.find("source").text or ""
        translation = message.find("translation")
        translation.attrib.pop("type", None)
        for form in list(translation):
            translation.remove(form)
        if message.get("numerus") == "yes":
            translation.text = None
            for _ in range(2):
                ET.SubElement(translation, "numerusform").text = pseudo(text)
        else:
            translation.text = pseudo(text)
    tree.write(output, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
