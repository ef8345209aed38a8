// The information window (built-in texts, the three text files, pages, closing, the Moho figure)
// and the about window.
// With SONDAVEL_SORTIE_TESTS set to a folder, also writes pictures of both windows and of the figure.

#include "commun/images_sortie.h"
#include "commun/plateforme.h"
#include "core/courbe/verdict_courbe.h"
#include "ui/common/image_widget.h"
#include "ui/info/app.h"
#include "ui/info/fichier_info.h"
#include "ui/info/figure_moho.h"
#include "ui/info/info.h"
#include "ui/info/textes_info.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace sondavel;

namespace {

// A fresh, empty working directory for the time of a test; the previous one comes back after.
class DossierDeTravail {
public:
    // The current directory belongs to the whole process, so a test must create this object before
    // it builds a window or writes a file that has to be found there. The old path is taken in the
    // initialiser, before setCurrent changes it.
    DossierDeTravail() : ancien_(QDir::currentPath()) {
        QVERIFY(dossier_.isValid());
        QVERIFY(QDir::setCurrent(dossier_.path()));
    }
    // The body runs before the members are destroyed, so the process has already left the
    // temporary folder when QTemporaryDir deletes it. Windows refuses to delete a folder that is
    // still someone's current directory.
    ~DossierDeTravail() { QDir::setCurrent(ancien_); }
    QString Chemin(const QString& nom) const { return dossier_.filePath(nom); }

private:
    QString ancien_;
    // Its destructor removes the folder with all its contents, so the tests never delete their
    // files themselves.
    QTemporaryDir dossier_;
};

// Replaces any earlier content, and returns false when the file cannot be opened or fewer bytes
// are accepted than given. f is closed, and its buffer flushed, on return, so a reader opened
// afterwards finds the whole content.
bool Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// A file entry that exists but that nothing can open: a Unix socket (root ignores permissions,
// and a pipe would block the reader).
bool CreerSocket(const QString& chemin) {
#ifdef Q_OS_UNIX
    const QByteArray nom = QFile::encodeName(chemin);
    sockaddr_un adresse{};
    // Equality is refused too: sun_path must keep one byte for the final NUL, which the zeroed
    // structure already holds.
    if (nom.size() >= qsizetype(sizeof adresse.sun_path))
        return false;
    adresse.sun_family = AF_UNIX;
    memcpy(adresse.sun_path, nom.constData(), nom.size());
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    // bind() is what creates the entry in the file system; no listen() is needed, since the tests
    // only want a name that open() refuses.
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
    ::close(s); // the entry stays on disk
    return ok;
#else
    Q_UNUSED(chemin);
    return false;
#endif
}

// How a test prepares one of the three files in the working directory.
struct Fichier {
    // Only Contenu uses octets. The other kinds differ in what a reader meets: nothing at all, a
    // folder, a link whose target does not exist, a socket, or a link to a device.
    enum Nature { Absent, Contenu, Dossier, LienCasse, Socket, Peripherique };
    Nature nature = Absent;
    QByteArray octets;
};

// What a memo shows afterwards: its built-in text, or these lines.
struct Attendu {
    // While this is true, lignes is ignored. False with an empty list is a different expectation:
    // the memo must be blank, not showing its built-in text.
    bool integre = true;
    QStringList lignes;
};

Fichier Absent() {
    return {};
}
Fichier Avec(const QByteArray& octets) {
    return {Fichier::Contenu, octets};
}
Fichier De(Fichier::Nature nature) {
    return {nature, {}};
}
// The text in UTF-16 after its byte-order mark, as Notepad saves "Unicode" (little-endian) and
// "Unicode big endian".
QByteArray Utf16(const QString& texte, bool petitBoutiste) {
    QByteArray octets = petitBoutiste ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    // Goes through UTF-16 code units, not characters, so a character outside the basic plane comes
    // out as its two surrogates in order: 🌍 (U+1F30D) is D83C DF0D, written D8 3C DF 0D in
    // big-endian and 3C D8 0D DF in little-endian.
    for (const QChar c : texte) {
        const char fort = static_cast<char>(c.unicode() >> 8), faible = static_cast<char>(c.unicode() & 0xFF);
        octets += petitBoutiste ? faible : fort;
        octets += petitBoutiste ? fort : faible;
    }
    return octets;
}
Attendu Integre() {
    return {};
}
// Lignes({}) expects an empty memo, whereas Integre() expects the built-in text.
Attendu Lignes(const QStringList& lignes) {
    return {false, lignes};
}

// The index is shared by this table, NomsMemos, TexteIntegre and the window's first three pages:
// 0, 1 and 2 must mean the same page in all of them, because the loops below use one counter for
// everything.
const QString NomsFichiers[3] = {QStringLiteral("infogene.txt"), QStringLiteral("inforais.txt"),
                                 QStringLiteral("infomoho.txt")};
const QString NomsMemos[3] = {QStringLiteral("MemoGene"), QStringLiteral("MemoRais"),
                              QStringLiteral("MemoMoho")};

QString TexteIntegre(int i) {
    switch (i) {
    case 0:
        return TexteInfoGene();
    case 1:
        return TexteInfoRais();
    default:
        return TexteInfoMoho();
    }
}

// Creates the entry that f describes and tells whether that worked, so that a failed preparation
// is not taken for a failure of the window. Absent succeeds without touching the folder, which
// starts empty.
bool Preparer(const DossierDeTravail& dossier, const QString& nom, const Fichier& f) {
    const QString chemin = dossier.Chemin(nom);
    switch (f.nature) {
    case Fichier::Absent:
        return true;
    case Fichier::Contenu:
        return Ecrire(chemin, f.octets);
    case Fichier::Dossier:
        return QDir().mkdir(chemin);
    case Fichier::LienCasse:
        // The target is never created: making the link succeeds, opening it fails.
        return QFile::link(dossier.Chemin(QStringLiteral("disparu.txt")), chemin);
    case Fichier::Socket:
        return CreerSocket(chemin);
    case Fichier::Peripherique:
        return QFile::link(QStringLiteral("/dev/null"), chemin);
    }
    // Every enumerator returns from the switch; only a value outside the enumeration gets here.
    return false;
}

// Returns the memo's lines as the document stores them, one per text block. A line wrapped on
// screen over several rows still counts once, so the result does not depend on the width or the
// font.
QStringList LignesMemo(const QPlainTextEdit* memo) {
    QStringList lignes;
    // A QTextDocument has at least one block even when it holds nothing. Without this test an
    // empty memo would give one empty line instead of none; a memo holding just one empty line
    // therefore reads as empty too.
    if (memo->document()->isEmpty())
        return lignes;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        lignes << b.text();
    return lignes;
}

// Same colour within a small tolerance (anti-aliasing).
bool Proche(QRgb a, QColor b, int tolerance = 40) {
    // Each channel is compared on its own, limits included. With the default tolerance, QColor(0,
    // 140, 40) accepts red up to 40, green from 100 to 180 and blue up to 80.
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

} // namespace

// Lets the two structures travel through addColumn and QFETCH, which store values by meta-type.
// The macro specialises a Qt template, so it has to stand outside the anonymous namespace, after
// the types are complete.
Q_DECLARE_METATYPE(Fichier)
Q_DECLARE_METATYPE(Attendu)

class TstInfo : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs these slots in the order of their declaration. A slot ending in _data is not a
    // test: it fills the rows for the slot of the same name, which then runs once per row.
    void chiffresDeLaCourbe();
    void textesIntegres_data();
    void textesIntegres();
    void fichiers_data();
    void fichiers();
    void lignesDuTexte_data();
    void lignesDuTexte();
    void borneDeLecture_data();
    void borneDeLecture();
    void couperLignesLongues_data();
    void couperLignesLongues();
    void fichiersEnormesEtBinaires();
    void fenetreInformations();
    void choisirPage_data();
    void choisirPage();
    void fermerCache();
    void ouvertureDansLEcran_data();
    void ouvertureDansLEcran();
    void figure();
    void aProposControles_data();
    void aProposControles();
    void aProposOK();
    void ecrireImages();
};

