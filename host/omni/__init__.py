"""Headless stand-in for the host application's top-level ``omni`` package.

Only what scripts and the ``_data_visualizer`` module use is here:
``omni.ui`` (the UI toolkit, imported on demand) and ``omni.kit.pipapi``
(the package installer).  The host keeps its installer loaded, so importing
``omni`` makes ``omni.kit.pipapi.install`` reachable by attribute access
without anyone importing ``omni.kit.pipapi`` explicitly.

``omni.ui`` is deliberately not imported here: a test that hides the toolkit
must still be able to import ``omni`` itself.
"""

from . import kit  # noqa: F401  (loads omni.kit.pipapi as well)
