#!/usr/bin/python3
"""Serves the browser edition's static files on 127.0.0.1.

  web-serve.py FOLDER [PORT]     PORT 0 (the default) takes a free one

Prints the address to open on its first line. Does what the page needs of any
web server: sends a file's .br or .gz copy (precompressed next to it) to a
browser that accepts that encoding, .wasm as application/wasm (the browser
compiles it while it loads), validators (ETag, Last-Modified) with
"Cache-Control: no-cache", so that a reload asks and gets 304 Not Modified
rather than the whole download, and redirects a folder asked for without its
trailing slash, whose page would otherwise look for its files one folder up.
"""
import email.utils
import functools
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
}

# The precompressed copies, the smaller first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q above 0), in lower case."""
    accepted = set()
    for item in header.split(","):
        name, *params = [p.strip() for p in item.split(";")]
        q = 1.0
        for p in params:
            key, _, value = p.partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            accepted.add(name.lower())
    return accepted


def etag_matches(header, etag):
    """Whether If-None-Match names this ETag (weak comparison, as RFC 9110 has for it)."""
    tags = [t.strip() for t in header.split(",")]
    return "*" in tags or any(t.removeprefix("W/") == etag for t in tags)


class Handler(http.server.SimpleHTTPRequestHandler):
    # Keep-alive: the page's four files come over one connection.
    protocol_version = "HTTP/1.1"

    def send_head(self):
        url = urllib.parse.urlsplit(self.path)
        path = self.translate_path(url.path)
        # translate_path drops ".." components; a symbolic link may still lead
        # out of the folder, and what is outside is not served.
        root = os.path.realpath(self.directory)
        if os.path.commonpath([root, os.path.realpath(path)]) != root:
            self.send_error(404)
            return None
        if os.path.isdir(path):
            if not url.path.endswith("/"):
                # The page's files are relative to its folder: /perceptron must become
                # /perceptron/. One leading slash, or "//host" would name another server.
                location = "/" + url.path.lstrip("/") + "/"
                self.send_response(301)
                self.send_header("Location", location + ("?" + url.query if url.query else ""))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return None

        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        body, encoding = path, None
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                body, encoding = path + suffix, name
                break
        f = open(body, "rb")
        stat = os.fstat(f.fileno())
        # One ETag for each body: a browser that cached the gzip copy does not
        # get a 304 for the brotli one.
        etag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{encoding or "identity"}"'
        modified = int(stat.st_mtime)

        if_none_match = self.headers.get("If-None-Match")
        if_modified_since = self.headers.get("If-Modified-Since")
        if if_none_match is not None:
            fresh = etag_matches(if_none_match, etag)
        elif if_modified_since is not None:
            try:
                since = email.utils.parsedate_to_datetime(if_modified_since).timestamp()
            except (TypeError, ValueError):
                since = None
            fresh = since is not None and modified <= since
        else:
            fresh = False

        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        # Stored, but asked about again on every load: the files keep their names
        # from one build to the next.
        self.send_header("Cache-Control", "no-cache")
        if fresh:
            self.end_headers()
            f.close()
            return None
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        return f

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    handler = functools.partial(Handler, directory=os.path.abspath(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
