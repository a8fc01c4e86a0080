"""Writes the package's copyright file from packaging/third-party.json, the one list of
third-party components that the ending film's credits roll names too.

Usage: make-copyright.py THIRD_PARTY_JSON OUTPUT
"""

import json
import sys
import textwrap


def main():
    source, output = sys.argv[1:3]
    with open(source, encoding="utf-8") as list_file:
        listing = json.load(list_file)
    game = listing["game"]
    lines = [
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
        f"Upstream-Name: {game['name']}",
        "Comment: The game links or embeds these third-party components, each under its own",
        " licence (the ending film's credits name the same list):",
    ]
    for component in listing["components"]:
        entry = (f"{component['name']} ({component['package']}): {component['license']}; "
                 f"Copyright {component['copyright']}")
        wrapped = textwrap.wrap(entry, 90, initial_indent="  - ", subsequent_indent="    ")
        lines += [" " + line for line in wrapped]
    lines += [
        "",
        "Files: *",
        f"Copyright: {game['copyright']}",
        f"License: {game['license']}",
        f" {game['licenseText']}",
    ]
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
