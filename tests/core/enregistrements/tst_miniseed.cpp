#include "core/enregistrements/miniseed.h"
#include "core/enregistrements/sac.h"

#include <QtTest>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace sondavel;

namespace {

// One miniSEED record written byte by byte as SEED 2.4 lays it out: the 48-byte fixed header, a
// blockette 1000 (and a blockette 100 when asked), the samples from byte 64.
struct Fiche {
    std::string reseau = "FR", station = "ECOLE", emplacement = "", canal = "HHZ";
    int annee = 2024, jour = 100, heure = 10, minute = 20, seconde = 30, fraction = 0; // 1/10000 s
    int correction = 0;                                                                // 1/10000 s
    int facteur = 100, multiplicateur = 1;                                             // 100 Hz
    std::optional<float> frequenceB100;
    int codage = 3;   // 1 int16, 3 int32, 4 float32, 5 float64, 10 Steim 1, 11 Steim 2, 0 text
    int exposant = 9; // the record's length is 2^exposant bytes
    std::optional<int> autreExposant; // a second blockette 1000 that says another length
    bool grosBoutiste = true;
    std::vector<double> valeurs;
    std::optional<int> nbAnnonce; // the header's sample count, when not the values'
    std::string texte;            // the samples of a text record
    std::optional<double> xn;     // Steim: the last sample the first frame states, when not the last value
};

void Mettre(QByteArray& o, int position, std::uint64_t v, int octets, bool gros) {
    for (int i = 0; i < octets; ++i) {
        const int decalage = 8 * (gros ? octets - 1 - i : i);
        o[position + i] = static_cast<char>((v >> decalage) & 0xff);
    }
}

void MettreTexte(QByteArray& o, int position, const std::string& s, int largeur) {
    for (int i = 0; i < largeur; ++i)
        o[position + i] = i < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(i)] : ' ';
}

// Steim frames holding one difference per word (the decoder starts from X0): 32 bits in Steim 1,
// 30 bits in Steim 2. xn is the last sample the first frame states.
void EcrireSteim(QByteArray& o, int debut, const std::vector<double>& v, bool gros, bool steim2, double xn) {
    std::size_t suivant = 0;
    std::int32_t precedent = 0;
    for (int trame = 0; suivant < v.size(); ++trame) {
        const int base = debut + 64 * trame;
        std::uint32_t controle = 0;
        int mot = 1;
        if (trame == 0) {
            Mettre(o, base + 4, static_cast<std::uint32_t>(static_cast<std::int32_t>(v.front())), 4, gros);
            Mettre(o, base + 8, static_cast<std::uint32_t>(static_cast<std::int32_t>(xn)), 4, gros);
            mot = 3;
        }
        for (; mot < 16 && suivant < v.size(); ++mot, ++suivant) {
            const auto x = static_cast<std::int32_t>(v[suivant]);
            const auto difference = static_cast<std::uint32_t>(x - precedent);
            // Steim 2: nibble 10, then 01 in the word's top bits for one 30-bit difference.
            Mettre(o, base + 4 * mot, steim2 ? (1u << 30) | (difference & 0x3fffffffu) : difference, 4, gros);
            precedent = x;
            controle |= (steim2 ? 2u : 3u) << (30 - 2 * mot);
        }
        Mettre(o, base, controle, 4, gros);
    }
}

