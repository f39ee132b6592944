#!/usr/bin/python3
"""A real SMTP server for the tests (aiosmtpd), on 127.0.0.1.

    smtptjener.py --mappe DIR [--sikkerhet starttls|tls|ingen] [--sertifikat C --nokkel K]
                  [--bruker U --passord P] [--avvis-mottaker ADRESSE]

Every message taken is written to DIR as melding-N.eml (the bytes as received) with
melding-N.json beside it: envelope sender and recipients, the login used, the headers decoded,
the plain text, and each attachment's name, type and bytes (base64), as Python's email package
reads them. When it listens, the server
writes "klar PORT" on a line of its own to standard output; it runs until it is killed.
"""

import argparse
import base64
import email
import email.policy
import json
import os
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Mottak:
    def __init__(self, mappe, avvis):
        self.mappe = mappe
        self.avvis = avvis
        self.antall = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.avvis and address.lower() == self.avvis.lower():
            return "550 5.1.1 Ukjent mottaker"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.antall += 1
        navn = os.path.join(self.mappe, "melding-%d" % self.antall)
        with open(navn + ".eml.tmp", "wb") as f:
            f.write(envelope.original_content)
        melding = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        tekst = None
        vedlegg = []
        for del_ in melding.walk():
            if del_.is_multipart():
                continue
            if del_.get_filename():
                vedlegg.append({"filnavn": del_.get_filename(), "type": del_.get_content_type(),
                                "data": base64.b64encode(del_.get_payload(decode=True)).decode()})
            elif tekst is None and del_.get_content_type() == "text/plain":
                tekst = del_.get_content()
        with open(navn + ".json", "w") as f:
            json.dump({"avsender": envelope.mail_from, "mottakere": envelope.rcpt_tos,
                       "bruker": getattr(session, "kv_bruker", None),
                       "hoder": {k: str(v) for k, v in melding.items()},
                       "tekst": tekst, "vedlegg": vedlegg}, f, ensure_ascii=False)
        os.rename(navn + ".eml.tmp", navn + ".eml")
        return "250 2.0.0 Tatt imot som melding %d" % self.antall


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--mappe", required=True)
    a.add_argument("--sikkerhet", default="starttls", choices=["starttls", "tls", "ingen"])
    a.add_argument("--sertifikat")
    a.add_argument("--nokkel")
    a.add_argument("--bruker")
    a.add_argument("--passord")
    a.add_argument("--avvis-mottaker")
    v = a.parse_args()

    kontekst = None
    if v.sikkerhet != "ingen":
        kontekst = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        kontekst.load_cert_chain(v.sertifikat, v.nokkel)

    def sjekk_login(server, session, envelope, mechanism, auth_data):
        if isinstance(auth_data, LoginPassword) and v.bruker is not None:
            if auth_data.login.decode() == v.bruker and auth_data.password.decode() == v.passord:
                session.kv_bruker = v.bruker
                return AuthResult(success=True)
        return AuthResult(success=False, handled=False)

    innstillinger = {}
    if v.bruker is not None:
        # With TLS from the first byte aiosmtpd does not know the session is encrypted (it
        # tracks STARTTLS only), so the requirement is its for STARTTLS alone.
        innstillinger.update(authenticator=sjekk_login, auth_required=True,
                             auth_require_tls=v.sikkerhet == "starttls")
    if v.sikkerhet == "starttls":
        innstillinger.update(tls_context=kontekst, require_starttls=True)

    # The controller checks that it listens by connecting to its port, so the port is chosen first.
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    mottak = Mottak(v.mappe, v.avvis_mottaker)
    kontroll = Controller(mottak, hostname="127.0.0.1", port=port,
                          ssl_context=kontekst if v.sikkerhet == "tls" else None,
                          ready_timeout=10, **innstillinger)
    kontroll.start()
    print("klar %d" % port, flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    sys.exit(main())
