#!/usr/bin/env bash
# Runs the clipboard test (its program is the first argument) under an X server of its own (Xvfb,
# on the first free display, no TCP), stopped by its process id whatever happens.
#
# Exit status: the test program's; 77 (skipped) when no X server can be started here.
set -u

programme=${1:?usage: presse_papiers.sh PROGRAMME_DE_TEST}

# shellcheck source=../commun/service.sh
. "$(dirname "${BASH_SOURCE[0]}")/../commun/service.sh"
preparer_service sondavel-x
journal_service="$dossier/xvfb.log"
titre_journal="journal de Xvfb"

exiger Xvfb:xvfb xclip:xclip

# Xvfb writes the number of the display it took on descriptor 3 once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dossier/affichage" >"$dossier/xvfb.log" 2>&1 </dev/null &
pid=$!
for _ in $(seq 100); do
    [ -s "$dossier/affichage" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
numero=$(tr -dc '0-9' <"$dossier/affichage" 2>/dev/null)
if [ -z "$numero" ]; then
    cat "$dossier/xvfb.log"
    sauter "Xvfb n'a pas démarré"
fi

mkdir -p "$dossier/run"
chmod 700 "$dossier/run"
export DISPLAY=":$numero"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$dossier/run"

timeout -k 5 120 "$programme"
