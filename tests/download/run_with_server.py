"""Runs one test program under Wine with the test HTTP server running.

Usage: run_with_server.py <wine runner> <program> [arguments...]
The program finds the server's address in DOWNLOAD_TEST_SERVER
(http://127.0.0.1:<port>) and a port that nothing listens on in
DOWNLOAD_TEST_DEAD_PORT. The server lives exactly as long as the program.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from http_test_server import TestServer, unused_port  # noqa: E402


def main():
    runner, program, arguments = sys.argv[1], sys.argv[2], sys.argv[3:]
    server = TestServer().start()
    try:
        env = dict(os.environ)
        env["DOWNLOAD_TEST_SERVER"] = "http://127.0.0.1:%d" % server.port
        env["DOWNLOAD_TEST_DEAD_PORT"] = str(unused_port())
        return subprocess.call([runner, program] + arguments, env=env)
    finally:
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
