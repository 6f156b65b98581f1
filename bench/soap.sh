#!/usr/bin/env bash
# Time and memory of the SOAP contract registrations. $1: the Release build folder.
set -euo pipefail
QT_QPA_PLATFORM=offscreen "$1/bench/soap_bench"
