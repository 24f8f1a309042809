"""Runs the real program under Wine on the tests' own display and reads it
from outside: xdotool for input and geometry, window_probe.exe for the texts
and places of its controls, ImageMagick for screenshots.

Everything Wine does goes through scripts/in-wine, in this build's own
prefix and home, whatever environment the test was started from; the
harness clears no folder outside the build folder, and it sends no input to
a display, nor reads one, but the tests' own Xvfb."""
import importlib.util
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SOURCE_DIR = os.environ.get("NOVEL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
# One build folder for the harness and for scripts/in-wine, which runs the
# program and the probe in that folder's prefix.
BUILD_DIR = os.path.realpath(os.environ.get("BUILD_DIR") or os.path.join(SOURCE_DIR, "build"))
os.environ["BUILD_DIR"] = BUILD_DIR
IN_WINE = os.path.join(SOURCE_DIR, "scripts", "in-wine")
WINE_ENV = os.path.join(SOURCE_DIR, "scripts", "wine-env")
TITLE = "Veltrin小说下载器V1.0"
PROGRAM = os.path.join(BUILD_DIR, "novel-downloader.exe")
PROBE = os.path.join(BUILD_DIR, "tests", "e2e", "window_probe.exe")
DESKTOP = os.path.join(os.environ["HOME"], "Desktop")
DOWNLOAD_FOLDER = os.path.join(DESKTOP, "小说下载目录")

# xdotool and ImageMagick act on whatever display DISPLAY names: none until
# require_test_environment names the tests' own.
os.environ.pop("DISPLAY", None)
os.environ.pop("XAUTHORITY", None)


def inside_build(path):
    real = os.path.realpath(path)
    return os.path.commonpath([real, BUILD_DIR]) == BUILD_DIR


def require_test_environment():
    """Ends the test run at once, having touched nothing, where the tests
    cannot run as scripts/test runs them: 32-bit code that runs only in
    scripts/test's namespace, a prefix not prepared, a desktop outside the
    build folder, or no display of the tests' own. Otherwise points DISPLAY
    at the tests' own display."""
    check = subprocess.run(["bash", "-c", 'source "$0" && require_test_environment && echo "$DISPLAY"', WINE_ENV],
                           stdout=subprocess.PIPE, text=True)
    if check.returncode != 0:
        sys.exit(1)
    if not inside_build(DESKTOP):
        sys.exit("test: the desktop %s is not inside the build folder %s; run the tests with scripts/test"
                 % (DESKTOP, BUILD_DIR))
    os.environ["DISPLAY"] = check.stdout.strip()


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
        self.process = subprocess.Popen([IN_WINE, PROGRAM], env=env,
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
            result = subprocess.run([IN_WINE, PROBE, TITLE, *args], capture_output=True, timeout=60)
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


def clear_folder(path):
    """Deletes what the folder holds; refuses, deleting nothing, when it
    does not lie inside the build folder."""
    if not inside_build(path):
        raise RuntimeError("refusing to clear %s: it is not inside the build folder %s; "
                           "run the tests with scripts/test" % (path, BUILD_DIR))
    for name in os.listdir(path) if os.path.isdir(path) else ():
        entry = os.path.join(path, name)
        if os.path.isdir(entry) and not os.path.islink(entry):
            shutil.rmtree(entry)
        else:
            os.remove(entry)


def fresh_download_folder():
    clear_folder(DOWNLOAD_FOLDER)
    if os.path.isdir(DOWNLOAD_FOLDER):
        os.rmdir(DOWNLOAD_FOLDER)


def fresh_desktop():
    """An empty desktop: no files or folders of earlier tests."""
    clear_folder(DESKTOP)


def configured_url(name):
    """An address compiled into the program, from the build's CMake cache."""
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    raise KeyError(name)


def configured_port(name):
    return int(configured_url(name).rsplit(":", 1)[1].strip("/"))


class ArchiveServer:
    """The demo archive server, on the port the program was built to use
    (the novel server's unless another address is named). It logs the path
    of every request it gets."""

    def __init__(self, pause=0.0, drop=(), chunk=None, url_name="NOVEL_SERVER_URL"):
        self.port = configured_port(url_name)
        script = os.path.join(SOURCE_DIR, "tools", "archive_server.py")
        # A server already there would answer in place of ours.
        assert not self._listening(), "port %d is in use" % self.port
        log_file, self.log = tempfile.mkstemp(prefix="requests-", suffix=".log", dir=BUILD_DIR)
        os.close(log_file)
        self.process = subprocess.Popen([sys.executable, script, "--port", str(self.port), "--pause", str(pause),
                                         "--log", self.log]
                                        + ["--chunk", str(chunk)] * (chunk is not None)
                                        + [arg for n in drop for arg in ("--drop", str(n))],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(self._listening, 20, "the archive server on port %d" % self.port)

    def _listening(self):
        with socket.socket() as s:
            return s.connect_ex(("127.0.0.1", self.port)) == 0

    def requests(self):
        """The paths requested so far, in the order they came."""
        with open(self.log) as log:
            return log.read().splitlines()

    def stop(self):
        self.process.kill()
        self.process.wait()
        if os.path.exists(self.log):
            os.remove(self.log)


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


# A row's name, read from the screen: the probe draws candidate texts as a
# row draws its name and the test compares them with a screenshot. A pixel
# differs when its darkest channel is off by more than NAME_TOLERANCE, which
# lets the pale odd-row background pass but no glyph stroke; selected rows
# (yellow) cannot be read.
NAME_TOLERANCE = 48


def _name_areas(program, row, texts):
    """The row's name area on the screen and each text drawn in it, as rows
    of darkest-channel values."""
    lines = program.probe("name", str(row), *texts).splitlines()
    row_x, row_y = (int(v) for v in lines[0].split("\t")[1:3])
    area_x, area_y, width, height = (int(v) for v in lines[1].split("\t")[1:])
    drawn = [[bytes.fromhex(line)[y * width:(y + 1) * width] for y in range(height)] for line in lines[2:]]
    left, top, _, _ = program.geometry()
    shot = program.screenshot(os.path.join(BUILD_DIR, "row_name.png"))
    picture = Picture(shot, left + row_x + area_x, top + row_y + area_y, width, height)
    screen = [bytes(min(picture.rgb(x, y)) for x in range(width)) for y in range(height)]
    return screen, drawn


def _differing(screen, drawn, columns):
    return sum(1 for y in range(len(screen)) for x in columns if abs(screen[y][x] - drawn[y][x]) > NAME_TOLERANCE)


def row_shows_name(program, row, name):
    screen, (drawn,) = _name_areas(program, row, [name])
    return _differing(screen, drawn, range(len(screen[0]))) == 0


def read_row_name(program, row, prefix, suffix, alphabet="0123456789", longest=12):
    """The characters between prefix and suffix in the row's name, read one
    at a time: each candidate next character is drawn after what is known
    and compared up to its own last stroke."""
    known = ""
    while len(known) <= longest:
        candidates = [prefix + known + c for c in alphabet]
        screen, drawn = _name_areas(program, row, [prefix + known + suffix] + candidates)
        width = len(screen[0])
        if _differing(screen, drawn[0], range(width)) == 0:
            return known
        scores = []
        for c, picture in zip(alphabet, drawn[1:]):
            inked = [x for x in range(width) if any(line[x] < 0xFF for line in picture)]
            # The next glyph on the screen may touch the candidate's last column.
            scores.append((_differing(screen, picture, range(inked[-1] if inked else 0)), c))
        scores.sort()
        if scores[0][0] or scores[1][0] == 0:
            raise AssertionError("row %d: not one candidate after %r matches: %s" % (row, prefix + known, scores))
        known += scores[0][1]
    raise AssertionError("row %d: no name %s...%s of up to %d characters" % (row, prefix, suffix, longest))


# The demo server, for the bodies it serves.
server_module = importlib.util.spec_from_file_location("archive_server", os.path.join(SOURCE_DIR, "tools", "archive_server.py"))
archive_server = importlib.util.module_from_spec(server_module)
server_module.loader.exec_module(archive_server)

# Places in the window's client area: where to click, where a text shows.
EDIT_COUNT = (90, 432)    # 编辑框1
EDIT_PERIOD = (296, 432)  # 编辑框2
START_BATCH = (161, 432)  # 按钮1
TIMED_BATCH = (392, 432)  # 按钮2
CLEAR_LIST = (480, 432)   # 按钮3
TIMED_CAPTION = (352, 416)
COUNT_TEXT = (64, 420)
RANDOM_FOLDER = os.path.join(DESKTOP, "新建文件夹")  # the timed batch's, never made by the program


def archive(n):
    return os.path.join(DOWNLOAD_FOLDER, "Veltrin_%d.rar" % n)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def complete(n):
    return read(archive(n)) == archive_server.archive_body(n)


def requested_archives(server):
    """The number texts of the archives requested so far."""
    return [m.group(1) for m in map(re.compile(r"/file/(.*)_1\.rar").fullmatch, server.requests()) if m]


def random_batch_saved(numbers):
    """{file name: number} once the archive of every number (texts, as
    requested) lies whole in the timed batch's folder, else None."""
    bodies = {archive_server.archive_body(int(n)): n for n in numbers}
    files = {name: read(os.path.join(RANDOM_FOLDER, name)) for name in os.listdir(RANDOM_FOLDER)}
    if len(files) != len(bodies) or any(body not in bodies for body in files.values()):
        return None
    return {name: bodies[body] for name, body in files.items()}


def stop_countdown(program):
    """Types 1 into 编辑框1, so that the count-down's next tick stops it. A
    tick between the select-all and the typing leaves its number behind the
    1: type again until the box reads 1."""
    def typed():
        type_into(program, *EDIT_COUNT, "1")
        return read_texts(program)[COUNT_TEXT] == "1"
    wait_for(typed, 60, "编辑框1 to read 1")


def clear_list(program):
    program.click(*CLEAR_LIST)
    wait_for(lambda: rows(program)[1] == 0, 30, "an empty list")


def run_timed_batch(program, server, period, least):
    """Runs the timed batch into its folder until it has made at least that
    many rows, stops it and returns the numbers requested, one per row."""
    os.makedirs(RANDOM_FOLDER, exist_ok=True)
    type_into(program, *EDIT_PERIOD, str(period))
    program.click(*TIMED_BATCH)
    wait_for(lambda: rows(program)[1] >= least, 60, "%d rows of the timed batch" % least)
    program.click(*TIMED_BATCH)
    wait_for(lambda: read_texts(program)[TIMED_CAPTION] == "定时", 30, "the timed batch to stop")
    count = rows(program)[1]

    def one_per_row():
        numbers = requested_archives(server)
        return numbers if len(numbers) == count else None
    return wait_for(one_per_row, 30, "one request per row")
