#!/usr/bin/env python3
"""Serves every GET with a body of --bytes bytes and its Content-Length, sent
slowly in small pieces, to keep many downloads running at once."""
import argparse
import http.server
import socketserver
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    body_bytes = 204800
    piece = 4096
    pause = 0.02

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", str(self.body_bytes))
        self.end_headers()
        sent = 0
        try:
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


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    request_queue_size = 512


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--bytes", type=int, default=204800)
    args = parser.parse_args()
    Handler.body_bytes = args.bytes
    with Server(("127.0.0.1", args.port), Handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
