#!/usr/bin/python3
"""The built program heard through Orca, driven by keys alone.

Run inside an X session with openbox and a D-Bus session (CTest wraps it in
tests/x_session.sh and dbus-run-session). It starts the accessibility bus and
Orca in Spanish with a speech server that does not exist, so that Orca
only writes what it would say into its debug log. Then it starts the program,
presses the keys of each row of a table as a blind student would, and checks
what Orca said after them. Fails, with Orca's output, when Orca itself cannot
start: a machine without a working Orca cannot tell what a student hears.

usage: orca_test.py PROGRAM OVERFLOWING_PROGRAM
"""

import gettext
import json
import locale
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TITLE = "Perceptrón Multicapa"
NUMBER = r"-?\d+,\d{3}"  # a value in the Spanish locale
SPANISH = {"LANG": "es_ES.UTF-8", "LC_ALL": "es_ES.UTF-8", "LANGUAGE": "es_ES:es"}


def every(*parts):
    """A regex matching speech that contains each of `parts`, in any order."""
    return "".join(f"(?=.*{part})" for part in parts)


# One row: the keys to press (xdotool names, several separated by spaces;
# None presses nothing and reads what Orca said since the program started),
# a regex that must occur in what Orca said (None: anything), and for a search
# the most presses and the regex that ends it: the row then checks the press
# that ended it. Key pad keys are named as Orca's desktop layout names them,
# with NumLock off. Each regex is what a student must hear there.
ORCA = "Insert"  # the Orca modifier of the desktop layout
EJ1 = r"Ej 1:\s+\[ 0\s+0\]"
EJ2 = r"Ej 2:\s+\[ 1\s+0\]"
# A toggle, off and on: Qt shows a checkable button as a check box.
OFF = r"Entrenar (casilla de verificación no marcada|botón de activación no pulsado)"
ON = r"^(marcada|pulsado)"
ON_FOCUS = r"Entrenar (casilla de verificación marcada|botón de activación pulsado)"
# A running trainer's progress is told unasked every few seconds; one told just
# before the key that stops it is heard before the toggle's new state.
STOPPED = r"^(notificación [^']*?último error -?\d+,\d{3}\. )?no (marcada|pulsado)"

START = [
    (None, r"^Lector de pantalla activado\."),  # Orca itself, in Spanish
]

MAIN = [
    # The window's title as it appears, then the first control of the tab
    # order; the title again by Orca's own command.
    (None, rf"{TITLE}.*Inicializar botón de pulsación"),
    (f"{ORCA}+KP_Enter", TITLE),
    # The tab order. Track bars are heard with their unit on focus and in
    # where am I; a changed value Orca speaks as the bare number.
    ("Tab", every("Timer deslizador 200", "200 ms")),
    ("Right", r"^201\b"),
    ("KP_Enter", every("Timer deslizador 201", "201 ms")),
    ("Tab", every("Tasa de Aprendizaje deslizador", "1,000")),
    ("Page_Up", None),
    ("KP_Enter", every("Tasa de Aprendizaje deslizador", "1,010")),
    ("Tab", r"Error Abs por iteración \(4 ejemplos\) sin puntos"),
    ("Tab", r"Inicializa botón de pulsación"),
    ("Tab", r"Evaluar botón de pulsación"),
    ("Tab", rf"{EJ1} seleccionado botón de radio"),
    ("Down", rf"{EJ2} seleccionado"),
    ("Tab", r"Tasa de Mutación deslizador 1\b"),
    ("Tab", r"Añadir Ruido botón de pulsación"),
    ("Tab", r"Amplitud del ruido deslizador 20\b"),
    ("Tab", every(OFF, "retropropagación")),
    ("Tab", every(OFF, "algoritmo genético")),
    ("Tab", r"Inicializar botón de pulsación", 14, r"Inicializar"),
    # "Inicializar" draws the weights; flat review from the top of the window
    # finds w11's line, then the value label on it and the object as a whole.
    ("space", None),
    (f"{ORCA}+KP_Home", None),
    ("KP_Page_Up", rf"w11:? (w11 )?{NUMBER}", 12, r"\bw11\b"),
    ("KP_Right", r"^w11\b"),
    ("KP_Right", rf"^{NUMBER}"),
    (f"{ORCA}+KP_Begin", rf"^w11 {NUMBER}"),
    # The genetic algorithm started and stopped from the chart: its toggle
    # takes the focus, so that its state is heard.
    ("Tab", r"Error Abs por iteración", 4, r"Error Abs por iteración"),
    ("ctrl+g", every(ON_FOCUS, "algoritmo genético")),
    ("ctrl+g", STOPPED),
    # Back to the chart: where am I tells its points, and after a zoom the
    # points on screen.
    ("Tab", r"Error Abs por iteración", 4, r"Error Abs por iteración"),
    ("KP_Enter", rf"Error Abs por iteración \(4 ejemplos\).* [1-9]\d* puntos?, último valor {NUMBER}"),
    ("plus", None),
    ("KP_Enter", r"a la vista: puntos \d+ – \d+ de \d+"),
    # The backpropagation toggle, backwards from the start of the tab order;
    # its state heard as its shortcut changes it.
    ("shift+Tab", OFF, 6, r"retropropagación"),
    ("ctrl+e", ON),
    ("ctrl+e", STOPPED),
]

