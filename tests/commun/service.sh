# shellcheck shell=bash
# Sourced by the scripts that run a test program against a service of their own (a CUPS scheduler,
# an X server): one temporary folder for everything, the service stopped by its process id whatever
# happens, 77 (skipped) when something it needs is missing, and the program's status passed on.
#
# The script calls `preparer_service PREFIXE` first; it then has $dossier (removed on exit), starts
# its service in the background and sets pid=$!; `journal_service` and `titre_journal` name the log
# shown (its last `lignes_journal` lines) when the test fails. `exiger OUTIL[:PAQUET]...` skips when
# a command is missing. The script ends by running the test program, whose status is the script's.

sauter() {
    echo "SKIP : $*"
    exit 77
}

# Each argument is a command, or command:package to name the package that provides it.
exiger() {
    local outil
    for outil in "$@"; do
        if ! command -v "${outil%%:*}" >/dev/null; then
            if [ "${outil#*:}" != "$outil" ]; then
                sauter "${outil%%:*} absent (paquet ${outil#*:})"
            fi
            sauter "$outil absent"
        fi
    done
}

arreter_service() {
    local statut=$?
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    if [ "$statut" -ne 0 ] && [ "$statut" -ne 77 ] && [ -n "$journal_service" ] && [ -s "$journal_service" ]; then
        echo "--- $titre_journal ---"
        tail -n "$lignes_journal" "$journal_service"
    fi
    rm -rf "$dossier"
    exit "$statut"
}

preparer_service() {
    pid=""
    journal_service=""
    titre_journal="journal du service"
    lignes_journal=30
    dossier=$(mktemp -d "/tmp/$1.XXXXXX") || sauter "impossible de créer un dossier temporaire"
    trap arreter_service EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