// The figures the "La courbe" page gives of iasp91 are the ones the program computes.
void TstInfo::chiffresDeLaCourbe() {
    // The expected sentences are built from the computed analysis, so a change in the model or in
    // the page's wording alone makes the test fail. The zone's bounds belong to the shadow: for a
    // zone from 100 to 140 the text must say that direct waves reach 99 and that rays return at
    // 141.
    const AnalyseModele& iasp91 = AnalyseIasp91();
    const QString texte = TexteInfoCourbe();
    QVERIFY(iasp91.zone.existe);
    QVERIFY(
        texte.contains(QStringLiteral("ses ondes directes arrivent jusqu'à %1°").arg(iasp91.zone.debut - 1)));
    QVERIFY(texte.contains(
        QStringLiteral("ses premiers rais passés par la graine reviennent à %1°").arg(iasp91.zone.fin + 1)));
    QVERIFY(texte.contains(
        QStringLiteral("sa zone d'ombre va de %1° à %2°").arg(iasp91.zone.debut).arg(iasp91.zone.fin)));
    // The S-wave figure comes from a separate analysis and follows the same rule, one degree
    // before its zone begins.
    QVERIFY(texte.contains(QStringLiteral("ses ondes S directes arrivent jusqu'à %1°, et aucune")
                               .arg(AnalyseIasp91S().zone.debut - 1)));
}

void TstInfo::textesIntegres_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("nbLignes");
    // Line numbers here start at 1, as an editor shows them; the test adds 1 to its index before
    // comparing.
    QTest::addColumn<QList<int>>("lignesVides");
    QTest::addColumn<QString>("debut");
    QTest::newRow("MemoGene")
        << 0 << 20 << QList<int>{3, 9, 17}
        << QStringLiteral("L'intérieur du globe terrestre est inaccessible au delà de quelques km.");
    QTest::newRow("MemoRais") << 1 << 33 << QList<int>{5, 14, 20, 27, 32}
                              << QStringLiteral("Les rais sismiques matérialisent");
    QTest::newRow("MemoMoho") << 2 << 20 << QList<int>{8, 17}
                              << QStringLiteral("La discontinuité de Mohorovicic");
}

void TstInfo::textesIntegres() {
    QFETCH(int, page);
    QFETCH(int, nbLignes);
    QFETCH(QList<int>, lignesVides);
    QFETCH(QString, debut);
    // An empty folder guarantees that none of the three text files is found, so the window must
    // fall back on its built-in texts.
    DossierDeTravail dossier;
    QWidget principale;
    TFormInfo info(&principale);
    const auto* memo = info.findChild<QPlainTextEdit*>(NomsMemos[page]);
    QVERIFY(memo);
    const QStringList lignes = LignesMemo(memo);
    // split keeps empty parts, so blank lines count on both sides, including the one that a line
    // end closing the built-in text would add.
    QCOMPARE(lignes, TexteIntegre(page).split(u'\n'));
    QCOMPARE(lignes.size(), nbLignes);
    QVERIFY(lignes.first().startsWith(debut));
    QList<int> vides;
    for (int i = 0; i < lignes.size(); ++i) {
        if (lignes[i].isEmpty())
            vides << i + 1;
        // Counted in UTF-16 units, whatever the font. The real width is measured further down,
        // where a suitable font is required.
        QVERIFY2(lignes[i].size() <= 90, qPrintable(lignes[i]));
        // A line either has no blank at its ends or is indented by at least two spaces; a single
        // leading space, or a trailing one on an unindented line, fails.
        QVERIFY2(lignes[i] == lignes[i].trimmed() || lignes[i].startsWith(QStringLiteral("  ")),
                 qPrintable(lignes[i]));
    }
    QCOMPARE(vides, lignesVides);

    // The lines are broken by hand: each fits the memo's width, so the memo never breaks one.
    const QFontInfo police(memo->font());
    // QFontInfo names the font really used, which may differ from the one requested. The skip
    // comes after the comparisons above, so these are made on every machine and only the width
    // check is given up.
    if (police.family() != QStringLiteral("Liberation Sans") && police.family() != QStringLiteral("Arial"))
        QSKIP("Arial and Liberation Sans are missing: the texts are laid out for their widths");
    // The page must be the current one and the window exposed before measuring: until then the
    // layout has not given the viewport its final width.
    info.ChoisirPage(page);
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    const QFontMetrics mesure(memo->font());
    // The document keeps its margin on the left and on the right, so the text has that much less
    // room than the viewport.
    const int largeur = memo->viewport()->width() - 2 * int(memo->document()->documentMargin());
    for (const QString& ligne : lignes)
        QVERIFY2(mesure.horizontalAdvance(ligne) <= largeur, qPrintable(ligne));
}

