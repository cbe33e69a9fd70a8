#!/usr/bin/python3
"""What the page says when the program cannot start, in Debian's headless Chromium.

  page_errors_test.py SITE          SITE: build-web/site

Makes broken copies of SITE (a file missing, the .wasm sent compressed with no
Content-Encoding, a browser with no WebAssembly, one that cannot allocate the
program's memory), serves them with scripts/web-serve.py, opens each and reads
the status line the page shows once it has given up; and opens the page from
the disk. The browser's own failures are brought about by a script that runs
before the page's (WebAssembly taken away, or its instantiation made to fail
as V8 fails when memory runs out).
"""
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

CHROMIUM = "/usr/bin/chromium"
SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web-serve.py")

NO_WASM = "delete window.WebAssembly;"
NO_MEMORY = ("WebAssembly.instantiate = () => Promise.reject(new RangeError("
             "'WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory for new instance'));")

# A copy's name, the files it lacks, whether its .wasm comes gzip-compressed
# under the plain name, the script run first, and what the page must say.
CASES = [
    ("entero", [], False, None, None),
    ("sin-qtloader", ["qtloader.js"], False, None,
     "El programa no pudo arrancar: no se pudo descargar qtloader.js (el servidor respondió 404"),
    ("sin-js", ["perceptron.js"], False, None,
     "El programa no pudo arrancar: no se pudo descargar perceptron.js (el servidor respondió 404"),
    ("sin-wasm", ["perceptron.wasm"], False, None,
     "El programa no pudo arrancar: no se pudo descargar perceptron.wasm (el servidor respondió 404"),
    ("wasm-comprimido", [], True, None,
     "El programa no pudo arrancar: perceptron.wasm no llegó como el navegador lo puede leer"),
    ("sin-webassembly", [], False, NO_WASM, "El programa no pudo arrancar: este navegador no ejecuta WebAssembly"),
    ("sin-memoria", [], False, NO_MEMORY,
     "El programa no pudo arrancar: el navegador no pudo reservar la memoria que el programa necesita"),
]
FROM_DISK = "Esta página tiene que servirla un servidor web"

passed = failed = 0


def check(condition, message):
    global passed, failed
    if condition:
        passed += 1
        print(f"ok: {message}", flush=True)
    else:
        failed += 1
        print(f"FAIL: {message}", flush=True)


def status_of(url, profile):
    """The page's status line once its scripts have run, and whether it is shown."""
    args = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", f"--user-data-dir={profile}", "--virtual-time-budget=10000",
            "--dump-dom", url]
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
    dom = subprocess.run(args, capture_output=True, text=True, timeout=120).stdout
    match = re.search(r'<div id="status"( style="[^"]*")?>(.*?)</div>', dom, re.S)
    if not match:
        return None, False
    text = html.unescape(re.sub(r"<[^>]+>", "", match.group(2)))
    return " ".join(text.split()), "display: none" not in (match.group(1) or "")


def copy_site(site, folder, missing, compressed, first):
    os.makedirs(folder)
    for name in os.listdir(site):
        if not any(name.startswith(m) for m in missing) and os.path.isfile(os.path.join(site, name)):
            shutil.copy2(os.path.join(site, name), folder)
    if compressed:
        # What a browser gets from a server that sends the .gz under the plain
        # name without saying so: gzip bytes where the program should be.
        shutil.copy2(os.path.join(site, "perceptron.wasm.gz"), os.path.join(folder, "perceptron.wasm"))
        for suffix in (".gz", ".br"):
            os.remove(os.path.join(folder, "perceptron.wasm" + suffix))
    if first:
        with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
            page = f.read()
        page = page.replace("<head>", f"<head>\n<script>{first}</script>", 1)
        with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
            f.write(page)
        # The page without the script must not be what the server sends.
        for suffix in (".gz", ".br"):
            os.remove(os.path.join(folder, "index.html" + suffix))


def main():
    if len(sys.argv) != 2 or not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        print(__doc__, file=sys.stderr)
        return 2
    site = os.path.abspath(sys.argv[1])
    if not os.access(CHROMIUM, os.X_OK):
        check(False, f"{CHROMIUM} is there: scripts/install-deps.sh web installs the chromium package")
        print(f"page errors: {passed} passed, {failed} failed")
        return 1
    top = tempfile.mkdtemp(prefix="perceptron-page-errors-")
    server = None
    try:
        for name, missing, compressed, first, _ in CASES:
            copy_site(site, os.path.join(top, name), missing, compressed, first)
        server = subprocess.Popen([sys.executable, SERVE, top], stdout=subprocess.PIPE, text=True)
        address = server.stdout.readline().strip()
        for name, _, _, _, expected in CASES:
            text, shown = status_of(f"{address}{name}/", os.path.join(top, "profile-" + name))
            if expected is None:
                check(not shown or text == "Cargando…", f"{name}: the program starts ({'shown: ' + repr(text) if shown else 'no status shown'})")
            else:
                check(shown and text is not None and text.startswith(expected), f"{name}: the page says {text!r}")
        text, shown = status_of("file://" + os.path.join(site, "index.html"), os.path.join(top, "profile-disk"))
        check(shown and text is not None and text.startswith(FROM_DISK)
              and "make web-run" in text and "python3 -m http.server" in text,
              f"from the disk: the page says {text!r}")
    finally:
        if server:
            server.kill()
            server.wait()
        shutil.rmtree(top, ignore_errors=True)
    print(f"page errors: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
