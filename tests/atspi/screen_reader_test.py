#!/usr/bin/python3
"""The built program read through AT-SPI, the interface Orca reads on Linux.

Run inside an X server and a D-Bus session (CTest wraps it in xvfb-run and
dbus-run-session). It starts the accessibility bus, starts the program with
Qt's AT-SPI bridge always on and the Spanish locale, acts on it through the
Action interface, and checks each row of EXPECTED against what a screen reader
would read at that moment. Fails when the accessibility bus cannot start: a
machine without one cannot tell what a screen reader reads.
"""

import os
import re
import subprocess
import sys
import time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Gio, GLib
    import pyatspi
except (ImportError, ValueError) as error:
    sys.exit(f"python3-pyatspi is missing ({error}); scripts/install-deps.sh installs it")

CHART = "Error Abs por iteración (4 ejemplos)"
NUMBER = r"-?\d+,\d{3}"  # a caption in the Spanish locale
GATES = ["siempre 0", "NOR", "x1 Y NO x2", "NO x2", "x2 Y NO x1", "NO x1", "XOR", "NAND", "AND", "XNOR", "x1",
         "x1 O NO x2", "x2", "x2 O NO x1", "OR", "siempre 1", "sin decidir"]
GATE = "(" + "|".join(re.escape(gate) for gate in GATES) + ")"
OUTPUTS = "; ".join(rf"\[ {x1}  {x2}\]  →  {NUMBER}" for x1, x2 in [(0, 0), (1, 0), (0, 1), (1, 1)])
NEURON = rf"\. Salida en cada ejemplo: {OUTPUTS}; Función: {GATE}"


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


class Window:
    """The program's main window as AT-SPI shows it."""

    def __init__(self, root):
        self.root = root
        self.nodes = {}  # the objects stay; walking the tree again costs a round trip each

    def find(self, name, index=0):
        """The object named `name`, or whose name starts with it and a space
        or a full stop: a value label or a neuron also names what it shows."""
        if (name, index) not in self.nodes:
            found = [node for node in descendants(self.root)
                     if node.name == name or node.name.startswith((name + " ", name + "."))]
            if len(found) <= index:
                raise LookupError(f"no object named {name!r}")
            self.nodes[name, index] = found[index]
        return self.nodes[name, index]

    def do(self, name, action, index=0):
        node = self.find(name, index)
        actions = node.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if action not in names:
            raise LookupError(f"{name!r} offers {names}, not {action!r}")
        actions.doAction(names.index(action))


# What a screen reader reads out for one object, for the rows below.
def said(name):
    return lambda window: f"{name}: {window.find(name).description}"


def named(name):
    return lambda window: window.find(name).name


def toggle(index):
    def read(window):
        node = window.find("Entrenar", index)
        actions = node.queryAction()
        # Every action names the button's one shortcut; it is said once.
        keys = ", ".join(dict.fromkeys(actions.getKeyBinding(i) for i in range(actions.nActions)))
        pressed = "pressed" if node.getState().contains(pyatspi.STATE_PRESSED) else "not pressed"
        return f"{node.getRoleName()} {node.name}, {keys}, {pressed}, {node.description}"
    return read


def names(window):
    # The bevels are bare frames around the panels, with nothing to read.
    nodes = [node for node in descendants(window.root) if node.getRole() != pyatspi.ROLE_FRAME]
    unnamed = [f"{node.getRoleName()} {node.getIndexInParent()}" for node in nodes if not node.name]
    return f"unnamed: {unnamed}" if unnamed else f"{len(nodes)} objects, all named"


# What to do before a row.
def press(name):
    # Qt answers Press with an animated click: the button stays down and the
    # click lands 100 ms later. The row reads only once the click has landed,
    # or a busy machine reads what was there before it.
    def act(window):
        window.do(name, "Press")
        node = window.find(name)
        wait_for(lambda: not node.getState().contains(pyatspi.STATE_PRESSED), f"the click on {name!r}")
    return act