// Each row gives three preparations, then the three expected memos, in the order gene, rais, moho.
// The files are independent: a missing or unreadable one brings back the built-in text of its own
// memo and leaves the other two alone.
void TstInfo::fichiers_data() {
    QTest::addColumn<Fichier>("gene");
    QTest::addColumn<Fichier>("rais");
    QTest::addColumn<Fichier>("moho");
    QTest::addColumn<Attendu>("attenduGene");
    QTest::addColumn<Attendu>("attenduRais");
    QTest::addColumn<Attendu>("attenduMoho");

    QTest::newRow("aucun fichier") << Absent() << Absent() << Absent() << Integre() << Integre() << Integre();
    // Covers the three kinds of line end. In "a\rb\r\rc" each CR ends a line, so the double one
    // leaves an empty line between b and c. In "\n\nfin\n" the two leading empty lines are kept,
    // while the final LF adds none.
    QTest::newRow("les trois, fins de ligne mêlées")
        << Avec("Premi\xC3\xA8re page\r\nligne 2\r\n") << Avec("a\rb\r\rc") << Avec("\n\nfin\n")
        << Lignes({QStringLiteral("Première page"), QStringLiteral("ligne 2")})
        << Lignes({QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")})
        << Lignes({QString(), QString(), QStringLiteral("fin")});
    QTest::newRow("seulement inforais.txt")
        << Absent() << Avec("Rais\n\nà lire\n") << Absent() << Integre()
        << Lignes({QStringLiteral("Rais"), QString(), QStringLiteral("à lire")}) << Integre();
    // An empty file is a valid choice of the user: it blanks the memo, unlike an absent file.
    QTest::newRow("inforais.txt vide")
        << Absent() << Avec({}) << Absent() << Integre() << Lignes({}) << Integre();
    // A folder bearing the expected name exists but is no file, so it counts as absent.
    QTest::newRow("dossiers") << De(Fichier::Dossier) << Absent() << De(Fichier::Dossier) << Integre()
                              << Integre() << Integre();
#ifdef Q_OS_UNIX // symbolic links, sockets and devices are files of Unix systems
    // The readable file beside the broken link must still be shown.
    QTest::newRow("lien vers un fichier disparu") << De(Fichier::LienCasse) << Avec("ok") << Absent()
                                                  << Integre() << Lignes({QStringLiteral("ok")}) << Integre();
    QTest::newRow("entrée illisible (socket)")
        << Absent() << Absent() << De(Fichier::Socket) << Integre() << Integre() << Integre();
    // Only regular files are read: a device (or a pipe) could block, never end, or read as empty.
    QTest::newRow("lien vers un périphérique")
        << De(Fichier::Peripherique) << Absent() << Absent() << Integre() << Integre() << Integre();
#endif
    // Not UTF-8: Windows-1252, as Notepad writes it; UTF-8 with or without its byte-order mark.
    QTest::newRow("Windows-1252 et marque d'ordre")
        << Avec("caf\xE9 cr\xE8me \x80 \x9C\x85\nfin \xC3")
        << Avec("\xEF\xBB\xBFLign\xC3\xA9"
                "e")
        << Absent() << Lignes({QStringLiteral("café crème € œ…"), QStringLiteral("fin Ã")})
        << Lignes({QStringLiteral("Lignée")}) << Integre();
    // Œ and € have a high byte that is not zero, so swapping the two bytes would show at once; 🌍
    // checks that a surrogate pair survives decoding.
    QTest::newRow("UTF-16 avec sa marque, dans les deux ordres")
        << Avec(Utf16(QStringLiteral("Texte à lire\r\nŒuvre €\r\n"), true))
        << Avec(Utf16(QStringLiteral("Zone d'ombre\n🌍"), false)) << Absent()
        << Lignes({QStringLiteral("Texte à lire"), QStringLiteral("Œuvre €")})
        << Lignes({QStringLiteral("Zone d'ombre"), QStringLiteral("🌍")}) << Integre();
    // One stray byte (a Windows-1252 no-break space pasted in) among UTF-8 accents: the page stays
    // UTF-8, the byte shows as a replacement character.
    QTest::newRow("UTF-8 avec un octet égaré")
        << Absent() << Absent()
        << Avec("Le\xC3\xA7on d'\xC3\xA9t\xC3\xA9\nun\xA0mot \xC3\xA0 c\xC3\xB4t\xC3\xA9") << Integre()
        << Integre() << Lignes({QStringLiteral("Leçon d'été"), QStringLiteral("un\uFFFDmot à côté")});
}

void TstInfo::fichiers() {
    QFETCH(Fichier, gene);
    QFETCH(Fichier, rais);
    QFETCH(Fichier, moho);
    QFETCH(Attendu, attenduGene);
    QFETCH(Attendu, attenduRais);
    QFETCH(Attendu, attenduMoho);
    DossierDeTravail dossier;
    const Fichier preparations[3] = {gene, rais, moho};
    // Everything must be in place before TFormInfo is built: the memos are read just after
    // construction, without showing the window, so the constructor has to have filled them.
    for (int i = 0; i < 3; ++i)
        QVERIFY(Preparer(dossier, NomsFichiers[i], preparations[i]));

    QWidget principale;
    TFormInfo info(&principale);
    const Attendu attendus[3] = {attenduGene, attenduRais, attenduMoho};
    for (int i = 0; i < 3; ++i) {
        const auto* memo = info.findChild<QPlainTextEdit*>(NomsMemos[i]);
        QVERIFY(memo);
        // The built-in text is cut with split, which fits text whose lines end in LF alone; the
        // lines expected from a file are written out in the row.
        const QStringList attendu = attendus[i].integre ? TexteIntegre(i).split(u'\n') : attendus[i].lignes;
        QCOMPARE(LignesMemo(memo), attendu);
    }
}

// A line end closes a line and does not open another: "a" and "a\n" both give one line, "\n" gives
// one empty line and the empty text gives none.
void TstInfo::lignesDuTexte_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("lignes");
    QTest::newRow("vide") << QString() << QStringList();
    QTest::newRow("une ligne sans fin") << QStringLiteral("a") << QStringList{QStringLiteral("a")};
    QTest::newRow("fin de ligne finale") << QStringLiteral("a\n") << QStringList{QStringLiteral("a")};
    QTest::newRow("une ligne vide") << QStringLiteral("\n") << QStringList{QString()};
    QTest::newRow("CR LF, LF, CR") << QStringLiteral("a\r\nb\nc\rd")
                                   << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                  QStringLiteral("c"), QStringLiteral("d")};
    // Only CR followed by LF makes a single end. In the reverse order each one counts, hence the
    // empty line between a and b.
    QTest::newRow("LF CR : deux fins")
        << QStringLiteral("a\n\rb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    // The second CR LF closes an empty line, which is kept: only the nothing that follows the last
    // line end is dropped.
    QTest::newRow("lignes vides finales")
        << QStringLiteral("a\r\n\r\n") << QStringList{QStringLiteral("a"), QString()};
}

void TstInfo::lignesDuTexte() {
    QFETCH(QString, texte);
    QFETCH(QStringList, lignes);
    QCOMPARE(LignesDuTexte(texte), lignes);
}

void TstInfo::borneDeLecture_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<qint64>("borne");
    QTest::addColumn<QStringList>("lignes");
    // Exactly 5 bytes for a bound of 5: nothing was cut, so the last line stays although it has no
    // line end.
    QTest::newRow("juste à la borne")
        << QByteArray("ab\ncd") << qint64(5) << QStringList{QStringLiteral("ab"), QStringLiteral("cd")};
    // 6 bytes for a bound of 5: what is read is "ab\ncd", where "cd" is only the start of "cde". A
    // line that may be incomplete is dropped back to the last line end.
    QTest::newRow("un octet de trop : la ligne coupée part")
        << QByteArray("ab\ncde") << qint64(5) << QStringList{QStringLiteral("ab")};
    // The 3 bytes read are "ab\r". The CR alone already closes the line, so "ab" is known to be
    // whole.
    QTest::newRow("coupé entre CR et LF")
        << QByteArray("ab\r\ncd") << qint64(3) << QStringList{QStringLiteral("ab")};
    // Without any line end, dropping the cut line would leave nothing. Of the 5 bytes read, two
    // whole characters of 2 bytes are kept and the lone first byte of the third goes, without
    // making the text pass for something other than UTF-8.
    QTest::newRow("sans fin de ligne, coupé dans un caractère")
        << QByteArray("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9") << qint64(5) << QStringList{QStringLiteral("éé")};
    // The mark takes 2 bytes and the five characters 10, so 12 in all; a bound of 11 cuts d in
    // half. The line end has to be found in 2-byte units to come back to "ab".
    QTest::newRow("UTF-16 coupé dans un caractère : à la dernière fin de ligne")
        << Utf16(QStringLiteral("ab\ncd"), true) << qint64(11) << QStringList{QStringLiteral("ab")};
}

