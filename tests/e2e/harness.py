"""Runs the real program under Wine on the test display and reads it from
outside: xdotool for input and geometry, window_probe.exe for the texts and
places of its controls, ImageMagick for screenshots."""
import os
import shutil
import subprocess
import sys
import time

BUILD_DIR = os.environ.get("NOVEL_BUILD_DIR") or os.environ["BUILD_DIR"]
WINE = os.environ.get("WINE", "wine")
TITLE = "Veltrin小说下载器V1.0"
PROGRAM = os.path.join(BUILD_DIR, "novel-downloader.exe")
PROBE = os.path.join(BUILD_DIR, "tests", "e2e", "window_probe.exe")
DESKTOP = os.path.join(os.environ["HOME"], "Desktop")
DOWNLOAD_FOLDER = os.path.join(DESKTOP, "小说下载目录")


def wait_for(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def xdotool(*args):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else None


class Program:
    """The program started under Wine; stopped when the test ends."""

    def __init__(self, extra_env=None):
        env = dict(os.environ)
        env.update(extra_env or {})
        self.process = subprocess.Popen([WINE, PROGRAM], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.window = wait_for(self._find_window, 60, "the main window")
            # The window shows once its created event has run.
            wait_for(self._shown, 30, "a visible window")
        except BaseException:
            self.stop()
            raise

    def _shown(self):
        try:
            return self.controls()["window"][0]["visible"]
        except (AssertionError, KeyError):
            return False

    def _find_window(self):
        found = xdotool("search", "--name", "^" + TITLE + "$")
        return found.split()[0] if found else None

    def geometry(self):
        """(x, y, width, height) of the X window, which is the Win32 window.
        Searched anew each time: an X window of a program that just ended
        can linger in the list for a moment."""
        def read():
            for window in (xdotool("search", "--name", "^" + TITLE + "$") or "").split():
                out = xdotool("getwindowgeometry", "--shell", window)
                if out:
                    values = dict(line.split("=", 1) for line in out.splitlines())
                    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])
            return None
        return wait_for(read, 10, "the window's geometry")

    def place(self):
        """(x, y) of the window on the screen, as Win32 sees it."""
        for line in self.probe().splitlines():
            fields = line.split("\t")
            if fields[0] == "screen":
                return int(fields[1]), int(fields[2])
        raise AssertionError("no place for the window")

    def probe(self, *args):
        # A Wine process started while another one is being torn down now and
        # then fails to start (exit code 1, no output): try again a little.
        for attempt in range(4):
            result = subprocess.run([WINE, PROBE, TITLE, *args], capture_output=True, timeout=60)
            if result.returncode == 0:
                return result.stdout.decode("gbk")
            time.sleep(0.3)
        raise AssertionError("window_probe %s failed with %d (program %s): %s" % (
            " ".join(args), result.returncode,
            "running" if self.running() else "ended with %s" % self.process.returncode,
            result.stderr.decode(errors="replace")))

    def controls(self):
        """Lines of the probe grouped by kind: window and child records."""
        records = {}
        for line in self.probe().splitlines():
            fields = line.split("\t")
            if fields[0] == "screen":
                continue
            kind, handle, parent, cls, text, x, y, w, h, visible = fields
            records.setdefault(kind, []).append(dict(
                handle=handle, parent=parent, cls=cls, text=text, x=int(x), y=int(y),
                width=int(w), height=int(h), visible=visible == "1"))
        return records

    def click(self, x, y):
        """A real click at a place in the window's client area."""
        left, top = self.place()
        xdotool("mousemove", left + x, top + y)
        time.sleep(0.1)
        xdotool("click", 1)

    def key(self, *keys):
        xdotool("key", *keys)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], check=True)
        return path

    def wait_exit(self, timeout):
        return self.process.wait(timeout=timeout)

    def running(self):
        return self.process.poll() is None

    def stop(self):
        if self.running():
            self.process.kill()
            self.process.wait()


def fresh_download_folder():
    shutil.rmtree(DOWNLOAD_FOLDER, ignore_errors=True)


def configured_url(name):
    """An address compiled into the program, from the build's CMake cache."""
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    raise KeyError(name)


class ArchiveServer:
    """The demo archive server, on the port the program was built to use."""

    def __init__(self, pause=0.0, drop=()):
        url = configured_url("NOVEL_SERVER_URL")
        self.port = int(url.rsplit(":", 1)[1].strip("/"))
        script = os.path.join(os.environ.get("NOVEL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")),
                              "tools", "archive_server.py")
        self.process = subprocess.Popen([sys.executable, script, "--port", str(self.port), "--pause", str(pause)]
                                        + [arg for n in drop for arg in ("--drop", str(n))],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(self._listening, 20, "the archive server on port %d" % self.port)

    def _listening(self):
        import socket
        with socket.socket() as s:
            return s.connect_ex(("127.0.0.1", self.port)) == 0

    def stop(self):
        self.process.kill()
        self.process.wait()


def type_into(program, x, y, text):
    """Clicks into an edit box, selects all of it and types the text."""
    program.click(x, y)
    program.key("ctrl+a")
    xdotool("type", text)


def read_texts(program):
    """The texts of the children, by class and place: {(x, y): text}."""
    return {(c["x"], c["y"]): c["text"] for c in program.controls()["child"]}


def rows(program):
    """The list's (current selection, row count)."""
    selection, count = program.probe("select").split()
    return int(selection), int(count)


class Picture:
    """A screenshot's pixels, read through ImageMagick as binary PPM."""

    def __init__(self, path, left, top, width, height):
        data = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, left, top),
                               "+repage", "ppm:-"], capture_output=True, check=True).stdout
        fields = data.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4]

    def rgb(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])