def flip(index):
    return lambda window: window.do("Entrenar", "Toggle", index)


def train_genetic(generations):
    def act(window):
        flip(1)(window)
        wait_for(lambda: points(window) >= generations, f"{generations} generations")
        flip(1)(window)
    return act


def points(window):
    found = re.match(r"(\d+) puntos?,", window.find(CHART).description)
    return int(found.group(1)) if found else 0


# Each row: what to do first, what to read, and what it must read in full.
EXPECTED = [
    (None, names, r"\d+ objects, all named"),
    (None, named("w11"), r"w11 lw11"),
    (None, named("salida y"), r"salida y \?"),
    (None, said("Tasa de Aprendizaje"), r"Tasa de Aprendizaje: tasa 1,000"),
    (None, said("Timer"), r"Timer: 200 ms"),
    (None, said(CHART), rf"{re.escape(CHART)}: sin puntos"),
    (None, toggle(0), r"check box Entrenar, Ctrl\+E, not pressed, retropropagación"),
    (None, toggle(1), r"check box Entrenar, Ctrl\+G, not pressed, algoritmo genético"),
    (press("Inicializar"), named("w11"), rf"w11 {NUMBER}"),
    (None, named("salida y"), r"salida y 0,000"),
    (None, named("neurona oculta 1"), rf"neurona oculta 1{NEURON}"),
    (None, named("neurona oculta 2"), rf"neurona oculta 2{NEURON}"),
    (None, named("neurona de salida"), rf"neurona de salida{NEURON}"),
    (flip(0), toggle(0), r"check box Entrenar, Ctrl\+E, pressed, retropropagación"),
    (flip(0), toggle(0), r"check box Entrenar, Ctrl\+E, not pressed, retropropagación"),
    (press("Inicializa"), said(CHART), rf"{re.escape(CHART)}: sin puntos"),
    (train_genetic(100), said(CHART), rf"{re.escape(CHART)}: [1-9]\d{{2,}} puntos, último valor {NUMBER}"),
    (None, named("neurona de salida"), rf"neurona de salida{NEURON}"),
    (None, named("w11"), rf"w11 {NUMBER}"),
]


def wait_for(done, what, timeout=10.0):
    deadline = time.monotonic() + timeout
    while not done():
        if time.monotonic() > deadline:
            raise TimeoutError(f"waited {timeout:.0f} s for {what}")
        time.sleep(0.005)


def start_accessibility_bus():
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        sys.exit("at-spi2-core is missing; scripts/install-deps.sh installs it")
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                          GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None)
    except GLib.Error as error:
        print(f"FAILED: the AT-SPI bus cannot start here: {error.message}")
        sys.exit(1)


def find_window(program):
    def window():
        if program.poll() is not None:
            raise RuntimeError(f"the program stopped with status {program.returncode}")
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == program.pid:
                for frame in app:
                    if frame is not None and frame.name == "Perceptrón Multicapa" and frame.childCount > 0:
                        return frame
        return None

    wait_for(lambda: window() is not None, "the window on the AT-SPI bus", timeout=30)
    return Window(window())


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM")
    start_accessibility_bus()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               LC_ALL="es_ES.UTF-8", LANG="es_ES.UTF-8")
    program = subprocess.Popen([sys.argv[1]], env=env)
    failures = 0
    try:
        window = find_window(program)
        for act, read, expected in EXPECTED:
            if act:
                act(window)
            try:
                wait_for(lambda: re.fullmatch(expected, read(window)), expected, timeout=5)
                print(f"ok    {read(window)}")
            except TimeoutError:
                failures += 1
                print(f"FAIL  {read(window)}\n      expected /{expected}/")
    finally:
        program.terminate()
        program.wait(timeout=10)
    print(f"{len(EXPECTED) - failures} of {len(EXPECTED)} as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
