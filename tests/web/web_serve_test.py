#!/usr/bin/python3
"""scripts/web-serve.py as a browser talks to it, over real HTTP requests.

  web_serve_test.py

Serves a folder made here (a page, a .wasm with .br and .gz copies, a
subfolder, a link out of the folder, a file beside the folder) and checks the
answers: the body an Accept-Encoding picks, the validators and the 304s they
bring, the redirect of a folder without its slash, HEAD, and that nothing
outside the folder can be reached.
"""
import email.utils
import http.client
import os
import subprocess
import sys
import tempfile

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web-serve.py")
SECRET = b"outside the served folder"

FILES = {
    "index.html": b"<!doctype html>page",
    "perceptron.wasm": b"\0asm plain body",
    "perceptron.wasm.gz": b"gzip body",
    "perceptron.wasm.br": b"brotli body, the smallest",
    "only-gzip.js": b"plain script",
    "only-gzip.js.gz": b"gzip script",
    "sub/index.html": b"sub page",
}

passed = failed = 0


def check(condition, message):
    global passed, failed
    if condition:
        passed += 1
        print(f"ok: {message}")
    else:
        failed += 1
        print(f"FAIL: {message}")


def request(port, method, path, **headers):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    try:
        # The path goes out as written, "..", "%2e" and all, as a hostile client sends it.
        connection.request(method, path, headers=headers)
        response = connection.getresponse()
        return response.status, {k.lower(): v for k, v in response.getheaders()}, response.read()
    finally:
        connection.close()


def main():
    with tempfile.TemporaryDirectory() as top:
        site = os.path.join(top, "site")
        for name, data in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(site, name)), exist_ok=True)
            with open(os.path.join(site, name), "wb") as f:
                f.write(data)
        with open(os.path.join(top, "secret.txt"), "wb") as f:
            f.write(SECRET)
        os.symlink(os.path.join(top, "secret.txt"), os.path.join(site, "link.txt"))
        # A modification time in whole seconds, well in the past.
        for name in FILES:
            os.utime(os.path.join(site, name), (1_600_000_000, 1_600_000_000))

        server = subprocess.Popen([sys.executable, SERVE, site], stdout=subprocess.PIPE, text=True)
        try:
            address = server.stdout.readline().strip()
            check(address.startswith("http://127.0.0.1:"), f"the server prints its address: {address!r}")
            port = int(address.rsplit(":", 1)[1].strip("/"))
            run(port, site)
        except Exception as error:  # an answer so far off that a later check cannot even ask
            check(False, f"the checks ran to their end: {error!r}")
        finally:
            server.kill()
            server.wait()
    print(f"web-serve: {passed} passed, {failed} failed")
    return 1 if failed else 0


