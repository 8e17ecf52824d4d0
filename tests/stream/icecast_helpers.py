#!/usr/bin/env python3
"""Helpers of the relay and fallback test (test_relay_fallback.sh).

  icecast_helpers.py source --port P --mount M --password PW --file F
      A source that loops an MP3 file onto a mount at its bit rate, as a loop on the server
      feeds a fallback mount (plain SOURCE request, paced in real time).

  icecast_helpers.py listen --url URL --log FILE [--tone HZ]
      A listener: fetches the mount, decodes it with mpg123 and writes one line each half
      second to FILE: "<seconds> <bytes so far> <longest wait for bytes> <what it hears>",
      what it hears being "tone" (the loop's pure tone at HZ), "music" (sound that is not
      it: the station) or "quiet".
"""
import argparse
import base64
import math
import socket
import subprocess
import sys
import threading
import time
import urllib.parse


def source(args):
    data = open(args.file, "rb").read()
    rate = args.kbps * 1000 // 8
    sock = socket.create_connection(("127.0.0.1", args.port))
    auth = base64.b64encode(f"source:{args.password}".encode()).decode()
    sock.sendall((f"SOURCE {args.mount} HTTP/1.0\r\nAuthorization: Basic {auth}\r\n"
                  f"Content-Type: audio/mpeg\r\nice-name: loop\r\n\r\n").encode())
    answer = b""
    while b"\r\n\r\n" not in answer:
        chunk = sock.recv(1024)
        if not chunk:
            sys.exit("source: the server closed the connection")
        answer += chunk
    if b" 200 " not in answer.split(b"\r\n")[0]:
        sys.exit("source: refused: " + answer.split(b"\r\n")[0].decode(errors="replace"))
    start, sent, at = time.monotonic(), 0, 0
    while True:
        due = int((time.monotonic() - start + 0.5) * rate)  # half a second ahead
        while sent < due:
            n = min(due - sent, len(data) - at)
            sock.sendall(data[at:at + n])
            sent, at = sent + n, (at + n) % len(data)
        time.sleep(0.05)


def goertzel_share(x, rate, hz):
    """The share of the window's energy at hz: 1 for a pure tone there, 0 for none."""
    k = 2.0 * math.cos(2.0 * math.pi * hz / rate)
    s1 = s2 = 0.0
    for v in x:
        s1, s2 = v + k * s1 - s2, s1
    power = s1 * s1 + s2 * s2 - k * s1 * s2
    energy = sum(v * v for v in x)
    return 2.0 * power / (len(x) * energy) if energy > 0 else 0.0


def listen(args):
    url = urllib.parse.urlparse(args.url)
    sock = socket.create_connection((url.hostname, url.port))
    sock.sendall(f"GET {url.path} HTTP/1.0\r\nHost: {url.hostname}\r\nUser-Agent: relay test\r\n\r\n".encode())
    decoder = subprocess.Popen(["mpg123", "-q", "-s", "--mono", "-r", "8000", "-"], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    state = {"bytes": 0, "longest_wait": 0.0, "last": time.monotonic()}
    lock = threading.Lock()

    def receive():
        head = b""
        while True:
            chunk = sock.recv(4096)
            now = time.monotonic()
            if not chunk:
                break
            with lock:
                state["longest_wait"] = max(state["longest_wait"], now - state["last"])
                state["last"] = now
                state["bytes"] += len(chunk)
            if b"\r\n\r\n" not in head:  # the answer's head is not audio
                head += chunk
                if b"\r\n\r\n" not in head:
                    continue
                chunk = head.split(b"\r\n\r\n", 1)[1]
            decoder.stdin.write(chunk)
            decoder.stdin.flush()
        decoder.stdin.close()

    threading.Thread(target=receive, daemon=True).start()
    started = time.monotonic()
    window = 4000  # half a second at 8 kHz
    with open(args.log, "w") as log:
        while True:
            raw = decoder.stdout.read(window * 2)
            if len(raw) < window * 2:
                break
            x = [int.from_bytes(raw[i:i + 2], "little", signed=True) / 32768.0 for i in range(0, len(raw), 2)]
            rms = math.sqrt(sum(v * v for v in x) / len(x))
            share = goertzel_share(x, 8000, args.tone)
            heard = "quiet" if rms < 0.01 else "tone" if share > 0.6 else "music" if share < 0.2 else "mixed"
            with lock:
                line = (f"{time.monotonic() - started:.2f} {state['bytes']} {state['longest_wait']:.2f} {heard}")
            log.write(line + "\n")
            log.flush()


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    s = sub.add_parser("source")
    s.add_argument("--port", type=int, required=True)
    s.add_argument("--mount", required=True)
    s.add_argument("--password", required=True)
    s.add_argument("--file", required=True)
    s.add_argument("--kbps", type=int, default=128)
    l = sub.add_parser("listen")
    l.add_argument("--url", required=True)
    l.add_argument("--log", required=True)
    l.add_argument("--tone", type=float, default=1000.0)
    args = parser.parse_args()
    source(args) if args.command == "source" else listen(args)


if __name__ == "__main__":
    main()
