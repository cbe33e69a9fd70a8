"""Debian's Chromium and Firefox ESR as a user has them: a window on the desktop,
a fresh profile each, no graphics flags. Each is read through its own remote
protocol (Chromium's DevTools protocol, Firefox's WebDriver BiDi); the input
goes through the desktop.

Both give the same few calls: load a page with a script that runs before the
page's own, evaluate an expression to JSON, the console's errors, the process
tree's CPU time, and a kill that leaves nothing running.
"""
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websocket

from desktop import Failure, kill_tree

CHROMIUM = "/usr/bin/chromium"
FIREFOX = "/usr/bin/firefox-esr"
START_SECONDS = 60
COMMAND_SECONDS = 20

# A fresh profile that asks nothing at its first start and reaches for nothing
# on the network: no updates, telemetry, studies, safe-browsing lists or
# prefetches. The page is Spanish, as the browser's language is.
FIREFOX_PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.aboutwelcome.enabled": False,
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "trailhead.firstrun.didSeeAboutWelcome": True,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.server": "",
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.auto": False,
    "app.update.checkInstallTime": False,
    "app.normandy.enabled": False,
    "app.shield.optoutstudies.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.blocklist.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "browser.newtabpage.enabled": False,
    "browser.newtabpage.activity-stream.feeds.system.topstories": False,
    "browser.newtabpage.activity-stream.feeds.snippets": False,
    "browser.topsites.contile.enabled": False,
    "browser.search.update": False,
    "browser.discovery.enabled": False,
    "browser.ping-centre.telemetry": False,
    "browser.uitour.enabled": False,
    "geo.provider.network.url": "",
    "media.gmp-manager.updateEnabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0,
    "network.trr.mode": 5,
    "dom.push.connection.enabled": False,
    "services.settings.server": "data:,",
    "intl.accept_languages": "es-ES, es",
}


def _exists(path, package):
    if not os.access(path, os.X_OK):
        raise Failure(f"{path} is missing: scripts/install-deps.sh web installs the {package} package")


def _first_line_matching(process, pattern, seconds):
    """Reads the process's stderr until pattern matches; then drains the rest in a thread."""
    found = {}

    def read():
        for line in process.stderr:
            if "match" not in found:
                match = re.search(pattern, line)
                if match:
                    found["match"] = match.group(1)
        process.stderr.close()

    threading.Thread(target=read, daemon=True).start()
    deadline = time.monotonic() + seconds
    while "match" not in found and time.monotonic() < deadline and process.poll() is None:
        time.sleep(0.05)
    return found.get("match")


