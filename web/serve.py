#!/usr/bin/env python3
"""Serves the browser build's folder over HTTP on the given addresses, with the types and
headers a page with WebAssembly needs, and prints the URLs to open."""
import argparse
import functools
import http.server
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html"}

    def end_headers(self):
        # A rebuilt game must reach the phone on its next reload.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("hosts", nargs="+")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.root)
    servers = []
    for host in args.hosts:
        try:
            servers.append(http.server.ThreadingHTTPServer((host, args.port), handler))
        except OSError as error:
            sys.exit("Cannot serve on %s:%d: %s" % (host, args.port, error))
        args.port = servers[-1].server_address[1]  # port 0: the one the system chose, for all
        print("Serving the game on http://%s:%d/" % (host, args.port), flush=True)
    for server in servers[1:]:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        servers[0].serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
