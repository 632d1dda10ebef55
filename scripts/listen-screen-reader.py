"""Reads the running program over AT-SPI as a screen reader would (see listen-screen-reader)."""
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

heard = []


def on_event(event):
    role = event.source.getRoleName() if event.source else ""
    if event.type.startswith("object:state-changed:showing") and event.detail1:
        if role == "notification":
            heard.append(("notification", event.source.name))
    elif event.type.startswith("object:property-change:accessible-name"):
        heard.append(("name", role, event.source.name))


def spoken_name(node):
    """The label relation first (what Orca reads for a field), else the name."""
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name + " (label)"
    return node.name


def focusables(node, found):
    try:
        states = node.getState()
    except Exception:
        return
    if states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING):
        value = ""
        if node.getRoleName() == "combo box":
            value = " = " + node.name
        selected = " selected" if states.contains(pyatspi.STATE_SELECTED) else ""
        found.append(f"{node.getRoleName():12} {spoken_name(node)}{value}{selected}")
    for child in node:
        focusables(child, found)


def orvane():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name.lower().startswith("orvane"):
            return app
    raise SystemExit("Orvane is not on the accessibility bus")


def keys(*sequence):
    for key in sequence:
        subprocess.run(["xdotool", "key", "--delay", "60", key], check=True)
        time.sleep(0.3)


def main():
    app = orvane()
    found = []
    focusables(app, found)
    print("\n".join(found))
    loop = GLib.MainLoop()
    listener = pyatspi.Registry
    listener.registerEventListener(on_event, "object:state-changed:showing",
                                   "object:property-change:accessible-name")
    threading.Thread(target=lambda: (keys("ctrl+1", "7", "Tab", "6", "6", "5", "Return"),
                                     time.sleep(1), heard.append(("--",)),
                                     keys("1", "2", "3", "Return"), time.sleep(1),
                                     GLib.idle_add(loop.quit)), daemon=True).start()
    loop.run()
    for entry in heard:
        if entry[0] != "name":
            print("heard:", *entry[1:])
    names = [h for h in heard if h[0] == "name"]
    print("name changes meanwhile:", len(names))
    if "-v" in sys.argv:
        for entry in names:
            print("   ", *entry[1:])


main()
