#!/usr/bin/python3
"""The browser edition in Debian's headless Chromium, driven through the DevTools protocol.

  web_test.py SITE [--figures [START.png]]

Serves SITE (build-web/site) on 127.0.0.1, opens it and checks what the page
shows: no error in the console; the window drawn at its client size with its
start captions where the desktop has them (the value labels' boxes, read from
the pixels); "Inicializar" and "Entrenar" change every label and grow the
chart within 3 s; Ctrl+E stops the training and F7 then runs one step, and
the browser is kept from acting on either key. --figures also prints the time to the first drawn window and the
browser's CPU with both trainers at 1 ms, and keeps the start screenshot in START.png.
"""
import base64
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import websocket
from PIL import Image, ImageChops

CHROMIUM = "/usr/bin/chromium"
SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web-serve.py")

# The value labels' boxes (x, y, width, height in the client area) with their
# start captions ("lw11", "?"), as the desktop build draws them.
DESKTOP_START_LABELS = [
    (8, 64, 8, 15), (136, 80, 28, 15), (120, 120, 29, 15), (296, 136, 19, 15), (440, 144, 8, 15),
    (232, 152, 19, 15), (440, 160, 8, 15), (304, 184, 19, 15), (128, 192, 29, 15), (408, 200, 19, 15),
    (144, 224, 29, 15), (232, 224, 19, 15), (8, 240, 8, 15),
]
DESKTOP_START_LABELS.sort()
CLIENT = (925, 487)  # the client size the desktop's window has inside a typical frame
CHART_PLOT = (560, 40, 330, 190)  # inside the chart's box (528, 16), 361 x 233
RED = (255, 0, 0)

# Notes the first WebGL draw (Qt's compositor drawing the window) and whether
# the page kept the browser from acting on each key.
PROBE = """
(() => {
  window.__firstDraw = null;
  window.__keys = [];
  for (const C of [WebGLRenderingContext, WebGL2RenderingContext])
    for (const f of ['drawArrays', 'drawElements']) {
      const original = C.prototype[f];
      C.prototype[f] = function (...args) {
        if (window.__firstDraw === null) window.__firstDraw = performance.now();
        return original.apply(this, args);
      };
    }
  addEventListener('keydown', (e) => window.__keys.push([e.code, e.ctrlKey, e.defaultPrevented]));
})();
"""


class Failure(Exception):
    pass


passed = 0


def check(condition, message):
    global passed
    if not condition:
        raise Failure(message)
    passed += 1
    print(f"ok: {message}", flush=True)