void TstInfo::borneDeLecture() {
    QFETCH(QByteArray, octets);
    QFETCH(qint64, borne);
    QFETCH(QStringList, lignes);
    DossierDeTravail dossier;
    const QString chemin = dossier.Chemin(QStringLiteral("texte.txt"));
    QVERIFY(Ecrire(chemin, octets));
    const auto lu = LireFichierInfo(chemin, borne);
    // An empty optional would mean that the file could not be read; it must be ruled out before
    // *lu is used.
    QVERIFY(lu.has_value());
    QCOMPARE(*lu, lignes);
}

// Lengths count UTF-16 units. Joining the pieces gives the line back exactly: nothing is dropped,
// not even the blank at which a line is cut.
void TstInfo::couperLignesLongues_data() {
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<int>("longueurMax");
    QTest::addColumn<QStringList>("morceaux");
    QTest::newRow("assez courte") << QStringLiteral("abcdefgh") << 8
                                  << QStringList{QStringLiteral("abcdefgh")};
    QTest::newRow("sans blanc") << QStringLiteral("abcdefghij") << 4
                                << QStringList{QStringLiteral("abcd"), QStringLiteral("efgh"),
                                               QStringLiteral("ij")};
    // The first 8 units are "abcdef g"; the cut goes back to just after the blank, giving 7 units.
    // Of the remaining "ghijkl mn", 9 units, the first 8 are cut in the same way, and "mn" is
    // left.
    QTest::newRow("au blanc de la fin du morceau")
        << QStringLiteral("abcdef ghijkl mn") << 8
        << QStringList{QStringLiteral("abcdef "), QStringLiteral("ghijkl "), QStringLiteral("mn")};
    // The only blank among the first 8 units is the third one. Cutting there would leave a very
    // short piece, so the full 8 units are taken and 4 remain.
    QTest::newRow("blanc trop tôt : coupé à la longueur")
        << QStringLiteral("ab cdefghijk") << 8
        << QStringList{QStringLiteral("ab cdefg"), QStringLiteral("hijk")};
    // The fourth unit is the first half of 🌍, so the cut moves back to 3 units. The rest, 2 units
    // for the pair and 2 letters, is exactly 4 and fits.
    QTest::newRow("paire de substitution entière")
        << QStringLiteral("abc🌍de") << 4 << QStringList{QStringLiteral("abc"), QStringLiteral("🌍de")};
    // A pair cannot fit in 1 unit, and moving the cut back would give an empty piece and no
    // progress. Here alone the pair is split into its halves.
    QTest::newRow("longueur 1 et paire de substitution")
        << QStringLiteral("🌍a") << 1
        << QStringList{QStringLiteral("🌍").left(1), QStringLiteral("🌍").right(1), QStringLiteral("a")};
}

