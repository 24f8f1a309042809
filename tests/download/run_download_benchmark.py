"""Runs the download facility's benchmark with a test server of its own.

Usage: BUILD_DIR=<build folder> python3 tests/download/run_download_benchmark.py
(after building the target download_benchmark). Prints the time of a
256 MiB download through StartDownload against a bare WinHttpReadData loop,
and the process's peak working set for a 16 MiB and a 256 MiB body.
"""

import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
from http_test_server import TestServer  # noqa: E402

root = os.path.dirname(os.path.dirname(here))
build = os.path.abspath(os.environ.get("BUILD_DIR", os.path.join(root, "build")))
program = os.path.join(build, "tests", "download", "download_benchmark.exe")
runner = os.path.join(root, "scripts", "in-wine")
MIB = 1024 * 1024


def run(server, *arguments):
    env = dict(os.environ, BUILD_DIR=build, DOWNLOAD_TEST_SERVER="http://127.0.0.1:%d" % server.port)
    # WinHTTP and files only: no display.
    subprocess.run([runner, "--no-display", program] + [str(a) for a in arguments], env=env, check=True)


def main():
    if not os.path.exists(program):
        sys.exit("build the target download_benchmark first: %s is missing" % program)
    # The project's Wine prefix, made as the test run makes it.
    subprocess.run(["bash", "-c", 'source "$0/scripts/wine-env" && prepare_prefix', root],
                   env=dict(os.environ, BUILD_DIR=build), check=True)
    server = TestServer().start()
    try:
        run(server, "compare", 256 * MIB)
        for size in (16 * MIB, 256 * MIB):
            run(server, "peak", size)
    finally:
        server.stop()


if __name__ == "__main__":
    main()
