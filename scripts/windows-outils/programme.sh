# Steps of scripts/windows after Qt: the program and its tests built for Windows, the tests run
# under Wine, the program started under Wine on a virtual screen, the installer and the .zip,
# and the installer tried in a fresh Wine prefix. Sourced by scripts/windows.

hote="$construction/hote"           # a Linux build: the icon's drawing and the reference tables
programme_w="$construction/programme"
paquets_w="$construction/paquets"
prefixe_tests="$travail/wine-tests"

# Wine without its first-start dialogs, quiet.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all

# A Wine prefix made once: Liberation Sans stands in for Arial, as on Linux (Windows has Arial).
# Beside it, Liberation Sans alone in a folder for the tests' offscreen platform (wine-tests).
preparer_prefixe() { # folder
  local p=$1
  if [ ! -f "$p/.sondavel-pret" ]; then
    rm -rf "$p"
    WINEPREFIX="$p" wine wineboot -i >/dev/null 2>&1
    WINEPREFIX="$p" wineserver -w
    cp /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf "$p/drive_c/windows/Fonts/"
    WINEPREFIX="$p" wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
      /d "Liberation Sans" /f >/dev/null 2>&1
    WINEPREFIX="$p" wineserver -w
    touch "$p/.sondavel-pret"
  fi
  if [ ! -f "$p/polices-qt/LiberationSans-Regular.ttf" ]; then
    mkdir -p "$p/polices-qt"
    cp /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf "$p/polices-qt/"
  fi
}

programme() {
  # The icon, drawn by the program's own code on Linux, in the sizes Windows uses.
  cmake -S "$racine" -B "$hote" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSONDAVEL_BENCH=OFF >/dev/null
  cmake --build "$hote" --target sondavel_icones sondavel_tables_arrivee sondavel_lire_enregistrements >/dev/null
  local icones="$hote/icones-windows"
  rm -rf "$icones"
  "$hote/packaging/sondavel_icones" "$icones" sondavel 16 24 32 48 64 128 256 >/dev/null
  convert $(for t in 16 24 32 48 64 128 256; do echo "$icones/hicolor/${t}x$t/apps/sondavel.png"; done) \
    "$construction/sondavel.ico"

  # The program and its tests; ctest runs them through Wine. pkg-config sees only the libraries
  # built for Windows (libmseed, step libmseed), never the Linux ones.
  [ -f "$bibliotheques/lib/pkgconfig/mseed.pc" ] ||
    { echo "windows : libmseed pour Windows manque (étape libmseed)" >&2; return 1; }
  PKG_CONFIG_LIBDIR="$bibliotheques/lib/pkgconfig" \
    "$qt/bin/qt-cmake" -S "$racine" -B "$programme_w" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSONDAVEL_BENCH=OFF -DSONDAVEL_ICONE_WINDOWS="$construction/sondavel.ico" \
    -DSONDAVEL_BIBLIOTHEQUES_MINGW="$bibliotheques" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$outils/wine-tests" >/dev/null
  nice cmake --build "$programme_w" --parallel "$coeurs" >"$construction/construction-programme.log"
  ls -l "$programme_w/src/sondavel.exe"
}

tests_wine() {
  preparer_prefixe "$prefixe_tests"
  # The same test sources as on Linux, offscreen (the scripts that drive CUPS, the X clipboard and
  # the Linux desktop are Linux's own and are not built here).
  (cd "$programme_w" && SONDAVEL_WINEPREFIX="$prefixe_tests" ctest --output-on-failure -j 2 \
    >"$construction/tests-wine.log" 2>&1) || { tail -n 40 "$construction/tests-wine.log"; return 1; }
  tail -n 3 "$construction/tests-wine.log"
  # The arrival tables, bit for bit the Linux build's: every whole number (each table's seconds
  # per degree, the shadow zones, the counts of rays) must be the same; the reals printed beside
  # them (rays' last radius, the farthest direct wave) are counted where their last bits differ
  # (the two systems' maths libraries round sin, asin and atan2 differently in the last place).
  "$hote/tests/core/sondavel_tables_arrivee" >"$construction/tables-linux.txt"
  WINEPREFIX="$prefixe_tests" wine "$programme_w/tests/core/sondavel_tables_arrivee.exe" | tr -d '\r' \
    >"$construction/tables-windows.txt"
  entiers() { grep -v '^rai ' "$1" | sed 's/directe max [^,]*, traversante min [^,]*,//'; }
  if ! cmp <(entiers "$construction/tables-linux.txt") <(entiers "$construction/tables-windows.txt"); then
    echo "windows : les tables d'arrivée diffèrent de celles de Linux" >&2
    return 1
  fi
  echo "tables d'arrivée identiques ($(grep -c -E '^(trace|direct|traversant|premier)' \
    "$construction/tables-linux.txt") tables) ; réels différant dans leurs derniers bits :" \
    "$(diff "$construction/tables-linux.txt" "$construction/tables-windows.txt" | grep -c '^<') lignes" \
    "sur $(grep -c -E '^(rai|==)' "$construction/tables-linux.txt")"
  lectures_wine
}