class DevTools:
    """The browser end of the protocol: commands with their answers, events kept in order."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, suppress_origin=True, timeout=60)
        self.next_id = 0
        self.events = []
        self.session = None

    def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        self.ws.send(json.dumps(message))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result.get("result", {}).get("value")

    def errors(self):
        found = []
        for e in self.events:
            p = e.get("params", {})
            if e["method"] == "Runtime.exceptionThrown":
                found.append(p["exceptionDetails"].get("exception", {}).get("description") or p["exceptionDetails"]["text"])
            elif e["method"] == "Runtime.consoleAPICalled" and p.get("type") in ("error", "assert"):
                found.append(" ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", [])))
            elif e["method"] == "Log.entryAdded" and p["entry"]["level"] == "error":
                found.append(p["entry"]["text"])
        return found


def start_chromium(profile):
    if not os.access(CHROMIUM, os.X_OK):
        raise Failure(f"{CHROMIUM} is missing: scripts/install-deps.sh installs the chromium package")
    args = [CHROMIUM, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            f"--user-data-dir={profile}", "--remote-debugging-port=0", "--window-size=1200,800", "about:blank"]
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
    browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        line = browser.stderr.readline()
        if not line and browser.poll() is not None:
            break
        match = re.search(r"DevTools listening on (ws://\S+)", line)
        if match:
            # Chromium keeps writing to stderr: drain it so that it never blocks.
            subprocess.Popen(["cat"], stdin=browser.stderr, stdout=subprocess.DEVNULL)
            return browser, match.group(1)
    browser.kill()
    raise Failure("Chromium did not open its DevTools endpoint")


def screenshot(tools, rect):
    shot = tools.send("Page.captureScreenshot", {
        "format": "png", "clip": {"x": rect["x"], "y": rect["y"], "width": rect["width"],
                                  "height": rect["height"], "scale": 1}})
    return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")


def label_boxes(image):
    """The boxes of the tooltip-yellow value labels, as (x, y, width, height)."""
    width, height = image.size
    px = image.load()

    def yellow(p):
        return p[0] >= 240 and p[1] >= 240 and p[2] <= 235 and abs(p[0] - p[1]) <= 3

    seen = set()
    boxes = []
    for y in range(height):
        for x in range(width):
            if (x, y) in seen or not yellow(px[x, y]):
                continue
            stack = [(x, y)]
            seen.add((x, y))
            x0 = x1 = x
            y0 = y1 = y
            count = 0
            while stack:
                cx, cy = stack.pop()
                count += 1
                x0, x1, y0, y1 = min(x0, cx), max(x1, cx), min(y0, cy), max(y1, cy)
                for dx in (-1, 0, 1):
                    for dy in (-1, 0, 1):
                        q = (cx + dx, cy + dy)
                        if 0 <= q[0] < width and 0 <= q[1] < height and q not in seen and yellow(px[q]):
                            seen.add(q)
                            stack.append(q)
            if count >= 20:
                boxes.append([x0, y0, x1, y1])
    # A caption may cut its box in two: boxes that touch are one label.
    merged = True
    while merged:
        merged = False
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                a, b = boxes[i], boxes[j]
                if a[0] <= b[2] + 1 and b[0] <= a[2] + 1 and a[1] <= b[3] + 1 and b[1] <= a[3] + 1:
                    boxes[i] = [min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3])]
                    del boxes[j]
                    merged = True
                    break
            if merged:
                break
    return sorted((b[0], b[1], b[2] - b[0] + 1, b[3] - b[1] + 1) for b in boxes)


def red_pixels(image):
    x, y, w, h = CHART_PLOT
    return sum(1 for p in image.crop((x, y, x + w, y + h)).getdata() if p == RED)


def click(tools, rect, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        tools.send("Input.dispatchMouseEvent", {"type": kind, "x": rect["x"] + x, "y": rect["y"] + y,
                                                "button": "left", "clickCount": 1})


def key(tools, code, text, vk, ctrl=False):
    modifiers = 2 if ctrl else 0
    tools.send("Input.dispatchKeyEvent", {"type": "rawKeyDown", "code": code, "key": text,
                                          "windowsVirtualKeyCode": vk, "modifiers": modifiers})
    tools.send("Input.dispatchKeyEvent", {"type": "keyUp", "code": code, "key": text,
                                          "windowsVirtualKeyCode": vk, "modifiers": modifiers})


def wait_for(condition, seconds, step=0.1):
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


def cpu_seconds(pid):
    """CPU seconds of a process and its descendants, from /proc, by Chromium's process type."""
    tick = os.sysconf("SC_CLK_TCK")
    children = {}
    stats = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                with open(f"/proc/{entry}/cmdline") as f:
                    kind = re.search(r"--type=([a-z-]+)", f.read())
            except OSError:
                continue
            stats[int(entry)] = ((int(fields[11]) + int(fields[12])) / tick, kind.group(1) if kind else "browser")
            children.setdefault(int(fields[1]), []).append(int(entry))
    used = {}
    stack = [pid]
    while stack:
        p = stack.pop()
        if p in stats:
            seconds, kind = stats[p]
            used[kind] = used.get(kind, 0.0) + seconds
        stack.extend(children.get(p, []))
    return used


