# Runs inside the emulated machine.
set -euo pipefail
source /job/tools/wine.sh

export SCRATCH=/tmp/tests
mkdir $SCRATCH
start_screen
use_wine x86 /tmp/wine set_up_for_tests
keep_wine_running
/usr/bin/python3 /job/tools/run_tests.py --emulated /build "$(</job/filter)"