QByteArray Enregistrer(const Fiche& f, int numero = 1) {
    const int longueur = 1 << f.exposant;
    QByteArray o(std::max(longueur, 64), '\0');
    const bool g = f.grosBoutiste;
    MettreTexte(o, 0, QByteArray::number(numero).rightJustified(6, '0').toStdString(), 6);
    o[6] = 'D';
    o[7] = ' ';
    MettreTexte(o, 8, f.station, 5);
    MettreTexte(o, 13, f.emplacement, 2);
    MettreTexte(o, 15, f.canal, 3);
    MettreTexte(o, 18, f.reseau, 2);
    Mettre(o, 20, static_cast<std::uint64_t>(f.annee), 2, g);
    Mettre(o, 22, static_cast<std::uint64_t>(f.jour), 2, g);
    o[24] = static_cast<char>(f.heure);
    o[25] = static_cast<char>(f.minute);
    o[26] = static_cast<char>(f.seconde);
    Mettre(o, 28, static_cast<std::uint64_t>(f.fraction), 2, g);
    const int n = f.codage == 0 ? static_cast<int>(f.texte.size()) : static_cast<int>(f.valeurs.size());
    Mettre(o, 30, static_cast<std::uint64_t>(f.nbAnnonce.value_or(n)), 2, g);
    Mettre(o, 32, static_cast<std::uint16_t>(f.facteur), 2, g);
    Mettre(o, 34, static_cast<std::uint16_t>(f.multiplicateur), 2, g);
    o[39] = static_cast<char>(1 + (f.frequenceB100 ? 1 : 0) + (f.autreExposant ? 1 : 0));
    Mettre(o, 40, static_cast<std::uint32_t>(f.correction), 4, g);
    Mettre(o, 44, 64, 2, g);
    Mettre(o, 46, 48, 2, g);
    // Blockette 1000 at 48, then the others at 56.
    Mettre(o, 48, 1000, 2, g);
    Mettre(o, 50, f.frequenceB100 || f.autreExposant ? 56 : 0, 2, g);
    o[52] = static_cast<char>(f.codage);
    o[53] = g ? 1 : 0;
    o[54] = static_cast<char>(f.exposant);
    if (f.frequenceB100) {
        Mettre(o, 56, 100, 2, g);
        Mettre(o, 60, std::bit_cast<std::uint32_t>(*f.frequenceB100), 4, g);
    } else if (f.autreExposant) {
        Mettre(o, 56, 1000, 2, g);
        o[60] = static_cast<char>(f.codage);
        o[61] = g ? 1 : 0;
        o[62] = static_cast<char>(*f.autreExposant);
    }
    // The samples, as many as fit (a record that says more than it holds keeps what fits).
    const int place = static_cast<int>(o.size()) - 64;
    for (int i = 0; i < n; ++i) {
        const double x = f.codage == 0 ? 0 : f.valeurs[static_cast<std::size_t>(i)];
        switch (f.codage) {
        case 0:
            if (i < place)
                o[64 + i] = f.texte[static_cast<std::size_t>(i)];
            break;
        case 1:
            if (2 * i + 2 <= place)
                Mettre(o, 64 + 2 * i, static_cast<std::uint16_t>(static_cast<std::int16_t>(x)), 2, g);
            break;
        case 3:
            if (4 * i + 4 <= place)
                Mettre(o, 64 + 4 * i, static_cast<std::uint32_t>(static_cast<std::int32_t>(x)), 4, g);
            break;
        case 4:
            if (4 * i + 4 <= place)
                Mettre(o, 64 + 4 * i, std::bit_cast<std::uint32_t>(static_cast<float>(x)), 4, g);
            break;
        case 5:
            if (8 * i + 8 <= place)
                Mettre(o, 64 + 8 * i, std::bit_cast<std::uint64_t>(x), 8, g);
            break;
        default:
            break;
        }
    }
    if (f.codage == 10 || f.codage == 11)
        EcrireSteim(o, 64, f.valeurs, g, f.codage == 11, f.xn.value_or(f.valeurs.back()));
    return o;
}

std::vector<double> Rampe(int n, double depart = 0, double pas = 1) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = depart + pas * i;
    return v;
}

// A record of 100 samples at 100 Hz starting seconde + fraction / 10000 s after 10:20 on day 100 of 2024.
Fiche Morceau(int seconde, int fraction, double depart, std::string canal = "HHZ") {
    Fiche f;
    f.seconde = seconde;
    f.fraction = fraction;
    f.valeurs = Rampe(100, depart);
    f.canal = std::move(canal);
    return f;
}

LectureEnregistrements Lire(const QByteArray& o) {
    return LireMiniSeed(reinterpret_cast<const std::uint8_t*>(o.constData()),
                        static_cast<std::size_t>(o.size()), "essai.mseed");
}

InstantNs Instant(int seconde, std::int64_t microsecondes) {
    return InstantDepuisJourAnnee(2024, 100, 10, 20, seconde, microsecondes * 1000);
}

bool MemesBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

} // namespace

class TestMiniSeed : public QObject {
    Q_OBJECT

private slots:
    void allerRetourSac_data();
    void allerRetourSac();
    void codages_data();
    void codages();
    void segments_data();
    void segments();
    void textePasse();
    void refus_data();
    void refus();
    void fichiers();
    void rienSurLaSortieErreur();
    void steimAbimeSurPlusieursFils();
    void journeeUnSeulVecteur();
};

// The reference record through the Debian tools: SAC -> miniSEED (sac2mseed) read here, then
// miniSEED -> SAC (mseed2sac) read by LireSac: the same samples bit for bit, the same start to the
// microsecond, the same names; and the same samples and start as the reference SAC file itself.
void TestMiniSeed::allerRetourSac_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("longueur"); // of a record
    QTest::newRow("Steim 2, 512 octets")
        << QStringList{QStringLiteral("-e"), QStringLiteral("11"), QStringLiteral("-s"),
                       QStringLiteral("1"),  QStringLiteral("-r"), QStringLiteral("512")}
        << 512;
    QTest::newRow("Steim 1, blockette 100, 256 octets")
        << QStringList{QStringLiteral("-e"), QStringLiteral("10"), QStringLiteral("-s"), QStringLiteral("1"),
                       QStringLiteral("-S"), QStringLiteral("-r"), QStringLiteral("256")}
        << 256;
    QTest::newRow("float32, 4096 octets") << QStringList{QStringLiteral("-e"), QStringLiteral("4"),
                                                         QStringLiteral("-r"), QStringLiteral("4096")}
                                          << 4096;
    QTest::newRow("int32, 1024 octets, petit-boutiste")
        << QStringList{QStringLiteral("-e"), QStringLiteral("3"),   QStringLiteral("-s"),
                       QStringLiteral("1"),  QStringLiteral("-b"),  QStringLiteral("0"),
                       QStringLiteral("-r"), QStringLiteral("1024")}
        << 1024;
}

