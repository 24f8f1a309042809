#!/usr/bin/env python3
"""Serves every GET with a body of --bytes bytes and its Content-Length, sent
slowly in small pieces, to keep many downloads running at once.

With --hold SECONDS every download gets its headers and a first piece, then
waits until no new download has arrived for SECONDS; then all are finished at
once. So every download the program could start is open at the same moment,
and the server prints how many were open at most. A held download gets a byte
every two seconds, so that the client's receive timeout does not end it."""
import argparse
import http.server
import signal
import socketserver
import sys
import threading
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    body_bytes = 204800
    piece = 4096
    pause = 0.02
    hold = 0.0

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", str(self.body_bytes))
        self.end_headers()
        sent = 0
        try:
            if self.hold:
                # More than one read of the client's (5120 bytes), so that
                # the first read returns and the download reports.
                sent = min(2 * self.piece, self.body_bytes)
                self.wfile.write(b"x" * sent)
                self.wfile.flush()
                held.arrive()
                try:
                    while not held.released.wait(2) and sent < self.body_bytes:
                        self.wfile.write(b"x")
                        self.wfile.flush()
                        sent += 1
                finally:
                    held.leave()
            while sent < self.body_bytes:
                size = min(self.piece, self.body_bytes - sent)
                self.wfile.write(b"x" * size)
                self.wfile.flush()
                sent += size
                time.sleep(self.pause)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def log_message(self, format, *args):
        pass


class Held:
    """Counts the downloads open and releases them all once no new one has
    come for `quiet` seconds."""

    def __init__(self):
        self.quiet = 0.0
        self.open = 0
        self.most = 0
        self.last_arrival = time.monotonic()
        self.released = threading.Event()
        self.lock = threading.Lock()
        self.reported = False

    def arrive(self):
        with self.lock:
            self.open += 1
            self.most = max(self.most, self.open)
            self.last_arrival = time.monotonic()

    def leave(self):
        with self.lock:
            self.open -= 1

    def watch(self):
        while True:
            time.sleep(0.5)
            with self.lock:
                if self.most and time.monotonic() - self.last_arrival > self.quiet:
                    self.report()
                    self.released.set()
                    return

    def report(self):
        if not self.reported:
            self.reported = True
            print("server: downloads open at once, most: %d (open now: %d)" % (self.most, self.open), flush=True)


held = Held()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    request_queue_size = 4096


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--bytes", type=int, default=204800)
    parser.add_argument("--hold", type=float, default=0.0)
    args = parser.parse_args()
    Handler.body_bytes = args.bytes
    Handler.hold = args.hold
    if args.hold:
        held.quiet = args.hold
        threading.Thread(target=held.watch, daemon=True).start()
        # A client that died before the release still gets its figure.
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(held.report()))
    with Server(("127.0.0.1", args.port), Handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