# The record readers, bit for bit Linux's (libmseed built for Windows from the same source): the
# fuzz corpora of both readers and, when it is beside the project, the reference record as SAC and
# converted to miniSEED by Debian's sac2mseed (Steim 2, Steim 1, float32), with every sample, time,
# position and refusal printed by both builds.
lectures_wine() {
  local lus="$construction/enregistrements" reference="$racine/../shared/reference/records/II.TLY.BHZ.SAC"
  rm -rf "$lus"
  mkdir -p "$lus/sac" "$lus/mseed" "$lus/reference" "$lus/refus"
  cp "$racine"/fuzz/corpus/fuzz_sac/* "$lus/sac/"
  cp "$racine"/fuzz/corpus/fuzz_miniseed/* "$lus/mseed/"
  if [ -f "$reference" ]; then
    cp "$reference" "$lus/reference/tly.sac"
    sac2mseed -e 11 -r 512 -o "$lus/reference/tly-steim2.mseed" "$reference" >/dev/null 2>&1
    sac2mseed -e 10 -r 256 -o "$lus/reference/tly-steim1.mseed" "$reference" >/dev/null 2>&1
    sac2mseed -e 4 -r 4096 -o "$lus/reference/tly-float32.mseed" "$reference" >/dev/null 2>&1
    head -c 700 "$lus/reference/tly-steim2.mseed" >"$lus/refus/tronque.mseed"
    head -c 4000 "$reference" >"$lus/refus/tronque.sac"
  fi
  : >"$lus/refus/vide.sac"
  echo "pas un enregistrement" >"$lus/refus/notes.txt"
  local fichiers
  # The files, and a folder and a missing file, refused with their reasons.
  fichiers="$(cd "$lus" && find sac mseed reference refus -type f | LC_ALL=C sort) refus absent.sac"
  # shellcheck disable=SC2086 # one argument per file; the names have no blanks
  (cd "$lus" && "$hote/tests/core/sondavel_lire_enregistrements" $fichiers) >"$construction/lectures-linux.txt"
  # shellcheck disable=SC2086
  (cd "$lus" && WINEPREFIX="$prefixe_tests" wine "$programme_w/tests/core/sondavel_lire_enregistrements.exe" \
    $fichiers | tr -d '\r') >"$construction/lectures-windows.txt"
  if ! cmp "$construction/lectures-linux.txt" "$construction/lectures-windows.txt"; then
    echo "windows : les enregistrements lus diffèrent de ceux de Linux" >&2
    return 1
  fi
  echo "enregistrements lus identiques : $(grep -c '^==' "$construction/lectures-linux.txt") fichiers," \
    "$(grep -c '^enregistrement ' "$construction/lectures-linux.txt") enregistrements," \
    "$(grep -c 'refusé' "$construction/lectures-linux.txt") refus"
}

# The real program under Wine on a virtual screen, in a Wine desktop (it manages the windows
# and menus): Modèle > Choisir > Modèle usuel clicked, a screenshot.
ecran_wine() {
  preparer_prefixe "$prefixe_tests"
  local fd
  exec {fd}>/tmp/sondavel-xvfb-$$
  Xvfb -displayfd $fd -screen 0 1280x800x24 -nolisten tcp &
  local xvfb=$!
  sleep 1
  local ecran=":$(cat /tmp/sondavel-xvfb-$$)"
  (cd "$programme_w/src" && DISPLAY=$ecran WINEPREFIX="$prefixe_tests" \
    wine explorer /desktop=Sondavel,1280x800 sondavel.exe >/dev/null 2>&1 &)
  sleep 10
  # The window fills the Wine desktop: its menu bar is the second row of the screen.
  DISPLAY=$ecran xdotool mousemove 176 28 click 1   # Modèle
  sleep 1
  DISPLAY=$ecran xdotool mousemove 200 51 click 1   # Choisir
  sleep 1
  DISPLAY=$ecran xdotool mousemove 420 51 click 1   # Modèle usuel
  sleep 10
  DISPLAY=$ecran import -window root "$construction/ecran-wine.png"
  WINEPREFIX="$prefixe_tests" wineserver -k || true
  kill $xvfb
  rm -f /tmp/sondavel-xvfb-$$
  echo "capture : $construction/ecran-wine.png"
}

installateur() {
  rm -rf "$paquets_w"
  (cd "$programme_w" && cpack -G "NSIS;ZIP" -B "$paquets_w" >"$construction/cpack.log")
  ls -l "$paquets_w"/*.exe "$paquets_w"/*.zip
}

# The installer in a fresh prefix: silent install, files, Start menu, ".sdv" association; then
# the uninstaller, which takes everything back.
essai_installation() {
  local p="$travail/wine-installation"
  rm -rf "$p"
  preparer_prefixe "$p"
  local installateur_exe
  installateur_exe=$(ls "$paquets_w"/Sondavel-*.exe | head -n 1)
  chmod +x "$installateur_exe"
  WINEPREFIX="$p" wine "$installateur_exe" /S
  WINEPREFIX="$p" wineserver -w
  local dossier="$p/drive_c/Program Files/Sondavel"
  test -f "$dossier/sondavel.exe"
  test -f "$dossier/translations/qtbase_fr.qm"
  test -f "$dossier/Uninstall.exe"
  ls "$p/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Sondavel/"*.lnk >/dev/null
  WINEPREFIX="$p" wine reg query 'HKLM\Software\Classes\.sdv' /ve | tr -d '\r' | grep -q Sondavel.Modele
  WINEPREFIX="$p" wine reg query 'HKLM\Software\Classes\Sondavel.Modele\shell\open\command' /ve | tr -d '\r' |
    grep -q 'sondavel.exe'
  echo "installé : programme, traductions, menu Démarrer, association .sdv"
  WINEPREFIX="$p" wine "$dossier/Uninstall.exe" /S
  WINEPREFIX="$p" wineserver -w
  sleep 2
  test ! -e "$dossier/sondavel.exe"
  test ! -e "$p/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Sondavel"
  if WINEPREFIX="$p" wine reg query 'HKLM\Software\Classes\.sdv' /ve >/dev/null 2>&1; then
    echo "windows : l'association .sdv est restée après la désinstallation" >&2
    return 1
  fi
  echo "désinstallé : plus de programme, de menu ni d'association"
}