void TestMiniSeed::allerRetourSac() {
    QFETCH(QStringList, options);
    QFETCH(int, longueur);
    const QString reference = QStringLiteral(SONDAVEL_REFERENCES "/records/II.TLY.BHZ.SAC");
    if (!QFileInfo::exists(reference))
        QSKIP("II.TLY.BHZ.SAC absent de ../shared/reference/records : aller-retour non vérifié");
    const QString versMseed = QStandardPaths::findExecutable(QStringLiteral("sac2mseed"));
    const QString versSac = QStandardPaths::findExecutable(QStringLiteral("mseed2sac"));
    if (versMseed.isEmpty() || versSac.isEmpty())
        QSKIP("sac2mseed ou mseed2sac introuvable dans le PATH (paquets Debian sac2mseed et mseed2sac, "
              "installés par scripts/install-deps) : aller-retour non vérifié");
    const LectureEnregistrements original = LireFichierSac(reference.toStdString());
    QVERIFY2(original.Reussie(), original.erreur.c_str());
    const Enregistrement& sac = original.enregistrements.front();

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString mseed = dossier.filePath(QStringLiteral("tly.mseed"));
    QProcess conversion;
    conversion.start(versMseed, options + QStringList{QStringLiteral("-o"), mseed, reference});
    QVERIFY(conversion.waitForFinished(60000));
    QCOMPARE(conversion.exitCode(), 0);
    QFile fichierMseed(mseed);
    QVERIFY(fichierMseed.open(QIODevice::ReadOnly));
    const QByteArray octets = fichierMseed.readAll();

    const LectureEnregistrements lecture = Lire(octets);
    QVERIFY2(lecture.Reussie(), lecture.erreur.c_str());
    // Many records, joined into one trace.
    QVERIFY(octets.size() % longueur == 0 && octets.size() / longueur >= 10);
    QCOMPARE(lecture.enregistrements.size(), std::size_t{1});
    const Enregistrement& e = lecture.enregistrements.front();
    QCOMPARE(e.reseau, std::string("II"));
    QCOMPARE(e.station, std::string("TLY"));
    QCOMPARE(e.canal, std::string("BHZ"));
    QCOMPARE(e.fichier, std::string("essai.mseed"));
    QVERIFY(!e.evenement && !e.position && e.pointes.empty());
    QVERIFY(MemesBits(*e.echantillons, *sac.echantillons));
    // 05:47:30.033 + B (0.0004 s) in the reference file; miniSEED keeps microseconds.
    QCOMPARE(e.debut / 1000, (sac.debut + 500) / 1000);
    QVERIFY(std::llabs(e.debut - InstantDepuisJourAnnee(2011, 70, 5, 47, 30, 33'400'000)) <= 1000);
    // The rate as miniSEED writes it: a ratio of integers (20 Hz here), or a float in a blockette 100.
    QVERIFY(std::fabs(e.pas - sac.pas) <= 1e-5 * sac.pas);

    QProcess retour;
    retour.setWorkingDirectory(dossier.path());
    retour.start(versSac, {mseed});
    QVERIFY(retour.waitForFinished(60000));
    QCOMPARE(retour.exitCode(), 0);
    const QStringList sacs = QDir(dossier.path()).entryList({QStringLiteral("*.SAC")}, QDir::Files);
    QCOMPARE(sacs.size(), 1);
    const LectureEnregistrements relu = LireFichierSac(dossier.filePath(sacs.front()).toStdString());
    QVERIFY2(relu.Reussie(), relu.erreur.c_str());
    QCOMPARE(relu.enregistrements.size(), std::size_t{1});
    const Enregistrement& revenu = relu.enregistrements.front();
    QCOMPARE(revenu.reseau, e.reseau);
    QCOMPARE(revenu.station, e.station);
    QCOMPARE(revenu.emplacement, e.emplacement);
    QCOMPARE(revenu.canal, e.canal);
    QVERIFY(MemesBits(*revenu.echantillons, *e.echantillons));
    QCOMPARE(revenu.debut / 1000, e.debut / 1000);
    // SAC writes the step as a float.
    QVERIFY(std::fabs(revenu.pas - e.pas) <= 1e-7 * e.pas);
}

