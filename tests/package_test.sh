#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a finished build and lets the distribution's
# own checkers judge it: lintian must print no error and no warning, and the
# AppStream metadata must validate.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/*.deb)
echo "package: $(basename "$deb")"
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
echo "${report:-lintian: nothing to report}"
if grep -qE '^[EW]: ' <<<"$report"; then
  echo "lintian reports errors or warnings"
  exit 1
fi
appstreamcli validate --no-net "$source/packaging/com.example.AltiliNeVerir.metainfo.xml"
