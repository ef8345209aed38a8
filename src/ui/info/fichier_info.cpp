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

// How many characters of two to four bytes are written correctly in UTF-8, and how many bytes
// are not UTF-8. An unfinished character at the end is counted as neither when `finCoupee` (the
// bytes were cut there).
struct BilanUtf8 {
    qsizetype valides = 0;
    qsizetype invalides = 0;
};

BilanUtf8 ExaminerUtf8(QByteArrayView octets, bool finCoupee) {
    BilanUtf8 bilan;
    const qsizetype n = octets.size();
    const auto octet = [&](qsizetype i) { return static_cast<unsigned char>(octets[i]); };
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = octet(i);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The length of the character (0: not a first byte) and the range of its second byte
        // (which excludes overlong forms, surrogates and code points beyond U+10FFFF).
        int longueur = 0;
        if (b >= 0xC2 && b <= 0xDF)
            longueur = 2;
        else if (b >= 0xE0 && b <= 0xEF)
            longueur = 3;
        else if (b >= 0xF0 && b <= 0xF4)
            longueur = 4;
        const unsigned char bas = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
        const unsigned char haut = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
        int k = 1;
        while (k < longueur && i + k < n) {
            const unsigned char suite = octet(i + k);
            if (suite < (k == 1 ? bas : 0x80) || suite > (k == 1 ? haut : 0xBF))
                break;
            ++k;
        }
        if (longueur > 0 && k == longueur) {
            ++bilan.valides;
            i += longueur;
        } else if (longueur > 0 && i + k == n && finCoupee) {
            break;
        } else {
            ++bilan.invalides;
            ++i;
        }
    }
    return bilan;
}

// The byte-order mark of UTF-16 (what Notepad writes when saving as "Unicode").
std::optional<QStringConverter::Encoding> MarqueUtf16(QByteArrayView octets) {
    if (octets.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (octets.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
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
    if (tronque)
        octets.truncate(tailleMax);
    // Cut within a line, a stateful decoder keeps an unfinished character to itself instead of
    // showing a replacement character for it. The decoders drop a leading byte-order mark.
    const auto drapeaux = tronque ? QStringDecoder::Flag::Default : QStringDecoder::Flag::Stateless;
    QString texte;
    if (const auto utf16 = MarqueUtf16(octets)) {
        // Two bytes a character: the text is cut at its last line break once decoded.
        QStringDecoder decodeur(*utf16, drapeaux);
        texte = decodeur.decode(octets);
        if (tronque) {
            const qsizetype fin = std::max(texte.lastIndexOf(u'\n'), texte.lastIndexOf(u'\r'));
            if (fin >= 0)
                texte.truncate(fin);
        }
    } else {
        if (tronque) {
            const qsizetype fin = std::max(octets.lastIndexOf('\n'), octets.lastIndexOf('\r'));
            if (fin >= 0)
                octets.truncate(fin);
        }
        // UTF-8, its few wrong bytes shown as replacement characters (a stray byte pasted into a
        // page must not turn all its accents into "Ã©"); Windows-1252, what a teacher's Notepad
        // writes on Windows, when wrong bytes are as many as the characters written in UTF-8.
        const BilanUtf8 bilan = ExaminerUtf8(octets, tronque);
        if (bilan.invalides == 0 || bilan.valides > bilan.invalides)
            texte = QStringDecoder(QStringDecoder::Utf8, drapeaux).decode(octets);
        else
            texte = DecoderWindows1252(octets);
    }
    QStringList lignes = CouperLignesLongues(LignesDuTexte(texte));
    if (lignes.size() > NbMaxLignesInfo)
        lignes.resize(NbMaxLignesInfo);
    return lignes;
}

} // namespace sondavel
