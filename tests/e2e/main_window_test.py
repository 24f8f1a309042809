"""The main window as a user sees it: title, place, size, every control's
text and place, the download folder, and Esc, also while downloads run."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402


def setUpModule():
    harness.require_test_environment()


# class, text, x, y, width, height (client coordinates of the window)
EXPECTED_CONTROLS = [
    ("Edit", None, 0, 456, 264, 32),  # the credit line
    ("NovelSuperbuttonEx", None, 248, 456, 280, 32),
    ("Edit", "9999", 64, 420, 56, 24),
    ("Edit", "1000", 272, 420, 48, 24),
    ("NovelButtonEx", "全部删除", 440, 416, 80, 32),
    ("NovelLabelEx", "定时循环：      秒", 208, 416, 144, 32),
    ("NovelButtonEx", "定时下载", 352, 416, 80, 32),
    ("ListBox", "", 1, 40, 527, 368),
    ("NovelLabelEx", "下载本数：", 0, 416, 120, 32),
    ("NovelButtonEx", "一键下载", 122, 416, 78, 32),
    ("NovelMinutesboxEx", "", 0, 408, 528, 48),
    ("NovelLabelEx", "Veltrin小说批量下载工具", 112, 0, 280, 48),
]


class MainWindowTest(unittest.TestCase):
    def setUp(self):
        harness.fresh_download_folder()
        self.program = harness.Program()
        self.addCleanup(self.program.stop)

    def test_window_as_the_user_sees_it(self):
        self.assertEqual((696, 295, 527, 489), self.program.geometry())
        records = self.program.controls()
        window = records["window"][0]
        self.assertEqual(harness.TITLE, window["text"])
        children = [(c["cls"], c["text"], c["x"], c["y"], c["width"], c["height"])
                    for c in records["child"]]
        for cls, text, x, y, width, height in EXPECTED_CONTROLS:
            matches = [c for c in children if c[0] == cls and c[2:] == (x, y, width, height)
                       and (text is None or c[1] == text)]
            self.assertEqual(1, len(matches), (cls, text, x, y, children))
        self.assertEqual(len(EXPECTED_CONTROLS), len(children))
        self.assertTrue(all(c["visible"] for c in records["child"]))
        self.assertTrue(os.path.isdir(harness.DOWNLOAD_FOLDER))
        self.assertEqual("-1 0", self.program.probe("select").strip())
        self.program.screenshot(os.path.join(harness.BUILD_DIR, "main_window.png"))

    def test_escape_closes_but_not_with_shift(self):
        self.program.click(90, 432)  # into 编辑框1
        self.program.key("shift+Escape")
        self.program.key("ctrl+Escape")
        self.program.key("F1")
        self.program.key("Return")
        harness.time.sleep(1.5)
        self.assertTrue(self.program.running())
        self.program.key("Escape")
        self.assertEqual(0, self.program.wait_exit(30))

    def test_close_box_ends_the_program(self):
        self.program.click(527 - 15, 15)
        self.assertEqual(0, self.program.wait_exit(30))


class ExistingFolderTest(unittest.TestCase):
    def test_existing_download_folder_is_no_error(self):
        os.makedirs(harness.DOWNLOAD_FOLDER, exist_ok=True)
        marker = os.path.join(harness.DOWNLOAD_FOLDER, "kept.txt")
        with open(marker, "w") as f:
            f.write("kept")
        program = harness.Program()
        try:
            self.assertTrue(program.controls()["window"][0]["visible"])
            # No error box of any kind.
            self.assertIsNone(harness.xdotool("search", "--name", "错误"))
            self.assertTrue(os.path.exists(marker))
        finally:
            program.stop()


class CloseWhileDownloadingTest(unittest.TestCase):
    def setUp(self):
        harness.fresh_desktop()
        # 128 bytes a second: every archive takes minutes.
        self.server = harness.ArchiveServer(chunk=256, pause=2.0)
        self.addCleanup(self.server.stop)
        self.program = harness.Program()
        self.addCleanup(self.program.stop)

    def test_escape_ends_at_once_while_fifty_downloads_run(self):
        harness.run_timed_batch(self.program, self.server, 20, 50)
        self.program.key("Escape")
        try:
            self.assertEqual(0, self.program.wait_exit(30))
        except subprocess.TimeoutExpired:
            self.fail("still running 30 s after Esc")
        # The downloads were under way and were abandoned.
        sizes = [os.path.getsize(os.path.join(harness.RANDOM_FOLDER, name)) for name in os.listdir(harness.RANDOM_FOLDER)]
        self.assertTrue(sizes)
        self.assertLess(max(sizes), harness.archive_server.SMALLEST_ARCHIVE)


if __name__ == "__main__":
    unittest.main(verbosity=2)
