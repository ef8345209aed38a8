#include "ui/info/fichier_info.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sondavel {

namespace {

// Opens `chemin` for reading only when it is a regular file (following symbolic links).
bool OuvrirFichierOrdinaire(QFile& fichier, const QString& chemin) {
#ifdef Q_OS_UNIX
    // Opened without blocking, then checked on the open descriptor: a named pipe with no writer
    // would otherwise block the start-up, and the entry cannot change between test and read.
    const QByteArray nom = QFile::encodeName(chemin);
    int fd = -1;
    do {
        fd = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode) ||
        !fichier.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    if (!QFileInfo(chemin).isFile())
        return false;
    fichier.setFileName(chemin);
    return fichier.open(QIODevice::ReadOnly);
#endif
}

} // namespace

QString DecoderWindows1252(QByteArrayView octets) {
    // 0x80 to 0x9F: the letters and signs Windows puts there (the five it leaves unused stay the
    // control characters of the same code).
    static const char16_t haut[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString texte(octets.size(), Qt::Uninitialized);
    QChar* c = texte.data();
    for (const char octet : octets) {
        const auto b = static_cast<unsigned char>(octet);
        *c++ = QChar(b >= 0x80 && b < 0xA0 ? haut[b - 0x80] : char16_t(b));
    }
    return texte;
}

QStringList LignesDuTexte(const QString& texte) {
    QStringList lignes;
    const qsizetype n = texte.size();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lignes.append(texte.mid(debut, i - debut));
        if (c == u'\r' && i + 1 < n && texte.at(i + 1) == u'\n')
            ++i;
        debut = i + 1;
    }
    if (debut < n)
        lignes.append(texte.mid(debut));
    return lignes;
}

QStringList CouperLignesLongues(const QStringList& lignes, qsizetype longueurMax) {
    longueurMax = std::max<qsizetype>(longueurMax, 1);
    QStringList resultat;
    resultat.reserve(lignes.size());
    for (const QString& ligne : lignes) {
        qsizetype debut = 0;
        while (ligne.size() - debut > longueurMax) {
            qsizetype fin = debut + longueurMax;
            // At a blank in the last quarter of the piece, which then ends the piece; otherwise
            // anywhere but inside a surrogate pair.
            const qsizetype blanc = ligne.lastIndexOf(u' ', fin - 1);
            if (blanc >= fin - longueurMax / 4 && blanc > debut)
                fin = blanc + 1;
            else if (ligne.at(fin - 1).isHighSurrogate() && fin - 1 > debut)
                --fin;
            resultat.append(ligne.mid(debut, fin - debut));
            debut = fin;
        }
        resultat.append(debut == 0 ? ligne : ligne.mid(debut));
    }
    return resultat;
}

std::optional<QStringList> LireFichierInfo(const QString& chemin, qint64 tailleMax) {
    QFile fichier;
    if (!OuvrirFichierOrdinaire(fichier, chemin))
        return std::nullopt;
    // One byte more than the bound tells a file of exactly that size from a longer one.
    QByteArray octets = fichier.read(tailleMax + 1);
    if (fichier.error() != QFileDevice::NoError)
        return std::nullopt;

    const bool tronque = octets.size() > tailleMax;
    if (tronque) {
        octets.truncate(tailleMax);
        const qsizetype fin = std::max(octets.lastIndexOf('\n'), octets.lastIndexOf('\r'));
        if (fin >= 0)
            octets.truncate(fin);
    }
    // Cut within a line, a stateful decoder keeps an unfinished character to itself instead of
    // showing a replacement character for it.
    QStringDecoder decodeur(QStringDecoder::Utf8,
                            tronque ? QStringDecoder::Flag::Default : QStringDecoder::Flag::Stateless);
    QString texte = decodeur.decode(octets);
    // Not UTF-8: what a teacher's Notepad writes on Windows.
    if (decodeur.hasError())
        texte = DecoderWindows1252(octets);
    QStringList lignes = CouperLignesLongues(LignesDuTexte(texte));
    if (lignes.size() > NbMaxLignesInfo)
        lignes.resize(NbMaxLignesInfo);
    return lignes;
}

} // namespace sondavel
