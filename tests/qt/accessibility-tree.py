"""What a screen reader finds in the running mensuratrix, read from the AT-SPI registry: the role,
the name (for a combo box, the label related to it, which is what Qt on Linux names it by), the
relations and the description of every control of the converter window, the About box and the
three table dialogs, and the keyboard's way to each of them (Tab in template order, the menus'
Alt+letter keys), driven with xdotool as a user types.

Run by xvfb-accessibility with the session bus, DISPLAY and the program already started:
    accessibility-tree.py
Prints 'N passed, N failed' and exits non-zero on any failure.
"""
import subprocess
import sys
import time

import pyatspi

APP = "mensuratrix"
failures = []
passed = 0


def check(condition, what):
    global passed
    if condition:
        passed += 1
    else:
        failures.append(what)
        print("FAIL:", what, flush=True)


def wait_for(condition, seconds=5.0):
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == APP:
            return a
    return None


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def walk(acc):
    yield acc
    # A list's thousands of entries say nothing of the controls.
    if acc.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_POPUP_MENU):
        return
    for c in children(acc):
        if c is not None:
            yield from walk(c)


def window(title):
    a = app()
    if a is None:
        return None
    for w in children(a):
        if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def targets(acc, relation):
    found = []
    for r in acc.getRelationSet():
        if r.getRelationType() == relation:
            found += [r.getTarget(i) for i in range(r.getNTargets())]
    return found


def spoken_name(acc):
    """The name a screen reader gives the control: its own, or for a combo box (which Qt names
    after its current entry) the label related to it."""
    if acc.getRole() == pyatspi.ROLE_COMBO_BOX:
        labels = targets(acc, pyatspi.RELATION_LABELLED_BY)
        return labels[0].name if labels else ""
    return acc.name


def control_of(acc):
    """The control that an object with the focus belongs to (a combo box's edit field is the
    combo box's)."""
    if acc is None:
        return None
    parent = acc.parent
    if parent is not None and parent.getRole() == pyatspi.ROLE_COMBO_BOX:
        return parent
    return acc


def focused(top):
    for acc in walk(top):
        if acc.getState().contains(pyatspi.STATE_FOCUSED) and acc.getRole() not in (
                pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME):
            return control_of(acc)
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=False)


def find(top, role, name):
    for acc in walk(top):
        if acc.getRole() == role and spoken_name(acc) == name:
            return acc
    return None


ROLE = {
    "text": pyatspi.ROLE_TEXT,
    "combo box": pyatspi.ROLE_COMBO_BOX,
    "push button": pyatspi.ROLE_PUSH_BUTTON,
    "label": pyatspi.ROLE_LABEL,
    "list": pyatspi.ROLE_LIST,
    "menu item": pyatspi.ROLE_MENU_ITEM,
}

# The converter window: role, spoken name, the visible label related to it, and its place in
# the Tab order (template order of the tab stops; None: no tab stop).
CONVERTER = [
    ("text", "Quantity", None, 0),
    ("combo box", "From unit", None, 1),
    ("combo box", "To unit", None, 2),
    ("combo box", "Category:", "Category:", 3),
    ("push button", "Put to tray", None, 4),
    ("push button", "Minimize", None, 5),
    ("push button", "Exit", None, 6),
    ("push button", "Help", None, 7),
    ("text", "Result", None, 8),
    ("push button", "Paste", None, 9),
    ("push button", "Copy", None, 10),
    ("label", "Category:", None, None),
    ("label", "..convert to.. ", None, None),
]

# The menu bar's commands, the About command at the right end among them.
MENU = ["Run", "Tables", "About"]
RUN_ITEMS = ["Minimized", "Trayized", "Normal"]

# The table dialogs: the Tables menu's key, the title, the list's description, the Exit button's
# text and the Tab order from the Exit button, which has the focus when the dialog opens.
TABLES = [
    ("p", "Physical constants", "Columns: Name, Symbol, Value, Unit", "Exit"),
    ("a", "Astronomical constants", "Columns: Name, Symbol, Value, Unit", "Exit"),
    ("s", "SI Prefixes", "Columns: Prefix, Symbol, Value", "Exit"),
]


