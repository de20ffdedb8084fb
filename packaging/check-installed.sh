#!/usr/bin/env bash
# packaging/check-installed.sh <build-dir>: installs the build into a scratch
# prefix, validates the desktop entry, the AppStream record, the kyx type and
# the icons as a desktop would read them, the copyright file and the private
# folder as Debian has them, the package's scripts when a package was made,
# and starts the installed program offscreen from another folder.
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
# The bridge off PATH, in the private folder of the path operations module, where the program looks for it.
if [[ -e $prefix/bin/pavonis-usb-appbridge ]]; then
  echo "the USB bridge is installed on PATH" >&2
  exit 1
fi
bridge=$(find "$prefix" -path '*/stitchwork/pavonis-usb-appbridge')
[[ -x $bridge && -e $(dirname "$bridge")/libstitchwork_pathops.so ]]
grep -qF "$(realpath --relative-to="$prefix/bin" "$(dirname "$bridge")")/pavonis-usb-appbridge" <(strings -e l "$prefix/bin/stitchwork")
# The SVG drawing program beside it, off PATH too, where the program looks for it.
if [[ -e $prefix/bin/stitchwork-svg-draw ]]; then
  echo "the SVG drawing program is installed on PATH" >&2
  exit 1
fi
[[ -x $(dirname "$bridge")/stitchwork-svg-draw ]]
grep -qF "$(realpath --relative-to="$prefix/bin" "$(dirname "$bridge")")" <(strings "$prefix/bin/stitchwork")
# Both icons: the scalable one and a 48 x 48 PNG.
[[ -f $prefix/share/icons/hicolor/scalable/apps/$id.svg ]]
file "$prefix/share/icons/hicolor/48x48/apps/$id.png" | grep -q 'PNG image data, 48 x 48'
# The copyright file, machine-readable.
head -1 "$prefix/share/doc/stitchwork/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
# The package's scripts: ours, which tell udev of the rule and call no ldconfig.
for script in postinst postrm; do
  sh -n "$(dirname "$0")/linux/$script"
  if grep -q ldconfig "$(dirname "$0")/linux/$script"; then
    echo "$script calls ldconfig" >&2
    exit 1
  fi
done
grep -q 'udevadm trigger --action=add --subsystem-match=usb --attr-match=idVendor=0483' "$(dirname "$0")/linux/postinst"
if deb=$(ls "$build"/stitchwork_*.deb 2>/dev/null | head -1) && [[ -n $deb ]]; then
  control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
  grep -qx './postinst' <<<"$control"
  scripts=$(dpkg-deb -I "$deb" postinst postrm)
  if grep -q ldconfig <<<"$scripts"; then
    echo "the package's scripts call ldconfig" >&2
    exit 1
  fi
  contents=$(dpkg-deb -c "$deb")
  grep -q './usr/share/doc/stitchwork/copyright$' <<<"$contents"
  if grep -q './usr/bin/pavonis-usb-appbridge$' <<<"$contents"; then
    echo "the package puts the USB bridge on PATH" >&2
    exit 1
  fi
fi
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
