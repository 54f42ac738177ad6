#!/usr/bin/env bash
# Fuzzes the main menu's configuration reader with the XML seeds and
# dictionary. Usage: scripts/fuzz-config.sh [SECONDS] [RUNS]
set -euo pipefail
XML_FUZZER=config_reader_fuzzer exec "$(dirname "$0")/fuzz-xml.sh" "$@"
