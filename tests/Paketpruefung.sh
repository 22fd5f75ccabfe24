#!/usr/bin/env bash
# Builds the Debian package and checks it as an installation meets it: lintian
# without errors, the expected files, valid desktop entry, AppStream data and
# file type, and in an unpacked root the installed database tool makes a
# database and the installed program starts up to its login window.
set -euo pipefail
bau=$1
id=de.torvanis.Torvanis2004

cmake --build "$bau" --target package >/dev/null
paket=$(ls "$bau"/torvanis2004_*_amd64.deb)

lintian --fail-on error "$paket"

inhalt=$(dpkg-deb --contents "$paket" | awk '{print $6}')
for datei in \
  ./usr/bin/torvanis2004 ./usr/bin/torvanis-db \
  ./usr/lib/torvanis2004/torvanis2004 ./usr/lib/torvanis2004/torvanis-db ./usr/lib/torvanis2004/lib/libvarnik.so \
  ./usr/lib/torvanis2004/LIZENZEN ./usr/lib/torvanis2004/Hilfe/Hilfe.html ./usr/lib/torvanis2004/Symbole/kfzneu.jpg \
  ./usr/share/doc/torvanis2004/copyright ./usr/share/doc/torvanis2004/changelog.gz \
  ./usr/share/man/de/man1/torvanis-db.1.gz \
  ./usr/share/man/de/man1/torvanis2004.1.gz \
  ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
  ./usr/share/mime/packages/torvanis2004.xml \
  ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/icons/hicolor/16x16/apps/$id.png \
  ./usr/share/icons/hicolor/256x256/apps/$id.png; do
  grep -qxF "$datei" <<<"$inhalt" || { echo "fehlt im Paket: $datei"; exit 1; }
done
if dpkg-deb --ctrl-tarfile "$paket" | tar -t | grep -Eq 'preinst|postinst|prerm|postrm'; then
  echo "Paket hat Betreuerskripte"; exit 1
fi

wurzel=$(mktemp -d)
trap 'rm -rf "$wurzel"' EXIT
dpkg -x "$paket" "$wurzel"

desktop-file-validate "$wurzel/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$wurzel/usr/share/metainfo/$id.metainfo.xml"
update-mime-database "$wurzel/usr/share/mime"
grep -q 'application/x-torvanis-datenbank:\*\.varnik' "$wurzel/usr/share/mime/globs2"

export HOME="$wurzel/heim" XDG_DATA_HOME="$wurzel/heim/daten" XDG_CONFIG_HOME="$wurzel/heim/einstellungen" \
       XDG_RUNTIME_DIR="$wurzel/heim/laufzeit" QT_QPA_PLATFORM=offscreen
unset TORVANIS2004_DATEN
mkdir -p "$XDG_DATA_HOME/Torvanis 2004/DB" "$XDG_CONFIG_HOME"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
"$wurzel/usr/bin/torvanis-db" neu "$XDG_DATA_HOME/Torvanis 2004/DB/Daten.varnik" --admin-kennwort Geheim1 >/dev/null

# The program prints one line when its login shows and ends; bounded wait.
bis_anmeldung() {
  local ausgabe
  ausgabe=$(timeout 120 "$wurzel/usr/bin/torvanis2004" --anmeldung-pruefen "$@")
  grep -qx "Anmeldung bereit" <<<"$ausgabe" || { echo "Anmeldung nicht erreicht ($*): $ausgabe"; exit 1; }
}
bis_anmeldung
# A database file as argument (a double click in the file manager), none in the data folder.
mkdir -p "$wurzel/anderswo"
mv "$XDG_DATA_HOME/Torvanis 2004/DB/Daten.varnik" "$wurzel/anderswo/Firma.varnik"
bis_anmeldung "$wurzel/anderswo/Firma.varnik"
echo "Paket geprüft: $(basename "$paket")"