def run(site, figures, start_shot):
    profile = tempfile.mkdtemp(prefix="perceptron-chromium-")
    server = subprocess.Popen([sys.executable, SERVE, site], stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        address = server.stdout.readline().strip()
        check(address.startswith("http://127.0.0.1:"), f"the page is served at {address}")
        browser, endpoint = start_chromium(profile)
        tools = DevTools(endpoint)
        target = tools.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        tools.session = tools.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                   session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            tools.send(f"{domain}.enable")
        tools.send("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
        version = tools.send("Browser.getVersion", session=False)
        print(f"browser: {version.get('product')}", flush=True)

        tools.send("Page.navigate", {"url": address})
        first_draw = wait_for(lambda: tools.evaluate("window.__firstDraw"), 30)
        check(first_draw, f"the window is first drawn {first_draw or 0:.0f} ms after navigation")
        rect = tools.evaluate("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                              " return {x: r.x, y: r.y, width: r.width, height: r.height}; })()")
        check((rect["width"], rect["height"]) == CLIENT, f"the window's screen is {rect['width']} x {rect['height']}")
        title = tools.evaluate("document.getElementById('title').textContent + '|' + document.title")
        check(title == "Perceptrón Multicapa|Perceptrón Multicapa", "the frame and the page carry the title")

        start = wait_for(lambda: (lambda s: s if label_boxes(s) == DESKTOP_START_LABELS else None)(
            screenshot(tools, rect)), 20, 0.2)
        got = label_boxes(screenshot(tools, rect))
        check(start is not None, f"the 13 value labels show their start captions where the desktop has them: {got}")
        corners = [start.getpixel(p) for p in ((1, 1), (CLIENT[0] - 2, 1), (1, CLIENT[1] - 2),
                                               (CLIENT[0] - 2, CLIENT[1] - 2))]
        check(len(set(corners)) == 1 and min(corners[0]) > 200,
              f"the window's background fills its screen to the corners: {corners}")
        check(red_pixels(start) == 0, "the chart starts empty")
        if start_shot:
            start.save(start_shot)

        click(tools, rect, 56 + 40, 344 + 12)  # "Inicializar"
        initialised = wait_for(lambda: (lambda s: s if all(
            ImageChops.difference(s.crop((x, y, x + w, y + h)), start.crop((x, y, x + w, y + h))).getbbox()
            for x, y, w, h in DESKTOP_START_LABELS) else None)(screenshot(tools, rect)), 3, 0.1)
        check(initialised is not None, "\"Inicializar\" changes all 13 value labels within 3 s")

        click(tools, rect, 56 + 40, 384 + 12)  # "Entrenar" of backpropagation
        started = time.monotonic()
        grown = wait_for(lambda: red_pixels(screenshot(tools, rect)) > 0, 3, 0.1)
        check(grown, f"\"Entrenar\" grows the chart within 3 s ({time.monotonic() - started:.1f} s)")
        before = screenshot(tools, rect)
        time.sleep(1.0)
        after = screenshot(tools, rect)
        check(ImageChops.difference(before, after).getbbox() is not None, "the window changes while it trains")

        key(tools, "KeyE", "e", 0x45, ctrl=True)
        time.sleep(0.5)
        stopped = screenshot(tools, rect)
        time.sleep(1.0)
        check(ImageChops.difference(stopped, screenshot(tools, rect)).getbbox() is None,
              "Ctrl+E stops the training: nothing changes in the next second")
        key(tools, "F7", "F7", 0x76)
        stepped = wait_for(lambda: ImageChops.difference(stopped, screenshot(tools, rect)).getbbox() is not None, 2)
        check(stepped, "F7 runs one step of the stopped trainer")
        keys = tools.evaluate("window.__keys")
        check(["KeyE", True, True] in keys and ["F7", False, True] in keys,
              f"the page keeps the browser from acting on Ctrl+E and F7: {keys}")

        errors = tools.errors()
        check(not errors, f"no error in the console{': ' + '; '.join(errors) if errors else ''}")
        if figures:
            print(f"figure: first window drawn {first_draw:.0f} ms after navigation (fresh profile)", flush=True)
            measure(tools, rect, browser.pid, address)
    finally:
        if browser:
            browser.kill()
            browser.wait()
        server.kill()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)


def measure(tools, rect, pid, address):
    """Both trainers at 1 ms: the browser's CPU over 10 s; then the first draw of five more loads."""
    click(tools, rect, 200 + 10, 336 + 8)  # TrackBar1 takes the focus
    key(tools, "Home", "Home", 0x24)  # position 1: 1 ms
    click(tools, rect, 544 + 40, 344 + 12)  # "Inicializa"
    click(tools, rect, 56 + 40, 384 + 12)  # "Entrenar" of backpropagation
    click(tools, rect, 544 + 40, 384 + 12)  # "Entrenar" of the genetic algorithm
    time.sleep(2)
    before = cpu_seconds(pid)
    t0 = time.monotonic()
    time.sleep(10)
    after = cpu_seconds(pid)
    took = time.monotonic() - t0
    used = {kind: (after[kind] - before.get(kind, 0.0)) / took for kind in after}
    parts = ", ".join(f"{kind} {cores:.2f}" for kind, cores in sorted(used.items()))
    print(f"figure: browser CPU with both trainers at 1 ms: {sum(used.values()):.2f} cores ({parts})", flush=True)
    draws = []
    for _ in range(5):
        tools.send("Page.navigate", {"url": address})
        time.sleep(0.05)
        draws.append(wait_for(lambda: tools.evaluate("window.__firstDraw"), 30) or float("nan"))
    draws.sort()
    print(f"figure: first window drawn {draws[2]:.0f} ms after navigation (median of 5 loads, cached; "
          f"{draws[0]:.0f} to {draws[-1]:.0f})", flush=True)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        figures = "--figures" in sys.argv[2:]
        rest = [a for a in sys.argv[2:] if a != "--figures"]
        run(sys.argv[1], figures, rest[0] if figures and rest else None)
    except Failure as failure:
        print(f"FAIL: {failure}", flush=True)
        print(f"web: {passed} passed, 1 failed")
        return 1
    print(f"web: {passed} passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
