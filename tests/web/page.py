"""The program's page in one browser on the desktop: where its window lies on
the screen, real input at the window's own coordinates, and what its pixels
show (the value labels' boxes, the chart's line, a popup that a click opened).
"""
import io
import subprocess
import time

from PIL import Image, ImageChops

from desktop import Failure, wait_for

CLIENT = (925, 487)  # the window's client size, the canvas #screen
FRAME = (45, 62, 80)  # the page's frame around the canvas, #2d3e50
START_SECONDS = 90

# Runs before the page's own scripts: notes the first draw into the canvas
# (Qt's compositor through WebGL, or through a 2D context), the keys with
# whether the page kept them from the browser, the pointer as the page sees
# it, and the program's memory, where a check finds the network's record.
PROBE = """
window.__firstDraw = null;
window.__keys = [];
window.__pointer = null;
window.__memory = null;
const note = (C, names) => {
  if (!C) return;
  for (const f of names) {
    const original = C.prototype[f];
    if (!original) continue;
    C.prototype[f] = function (...args) {
      if (window.__firstDraw === null) window.__firstDraw = performance.now();
      return original.apply(this, args);
    };
  }
};
note(window.WebGLRenderingContext, ['drawArrays', 'drawElements']);
note(window.WebGL2RenderingContext, ['drawArrays', 'drawElements', 'drawArraysInstanced',
                                     'drawElementsInstanced', 'drawRangeElements']);
note(window.CanvasRenderingContext2D, ['putImageData', 'drawImage']);
addEventListener('keydown', (e) => window.__keys.push([e.code, e.ctrlKey, e.defaultPrevented]));
addEventListener('mousemove', (e) => { window.__pointer = [e.clientX, e.clientY]; }, true);
for (const name of ['instantiate', 'instantiateStreaming']) {
  const original = WebAssembly[name];
  WebAssembly[name] = function (...args) {
    const imported = Object.values(args[1] || {}).flatMap((m) => Object.values(m || {}));
    return original.apply(this, args).then((result) => {
      const exported = Object.values((result.instance || result).exports || {});
      window.__memory = [...exported, ...imported].find((v) => v instanceof WebAssembly.Memory) || null;
      return result;
    });
  };
}
"""

FAILED_START = "El programa no pudo arrancar"


def changed(a, b):
    """The box where two pictures differ, or None."""
    return ImageChops.difference(a, b).getbbox()


# The value labels' boxes (x, y, width, height in the client area) with their
# start captions ("lw11", "?"), as the desktop build draws them.
DESKTOP_START_LABELS = sorted([
    (8, 64, 8, 15), (136, 80, 28, 15), (120, 120, 29, 15), (296, 136, 19, 15), (440, 144, 8, 15),
    (232, 152, 19, 15), (440, 160, 8, 15), (304, 184, 19, 15), (128, 192, 29, 15), (408, 200, 19, 15),
    (144, 224, 29, 15), (232, 224, 19, 15), (8, 240, 8, 15),
])
CHART_PLOT = (560, 40, 330, 190)  # inside the chart's box (528, 16), 361 x 233
RED = (255, 0, 0)


def _components(inside, width, height, starts, reach=1):
    """Bounding boxes [x0, y0, x1, y1] and sizes of the groups of pixels for which inside(x, y)
    holds, pixels within `reach` of each other belonging together, grown from each of starts."""
    seen = set()
    found = []
    for start in starts:
        if start in seen or not inside(*start):
            continue
        stack = [start]
        seen.add(start)
        x0 = x1 = start[0]
        y0 = y1 = start[1]
        count = 0
        while stack:
            cx, cy = stack.pop()
            count += 1
            x0, x1, y0, y1 = min(x0, cx), max(x1, cx), min(y0, cy), max(y1, cy)
            for dx in range(-reach, reach + 1):
                for dy in range(-reach, reach + 1):
                    q = (cx + dx, cy + dy)
                    if 0 <= q[0] < width and 0 <= q[1] < height and q not in seen and inside(*q):
                        seen.add(q)
                        stack.append(q)
        found.append(([x0, y0, x1, y1], count))
    return found


