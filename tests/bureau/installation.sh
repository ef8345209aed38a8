#!/usr/bin/env bash
# Installs the build tree (its first argument) into a temporary prefix, as `cmake --install` would
# on a school machine, and checks what a desktop needs: the program, the menu entry and the
# AppStream file (validated offline), the ".sdv" and ".sdvs" file types opened by the program, the
# icon at every fixed size and the scalable icon drawing the same picture.
#
# Exit status: 0 when all holds, 1 on a fault, 77 (skipped) when a checking tool is missing.
set -u
construction=${1:?usage: installation.sh DOSSIER_DE_CONSTRUCTION}
id=fr.sondavel.Sondavel
tailles=(16 24 32 48 64 128 256)

sauter() { echo "SKIP : $*"; exit 77; }
for outil in desktop-file-validate:desktop-file-utils appstreamcli:appstream \
             rsvg-convert:librsvg2-bin /usr/bin/identify:imagemagick /usr/bin/compare:imagemagick \
             update-mime-database:shared-mime-info update-desktop-database:desktop-file-utils \
             xdg-mime:xdg-utils mimetype:libfile-mimeinfo-perl; do
    command -v "${outil%%:*}" >/dev/null || sauter "${outil%%:*} absent (paquet ${outil##*:})"
done

dossier=$(mktemp -d /tmp/sondavel-installation.XXXXXX)
trap 'rm -rf "$dossier"' EXIT
fautes=0
faute() { echo "FAUTE : $*"; fautes=$((fautes + 1)); }

prefixe="$dossier/usr"
cmake --install "$construction" --prefix "$prefixe" >"$dossier/install.log" 2>&1 \
    || { cat "$dossier/install.log"; echo "FAUTE : cmake --install a échoué"; exit 1; }

[ -x "$prefixe/bin/sondavel" ] || faute "bin/sondavel manque"

bureau="$prefixe/share/applications/$id.desktop"
if [ -f "$bureau" ]; then
    # No error, no warning, no hint.
    sortie=$(desktop-file-validate "$bureau" 2>&1)
    [ $? -eq 0 ] && [ -z "$sortie" ] || faute "desktop-file-validate : $sortie"
    grep -qx 'Exec=sondavel %f' "$bureau" || faute "Exec n'est pas « sondavel %f »"
    grep -qx "Icon=$id" "$bureau" || faute "Icon n'est pas $id"
    grep -q '^Categories=.*Education;.*Geoscience;' "$bureau" || faute "catégories Education et Geoscience absentes"
    grep -q '^Comment=.*globe terrestre' "$bureau" || faute "commentaire français absent"
    grep -qx 'MimeType=application/x-sondavel;application/x-sondavel-seance;' "$bureau" \
        || faute "les types des fichiers .sdv et .sdvs ne sont pas déclarés"
else
    faute "share/applications/$id.desktop manque"
fi

metainfo="$prefixe/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" >"$dossier/as.log" 2>&1 || { cat "$dossier/as.log"; faute "appstreamcli validate"; }
    grep -q '@[A-Z_]*@' "$metainfo" && faute "variable non remplacée dans $metainfo"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || faute "launchable absent"
    grep -q '<image>https://' "$metainfo" || faute "capture d'écran sans adresse web"
    for type in application/x-sondavel application/x-sondavel-seance; do
        grep -q "<mediatype>$type</mediatype>" "$metainfo" || faute "metainfo sans le type $type"
    done
else
    faute "share/metainfo/$id.metainfo.xml manque"
fi
# The whole tree: metainfo, menu entry and icon found together.
appstreamcli validate-tree --no-net "$prefixe" >"$dossier/arbre.log" 2>&1 || { cat "$dossier/arbre.log"; faute "appstreamcli validate-tree"; }

# The file type, as a file manager sees it once the databases of the prefix are built (the Debian
# package's triggers build them in /usr): a .sdv file is a Sondavel model and a .sdvs file a Sondavel
# lesson, both opened by Sondavel.
if [ -f "$prefixe/share/mime/packages/$id.xml" ]; then
    update-mime-database "$prefixe/share/mime" >/dev/null 2>&1 || faute "update-mime-database refuse $id.xml"
    update-desktop-database "$prefixe/share/applications" >/dev/null 2>&1 || faute "update-desktop-database"
    head -c 2008 /dev/zero >"$dossier/Terre sans noyau.sdv"
    printf 'Sondavel séance\nversion=1\nonde=P\n' >"$dossier/Séance de la 1re B.sdvs"
    requete() { env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION XDG_DATA_HOME="$dossier/vide" \
        XDG_DATA_DIRS="$prefixe/share:/usr/share" xdg-mime query "$@" 2>&1; }
    for fichier in "Terre sans noyau.sdv:application/x-sondavel" \
                   "Séance de la 1re B.sdvs:application/x-sondavel-seance"; do
        nom=${fichier%%:*} attendu=${fichier##*:}
        extension=.${nom##*.}
        type=$(requete filetype "$dossier/$nom")
        [ "$type" = "$attendu" ] || faute "xdg-mime : un $extension est « $type »"
        defaut=$(requete default "$attendu")
        [ "$defaut" = "$id.desktop" ] || faute "xdg-mime : les $extension s'ouvrent avec « $defaut »"
    done
    [ "$(grep -c '<icon name="fr.sondavel.Sondavel"/>' "$prefixe/share/mime/packages/$id.xml")" -eq 2 ] \
        || faute "les types .sdv et .sdvs n'ont pas tous deux l'icône du programme"
else
    faute "share/mime/packages/$id.xml manque"
fi

theme="$prefixe/share/icons/hicolor"
for t in "${tailles[@]}"; do
    png="$theme/${t}x${t}/apps/$id.png"
    if [ -f "$png" ]; then
        dims=$(/usr/bin/identify -format '%wx%h' "$png" 2>/dev/null)
        [ "$dims" = "${t}x${t}" ] || faute "$png mesure $dims"
    else
        faute "icône ${t}x${t} manque"
    fi
done
svg="$theme/scalable/apps/$id.svg"
png="$theme/256x256/apps/$id.png"
if [ -f "$svg" ] && [ -f "$png" ]; then
    # The SVG, rendered by another library, is the window icon's picture: at 256 px the root mean
    # square difference stays within 2 % (anti-aliasing differs; a shifted or flipped drawing, a
    # wrong colour or missing rays give far more).
    rsvg-convert -w 256 -h 256 "$svg" -o "$dossier/svg.png" || faute "rsvg-convert ne lit pas $svg"
    ecart=$(/usr/bin/compare -metric RMSE "$png" "$dossier/svg.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
    echo "écart SVG / PNG 256 : ${ecart:-?}"
    awk -v e="${ecart:-1}" 'BEGIN { exit !(e < 0.02) }' || faute "l'icône SVG diffère de l'icône PNG (écart $ecart)"
else
    faute "icône scalable manque"
fi

if [ "$fautes" -ne 0 ]; then
    echo "$fautes faute(s)"
    exit 1
fi
echo "installation conforme"