def check_rows(top, rows, where):
    for role, name, label, _ in rows:
        acc = find(top, ROLE[role], name)
        check(acc is not None, "%s: a %s named '%s'" % (where, role, name))
        if acc is None:
            continue
        check(acc.getState().contains(pyatspi.STATE_SHOWING),
              "%s: '%s' is showing" % (where, name))
        if label is not None:
            shown = [t for t in targets(acc, pyatspi.RELATION_LABELLED_BY)
                     if t.getState().contains(pyatspi.STATE_SHOWING)]
            check([t.name for t in shown] == [label],
                  "%s: '%s' is labelled by the label '%s' on the screen" % (where, name, label))
            back = [t for t in shown for u in targets(t, pyatspi.RELATION_LABEL_FOR)
                    if u == acc]
            check(bool(back), "%s: the label '%s' is the label for '%s'" % (where, label, name))


def tab_order(top, expected, where):
    """Tab from the first control visits every tab stop in order and comes back."""
    seen = []
    for _ in range(len(expected) + 1):
        current = wait_for(lambda: focused(top), 2.0)
        seen.append(spoken_name(current) if current is not None else None)
        previous = current
        key("Tab")
        wait_for(lambda: focused(top) != previous, 1.0)
    check(seen == expected + expected[:1],
          "%s: Tab visits %s, saw %s" % (where, expected + expected[:1], seen))


def main():
    if not wait_for(lambda: window("The Mensuratrix") is not None, 15.0):
        print("no converter window in the AT-SPI tree", file=sys.stderr)
        print("0 passed, 1 failed")
        return 1
    main_window = window("The Mensuratrix")
    check_rows(main_window, CONVERTER, "converter")
    bars = [a for a in walk(main_window) if a.getRole() == pyatspi.ROLE_MENU_BAR]
    commands = [c.name for b in bars for c in children(b)]
    check(commands == MENU, "converter: the menu bar's commands %s, saw %s" % (MENU, commands))
    run = [c for b in bars for c in children(b) if c.name == "Run"]
    items = [i.name for r in run for m in children(r) for i in children(m)]
    check(items == RUN_ITEMS, "converter: the Run menu holds %s, saw %s" % (RUN_ITEMS, items))
    # The state file holds 0: Normal is checked, and says so.
    normal = [i for r in run for m in children(r) for i in children(m) if i.name == "Normal"]
    check(bool(normal) and normal[0].getState().contains(pyatspi.STATE_CHECKED),
          "converter: Run, Normal is announced checked")
    result = find(main_window, pyatspi.ROLE_TEXT, "Result")
    if result is not None:
        check(result.getState().contains(pyatspi.STATE_FOCUSABLE)
              and result.getState().contains(pyatspi.STATE_READ_ONLY),
              "converter: the result is a read-only text that takes the focus")

    tab_order(main_window,
              [name for _, name, _, place in sorted(
                  (r for r in CONVERTER if r[3] is not None), key=lambda r: r[3])],
              "converter")

    # The About box by its menu bar command, Alt+A.
    key("alt+a")
    about = wait_for(lambda: window("About Mensuratrix"), 5.0)
    check(about is not None, "about: Alt+A opens the About box")
    if about is not None:
        ok = find(about, pyatspi.ROLE_PUSH_BUTTON, "OK")
        check(ok is not None and wait_for(lambda: focused(about) == ok, 2.0),
              "about: the focus is on OK")
        texts = [a.name for a in walk(about) if a.getRole() == pyatspi.ROLE_LABEL and a.name]
        check("Mensuratrix Version 1.0" in texts and "Programmed and designed by:" in texts,
              "about: its texts are read, saw %s" % texts)
        pictures = [a for a in walk(about) if a.getRole() in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON)]
        check(all(not p.name for p in pictures), "about: the icon says nothing")
        key("Escape")
        check(wait_for(lambda: window("About Mensuratrix") is None, 5.0),
              "about: Escape closes it")

    for letter, title, description, exit_text in TABLES:
        wait_for(lambda: focused(main_window) is not None, 2.0)
        key("alt+t")
        time.sleep(0.3)
        key(letter)
        table = wait_for(lambda: window(title), 5.0)
        check(table is not None, "%s: Alt+T, %s opens it" % (title, letter.upper()))
        if table is None:
            key("Escape")
            continue
        lists = [a for a in walk(table) if a.getRole() == pyatspi.ROLE_LIST]
        check(len(lists) == 1 and lists[0].name == title,
              "%s: its list is named after the title" % title)
        check(len(lists) == 1 and lists[0].description == description,
              "%s: its list describes its columns ('%s'), saw '%s'" % (
                  title, description, lists[0].description if lists else None))
        tab_order(table, [exit_text, "Copy", title], title)
        key("Escape")
        check(wait_for(lambda: window(title) is None, 5.0), "%s: Escape closes it" % title)

    print("%d passed, %d failed" % (passed, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