def label_boxes(image):
    """The boxes of the tooltip-yellow value labels, as (x, y, width, height)."""
    width, height = image.size
    px = image.load()

    def yellow(x, y):
        p = px[x, y]
        return p[0] >= 240 and p[1] >= 240 and p[2] <= 235 and abs(p[0] - p[1]) <= 3

    starts = ((x, y) for y in range(height) for x in range(width))
    boxes = [box for box, count in _components(yellow, width, height, starts) if count >= 20]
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


def find_popup(before, after, place, min_size, near=12):
    """The box (x, y, width, height) of a popup that opened down and to the right of place
    between two pictures of the window: the changed pixels there joined to the changed pixel
    nearest place, if it is within `near` pixels and the box is at least min_size (width,
    height); else None. What changed above or left of place (the focus frame of the widget
    clicked) is no part of it."""
    difference = ImageChops.difference(before, after).convert("L")
    width, height = difference.size
    px = difference.load()
    px0, py0 = place
    nearest = sorted(((x - px0) ** 2 + (y - py0) ** 2, (x, y))
                     for x in range(px0, min(width, px0 + near + 1))
                     for y in range(py0, min(height, py0 + near + 1)) if px[x, y])
    if not nearest:
        return None
    (box, _), = _components(lambda x, y: x >= px0 and y >= py0 and px[x, y] != 0, width, height,
                            [nearest[0][1]], reach=2)
    x0, y0, x1, y1 = box
    if x1 - x0 + 1 < min_size[0] or y1 - y0 + 1 < min_size[1]:
        return None
    return x0, y0, x1 - x0 + 1, y1 - y0 + 1


