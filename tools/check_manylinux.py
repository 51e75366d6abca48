"""Checks the Linux wheel with auditwheel: it must need no glibc newer than the given one.

python tools/check_manylinux.py WHEEL_DIR 2.17
"""

from __future__ import annotations

import pathlib
import re
import subprocess
import sys

# auditwheel show: '... is consistent with the following platform tag: "manylinux_2_17_x86_64".'
CONSISTENT_TAG = re.compile(r'following platform tag:\s+"manylinux_(\d+)_(\d+)_(\w+)"')


def main(wheel_dir: str, oldest_glibc: str) -> int:
    wheels = sorted(pathlib.Path(wheel_dir).glob("*.whl"))
    if len(wheels) != 1:
        print(f"expected one wheel in {wheel_dir}, found {[w.name for w in wheels]}")
        return 1
    wheel = wheels[0]
    shown = subprocess.run([sys.executable, "-m", "auditwheel", "show", str(wheel)], capture_output=True, text=True)
    report = " ".join(shown.stdout.split())
    found = CONSISTENT_TAG.search(report)
    if shown.returncode != 0 or found is None:
        print(shown.stdout, shown.stderr)
        print(f"{wheel.name}: auditwheel found no manylinux tag for it")
        return 1
    needed = (int(found.group(1)), int(found.group(2)))
    limit = tuple(int(part) for part in oldest_glibc.split("."))
    tag = f"manylinux_{needed[0]}_{needed[1]}_{found.group(3)}"
    if needed > limit:
        print(shown.stdout)
        print(f"{wheel.name}: needs glibc {needed[0]}.{needed[1]} ({tag}), more than {oldest_glibc}")
        return 1
    if f"manylinux_{limit[0]}_{limit[1]}_" not in wheel.name:
        print(f"{wheel.name}: not tagged for glibc {oldest_glibc}")
        return 1
    print(f"{wheel.name}: auditwheel shows {tag}, within glibc {oldest_glibc}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
