"""The buttons and timers start real downloads whose rows follow them."""
import importlib.util
import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

SOURCE_DIR = os.environ.get("NOVEL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
server_module = importlib.util.spec_from_file_location("archive_server", os.path.join(SOURCE_DIR, "tools", "archive_server.py"))
archive_server = importlib.util.module_from_spec(server_module)
server_module.loader.exec_module(archive_server)

EDIT_COUNT = (90, 432)    # 编辑框1
EDIT_PERIOD = (296, 432)  # 编辑框2
START_BATCH = (161, 432)  # 按钮1
TIMED_BATCH = (392, 432)  # 按钮2
CLEAR_LIST = (480, 432)   # 按钮3
PROMOTION = (388, 472)    # 超级按钮EX1
TIMED_CAPTION = (352, 416)
COUNT_TEXT = (64, 420)
RANDOM_FOLDER = os.path.join(harness.DESKTOP, "新建文件夹")  # the timed batch's, never made by the program
PRODUCT = "Pellary_v3.9.3.zip"


def archive(n):
    return os.path.join(harness.DOWNLOAD_FOLDER, "Veltrin_%d.rar" % n)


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
        harness.type_into(program, *EDIT_COUNT, "1")
        return harness.read_texts(program)[COUNT_TEXT] == "1"
    harness.wait_for(typed, 60, "编辑框1 to read 1")


def clear_list(program):
    program.click(*CLEAR_LIST)
    harness.wait_for(lambda: harness.rows(program)[1] == 0, 30, "an empty list")


def run_timed_batch(program, server, period, rows):
    """Runs the timed batch into its folder until it has made that many rows
    or more, stops it and returns the numbers requested, one per row."""
    os.makedirs(RANDOM_FOLDER, exist_ok=True)
    harness.type_into(program, *EDIT_PERIOD, str(period))
    program.click(*TIMED_BATCH)
    harness.wait_for(lambda: harness.rows(program)[1] >= rows, 60, "%d rows of the timed batch" % rows)
    program.click(*TIMED_BATCH)
    harness.wait_for(lambda: harness.read_texts(program)[TIMED_CAPTION] == "定时", 30, "the timed batch to stop")
    count = harness.rows(program)[1]

    def one_per_row():
        numbers = requested_archives(server)
        return numbers if len(numbers) == count else None
    return harness.wait_for(one_per_row, 30, "one request per row")


class DownloadTriggersTest(unittest.TestCase):
    def setUp(self):
        harness.fresh_desktop()
        self.server = harness.ArchiveServer()
        self.addCleanup(lambda: self.server.stop())
        self.program = harness.Program()
        self.addCleanup(self.program.stop)

    def test_countdown_batch_downloads_the_numbers_below(self):
        harness.type_into(self.program, *EDIT_COUNT, "9996")
        self.program.click(*START_BATCH)
        harness.wait_for(lambda: all(complete(n) for n in (9995, 9994, 9993)), 30, "three archives")
        self.assertGreaterEqual(harness.rows(self.program)[1], 3)
        stop_countdown(self.program)

    def test_countdown_from_two_downloads_one_and_stops(self):
        harness.type_into(self.program, *EDIT_COUNT, "2")
        self.program.click(*START_BATCH)
        harness.wait_for(lambda: complete(1), 30, "Veltrin_1.rar")
        time.sleep(2.5)  # two more ticks' time: the batch must have stopped
        self.assertEqual(1, harness.rows(self.program)[1])
        self.assertEqual("1", harness.read_texts(self.program)[COUNT_TEXT])
        self.assertEqual(["Veltrin_1.rar"], os.listdir(harness.DOWNLOAD_FOLDER))

    def test_timed_batch_toggles_and_ticks_only_while_running(self):
        harness.type_into(self.program, *EDIT_PERIOD, "300")
        # Each click turns the caption over; while it reads 停止 rows come.
        for caption in ("停止", "定时", "停止"):
            self.program.click(*TIMED_BATCH)
            harness.wait_for(lambda: harness.read_texts(self.program)[TIMED_CAPTION] == caption, 30,
                             "the caption " + caption)
            before = harness.rows(self.program)[1]
            if caption == "停止":
                harness.wait_for(lambda: harness.rows(self.program)[1] >= before + 2, 30, "two ticks")
            else:
                time.sleep(1.5)  # five periods: a stopped batch adds no row
                self.assertLessEqual(harness.rows(self.program)[1] - before, 1)  # a tick already under way
        self.program.click(*TIMED_BATCH)

    def test_clearing_the_list_keeps_downloads_going(self):
        self.server.stop()
        self.server = harness.ArchiveServer(pause=0.05)  # slow: the downloads outlive the clear
        harness.type_into(self.program, *EDIT_COUNT, "300")
        self.program.click(*START_BATCH)
        harness.wait_for(lambda: harness.rows(self.program)[1] >= 2, 30, "two rows")
        stop_countdown(self.program)
        clear_list(self.program)
        harness.wait_for(lambda: complete(299) and complete(298), 30, "the cleared downloads to finish")

    def test_promotion_saves_the_sibling_product_on_the_desktop(self):
        product_server = self.server
        if harness.configured_port("PRODUCT_SERVER_URL") != self.server.port:
            product_server = harness.ArchiveServer(url_name="PRODUCT_SERVER_URL")
            self.addCleanup(product_server.stop)
        self.program.click(*PROMOTION)
        harness.wait_for(lambda: read(os.path.join(harness.DESKTOP, PRODUCT)) == archive_server.product_body(),
                         30, "the product on the desktop")
        self.assertEqual(["/download/Plry_v3.9.3.zip"],
                         [path for path in product_server.requests() if path.startswith("/download/")])
        self.assertEqual(1, harness.rows(self.program)[1])
        self.assertTrue(harness.row_shows_name(self.program, 0, PRODUCT), "the row does not read " + PRODUCT)
        self.assertEqual([], os.listdir(harness.DOWNLOAD_FOLDER))  # on the desktop itself
        self.assertFalse(os.path.exists(RANDOM_FOLDER))

    def test_timed_batch_names_row_address_and_file_at_random(self):
        requested = run_timed_batch(self.program, self.server, 1500, 1)
        saved = harness.wait_for(lambda: random_batch_saved(requested), 30, "the archives in 新建文件夹")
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
