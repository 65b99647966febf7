#!/usr/bin/env bash
# Installs on Debian what is missing, and only that.
#   scripts/setup.sh          what building and running the designer need
#   scripts/setup.sh --tests  that, and what the tests, benchmarks and fuzzers add
set -euo pipefail

# Real package names only: dpkg-query never reports a virtual package as installed, so one
# listed here would make every run update and install.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins
  fonts-liberation2 fonts-dejavu-core
  libsqlite3-dev libzint-dev libcurl4-openssl-dev libsane-dev
  libharfbuzz-dev libicu-dev libfontconfig-dev
  # The designer registers its file types for the user and opens help through the desktop.
  desktop-file-utils shared-mime-info xdg-utils
)
test_packages=(
  ccache clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # Outside checkers of what the system writes, and the tools that drive it as a user does.
  sqlite3 sane-utils qpdf poppler-utils zbar-tools pandoc unrtf python3 python3-html5lib
  chromium libreoffice-writer-nogui locales
  xvfb xdotool imagemagick x11-utils libglib2.0-bin
  # A print system the printing tests start privately: the scheduler and its tools (lpadmin,
  # lpstat, cupsreject). Its queues are the tests' own; nothing of the machine's is set up.
  cups-daemon cups-client
  # The fonts a Debian desktop has: the tests run with and without them.
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
)
tests=0
[ "${1:-}" = "--tests" ] && tests=1
((tests)) && packages+=("${test_packages[@]}")

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# A machine that has just started may be running its automatic updates: wait for apt's
# locks (up to ten minutes) rather than fail. apt-get waits for dpkg's lock itself when
# asked, but not for the package lists' lock, so a refused lock is retried here.
apt_get() {
  local out
  for _ in $(seq 120); do
    if out=$("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@" 2>&1); then
      [ -z "$out" ] || printf '%s\n' "$out"
      return 0
    fi
    grep -q 'Could not get lock\|Unable to lock\|Unable to acquire' <<<"$out" || { printf '%s\n' "$out" >&2; return 1; }
    echo "Waiting for another package manager to finish..." >&2
    sleep 5
  done
  printf '%s\n' "$out" >&2
  return 1
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Tests switch to German and Japanese locales to check that numbers and code pages follow
# the document, not the user's environment.
if ((tests)); then
  for loc in de_DE.UTF-8 fr_FR.UTF-8 ar_EG.UTF-8 ja_JP.UTF-8; do
    if ! locale -a 2>/dev/null | grep -qix "${loc/UTF-8/utf8}"; then
      "${sudo_cmd[@]}" sed -i "s/^# *${loc} UTF-8/${loc} UTF-8/" /etc/locale.gen
      grep -q "^${loc} UTF-8" /etc/locale.gen || echo "${loc} UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
      "${sudo_cmd[@]}" locale-gen >/dev/null
    fi
  done
fi
