"""The harness clears folders only inside the build folder: started with a
home outside it, it refuses to clear that home's desktop and deletes
nothing."""
import importlib
import os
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
