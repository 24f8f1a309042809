"""The buttons and timers start real downloads whose rows follow them."""
import importlib.util
import os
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
TIMED_CAPTION = (352, 416)
COUNT_TEXT = (64, 420)


def archive(n):
    return os.path.join(harness.DOWNLOAD_FOLDER, "Veltrin_%d.rar" % n)


def complete(n):
    path = archive(n)
    if not os.path.exists(path):
        return False
    with open(path, "rb") as f:
        return f.read() == archive_server.archive_body(n)


class DownloadTriggersTest(unittest.TestCase):
    def setUp(self):
        harness.fresh_download_folder()
        self.server = harness.ArchiveServer()
        self.addCleanup(lambda: self.server.stop())
        self.program = harness.Program()
        self.addCleanup(self.program.stop)

    def test_countdown_batch_downloads_the_numbers_below(self):
        harness.type_into(self.program, *EDIT_COUNT, "9996")
        self.program.click(*START_BATCH)
        harness.wait_for(lambda: all(complete(n) for n in (9995, 9994, 9993)), 8, "three archives")
        self.assertGreaterEqual(harness.rows(self.program)[1], 3)
        harness.type_into(self.program, *EDIT_COUNT, "1")  # stops the batch at its next tick

    def test_countdown_from_two_downloads_one_and_stops(self):
        harness.type_into(self.program, *EDIT_COUNT, "2")
        self.program.click(*START_BATCH)
        harness.wait_for(lambda: complete(1), 8, "Veltrin_1.rar")
        time.sleep(2.5)  # two more ticks' time: the batch must have stopped
        self.assertEqual(1, harness.rows(self.program)[1])
        self.assertEqual("1", harness.read_texts(self.program)[COUNT_TEXT])
        self.assertEqual(["Veltrin_1.rar"], os.listdir(harness.DOWNLOAD_FOLDER))

    def test_timed_batch_toggles_and_ticks_only_while_running(self):
        harness.type_into(self.program, *EDIT_PERIOD, "300")
        captions = []
        counts = []
        for _ in range(3):
            self.program.click(*TIMED_BATCH)
            time.sleep(0.3)
            captions.append(harness.read_texts(self.program)[TIMED_CAPTION])
            before = harness.rows(self.program)[1]
            time.sleep(1.5)
            counts.append(harness.rows(self.program)[1] - before)
        self.program.click(*TIMED_BATCH)
        self.assertEqual(["停止", "定时", "停止"], captions)
        self.assertGreaterEqual(counts[0], 2)
        self.assertLessEqual(counts[1], 1)  # at most a tick already under way
        self.assertGreaterEqual(counts[2], 2)

    def test_clearing_the_list_keeps_downloads_going(self):
        self.server.stop()
        self.server = harness.ArchiveServer(pause=0.05)  # slow: the downloads outlive the clear
        harness.type_into(self.program, *EDIT_COUNT, "300")
        self.program.click(*START_BATCH)
        harness.wait_for(lambda: harness.rows(self.program)[1] >= 2, 8, "two rows")
        harness.type_into(self.program, *EDIT_COUNT, "1")
        self.program.click(*CLEAR_LIST)
        self.assertEqual(0, harness.rows(self.program)[1])
        harness.wait_for(lambda: complete(299) and complete(298), 30, "the cleared downloads to finish")


if __name__ == "__main__":
    unittest.main(verbosity=2)
