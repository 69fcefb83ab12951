"""Drives the running program through AT-SPI, as a screen reader or switch
access would, and prints what it finds. Run with Debian's python3 (it needs
python3-pyatspi).

  atspi_driver.py tree              one line per control: role, name
  atspi_driver.py toggle NAME       the Toggle action of the control named NAME
  atspi_driver.py press NAME        its Press action
  atspi_driver.py set-text NAME TEXT  replaces the text of an editable control
  atspi_driver.py checked NAME      prints "checked" or "unchecked"
  atspi_driver.py windows           one line per top-level window: its name,
                                    then "showing" and "active" where they hold
"""

import sys
import time

import pyatspi

APPLICATION = "NivoKestrune"


def application():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APPLICATION:
                return app
        time.sleep(0.1)
    sys.exit("the program is not on the accessibility bus")


def walk(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from walk(child)


def find(name, roles=None):
    for node in walk(application()):
        if node.name == name and (roles is None or node.getRoleName() in roles):
            return node
    sys.exit("no control named %r" % name)


def do_action(node, action):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            actions.doAction(i)
            return
    sys.exit("%r offers no %s action" % (node.name, action))


def main(argv):
    command = argv[1]
    if command == "tree":
        for node in walk(application()):
            if node.name:
                print("%s: %s" % (node.getRoleName(), node.name))
    elif command in ("toggle", "press"):
        do_action(find(argv[2]), command.capitalize())
    elif command == "set-text":
        find(argv[2], {"text"}).queryEditableText().setTextContents(argv[3])
    elif command == "checked":
        states = find(argv[2]).getState()
        print("checked" if states.contains(pyatspi.STATE_CHECKED) else "unchecked")
    elif command == "windows":
        # Qt reports a window active when the compositor says it has the
        # focus (on Wayland, the activated state of its toplevel).
        for window in application():
            if window is None:
                continue
            states = window.getState()
            marks = [word for word, state in (("showing", pyatspi.STATE_SHOWING),
                                              ("active", pyatspi.STATE_ACTIVE))
                     if states.contains(state)]
            print(" ".join([window.name or "(no name)"] + marks))
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main(sys.argv)
