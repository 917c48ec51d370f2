#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Drives Quorvel Sudoku Solver over AT-SPI as a screen reader does, and checks what it reads.

Run by atspi_test.sh, which provides the X server, the session bus and the accessibility bus.
Usage: atspi_test.py <quorvel-sudoku executable>

The program is started with Qt's AT-SPI bridge on. The test finds the window and its 81 cells by
their places on the screen, types the givens of built-in puzzle 1 through the editable-text
interface, presses Solve through the action interface and reads the answer in the cells and the
answer label (and that both labels were announced while Solve ran). It then types "abc" into a
cell, reads and dismisses the "Not Valid!" box and finds the cell empty. Next it clears the grid,
puts the puzzle on the X clipboard as another program would, presses Ctrl+Shift+V with the focus
on the Clear button (xdotool, through the X server's test extension), solves again and reads that
a cell Solve filled has the accessible description of a found cell, with one announcement, and a
given does not. Then it pastes the puzzle again and presses Ctrl+H three times in a cell: the
message label reads each rung, the second rung's cells are described as hint cells with the focus
on the one to fill, and the third writes that cell's digit.
Last it presses Done, reads and dismisses the closing notice and sees the program end.

A press or a text that opens a modal box gets no reply from the program until the box is closed,
and libatspi serialises all calls on its one connection, so such calls are made from a thread of
their own on a D-Bus connection of their own.
"""

import ctypes
import os
import subprocess
import sys
import tempfile
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

TITLE = "Quorvel Sudoku Solver"
PUZZLE = ".6.1.4.5...83.56..2.......18..4.7..6..6...3..7..9.1..45.......2..72.69...4.5.8.7."
SOLUTION = "963174258178325649254689731821437596496852317735961824589713462317246985642598173"
CLOSING_NOTICE = (
    "This version of Quorvel Sudoku Solver includes 5 free Sudoku puzzles. A later version with "
    "50 puzzles is available for a small payment: write to puzzles@quorvel.example.com to order "
    "it. Thank you for using Quorvel Sudoku Solver!")
CAPTION = "Quorvel Sudoku Solver - Version 2.0"
WINDOW_SIZE = (644, 452)
# Generous bounds: under AddressSanitizer on a busy machine the program starts slowly.
START_SECONDS = 60
STEP_SECONDS = 20


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump(seconds=0.0):
    """Dispatches pending AT-SPI events (they arrive on the default main context)."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, probe, seconds=STEP_SECONDS):
    """Calls probe until it returns something true, and returns that; fails after seconds."""
    end = time.monotonic() + seconds
    while True:
        pump()
        try:
            found = probe()
        except GLib.Error:
            found = None  # the object went away or is not there yet
        if found:
            return found
        if time.monotonic() >= end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def extents(accessible):
    return accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def press_index(accessible):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return i
    raise Failure(f"{accessible.name} has no Press action")


def press(accessible):
    check(accessible.queryAction().doAction(press_index(accessible)),
          f"pressing {accessible.name} failed")


class BlockingCall(threading.Thread):
    """One AT-SPI method call on a connection of its own, waiting for its reply in a thread."""

    def __init__(self, address, accessible, interface, method, parameters):
        super().__init__(daemon=True)
        self.target = (accessible.app.bus_name, accessible.path)
        self.address = address
        self.call = (interface, method, parameters)
        self.reply = None
        self.error = None
        self.start()

    def run(self):
        try:
            flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                     | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
            connection = Gio.DBusConnection.new_for_address_sync(self.address, flags, None, None)
            interface, method, parameters = self.call
            self.reply = connection.call_sync(self.target[0], self.target[1], interface, method,
                                              parameters, None, Gio.DBusCallFlags.NONE,
                                              STEP_SECONDS * 3000, None).unpack()
            connection.close_sync(None)
        except GLib.Error as error:
            self.error = error


class XSelectionRequestEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", ctypes.c_ulong),
                ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class XSelectionEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong),
                ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xselectionrequest", XSelectionRequestEvent),
                ("xselection", XSelectionEvent), ("pad", ctypes.c_long * 24)]