void TstInfo::couperLignesLongues() {
    QFETCH(QString, ligne);
    QFETCH(int, longueurMax);
    QFETCH(QStringList, morceaux);
    // Between a short line and an empty one, which stay as they are.
    const QStringList lignes{QStringLiteral("a"), ligne, QString()};
    QCOMPARE(CouperLignesLongues(lignes, longueurMax),
             QStringList{QStringLiteral("a")} + morceaux + QStringList{QString()});
}

namespace {
// A Qt message handler is a plain function without any context of its own, so the handler to pass
// messages on to has to be kept in a global.
QtMessageHandler gestionnairePrecedent = nullptr;
// Random bytes decode to characters of many scripts, and the font database says at length which
// ones it cannot shape: that is expected here.
void SansAvisDePolices(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
    // Only this one notice is swallowed. Everything else goes on to the previous handler, so other
    // warnings are still reported.
    if (!message.contains(QStringLiteral("OpenType support missing")))
        gestionnairePrecedent(type, contexte, message);
}
} // namespace

void TstInfo::fichiersEnormesEtBinaires() {
    DossierDeTravail dossier;
    // 30 MB of numbered lines: the memo shows the whole lines that fit in the bound, nothing else.
    const QByteArray ligne =
        "ligne 0000000 : du texte pour remplir le fichier, environ soixante-dix octets.\n";
    // The line is 79 bytes long with its LF, which makes 379,746 lines: their numbers fit in the
    // seven digits.
    const qsizetype nb = 30'000'000 / ligne.size();
    QByteArray octets;
    octets.reserve(nb * ligne.size());
    for (qsizetype i = 0; i < nb; ++i) {
        QByteArray l = ligne;
        // The digits start at offset 6 and are padded with zeros to 7, so that every line keeps
        // the same size. The count expected below is a plain division that relies on it.
        l.replace(6, 7, QByteArray::number(i).rightJustified(7, '0'));
        octets += l;
    }
    QVERIFY(Ecrire(dossier.Chemin(QStringLiteral("infomoho.txt")), octets));
    // Far more short lines than a memo keeps.
    octets.clear();
    // Numbered from 0, so that the last line kept tells by itself how many came before it.
    for (int i = 0; i < 3 * NbMaxLignesInfo; ++i)
        octets += QByteArray::number(i) + '\n';
    QVERIFY(Ecrire(dossier.Chemin(QStringLiteral("infogene.txt")), octets));
    // Binary garbage, with NUL bytes and invalid sequences.
    QByteArray dechets(64 * 1024, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be reproduced.
    QRandomGenerator alea(1234);
    // fillRange counts in 32-bit words: 65,536 bytes are 16,384 of them. A size that is not a
    // multiple of 4 would leave its last bytes at zero.
    alea.fillRange(reinterpret_cast<quint32*>(dechets.data()), dechets.size() / 4);
    QVERIFY(Ecrire(dossier.Chemin(QStringLiteral("inforais.txt")), dechets));

    // Must come before the window is built and shown, since the notices arise when the random text
    // is laid out and painted.
    gestionnairePrecedent = qInstallMessageHandler(SansAvisDePolices);
    // A failed QVERIFY or QCOMPARE leaves the function at once; the guard puts the previous
    // handler back on that path too.
    const auto retablir = qScopeGuard([] { qInstallMessageHandler(gestionnairePrecedent); });
    QWidget principale;
    TFormInfo info(&principale);
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));

    const QStringList moho = LignesMemo(info.findChild<QPlainTextEdit*>(QStringLiteral("MemoMoho")));
    // Whole lines only, as the one cut by the bound is dropped: a bound of 1000 bytes would keep
    // 1000 / 79 = 12 lines, numbered 0 to 11. This also needs NbMaxLignesInfo to be no smaller
    // than the result, otherwise the limit on lines would apply first.
    const qsizetype attendues = TailleMaxFichierInfo / ligne.size();
    QCOMPARE(moho.size(), attendues);
    // chopped(1) removes the LF, which is not part of a memo's line. The template already bears
    // the number 0, so it is the first line as it stands.
    QCOMPARE(moho.first(), QString::fromLatin1(ligne.chopped(1)));
    QCOMPARE(moho.last(), QString::fromLatin1(ligne.chopped(1))
                              .replace(6, 7, QStringLiteral("%1").arg(attendues - 1, 7, 10, QChar(u'0'))));

    const QStringList gene = LignesMemo(info.findChild<QPlainTextEdit*>(QStringLiteral("MemoGene")));
    // Here the limit on the number of lines must be the one that applies, so the byte bound has to
    // leave room for that many short lines.
    QCOMPARE(gene.size(), NbMaxLignesInfo);
    QCOMPARE(gene.last(), QString::number(NbMaxLignesInfo - 1));

    const auto* rais = info.findChild<QPlainTextEdit*>(QStringLiteral("MemoRais"));
    // The text must go on past the NUL bytes instead of ending at the first one.
    QVERIFY(rais->toPlainText().size() > 1000);
    // Not UTF-8: read as Windows-1252, where every byte is a character.
    QVERIFY(!rais->toPlainText().contains(QChar::ReplacementCharacter));
    // Painting is part of the test: each page has to be drawn with this unusual content.
    for (int page = 0; page < 3; ++page) {
        info.ChoisirPage(page);
        QVERIFY(!info.grab().isNull());
    }
}

