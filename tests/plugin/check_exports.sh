#!/usr/bin/env bash
# A host loads many plug-ins into one process: the module must export its two
# entry points and nothing else.
set -euo pipefail
exported="$(nm -D --defined-only "$1" | awk '{ print $3 }' | sort | tr '\n' ' ')"
if [ "$exported" != "VSTPluginMain main " ]; then
  echo "the module exports: $exported" >&2
  exit 1
fi
echo "exports: $exported"