// Each encoding and byte order gives the samples written, the start to the microsecond (time
// correction included) and the rate (blockette 100 before the header's factor).
void TestMiniSeed::codages_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<std::vector<double>>("attendus");
    QTest::addColumn<qint64>("debut");
    QTest::addColumn<double>("pas");
    const std::vector<double> entiers{0, 1, -1, 32767, -32768, 1000, -7, 12};
    const std::vector<double> grands{0, 16777216, -2147483647, 2147483647, 123456789, -5};
    const std::vector<double> reels{0.5, -1.25e-7, 3.0e38, -0.0, 1e-40, 7.75};
    auto fiche = [](int codage, std::vector<double> v) {
        Fiche f;
        f.codage = codage;
        f.valeurs = std::move(v);
        return f;
    };
    QTest::newRow("int16") << Enregistrer(fiche(1, entiers)) << entiers << qint64(Instant(30, 0)) << 0.01;
    QTest::newRow("int32") << Enregistrer(fiche(3, grands))
                           << std::vector<double>{0, 16777216, -2147483648.0, 2147483648.0, 123456792, -5}
                           << qint64(Instant(30, 0)) << 0.01;
    QTest::newRow("float32") << Enregistrer(fiche(4, reels))
                             << std::vector<double>{0.5,  static_cast<double>(-1.25e-7f), 3.0e38f,
                                                    -0.0, static_cast<double>(1e-40f),    7.75}
                             << qint64(Instant(30, 0)) << 0.01;
    QTest::newRow("float64") << Enregistrer(fiche(5, {0.1, -2.5, 1e30}))
                             << std::vector<double>{static_cast<double>(0.1f), -2.5,
                                                    static_cast<double>(1e30f)}
                             << qint64(Instant(30, 0)) << 0.01;
    Fiche steim = fiche(10, Rampe(120, -50, 3)); // nine frames
    steim.exposant = 10;
    steim.valeurs[7] = 1'000'000;
    QTest::newRow("Steim 1") << Enregistrer(steim) << steim.valeurs << qint64(Instant(30, 0)) << 0.01;
    steim.codage = 11;
    steim.valeurs[7] = 500'000'000; // differences of 30 bits
    QTest::newRow("Steim 2") << Enregistrer(steim) << steim.valeurs << qint64(Instant(30, 0)) << 0.01;
    Fiche petit = fiche(3, entiers);
    petit.grosBoutiste = false;
    petit.fraction = 1234; // 0.1234 s
    QTest::newRow("int32 petit-boutiste, 0,1234 s")
        << Enregistrer(petit) << entiers << qint64(Instant(30, 123'400)) << 0.01;
    // A start's ten-thousandths of a second of 10000: rounded up from xx.99995 s or later, the next
    // second. 65535 (0xFFFF, written by some dataloggers) or any other value beyond says nothing of
    // the fraction: the record starts on its whole second, not 6.5535 s later.
    for (const int fraction : {10000, 10001, 65535}) {
        Fiche horsLimites = fiche(3, entiers);
        horsLimites.fraction = fraction;
        QTest::addRow("fraction de seconde de %d", fraction)
            << Enregistrer(horsLimites) << entiers << qint64(Instant(fraction == 10000 ? 31 : 30, 0)) << 0.01;
    }
    Fiche corrige = fiche(3, entiers);
    corrige.correction = -25; // -2.5 ms, not yet applied
    QTest::newRow("correction d'horloge")
        << Enregistrer(corrige) << entiers << qint64(Instant(29, 997'500)) << 0.01;
    Fiche b100 = fiche(3, entiers);
    b100.frequenceB100 = 19.99992f;
    b100.facteur = 20;
    QTest::newRow("blockette 100") << Enregistrer(b100) << entiers << qint64(Instant(30, 0))
                                   << 1.0 / static_cast<double>(19.99992f);
    Fiche lent = fiche(3, entiers);
    lent.facteur = -10; // one sample every 10 s
    QTest::newRow("période de 10 s") << Enregistrer(lent) << entiers << qint64(Instant(30, 0)) << 10.0;
    Fiche longue = fiche(3, Rampe(1000, -500));
    longue.exposant = 12;
    QTest::newRow("4096 octets") << Enregistrer(longue) << longue.valeurs << qint64(Instant(30, 0)) << 0.01;
}

void TestMiniSeed::codages() {
    QFETCH(QByteArray, octets);
    QFETCH(std::vector<double>, attendus);
    QFETCH(qint64, debut);
    QFETCH(double, pas);
    const LectureEnregistrements lecture = Lire(octets);
    QVERIFY2(lecture.Reussie(), lecture.erreur.c_str());
    QCOMPARE(lecture.enregistrements.size(), std::size_t{1});
    const Enregistrement& e = lecture.enregistrements.front();
    QCOMPARE(e.Nom(), std::string("FR.ECOLE.HHZ"));
    QCOMPARE(e.emplacement, std::string());
    QCOMPARE(qint64{e.debut}, debut);
    QCOMPARE(e.pas, pas);
    QCOMPARE(e.Taille(), attendus.size());
    for (std::size_t i = 0; i < attendus.size(); ++i)
        QVERIFY2(std::bit_cast<std::uint32_t>((*e.echantillons)[i]) ==
                     std::bit_cast<std::uint32_t>(static_cast<float>(attendus[i])),
                 qPrintable(QStringLiteral("échantillon %1 : %2 au lieu de %3")
                                .arg(i)
                                .arg(static_cast<double>((*e.echantillons)[i]))
                                .arg(attendus[i])));
}

// How a channel's records become segments: joined when each starts where the previous one's
// next sample was due (half a sample either way), in time order whatever the file's order; apart
// after a gap, an overlap or a change of rate; channels apart.
void TestMiniSeed::segments_data() {
    QTest::addColumn<QByteArray>("octets");
    // name, start (µs after 10:20:30), samples, first value, seconds between samples
    QTest::addColumn<QStringList>("attendus");

    auto fichier = [](std::vector<Fiche> fiches) {
        QByteArray o;
        int numero = 1;
        for (const Fiche& f : fiches)
            o += Enregistrer(f, numero++);
        return o;
    };
    QTest::newRow("trois à la suite")
        << fichier({Morceau(30, 0, 0), Morceau(31, 0, 100), Morceau(32, 0, 200)})
        << QStringList{QStringLiteral("FR.ECOLE.HHZ 0 300 0 0.01")};
    QTest::newRow("décalés de 0,4 pas") << fichier({Morceau(30, 0, 0), Morceau(31, 40, 100)})
                                        << QStringList{QStringLiteral("FR.ECOLE.HHZ 0 200 0 0.01")};
    QTest::newRow("dans le désordre")
        << fichier({Morceau(32, 0, 200), Morceau(30, 0, 0), Morceau(31, 0, 100)})
        << QStringList{QStringLiteral("FR.ECOLE.HHZ 0 300 0 0.01")};
    QTest::newRow("un trou de 0,6 pas") << fichier({Morceau(30, 0, 0), Morceau(31, 60, 100)})
                                        << QStringList{QStringLiteral("FR.ECOLE.HHZ 0 100 0 0.01"),
                                                       QStringLiteral("FR.ECOLE.HHZ 1006000 100 100 0.01")};
    QTest::newRow("un trou de 10 s") << fichier({Morceau(30, 0, 0), Morceau(41, 0, 100), Morceau(42, 0, 200)})
                                     << QStringList{QStringLiteral("FR.ECOLE.HHZ 0 100 0 0.01"),
                                                    QStringLiteral("FR.ECOLE.HHZ 11000000 200 100 0.01")};
    QTest::newRow("un recouvrement") << fichier({Morceau(30, 0, 0), Morceau(30, 5000, 100)})
                                     << QStringList{QStringLiteral("FR.ECOLE.HHZ 0 100 0 0.01"),
                                                    QStringLiteral("FR.ECOLE.HHZ 500000 100 100 0.01")};
    QTest::newRow("le même deux fois") << fichier({Morceau(30, 0, 0), Morceau(30, 0, 0)})
                                       << QStringList{QStringLiteral("FR.ECOLE.HHZ 0 100 0 0.01"),
                                                      QStringLiteral("FR.ECOLE.HHZ 0 100 0 0.01")};
    Fiche autreFrequence = Morceau(31, 0, 100);
    autreFrequence.facteur = 50;
    QTest::newRow("une autre fréquence") << fichier({Morceau(30, 0, 0), autreFrequence})
                                         << QStringList{QStringLiteral("FR.ECOLE.HHZ 0 100 0 0.01"),
                                                        QStringLiteral("FR.ECOLE.HHZ 1000000 100 100 0.02")};
    Fiche emplacement = Morceau(31, 0, 100);
    emplacement.emplacement = "00";
    QTest::newRow("trois composantes mêlées, un emplacement")
        << fichier({Morceau(30, 0, 0, "HHZ"), Morceau(30, 0, 1000, "HHN"), Morceau(31, 0, 100, "HHZ"),
                    Morceau(30, 0, 2000, "HHE"), Morceau(31, 0, 1100, "HHN"), emplacement})
        << QStringList{QStringLiteral("FR.ECOLE.HHZ 0 200 0 0.01"),
                       QStringLiteral("FR.ECOLE.HHN 0 200 1000 0.01"),
                       QStringLiteral("FR.ECOLE.HHE 0 100 2000 0.01"),
                       QStringLiteral("FR.ECOLE.00.HHZ 1000000 100 100 0.01")};
}

void TestMiniSeed::segments() {
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, attendus);
    const LectureEnregistrements lecture = Lire(octets);
    QVERIFY2(lecture.Reussie(), lecture.erreur.c_str());
    QStringList lus;
    for (const Enregistrement& e : lecture.enregistrements) {
        lus << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(QString::fromStdString(e.Nom()))
                   .arg((e.debut - Instant(30, 0)) / 1000)
                   .arg(e.Taille())
                   .arg(static_cast<double>(e.echantillons->front()))
                   .arg(e.pas);
        // Within a segment the ramp goes on without a break.
        for (std::size_t i = 1; i < e.Taille(); ++i)
            QCOMPARE((*e.echantillons)[i], (*e.echantillons)[i - 1] + 1);
    }
    QCOMPARE(lus, attendus);
}

// A station's log (text records) beside its signal: the signal is read, the text passed over.
void TestMiniSeed::textePasse() {
    Fiche journal;
    journal.codage = 0;
    journal.canal = "LOG";
    journal.facteur = 0;
    journal.texte = "2024-04-09 10:20:30 GPS: 3D fix\n";
    const LectureEnregistrements lecture = Lire(Enregistrer(journal, 1) + Enregistrer(Morceau(30, 0, 0), 2));
    QVERIFY2(lecture.Reussie(), lecture.erreur.c_str());
    QCOMPARE(lecture.enregistrements.size(), std::size_t{1});
    QCOMPARE(lecture.enregistrements.front().canal, std::string("HHZ"));
    QCOMPARE(lecture.enregistrements.front().Taille(), std::size_t{100});
}

// Whatever is wrong, the file is refused whole with a French reason that says what, and no record.
void TestMiniSeed::refus_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("raison"); // a part of the reason

    const QByteArray bon = Enregistrer(Morceau(30, 0, 0));
    QTest::newRow("vide") << QByteArray() << QStringLiteral("vide");
    QTest::newRow("texte") << QByteArray("Sismogramme du 9 avril\n").repeated(20)
                           << QStringLiteral("n'est pas un fichier miniSEED");
    QByteArray sac(632 + 400, '\0'); // a SAC file: DELTA 0.01, NVHDR 6, NPTS 100
    Mettre(sac, 0, std::bit_cast<std::uint32_t>(0.01f), 4, false);
    Mettre(sac, 304, 6, 4, false);
    Mettre(sac, 316, 100, 4, false);
    QTest::newRow("SAC") << sac << QStringLiteral("n'est pas un fichier miniSEED");
    QTest::newRow("trop court") << bon.left(40) << QStringLiteral("trop court");
    QTest::newRow("tronqué") << bon.left(300) << QStringLiteral("tronqué");
    QTest::newRow("le deuxième tronqué") << bon + Enregistrer(Morceau(31, 0, 100), 2).left(500)
                                         << QStringLiteral("n° 2 (octet 512) est tronqué");
    QTest::newRow("déchets après") << bon + QByteArray(100, 'x') << QStringLiteral("l'octet 512");
    QTest::newRow("queue de 20 octets") << bon + QByteArray(20, '\0') << QStringLiteral("20 octets");

    Fiche f = Morceau(30, 0, 0);
    f.exposant = 5;
    QTest::newRow("longueur de 32 octets")
        << Enregistrer(f).leftJustified(512, '\0') << QStringLiteral("longueur absurde (32 octets)");
    f = Morceau(30, 0, 0);
    f.exposant = 9;
    QByteArray geant = Enregistrer(f);
    geant[54] = 24; // 16 Mio
    QTest::newRow("longueur de 16 Mio") << geant << QStringLiteral("longueur absurde");
    f.autreExposant = 12;
    QTest::newRow("deux longueurs") << Enregistrer(f) + QByteArray(4096 - 512, '\0')
                                    << QStringLiteral("se contredit sur sa longueur");

    f = Morceau(30, 0, 0);
    f.facteur = 0;
    f.multiplicateur = 0;
    QTest::newRow("fréquence nulle") << Enregistrer(f) << QStringLiteral("fréquence d'échantillonnage nulle");
    for (const float frequence : {-20.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f}) {
        f = Morceau(30, 0, 0);
        f.frequenceB100 = frequence;
        QTest::addRow("fréquence %g (blockette 100)", static_cast<double>(frequence))
            << Enregistrer(f) << QStringLiteral("nulle, négative ou indéfinie");
    }
    f = Morceau(30, 0, 0);
    f.facteur = 32767;
    f.multiplicateur = 32767;
    QTest::newRow("fréquence de 1 GHz")
        << Enregistrer(f) << QStringLiteral("fréquence d'échantillonnage absurde");
    f = Morceau(30, 0, 0);
    f.frequenceB100 = std::numeric_limits<float>::infinity();
    QTest::newRow("fréquence infinie") << Enregistrer(f) << QStringLiteral("indéfinie");
    f = Morceau(30, 0, 0);
    f.facteur = -32768;
    f.multiplicateur = -32768; // one sample every 34 years
    QTest::newRow("fréquence de 1e-9 Hz") << Enregistrer(f) << QStringLiteral("absurde");

    f = Morceau(30, 0, 0);
    f.nbAnnonce = 200; // 112 int32 fit in 448 bytes
    QTest::newRow("plus d'échantillons que de place")
        << Enregistrer(f) << QStringLiteral("annonce 200 échantillons");
    f.codage = 5;
    f.nbAnnonce = 57;
    QTest::newRow("float64 de trop") << Enregistrer(f) << QStringLiteral("56 au plus");
    f = Morceau(30, 0, 0);
    f.codage = 10;
    f.valeurs = Rampe(100);
    f.nbAnnonce = 120; // Steim 1: 100 differences written, 120 said
    QTest::newRow("Steim 1 incomplet") << Enregistrer(f) << QStringLiteral("ne se décodent pas");
    f = Morceau(30, 0, 0);
    f.codage = 10;
    QByteArray steimAbime = Enregistrer(f);
    for (int i = 64; i < 512; i += 64)
        Mettre(steimAbime, i, 0, 4, true); // no frame holds a difference
    QTest::newRow("Steim 1 sans différences") << steimAbime << QStringLiteral("ne se décodent pas");
    // The samples decoded do not end on the last value the first frame states (X(n)): a difference
    // or the constant is damaged, and nothing says which. The record at fault is named, among good ones.
    Fiche steim1 = Morceau(30, 0, 0);
    steim1.codage = 10;
    steim1.xn = 100; // the ramp ends at 99
    QTest::newRow("Steim 1, X(n) faux")
        << Enregistrer(steim1)
        << QStringLiteral("n° 1 (octet 0) : ses échantillons compressés (Steim 1) ne finissent pas");
    auto steim2 = [](int seconde, double depart, std::optional<double> xn) {
        Fiche s = Morceau(seconde, 0, depart);
        s.codage = 11;
        s.xn = xn;
        return s;
    };
    QTest::newRow("Steim 2, X(n) faux au milieu")
        << Enregistrer(steim2(30, 0, {})) + Enregistrer(steim2(31, 100, 0), 2) +
               Enregistrer(steim2(32, 200, {}), 3)
        << QStringLiteral("n° 2 (octet 512) : ses échantillons compressés (Steim 2) ne finissent pas");
    QTest::newRow("Steim 2, X(n) faux en premier")
        << Enregistrer(steim2(30, 0, -99)) + Enregistrer(steim2(31, 100, {}), 2)
        << QStringLiteral("n° 1 (octet 0) : ses échantillons compressés (Steim 2) ne finissent pas");
    QByteArray differenceAbimee = Enregistrer(steim2(30, 0, {}));
    differenceAbimee[64 + 4 * 5 + 3] = 9; // the third sample's difference: 9 instead of 1
    QTest::newRow("Steim 2, une différence abîmée")
        << differenceAbimee
        << QStringLiteral("n° 1 (octet 0) : ses échantillons compressés (Steim 2) ne finissent pas");
    f = Morceau(30, 0, 0);
    f.codage = 99;
    QTest::newRow("codage inconnu") << Enregistrer(f) << QStringLiteral("codage");
    f = Morceau(30, 0, 0);
    f.codage = 4;
    f.valeurs[50] = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("float32 NaN") << Enregistrer(f) << QStringLiteral("pas un nombre fini");
    f.codage = 5;
    f.valeurs = Rampe(40);
    f.valeurs[3] = 1e300;
    QTest::newRow("float64 hors des float, court") << Enregistrer(f) << QStringLiteral("pas un nombre fini");

    f = Morceau(30, 0, 0);
    f.annee = 1850;
    QTest::newRow("année 1850") << Enregistrer(f) << QStringLiteral("date impossible");
    f.annee = 2024;
    f.jour = 0;
    QTest::newRow("jour 0") << Enregistrer(f) << QStringLiteral("date impossible");
    f.jour = 367;
    QTest::newRow("jour 367") << Enregistrer(f) << QStringLiteral("date impossible");
    f.jour = 100;
    f.heure = 24;
    QTest::newRow("24 h") << Enregistrer(f) << QStringLiteral("n'est pas un fichier miniSEED");
    f = Morceau(30, 0, 0);
    f.codage = 1;
    f.exposant = 17;
    f.valeurs.assign(65504, 0.0);
    f.facteur = -10000;
    f.multiplicateur = -50; // 2e-6 Hz: 65 504 samples span a thousand years
    QTest::newRow("au-delà de 2200") << Enregistrer(f) << QStringLiteral("au-delà de l'an 2200");

    Fiche journal;
    journal.codage = 0;
    journal.texte = "LOG";
    QTest::newRow("que du texte") << Enregistrer(journal) << QStringLiteral("que du texte");
    Fiche rien;
    QTest::newRow("aucun échantillon") << Enregistrer(rien) << QStringLiteral("aucun échantillon");
}

void TestMiniSeed::refus() {
    QFETCH(QByteArray, octets);
    QFETCH(QString, raison);
    const LectureEnregistrements lecture = Lire(octets);
    const QString erreur = QString::fromStdString(lecture.erreur);
    QVERIFY(!lecture.Reussie());
    QVERIFY(lecture.enregistrements.empty());
    QVERIFY2(erreur.contains(raison), qPrintable(erreur));
    QVERIFY2(!erreur.endsWith(QLatin1Char('.')), qPrintable(erreur));
}

// From a file: the same records as from memory, the file's own name (UTF-8, without its folder);
// a folder, a missing file and a file past the size limit are refused.
void TestMiniSeed::fichiers() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("séisme du 9 avril.mseed"));
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    const QByteArray octets = Enregistrer(Morceau(30, 0, 0)) + Enregistrer(Morceau(31, 0, 100), 2);
    fichier.write(octets);
    fichier.close();
    const LectureEnregistrements lecture = LireFichierMiniSeed(chemin.toStdString());
    QVERIFY2(lecture.Reussie(), lecture.erreur.c_str());
    QCOMPARE(lecture.enregistrements.size(), std::size_t{1});
    QCOMPARE(lecture.enregistrements.front().fichier, std::string("séisme du 9 avril.mseed"));
    QCOMPARE(lecture.enregistrements.front().Taille(), std::size_t{200});

    for (const auto& [cible, raison] :
         {std::pair{dossier.path(), QStringLiteral("dossier")},
          std::pair{dossier.filePath(QStringLiteral("absent.mseed")), QStringLiteral("n'existe pas")}}) {
        const LectureEnregistrements refus = LireFichierMiniSeed(cible.toStdString());
        QVERIFY(refus.enregistrements.empty());
        QVERIFY2(QString::fromStdString(refus.erreur).contains(raison), refus.erreur.c_str());
    }
    // The size is refused before a byte is read.
    const LectureEnregistrements tropGrand =
        LireMiniSeed(reinterpret_cast<const std::uint8_t*>(octets.constData()), TailleMaxFichierMiniSeed + 1,
                     "grand.mseed");
    QVERIFY(tropGrand.enregistrements.empty());
    QVERIFY2(QString::fromStdString(tropGrand.erreur).contains(QStringLiteral("trop grand")),
             tropGrand.erreur.c_str());
}

