// The command line: the usage or the version asked for, options, "--", files.
#include "core/bureau/ligne_commande.h"

#include <QtTest>

using namespace sondavel;

namespace {
using Demande = LigneCommande::Demande;

// Turns the parser's UTF-8 words into a QStringList, so that QCOMPARE can name the first element
// that differs.
QStringList Liste(const std::vector<std::string>& mots) {
    QStringList l;
    for (const std::string& m : mots)
        l << QString::fromStdString(m);
    return l;
}
} // namespace

// Each row of lire_data() is one command line, without the program's name, and lire() checks the
// three results of reading it.
class TestLigneCommande : public QObject {
    Q_OBJECT

private slots:
    void lire_data();
    void lire();
};

void TestLigneCommande::lire_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("demande");
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QStringList>("inconnues");

    // The requests travel through the table as int, the form lire() fetches and compares.
    const int ouvrir = int(Demande::Ouvrir), aide = int(Demande::Aide), version = int(Demande::Version);
    QTest::newRow("rien") << QStringList{} << ouvrir << QStringList{} << QStringList{};
    QTest::newRow("un modèle") << QStringList{"a.sdv"} << ouvrir << QStringList{"a.sdv"} << QStringList{};
    QTest::newRow("deux fichiers, dans leur ordre")
        << QStringList{"b.sdvs", "a.sdv"} << ouvrir << QStringList{"b.sdvs", "a.sdv"} << QStringList{};
    QTest::newRow("--help") << QStringList{"--help"} << aide << QStringList{} << QStringList{};
    // Asking for the usage does not discard the files already read.
    QTest::newRow("-h après un fichier")
        << QStringList{"a.sdv", "-h"} << aide << QStringList{"a.sdv"} << QStringList{};
    QTest::newRow("--version") << QStringList{"--version"} << version << QStringList{} << QStringList{};
    QTest::newRow("la première demande l'emporte")
        << QStringList{"--version", "--help"} << version << QStringList{} << QStringList{};
    // Only the first "--" is a separator: what follows is a file even when it looks like an
    // option, a second "--" included.
    QTest::newRow("après --, des fichiers") << QStringList{"--", "-modèle.sdv", "--help", "--"} << ouvrir
                                            << QStringList{"-modèle.sdv", "--help", "--"} << QStringList{};
    // An unknown option does not stop the reading: a.sdv, between two of them, is still a file,
    // and both are reported in order.
    QTest::newRow("option inconnue, laissée") << QStringList{"-x", "a.sdv", "--tout"} << ouvrir
                                              << QStringList{"a.sdv"} << QStringList{"-x", "--tout"};
    // An empty word is dropped without being reported, while a lone dash counts as a file name.
    QTest::newRow("mot vide, « - » seul")
        << QStringList{"", "-"} << ouvrir << QStringList{"-"} << QStringList{};
}

void TestLigneCommande::lire() {
    QFETCH(QStringList, arguments);
    QFETCH(int, demande);
    QFETCH(QStringList, fichiers);
    QFETCH(QStringList, inconnues);
    // toStdString() encodes as UTF-8 and Liste() decodes the same way, so the accent of
    // "-modèle.sdv" survives the round trip.
    std::vector<std::string> mots;
    for (const QString& a : arguments)
        mots.push_back(a.toStdString());
    const LigneCommande ligne = LireLigneCommande(mots);
    QCOMPARE(int(ligne.demande), demande);
    QCOMPARE(Liste(ligne.fichiers), fichiers);
    QCOMPARE(Liste(ligne.optionsInconnues), inconnues);
}

QTEST_APPLESS_MAIN(TestLigneCommande)
#include "tst_ligne_commande.moc"
