"""The harness clears folders only inside the build folder: started with a
home outside it, it refuses to clear that home's desktop and deletes
nothing. Wine and the harness find the tests' own display, never the one
that the caller's DISPLAY names."""
import importlib
import os
import signal
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402


class ClearingOutsideTheBuildTest(unittest.TestCase):
    def test_a_desktop_outside_the_build_keeps_its_files(self):
        with tempfile.TemporaryDirectory() as home:
            desktop = os.path.join(home, "Desktop")
            os.makedirs(os.path.join(desktop, "小说下载目录"))
            kept = [os.path.join(desktop, "notes.txt"), os.path.join(desktop, "小说下载目录", "Veltrin_1.rar")]
            for path in kept:
                with open(path, "w") as f:
                    f.write("a person's file")
            with mock.patch.dict(os.environ, {"HOME": home}):
                outside = importlib.reload(harness)
            try:
                self.assertEqual(desktop, outside.DESKTOP)
                for clear in (outside.fresh_desktop, outside.fresh_download_folder):
                    with self.assertRaisesRegex(RuntimeError, "not inside the build folder"):
                        clear()
                for path in kept:
                    self.assertTrue(os.path.isfile(path), path)
                with self.assertRaises(SystemExit):
                    outside.require_test_environment()
                for path in kept:
                    self.assertTrue(os.path.isfile(path), path)
            finally:
                importlib.reload(harness)

    def test_a_desktop_inside_the_build_is_cleared(self):
        with tempfile.TemporaryDirectory(dir=harness.BUILD_DIR) as desktop:
            os.makedirs(os.path.join(desktop, "folder"))
            open(os.path.join(desktop, "file"), "w").close()
            harness.clear_folder(desktop)
            self.assertEqual([], os.listdir(desktop))


WINE_ENV = harness.WINE_ENV
PERSONS_DISPLAY = ":4242"  # what a person's shell would hand down


def wine_env(build, script, timeout=None):
    """Runs a bash script with scripts/wine-env sourced, for a build folder,
    from a shell whose DISPLAY is a person's; returns its exit code and
    output."""
    result = subprocess.run(["bash", "-c", 'source "$0" && ' + script, WINE_ENV],
                            env=dict(os.environ, BUILD_DIR=build, DISPLAY=PERSONS_DISPLAY),
                            capture_output=True, text=True, timeout=timeout)
    return result.returncode, result.stdout.strip()


class TestDisplayTest(unittest.TestCase):
    def test_only_a_running_xvfb_of_the_tests_is_used(self):
        with tempfile.TemporaryDirectory(dir=harness.BUILD_DIR) as build:
            code, started = wine_env(build, 'start_xvfb && echo "$DISPLAY $XVFB_PID"')
            self.assertEqual(0, code)
            display, pid = started.split()
            self.assertNotEqual(PERSONS_DISPLAY, display)
            try:
                cases = [
                    ("no display recorded", None, None),
                    ("a display that no Xvfb holds", PERSONS_DISPLAY, os.getpid()),
                    ("the display held by another process", display, os.getpid()),
                    ("the tests' own Xvfb", display, pid),
                ]
                for what, recorded, owner in cases:
                    with self.subTest(what):
                        record = os.path.join(build, "test-display")
                        if recorded is None:
                            if os.path.exists(record):
                                os.remove(record)
                        else:
                            with open(record, "w") as f:
                                f.write("%s %s\n" % (recorded, owner))
                        code, named = wine_env(build, 'use_test_display; echo "$? ${DISPLAY-none}"')
                        expected = "0 " + display if owner == pid else "1 none"
                        self.assertEqual(expected, named)
            finally:
                wine_env(build, 'XVFB_PID=%s stop_xvfb' % pid)
                self.assertEqual((1, ""), wine_env(build, 'running %s' % pid))

    def test_starts_at_the_same_moment_each_own_a_display(self):
        # Starts that look for a free number at one moment pick the same one;
        # only one of their servers keeps it, and the others must go on to
        # another number rather than take the winner's display for theirs.
        with tempfile.TemporaryDirectory(dir=harness.BUILD_DIR) as build:
            go = os.path.join(build, "go")
            script = ('source "$0" && touch "$1.$$" && until [ -e "$1" ]; do sleep 0.01; done && '
                      'start_xvfb && echo "$DISPLAY $XVFB_PID"')
            for round in range(5):
                starts, started = [], []
                try:
                    for _ in range(4):
                        starts.append(subprocess.Popen(
                            ["bash", "-c", script, WINE_ENV, go], stdout=subprocess.PIPE, text=True,
                            env=dict(os.environ, BUILD_DIR=build, DISPLAY=PERSONS_DISPLAY)))
                    harness.wait_for(lambda: sum(n.startswith("go.") for n in os.listdir(build)) == len(starts),
                                     30, "the starts to be ready")
                    open(go, "w").close()
                    for start in starts:
                        output, _ = start.communicate(timeout=120)
                        self.assertEqual(0, start.returncode, "round %d" % round)
                        display, pid = output.split()
                        started.append((display, pid))
                    for display, pid in started:
                        with open("/tmp/.X%s-lock" % display.lstrip(":")) as lock:
                            self.assertEqual(pid, lock.read().strip(), "round %d: %s" % (round, started))
                    self.assertEqual(len(started), len({display for display, _ in started}),
                                     "round %d: %s" % (round, started))
                finally:
                    for start in starts:
                        if start.poll() is None:
                            start.kill()
                            start.wait()
                    for _, pid in started:
                        wine_env(build, 'XVFB_PID=%s stop_xvfb' % pid)
                    for name in os.listdir(build):
                        if name.startswith("go"):
                            os.remove(os.path.join(build, name))

    def test_a_stopped_xvfb_is_stopped_in_a_few_seconds(self):
        with tempfile.TemporaryDirectory(dir=harness.BUILD_DIR) as build:
            code, started = wine_env(build, 'start_xvfb && echo "$XVFB_PID"')
            self.assertEqual(0, code)
            pid = int(started)
            try:
                os.kill(pid, signal.SIGSTOP)
                self.assertEqual((0, ""), wine_env(build, 'XVFB_PID=%d stop_xvfb' % pid, timeout=60))
                self.assertEqual((1, ""), wine_env(build, 'running %d' % pid))
            finally:
                if wine_env(build, 'running %d' % pid)[0] == 0:
                    os.kill(pid, signal.SIGKILL)


if __name__ == "__main__":
    unittest.main(verbosity=2)
