# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the real program in a terminal directory and reads its windows through AT-SPI, as a
screen reader does: what the main window's controls are called and what they say, that a
new status line is announced, that On Top is a toggle, and the setup dialog's names.

Usage: accessibility_client.py TERMINAL_DIR LOG_FILE, inside a D-Bus session on an X display.
Exits 0 when all is as it should be, 1 on a problem, 77 (skipped) when no AT-SPI bus starts.
"""
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi, Gio, GLib  # noqa: E402

SKIPPED = 77
# Generous, for a loaded machine; a wait fails only when the thing never comes.
PATIENCE = 30

problems = []


def problem(text):
    """A finding: told, counted, and the run goes on; the test fails at its end."""
    print(f"PROBLEM: {text}", file=sys.stderr)
    problems.append(text)


def check_equal(what, got, want):
    if got != want:
        problem(f"{what} is {got!r}, not {want!r}")


class Failed(Exception):
    """A step the rest of the run cannot do without."""


def start_atspi_bus():
    """Asks the session bus for the accessibility bus, which starts it; skips without one."""
    try:
        Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
            GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, PATIENCE * 1000, None)
    except GLib.Error as error:
        print(f"skipped: the AT-SPI bus did not start ({error.message})")
        sys.exit(SKIPPED)


def wait_for(what, probe):
    """Lets AT-SPI's events in until probe() gives a true value, and returns that value."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + PATIENCE
    while True:
        while context.pending():
            context.iteration(False)
        try:
            value = probe()
        except GLib.Error:  # an object that went away meanwhile
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failed(f"{what} did not come within {PATIENCE} s")
        time.sleep(0.05)


def applications(desktop):
    return (desktop.getChildAtIndex(index) for index in range(desktop.childCount))


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name=None):
    for accessible in descendants(root):
        if accessible.getRole() == role and (name is None or accessible.name == name):
            return accessible
    return None


def control(root, role, name=None):
    """The control that the rest of the run needs."""
    accessible = find(root, role, name)
    if accessible is None:
        raise Failed(f"{root.name!r} has no {Atspi.role_get_name(role)} {name or ''}")
    return accessible


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def act(accessible, action):
    """Runs the named action of an accessible, as a screen reader's user does."""
    actions = accessible.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    if action not in names:
        raise Failed(f"{accessible.name!r} offers {names}, not {action!r}")
    actions.doAction(names.index(action))


def click(accessible):
    """A click of the mouse in the middle of the control, where its window system puts it."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                    str(box.y + box.height // 2), "click", "1"], check=True)


def check_all_named(window):
    """Every control has a name; only the panels that group controls go without."""
    for accessible in descendants(window):
        if accessible.getRole() != pyatspi.ROLE_PANEL and not accessible.name:
            problem(f"a {accessible.getRoleName()} of {window.name!r} has no name")


def check_main_window(app, heard):
    window = wait_for("the main window", lambda: find(app, pyatspi.ROLE_FRAME, "TARVEX"))
    old7plus = control(window, pyatspi.ROLE_PUSH_BUTTON, "Old7plus dir")
    # The buttons take input once the start-up run has listed the undecoded parts.
    wait_for("the end of the start-up run", lambda: has_state(old7plus, pyatspi.STATE_ENABLED))
    check_all_named(window)

    files = control(window, pyatspi.ROLE_LIST)
    status = control(window, pyatspi.ROLE_STATUS_BAR)
    version = control(window, pyatspi.ROLE_LABEL)
    check_equal("the file list's name", files.name, "Files in 7decode")
    first = "We have 2 Undecoded 7plus Files in 7decode dir."
    check_equal("the status line's name", status.name, first)
    check_equal("the status line's text", text_of(status), first)
    check_equal("the version line's name", version.name, "TARVEX v.3.30.beta")
    check_equal("the version line's text", text_of(version), "TARVEX v.3.30.beta")

    # Another listing: the status line's new text is announced, and read.
    heard.clear()
    act(old7plus, "Press")
    second = "We have 1 Decoded 7plus Files in 7plusOld dir."
    wait_for("the announcement of the new status line",
             lambda: ("object:text-changed:insert", pyatspi.ROLE_STATUS_BAR, second) in heard)
    wait_for("the status line's new name",
             lambda: ("object:property-change:accessible-name", pyatspi.ROLE_STATUS_BAR)
             in [event[:2] for event in heard])
    check_equal("the new status line's name", status.name, second)
    check_equal("the new status line's text", text_of(status), second)
    check_equal("the file list's name after the Old7plus listing", files.name,
                "Files in 7plusold")
    return window


def check_on_top(window):
    """On Top is a toggle: a screen reader's toggle checks it, a click of the mouse clears it."""
    on_top = control(window, pyatspi.ROLE_CHECK_BOX, "On Top")
    if has_state(on_top, pyatspi.STATE_CHECKED):
        problem("On Top is checked at the start")
    act(on_top, "Toggle")
    wait_for("On Top checked after its toggle", lambda: has_state(on_top, pyatspi.STATE_CHECKED))
    # Had the toggle not put the window on top, this click would do it and leave On Top checked.
    click(on_top)
    wait_for("On Top unchecked after a click",
             lambda: not has_state(on_top, pyatspi.STATE_CHECKED))


