#!/usr/bin/env python3
"""A loopback HTTP server for the fetch tests: answers like today's and the classic services.

Usage: fetch_server.py PORTFILE [MAX_REQUESTS] [LIFETIME_SECONDS]
Binds 127.0.0.1 on a free port, writes the port to PORTFILE, and stops by itself after
MAX_REQUESTS requests (default 40) or LIFETIME_SECONDS (default 60), whichever comes first.
"""
import http.server
import os
import sys
import time

RECORDS = {
    "/efetch.fcgi?db=nuccore&id=X12345&rettype=fasta&retmode=text": ">X12345 test\nACGTACGTAC\n",
    "/efetch.fcgi?db=nuccore&id=X12345&rettype=gb&retmode=text": "LOCUS       X12345\nORIGIN\n        1 acgt\n//\n",
    "/api/fasta/X12345": ">ENA|X12345\nACGT\n",
    "/api/embl/X12345": "ID   X12345\nSQ   Sequence 4 BP;\n     acgt\n//\n",
    "/entrez/query.fcgi?cmd=Search&db=nucleotide&term=X12345&doptcmdl=FASTA":
        "<html><pre>&gt;<a href=\"/nuccore/1\">X12345</a> test\nACGT\n</pre></html>",
    "/cgi-bin/emblfetch?&db=embl&style=raw&id=X12345&format=EMBL": "ID   X12345\n//\n",
    "/cgi-bin/emblfetch?&db=embl&style=raw&id=GONE1&format=FASTA": "",
}


class Handler(http.server.BaseHTTPRequestHandler):
    served = 0

    def do_GET(self):
        Handler.served += 1
        path = self.path
        if path.startswith("/moved/"):
            self.send_response(302)
            self.send_header("Location", "/efetch.fcgi" + path[len("/moved/efetch.fcgi"):])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if path.startswith("/slow/"):
            self.send_response(200)
            self.end_headers()
            self.wfile.flush()
            time.sleep(5)
            return
        if path.startswith("/broken/"):
            self.send_error(500)
            return
        if path.startswith("/busy/"):
            self.send_error(429)
            return
        body = RECORDS.get(path)
        if body is None and path.startswith("/entrez/query.fcgi?cmd=Search&db=nucleotide&term=Y"):
            body = "<html>No items found.</html>"
        if body is None:
            self.send_error(404 if path.startswith("/api/") else 400)
            return
        data = body.encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


def main():
    port_file = sys.argv[1]
    max_requests = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    lifetime = float(sys.argv[3]) if len(sys.argv) > 3 else 60
    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    server.timeout = 0.2
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    deadline = time.monotonic() + lifetime
    while Handler.served < max_requests and time.monotonic() < deadline:
        server.handle_request()
    server.server_close()


if __name__ == "__main__":
    main()
