"""Rows as a user sees them after real downloads: finished rows with full
bars and their texts, and a download cut short with its partial bar."""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
from download_triggers_test import EDIT_COUNT, START_BATCH, archive, archive_server, complete  # noqa: E402

LIST_LEFT, LIST_TOP = 2, 41  # the list's client area in the window: inside its 1-pixel edge
BAR_FILL = (0xBE, 0xCD, 0x10)
WHITE = (0xFF, 0xFF, 0xFF)


def close(color, expected, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(color, expected))


class DownloadRowsTest(unittest.TestCase):
    def setUp(self):
        harness.fresh_download_folder()
        self.server = harness.ArchiveServer(drop=[9995])
        self.addCleanup(lambda: self.server.stop())
        self.program = harness.Program()
        self.addCleanup(self.program.stop)

    def test_rows_show_finished_and_cut_short_downloads(self):
        harness.type_into(self.program, *EDIT_COUNT, "9997")
        self.program.click(*START_BATCH)
        harness.wait_for(lambda: complete(9996) and complete(9994), 10, "two whole archives")
        harness.type_into(self.program, *EDIT_COUNT, "1")
        partial = len(archive_server.archive_body(9995)) * 40 // 100
        harness.wait_for(lambda: os.path.exists(archive(9995)) and os.path.getsize(archive(9995)) == partial,
                         10, "the partial archive")
        time.sleep(1.0)

        left, top, width, height = self.program.geometry()
        shot = self.program.screenshot(os.path.join(harness.BUILD_DIR, "download_rows.png"))
        picture = harness.Picture(shot, left, top, width, height)

        def row_pixel(row, x, y):
            return picture.rgb(LIST_LEFT + x, LIST_TOP + 40 * row + y)

        # Rows 0 and 2 finished: the bar is filled to its end. Row 1 was cut
        # off at 40 %: filled to x = 312 + 45, white beyond.
        for row in (0, 2):
            self.assertTrue(close(row_pixel(row, 428, 12), BAR_FILL), (row, row_pixel(row, 428, 12)))
        self.assertTrue(close(row_pixel(1, 340, 12), BAR_FILL), row_pixel(1, 340, 12))
        self.assertFalse(close(row_pixel(1, 400, 12), BAR_FILL), row_pixel(1, 400, 12))
        # Every row carries its name in dark text and its size in grey.
        for row in range(3):
            dark = sum(1 for x in range(52, 200) for y in range(6, 19) if max(row_pixel(row, x, y)) < 0x50)
            grey = sum(1 for x in range(310, 420) for y in range(22, 35) if 0x70 <= min(row_pixel(row, x, y)) <= 0x98)
            self.assertGreater(dark, 10, row)
            self.assertGreater(grey, 5, row)
        if os.environ.get("NOVEL_KEEP_SCREENSHOT"):
            shutil.copy(shot, os.environ["NOVEL_KEEP_SCREENSHOT"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
