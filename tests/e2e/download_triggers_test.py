"""The buttons and timers start real downloads whose rows follow them."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402


def setUpModule():
    harness.require_test_environment()


PROMOTION = (388, 472)    # 超级按钮EX1
PRODUCT = "Pellary_v3.9.3.zip"


class DownloadTriggersTest(unittest.TestCase):
    def setUp(self):
        harness.fresh_desktop()
        self.server = harness.ArchiveServer()
        self.addCleanup(lambda: self.server.stop())
        self.program = harness.Program()
        self.addCleanup(self.program.stop)

    def test_countdown_batch_downloads_the_numbers_below(self):
        harness.type_into(self.program, *harness.EDIT_COUNT, "9996")
        self.program.click(*harness.START_BATCH)
        harness.wait_for(lambda: all(harness.complete(n) for n in (9995, 9994, 9993)), 30, "three archives")
        self.assertGreaterEqual(harness.rows(self.program)[1], 3)
        harness.stop_countdown(self.program)

    def test_countdown_from_two_downloads_one_and_stops(self):
        harness.type_into(self.program, *harness.EDIT_COUNT, "2")
        self.program.click(*harness.START_BATCH)
        harness.wait_for(lambda: harness.complete(1), 30, "Veltrin_1.rar")
        time.sleep(2.5)  # two more ticks' time: the batch must have stopped
        self.assertEqual(1, harness.rows(self.program)[1])
        self.assertEqual("1", harness.read_texts(self.program)[harness.COUNT_TEXT])
        self.assertEqual(["Veltrin_1.rar"], os.listdir(harness.DOWNLOAD_FOLDER))

    def test_timed_batch_toggles_and_ticks_only_while_running(self):
        harness.type_into(self.program, *harness.EDIT_PERIOD, "300")
        # Each click turns the caption over; while it reads 停止 rows come.
        for caption in ("停止", "定时", "停止"):
            self.program.click(*harness.TIMED_BATCH)
            harness.wait_for(lambda: harness.read_texts(self.program)[harness.TIMED_CAPTION] == caption, 30,
                             "the caption " + caption)
            before = harness.rows(self.program)[1]
            if caption == "停止":
                harness.wait_for(lambda: harness.rows(self.program)[1] >= before + 2, 30, "two ticks")
            else:
                time.sleep(1.5)  # five periods: a stopped batch adds no row
                self.assertLessEqual(harness.rows(self.program)[1] - before, 1)  # a tick already under way
        self.program.click(*harness.TIMED_BATCH)

    def test_clearing_the_list_keeps_downloads_going(self):
        self.server.stop()
        self.server = harness.ArchiveServer(pause=0.05)  # slow: the downloads outlive the clear
        harness.type_into(self.program, *harness.EDIT_COUNT, "300")
        self.program.click(*harness.START_BATCH)
        harness.wait_for(lambda: harness.rows(self.program)[1] >= 2, 30, "two rows")
        harness.stop_countdown(self.program)
        harness.clear_list(self.program)
        harness.wait_for(lambda: harness.complete(299) and harness.complete(298), 30, "the cleared downloads to finish")

    def test_promotion_saves_the_sibling_product_on_the_desktop(self):
        product_server = self.server
        if harness.configured_port("PRODUCT_SERVER_URL") != self.server.port:
            product_server = harness.ArchiveServer(url_name="PRODUCT_SERVER_URL")
            self.addCleanup(product_server.stop)
        self.program.click(*PROMOTION)
        harness.wait_for(lambda: harness.read(os.path.join(harness.DESKTOP, PRODUCT)) == harness.archive_server.product_body(),
                         30, "the product on the desktop")
        self.assertEqual(["/download/Plry_v3.9.3.zip"],
                         [path for path in product_server.requests() if path.startswith("/download/")])
        self.assertEqual(1, harness.rows(self.program)[1])
        self.assertTrue(harness.row_shows_name(self.program, 0, PRODUCT), "the row does not read " + PRODUCT)
        self.assertEqual([], os.listdir(harness.DOWNLOAD_FOLDER))  # on the desktop itself
        self.assertFalse(os.path.exists(harness.RANDOM_FOLDER))

    def test_timed_batch_names_row_address_and_file_at_random(self):
        requested = harness.run_timed_batch(self.program, self.server, 1500, 1)
        saved = harness.wait_for(lambda: harness.random_batch_saved(requested), 30, "the archives in 新建文件夹")
        self.assertEqual(len(requested), len(saved))
        for r1 in requested:
            self.assertRegex(r1, r"^[1-9][0-9]*$")
            self.assertLessEqual(int(r1), 9999999)
        for name in saved:
            self.assertRegex(name, r"^[1-9][0-9]*\.rar$")
            self.assertLessEqual(int(name[:-4]), 99999)
        # The first row's name; its address came first, its file holds that archive.
        r3 = harness.read_row_name(self.program, 0, "Veltrin_", ".rar")
        self.assertRegex(r3, r"^[1-9][0-9]*$")
        self.assertLessEqual(int(r3), 999999)
        r1 = requested[0]
        r2 = next(name[:-4] for name, number in saved.items() if number == r1)
        self.assertFalse(r1 == r2 == r3, "one draw for all three numbers")


if __name__ == "__main__":
    unittest.main(verbosity=2)
