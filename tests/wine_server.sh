#!/bin/sh
# SPDX-License-Identifier: MIT
# Keeps one wineserver up for a whole test run: Debian's wrapper starts each
# program's server with -p0, so that every program would boot wine anew.
# Usage: wine_server.sh start|stop PREFIX
# The server's output goes to a file: started from a pipe, it would keep the
# pipe, and so whoever reads it, waiting until the server ends.
set -eu
export WINEPREFIX="$2" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
case "$1" in
start)
  mkdir -p "$WINEPREFIX"
  /usr/lib/wine/wineserver64 -p >"$WINEPREFIX.server.log" 2>&1
  /usr/lib/wine/wine64 wineboot --init >"$WINEPREFIX.boot.log" 2>&1
  ;;
stop)
  /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  ;;
esac