void TstInfo::fenetreInformations() {
    DossierDeTravail dossier;
    QWidget principale;
    TFormInfo info(&principale);
    QCOMPARE(info.parentWidget(), &principale);
    // A parented widget is normally drawn inside its parent. Here the parent only owns the window,
    // which must remain a window of its own.
    QVERIFY(info.isWindow());
    QVERIFY(info.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(info.windowTitle(), QStringLiteral("Informations"));

    // The menu bar holds the command itself, without a menu to open first.
    const QList<QAction*> commandes = info.menuBar()->actions();
    QCOMPARE(commandes.size(), 1);
    QCOMPARE(commandes.first()->objectName(), QStringLiteral("Fermer"));
    QCOMPARE(commandes.first()->text(), QStringLiteral("Fermer"));

    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    auto* carnet = info.findChild<QTabWidget*>(QStringLiteral("Notebook1"));
    QVERIFY(carnet);
    QCOMPARE(info.centralWidget(), carnet);
    // 506 x 481, widened only as much as the fourth tab's title needs.
    QCOMPARE(carnet->height(), 481);
    // With a tab bar asking for 480 the width stays 506; with 530 it becomes 534. Sizes are
    // compared after the window is exposed, when the layout has been applied.
    QCOMPARE(carnet->width(), std::max(506, carnet->tabBar()->sizeHint().width() + 4));
    QCOMPARE(carnet->currentIndex(), 0);

    for (const QString& nom : NomsMemos) {
        const auto* memo = info.findChild<QPlainTextEdit*>(nom);
        QVERIFY(memo->isReadOnly());
        // Lines longer than the memo, which a user's file may contain, wrap at its width instead
        // of needing a horizontal scroll bar.
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    // Page 3: the memo above, the figure shown 1:1 along the bottom edge of the page.
    info.ChoisirPage(TFormInfo::PageMoho);
    const auto* page = info.findChild<QWidget*>(QStringLiteral("PMoho"));
    const auto* memo = info.findChild<QPlainTextEdit*>(QStringLiteral("MemoMoho"));
    const auto* figure = info.findChild<ImageWidget*>(QStringLiteral("figure"));
    QVERIFY(figure);
    // The positions below are relative to the parent, so they can be compared with the page's
    // height only if the figure is its direct child.
    QCOMPARE(figure->parentWidget(), page);
    QCOMPARE(figure->size(), QSize(498, 205));
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, hence the - 1 here and
    // the + 1 when the memo is checked against the figure.
    QCOMPARE(figure->geometry().bottom(), page->height() - 1);
    QCOMPARE(figure->x(), 0);
    QCOMPARE(memo->y(), 0);
    // The first row below the memo is the first row of the figure: no gap and no overlap.
    QCOMPARE(memo->geometry().bottom() + 1, figure->y());
    QVERIFY2(memo->height() >= 240, qPrintable(QString::number(memo->height())));
    // Compares the whole pixmap pixel by pixel with a new drawing, so the drawing must give the
    // same result each time.
    QCOMPARE(figure->Bitmap(), DessinerFigureMoho());
}

void TstInfo::choisirPage_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("onglet");
    // The casts give the values the column's exact type; QtTest checks the type of what is
    // streamed into a row.
    QTest::newRow("Modemploi") << int(TFormInfo::PageModemploi) << QStringLiteral("Modemploi")
                               << QStringLiteral("Zone d'ombre et structure du globe");
    QTest::newRow("Rais") << int(TFormInfo::PageRais) << QStringLiteral("Rais")
                          << QStringLiteral("Les rais sismiques");
    QTest::newRow("PMoho") << int(TFormInfo::PageMoho) << QStringLiteral("PMoho")
                           << QStringLiteral("Recherche du Moho");
    QTest::newRow("PCourbe") << int(TFormInfo::PageCourbe) << QStringLiteral("PCourbe")
                             << QStringLiteral("La courbe");
}

void TstInfo::choisirPage() {
    QFETCH(int, index);
    QFETCH(QString, page);
    QFETCH(QString, onglet);
    DossierDeTravail dossier;
    QWidget principale;
    TFormInfo info(&principale);
    auto* carnet = info.findChild<QTabWidget*>(QStringLiteral("Notebook1"));
    // The modulo below depends on this count: from the last index, 3, it goes round to page 0.
    QCOMPARE(carnet->count(), 4);
    // From another page, so that the choice shows.
    carnet->setCurrentIndex((index + 1) % 4);
    info.ChoisirPage(index);
    QCOMPARE(carnet->currentIndex(), index);
    QCOMPARE(carnet->currentWidget()->objectName(), page);
    QCOMPARE(carnet->tabText(index), onglet);
    // Every tab shows whole, none behind scroll arrows.
    QVERIFY(carnet->tabBar()->sizeHint().width() <= info.width());
}

void TstInfo::fermerCache() {
    DossierDeTravail dossier;
    QWidget principale;
    // QPointer becomes null if the window is deleted, which is how the test sees that closing only
    // hides it. The parent owns the window and deletes it at the end of the test.
    QPointer<TFormInfo> info = new TFormInfo(&principale);
    info->ChoisirPage(TFormInfo::PageRais);
    info->show();
    QVERIFY(QTest::qWaitForWindowExposed(info));
    auto* memo = info->findChild<QPlainTextEdit*>(QStringLiteral("MemoRais"));
    // The text must overflow the memo; otherwise the scroll position checked later would be 0 in
    // any case and prove nothing.
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    const int defilement = memo->verticalScrollBar()->maximum();
    memo->verticalScrollBar()->setValue(defilement);

    info->findChild<QAction*>(QStringLiteral("Fermer"))->trigger();
    QVERIFY(!info->isVisible());
    // A deletion asked for with deleteLater() waits for the event loop. Sending these events now
    // makes it happen here, before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(info);

    // Shown again, it keeps its page and where the text was scrolled to; closing it by the window
    // frame hides it too.
    info->show();
    QVERIFY(QTest::qWaitForWindowExposed(info));
    // 1 is the page of the rays, chosen before the first closing.
    QCOMPARE(info->findChild<QTabWidget*>(QStringLiteral("Notebook1"))->currentIndex(), 1);
    QCOMPARE(memo->verticalScrollBar()->value(), defilement);
    QVERIFY(info->close());
    QVERIFY(!info->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(info);
}

void TstInfo::ouvertureDansLEcran_data() {
    QTest::addColumn<QPoint>("decalage"); // from the screen's bottom-right corner
    // The window is at least 506 wide, so starting 200 from the right edge it would overhang by
    // about 300. The second row overhangs at the bottom, and the third starts entirely outside.
    QTest::newRow("au-delà du bord droit") << QPoint(-200, -600);
    QTest::newRow("sous le bas de l'écran") << QPoint(-700, -150);
    QTest::newRow("hors de l'écran") << QPoint(300, 300);
}

// Put where its opener wants it (beside the globe), the window still opens whole on the screen.
void TstInfo::ouvertureDansLEcran() {
    QFETCH(QPoint, decalage);
    QWidget principale;
    principale.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&principale));
    TFormInfo info(&principale);
    // The available area leaves out panels and task bars, so a window under one of them counts as
    // not being whole on the screen.
    const QRect bureau = principale.screen()->availableGeometry();
    // Taken before showing, to check that the window is brought back by moving it and not by
    // shrinking it.
    const QSize taille = info.size();
    info.move(bureau.bottomRight() + decalage);
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    // frameGeometry includes the title bar and the borders; the window's own geometry could fit
    // while its title bar was out of reach.
    QVERIFY(bureau.contains(info.frameGeometry()));
    QCOMPARE(info.size(), taille);
}

