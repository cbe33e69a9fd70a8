#!/usr/bin/python3
"""The browser edition as students run it: Firefox ESR and Chromium with fresh
profiles and no graphics flags, in windows on a virtual desktop (Xvfb with
openbox), driven by real mouse and keys (xdotool) and read from the screen's
pixels (tesseract reads the error box's words) and from the X clipboard.

  web_test.py SITE [--browser firefox|chromium] [--figures [START.png]] [--shots DIR] [--only CHECK]
  web_test.py --url URL --browser firefox|chromium --start-only

SITE (build-web/site) is served on 127.0.0.1; --url takes a page that is
already served. Each browser runs the same checks: the page starts (the window
drawn at its client size, its title, the 13 value labels' start captions where
the desktop has them, the background, the empty chart); "Inicializar" and
"Entrenar" change the labels and grow the chart; Ctrl+E stops the training and
F7 steps, kept from the browser; the chart's menu opens at a right-click and
"Conservar la curva" draws the legend; the menu of "Inicializar" opens and
"Repetir el inicio" gives the same run again; "Copiar datos" puts the curves
on the clipboard; the overflow error box shows and closes (the overflow itself
set up in the program's memory, as the desktop's tests set it); after each menu
and the box "Entrenar" still starts and stops the trainer; the console has no
error. --start-only runs the first of them alone.

A page that stops answering fails the check it is in within a bounded time:
that browser is killed, and the next check starts in a fresh one.

--figures prints, per browser, the first window drawn after navigation (fresh
profile, and the median of 5 loads), the time from a right-click to its menu on
the screen (median of 5), and the CPU of all the browser's processes with both
trainers at 1 ms over 10 s; START.png keeps each browser's start window
(START-firefox.png, START-chromium.png). --shots keeps the screen of each
failed check.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from browsers import BROWSERS  # noqa: E402
from desktop import Desktop, Failure, wait_for  # noqa: E402
from page import (CLIENT, DESKTOP_START_LABELS, Page, changed, find_button, find_popup, label_boxes,  # noqa: E402
                  read_text, red_pixels)

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web-serve.py")

# Places in the window's client area (x, y), from the window's layout.
INICIALIZAR = (56 + 40, 344 + 12)
ENTRENAR = (56 + 40, 384 + 12)
INICIALIZA = (544 + 40, 344 + 12)
ENTRENAR_GENETICO = (544 + 40, 384 + 12)
TIMER_BAR = (200 + 10, 336 + 8)
NOISE_BAR = (40 + 10, 440 + 8)
NOISE = (152 + 44, 440 + 12)
CHART_POINT = (640, 110)  # inside the chart's plot, left of its legend
EXAMPLE_2 = (352 + 8 + 12, 8 + 16 + 17 + 8)  # "Ej 2" of the examples
EXAMPLE_3 = (352 + 8 + 12, 8 + 16 + 34 + 8)
EXAMPLE_4 = (352 + 8 + 12, 8 + 16 + 51 + 8)
EVALUAR = (352 + 60, 96 + 8)
# Boxes (x, y, width, height) in the client area.
TRAINED = (0, 0, 900, 290)  # the network's values and the chart: what a trainer changes
LEGEND = (690, 36, 200, 70)  # the plot's top right corner, where the legend goes
ENTRENAR_BOX = (56 - 4, 384 - 4, 81 + 8, 25 + 8)
VALUES = [(0, 60, 45, 22), (0, 236, 45, 22), (436, 140, 60, 38)]  # the labels of x1, x2, s and y

STEPS = 8  # F7 steps of a run that the checks compare: two epochs, two points


def label(check):
    return check.__name__.replace("_", "-")


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def ok(self, message):
        self.passed += 1
        print(f"ok: {message}", flush=True)

    def fail(self, message):
        self.failed += 1
        print(f"FAIL: {message}", flush=True)


class Session:
    """One browser on the desktop with the page loaded; started anew after a failed check."""

    def __init__(self, name, desktop, url, results, shots):
        self.name = name
        self.desktop = desktop
        self.url = url
        self.results = results
        self.shots = shots
        self.browser = None
        self.page = None
        self.errors = []
        self.started = 0

    def check(self, condition, message):
        if not condition:
            raise Failure(message)
        self.results.ok(f"{self.name}: {message}")

    def open(self):
        """A fresh browser with the page loaded and located; returns the first draw's time."""
        self.close()
        self.browser = BROWSERS[self.name](self.desktop)
        self.started += 1
        if self.started == 1:
            print(f"browser: {self.browser.version}", flush=True)
        self.page = Page(self.browser, self.desktop)
        first = self.page.load(self.url)
        self.page.locate()
        return first

    def close(self):
        if self.browser:
            self.errors += self.browser.errors()
            self.browser.close()
        self.browser = None
        self.page = None

    def keep_screen(self, label):
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            path = os.path.join(self.shots, f"{self.name}-{label}.png")
            self.desktop.grab().save(path)
            print(f"  the screen: {path}", flush=True)

    def run(self, check):
        """Runs one check; a failure is counted, and the browser is given up for a fresh one."""
        try:
            if self.page is None and check is not start:
                self.open()
            check(self)
        except Failure as failure:
            self.results.fail(f"{self.name}: {failure}")
            self.keep_screen(label(check))
            self.close()
            return False
        return True