class Browser:
    """What both browsers share: the process, its profile and a websocket to its protocol."""

    name = ""

    def __init__(self, desktop):
        self.desktop = desktop
        self.profile = tempfile.mkdtemp(prefix=f"perceptron-{self.name}-")
        self.process = None
        self.ws = None
        self.next_id = 0
        self.events = []
        self.version = ""
        try:
            self.start()
        except BaseException:
            self.close()
            raise

    def launch(self, args, pattern, path=""):
        # Spanish, as the students' machines are.
        env = dict(self.desktop.env, LANG="es_ES.UTF-8", LANGUAGE="es_ES:es")
        env.pop("LC_ALL", None)
        self.process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True, errors="replace",
                                        start_new_session=True)
        endpoint = _first_line_matching(self.process, pattern, START_SECONDS)
        if not endpoint:
            raise Failure(f"{self.name} did not open its remote protocol within {START_SECONDS} s")
        try:
            self.ws = websocket.create_connection(endpoint + path, suppress_origin=True, timeout=COMMAND_SECONDS)
        except (websocket.WebSocketException, OSError) as error:
            raise Failure(f"{self.name}'s remote protocol at {endpoint}{path}: {error}") from None

    def send(self, method, params=None, seconds=COMMAND_SECONDS, **extra):
        """Sends one command and returns its answer; events that come before it are kept."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}, **extra}
        self.ws.send(json.dumps(message))
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure(f"{self.name} did not answer {method} within {seconds} s")
            self.ws.settimeout(left)
            try:
                reply = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                raise Failure(f"{self.name} did not answer {method} within {seconds} s") from None
            except (websocket.WebSocketException, OSError) as error:
                raise Failure(f"{self.name}'s protocol connection broke during {method}: {error}") from None
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure(f"{method}: {reply['error']} {reply.get('message', '')}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def evaluate(self, expression, seconds=COMMAND_SECONDS):
        """The expression's value, passed through JSON."""
        text = self.evaluate_raw(f"JSON.stringify({expression})", seconds)
        return None if text is None else json.loads(text)

    def cpu_seconds(self):
        """CPU seconds of the browser's whole process tree, from /proc, by process kind."""
        tick = os.sysconf("SC_CLK_TCK")
        children, stats = {}, {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                with open(f"/proc/{entry}/cmdline") as f:
                    command = f.read()
            except OSError:
                continue
            stats[int(entry)] = ((int(fields[11]) + int(fields[12])) / tick, self.process_kind(command))
            children.setdefault(int(fields[1]), []).append(int(entry))
        used, stack = {}, [self.process.pid]
        while stack:
            p = stack.pop()
            if p in stats:
                seconds, kind = stats[p]
                used[kind] = used.get(kind, 0.0) + seconds
            stack.extend(children.get(p, []))
        return used

    def close(self):
        if self.ws:
            try:
                self.ws.close()
            except (websocket.WebSocketException, OSError):
                pass
            self.ws = None
        if self.process:
            kill_tree(self.process.pid)
            self.process.wait()
            self.process = None
        shutil.rmtree(self.profile, ignore_errors=True)


class Chromium(Browser):
    name = "chromium"

    def start(self):
        _exists(CHROMIUM, "chromium")
        args = [CHROMIUM, "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-quic", f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.launch(args, r"DevTools listening on (ws://\S+)")
        self.session = None
        self.version = "Chromium " + self.send("Browser.getVersion").get("product", "").split("/")[-1]
        pages = [t for t in self.send("Target.getTargets")["targetInfos"] if t["type"] == "page"]
        if not pages:
            raise Failure("Chromium opened no tab")
        self.session = self.send("Target.attachToTarget", {"targetId": pages[0]["targetId"], "flatten": True})[
            "sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.send(f"{domain}.enable")

    def send(self, method, params=None, seconds=COMMAND_SECONDS, **extra):
        if self.session and not method.startswith(("Browser.", "Target.")):
            extra["sessionId"] = self.session
        return super().send(method, params, seconds, **extra)

    def add_start_script(self, source):
        self.send("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def navigate(self, url):
        self.send("Page.navigate", {"url": url}, START_SECONDS)

    def evaluate_raw(self, expression, seconds):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True}, seconds)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def errors(self):
        found = []
        for e in self.events:
            p = e.get("params", {})
            if e["method"] == "Runtime.exceptionThrown":
                details = p["exceptionDetails"]
                found.append(details.get("exception", {}).get("description") or details["text"])
            elif e["method"] == "Runtime.consoleAPICalled" and p.get("type") in ("error", "assert"):
                found.append(" ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", [])))
            elif e["method"] == "Log.entryAdded" and p["entry"]["level"] == "error":
                found.append(p["entry"]["text"])
        return found

    @staticmethod
    def process_kind(command):
        # Chromium's children rewrite their command line as one string.
        kind = re.search(r"--type=([a-z-]+)", command)
        if not kind:
            return "browser"
        sub = re.search(r"--utility-sub-type=\S*?([A-Za-z]+)(?=[\s\0]|$)", command)
        return sub.group(1) if kind.group(1) == "utility" and sub else kind.group(1)


class Firefox(Browser):
    name = "firefox"

    def start(self):
        _exists(FIREFOX, "firefox-esr")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in FIREFOX_PREFS.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.launch([FIREFOX, "--profile", self.profile, "--no-remote", "--new-instance", "--remote-debugging-port",
                     "0", "about:blank"], r"WebDriver BiDi listening on (ws://\S+)", "/session")
        capabilities = self.send("session.new", {"capabilities": {}})["capabilities"]
        self.version = f"Firefox {capabilities.get('browserVersion', '')}"
        self.context = self.send("browsingContext.getTree", {})["contexts"][0]["context"]
        self.send("session.subscribe", {"events": ["log.entryAdded"]})

    def add_start_script(self, source):
        self.send("script.addPreloadScript", {"functionDeclaration": f"() => {{ {source} }}"})

    def navigate(self, url):
        self.send("browsingContext.navigate", {"context": self.context, "url": url, "wait": "interactive"},
                  START_SECONDS)

    def evaluate_raw(self, expression, seconds):
        result = self.send("script.evaluate", {"expression": expression, "target": {"context": self.context},
                                               "awaitPromise": False}, seconds)
        if result.get("type") == "exception":
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        value = result.get("result", {})
        return value.get("value") if value.get("type") == "string" else None

    def errors(self):
        return [e["params"].get("text", "") for e in self.events
                if e.get("method") == "log.entryAdded" and e["params"].get("level") == "error"]

    @staticmethod
    def process_kind(command):
        words = command.replace("\0", " ").split()
        if "-contentproc" not in words:
            return "main"
        # A child's kind is its last argument: "tab", "gpu", "rdd", "socket", "utility".
        return words[-1]


BROWSERS = {"chromium": Chromium, "firefox": Firefox}
