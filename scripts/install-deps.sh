#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt (what building and
# running the program need) that are missing, and those of the lists named:
# `install-deps.sh dev web windows` adds packages-dev.txt (the developers'
# tools), packages-web.txt and packages-windows.txt. The editions' lists come
# with the developers' one, since their builds include their tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages.txt")
for list in "$@"; do
  case $list in
    dev) lists+=("$here/packages-dev.txt") ;;
    web | windows) lists+=("$here/packages-dev.txt" "$here/packages-$list.txt") ;;
    *)
      echo "unknown list: $list (dev, web or windows)" >&2
      exit 2
      ;;
  esac
done
mapfile -t packages < <(cat "${lists[@]}" | grep -v -e '^#' -e '^[[:space:]]*$' | sort -u)

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "This system has no apt. Install these packages (or their equivalents) and run again:" >&2
  printf '  %s\n' "${packages[@]}" >&2
  exit 1
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Another apt (an unattended upgrade, another install) may hold apt's locks:
# wait for them, up to ten minutes, rather than fail. dpkg's lock has apt's
# own timeout; the package lists' lock, which `apt-get update` takes, has
# none, so a run that could not get a lock is tried again.
apt_get() {
  local deadline=$((SECONDS + 600)) errors status
  errors=$(mktemp)
  while :; do
    status=0
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$errors" || status=$?
    cat "$errors" >&2
    if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock' "$errors" || [ "$SECONDS" -ge "$deadline" ]; then
      rm -f "$errors"
      return "$status"
    fi
    echo "apt is busy; trying again in 10 s" >&2
    sleep 10
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update
  apt_get install -y "${missing[@]}"
fi

# The tests run the window in the Spanish locale its users have; a fresh
# Debian machine has the locale's data (package locales) but has not generated it.
if [ "${#lists[@]}" -gt 1 ] && ! locale -a 2>/dev/null | grep -qx 'es_ES.utf8'; then
  echo "Generating the es_ES.UTF-8 locale"
  "${sudo[@]}" sed -i 's/^# *\(es_ES.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'es_ES.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen
fi
