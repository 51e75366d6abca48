"""Who may read the live view: the loopback server's defence against other web pages.

The server listens on 127.0.0.1 only, but a web page the user visits can
still reach it: by rebinding its own host name to 127.0.0.1 (DNS
rebinding), or by asking from its own origin.  So, as notebook servers do,
every request must pass three checks, refused with 403 otherwise:

- its ``Host`` header names this server: ``127.0.0.1:PORT``,
  ``localhost:PORT`` or ``[::1]:PORT`` (a rebound name never does);
- it carries the run's secret, a random token made at start and printed in
  the address (``?token=...``), or the cookie the first request with the
  token set (HttpOnly, SameSite=Strict, named after the port: cookies do
  not tell ports apart), so that the page's event channel needs no token
  in its address.  A token in the address that is not the secret is
  refused, whatever cookie comes with it;
- for the event channel: an ``Origin`` header, if the browser sends one, is
  the page's own (``http://`` and the request's ``Host``).
"""

from __future__ import annotations

import hmac
import secrets
from http.cookies import CookieError, SimpleCookie
from typing import Any, Optional
from urllib.parse import parse_qs

#: The secret's length in random bytes.
TOKEN_BYTES = 32


class Access:
    """The checks of one server on ``port``, with its secret ``token``."""

    def __init__(self, port: int, token: Optional[str] = None) -> None:
        self.port = port
        self.token = token if token is not None else secrets.token_urlsafe(TOKEN_BYTES)
        self.cookie_name = f"headless-live-{port}"
        self._hosts = {f"127.0.0.1:{port}", f"localhost:{port}", f"[::1]:{port}"}

    def host_allowed(self, host: Optional[str]) -> bool:
        return host is not None and host.lower() in self._hosts

    def token_in(self, query: str) -> Optional[bool]:
        """Whether the address's ``token`` is the secret; None when it has none."""
        given = parse_qs(query, keep_blank_values=True).get("token")
        if given is None:
            return None
        return len(given) == 1 and hmac.compare_digest(given[0].encode("utf-8"), self.token.encode("utf-8"))

    def cookie_in(self, headers: Any) -> bool:
        """Whether the request's headers (an ``email.message.Message``) carry the cookie holding the secret."""
        for raw in headers.get_all("Cookie") or ():
            try:
                morsel = SimpleCookie(raw).get(self.cookie_name)
            except CookieError:
                continue
            if morsel is not None and hmac.compare_digest(morsel.value.encode("utf-8"), self.token.encode("utf-8")):
                return True
        return False

    def set_cookie(self) -> str:
        """The ``Set-Cookie`` value given with the page to a request that brought the token."""
        return f"{self.cookie_name}={self.token}; Path=/; HttpOnly; SameSite=Strict"

    def origin_allowed(self, origin: Optional[str], host: str) -> bool:
        """An ``Origin`` is the page's own, or absent (a request not made by a web page)."""
        return origin is None or origin.lower() == f"http://{host.lower()}"