class ClipboardOwner(threading.Thread):
    """Holds a text on the X clipboard and hands it out, as the program that copied it would.

    Owns the CLIPBOARD selection from a window of its own on a connection of its own, and answers
    requests for its targets and for the text as UTF-8 (or Latin-1) until the process ends."""

    SELECTION_CLEAR, SELECTION_REQUEST, SELECTION_NOTIFY = 29, 30, 31
    XA_ATOM = 4

    def __init__(self, text):
        super().__init__(daemon=True)
        self.data = text.encode()
        self.ready = threading.Event()
        self.error = None
        self.start()
        check(self.ready.wait(STEP_SECONDS), "the clipboard owner did not start")
        check(self.error is None, f"owning the clipboard failed: {self.error}")

    def run(self):
        try:
            self.serve()
        except OSError as error:
            self.error = str(error)
            self.ready.set()

    def serve(self):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XCreateSimpleWindow.restype = ctypes.c_ulong
        x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
            [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSetSelectionOwner.argtypes = [ctypes.c_void_p] + [ctypes.c_ulong] * 3
        x.XGetSelectionOwner.restype = ctypes.c_ulong
        x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XChangeProperty.argtypes = [ctypes.c_void_p] + [ctypes.c_ulong] * 3 + \
            [ctypes.c_int] * 2 + [ctypes.c_void_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]

        display = x.XOpenDisplay(None)
        if not display:
            raise OSError("cannot open the X display")
        window = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
        atom = {name: x.XInternAtom(display, name.encode(), 0) for name in (
            "CLIPBOARD", "TARGETS", "UTF8_STRING", "STRING", "TEXT", "text/plain;charset=utf-8",
            "text/plain")}
        texts = [atom[name] for name in ("UTF8_STRING", "STRING", "TEXT",
                                         "text/plain;charset=utf-8", "text/plain")]
        x.XSetSelectionOwner(display, atom["CLIPBOARD"], window, 0)
        if x.XGetSelectionOwner(display, atom["CLIPBOARD"]) != window:
            raise OSError("the X server did not give the clipboard")
        x.XFlush(display)
        self.ready.set()

        targets = (ctypes.c_ulong * (len(texts) + 1))(atom["TARGETS"], *texts)
        event = XEvent()
        while True:
            x.XNextEvent(display, ctypes.byref(event))
            if event.type == self.SELECTION_CLEAR:
                return
            if event.type != self.SELECTION_REQUEST:
                continue
            request = event.xselectionrequest
            prop = request.property or request.target
            if request.target == atom["TARGETS"]:
                x.XChangeProperty(display, request.requestor, prop, self.XA_ATOM, 32, 0,
                                  targets, len(targets))
            elif request.target in texts:
                x.XChangeProperty(display, request.requestor, prop, request.target, 8, 0,
                                  self.data, len(self.data))
            else:
                prop = 0  # refused
            reply = XEvent()
            reply.xselection.type = self.SELECTION_NOTIFY
            reply.xselection.requestor = request.requestor
            reply.xselection.selection = request.selection
            reply.xselection.target = request.target
            reply.xselection.property = prop
            reply.xselection.time = request.time
            x.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(reply))
            x.XFlush(display)


def press_keys(keys):
    """Gives the program's window the keyboard focus and presses keys (xdotool syntax) on it."""
    subprocess.run(["xdotool", "search", "--sync", "--name", f"^{CAPTION}$", "windowfocus",
                    "--sync", "key", "--clearmodifiers", keys],
                   check=True, timeout=STEP_SECONDS, stdout=subprocess.DEVNULL)


def accessibility_bus_address():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                              GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, 10000, None)
    return reply.unpack()[0]


def find_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == TITLE and app.childCount > 0:
            return app
    return None


def find_box(app, window, text):
    """The open message box (a top-level window beside the main one) whose prompt reads text."""
    for box in app:
        if box is None or box.path == window.path:
            continue
        labels = pyatspi.findAllDescendants(box, lambda a: a.getRoleName() == "label")
        if any(label.name == text for label in labels):
            return box
    return None


def dismiss(box):
    ok = pyatspi.findDescendant(box, lambda a: a.getRoleName() == "push button")
    check(ok is not None and ok.name == "OK", "the box has no OK button")
    press(ok)


