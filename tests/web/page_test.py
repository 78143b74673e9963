#!/usr/bin/env python3
"""The web form's page in a headless browser, used as a person uses it.

The page and the program are served from the build's site on a port of the
loopback interface; the browser is driven over its own remote protocol
(Chromium's DevTools protocol, Firefox's WebDriver BiDi), with real pointer
and key events. Each case prints one line; the run ends with the tally.
"""

import argparse
import functools
import http.server
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import websocket

PAINT_BOX = (24, 9, 1204, 799)  # left, top, width, height in the form
CAPTION = "НАРИСОВАТЬ"
TITLE = "Form1"
IMAGE_NAME = "Mandelbrot set"
IMAGE_DESCRIPTION = ("Empty until НАРИСОВАТЬ is pressed, then the Mandelbrot set in green shades, "
                     "the set itself white")
VIEWPORT = (1280, 920)
TIMEOUT = 30.0
HEADLESS = [] if os.environ.get("DISPLAY") else ["--headless"]

# What the test adds to the page before its own script runs: a record of the
# worker's messages as the page handles them, each paint with the time the
# page handled it, and, while recording is on, a copy of the paint box's
# backing store after each with the time the worker flushed it (the page may
# handle a message long after: its first copy is slow).
RECORDER = r"""
(() => {
    const PageWorker = Worker;
    window.__record = { messages: [], snapshots: [], snapshotTimes: [], snapshotting: false };
    window.Worker = class extends PageWorker {
        set onmessage(handler) {
            super.onmessage = (event) => {
                handler(event);
                const message = event.data;
                const entry = { kind: message.kind, time: performance.now() };
                if (message.kind === 'paint') {
                    entry.top = message.top;
                    entry.height = message.height;
                    if (window.__record.snapshotting) {
                        const canvas = document.querySelector('canvas');
                        const context = canvas.getContext('2d');
                        window.__record.snapshots.push(context.getImageData(0, 0, canvas.width, canvas.height).data);
                        window.__record.snapshotTimes.push(message.flushed);
                    }
                }
                window.__record.messages.push(entry);
            };
        }
    };
    document.addEventListener('click', () => window.__record.messages.push({ kind: 'press', time: performance.now() }),
        true);
})();
"""

# The canvas shows what a drawing has drawn at least this often.
FLUSH_INTERVAL_MS = 16

# Compares the paint box's backing store, or a snapshot of it, with the exact
# picture served as expected.rgba: each picture pixel a block of device
# pixels. Gives the number of device pixels that differ, the first of them,
# and the rows of the picture that are drawn exactly, counted from the top,
# and whether all below them are the clear's white.
COMPARE = r"""
async function compare(bytes, deviceWidth, deviceHeight) {
    if (!window.__expected)
        window.__expected = new Uint8Array(await (await fetch('expected.rgba')).arrayBuffer());
    const expected = window.__expected;
    const canvas = document.querySelector('canvas');
    const [width, height] = [%d, %d];
    if (!bytes) {
        [deviceWidth, deviceHeight] = [canvas.width, canvas.height];
        bytes = canvas.getContext('2d').getImageData(0, 0, deviceWidth, deviceHeight).data;
    }
    let differing = 0, first = null, exactRows = -1, whiteBelow = true;
    for (let y = 0; y < deviceHeight; ++y) {
        const row = Math.floor(y * height / deviceHeight);
        let rowExact = true, rowWhite = true;
        for (let x = 0; x < deviceWidth; ++x) {
            const column = Math.floor(x * width / deviceWidth);
            const i = (y * deviceWidth + x) * 4, e = (row * width + column) * 4;
            const same = bytes[i] === expected[e] && bytes[i + 1] === expected[e + 1]
                && bytes[i + 2] === expected[e + 2] && bytes[i + 3] === expected[e + 3];
            if (!same) {
                ++differing;
                rowExact = false;
                if (!first)
                    first = { x, y, actual: Array.from(bytes.slice(i, i + 4)),
                        expected: Array.from(expected.slice(e, e + 4)) };
            }
            if (bytes[i] !== 255 || bytes[i + 1] !== 255 || bytes[i + 2] !== 255 || bytes[i + 3] !== 255)
                rowWhite = false;
        }
        if (exactRows < 0 && !rowExact)
            exactRows = row;
        if (exactRows >= 0 && row > exactRows && !rowWhite)
            whiteBelow = false;
    }
    return { differing, first, exactRows: exactRows < 0 ? height : exactRows, whiteBelow,
        devicePixels: deviceWidth * deviceHeight, deviceWidth, deviceHeight };
}
// The same for the paint box's part of a screenshot of the viewport.
async function compareScreenshot(png) {
    const bytes = Uint8Array.from(atob(png), (character) => character.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const scale = image.width / window.innerWidth;
    const box = document.querySelector('canvas').getBoundingClientRect();
    const [x, y, width, height] = [box.left, box.top, box.width, box.height].map((value) => Math.round(value * scale));
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d');
    context.drawImage(image, x, y, width, height, 0, 0, width, height);
    return compare(context.getImageData(0, 0, width, height).data, width, height);
}
""" % (PAINT_BOX[2], PAINT_BOX[3])


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


