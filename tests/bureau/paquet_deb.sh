#!/usr/bin/env bash
# Builds the Debian package from the build tree (its first argument) with CPack into a temporary
# folder and checks it as apt would see it: its name, its declared dependencies (each a real
# package), the files it installs; then unpacks it into a clean folder and starts the program from
# there without a display (it must reach its event loop and still run after 5 s).
#
# Exit status: 0 when all holds, 1 on a fault, 77 (skipped) when a packaging tool is missing.
set -u
construction=${1:?usage: paquet_deb.sh DOSSIER_DE_CONSTRUCTION}
id=fr.sondavel.Sondavel

sauter() { echo "SKIP : $*"; exit 77; }
command -v cpack >/dev/null || sauter "cpack absent"
command -v dpkg-deb >/dev/null || sauter "dpkg-deb absent"
command -v dpkg-shlibdeps >/dev/null || sauter "dpkg-shlibdeps absent (paquet dpkg-dev)"

dossier=$(mktemp -d /tmp/sondavel-paquet.XXXXXX)
trap 'rm -rf "$dossier"' EXIT
fautes=0
faute() { echo "FAUTE : $*"; fautes=$((fautes + 1)); }

cpack --config "$construction/CPackConfig.cmake" -B "$dossier/cpack" >"$dossier/cpack.log" 2>&1 \
    || { cat "$dossier/cpack.log"; echo "FAUTE : cpack a échoué"; exit 1; }
paquets=("$dossier"/cpack/sondavel_*.deb)
[ -f "${paquets[0]}" ] || { cat "$dossier/cpack.log"; echo "FAUTE : pas de sondavel_*.deb"; exit 1; }
deb=${paquets[0]}
echo "paquet : $(basename "$deb")"

champ() { dpkg-deb -f "$deb" "$1"; }
[ "$(champ Package)" = sondavel ] || faute "nom du paquet : $(champ Package)"
depends=$(champ Depends)
echo "Depends: $depends"
noms=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libmseed2 \
         qt6-translations-l10n fonts-liberation; do
    grep -qxF -- "$p" <<<"$noms" || faute "Depends sans $p"
done
# Every declared name is a package that this Debian knows (here: installed by install-deps).
for n in $noms; do
    dpkg-query -W "$n" >/dev/null 2>&1 || faute "dépendance inconnue : $n"
done

dpkg-deb -c "$deb" | awk '{ print $NF }' >"$dossier/contenu"
attendus=(./usr/bin/sondavel ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml
          ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/mime/packages/$id.xml)
for t in 16 24 32 48 64 128 256; do attendus+=("./usr/share/icons/hicolor/${t}x${t}/apps/$id.png"); done
for f in "${attendus[@]}"; do grep -qx -- "$f" "$dossier/contenu" || faute "le paquet n'a pas $f"; done
# Nothing of the build tree or of the tests.
grep -E 'tst_|bench_|sondavel_icones|/usr/local/|\.a$|/include/' "$dossier/contenu" && faute "fichiers de trop"

# Unpacked into a clean folder, the program starts and runs (offscreen: no display needed).
dpkg-deb -x "$deb" "$dossier/racine"
mkdir -m 700 "$dossier/run"
cd "$dossier"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$dossier/run" timeout -k 5 5 "$dossier/racine/usr/bin/sondavel" \
    >"$dossier/sortie.log" 2>&1
statut=$?
if [ "$statut" -ne 124 ]; then
    cat "$dossier/sortie.log"
    faute "le programme du paquet s'est arrêté avec le statut $statut avant 5 s"
fi

if [ "$fautes" -ne 0 ]; then
    echo "$fautes faute(s)"
    exit 1
fi
echo "paquet conforme"
