"""Every Python block of the README runs as written, inside the headless host."""

from __future__ import annotations

import re
from pathlib import Path

import pytest

from charts import FACTS, FIGURE3D_SHORTCUTS, FIGURE_SHORTCUTS
from headless_runs import run_headless

README = Path(__file__).resolve().parents[2] / "README.md"
PYTHON_BLOCK = re.compile(r"^```python\n(.*?)^```$", re.MULTILINE | re.DOTALL)
BLOCKS = PYTHON_BLOCK.findall(README.read_text())
TEST_FUNCTION = re.compile(r"^def test_\w+\(", re.MULTILINE)


def first_line(block: str) -> str:
    return next(line for line in block.splitlines() if line and not line.startswith("import"))


def test_the_readme_has_python_blocks():
    assert len(BLOCKS) >= 3


@pytest.mark.parametrize("block", BLOCKS, ids=[first_line(block)[:40] for block in BLOCKS])
def test_each_python_block_of_the_readme_runs_in_the_headless_host(tmp_path, block):
    script = tmp_path / "block.py"
    script.write_text(block)
    done = run_headless(script, "--out", str(tmp_path / "out"), cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    if not TEST_FUNCTION.search(block):  # a block that is a pytest file only defines its tests
        assert list((tmp_path / "out").glob("*.png")), "the block showed no window"


def test_the_readme_counts_the_charts_the_module_has(dv):
    counts = re.search(r"\((\d+) 2D chart kinds\) or .*? \((\d+) 3D shortcuts\)", README.read_text(), re.DOTALL)
    assert counts, "the README no longer counts the chart kinds"
    charts_2d = [name for name, _ in FIGURE_SHORTCUTS if callable(getattr(dv.Figure, name, None))]
    charts_3d = [name for name, _ in FIGURE3D_SHORTCUTS if callable(getattr(dv.Figure3D, name, None))]
    assert (int(counts.group(1)), int(counts.group(2))) == (len(charts_2d), len(charts_3d))
    assert (len(charts_2d), len(charts_3d)) == (len(FIGURE_SHORTCUTS), len(FIGURE3D_SHORTCUTS))


def test_the_readme_table_of_chart_options_is_the_modules():
    table = README.read_text().partition("| option | what it does |")[2].partition("\n\n")[0]
    first_cells = [row.split("|")[1] for row in table.strip().splitlines()[1:]]
    named = [name for cell in first_cells for name in re.findall(r"`(\w+)=", cell)]
    assert list(dict.fromkeys(named)) == [option["name"] for option in FACTS["chart_options"]]
