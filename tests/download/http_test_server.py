"""A small HTTP/1.1 server on 127.0.0.1 for the download facility's tests.

It answers each connection once and closes it. Bodies are a fixed byte
pattern (pattern_byte below; the tests compute the same bytes), so that a
saved file can be checked byte for byte. Routes:

  /body/<n>                      200, Content-Length n, n pattern bytes
  /status/<code>/<n>             the status code, Content-Length n, n pattern bytes
  /chunked/<n>                   200, chunked, n pattern bytes, no Content-Length
  /drop/<announced>/<sent>       Content-Length announced, sent bytes, then the connection drops
  /slow/<n>/<pieces>/<delay_ms>  Content-Length n, the body in pieces with a pause before each
  /longer-body/<announced>/<n>/<delay_ms>
                                 n pattern bytes, chunked in four pieces with a pause before
                                 each, that also announce Content-Length announced
  /respond?status=..&line=..&pattern=n&text=..
                                 status line and raw header lines exactly as given (nothing
                                 added), then n pattern bytes or the given text
  /echo...                       200, Content-Length, the body is the raw request (head and body)
  /sink/<delay_ms>               reads the request body in 64 KiB pieces with a pause before
                                 each, then answers like /echo
  /silent                        takes the request and never answers; the connection ends
                                 when the client closes it
"""

import socket
import socketserver
import sys
import threading
import time
import urllib.parse

PATTERN_PERIOD = 65521


def pattern_byte(i):
    k = i % PATTERN_PERIOD
    return (k * 251 + (k >> 8) * 17 + 1) & 0xFF


_PATTERN = bytes(pattern_byte(k) for k in range(PATTERN_PERIOD))
_SLICE = 1 << 20
_REPEATED = _PATTERN * (_SLICE // PATTERN_PERIOD + 2)


def pattern_bytes(start, count):
    """Pattern bytes start .. start + count - 1 (count up to 1 MiB)."""
    offset = start % PATTERN_PERIOD
    return _REPEATED[offset:offset + count]


def send_pattern(sock, count, start=0):
    sent = 0
    while sent < count:
        piece = min(_SLICE, count - sent)
        sock.sendall(pattern_bytes(start + sent, piece))
        sent += piece


REASONS = {200: "OK", 404: "Not Found", 500: "Internal Server Error"}


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        try:
            request = self.read_request()
            if request is not None:
                self.answer(*request)
        except (ConnectionError, OSError):
            pass

    def read_request(self):
        data = b""
        while b"\r\n\r\n" not in data:
            chunk = self.request.recv(65536)
            if not chunk:
                return None
            data += chunk
        head, _, rest = data.partition(b"\r\n\r\n")
        lines = head.split(b"\r\n")
        method, target, _ = lines[0].decode("latin-1").split(" ", 2)
        length = 0
        for line in lines[1:]:
            name, _, value = line.partition(b":")
            if name.strip().lower() == b"content-length":
                length = int(value.strip())
        delay = int(target.split("/")[2]) / 1000.0 if target.startswith("/sink/") else 0
        while len(rest) < length:
            time.sleep(delay)
            chunk = self.request.recv(min(65536, length - len(rest)))
            if not chunk:
                break
            rest += chunk
        return method, target, head + b"\r\n\r\n" + rest

    def send_head(self, status, lines):
        text = "HTTP/1.1 %d %s\r\n" % (status, REASONS.get(status, "Status"))
        for line in lines:
            text += line + "\r\n"
        self.request.sendall((text + "\r\n").encode("latin-1"))

    def answer(self, method, target, raw):
        url = urllib.parse.urlsplit(target)
        parts = url.path.strip("/").split("/")
        route, numbers = parts[0], [int(p) for p in parts[1:] if p.isdigit()]
        sock = self.request
        if route == "body":
            self.send_head(200, ["Content-Length: %d" % numbers[0], "Connection: close"])
            send_pattern(sock, numbers[0])
        elif route == "status":
            code, n = numbers
            self.send_head(code, ["Content-Length: %d" % n, "Connection: close"])
            send_pattern(sock, n)
        elif route == "chunked":
            self.send_head(200, ["Transfer-Encoding: chunked", "Connection: close"])
            self.send_chunked(numbers[0])
        elif route == "drop":
            announced, sent = numbers
            self.send_head(200, ["Content-Length: %d" % announced, "Connection: close"])
            send_pattern(sock, sent)
            time.sleep(0.05)
            sock.shutdown(socket.SHUT_RDWR)
        elif route == "slow":
            n, pieces, delay_ms = numbers
            self.send_head(200, ["Content-Length: %d" % n, "Connection: close"])
            done = 0
            for i in range(pieces):
                time.sleep(delay_ms / 1000.0)
                piece = n * (i + 1) // pieces - done
                send_pattern(sock, piece, done)
                done += piece
        elif route == "longer-body":
            announced, n, delay_ms = numbers
            self.send_head(200, ["Content-Length: %d" % announced, "Transfer-Encoding: chunked",
                                 "Connection: close"])
            self.send_chunked(n, n // 4 + 1, delay_ms)
        elif route == "respond":
            # Latin-1 keeps every percent-escaped byte as it is.
            query = urllib.parse.parse_qs(url.query, keep_blank_values=True, encoding="latin-1")
            status = int(query.get("status", ["200"])[0])
            self.send_head(status, query.get("line", []) + ["Connection: close"])
            if "pattern" in query:
                send_pattern(sock, int(query["pattern"][0]))
            if "text" in query:
                sock.sendall(query["text"][0].encode("latin-1"))
        elif route == "silent":
            while sock.recv(65536):
                pass
        elif route.startswith("echo") or route == "sink":
            self.send_head(200, ["Content-Length: %d" % len(raw), "Connection: close"])
            sock.sendall(raw)
        else:
            self.send_head(404, ["Content-Length: 0", "Connection: close"])

    def send_chunked(self, n, piece_size=4000, delay_ms=0):
        done = 0
        while done < n:
            time.sleep(delay_ms / 1000.0)
            piece = min(piece_size, n - done)
            self.request.sendall(b"%x\r\n" % piece + pattern_bytes(done, piece) + b"\r\n")
            done += piece
        self.request.sendall(b"0\r\n\r\n")


class TestServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.serve_forever, daemon=True)

    @property
    def port(self):
        return self.server_address[1]

    def start(self):
        self.thread.start()
        return self

    def stop(self):
        self.shutdown()
        self.server_close()


def unused_port():
    """A port that nothing listens on (the OS has just handed it out)."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


if __name__ == "__main__":
    server = TestServer().start()
    print(server.port, flush=True)
    try:
        sys.stdin.read()
    finally:
        server.stop()
