#!/usr/bin/env bash
# Fetches the Debian source packages the browser build compiles with emcc, into DIR/src, through
# a private deb-src list and lists folder so that the machine's own apt sources stay untouched.
# Already unpacked sources are kept, so a warm cache needs no network.
#   fetch-sources.sh DIR PACKAGE[=VERSION]...
set -euo pipefail
dir=$(mkdir -p "$1" && cd "$1" && pwd)
shift
mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/src"
apt=(-o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
     -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache" -o APT::Sandbox::User=root)
need=()
for p in "$@"; do
  [ -e "$dir/src/${p%%=*}.ok" ] || need+=("$p")
done
[ ${#need[@]} -eq 0 ] && exit 0
if [ ! -e "$dir/apt/sources.list" ]; then
  cat >"$dir/apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
fi
apt-get "${apt[@]}" -qq update
for p in "${need[@]}"; do
  name=${p%%=*}
  rm -rf "${dir:?}/src/$name" && mkdir -p "$dir/src/$name"
  (cd "$dir/src/$name" && apt-get "${apt[@]}" -qq source "$p" >/dev/null)
  touch "$dir/src/$name.ok"
done