def find_button(image):
    """The box (x, y, width, height) of the push button in a dialog's picture: the lowest pair of
    rows, in its lower half, with a long dark line across part of the width (the button's top and
    bottom edges); the dialog's own frame, across all of it, is no button."""
    width, height = image.size
    px = image.load()
    edges = []
    for y in range(height // 2, height):
        run_start, run_colour = 0, None
        for x in range(width + 1):
            colour = px[x, y] if x < width else None
            if colour != run_colour:
                length = x - run_start
                if run_colour and sum(run_colour) < 3 * 180 and 40 <= length < 0.8 * width:
                    edges.append((y, run_start, length))
                run_start, run_colour = x, colour
    if len(edges) < 2:
        return None
    bottom = edges[-1]
    top = next((e for e in edges if e[0] < bottom[0] - 10 and abs(e[1] - bottom[1]) <= 2), None)
    if top is None:
        return None
    return bottom[1], top[0], bottom[2], bottom[0] - top[0] + 1


def read_text(image, line=False):
    """The text in a picture, as tesseract reads it four times enlarged: a block, or one line."""
    big = image.resize((image.width * 4, image.height * 4), Image.LANCZOS).convert("L")
    png = io.BytesIO()
    big.save(png, "PNG")
    result = subprocess.run(["tesseract", "stdin", "stdout", "--psm", "7" if line else "6"], input=png.getvalue(),
                            capture_output=True, timeout=60)
    if result.returncode != 0:
        raise Failure(f"tesseract: {result.stderr.decode(errors='replace').strip()}")
    return " ".join(result.stdout.decode(errors="replace").split())


class Page:
    def __init__(self, browser, desktop):
        self.browser = browser
        self.desktop = desktop
        self.origin = None  # the canvas's top-left pixel on the screen
        self.viewport = None  # the viewport's top-left on the screen, and its size
        browser.add_start_script(PROBE)

    def load(self, url):
        """Navigates and waits for the first draw; returns its time after navigation, in ms."""
        self.origin = None
        # The document before is marked, so that its own first draw is not taken for the new one's.
        self.browser.evaluate("window.__before = true")
        self.browser.navigate(url)

        def drawn():
            state = self.browser.evaluate(
                "[window.__before === undefined, window.__firstDraw,"
                " (document.getElementById('status') || {}).textContent || '']")
            if state and state[0] and state[2].startswith(FAILED_START):
                raise Failure(f"the page says \"{state[2]}\"")
            return state and state[0] and state[1]

        first = wait_for(drawn, START_SECONDS, 0.05)
        if not first:
            raise Failure(f"the window was not drawn within {START_SECONDS} s of navigation")
        return first

    def locate(self):
        """Finds the canvas on the screen: the viewport from a real pointer move, then the canvas's edge pixels."""
        info = self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return {x: r.x, y: r.y, width: r.width, height: r.height, innerWidth, innerHeight, outerWidth,"
            " outerHeight, screenX, screenY, dpr: devicePixelRatio,"
            " mozX: window.mozInnerScreenX ?? null, mozY: window.mozInnerScreenY ?? null}; })()")
        if info["dpr"] != 1:
            raise Failure(f"the page has {info['dpr']} device pixels to a CSS pixel; the test needs 1")
        # The browser's own idea of where its viewport is: Firefox tells it; for
        # Chromium it is the window less its side borders and its bars on top.
        if info["mozX"] is not None:
            guess = (info["mozX"], info["mozY"])
        else:
            border = (info["outerWidth"] - info["innerWidth"]) / 2
            guess = (info["screenX"] + border, info["screenY"] + info["outerHeight"] - info["innerHeight"] - border)
        # Where the pointer really lands: a move to the viewport's bottom left,
        # away from the canvas, read back by the page.
        target = (round(guess[0]) + 12, round(guess[1]) + info["innerHeight"] - 12)
        self.browser.evaluate("window.__pointer = null")
        self.desktop.move(*target)
        seen = wait_for(lambda: self.browser.evaluate("window.__pointer"), 5)
        if not seen:
            raise Failure(f"the page saw no pointer move to ({target[0]}, {target[1]}) of the screen")
        viewport = (target[0] - seen[0], target[1] - seen[1])
        self.viewport = (viewport[0], viewport[1], info["innerWidth"], info["innerHeight"])
        # The canvas may sit at half a pixel: its first pixels inside the frame tell.
        x0, y0 = round(viewport[0] + info["x"]), round(viewport[1] + info["y"])
        strip = self.desktop.grab((x0 - 4, y0 - 4, x0 + 40, y0 + 40))
        left = next((dx for dx in range(0, 9) if strip.getpixel((dx, 30)) != FRAME), None)
        top = next((dy for dy in range(0, 9) if strip.getpixel((30, dy)) != FRAME), None)
        if left is None or top is None:
            raise Failure(f"no frame round the canvas at ({x0}, {y0}) of the screen")
        self.origin = (x0 - 4 + left, y0 - 4 + top)
        self.size = (round(info["width"]), round(info["height"]))
        self.guess = (round(guess[0]), round(guess[1]))

    # Input at the window's coordinates.

    def at(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def click(self, x, y, **options):
        self.desktop.click(*self.at(x, y), **options)

    def right_click(self, x, y):
        self.desktop.right_click(*self.at(x, y))

    def move(self, x, y):
        self.desktop.move(*self.at(x, y))

    def key(self, *keys):
        self.desktop.key(*keys)

    def park(self):
        """Moves the pointer off the window, to the viewport's corner, so that nothing hovers."""
        self.desktop.move(self.viewport[0] + 4, self.viewport[1] + 4)

    # The screen.

    def shot(self, box=None):
        """The window's pixels, or those of box (x, y, width, height) in it."""
        x, y, w, h = box or (0, 0) + CLIENT
        return self.desktop.grab((self.origin[0] + x, self.origin[1] + y, self.origin[0] + x + w,
                                  self.origin[1] + y + h))

    def settled(self, box=None, quiet=1.0, seconds=15):
        """The pixels of box once they stay the same for `quiet` seconds, or None."""
        deadline = time.monotonic() + seconds
        last = self.shot(box)
        since = time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.shot(box)
            if changed(now, last):
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return now
        return None

    def alive(self, seconds=5):
        """Whether the page still runs scripts."""
        try:
            return self.browser.evaluate("1", seconds) == 1
        except Failure:
            return False
