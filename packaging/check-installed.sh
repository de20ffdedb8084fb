#!/usr/bin/env bash
# packaging/check-installed.sh <build-dir>: installs the build into a scratch
# prefix, validates the desktop entry, the AppStream record and the kyx type
# as a desktop would read them, and starts the installed program offscreen
# from another folder.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/usr
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.stitchwork.Stitchwork
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
update-mime-database "$prefix/share/mime" 2>/dev/null
grep -qx 'application/x-kyx:\*.kyx' <(cut -d: -f2,3 "$prefix/share/mime/globs2")
grep -q 'ATTR{idVendor}=="0483", ATTR{idProduct}=="5750"' "$prefix/lib/udev/rules.d/70-pavonis-cutter.rules"
# The bridge beside the program, where the program looks for it.
[[ -x $prefix/bin/pavonis-usb-appbridge ]]
# The path operations module in its folder of the install (src/gfx/CMakeLists.txt),
# and the geometry library it brings kept out of the program's start.
[[ -n $(find "$prefix" -path '*/stitchwork/libstitchwork_pathops.so') ]]
if [[ $(readelf -d "$prefix/bin/stitchwork") == *lib2geom* ]]; then
  echo "the installed program links lib2geom itself" >&2
  exit 1
fi

mkdir "$scratch/elsewhere" "$scratch/home"
cd "$scratch/elsewhere"
HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data XDG_CONFIG_HOME=$scratch/home/config QT_QPA_PLATFORM=offscreen \
  "$prefix/bin/stitchwork" >"$scratch/out.log" 2>&1 &
program=$!
sleep 4
if ! kill -0 "$program" 2>/dev/null; then
  echo "the installed program ended at start:" >&2
  cat "$scratch/out.log" >&2
  exit 1
fi
kill "$program"
wait "$program" 2>/dev/null || true
echo "installed files valid; the installed program started from $scratch/elsewhere"
