#!/usr/bin/env bash
# Each folder of src/ includes only its own headers and those of the layers below it: the Qt-free
# core nothing else, the lesson's Qt adaptor, the drawing and the readers of files handed beside the
# records (donnees) the core, the windows' common kit the
# drawing, the print and export area the kit, the windows these and the lesson, the main window the
# other windows. An include that reaches up (or sideways, from one window to another) is listed and fails the test.
#   tests/couches_includes.sh SRC
set -euo pipefail
src=${1:?src folder}
declare -A permis=(
  [core]="core"
  [render]="core render"
  [donnees]="core donnees"
  [ui/seance]="core ui/seance"
  [ui/common]="core render ui/common"
  [ui/output]="core render ui/seance ui/common ui/output"
  [ui/info]="core render ui/seance ui/common ui/info"
  [ui/moho]="core render ui/seance ui/common ui/output ui/moho"
  [ui/courbe]="core render donnees ui/seance ui/common ui/output ui/courbe"
  [ui/sismogrammes]="core render donnees ui/seance ui/common ui/output ui/sismogrammes"
  [ui/main]="core render donnees ui/seance ui/common ui/output ui/info ui/moho ui/courbe ui/sismogrammes ui/main"
  [startup]="core render donnees ui/seance ui/common ui/output ui/info ui/moho ui/courbe ui/sismogrammes ui/main startup"
)
fautes=0
dossiers=0
for dossier in "${!permis[@]}"; do
  [ -d "$src/$dossier" ] || { echo "dossier absent : src/$dossier"; fautes=$((fautes + 1)); continue; }
  dossiers=$((dossiers + 1))
  while IFS= read -r ligne; do
    fichier=${ligne%%:*}
    cible=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${ligne#*:}")
    [[ $cible == */* ]] || continue # a file beside it, or a moc file
    couche=${cible%/*}
    [[ $couche == ui/* ]] && couche=$(cut -d/ -f1-2 <<<"$couche") || couche=${couche%%/*}
    ok=0
    for p in ${permis[$dossier]}; do
      [ "$couche" = "$p" ] && ok=1
    done
    if [ $ok -eq 0 ]; then
      echo "${fichier#$src/} inclut $cible (couche $couche, non permise à src/$dossier)"
      fautes=$((fautes + 1))
    fi
  done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$dossier" --include='*.h' --include='*.cpp' || true)
done
# Every folder of src/ holding code belongs to a layer above.
while IFS= read -r f; do
  rel=${f#$src/}
  d=${rel%/*}
  [[ $d == ui/* ]] && d=$(cut -d/ -f1-2 <<<"$d") || d=${d%%/*}
  [ -n "${permis[$d]+x}" ] || { echo "fichier hors des couches : src/$rel"; fautes=$((fautes + 1)); }
done < <(find "$src" -mindepth 2 \( -name '*.h' -o -name '*.cpp' \))
echo "$dossiers dossiers, $fautes inclusion(s) hors des couches"
[ $fautes -eq 0 ]