void TstInfo::figure() {
    // The checks read the geometry instead of repeating coordinates, so the figure can be
    // rearranged as long as the relations below still hold.
    const GeometrieFigureMoho g = GeometrieFigure();
    const QImage image = DessinerFigureMoho();
    QCOMPARE(image.size(), QSize(LargeurFigureMoho, HauteurFigureMoho));

    // The construction: F' is the focus mirrored in the Moho, the reflection point lies on the Moho
    // and on the line from F' to the seismograph, so the angles of incidence and reflection match.
    QCOMPARE(g.symetrique.x(), g.foyer.x());
    QCOMPARE(g.symetrique.y() - g.yMoho, g.yMoho - g.foyer.y());
    QCOMPARE(g.reflexion.y(), g.yMoho);
    // Horizontal distance over vertical distance is the tangent of the angle from the vertical. A
    // focus 40 above the Moho with 30 across, and a seismograph 80 above with 60 across, give 0.75
    // on both sides: equal angles.
    const double pente1 = (g.reflexion.x() - g.foyer.x()) / (g.yMoho - g.foyer.y());
    const double pente2 = (g.sismographe.x() - g.reflexion.x()) / (g.yMoho - g.sismographe.y());
    QVERIFY(qAbs(pente1 - pente2) < 1e-9);
    QVERIFY(g.ySurface < g.foyer.y() && g.foyer.y() < g.yMoho);
    QVERIFY(g.foyer.x() < g.reflexion.x() && g.reflexion.x() < g.sismographe.x());
    // Everything, F' included, lies in the part of the picture that the window shows (498 x 205),
    // and the formula stands beside the section.
    QVERIFY(g.symetrique.y() + 8 < 205);
    QVERIFY(g.xMohoFin < g.xFormule && g.sismographe.x() + 12 < g.xFormule);

    // Coordinates are truncated, not rounded, to the pixel that contains the point.
    const auto pixel = [&](QPointF p) { return image.pixel(int(p.x()), int(p.y())); };
    // The point at fraction t of the way from a to b: 0 gives a and 1 gives b. Samples are taken
    // between the ends, because the direct and reflected paths share both the focus and the
    // seismograph.
    const auto sur = [](QPointF a, QPointF b, double t) { return a + (b - a) * t; };
    // Direct path green, reflected path black, Moho dark red, surface brown-grey, background white.
    QVERIFY(Proche(pixel(sur(g.foyer, g.sismographe, 0.3)), QColor(0, 140, 40)));
    QVERIFY(Proche(pixel(sur(g.foyer, g.reflexion, 0.25)), Qt::black));
    QVERIFY(Proche(pixel(sur(g.reflexion, g.sismographe, 0.75)), Qt::black));
    // Halfway between the reflection point and the end of the Moho, clear of the rays that meet at
    // the reflection point.
    QVERIFY(Proche(pixel(QPointF((g.reflexion.x() + g.xMohoFin) / 2, g.yMoho)), QColor(150, 0, 0)));
    QVERIFY(Proche(pixel(QPointF(g.xMohoFin - 45, g.ySurface)), QColor(120, 80, 40)));
    QCOMPARE(image.pixel(2, 2), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(LargeurFigureMoho - 3, HauteurFigureMoho - 3), qRgb(255, 255, 255));
    // Below the Moho the section is left white, not filled with a colour.
    QCOMPARE(pixel(QPointF(g.xMohoFin - 20, g.yMoho + 40)), qRgb(255, 255, 255));

    // The formula and the legend: dark text in the column right of the section, below the surface.
    int encre = 0;
    // Starts 4 rows under the surface and stops at the edges of the visible part, 498 x 205, so
    // text drawn outside what the window shows does not count.
    for (int y = int(g.ySurface) + 4; y < 205; ++y)
        for (int x = int(g.xFormule); x < 498; ++x)
            encre += qGray(image.pixel(x, y)) < 100;
    // The wording is not checked, only that enough dark pixels are there; the count is printed on
    // failure to help adjust the threshold.
    QVERIFY2(encre > 500, qPrintable(QString::number(encre)));
}

