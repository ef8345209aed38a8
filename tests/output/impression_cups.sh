#!/usr/bin/env bash
# Runs the CUPS print test (its program is the first argument) against a CUPS scheduler of its own:
# its own configuration, spool and log folders under one temporary folder, listening only on a
# socket in that folder, with one queue "SondavelPDF" that writes PDF into a file there. The
# machine's printers and CUPS configuration are never touched: every client command is given
# the private socket. The scheduler is stopped by its process id whatever happens.
#
# Exit status: the test program's; 77 (skipped) when no scheduler can be started here.
set -u

programme=${1:?usage: impression_cups.sh PROGRAMME_DE_TEST}
file=SondavelPDF
# lpadmin lives in /usr/sbin, which an ordinary user's PATH may lack.
PATH="$PATH:/usr/sbin:/sbin"

# shellcheck source=../commun/service.sh
. "$(dirname "${BASH_SOURCE[0]}")/../commun/service.sh"
preparer_service sondavel-cups
journal_service="$dossier/log/error_log"
titre_journal="journal du planificateur CUPS"
lignes_journal=60

cupsd=/usr/sbin/cupsd
ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
[ -x "$cupsd" ] || sauter "$cupsd absent (paquet cups)"
[ -r "$ppd" ] || sauter "$ppd absent (paquet cups-filters)"
exiger lpadmin lpstat pdftoppm pdfinfo

# The filters run as the scheduler's user (lp): the folders must be open to it.
chmod 755 "$dossier"
mkdir -p "$dossier"/{conf,spool/tmp,cache,state,log,sortie,home,run}
chmod 700 "$dossier/run"
chmod 1777 "$dossier/spool/tmp" "$dossier/sortie"
socket="$dossier/cups.sock"

cat >"$dossier/conf/cupsd.conf" <<EOF
Listen $socket
Browsing No
WebInterface No
LogLevel warn
MaxLogSize 0
DefaultAuthType Basic
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
EOF

cat >"$dossier/conf/cups-files.conf" <<EOF
ServerRoot $dossier/conf
RequestRoot $dossier/spool
TempDir $dossier/spool/tmp
CacheDir $dossier/cache
StateDir $dossier/state
ErrorLog $dossier/log/error_log
AccessLog $dossier/log/access_log
PageLog $dossier/log/page_log
FileDevice Yes
EOF
# Not root: the scheduler runs as this user, who must also be its administrator to add the queue.
if [ "$(id -u)" -ne 0 ]; then
    printf 'User %s\nGroup %s\nSystemGroup %s\n' "$(id -un)" "$(id -gn)" "$(id -gn)" >>"$dossier/conf/cups-files.conf"
fi

"$cupsd" -f -c "$dossier/conf/cupsd.conf" -s "$dossier/conf/cups-files.conf" \
    >"$dossier/log/cupsd.out" 2>&1 </dev/null &
pid=$!

export CUPS_SERVER="$socket"
# Keep the user's own CUPS settings (~/.cups) out of it.
export HOME="$dossier/home"

pret=""
for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        cat "$dossier/log/cupsd.out" "$dossier/log/error_log" 2>/dev/null
        sauter "le planificateur CUPS s'est arrêté au démarrage"
    fi
    if timeout 10 lpstat -h "$socket" -r 2>/dev/null | grep -q 'is running'; then
        pret=1
        break
    fi
    sleep 0.1
done
[ -n "$pret" ] || sauter "le planificateur CUPS ne répond pas sur $socket"

sortie="$dossier/sortie/page.pdf"
if ! timeout 30 lpadmin -h "$socket" -p "$file" -E -v "file://$sortie" -P "$ppd" -o PageSize=A4 2>"$dossier/log/lpadmin.out" ||
    ! timeout 30 lpadmin -h "$socket" -d "$file" 2>>"$dossier/log/lpadmin.out"; then
    cat "$dossier/log/lpadmin.out"
    sauter "impossible de créer la file d'impression $file"
fi

export SONDAVEL_CUPS_FILE="$file"
export SONDAVEL_CUPS_PDF="$sortie"
export SONDAVEL_CUPS_JOURNAL_PAGES="$dossier/log/page_log"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$dossier/run"

timeout -k 5 240 "$programme"
