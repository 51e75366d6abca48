# Two commands from a fresh clone:
#   make demo   build the module and run the example inside the headless host
#   make test   build the module and run the whole test suite
# Each creates its own virtual environment (.venv) with what it needs.

PYTHON ?= python3
VENV   ?= .venv
PY     := $(VENV)/bin/python
WHEEL_DIR := dist

.PHONY: demo test build bench clean

$(VENV)/.ready:
	$(PYTHON) -m venv $(VENV)
	$(PY) -m pip install --quiet --upgrade pip
	$(PY) -m pip install --quiet -r requirements-dev.txt
	touch $@

# The wheel is built once and installed from the file, so the checks below
# look at exactly what a user installs.
build: $(VENV)/.ready
	rm -rf $(WHEEL_DIR)
	$(PY) -m pip wheel --quiet --no-deps --wheel-dir $(WHEEL_DIR) .
	$(PY) -m pip install --quiet --force-reinstall $(WHEEL_DIR)/*.whl
	$(PY) tools/check_wheel.py $(WHEEL_DIR)

test: build
	$(PY) -m pytest -q

demo: build
	$(PY) examples/first_figure.py

bench: build
	$(PY) bench/run_all.py

clean:
	rm -rf $(VENV) $(WHEEL_DIR) build
