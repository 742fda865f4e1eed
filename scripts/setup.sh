#!/usr/bin/env bash
# Installs the Debian packages Kestrova needs to build, run and test.
# Idempotent: does nothing but a quick check when everything is there.
set -euo pipefail
packages=(
    g++ cmake make pkg-config clang-format
    qt6-base-dev qt6-translations-l10n qt6-l10n-tools qt6-tools-dev fonts-liberation
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick trayer iproute2 procps iputils-ping util-linux
    vnstat twm x11-utils binutils chromium dbus libxcb1-dev libxcb-xfixes0-dev libxcb-render0-dev
    libsystemd-dev libglib2.0-dev xfce4-panel poppler-utils desktop-file-utils locales
    qt6-svg-dev dpkg-dev appstream lintian util-linux strace python3-dbusmock faketime ccache
    sway grim xwayland qt6-wayland mutter waybar prometheus-node-exporter prometheus mosquitto
    mosquitto-clients polybar i3blocks libmosquitto-dev at-spi2-core python3-dbus
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
# The Russian locale, for the pictures of the README: a Russian desktop as its users see it
# (decimal comma and all).
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    echo "setup: generating the locale ru_RU.UTF-8"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
fi
