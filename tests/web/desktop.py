"""A virtual X desktop for the browsers: Xvfb with openbox, real input through
xdotool, the screen's pixels and the X clipboard.

The session is tests/x_session.sh's, as the desktop's tests have it (a free
display picked by Xvfb itself, no reset when a client leaves, openbox with its
stock configuration), held by a bash that ends it when its input closes.
"""
import os
import shutil
import signal
import subprocess
import time

from PIL import ImageGrab

TOOLS = {"Xvfb": "xvfb", "openbox": "openbox", "xprop": "x11-utils", "xdotool": "xdotool", "xclip": "xclip",
         "tesseract": "tesseract-ocr"}
SCREEN = (1280, 1024)
X_SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x_session.sh")


class Failure(Exception):
    pass


def wait_for(condition, seconds, step=0.1):
    """Polls condition until it gives something true or the time is up; returns its last value."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


def kill_tree(pid):
    """Kills a process and every descendant of it, by their ids."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, stack = [], [pid]
    while stack:
        p = stack.pop()
        found.append(p)
        stack.extend(children.get(p, []))
    for p in found:
        try:
            os.kill(p, signal.SIGKILL)
        except ProcessLookupError:
            pass


class Desktop:
    """Xvfb and openbox, up until close()."""

    def __init__(self):
        for tool, package in TOOLS.items():
            if not shutil.which(tool):
                raise Failure(f"{tool} is missing: scripts/install-deps.sh web installs the {package} package")
        self.clipboard_owner = None
        self.session = subprocess.Popen(
            ["bash", "-c", '. "$0" && new_work_folder && start_x_session "$1" && echo "session $x_display $x_server" '
             '&& read -r _', X_SESSION, f"{SCREEN[0]}x{SCREEN[1]}x24"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        said = []
        for line in self.session.stdout:
            if line.startswith("session "):
                _, self.display, server = line.split()
                self.server = int(server)
                break
            said.append(line.strip())
        else:
            self.session.wait()
            raise Failure("the X session did not start: " + " ".join(said))
        self.env = dict(os.environ, DISPLAY=self.display)

    def run(self, args, check=True, input=None, seconds=60):
        try:
            result = subprocess.run(args, env=self.env, capture_output=True, text=True, input=input, timeout=seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(args)} did not finish within {seconds} s") from None
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(args)}: {result.stderr.strip()}")
        return result

    def close(self):
        self.forget_clipboard()
        self.session.stdin.close()  # the session's bash ends Xvfb and openbox and removes its folder
        self.session.wait()

    # The screen.

    def grab(self, box=None):
        """The screen's pixels (x0, y0, x1, y1 on the screen), as RGB."""
        return ImageGrab.grab(bbox=box, xdisplay=self.display).convert("RGB")

    # Real input, at screen coordinates.

    def move(self, x, y):
        self.run(["xdotool", "mousemove", str(round(x)), str(round(y))])

    def click(self, x, y, button=1, repeat=1, delay_ms=10):
        self.run(["xdotool", "mousemove", str(round(x)), str(round(y)), "click", "--repeat", str(repeat),
                  "--delay", str(delay_ms), str(button)])

    def right_click(self, x, y):
        self.click(x, y, button=3)

    def key(self, *keys):
        """Keys as xdotool names them ("ctrl+e", "F7", "Escape"), to the focused window."""
        self.run(["xdotool", "key", "--delay", "30", *keys])

    def active_window(self):
        """The active window's (x, y, width, height) on the screen, or None."""
        result = self.run(["xdotool", "getactivewindow", "getwindowgeometry", "--shell"], check=False)
        if result.returncode != 0:
            return None
        values = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    # The clipboard.

    def set_clipboard(self, text):
        """Owns the clipboard with text until something else takes it."""
        self.forget_clipboard()
        self.clipboard_owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"], env=self.env,
                                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL, text=True)
        self.clipboard_owner.stdin.write(text)
        self.clipboard_owner.stdin.close()
        wait_for(lambda: self.clipboard() == text, 5)

    def forget_clipboard(self):
        if self.clipboard_owner:
            self.clipboard_owner.kill()
            self.clipboard_owner.wait()
            self.clipboard_owner = None

    def clipboard(self):
        """The clipboard's text; empty while nothing (or nothing that answers) holds it."""
        try:
            result = self.run(["xclip", "-o", "-selection", "clipboard"], check=False, seconds=5)
        except Failure:
            return ""
        return result.stdout if result.returncode == 0 else ""

    def server_cpu_seconds(self):
        """CPU seconds of the X server, which draws what the browsers put on the screen."""
        with open(f"/proc/{self.server}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