# A lesson by keys: each action says what it did once, as a notification,
# with its numbers in the Spanish format. A row whose keys are a number
# listens that many seconds to a running trainer, pressing nothing; its
# regex must occur, and a progress is told at most once every 3 s.
POINTS = r"\d+(?: \d{3})*"  # a count as spelled everywhere: "1676", "27 974"
NOTE = "notificación "  # how Orca 43 speaks what the program tells it
LESSON = [
    (None, rf"{TITLE}.*Inicializar botón de pulsación"),
    # The two initialise buttons told apart by their trainer.
    ("KP_Enter", r"Inicializar botón de pulsación.*Entrenamiento por BACKPROPAGATION"),
    ("space", rf"{NOTE}Pesos nuevos: w11 {NUMBER}, w12 {NUMBER}, .*u0 {NUMBER}"),
    ("F7", rf"{NOTE}Paso con Ej 1: error {NUMBER}"),
    ("F7 F7 F7", rf"Paso con Ej 4: error {NUMBER}; época completa, error {NUMBER}"),
    # Track bars in their unit after every change.
    ("Tab", every("Timer deslizador 200", "200 ms")),
    ("Home", rf"{NOTE}1 ms"),
    ("Tab", every("Tasa de Aprendizaje deslizador", "1,000")),
    ("Right", rf"{NOTE}tasa 1,001"),
    # The genetic trainer at 1 ms, heard from the chart: asked by a key, and
    # unasked every few seconds.
    ("Tab", r"Error Abs por iteración", 4, r"Error Abs por iteración"),
    ("ctrl+g", every(ON_FOCUS, "algoritmo genético")),
    ("Tab", r"Error Abs por iteración", 6, r"Error Abs por iteración"),
    ("space", rf"{NOTE}Algoritmo genético: {POINTS} puntos?, último error {NUMBER}"),
    (11, rf"{NOTE}Algoritmo genético: {POINTS} puntos, último error {NUMBER}"),
    ("ctrl+g", every(OFF, "algoritmo genético")),
    ("Tab", r"Error Abs por iteración", 6, r"Error Abs por iteración"),
    # One spelling of a count in one sentence; the value at a zoomed view's end.
    ("plus", None),
    ("KP_Enter", rf"(\d{{1,3}}(?: \d{{3}})+) puntos, último valor {NUMBER}; a la vista: puntos {POINTS} – {POINTS} de \1\b"),
    ("space", rf"{NOTE}Detenido: .*; al final de la vista, X = {POINTS}, Y = {NUMBER}"),
    # A weight to 17 digits and what last set it, which hovering its label shows.
    ("1", rf"{NOTE}w11 = -?\d+(,\d+)?(e[-+]\d+)?; Último cambio: generación \d+"),
    # The large view, which opens on its chart, answers the same keys in its
    # own window, with its own zoom; closing it goes back to the chart.
    ("F9", rf"Gráfica — {TITLE}"),
    ("space", rf"{NOTE}Detenido: {POINTS} puntos?, último error {NUMBER}(?!; al final)"),
    ("2", rf"{NOTE}w12 = -?\d+(,\d+)?(e[-+]\d+)?; Último cambio: generación \d+"),
    ("alt+F4", r"Error Abs por iteración"),
    # The chart's menu by Shift+F10: its opening, a submenu, the check states;
    # "Mostrar sucesos" ticked puts the marks in the chart's description.
    ("shift+F10", rf"{NOTE}Menú: .*Umbral, submenú; Eje Y: 0 – 3, marcada; .*Mostrar sucesos, no marcada"),
    ("Up Up Up Up Up", rf"{NOTE}Mostrar sucesos, no marcada"),
    ("Return", None),
    ("KP_Enter", r"sucesos: .*Algoritmo genético en marcha \(punto"),
    # "Inicializa" told apart, then the population it draws and one generation.
    ("Tab", r"Inicializa botón de pulsación", 4, r"Inicializa\b"),
    ("KP_Enter", r"Inicializa botón de pulsación.*Entrenamiento por ALGORITMO GENETICO"),
    ("space", rf"{NOTE}Población nueva de 30 individuos; el primero en los pesos: w11 {NUMBER}"),
    ("F8", rf"{NOTE}Generación: mejor error {NUMBER}"),
    # "Evaluar" on two examples.
    ("Tab", r"Evaluar botón de pulsación", 4, r"Evaluar"),
    ("space", rf"{NOTE}Ej 1: salida {NUMBER}, objetivo 0"),
    ("Tab", EJ1),
    ("Down Down", r"Ej 3"),
    ("shift+Tab", r"Evaluar botón de pulsación"),
    ("space", rf"{NOTE}Ej 3: salida {NUMBER}, objetivo 1"),
    # Tab into another panel: its heading comes first in the description.
    ("Tab", every("Tasa de Mutación deslizador", "Entrenamiento por ALGORITMO GENETICO; 1 gen"), 4,
     r"Tasa de Mutación"),
    ("Right", rf"{NOTE}2 genes"),
    ("Tab", r"Añadir Ruido botón de pulsación.*Entrenamiento por BACKPROPAGATION"),
    ("space", rf"{NOTE}Ruido de amplitud 20 añadido a los 9 pesos; el que más cambió, \w+, en {NUMBER}"),
    ("Tab", r"Amplitud del ruido"),
    ("Right", rf"{NOTE}amplitud 21"),
    # The one-entry menu of "Entrenar" by the Menu key.
    ("Tab", OFF, 2, r"retropropagación"),
    ("Menu", rf"{NOTE}Menú: Un paso \(F7\)"),
    ("Escape", None),
]

