"""A mail server on the loopback address for the registration tests, run with Debian's python3 (which
has python3-aiosmtpd). Each message it takes is written to the message folder as one file.

    smtp_server.py PORT_FILE MESSAGE_DIR MODE

MODE: "accept"; "reject:COMMAND:CODE" (answers CODE to HELO, MAIL, RCPT, DATA or the message, "END");
"close" (greets, then hangs up); "silent" (accepts the connection and never answers);
"flood" (greets with 10 MB that never end in CR LF); "trickle" (a greeting that never ends, one byte
every half second).
"""

import asyncio
import socket
import sys
import threading
import time
from pathlib import Path


def trickle(connection):
    try:
        connection.sendall(b"220-")
        while True:
            time.sleep(0.5)
            connection.sendall(b"x")
    except OSError:
        connection.close()


def raw_server(mode, port_file):
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    Path(port_file).write_text(str(listener.getsockname()[1]))
    while True:
        connection, _ = listener.accept()
        if mode == "close":
            connection.sendall(b"220 hello\r\n")
            connection.close()
        elif mode == "flood":
            try:
                connection.sendall(b"x" * (10 * 1024 * 1024))
            except OSError:
                pass
            connection.close()
        elif mode == "trickle":
            threading.Thread(target=trickle, args=(connection,), daemon=True).start()
        else:  # silent: hold the connection open and say nothing
            threading.Thread(target=lambda c=connection: (time.sleep(600), c.close()), daemon=True).start()


def aiosmtpd_server(mode, port_file, message_dir):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import SMTP

    rejected_command, code = None, None
    if mode.startswith("reject:"):
        _, rejected_command, code = mode.split(":")
    reply = f"{code} Registration refused here" if code else None

    class Handler:
        count = 0

        async def handle_HELO(self, server, session, envelope, hostname):
            if rejected_command == "HELO":
                return reply
            session.host_name = hostname
            return "250 hello"

        async def handle_MAIL(self, server, session, envelope, address, options):
            if rejected_command == "MAIL":
                return reply
            envelope.mail_from = address
            return "250 OK"

        async def handle_RCPT(self, server, session, envelope, address, options):
            if rejected_command == "RCPT":
                return reply
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            if rejected_command == "END":
                return reply
            Handler.count += 1
            name = Path(message_dir) / f"message-{Handler.count}.eml"
            name.write_bytes(
                f"X-Envelope-From: {envelope.mail_from}\r\nX-Envelope-To: {','.join(envelope.rcpt_tos)}\r\n".encode()
                + envelope.original_content)
            return "250 Message accepted"

    class RejectingData(SMTP):
        async def smtp_DATA(self, arg):
            if rejected_command == "DATA":
                await self.push(reply)
                return
            await super().smtp_DATA(arg)

    class PickedController(Controller):
        def factory(self):
            return RejectingData(self.handler, decode_data=False, hostname="registration.test")

    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    controller = PickedController(Handler(), hostname="127.0.0.1", port=port)
    controller.start()
    Path(port_file).write_text(str(port))
    threading.Event().wait()


def main():
    port_file, message_dir, mode = sys.argv[1:4]
    if mode in ("close", "silent", "flood", "trickle"):
        raw_server(mode, port_file)
    else:
        aiosmtpd_server(mode, port_file, message_dir)


if __name__ == "__main__":
    main()
