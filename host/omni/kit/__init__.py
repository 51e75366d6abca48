"""Headless stand-in for ``omni.kit``: only the package installer lives here."""

from . import pipapi  # noqa: F401