def grid_cells(window):
    """The 81 cells in grid-row order, each placed by where it stands on the screen."""
    cells = [child for child in window if child.getRoleName() == "text"]
    check(len(cells) == 81, f"{len(cells)} text fields in the window, not 81")
    places = {child: extents(child) for child in cells}
    xs = sorted({e.x for e in places.values()})
    ys = sorted({e.y for e in places.values()})
    check(len(xs) == 9 and len(ys) == 9, f"the cells stand in {len(ys)} rows, {len(xs)} columns")
    grid = [None] * 81
    for cell, e in places.items():
        row, col = ys.index(e.y), xs.index(e.x)
        grid[row * 9 + col] = cell
        box = 3 * (row // 3) + col // 3 + 1
        index = 3 * (row % 3) + col % 3
        check(cell.name == f"Box {box}, cell {index}",
              f"the cell at row {row + 1}, column {col + 1} is named {cell.name!r}")
        check(cell.description == f"Row {row + 1}, column {col + 1}",
              f"the cell at row {row + 1}, column {col + 1} has the accessible description {cell.description!r}")
    check(None not in grid, "two cells stand at one place")
    return grid


def read_grid(cells):
    return "".join(text_of(cell) or "." for cell in cells)


def run(exe, log):
    # Calls on the main connection that a modal box could hold up are not made; a slow program
    # (AddressSanitizer) may still take more than libatspi's default of 0.8 s to answer.
    Atspi.set_timeout(STEP_SECONDS * 1000, START_SECONDS * 1000)
    announced = []
    pyatspi.Registry.registerEventListener(announced.append,
                                           "object:property-change:accessible-name",
                                           "object:property-change:accessible-description")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               NO_AT_BRIDGE="0")
    program = subprocess.Popen([exe], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        drive(program, announced)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def drive(program, announced):
    address = accessibility_bus_address()

    def started():
        check(program.poll() is None, f"the program ended at once, with status {program.poll()}")
        return find_application()

    app = wait_for("the program on the accessibility bus", started, START_SECONDS)
    window = wait_for("the main window", lambda: next(
        (w for w in app if w.name == TITLE and w.getRoleName() != "alert"), None))
    size = (extents(window).width, extents(window).height)
    check(size == WINDOW_SIZE, f"the window is {size[0]}x{size[1]}, not 644x452")
    cells = grid_cells(window)
    buttons = {b.name: b for b in window if b.getRoleName() == "push button"}
    labels = {a.description: a for a in window if a.getRoleName() == "label"}
    check({"Solve", "Done"} <= buttons.keys(), f"buttons: {sorted(buttons)}")
    check(set(labels) == {"Answer", "Message"}, f"label descriptions {sorted(labels)}")
    answer, message = labels["Answer"], labels["Message"]
    check(answer.name == "Answer" and message.name == "Message",
          f"the empty labels read {answer.name!r} and {message.name!r}")

    # The givens, typed through the editable-text interface.
    for given, cell in zip(PUZZLE, cells):
        if given != ".":
            check(cell.queryEditableText().setTextContents(given), "setting a cell text failed")
    check(read_grid(cells) == PUZZLE, f"the grid reads {read_grid(cells)} after typing")

    # Solve. Qt presses a button a moment after the action is asked for, and while Solve runs the
    # program answers no question, but it tells the labels' changes: "Searching..." and the
    # waiting notice, then the answer and the emptied message. Each label changes twice.
    pump(0.2)
    announced.clear()

    def changes(accessible, what="accessible-name"):
        return sum(1 for e in announced if e.source is not None and e.type.endswith(what)
                   and e.source.path == accessible.path)

    def name_changes(label):
        return changes(label)

    press(buttons["Solve"])
    wait_for("the labels' announcements",
             lambda: name_changes(answer) >= 2 and name_changes(message) >= 2)
    pump(0.5)  # anything announced twice has arrived by now
    check(name_changes(answer) == 2,
          f"{name_changes(answer)} name changes of the answer label during Solve, not 2")
    check(name_changes(message) == 2,
          f"{name_changes(message)} name changes of the message label during Solve, not 2")
    answer.clearCache()
    message.clearCache()
    check(answer.name == "Solution Found", f"the answer label reads {answer.name!r}")
    check(message.name == "Message", f"the message label reads {message.name!r}")
    check(read_grid(cells) == SOLUTION, f"the grid reads {read_grid(cells)} after Solve")

    # A text that is not a number from 1 to 9 is reported, and the cell emptied.
    cell = cells[40]
    typing = BlockingCall(address, cell, "org.a11y.atspi.EditableText", "SetTextContents",
                          GLib.Variant("(s)", ("abc",)))
    box = wait_for('the "Not Valid!" box', lambda: find_box(app, window, "Not Valid!"))
    check(box.name == "Error", f"the box is titled {box.name!r}")
    dismiss(box)
    typing.join(STEP_SECONDS)
    check(not typing.is_alive(), "typing into the cell did not return after the box closed")
    check(typing.error is None, f"typing into the cell failed: {typing.error}")
    wait_for("the cell to be emptied", lambda: text_of(cell) == "")
    wait_for("the box to close", lambda: app.childCount == 1)

    # A puzzle copied in another program, pasted with Ctrl+Shift+V while a button has the focus;
    # Solve then tells the cells it filled from the givens.
    press(buttons["Clear"])
    wait_for("the grid to be cleared", lambda: read_grid(cells) == "." * 81)
    ClipboardOwner(PUZZLE)
    check(buttons["Clear"].queryComponent().grabFocus(), "the Clear button took no focus")
    press_keys("ctrl+shift+v")
    wait_for("the pasted puzzle", lambda: read_grid(cells) == PUZZLE)
    pump(0.2)
    announced.clear()
    press(buttons["Solve"])
    wait_for("the solution", lambda: read_grid(cells) == SOLUTION)
    found, given = cells[0], cells[1]  # row 1: column 1 blank in the puzzle, column 2 a given 6
    check(PUZZLE[0] == "." and PUZZLE[1] != ".", "the puzzle's first cells changed")
    wait_for("the found cell's description", lambda: changes(found, "accessible-description") >= 1)
    pump(0.5)
    found.clearCache()
    given.clearCache()
    check(found.description == "Row 1, column 1, found by Solve",
          f"the found cell's accessible description is {found.description!r}")
    check(changes(found, "accessible-description") == 1,
          f"{changes(found, 'accessible-description')} description changes of the found cell")
    check(given.description == "Row 1, column 2", f"the given's accessible description is {given.description!r}")
    check(changes(given, "accessible-description") == 0, "the given's description changed")

    # The hint ladder with Ctrl+H pressed while a cell has the focus: the technique in the message
    # label, then the steps with the cells they use described as hint cells and the focus on the
    # cell to fill, then that cell's digit written; each rung announced.
    press(buttons["Clear"])
    wait_for("the grid to be cleared", lambda: read_grid(cells) == "." * 81)
    ClipboardOwner(PUZZLE)
    check(cells[0].queryComponent().grabFocus(), "the first cell took no focus")
    press_keys("ctrl+shift+v")
    wait_for("the pasted puzzle", lambda: read_grid(cells) == PUZZLE)
    pump(0.2)
    announced.clear()

    def message_reads(start):
        message.clearCache()
        return message.name.startswith(start)

    press_keys("ctrl+h")
    wait_for("the first rung", lambda: message_reads("Hint: a hidden single in box 4."))
    press_keys("ctrl+h")
    wait_for("the second rung", lambda: message_reads("In box 4, "))

    def hint_cells():
        for cell in cells:
            cell.clearCache()
        return [n for n, cell in enumerate(cells) if cell.description.endswith(", hint")]

    marked = wait_for("the hint cells' descriptions", hint_cells)
    focused = [n for n, cell in enumerate(cells)
               if cell.getState().contains(pyatspi.STATE_FOCUSED)]
    check(len(focused) == 1 and focused[0] in marked and PUZZLE[focused[0]] == ".",
          f"the focus is on {focused}, the hint cells are {marked}")
    target = focused[0]
    press_keys("ctrl+h")
    placed = f"Hint: r{target // 9 + 1}c{target % 9 + 1} is {SOLUTION[target]}."
    wait_for("the third rung", lambda: message_reads(placed))
    wait_for("the placed digit", lambda: text_of(cells[target]) == SOLUTION[target])
    check(read_grid(cells) == PUZZLE[:target] + SOLUTION[target] + PUZZLE[target + 1:],
          f"the grid reads {read_grid(cells)} after the third rung")
    check(not hint_cells(), "the hint cells kept their description after the digit was written")
    check(changes(message) >= 3, f"{changes(message)} announcements of the message label, not 3")

    # Done: the closing notice, then the program ends.
    done = BlockingCall(address, buttons["Done"], "org.a11y.atspi.Action", "DoAction",
                        GLib.Variant("(i)", (press_index(buttons["Done"]),)))
    box = wait_for("the closing notice", lambda: find_box(app, window, CLOSING_NOTICE))
    check(box.name == TITLE, f"the closing notice is titled {box.name!r}")
    dismiss(box)
    try:
        status = program.wait(STEP_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end after the closing notice") from None
    check(status == 0, f"the program ended with status {status}")
    # The program may end before it answers the press of Done: either outcome is fine.
    done.join(STEP_SECONDS)


def main():
    if len(sys.argv) != 2:
        print("usage: atspi_test.py <quorvel-sudoku executable>", file=sys.stderr)
        return 2
    with tempfile.TemporaryFile(mode="w+") as log:
        try:
            run(sys.argv[1], log)
        except (Failure, GLib.Error) as error:
            print(f"FAIL: {error}")
            log.seek(0)
            output = log.read()
            if output:
                print("--- the program's output:\n" + output)
            return 1
    print("PASS: cells, buttons, labels and message boxes read and work over AT-SPI")
    return 0


if __name__ == "__main__":
    sys.exit(main())
