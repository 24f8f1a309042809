"""Rows as a user sees them after real downloads: finished rows with full
bars and their texts, a download cut short with its partial bar, and the
rows of downloads started after the list was emptied."""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402


def setUpModule():
    harness.require_test_environment()


LIST_LEFT, LIST_TOP = 2, 41  # the list's client area in the window: inside its 1-pixel edge
BAR_FILL = (0xBE, 0xCD, 0x10)
WHITE = (0xFF, 0xFF, 0xFF)


def close(color, expected, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(color, expected))


def row_pixels(program, name):
    """A screenshot of the list: a function of row, x and y in the row."""
    left, top, width, height = program.geometry()
    picture = harness.Picture(program.screenshot(os.path.join(harness.BUILD_DIR, name)), left, top, width, height)
    return lambda row, x, y: picture.rgb(LIST_LEFT + x, LIST_TOP + 40 * row + y)


class DownloadRowsTest(unittest.TestCase):
    def setUp(self):
        harness.fresh_desktop()
        self.server = harness.ArchiveServer(drop=[9995])
        self.addCleanup(lambda: self.server.stop())
        self.program = harness.Program()
        self.addCleanup(self.program.stop)

    def test_rows_show_finished_and_cut_short_downloads(self):
        harness.type_into(self.program, *harness.EDIT_COUNT, "9997")
        self.program.click(*harness.START_BATCH)
        harness.wait_for(lambda: harness.complete(9996) and harness.complete(9994), 30, "two whole archives")
        harness.stop_countdown(self.program)
        partial = len(harness.archive_server.archive_body(9995)) * 40 // 100
        harness.wait_for(lambda: os.path.exists(harness.archive(9995)) and os.path.getsize(harness.archive(9995)) == partial,
                         30, "the partial archive")

        # The rows are drawn once their final reports reach the window.
        def final_bars():
            row_pixel = row_pixels(self.program, "download_rows.png")
            drawn = all(close(row_pixel(row, 428, 12), BAR_FILL) for row in (0, 2))
            return row_pixel if drawn and close(row_pixel(1, 340, 12), BAR_FILL) else None
        row_pixel = harness.wait_for(final_bars, 30, "the rows' final bars")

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
            shutil.copy(os.path.join(harness.BUILD_DIR, "download_rows.png"), os.environ["NOVEL_KEEP_SCREENSHOT"])

    def test_rows_after_clearing_show_the_new_downloads(self):
        self.server.stop()
        # Slow bodies: the cleared downloads still report while the new rows come.
        self.server = harness.ArchiveServer(chunk=4096, pause=0.1)
        cleared = harness.run_timed_batch(self.program, self.server, 300, 2)
        harness.clear_list(self.program)

        harness.type_into(self.program, *harness.EDIT_COUNT, "4")  # 3, 2 and 1, then the batch stops by itself
        self.program.click(*harness.START_BATCH)
        harness.wait_for(lambda: all(harness.complete(n) for n in (3, 2, 1)), 60, "the new archives")
        harness.wait_for(lambda: harness.random_batch_saved(cleared), 60, "the cleared downloads to end")

        def full_bars():
            row_pixel = row_pixels(self.program, "rows_after_clearing.png")
            return all(close(row_pixel(row, 428, 12), BAR_FILL) for row in range(3))
        harness.wait_for(full_bars, 30, "full bars in the new rows")
        self.assertEqual(3, harness.rows(self.program)[1])
        for row, n in enumerate((3, 2, 1)):
            self.assertTrue(harness.row_shows_name(self.program, row, "Veltrin_%d.rar" % n),
                            "row %d does not read Veltrin_%d.rar" % (row, n))


if __name__ == "__main__":
    unittest.main(verbosity=2)
