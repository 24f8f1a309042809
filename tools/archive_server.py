#!/usr/bin/env python3
"""A small novel archive server for trying the program out, on 127.0.0.1.

  /file/<n>_1.rar              an archive made from n: tens to hundreds of KB
  /download/Plry_v3.9.3.zip    the sibling product
  /share/                      a small page

Every body is sent with its "Content-Length", in pieces, so that the rows of
the program fill up visibly; --drop N makes archive N stop after 40 % of its
body and close the connection; --chunk and --pause set how slowly bodies
come; --log FILE appends the path of every request to FILE, one a line.
Standard library only.
"""
import argparse
import hashlib
import http.server
import re
import socketserver
import time

SHARE_PAGE = """<!doctype html><html><head><meta charset="utf-8"><title>Pellary</title></head>
<body><h1>Pellary v3.9.3</h1><p>Demo share page of the local archive server.</p></body></html>
""".encode("utf-8")


SMALLEST_ARCHIVE = 20 * 1024


def archive_body(number):
    """Bytes derived from the number alone, so every download of n is equal."""
    size = SMALLEST_ARCHIVE + (abs(number) * 7919) % (300 * 1024)
    seed = hashlib.sha256(str(number).encode()).digest()
    block = (seed * (4096 // len(seed) + 1))[:4096]
    return (block * (size // len(block) + 1))[:size]


def product_body():
    return archive_body(393939)[:150 * 1024]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    chunk = 16 * 1024
    pause = 0.02
    dropped = set()
    log = None

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if self.log:
            with open(self.log, "a") as log:
                log.write(path + "\n")
        match = re.fullmatch(r"/file/(-?\d+)_1\.rar", path)
        if match:
            number = int(match.group(1))
            body = archive_body(number)
            self.send_body(body, "application/octet-stream",
                           stop_at=len(body) * 40 // 100 if number in self.dropped else None)
        elif path == "/download/Plry_v3.9.3.zip":
            self.send_body(product_body(), "application/zip")
        elif path in ("/share", "/share/"):
            self.send_body(SHARE_PAGE, "text/html; charset=utf-8")
        else:
            self.send_body(b"not found\n", "text/plain", status=404)

    def send_body(self, body, content_type, status=200, stop_at=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        end = len(body) if stop_at is None else stop_at
        if stop_at is not None:
            self.close_connection = True
        try:
            for start in range(0, end, self.chunk):
                self.wfile.write(body[start:min(start + self.chunk, end)])
                self.wfile.flush()
                time.sleep(self.pause)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def log_message(self, format, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 128  # many downloads may start at once


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--chunk", type=int, default=16 * 1024, help="bytes of a piece of a body")
    parser.add_argument("--pause", type=float, default=0.02, help="seconds between pieces")
    parser.add_argument("--drop", type=int, action="append", default=[], help="archive cut off at 40 %%")
    parser.add_argument("--log", help="file that gets the path of every request")
    args = parser.parse_args()
    Handler.chunk = args.chunk
    Handler.pause = args.pause
    Handler.log = args.log
    Handler.dropped = set(args.drop)
    with Server(("127.0.0.1", args.port), Handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
