#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and the German locale.
set -euo pipefail

pakete=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev qt6-translations-l10n
  libsqlite3-dev libsodium-dev qtkeychain-qt6-dev
  # PostgreSQL: the driver and client library, and the server and client the tests start and back up with
  libqt6sql6-psql libpq-dev postgresql-15 postgresql-client-15
  libbenchmark-dev poppler-utils locales fonts-dejavu-core fonts-liberation2
  # GiroCode on the printed invoice: QR encoder, and the decoder the tests read it back with
  libqrencode-dev zbar-tools
  # received ZUGFeRD PDFs (their embedded invoice) and bank statements packed as ZIP: inflating
  zlib1g-dev
  # the shared e-invoice validator the tests call (Java, Saxon, xmllint, qpdf, jq)
  default-jre-headless libsaxonhe-java libxml2-utils qpdf jq
  # the Debian package and its checks
  dpkg-dev lintian appstream shared-mime-info desktop-file-utils
)

fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlend+=("$p")
done

als_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#fehlend[@]} -gt 0 ]; then
  echo "Installiere: ${fehlend[*]}"
  als_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive als_root apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  als_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | als_root tee -a /etc/locale.gen >/dev/null
  als_root locale-gen >/dev/null
fi