# A trainer whose every step fails is told so while it runs.
FAILING = [
    (None, rf"{TITLE}.*Inicializar botón de pulsación"),
    ("ctrl+e", r"Floating point overflow\."),
    ("Escape", None),
    (12, rf"{NOTE}Retropropagación no avanza: cada paso falla con Floating point overflow"),
    ("ctrl+e", None),
]

# The program whose first forward pass overflows: the error box, closed by
# Escape and by its button; then backpropagation failing on every tick,
# stopped by its shortcut from inside the box.
ERROR_BOX = [
    (None, rf"{TITLE}.*Inicializar botón de pulsación"),
    ("Tab", r"Evaluar botón de pulsación", 8, r"Evaluar"),
    ("space", rf"alerta {TITLE}.*Floating point overflow\..*Aceptar botón de pulsación"),
    ("Escape", r"Evaluar botón de pulsación"),
    ("space", r"Floating point overflow\..*Aceptar botón de pulsación"),
    ("space", r"Evaluar botón de pulsación"),
    ("ctrl+e", every(ON_FOCUS, "retropropagación")),
    # Shift alone makes Orca say nothing: it waits for the first failing tick's box.
    ("shift", r"Floating point overflow\..*Aceptar botón de pulsación", 10, r"Floating point overflow"),
    ("ctrl+e", None),
    ("Escape", every(OFF, "retropropagación")),
]

PAUSE = 0.25  # Orca has answered once it has spoken and then paused this long,
SILENCE = 0.6  # or has taken the key and said nothing for this long
KEY_TIMEOUT = 4.0
START_TIMEOUT = 20.0


def fail(message):
    print(f"FAILED: {message}")
    sys.exit(1)


def wait_for(done, timeout, step=0.02):
    deadline = time.monotonic() + timeout
    while not done():
        if time.monotonic() > deadline:
            return False
        time.sleep(step)
    return True


def check_machine():
    for tool in ["orca", "openbox", "xdotool", "xprop"]:
        if not shutil.which(tool):
            fail(f"{tool} is not installed; scripts/install-deps.sh installs it")
    if not os.environ.get("DISPLAY"):
        fail("no X server; run this under tests/x_session.sh")
    root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True)
    if "window id" not in root.stdout:
        fail("no window manager; run this under tests/x_session.sh")
    try:
        locale.setlocale(locale.LC_ALL, SPANISH["LC_ALL"])
    except locale.Error:
        fail("the es_ES.UTF-8 locale is not generated")
    locale.setlocale(locale.LC_ALL, "C")
    try:
        gettext.translation("orca", "/usr/share/locale", ["es"])
    except OSError:
        fail("Orca's Spanish messages are not installed")