// libmseed writes its errors to the standard error unless told otherwise: nothing reaches it, for
// records it decodes and for records it refuses with a message of its own.
void TestMiniSeed::rienSurLaSortieErreur() {
    QTemporaryFile capture;
    QVERIFY(capture.open());
    Fiche incomplet = Morceau(30, 0, 0);
    incomplet.codage = 10;
    incomplet.nbAnnonce = 120;
    Fiche deuxLongueurs = Morceau(30, 0, 0);
    deuxLongueurs.autreExposant = 12;
    Fiche steimAbime = Morceau(30, 0, 0);
    steimAbime.codage = 11;
    steimAbime.xn = 0;
    const QByteArray bon = Enregistrer(Morceau(30, 0, 0));
    std::fflush(stderr);
    const int sauvee = dup(2);
    QVERIFY(sauvee >= 0);
    QVERIFY(dup2(capture.handle(), 2) >= 0);
    const bool lus = Lire(bon).Reussie() && !Lire(Enregistrer(incomplet)).Reussie() &&
                     !Lire(Enregistrer(deuxLongueurs) + QByteArray(4096 - 512, '\0')).Reussie() &&
                     !Lire(bon.left(300)).Reussie() && !Lire(Enregistrer(steimAbime)).Reussie();
    std::fflush(stderr);
    dup2(sauvee, 2);
    close(sauvee);
    QVERIFY(lus);
    QCOMPARE(QFile(capture.fileName()).size(), qint64{0});
}

