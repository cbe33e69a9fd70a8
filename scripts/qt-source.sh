#!/usr/bin/env bash
# Prints the folder of Debian's qtbase source for the Qt the desktop build
# uses, fetching and unpacking it first when the cache does not have it.
#
# The Windows and browser editions build their own Qt from this source. It is
# fetched with `apt-get source` through an apt source list of this script's
# own, so the system's apt configuration and package lists stay as they were.
#
#   scripts/qt-source.sh            -> ~/.cache/perceptron/src/qt6-base-6.4.2+dfsg-10/qtbase-everywhere-src-6.4.2
#   PERCEPTRON_CACHE=/somewhere     changes the cache folder
set -euo pipefail

cache=${PERCEPTRON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/perceptron}
# The version of the Qt the desktop build links: the cross builds match it, so
# Debian's Qt tools in /usr serve as their host tools.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$version" ]; then
  echo "qt6-base-dev is not installed: run scripts/install-deps.sh first" >&2
  exit 1
fi
src=$cache/src/qt6-base-$version
upstream=${version%%+*}
upstream=${upstream%%-*}
tree=$src/qtbase-everywhere-src-$upstream

if [ -f "$tree/.unpacked" ]; then
  echo "$tree"
  exit 0
fi

command -v dpkg-source >/dev/null || {
  echo "dpkg-source is missing: install dpkg-dev" >&2
  exit 1
}

apt_dir=$cache/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$src"
# Debian's release of the running system, for the deb-src line.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cat >"$apt_dir/sources.list.d/perceptron-src.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_options=(
  -o "Dir::Etc::SourceList=/dev/null"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
)
# As root, apt downloads as the user _apt, who may not write into the cache.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o "APT::Sandbox::User=root")
mkdir -p "$apt_dir/cache/archives/partial"
echo "Fetching Debian's source of qt6-base $version into $src" >&2
apt-get "${apt_options[@]}" update >&2
rm -rf "$tree"
(cd "$src" && apt-get "${apt_options[@]}" source --download-only "qt6-base=$version" >&2)
# Debian's patches are applied: the cross builds then have Debian's Qt, not upstream's.
(cd "$src" && dpkg-source --no-check -x "qt6-base_$version.dsc" "$(basename "$tree")" >&2)
touch "$tree/.unpacked"
echo "$tree"