// Places are relative to the control's parent. The texts are repeated in full, so a change of
// wording or version in the window has to be made here too.
void TstInfo::aProposControles_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QRect>("place");
    QTest::newRow("Label1") << QStringLiteral("Label1") << QStringLiteral("Logiciel Sondavel")
                            << QRect(120, 16, 147, 26);
    QTest::newRow("Label4") << QStringLiteral("Label4")
                            << QStringLiteral(
                                   "Utilisation des données sismiques pour modéliser la structure du globe "
                                   "terrestre.")
                            << QRect(8, 47, 422, 16);
    QTest::newRow("Label2") << QStringLiteral("Label2")
                            << QStringLiteral(
                                   "(version 3.0 (Août 2010) pour Windows 10 et 11, et Linux avec Qt 6)")
                            << QRect(52, 72, 340, 16);
    QTest::newRow("Label3") << QStringLiteral("Label3") << QStringLiteral("Auteur : l'équipe Sondavel")
                            << QRect(128, 104, 155, 16);
    QTest::newRow("Button1") << QStringLiteral("Button1") << QStringLiteral("OK") << QRect(152, 160, 75, 25);
}

void TstInfo::aProposControles() {
    QFETCH(QString, nom);
    QFETCH(QString, texte);
    QFETCH(QRect, place);
    METRIQUES_LINUX_REQUISES();
    QWidget principale;
    TAPropos apropos(&principale);
    QCOMPARE(apropos.windowTitle(), QStringLiteral("A Propos du logiciel Sondavel"));
    QCOMPARE(apropos.parentWidget(), &principale);
    QVERIFY(apropos.isWindow());
    QCOMPARE(apropos.size(), QSize(444, 300));

    const QWidget* controle = apropos.findChild<QWidget*>(nom);
    QVERIFY(controle);
    QCOMPARE(controle->geometry(), place);
    // The four labels and the button share the rows; the cast gives null for the button, which
    // goes to the other branch.
    if (const auto* label = qobject_cast<const QLabel*>(controle)) {
        QCOMPARE(label->text(), texte);
        // The text fits its place with the window's fonts.
        const QFontMetrics mesure(label->font());
        QVERIFY2(mesure.horizontalAdvance(texte) <= place.width(),
                 qPrintable(QString::number(mesure.horizontalAdvance(texte))));
        QVERIFY(mesure.height() <= place.height());
        // Only the title is bold, and the width measured above already takes that into account,
        // since it uses the label's own font.
        QCOMPARE(label->font().bold(), nom == QStringLiteral("Label1"));
    } else {
        QCOMPARE(qobject_cast<const QPushButton*>(controle)->text(), texte);
    }
}

void TstInfo::aProposOK() {
    QWidget principale;
    TAPropos apropos(&principale);
    apropos.show();
    QVERIFY(QTest::qWaitForWindowExposed(&apropos));
    const QRect bureau = apropos.screen()->availableGeometry();
    // Centred in the available area, whose corner need not be at 0,0 when a panel lies along the
    // top or the left. For an area of 1920 x 1040 the offset is (738, 370).
    QCOMPARE(apropos.pos(),
             bureau.topLeft() + QPoint((bureau.width() - 444) / 2, (bureau.height() - 300) / 2));

    QTest::mouseClick(apropos.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(!apropos.isVisible());

    // Shown again, it stays where the user left it.
    apropos.move(bureau.topLeft() + QPoint(30, 40));
    // Read back after the move, so that the comparison uses the position the window really has.
    const QPoint place = apropos.pos();
    apropos.show();
    QVERIFY(QTest::qWaitForWindowExposed(&apropos));
    QCOMPARE(apropos.pos(), place);
    QVERIFY(apropos.isVisible());
}

void TstInfo::ecrireImages() {
    // The pictures are for people to look at; without an output folder the test is skipped and
    // does not fail.
    if (outils::DossierSortie().isEmpty())
        QSKIP("SONDAVEL_SORTIE_TESTS is not set");

    // Keeps text files lying in the starting folder from replacing the built-in texts in the
    // pictures.
    DossierDeTravail dossier;
    QWidget principale;
    TFormInfo info(&principale);
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    const char* noms[3] = {"info_gene.png", "info_rais.png", "info_moho.png"};
    for (int i = 0; i < 3; ++i) {
        // grab() draws the window as it stands, so the page must be chosen before each picture.
        // Names follow the page order.
        info.ChoisirPage(i);
        QVERIFY(outils::EcrireImage(info.grab().toImage(), QString::fromLatin1(noms[i])));
    }
    // Written straight from the drawing, so the picture also has what the window leaves outside
    // its 498 x 205 view.
    QVERIFY(outils::EcrireImage(DessinerFigureMoho(), QStringLiteral("figure_moho.png")));

    TAPropos apropos(&principale);
    apropos.show();
    QVERIFY(QTest::qWaitForWindowExposed(&apropos));
    QVERIFY(outils::EcrireImage(apropos.grab().toImage(), QStringLiteral("apropos.png")));
}

// Creates the QApplication that widgets need, then runs the slots. The .moc include has to follow
// the class, because a Q_OBJECT class declared in a .cpp file gets its meta-object code from
// there.
QTEST_MAIN(TstInfo)
#include "tst_info.moc"
