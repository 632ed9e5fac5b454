#!/usr/bin/env python3
"""Serves the browser version's site folder (build-web/site, made by the browser build).

    web-serve.py SITE_DIR [--port N] [--bind ADDRESS] [--quiet]

Only files inside SITE_DIR are served, never a listing. A file is sent in its pre-compressed
form (FILE.br, else FILE.gz, written by the build) when the browser accepts that encoding.
Files whose names carry their content's hash never change: they may be kept for a year; the
others (the page, the service worker, the manifest, the icons) are checked on every use.
Prints "web: serving SITE_DIR on http://ADDRESS:PORT/" once it listens (port 0 picks a free one).
"""
import argparse
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".ttc": "font/collection",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")
YEAR = 365 * 24 * 3600


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 forbids one)."""
    names = set()
    for part in header.split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        q = next((f[2:] for f in fields[1:] if f.startswith("q=")), "1")
        try:
            if name and float(q) > 0:
                names.add(name)
        except ValueError:
            continue
    return names


class SiteHandler(http.server.BaseHTTPRequestHandler):
    root = ""
    quiet = False
    protocol_version = "HTTP/1.1"  # one connection for the page's files

    def version_string(self):
        return "pawbridge-web"

    def resolve(self):
        """The file a request names inside the root, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path:
            return None
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if os.path.commonpath([full, self.root]) != self.root or not os.path.isfile(full):
            return None
        return full

    def send_file(self, head_only):
        full = self.resolve()
        if full is None:
            self.send_error(404, "Not found")
            return
        ext = os.path.splitext(full)[1].lower()
        if ext in (".br", ".gz"):  # the compressed copies are sent as what they stand for
            self.send_error(404, "Not found")
            return
        body_path, encoding = full, None
        allowed = accepted(self.headers.get("Accept-Encoding", ""))
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(full + suffix):
                body_path, encoding = full + suffix, name
                break
        try:
            with open(body_path, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404, "Not found")
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if any(os.path.isfile(full + suffix) for _, suffix in ENCODINGS):
            self.send_header("Vary", "Accept-Encoding")
        if HASHED.search(os.path.basename(full)):
            self.send_header("Cache-Control", f"public, max-age={YEAR}, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if not head_only:
            self.wfile.write(body)

    def do_GET(self):
        self.send_file(False)

    def do_HEAD(self):
        self.send_file(True)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description="Serves the browser version's site folder.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    root = os.path.realpath(args.site)
    if not os.path.isfile(os.path.join(root, "index.html")):
        print(f"web-serve: {args.site} holds no index.html (./web.sh build makes it)", file=sys.stderr)
        return 2
    SiteHandler.root = root
    SiteHandler.quiet = args.quiet
    server = http.server.ThreadingHTTPServer((args.bind, args.port), SiteHandler)
    host, port = server.server_address[:2]
    print(f"web: serving {args.site} on http://{host}:{port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