def start_accessibility_bus():
    try:
        from gi.repository import Gio, GLib
    except ImportError as error:
        fail(f"python3-gi is missing ({error})")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        fail("at-spi2-core is missing; scripts/install-deps.sh installs it")
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                          GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None)
    except GLib.Error as error:
        fail(f"the AT-SPI bus cannot start: {error.message}")


class Processes:
    """What the test started, ended in reverse order."""

    def __init__(self):
        self.started = []

    def start(self, args, log, env=None):
        process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, env=env)
        self.started.append(process)
        return process

    def stop(self, process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def stop_all(self):
        for process in reversed(self.started):
            self.stop(process)


def write_prefs(prefs):
    """Orca's settings: no speech server, no braille or sound, the desktop keys."""
    os.makedirs(prefs)
    general = {
        "speechServerFactory": "no_speech_server",  # no such module: the speech is only logged
        "enableBraille": False,
        "enableSound": False,
        "keyboardLayout": 1,  # desktop: the review commands on the key pad
        "orcaModifierKeys": ["Insert", "KP_Insert"],
        "enableKeyEcho": False,  # what is said is then all about the program
    }
    settings = {"general": general, "profiles": {"default": {"profile": ["Default", "default"]}},
                "pronunciations": {}, "keybindings": {}}
    with open(os.path.join(prefs, "user-settings.conf"), "w") as conf:
        json.dump(settings, conf, indent=4)
    # Python run by Orca at start-up. Without a working factory Orca falls back
    # on these modules, speech-dispatcher among them, which hangs here; and its
    # debug log is written in blocks, which would hold back what it said.
    with open(os.path.join(prefs, "orca-customizations.py"), "w") as custom:
        custom.write("import orca.debug\nimport orca.settings\n\n"
                     "orca.settings.speechFactoryModules = []\n"
                     "if orca.debug.debugFile:\n"
                     "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")


SPOKEN = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)'\s*(?:voice=\w+)?\s*(?:\[?\{.*\}\]?)?$", re.S)
CONTINUED = " " * 18  # how Orca indents the further lines of a logged text


class OrcaLog:
    """Orca's debug log, read from an offset onwards."""

    def __init__(self, path):
        self.path = path

    def size(self):
        return os.path.getsize(self.path) if os.path.exists(self.path) else 0

    def text(self, start=0):
        with open(self.path, "rb") as log:
            log.seek(start)
            data = log.read()
        return data[:data.rfind(b"\n") + 1].decode("utf-8", "replace")


def speech(text):
    """What Orca would have said in a stretch of its log, utterance by utterance."""
    said, record = [], None
    for line in text.splitlines() + [""]:
        if record is not None and line.startswith(CONTINUED):
            record += "\n" + line[len(CONTINUED):]
            continue
        if record is not None:
            found = SPOKEN.match(record)
            said.append(found.group(1) if found else record.split("SPEECH OUTPUT: ", 1)[1])
            record = None
        if " - SPEECH OUTPUT: '" in line:
            record = line
    return said


def quote(said):
    return " ".join(f"'{text}'" for text in said) if said else "(nothing)"