# The setup dialog's text boxes by name, each with the caption of its label.
SETUP_FIELDS = {
    "Move Archives Path": "Move Archives Path",
    "Archive Extensions": "Archive Extensions",
    "Split Extensions": "Split Extensions",
    "Info Extensions": "Info Extensions",
    "Your CallSign": "Your CallSign",
    "Kill Info Files Days": "Days",
    "Kill Decoded 7+ Days": "Days",
    "Kill UnDecoded 7+ Days": "Days",
}


def labels_of(accessible):
    return [relation.getTarget(index).name
            for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for index in range(relation.getNTargets())]


def check_setup_dialog(app, window):
    act(control(window, pyatspi.ROLE_PUSH_BUTTON, "Setup"), "Press")
    dialog = wait_for("the setup dialog", lambda: find(app, pyatspi.ROLE_DIALOG, "TARVEX Setup"))
    check_all_named(dialog)
    # The dialog's own text boxes, not the one inside the run-mode box.
    fields = [accessible for accessible in descendants(dialog)
              if accessible.getRole() == pyatspi.ROLE_TEXT
              and accessible.parent.getRole() == pyatspi.ROLE_PANEL]
    check_equal("the setup dialog's text boxes", sorted(field.name for field in fields),
                sorted(SETUP_FIELDS))
    for field in fields:
        if field.name in SETUP_FIELDS:
            check_equal(f"the label of {field.name!r}", labels_of(field),
                        [SETUP_FIELDS[field.name]])
    act(control(dialog, pyatspi.ROLE_PUSH_BUTTON, "Cancel"), "Press")


def run(terminal, log):
    heard = []

    def hear(event):
        heard.append((event.type, event.source.getRole(), event.any_data))

    # Listening from the start, so that the program knows of the listener before it speaks.
    pyatspi.Registry.registerEventListener(hear, "object:text-changed:insert",
                                           "object:property-change:accessible-name")
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen(["./tarvex"], cwd=terminal, env=environment, stdout=log,
                               stderr=subprocess.STDOUT)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program on the AT-SPI bus", lambda: next(
            (a for a in applications(desktop) if a.get_process_id() == program.pid), None))
        window = check_main_window(app, heard)
        check_on_top(window)
        check_setup_dialog(app, window)
        # The program ends as a user ends it, and ends well.
        close = control(window, pyatspi.ROLE_PUSH_BUTTON, "Close")
        wait_for("the main window's return from the setup dialog",
                 lambda: has_state(close, pyatspi.STATE_ENABLED))
        act(close, "Press")
        try:
            check_equal("the program's exit status", program.wait(PATIENCE), 0)
        except subprocess.TimeoutExpired:
            raise Failed(f"the program did not end within {PATIENCE} s of Close") from None
    finally:
        program.terminate()
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()


def main():
    terminal, log_path = sys.argv[1:3]
    start_atspi_bus()
    with open(log_path, "w") as log:
        try:
            run(terminal, log)
        except Failed as failure:
            problem(str(failure))
    if problems:
        with open(log_path) as log:
            for line in log:
                print(f"tarvex: {line}", end="", file=sys.stderr)
        print(f"FAIL: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