# The page's steps, as a user takes them.

def click(s, place, **options):
    s.page.click(*place, **options)
    s.page.park()


def steps(s, count=STEPS):
    s.page.key(*["F7"] * count)
    return s.page.settled(TRAINED)


def open_menu(s, place, min_size, what):
    """Right-clicks at place once the window is still there; returns the menu's box in the client area."""
    s.page.move(*place)
    before = s.page.settled()
    s.check(before is not None, f"the window stays still before the right-click on {what}")
    s.page.right_click(*place)
    menu = wait_for(lambda: find_popup(before, s.page.shot(), place, min_size), 10)
    if not menu:
        state = "still answers" if s.page.alive(3) else "no longer answers"
        raise Failure(f"a right-click on {what} opens its menu at the pointer: nothing new near it after 10 s, "
                      f"and the page {state}")
    s.check(menu, f"a right-click on {what} opens its menu at the pointer: {menu[2]} x {menu[3]} at "
                  f"({menu[0]}, {menu[1]})")
    return menu


def choose(s, menu, last, what):
    """Points at the menu's first (or last) entry, which lights up, and clicks it; the menu closes."""
    x, y, w, h = menu
    point = (x + min(30, w // 4), y + h - 6 if last else y + 6)
    shown = s.page.shot(menu)
    s.page.move(*point)
    lit = wait_for(lambda: (lambda p: p if changed(shown, p) else None)(s.page.shot(menu)), 5)
    s.check(lit, f"\"{what}\" lights up under the pointer")
    s.page.click(*point)
    s.page.park()
    s.check(wait_for(lambda: changed(lit, s.page.shot(menu)), 10), f"the menu closes once \"{what}\" is clicked")


def keys_reach(s, after):
    """F7 runs a step of the stopped trainer: the keys still reach the program."""
    still = s.page.settled(TRAINED)
    s.page.key("F7")
    s.check(still is not None and wait_for(lambda: changed(still, s.page.shot(TRAINED)), 5),
            f"after {after} F7 still runs a step")


def responsive(s, after):
    """A click on "Entrenar" starts the trainer and another stops it."""
    still = s.page.settled(TRAINED)
    s.check(still is not None, f"after {after} the window is still")
    click(s, ENTRENAR)
    s.check(wait_for(lambda: changed(still, s.page.shot(TRAINED)), 10),
            f"after {after} a click on \"Entrenar\" starts the trainer")
    click(s, ENTRENAR)
    s.check(s.page.settled(TRAINED), f"after {after} another click on \"Entrenar\" stops it")


# The checks, each in a page that has started.

def start(s):
    first = s.open()
    s.check(first, f"the window is first drawn {first:.0f} ms after navigation")
    origin, size, viewport, guess = s.page.origin, s.page.size, s.page.viewport, s.page.guess
    s.check(abs(viewport[0] - guess[0]) <= 1 and abs(viewport[1] - guess[1]) <= 1,
            f"the pointer lands in the viewport where the browser says it is: ({viewport[0]}, {viewport[1]}) "
            f"of the screen, the browser's ({guess[0]}, {guess[1]}); the window's screen at {origin}")
    s.check(size == CLIENT, f"the window's screen is {size[0]} x {size[1]}")
    title = s.browser.evaluate("document.getElementById('title').textContent + '|' + document.title")
    s.check(title == "Perceptrón Multicapa|Perceptrón Multicapa", "the frame and the page carry the title")
    shot = wait_for(lambda: (lambda p: p if label_boxes(p) == DESKTOP_START_LABELS else None)(s.page.shot()), 20, 0.2)
    got = label_boxes(s.page.shot())
    s.check(shot is not None, f"the 13 value labels show their start captions where the desktop has them: {got}")
    corners = [shot.getpixel(p) for p in ((1, 1), (CLIENT[0] - 2, 1), (1, CLIENT[1] - 2),
                                          (CLIENT[0] - 2, CLIENT[1] - 2))]
    s.check(len(set(corners)) == 1 and min(corners[0]) > 200,
            f"the window's background fills its screen to the corners: {corners}")
    s.check(red_pixels(shot) == 0, "the chart starts empty")


def training(s):
    start_shot = s.page.shot()
    click(s, INICIALIZAR)
    labels = wait_for(lambda: (lambda p: p if all(
        changed(p.crop((x, y, x + w, y + h)), start_shot.crop((x, y, x + w, y + h)))
        for x, y, w, h in DESKTOP_START_LABELS) else None)(s.page.shot()), 10)
    s.check(labels is not None, "\"Inicializar\" changes all 13 value labels")
    click(s, ENTRENAR)
    s.check(wait_for(lambda: red_pixels(s.page.shot()) > 0, 10), "\"Entrenar\" grows the chart")
    before = s.page.shot(TRAINED)
    s.check(wait_for(lambda: changed(before, s.page.shot(TRAINED)), 10), "the window changes while it trains")
    s.browser.evaluate("window.__keys = []")
    s.page.key("ctrl+e")
    stopped = s.page.settled(TRAINED)
    s.check(stopped is not None, "Ctrl+E stops the training: the window stays still")
    s.page.key("F7")
    s.check(wait_for(lambda: changed(stopped, s.page.shot(TRAINED)), 10), "F7 runs one step of the stopped trainer")
    keys = s.browser.evaluate("window.__keys")
    s.check(["KeyE", True, True] in keys and ["F7", False, True] in keys,
            f"the page keeps the browser from acting on Ctrl+E and F7: {keys}")


def chart_menu(s):
    click(s, INICIALIZAR)
    steps(s)
    click(s, CHART_POINT)  # the chart takes the focus, and shows it, before its menu opens
    legend = s.page.settled(LEGEND)
    menu = open_menu(s, CHART_POINT, (100, 150), "the chart")
    choose(s, menu, last=False, what="Conservar la curva")
    kept = s.page.settled(LEGEND)
    s.check(kept is not None and changed(legend, kept), "\"Conservar la curva\" draws the legend in the chart's corner")
    keys_reach(s, "the chart's menu")
    responsive(s, "the chart's menu")


def weights_and_chart(picture):
    """The picture with the inputs', target's and output's values blanked: a new start keeps
    those of the last pattern until the next step."""
    picture = picture.copy()
    for x, y, w, h in VALUES:
        picture.paste((0, 0, 0), (x, y, x + w, y + h))
    return picture


def repeat_start(s):
    click(s, INICIALIZAR)
    first = s.page.settled(TRAINED)
    run = steps(s)
    s.check(run is not None and changed(first, run), f"{STEPS} steps with F7 change the window")
    menu = open_menu(s, INICIALIZAR, (60, 15), "\"Inicializar\"")
    choose(s, menu, last=False, what="Repetir el inicio")
    again = s.page.settled(TRAINED)
    s.check(again is not None and not changed(weights_and_chart(first), weights_and_chart(again)),
            "\"Repetir el inicio\" puts back the weights and the chart of the last \"Inicializar\"")
    rerun = steps(s)
    if rerun is None:
        difference = "the window did not settle"
    elif not changed(again, rerun):
        difference = "F7 ran no step after the menu"
    else:
        difference = changed(run, rerun)
        difference = difference and f"they differ in the box {difference}"
    s.check(not difference, f"{STEPS} steps with F7 from there give the same values and curve again"
                            f"{': ' + difference if difference else ''}")
    responsive(s, "the menu of \"Inicializar\"")


def copy_data(s):
    click(s, INICIALIZAR)
    steps(s)
    marker = "nada copiado todavía"
    s.desktop.set_clipboard(marker)
    click(s, CHART_POINT)
    menu = open_menu(s, CHART_POINT, (100, 150), "the chart")
    choose(s, menu, last=True, what="Copiar datos")
    text = wait_for(lambda: (lambda t: t if t != marker else None)(s.desktop.clipboard()), 10)
    s.check(text, "\"Copiar datos\" puts text on the X clipboard")
    rows = [line.split("\t") for line in text.rstrip("\n").split("\n")]
    number = re.compile(r"-?\d+([.,]\d+)?([eE][-+]?\d+)?$")
    header, body = rows[0], rows[1:]
    well_formed = (header[:2] == ["Punto", "Actual"] and body
                   and all(len(r) == len(header) and r[0].isdigit()
                           and all(number.match(v) or v == "" for v in r[1:]) for r in body))
    live = [r[1] for r in body if len(r) > 1 and r[1]]
    s.check(well_formed and len(live) == STEPS // 4,
            f"the clipboard holds tab-separated rows of numbers, a header and {STEPS // 4} points of the live "
            f"curve: {text[:160]!r}")
    keys_reach(s, "the chart's menu")
    responsive(s, "the chart's menu")


def network_record(s):
    """Finds the network's record in the program's memory: the two doubles x1, x2 that
    "Evaluar" sets, (1, 0) for example 2, then (0, 1) and (1, 1) for examples 3 and 4, in a
    row. Returns the index of its u0 in the memory as doubles."""
    s.check(s.browser.evaluate("window.__memory !== null"), "the page's program memory is at hand")
    s.browser.evaluate("window.__record = null")
    for example, pattern in ((EXAMPLE_2, "[1, 0]"), (EXAMPLE_3, "[0, 1]"), (EXAMPLE_4, "[1, 1]")):
        click(s, example)
        click(s, EVALUAR)
        s.page.settled()
        found = s.browser.evaluate(f"""(() => {{
            const f = new Float64Array(window.__memory.buffer), p = {pattern};
            const at = (i) => f[i] === p[0] && f[i + 1] === p[1];
            if (window.__record) {{
                window.__record = window.__record.filter(at);
            }} else {{
                window.__record = [];
                for (let i = 0; i + 1 < f.length; ++i) if (at(i)) window.__record.push(i);
            }}
            return window.__record.slice(0, 5); }})()""")
    s.check(len(found) == 1, f"\"Evaluar\" on examples 2, 3 and 4 shows where the network's record lies: "
                             f"{found}")
    return found[0] - 3  # x1 follows u0, h1 and h2


def overflow_box(s):
    # The overflow comes as in the desktop's tests: a bias set so far out that
    # the next forward pass overflows. By input alone it takes some 10^5 presses
    # of "Añadir Ruido" at its widest noise (a random walk of the weights), many
    # minutes of clicks.
    u0 = network_record(s)
    s.browser.evaluate(f"new Float64Array(window.__memory.buffer)[{u0}] = -1e6")
    before = s.page.settled()
    click(s, ENTRENAR)

    def box():
        now = s.page.shot()
        # The pressed "Entrenar" is no part of the box.
        x, y, w, h = ENTRENAR_BOX
        now.paste(before.crop((x, y, x + w, y + h)), (x, y))
        found = changed(before, now)
        return found and (found[0], found[1], found[2] - found[0], found[3] - found[1])

    shown = wait_for(box, 10)
    centre = (CLIENT[0] / 2, CLIENT[1] / 2)
    s.check(shown and shown[2] >= 150 and shown[3] >= 80 and abs(shown[0] + shown[2] / 2 - centre[0]) < 30
            and abs(shown[1] + shown[3] / 2 - centre[1]) < 60,
            f"a failing tick shows a box over the middle of the window: {shown}")
    picture = s.page.shot(shown)
    message = read_text(picture)
    s.check("Floating point overflow." in message, f"the box says \"Floating point overflow.\": {message!r}")
    button = find_button(picture)
    s.check(button, f"the box shows its default button: {button}")
    caption = read_text(picture.crop((button[0], button[1], button[0] + button[2], button[1] + button[3])), line=True)
    s.check(caption == "Aceptar", f"the button says \"Aceptar\": {caption!r}")
    click(s, (shown[0] + button[0] + button[2] // 2, shown[1] + button[1] + button[3] // 2))
    # The trainer goes on failing quietly for a while after the box is closed:
    # time to stop it, from the keyboard.
    s.page.key("ctrl+e")
    s.check(wait_for(lambda: not box(), 5), "a click on \"Aceptar\" closes the box")
    time.sleep(4)
    s.check(not box(), "the box stays closed once Ctrl+E has stopped the failing trainer")
    click(s, INICIALIZAR)
    responsive(s, "the error box")


CHECKS = [start, training, chart_menu, repeat_start, copy_data, overflow_box]


# Figures: printed, never asserted.

def figure(name, text):
    print(f"figure: {name}: {text}", flush=True)


def spread(values, unit="ms"):
    return (f"{statistics.median(values):.0f} {unit} (median of {len(values)}; "
            f"{min(values):.0f} to {max(values):.0f})")


def measure(name, url, results, start_png):
    """The first draws, the CPU with both trainers at 1 ms, then a right-click's menu."""
    desktop = Desktop()
    session = Session(name, desktop, url, results, None)
    try:
        first = session.open()
        figure(name, f"first window drawn {first:.0f} ms after navigation (fresh profile)")
        start_shot = wait_for(lambda: (lambda p: p if label_boxes(p) == DESKTOP_START_LABELS else None)(
            session.page.shot()), 20, 0.2)
        if start_png:
            root, extension = os.path.splitext(start_png)
            (start_shot or session.page.shot()).save(f"{root}-{name}{extension or '.png'}")
        draws = [session.page.load(url) for _ in range(5)]
        figure(name, f"first window drawn {spread(draws)} after navigation, loaded again")
        session.page.locate()
        session.page.settled()

        page = session.page
        page.click(*TIMER_BAR)
        page.key("Home")  # position 1: 1 ms
        for place in (INICIALIZAR, INICIALIZA, ENTRENAR, ENTRENAR_GENETICO):
            page.click(*place)
        page.park()
        time.sleep(2)
        before, server_before = session.browser.cpu_seconds(), desktop.server_cpu_seconds()
        began = time.monotonic()
        time.sleep(10)
        after, server_after = session.browser.cpu_seconds(), desktop.server_cpu_seconds()
        took = time.monotonic() - began
        used = {kind: (after[kind] - before.get(kind, 0.0)) / took for kind in after}
        parts = ", ".join(f"{kind} {cores:.2f}" for kind, cores in sorted(used.items(), key=lambda i: -i[1]))
        figure(name, f"CPU of all the browser's processes with both trainers at 1 ms over 10 s: "
                     f"{sum(used.values()):.2f} cores ({parts}); the X server besides: "
                     f"{(server_after - server_before) / took:.2f} cores")
        for place in (ENTRENAR, ENTRENAR_GENETICO):
            page.click(*place)

        # A menu opens down and to the right of the pointer: that corner alone is
        # read, often, until a popup the size of a menu is there.
        x, y = CHART_POINT
        corner = (x - 10, y - 10, 160, 160)
        menus = []
        for _ in range(5):
            page.move(*CHART_POINT)
            still = page.settled(corner)
            if still is None:
                break
            began = time.monotonic()
            page.right_click(*CHART_POINT)
            if not wait_for(lambda: find_popup(still, page.shot(corner), (10, 10), (100, 100)), 10, 0.005):
                break
            menus.append(1000 * (time.monotonic() - began))
            page.key("Escape")
            page.park()
        if len(menus) == 5:
            figure(name, f"right-click on the chart to its menu on the screen: {spread(menus)}")
        else:
            figure(name, f"right-click on the chart to its menu on the screen: none after 10 s "
                         f"({len(menus)} of 5 shown)")
    finally:
        session.close()
        desktop.close()


def test_browser(name, url, results, shots, start_only, only=None):
    desktop = Desktop()
    session = Session(name, desktop, url, results, shots)
    began = time.monotonic()
    try:
        if not session.run(start):
            if not start_only:
                for check in CHECKS[1:]:
                    results.fail(f"{name}: {label(check)}: not run, the page did not start")
            return
        if start_only:
            return
        for check in CHECKS[1:]:
            if not only or label(check) in only:
                session.run(check)
        session.close()
        errors = session.errors
        if errors:
            results.fail(f"{name}: the console has errors: {'; '.join(errors)}")
        else:
            results.ok(f"{name}: no error in the console")
    finally:
        session.close()
        desktop.close()
        print(f"{name}: {time.monotonic() - began:.0f} s, {session.started} browser start(s)", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site", nargs="?")
    parser.add_argument("--url")
    parser.add_argument("--browser", choices=sorted(BROWSERS), action="append")
    parser.add_argument("--start-only", action="store_true")
    parser.add_argument("--figures", nargs="?", const="", metavar="START.png")
    parser.add_argument("--shots", metavar="DIR")
    parser.add_argument("--only", action="append", metavar="CHECK", choices=[label(c) for c in CHECKS[1:]],
                        help="after the start, run this check alone (repeatable)")
    args = parser.parse_args()
    if bool(args.site) == bool(args.url):
        parser.error("give SITE or --url")
    results = Results()
    server = None
    try:
        url = args.url
        if args.site:
            server = subprocess.Popen([sys.executable, SERVE, args.site], stdout=subprocess.PIPE, text=True)
            url = server.stdout.readline().strip()
            if not url.startswith("http://127.0.0.1:"):
                results.fail(f"the page is not served: {url!r}")
                url = None
        for name in args.browser or ["firefox", "chromium"]:
            if url is None:
                break
            try:
                if args.figures is not None:
                    measure(name, url, results, args.figures)
                else:
                    test_browser(name, url, results, args.shots, args.start_only, args.only)
            except Failure as failure:
                results.fail(f"{name}: {failure}")
    finally:
        if server:
            server.kill()
            server.wait()
    print(f"web: {results.passed} passed, {results.failed} failed")
    return 1 if results.failed else 0


if __name__ == "__main__":
    sys.exit(main())