class Session:
    def __init__(self, log):
        self.log = log

    def answer(self, start, pattern, pressed):
        """What Orca said since `start`. Without a key it waits for `pattern`;
        after a key, until Orca has spoken and paused, or has taken the key
        and stayed silent for longer."""
        state = {"said": 0, "since": None}  # when Orca last said more, or took the key

        def done():
            text = self.log.text(start)
            said = speech(text)
            now = time.monotonic()
            if state["since"] is None:
                if not said and not (pressed and "KEYBOARD_EVENT:" in text):
                    return False
                state["since"] = now
            if len(said) != state["said"]:
                state.update(said=len(said), since=now)
            quiet = now - state["since"]
            if said and (pressed or re.search(pattern, " ".join(said), re.S)):
                return quiet >= PAUSE
            return pressed and quiet >= SILENCE

        wait_for(done, KEY_TIMEOUT if pressed else START_TIMEOUT)
        return speech(self.log.text(start))

    def press(self, keys, pattern):
        start = self.log.size()
        subprocess.run(["xdotool", "key", *keys.split()], check=True)
        return self.answer(start, pattern, True)

    def listen(self, seconds):
        """What Orca said over `seconds` with no key pressed, and whether the
        progress it was told unasked came at most once every 3 s."""
        start = self.log.size()
        time.sleep(seconds)
        said = speech(self.log.text(start))
        told = [text for text in said if re.search(r"^notificación .*(puntos?|sin puntos|no avanza)", text)]
        return said, len(told) <= 1 + seconds // 3

    def run(self, rows, start):
        """Runs rows; the first may read what Orca said since `start`. Returns the failures."""
        failures = 0
        for row in rows:
            keys, expected = row[0], row[1]
            tries, until = (row[2], row[3]) if len(row) > 2 else (1, expected)
            if isinstance(keys, int):
                said, paced = self.listen(keys)
                ok = paced and re.search(expected, " ".join(said), re.S)
                failures += 0 if ok else 1
                print(f"{'ok  ' if ok else 'FAIL'}  {f'({keys} s)':<20} {quote(said)}")
                if not ok:
                    print(f"      {'':<20} expected /{expected}/, at most one progress every 3 s")
                continue
            if keys is None:
                said = self.answer(start, expected, False)
                heard = [said]
            else:
                heard = []
                for _ in range(tries):
                    said = self.press(keys, until)
                    heard.append(said)
                    if until is None or re.search(until, " ".join(said), re.S):
                        break
            ok = expected is None or re.search(expected, " ".join(said), re.S)
            failures += 0 if ok else 1
            what = keys or "(start)"
            if len(heard) > 1:
                what += f" ×{len(heard)}"
            print(f"{'ok  ' if ok else 'FAIL'}  {what:<20} {' / '.join(quote(s) for s in heard)}")
            if not ok:
                print(f"      {'':<20} expected /{expected}/")
        return failures


def start_orca(processes, work):
    prefs = os.path.join(work, "orca")
    write_prefs(prefs)
    log = OrcaLog(os.path.abspath("orca-debug.log"))
    if os.path.exists(log.path):
        os.remove(log.path)
    env = dict(os.environ, **SPANISH)
    with open(os.path.join(work, "orca.out"), "w") as out:
        orca = processes.start(["orca", f"--user-prefs={prefs}", f"--debug-file={log.path}"], out, env)

    def started():
        return orca.poll() is not None or (log.size() and "ORCA: Startup complete" in log.text())

    if not wait_for(started, START_TIMEOUT, 0.05) or orca.poll() is not None:
        with open(os.path.join(work, "orca.out"), encoding="utf-8", errors="replace") as out:
            print(out.read(), end="")
        fail(f"Orca cannot start here (its log: {log.path}); another Orca of this user would stop it")
    server = re.search(r"SPEECH: Using speech server factory: .*", log.text())
    if server:
        fail(f"Orca found a speech server after all ({server.group(0)})")
    print(f"Orca's debug log: {log.path}")
    return log


def start_program(processes, work, program):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **SPANISH)
    with open(os.path.join(work, os.path.basename(program) + ".log"), "w") as log:
        app = processes.start([program], log, env)

    def window():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                               capture_output=True, text=True).stdout.split()
        active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.strip()
        return active in found or app.poll() is not None

    if not wait_for(window, START_TIMEOUT, 0.05) or app.poll() is not None:
        fail(f"{program} showed no active window titled {TITLE!r}")
    return app


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    program, overflowing = sys.argv[1:]
    sys.stdout.reconfigure(encoding="utf-8", line_buffering=True)  # Orca's words, whatever the locale
    check_machine()
    started = time.monotonic()
    processes = Processes()
    work = tempfile.mkdtemp(prefix="orca-test-")
    # Orca's and the toolkits' own files go to the test's directory, not the user's.
    for name in ["XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"]:
        os.environ[name] = os.path.join(work, name.lower())
    failures = 0
    total = 0
    try:
        start_accessibility_bus()
        log = start_orca(processes, work)
        session = Session(log)
        if not speech(log.text()):
            fail("Orca logs no SPEECH OUTPUT lines")
        failures += session.run(START, 0)
        for rows, path in [(MAIN, program), (ERROR_BOX, overflowing), (LESSON, program), (FAILING, overflowing)]:
            print(f"-- {os.path.basename(path)}")
            start = log.size()
            app = start_program(processes, work, path)
            failures += session.run(rows, start)
            if app.poll() is not None:
                fail(f"{path} stopped with status {app.returncode}")
            processes.stop(app)
        total = len(START) + len(MAIN) + len(ERROR_BOX) + len(LESSON) + len(FAILING)
    finally:
        processes.stop_all()
        shutil.rmtree(work, ignore_errors=True)
    print(f"{total - failures} of {total} as expected, in {time.monotonic() - started:.0f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
