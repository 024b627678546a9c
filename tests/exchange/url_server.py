"""Loopback web servers for the URL import tests: one http, one https with the
self-signed certificate of fixtures/tls. Prints "http PORT" and "https PORT",
then serves until its standard input closes."""
import http.server
import os
import ssl
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = b"""<!DOCTYPE html><html><head><meta charset="utf-8">
<script type="application/ld+json">
{"@context": "https://schema.org", "@type": "Recipe", "name": "Loopback Lentil Soup",
 "recipeYield": "4", "recipeIngredient": ["1 cup red lentils", "1 l water"],
 "recipeInstructions": "Simmer 20 minutes."}
</script></head><body></body></html>
"""
ports = {}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def send(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, to):
        self.send(302, b"", [("Location", to)])

    def do_GET(self):
        path = self.path
        if path == "/recipe.html":
            self.send(200, PAGE, [("Content-Type", "text/html; charset=utf-8")])
        elif path == "/agent":
            self.send(200, self.headers.get("User-Agent", "").encode())
        elif path.startswith("/redirect/"):
            n = int(path.rsplit("/", 1)[1])
            self.redirect("/recipe.html" if n == 0 else "/redirect/%d" % (n - 1))
        elif path == "/to-http":
            self.redirect("http://127.0.0.1:%d/recipe.html" % ports["http"])
        elif path == "/to-https":
            self.redirect("https://127.0.0.1:%d/recipe.html" % ports["https"])
        elif path == "/to-ftp":
            self.redirect("ftp://127.0.0.1/recipe.html")
        elif path == "/endless":
            # No length and no end: only a cap kept while receiving stops it.
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            chunk = b"<p>" + b"x" * 65536 + b"</p>\n"
            try:
                while True:
                    self.wfile.write(chunk)
            except OSError:
                pass
        elif path == "/slow":
            self.send_response(200)
            self.end_headers()
            self.wfile.write(b"<html>")
            self.wfile.flush()
            time.sleep(4)
        else:
            self.send(404, b"not here")


def serve(name, server):
    ports[name] = server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()


def main():
    plain = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    secure = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls = os.path.join(HERE, "fixtures", "tls")
    context.load_cert_chain(os.path.join(tls, "cert.pem"), os.path.join(tls, "key.pem"))
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    serve("http", plain)
    serve("https", secure)
    print("http %d" % ports["http"])
    print("https %d" % ports["https"], flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