def run(port, site):
    # The page: its folder with the slash gives index.html, with validators.
    status, headers, body = request(port, "GET", "/")
    check(status == 200 and body == FILES["index.html"], f"/ answers index.html: {status}")
    check(headers.get("content-type") == "text/html; charset=utf-8", f"as HTML: {headers.get('content-type')}")
    check(headers.get("etag", "").startswith('"'), f"with an ETag: {headers.get('etag')}")
    check(headers.get("last-modified") == "Sun, 13 Sep 2020 12:26:40 GMT",
          f"and the file's Last-Modified: {headers.get('last-modified')}")
    check("no-cache" in headers.get("cache-control", ""), f"to be revalidated: {headers.get('cache-control')}")

    # Which body each Accept-Encoding gets.
    for accept, path, name, coding in [
        (None, "/perceptron.wasm", "perceptron.wasm", None),
        ("gzip", "/perceptron.wasm", "perceptron.wasm.gz", "gzip"),
        ("gzip, deflate, br", "/perceptron.wasm", "perceptron.wasm.br", "br"),
        ("br;q=0, gzip", "/perceptron.wasm", "perceptron.wasm.gz", "gzip"),
        ("gzip;q=0", "/perceptron.wasm", "perceptron.wasm", None),
        ("BR", "/perceptron.wasm", "perceptron.wasm.br", "br"),
        ("identity", "/perceptron.wasm", "perceptron.wasm", None),
        ("deflate, br", "/only-gzip.js", "only-gzip.js", None),
        ("gzip, br", "/only-gzip.js", "only-gzip.js.gz", "gzip"),
    ]:
        status, headers, body = request(port, "GET", path, **({"Accept-Encoding": accept} if accept else {}))
        check(status == 200 and body == FILES[name] and headers.get("content-encoding") == coding
              and headers.get("content-length") == str(len(FILES[name])),
              f"Accept-Encoding {accept!r} gets {name}: {status} {headers.get('content-encoding')}")
        check(headers.get("vary") == "Accept-Encoding", f"  with Vary: {headers.get('vary')}")
    wasm = {}
    for accept in ("identity", "gzip", "br"):
        status, headers, _ = request(port, "GET", "/perceptron.wasm", **{"Accept-Encoding": accept})
        wasm[accept] = headers
        check(headers.get("content-type") == "application/wasm",
              f"perceptron.wasm as application/wasm whatever its encoding ({accept}): {headers.get('content-type')}")
    etags = {accept: h.get("etag") for accept, h in wasm.items()}
    check(len(set(etags.values())) == 3 and None not in etags.values(), f"each body has its own ETag: {etags}")

    # Revalidation: a 304 for the body the browser holds, and only for that one.
    gzip_tag, last_modified = wasm["gzip"].get("etag", ""), wasm["gzip"].get("last-modified", "")
    earlier = email.utils.formatdate(1_500_000_000, usegmt=True)
    for headers, expected, what in [
        ({"If-None-Match": gzip_tag}, 304, "its own ETag"),
        ({"If-None-Match": f'"other", {gzip_tag}'}, 304, "a list with its ETag"),
        ({"If-None-Match": "W/" + gzip_tag}, 304, "its ETag marked weak"),
        ({"If-None-Match": "*"}, 304, "*"),
        ({"If-None-Match": etags["br"]}, 200, "the brotli body's ETag"),
        ({"If-Modified-Since": last_modified}, 304, "If-Modified-Since its Last-Modified"),
        ({"If-Modified-Since": earlier}, 200, "If-Modified-Since an earlier date"),
        ({"If-Modified-Since": "not a date"}, 200, "If-Modified-Since that is no date"),
        ({"If-None-Match": '"other"', "If-Modified-Since": last_modified}, 200,
         "an ETag that differs, which outweighs If-Modified-Since"),
    ]:
        status, answer, body = request(port, "GET", "/perceptron.wasm", **{"Accept-Encoding": "gzip", **headers})
        check(status == expected, f"gzip body revalidated with {what}: {status}")
        if status == 304:
            check(body == b"" and answer.get("etag") == gzip_tag and answer.get("vary") == "Accept-Encoding",
                  f"  a 304 has no body and carries the ETag and Vary: {answer.get('etag')}")
    os.utime(os.path.join(site, "perceptron.wasm.gz"), (1_700_000_000, 1_700_000_000))
    status, _, _ = request(port, "GET", "/perceptron.wasm", **{"Accept-Encoding": "gzip", "If-None-Match": gzip_tag})
    check(status == 200, f"a rebuilt file no longer matches the ETag it had: {status}")

    # HEAD: GET's headers without the body.
    status, headers, body = request(port, "HEAD", "/perceptron.wasm", **{"Accept-Encoding": "br"})
    check(status == 200 and body == b"" and headers.get("content-length") == str(len(FILES["perceptron.wasm.br"]))
          and headers.get("etag") == etags["br"], f"HEAD answers GET's headers, no body: {status} {headers}")

    # A folder without its slash is redirected, so that the page's relative addresses work.
    for path, location in [("/sub", "/sub/"), ("/sub?x=1", "/sub/?x=1"), ("//sub", "/sub/")]:
        status, headers, _ = request(port, "GET", path)
        check(status == 301 and headers.get("location") == location,
              f"{path} is redirected to {location}: {status} {headers.get('location')}")
    for method in ("GET", "HEAD"):
        status, headers, body = request(port, method, "/sub/")
        check(status == 200 and body == (FILES["sub/index.html"] if method == "GET" else b""),
              f"{method} /sub/ answers its index.html: {status}")

    # Nothing outside the folder, however the path is written.
    for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/sub/../../secret.txt", "/..%2fsecret.txt",
                 "/sub/%2e%2e/%2e%2e/secret.txt", "/link.txt", "/" + os.path.join(os.path.dirname(site), "secret.txt")]:
        status, _, body = request(port, "GET", path)
        check(status == 404 and SECRET not in body, f"{path} is refused: {status}")
    status, _, _ = request(port, "GET", "/missing.js")
    check(status == 404, f"a missing file is 404: {status}")


if __name__ == "__main__":
    sys.exit(main())