class Site:
    """The build's site, served on the loopback interface, with the exact
    picture beside it; a layout of the test's own may replace the stored one."""

    def __init__(self, site, expected, layout=None):
        self.directory = tempfile.mkdtemp(prefix="mandelbrot-site-")
        for entry in pathlib.Path(site).iterdir():
            target = pathlib.Path(self.directory, entry.name)
            if entry.is_dir():
                shutil.copytree(entry, target)
            else:
                shutil.copyfile(entry, target)
        shutil.copyfile(expected, pathlib.Path(self.directory, "expected.rgba"))
        if layout is not None:
            pathlib.Path(self.directory, "TFORM1.ui").write_text(layout, encoding="utf-8")
        handler = functools.partial(Quiet, directory=self.directory)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/index.html" % self.server.server_address[1]

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.directory, ignore_errors=True)


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *arguments):
        pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Probes until it gives something true; the probe is a round trip to the
    browser, which is what paces it."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


class Browser:
    """What a browser driven here holds: its process, its profile folder and
    the socket of its protocol, which close() gives back."""

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)


class Chromium(Browser):
    """Headless Chromium over the DevTools protocol."""

    name = "Chromium"

    def __init__(self, executable, scale, slow=False):
        self.profile = tempfile.mkdtemp(prefix="mandelbrot-chromium-")
        arguments = [executable, "--headless=new", "--disable-gpu", "--remote-debugging-port=0",
                     "--user-data-dir=" + self.profile, "--no-first-run", "--no-default-browser-check",
                     "--force-color-profile=srgb", "--force-device-scale-factor=%g" % scale,
                     "--disable-background-timer-throttling", "--disable-renderer-backgrounding"]
        if slow:
            # The baseline compiler alone: a drawing slow enough to be seen
            # in several flushes.
            arguments.append("--js-flags=--liftoff --no-wasm-tier-up")
        if os.geteuid() == 0:
            # Chromium's sandbox refuses to run as root.
            arguments.append("--no-sandbox")
        arguments.append("about:blank")
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        endpoint = None
        for line in self.process.stderr:
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            if found:
                endpoint = found.group(1)
                break
        check(endpoint is not None, "Chromium gave no DevTools endpoint")
        threading.Thread(target=self.process.stderr.read, daemon=True).start()
        self.socket = websocket.create_connection(endpoint, timeout=TIMEOUT, suppress_origin=True)
        self.next_id = 0
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=VIEWPORT[0], height=VIEWPORT[1],
                  deviceScaleFactor=scale, mobile=False)
        self.call("Page.addScriptToEvaluateOnNewDocument", source=RECORDER)

    def call(self, method, session=True, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session and getattr(self, "session", None):
            message["sessionId"] = self.session
        self.socket.send(json.dumps(message))
        while True:
            answer = json.loads(self.socket.recv())
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise Failure("%s: %s" % (method, answer["error"]))
                return answer["result"]

    def open(self, url):
        self.call("Page.navigate", url=url)

    def evaluate(self, expression, prelude=""):
        """The value of the expression, after the prelude's declarations."""
        result = self.call("Runtime.evaluate", expression=prelude + expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure("the page threw: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def press(self, key):
        codes = {"Tab": (9, "Tab", ""), "Space": (32, "Space", " "), "Return": (13, "Enter", "\r")}
        code, name, text = codes[key]
        self.call("Input.dispatchKeyEvent", type="keyDown", windowsVirtualKeyCode=code, code=name,
                  key=" " if key == "Space" else name, text=text)
        self.call("Input.dispatchKeyEvent", type="keyUp", windowsVirtualKeyCode=code, code=name,
                  key=" " if key == "Space" else name)

    def accessible_nodes(self):
        """Every node of the page's accessibility tree as role, name,
        description and whether it has the focus."""
        nodes = []
        for node in self.call("Accessibility.getFullAXTree")["nodes"]:
            if node.get("ignored"):
                continue
            properties = {entry["name"]: entry["value"].get("value") for entry in node.get("properties", [])}
            nodes.append({
                "role": node.get("role", {}).get("value"),
                "name": node.get("name", {}).get("value"),
                "description": node.get("description", {}).get("value"),
                "focused": bool(properties.get("focused")),
                "focusable": bool(properties.get("focusable")),
                "node": node.get("backendDOMNodeId"),
            })
        return nodes

    def accessible(self, role, name):
        """The one node of the accessibility tree of that role and name, or
        None."""
        found = [n for n in self.accessible_nodes() if n["role"] == role and n["name"] == name]
        return found[0] if len(found) == 1 else None

    def focused(self, role, name):
        node = self.accessible(role, name)
        return bool(node and node["focused"])

    def centre(self, role, name):
        """The centre of the element of that role and name, in CSS pixels."""
        node = self.accessible(role, name)
        check(node is not None, "no one %s named %s" % (role, name))
        quad = self.call("DOM.getBoxModel", backendNodeId=node["node"])["model"]["border"]
        return (quad[0] + quad[4]) / 2, (quad[1] + quad[5]) / 2

    def screenshot(self):
        """The page's viewport as the screen shows it, a PNG in base64."""
        return self.call("Page.captureScreenshot", format="png")["data"]




def start_page(browser, site):
    browser.open(site.url)
    wait_for("the form's button", lambda: browser.accessible("button", CAPTION))


class Firefox(Browser):
    """Headless Firefox over WebDriver BiDi."""

    name = "Firefox"
    KEYS = {"Tab": "\ue004", "Space": " ", "Return": "\ue006"}

    def __init__(self, executable, scale, slow=False):
        self.profile = tempfile.mkdtemp(prefix="mandelbrot-firefox-")
        preferences = {
            "browser.shell.checkDefaultBrowser": False,
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "browser.startup.homepage_override.mstone": "ignore",
            # Colours as the page gives them, whatever the display's profile.
            "gfx.color_management.mode": 0,
            # A headless window has no system focus to give: it keeps its own.
            "focusmanager.testmode": True,
        }
        if slow:
            # The baseline compiler alone: a drawing slow enough to be seen
            # in several flushes.
            preferences["javascript.options.wasm_optimizingjit"] = False
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            for key, value in preferences.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(key), json.dumps(value)))
        self.process = subprocess.Popen(
            [executable, *HEADLESS, "--remote-debugging-port=0", "--profile", self.profile, "--no-remote",
             "about:blank"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        server = os.path.join(self.profile, "WebDriverBiDiServer.json")

        def endpoint():
            try:
                with open(server, encoding="utf-8") as file:
                    found = json.load(file)
                return "ws://%s:%d/session" % (found["ws_host"], found["ws_port"])
            except (OSError, ValueError, KeyError):
                return None
        self.socket = websocket.create_connection(wait_for("Firefox's BiDi server", endpoint), timeout=TIMEOUT,
                                                  suppress_origin=True)
        self.next_id = 0
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": VIEWPORT[0], "height": VIEWPORT[1]}, devicePixelRatio=scale)
        self.call("script.addPreloadScript", functionDeclaration="() => {" + RECORDER + "}")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            answer = json.loads(self.socket.recv())
            if answer.get("id") == self.next_id:
                if answer.get("type") == "error":
                    raise Failure("%s: %s: %s" % (method, answer.get("error"), answer.get("message")))
                return answer["result"]

    def open(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def evaluate(self, expression, prelude=""):
        """The value of the expression, after the prelude's declarations."""
        result = self.call("script.evaluate", target={"context": self.context}, awaitPromise=True,
                           expression="(async () => { %s\nreturn JSON.stringify(await (%s)); })()" % (
                               prelude, expression))
        if result.get("type") == "exception":
            raise Failure("the page threw: %s" % result["exceptionDetails"].get("text"))
        value = result["result"].get("value")
        return json.loads(value) if isinstance(value, str) else None

    def locate(self, role, name):
        nodes = self.call("browsingContext.locateNodes", context=self.context,
                          locator={"type": "accessibility", "value": {"role": role, "name": name}})["nodes"]
        return nodes[0] if len(nodes) == 1 else None

    def on_node(self, node, function):
        result = self.call("script.callFunction", target={"context": self.context}, awaitPromise=False,
                           functionDeclaration="(node) => JSON.stringify((%s)(node))" % function,
                           arguments=[{"sharedId": node["sharedId"]}])
        return json.loads(result["result"]["value"])

    def accessible(self, role, name):
        node = self.locate(role, name)
        return {"role": role, "name": name} if node else None

    def focused(self, role, name):
        node = self.locate(role, name)
        return bool(node) and self.on_node(node, "(node) => document.activeElement === node")

    def centre(self, role, name):
        node = self.locate(role, name)
        check(node is not None, "no one %s named %s" % (role, name))
        box = self.on_node(node, "(node) => node.getBoundingClientRect()")
        return box["x"] + box["width"] / 2, box["y"] + box["height"] / 2

    def click(self, x, y):
        self.call("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y)},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def press(self, key):
        value = self.KEYS[key]
        self.call("input.performActions", context=self.context, actions=[{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}])

    def screenshot(self):
        return self.call("browsingContext.captureScreenshot", context=self.context)["data"]


def paints(browser):
    return browser.evaluate("window.__record.messages.filter((m) => m.kind === 'paint').length")


def wait_exact(browser, what):
    return wait_for(what, lambda: browser.evaluate("compare().then((r) => r.differing === 0 && r)", COMPARE))


def blank_paint_box(browser):
    browser.evaluate("(() => { const c = document.querySelector('canvas'); "
                     "c.getContext('2d').clearRect(0, 0, c.width, c.height); })()")


def case_accessible_texts(browser, site, results):
    start_page(browser, site)
    check(browser.evaluate("document.title") == TITLE, "the page's title is not the form's caption")
    check(browser.focused("button", CAPTION), "the button named %s does not have the focus" % CAPTION)
    image = browser.accessible("image", IMAGE_NAME)
    check(image is not None, "no image named %r" % IMAGE_NAME)
    if "description" in image:
        check(image["description"] == IMAGE_DESCRIPTION, "the image's description is %r" % image["description"])
        check(not image["focusable"], "the paint box takes the focus")
    else:
        results["description"] = "not read: the browser's protocol has no accessible descriptions"


def case_press(browser, site, results):
    start_page(browser, site)
    blank = browser.evaluate("compare()", COMPARE)
    check(blank["exactRows"] == 0, "the paint box shows something before the press")
    browser.click(*browser.centre("button", CAPTION))
    result = wait_exact(browser, "the exact picture after a click")
    messages = browser.evaluate("window.__record.messages")
    pressed = [m["time"] for m in messages if m["kind"] == "press"]
    painted = [m["time"] for m in messages if m["kind"] == "paint"]
    check(len(pressed) == 1, "the click was not one press of the button")
    results["press ms"] = painted[-1] - pressed[0]
    results["pixels"] = result["devicePixels"]
    screen = browser.evaluate("compareScreenshot(%s)" % json.dumps(browser.screenshot()), COMPARE)
    check(screen["differing"] == 0, "the screen differs from the picture at %d of %d pixels, first %s" % (
        screen["differing"], screen["devicePixels"], screen["first"]))
    results["screen pixels"] = screen["devicePixels"]
    # Again, with the program's code compiled by now as it will stay.
    times = []
    for _ in range(5):
        blank_paint_box(browser)
        browser.evaluate("window.__record.messages = []")
        browser.click(*browser.centre("button", CAPTION))
        wait_exact(browser, "the exact picture after another click")
        messages = browser.evaluate("window.__record.messages")
        pressed = [m["time"] for m in messages if m["kind"] == "press"]
        painted = [m["time"] for m in messages if m["kind"] == "paint"]
        times.append(painted[-1] - pressed[0])
    results["later presses ms, median"] = sorted(times)[len(times) // 2]


def case_keyboard(browser, site, results):
    start_page(browser, site)
    if not browser.evaluate("document.hasFocus()"):
        # Firefox's button takes no key press in a window without the
        # system's focus, which its headless window never has.
        raise Skip("the browser's window does not have the system's focus")
    for keys in (["Tab", "Space"], ["Tab", "Tab", "Return"]):
        blank_paint_box(browser)
        before = paints(browser)
        for key in keys:
            browser.press(key)
        wait_for("a drawing after " + "+".join(keys), lambda: paints(browser) > before)
        wait_exact(browser, "the exact picture after " + "+".join(keys))
        check(browser.focused("button", CAPTION), "the button lost the focus to Tab")


def case_build_up_and_queued_press(browser, site, results):
    start_page(browser, site)
    browser.evaluate("window.__record.snapshotting = true")
    browser.click(*browser.centre("button", CAPTION))
    # The second press comes while the first drawing is still on its way.
    wait_for("the first flush of the drawing", lambda: paints(browser) > 0)
    browser.click(*browser.centre("button", CAPTION))
    drawings = []

    def two_drawings():
        rows = browser.evaluate("""(async () => {
            const out = [];
            const times = window.__record.snapshotTimes.splice(0);
            for (const snapshot of window.__record.snapshots.splice(0))
                out.push(await compare(snapshot, ...[document.querySelector('canvas').width,
                    document.querySelector('canvas').height]));
            return out.map((r, n) => [r.exactRows, r.whiteBelow, times[n]]);
        })()""", COMPARE)
        drawings.extend(rows)
        ends = [i for i, (exact, _, _) in enumerate(drawings) if exact == PAINT_BOX[3]]
        return len(ends) >= 1 and any(exact < PAINT_BOX[3] for exact, _, _ in drawings[ends[0]:]) and \
            drawings[-1][0] == PAINT_BOX[3]
    wait_for("two drawings, one after the other", two_drawings)
    check(all(white for _, white, _ in drawings), "a flush showed rows drawn below rows not yet drawn")
    first_end = next(i for i, (exact, _, _) in enumerate(drawings) if exact == PAINT_BOX[3])
    first = [exact for exact, _, _ in drawings[:first_end + 1]]
    check(first == sorted(first), "the first drawing's rows came out of order: %s" % first)
    second = [exact for exact, _, _ in drawings[first_end + 1:]]
    check(second == sorted(second) and second[0] < PAINT_BOX[3],
          "the queued press drew no second picture: rows shown after the first drawing's end %s" % second)
    results["flushes"] = len(drawings)
    if not any(0 < exact < PAINT_BOX[3] for exact in first):
        # A drawing that ends within a flush interval or two of its first
        # flush (the clear's) shows no part of itself; one that took longer
        # and still showed none is a fault. Both times are the worker's.
        took = drawings[first_end][2] - drawings[0][2]
        check(took < 2 * FLUSH_INTERVAL_MS,
              "no flush showed the first drawing part-way, though it took %.1f ms after its clear" % took)
        raise Skip("the first drawing ended %.1f ms after its clear, within two flushes: no part of it could "
                   "be seen" % took)


def case_malformed_layout(browser, site, results):
    browser.open(site.url)
    text = wait_for("the start-up error", lambda: browser.evaluate(
        "document.querySelector('[role=alert]') && document.querySelector('[role=alert]').textContent"))
    expected = "mandelbrot: Stored layout TFORM1: it is not well-formed XML: "
    check(text.startswith(expected), "the page shows %r" % text)
    check(not browser.evaluate("document.querySelector('button')"), "a form was shown from a malformed layout")
    check(browser.evaluate("document.querySelectorAll('[role=alert]').length") == 1,
          "the error is shown more than once")


CASES = [
    # name, device scale, slowed, layout replaced
    ("accessible texts", 1, False, None, case_accessible_texts),
    ("press at scale 1", 1, False, None, case_press),
    ("press at scale 2", 2, False, None, case_press),
    ("keyboard", 1, False, None, case_keyboard),
    ("build-up and a queued press", 1, True, None, case_build_up_and_queued_press),
    ("malformed layout", 1, False, ("</ui>", "</uj>"), case_malformed_layout),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--browser", choices=["chromium", "firefox"], required=True)
    parser.add_argument("--executable", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--expected", required=True)
    parser.add_argument("--layout", required=True, help="the stored layout, for the malformed variant")
    options = parser.parse_args()
    browser_class = {"chromium": Chromium, "firefox": Firefox}[options.browser]
    passed = failed = skipped = 0
    for name, scale, slow, replacement, case in CASES:
        layout = None
        if replacement:
            layout = pathlib.Path(options.layout).read_text(encoding="utf-8").replace(*replacement)
        site = Site(options.site, options.expected, layout)
        browser = None
        results = {}
        try:
            browser = browser_class(options.executable, scale, slow)
            case(browser, site, results)
            passed += 1
            details = ", ".join("%s %s" % (key, round(value, 1) if isinstance(value, float) else value)
                                for key, value in results.items())
            print("PASS %s: %s%s" % (browser_class.name, name, " (" + details + ")" if details else ""), flush=True)
        except Skip as reason:
            skipped += 1
            print("SKIP %s: %s: %s" % (browser_class.name, name, reason), flush=True)
        except Exception as error:  # every failure of a case is reported, then the next runs
            failed += 1
            print("FAIL %s: %s: %s" % (browser_class.name, name, error), flush=True)
        finally:
            if browser:
                browser.close()
            site.close()
    print("%s: %d passed, %d failed, %d skipped" % (browser_class.name, passed, failed, skipped))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
