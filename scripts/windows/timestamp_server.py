"""A local RFC 3161 timestamp server for the signing test: answers each
query posted to it with openssl's "ts -reply", signed by the test's own
timestamping certificate. Writes the port it listens on (127.0.0.1 only) to
<port file> once it accepts connections.

    timestamp_server.py <openssl ts config> <port file>
"""

import http.server
import os
import subprocess
import sys

config, port_file = sys.argv[1], sys.argv[2]


class TimestampHandler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        answer = subprocess.run(
            ["openssl", "ts", "-reply", "-config", config, "-queryfile", "/dev/stdin",
             "-out", "/dev/stdout"],
            input=query, capture_output=True)
        if answer.returncode != 0:
            sys.stderr.write(answer.stderr.decode(errors="replace"))
            self.send_error(500)
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(answer.stdout)))
        self.end_headers()
        self.wfile.write(answer.stdout)

    def log_message(self, format, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), TimestampHandler)
with open(port_file + ".part", "w") as f:
    f.write(str(server.server_address[1]))
# Renamed whole, so a reader never sees half a number.
os.rename(port_file + ".part", port_file)
server.serve_forever()