// Files read at the same time on several threads: a damaged Steim record refuses its own file only,
// and a good file read after a damaged one on the same thread is taken.
void TestMiniSeed::steimAbimeSurPlusieursFils() {
    Fiche bonne = Morceau(30, 0, 0);
    bonne.codage = 11;
    Fiche abimee = bonne;
    abimee.xn = 0;
    const QByteArray bon = Enregistrer(bonne);
    const QByteArray abime = Enregistrer(abimee);
    std::atomic<int> fautes{0};
    auto lire = [&](int premier) {
        for (int i = 0; i < 200; ++i) {
            const bool attenduAbime = (i + premier) % 2 == 0;
            const LectureEnregistrements lecture = Lire(attenduAbime ? abime : bon);
            if (lecture.Reussie() == attenduAbime)
                ++fautes;
        }
    };
    std::thread a(lire, 0);
    std::thread b(lire, 1);
    lire(0);
    a.join();
    b.join();
    QCOMPARE(fautes.load(), 0);
}

// A day of one channel at 100 Hz, in 4096-byte records: one trace of 8.64 million samples held in
// a vector of exactly that size (no second copy, no spare capacity from growing).
void TestMiniSeed::journeeUnSeulVecteur() {
    constexpr int ParEnregistrement = 1000;
    constexpr int Total = 8'640'000;
    QByteArray octets;
    octets.reserve(Total / ParEnregistrement * 4096);
    Fiche f;
    f.exposant = 12;
    f.heure = 0;
    f.minute = 0;
    f.seconde = 0;
    for (int k = 0; k < Total / ParEnregistrement; ++k) {
        // 1000 samples at 100 Hz: 10 s per record.
        const int secondes = 10 * k;
        f.jour = 100 + secondes / 86400;
        f.heure = secondes / 3600 % 24;
        f.minute = secondes / 60 % 60;
        f.seconde = secondes % 60;
        f.valeurs = Rampe(ParEnregistrement, static_cast<double>(k * ParEnregistrement % 1'000'000));
        octets += Enregistrer(f, k % 999999 + 1);
    }
    const LectureEnregistrements lecture = Lire(octets);
    QVERIFY2(lecture.Reussie(), lecture.erreur.c_str());
    QCOMPARE(lecture.enregistrements.size(), std::size_t{1});
    const Enregistrement& e = lecture.enregistrements.front();
    QCOMPARE(e.Taille(), std::size_t{Total});
    QCOMPARE(e.echantillons->capacity(), std::size_t{Total});
    QCOMPARE(e.echantillons.use_count(), 1L);
    QCOMPARE((*e.echantillons)[Total - 1], static_cast<float>((Total - 1) % 1'000'000));
    QCOMPARE(e.debut, InstantDepuisJourAnnee(2024, 100, 0, 0, 0, 0));
}

QTEST_APPLESS_MAIN(TestMiniSeed)
#include "tst_miniseed.moc"
