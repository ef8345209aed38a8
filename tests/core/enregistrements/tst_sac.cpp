// SAC files: the reference record as the observatory wrote it, the same in the other byte order,
// header strings and depths as writers leave them, files that must be refused, and the memory a
// day-long record takes.
#include "core/enregistrements/enregistrement.h"
#include "core/enregistrements/sac.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string_view>

using namespace sondavel;

// Every allocation of the program goes through here: the test of a day-long record counts the large
// ones.
namespace {
std::atomic<bool> compter{false};
std::atomic<std::size_t> grandesAllocations{0};
std::atomic<std::size_t> plusGrande{0};
constexpr std::size_t Grande = std::size_t{1} << 20;
} // namespace

void* operator new(std::size_t n) {
    if (compter && n >= Grande) {
        ++grandesAllocations;
        if (n > plusGrande)
            plusGrande = n;
    }
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr const char* Reference = SONDAVEL_REFERENCES "/records/II.TLY.BHZ.SAC";

// Header words by index (byte offset / 4), as the format sets them.
enum {
    DELTA = 0,
    B = 5,
    O = 7,
    A = 8,
    T0 = 10,
    STLA = 31,
    STLO = 32,
    STEL = 33,
    EVLA = 35,
    EVLO = 36,
    EVDP = 38,
    NZYEAR = 70,
    NZJDAY,
    NZHOUR,
    NZMIN,
    NZSEC,
    NZMSEC,
    NVHDR,
    NPTS = 79,
    IFTYPE = 85,
    LEVEN = 105,
};
constexpr std::size_t KSTNM = 440, KEVNM = 448, KHOLE = 464, KA = 480, KT0 = 488, KCMPNM = 600, KNETWK = 608;

// A small SAC file made here: 4 samples of 0.01 s from 2020, day 100, 12:00:00.000, station XX.ABC HHZ,
// no event, no station position; anything can be changed before its bytes are taken.
struct SacSynthetique {
    std::array<std::uint32_t, 110> mots{};
    std::array<char, 192> chaines{};
    std::vector<float> echantillons = {1, -2, 3.5f, -4};
    bool pied = false; // version 7's footer of 22 doubles

    SacSynthetique() {
        for (int i = 0; i < 70; ++i)
            Reel(i, -12345.0f);
        for (int i = 70; i < 110; ++i)
            Entier(i, -12345);
        for (std::size_t p = 440; p < 632; p += 8)
            Chaine(p, 8, "-12345");
        Chaine(KEVNM, 16, "-12345");
        Reel(DELTA, 0.01f);
        Reel(B, 0);
        for (auto [mot, valeur] : {std::pair{NZYEAR, 2020},
                                   {NZJDAY, 100},
                                   {NZHOUR, 12},
                                   {NZMIN, 0},
                                   {NZSEC, 0},
                                   {NZMSEC, 0},
                                   {NVHDR, 6},
                                   {IFTYPE, 1},
                                   {LEVEN, 1}})
            Entier(mot, valeur);
        Chaine(KSTNM, 8, "ABC");
        Chaine(KNETWK, 8, "XX");
        Chaine(KCMPNM, 8, "HHZ");
    }
    void Reel(int i, float v) { mots[static_cast<std::size_t>(i)] = std::bit_cast<std::uint32_t>(v); }
    void Entier(int i, std::int32_t v) {
        mots[static_cast<std::size_t>(i)] = std::bit_cast<std::uint32_t>(v);
    }
    // Blank-padded, as SAC writes its strings.
    void Chaine(std::size_t position, std::size_t longueur, std::string_view texte) {
        for (std::size_t i = 0; i < longueur; ++i)
            chaines[position - 440 + i] = i < texte.size() ? texte[i] : ' ';
    }
    void Evenement() {
        Reel(EVLA, 10);
        Reel(EVLO, 20);
        Reel(O, -5);
    }

    // NPTS follows the samples unless `npts` says otherwise.
    QByteArray Octets(bool grosBoutiste = true, std::optional<std::int32_t> npts = {}) const {
        auto copie = *this;
        copie.Entier(NPTS, npts.value_or(static_cast<std::int32_t>(echantillons.size())));
        QByteArray b;
        const auto mot = [&](std::uint32_t v) {
            for (int k = 0; k < 4; ++k)
                b.append(static_cast<char>((v >> (grosBoutiste ? 24 - 8 * k : 8 * k)) & 0xFF));
        };
        for (const std::uint32_t v : copie.mots)
            mot(v);
        b.append(chaines.data(), static_cast<qsizetype>(chaines.size()));
        for (const float x : echantillons)
            mot(std::bit_cast<std::uint32_t>(x));
        if (pied)
            for (int i = 0; i < 22; ++i) {
                const auto v = std::bit_cast<std::uint64_t>(double(i));
                mot(static_cast<std::uint32_t>(grosBoutiste ? v >> 32 : v));
                mot(static_cast<std::uint32_t>(grosBoutiste ? v : v >> 32));
            }
        return b;
    }
};

LectureEnregistrements Lire(const QByteArray& octets, const std::string& nom = "essai.sac") {
    return LireSac(reinterpret_cast<const std::uint8_t*>(octets.constData()),
                   static_cast<std::size_t>(octets.size()), nom);
}

// The reference file's bytes, or empty when it is not beside the project.
QByteArray OctetsReference() {
    QFile f(QString::fromUtf8(Reference));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The same SAC file in the other byte order: every header word and sample turned round (the strings
// stay).
QByteArray Retourner(QByteArray b) {
    const auto retourner = [&](qsizetype debut, qsizetype fin) {
        for (qsizetype i = debut; i + 4 <= fin; i += 4)
            std::reverse(b.begin() + i, b.begin() + i + 4);
    };
    retourner(0, 440);
    retourner(632, b.size());
    return b;
}

void ComparerEnregistrements(const Enregistrement& a, const Enregistrement& b) {
    QCOMPARE(QString::fromStdString(a.Nom()), QString::fromStdString(b.Nom()));
    QCOMPARE(a.debut, b.debut);
    QCOMPARE(a.pas, b.pas);
    QVERIFY(a.evenement == b.evenement);
    QVERIFY(a.position == b.position);
    QVERIFY(a.pointes == b.pointes);
    QVERIFY(a.echantillons && b.echantillons);
    QVERIFY(*a.echantillons == *b.echantillons);
}

} // namespace

class TestSac : public QObject {
    Q_OBJECT

private slots:
    void instantJourAnnee_data();
    void instantJourAnnee();
    void reference();
    void ordreOctets();
    void version7();
    void chaines_data();
    void chaines();
    void evenement_data();
    void evenement();
    void refus_data();
    void refus();
    void fichiers();
    void journeeEntiere();
};

void TestSac::instantJourAnnee_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("jour");
    QTest::addColumn<int>("heure");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("seconde");
    QTest::addColumn<qint64>("secondesUnix");
    QTest::newRow("Tohoku 2011") << 2011 << 70 << 5 << 46 << 23 << qint64{1299822383};
    QTest::newRow("1970, jour 1") << 1970 << 1 << 0 << 0 << 0 << qint64{0};
    QTest::newRow("jour 366 de 2012") << 2012 << 366 << 0 << 0 << 0 << qint64{1356912000};
    QTest::newRow("29 février 2000") << 2000 << 60 << 12 << 0 << 0 << qint64{951825600};
    QTest::newRow("2100 n'est pas bissextile") << 2100 << 59 << 0 << 0 << 0 << qint64{4107456000};
    QTest::newRow("avant 1970") << 1969 << 365 << 23 << 59 << 59 << qint64{-1};
    QTest::newRow("1900") << 1900 << 1 << 0 << 0 << 0 << qint64{-2208988800};
}

void TestSac::instantJourAnnee() {
    QFETCH(int, annee);
    QFETCH(int, jour);
    QFETCH(int, heure);
    QFETCH(int, minute);
    QFETCH(int, seconde);
    QFETCH(qint64, secondesUnix);
    QCOMPARE(InstantDepuisJourAnnee(annee, jour, heure, minute, seconde, 250),
             secondesUnix * 1'000'000'000 + 250);
}

void TestSac::reference() {
    const QByteArray octets = OctetsReference();
    if (octets.isEmpty())
        QSKIP("the reference record II.TLY.BHZ.SAC is not beside the project");
    const LectureEnregistrements l = Lire(octets, "II.TLY.BHZ.SAC");
    QVERIFY2(l.Reussie(), l.erreur.c_str());
    QCOMPARE(l.enregistrements.size(), std::size_t{1});
    const Enregistrement& r = l.enregistrements.front();
    QCOMPARE(QString::fromStdString(r.reseau), QStringLiteral("II"));
    QCOMPARE(QString::fromStdString(r.station), QStringLiteral("TLY"));
    QCOMPARE(QString::fromStdString(r.emplacement), QStringLiteral("00"));
    QCOMPARE(QString::fromStdString(r.canal), QStringLiteral("BHZ"));
    QCOMPARE(QString::fromStdString(r.fichier), QStringLiteral("II.TLY.BHZ.SAC"));
    QCOMPARE(r.Taille(), std::size_t{12684});
    QVERIFY(std::fabs(r.pas - 0.0500002) < 1e-7);
    const auto [min, max] = std::minmax_element(r.echantillons->begin(), r.echantillons->end());
    QCOMPARE(*min, -804669.0f);
    QCOMPARE(*max, 1045237.0f);
    // Reference time 2011, day 70, 05:47:30.033; B = 0.0004 s.
    const InstantNs reference = InstantDepuisJourAnnee(2011, 70, 5, 47, 30, 33'000'000);
    QVERIFY(std::llabs(r.debut - (reference + 400'000)) <= 1'000);

    QVERIFY(r.evenement.has_value());
    const Evenement& e = *r.evenement;
    QVERIFY(std::fabs(e.profondeurKm - 24.4) < 1e-9);
    QVERIFY(std::fabs(e.latitude - 38.3215) < 1e-5 && std::fabs(e.longitude - 142.3693) < 1e-5);
    // 2011-03-11 05:46:23.70 UTC, to the millisecond.
    const InstantNs origine = InstantDepuisJourAnnee(2011, 70, 5, 46, 23, 700'000'000);
    QVERIFY2(std::llabs(e.origine - origine) <= 1'000'000, qPrintable(QString::number(e.origine - origine)));
    QVERIFY(e.nom.empty());

    QVERIFY(r.position.has_value());
    QVERIFY(std::fabs(r.position->latitude - 51.6807) < 1e-5);
    QVERIFY(std::fabs(r.position->longitude - 103.6438) < 1e-5);
    QCOMPARE(r.position->altitude, 579.0);

    // The observatory's P pick (written as A, T0 and T1), then later marks T2 and T3, each once.
    QVERIFY(!r.pointes.empty());
    QCOMPARE(QString::fromStdString(r.pointes.front().etiquette), QStringLiteral("P"));
    QVERIFY(std::fabs(static_cast<double>(r.pointes.front().instant - e.origine) * 1e-9 - 367.84) < 0.01);
    QCOMPARE(r.pointes.size(), std::size_t{3});
    QVERIFY(
        std::is_sorted(r.pointes.begin(), r.pointes.end(),
                       [](const PointeFichier& a, const PointeFichier& b) { return a.instant < b.instant; }));
}

void TestSac::ordreOctets() {
    const QByteArray octets = OctetsReference();
    if (octets.isEmpty())
        QSKIP("the reference record II.TLY.BHZ.SAC is not beside the project");
    const LectureEnregistrements gros = Lire(octets);
    const LectureEnregistrements petit = Lire(Retourner(octets));
    QVERIFY2(petit.Reussie(), petit.erreur.c_str());
    ComparerEnregistrements(petit.enregistrements.front(), gros.enregistrements.front());

    // A file made here, in both orders.
    SacSynthetique s;
    s.Evenement();
    const LectureEnregistrements a = Lire(s.Octets(true));
    const LectureEnregistrements b = Lire(s.Octets(false));
    QVERIFY2(a.Reussie() && b.Reussie(), (a.erreur + b.erreur).c_str());
    ComparerEnregistrements(a.enregistrements.front(), b.enregistrements.front());
    QVERIFY(*a.enregistrements.front().echantillons == s.echantillons);
    QCOMPARE(a.enregistrements.front().debut, InstantDepuisJourAnnee(2020, 100, 12, 0, 0, 0));
    QCOMPARE(a.enregistrements.front().evenement->origine, InstantDepuisJourAnnee(2020, 100, 11, 59, 55, 0));
}

void TestSac::version7() {
    SacSynthetique s;
    s.Entier(NVHDR, 7);
    s.pied = true;
    for (const bool gros : {true, false}) {
        const LectureEnregistrements l = Lire(s.Octets(gros));
        QVERIFY2(l.Reussie(), l.erreur.c_str());
        QVERIFY(*l.enregistrements.front().echantillons == s.echantillons);
    }
}

void TestSac::chaines_data() {
    QTest::addColumn<QByteArray>("octets"); // KSTNM's 8 bytes
    QTest::addColumn<QString>("attendu");
    QTest::newRow("blancs") << QByteArray("TLY     ", 8) << QStringLiteral("TLY");
    QTest::newRow("NUL puis déchets") << QByteArray("AB\0xyz\0\0", 8) << QStringLiteral("AB");
    QTest::newRow("tout NUL") << QByteArray(8, '\0') << QString();
    QTest::newRow("blancs devant") << QByteArray("  CD    ", 8) << QStringLiteral("CD");
    QTest::newRow("indéfini") << QByteArray("-12345  ", 8) << QString();
    QTest::newRow("Latin-1") << QByteArray("Cr\xE9t\xE9   ", 8) << QStringLiteral("Crété");
    QTest::newRow("UTF-8") << QByteArray("Cr\xC3\xA9t\xC3\xA9 ", 8) << QStringLiteral("Crété");
    QTest::newRow("caractère de contrôle") << QByteArray("A\tB\x01    ", 8) << QStringLiteral("A?B?");
}

void TestSac::chaines() {
    QFETCH(QByteArray, octets);
    QFETCH(QString, attendu);
    QByteArray fichier = SacSynthetique().Octets();
    fichier.replace(KSTNM, 8, octets);
    const LectureEnregistrements l = Lire(fichier);
    QVERIFY2(l.Reussie(), l.erreur.c_str());
    QCOMPARE(QString::fromStdString(l.enregistrements.front().station), attendu);
}

void TestSac::evenement_data() {
    QTest::addColumn<float>("evdp");
    QTest::addColumn<float>("o");
    QTest::addColumn<float>("evlo");
    QTest::addColumn<bool>("connu");
    QTest::addColumn<double>("profondeurKm");
    QTest::addColumn<double>("longitude");
    QTest::newRow("EVDP en mètres") << 24400.0f << 3.0f << 20.0f << true << 24.4 << 20.0;
    QTest::newRow("EVDP en km") << 35.0f << 3.0f << 20.0f << true << 35.0 << 20.0;
    QTest::newRow("séisme profond en km") << 650.0f << 3.0f << 20.0f << true << 650.0 << 20.0;
    QTest::newRow("1000 ne peut être que des mètres") << 1000.0f << 3.0f << 20.0f << true << 1.0 << 20.0;
    QTest::newRow("EVDP indéfini") << -12345.0f << 3.0f << 20.0f << true << 0.0 << 20.0;
    QTest::newRow("longitude de 0 à 360") << 10.0f << 3.0f << 350.0f << true << 10.0 << -10.0;
    QTest::newRow("sans heure d'origine") << 10.0f << -12345.0f << 20.0f << false << 0.0 << 0.0;
    QTest::newRow("sans longitude") << 10.0f << 3.0f << -12345.0f << false << 0.0 << 0.0;
}

void TestSac::evenement() {
    QFETCH(float, evdp);
    QFETCH(float, o);
    QFETCH(float, evlo);
    QFETCH(bool, connu);
    QFETCH(double, profondeurKm);
    QFETCH(double, longitude);
    SacSynthetique s;
    s.Reel(EVLA, -30);
    s.Reel(EVLO, evlo);
    s.Reel(EVDP, evdp);
    s.Reel(O, o);
    s.Chaine(KEVNM, 16, "Essai");
    const LectureEnregistrements l = Lire(s.Octets());
    QVERIFY2(l.Reussie(), l.erreur.c_str());
    const Enregistrement& r = l.enregistrements.front();
    QCOMPARE(r.evenement.has_value(), connu);
    if (!connu)
        return;
    QVERIFY(std::fabs(r.evenement->profondeurKm - profondeurKm) < 1e-9);
    QCOMPARE(r.evenement->longitude, longitude);
    QCOMPARE(r.evenement->latitude, -30.0);
    QCOMPARE(QString::fromStdString(r.evenement->nom), QStringLiteral("Essai"));
    QCOMPARE(r.evenement->origine, r.debut + 3'000'000'000);
}

void TestSac::refus_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("motif"); // a word the reason must hold

    const SacSynthetique base;
    const QByteArray sain = base.Octets();
    const auto avec = [&](auto modifier) {
        SacSynthetique s;
        modifier(s);
        return s.Octets();
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    QTest::newRow("vide") << QByteArray() << QStringLiteral("vide");
    QTest::newRow("plus court qu'un en-tête") << sain.left(600) << QStringLiteral("trop court");
    QTest::newRow("pas un fichier SAC") << QByteArray(1000, 'a') << QStringLiteral("SAC");
    QTest::newRow("version 0 dans les deux ordres")
        << avec([](auto& s) { s.Entier(NVHDR, 0); }) << QStringLiteral("SAC");
    QTest::newRow("version 5") << avec([](auto& s) { s.Entier(NVHDR, 5); }) << QStringLiteral("version 5");
    QTest::newRow("aucun échantillon") << base.Octets(true, 0) << QStringLiteral("aucun");
    QTest::newRow("NPTS négatif") << base.Octets(true, -3) << QStringLiteral("aucun");
    QTest::newRow("NPTS absurde") << base.Octets(true, 0x7FFFFFFF) << QStringLiteral("absurde");
    QTest::newRow("plus d'échantillons qu'on peut montrer")
        << base.Octets(true, 50'000'001) << QStringLiteral("découpez l'enregistrement");
    QTest::newRow("en-tête qui pointe au-delà du fichier")
        << base.Octets(true, 5) << QStringLiteral("tronqué");
    QTest::newRow("fichier tronqué") << sain.left(sain.size() - 1) << QStringLiteral("tronqué");
    QTest::newRow("octets en trop") << sain + QByteArray(4, '\0') << QStringLiteral("plus long");
    QTest::newRow("version 7 sans son pied")
        << avec([](auto& s) { s.Entier(NVHDR, 7); }) << QStringLiteral("tronqué");
    QTest::newRow("pied de version 7 en version 6")
        << avec([](auto& s) { s.pied = true; }) << QStringLiteral("plus long");
    QTest::newRow("DELTA nul") << avec([](auto& s) { s.Reel(DELTA, 0); }) << QStringLiteral("DELTA");
    QTest::newRow("DELTA négatif") << avec([](auto& s) { s.Reel(DELTA, -0.01f); }) << QStringLiteral("DELTA");
    QTest::newRow("DELTA NaN") << avec([&](auto& s) { s.Reel(DELTA, nan); }) << QStringLiteral("DELTA");
    QTest::newRow("DELTA énorme") << avec([](auto& s) { s.Reel(DELTA, 1e5f); }) << QStringLiteral("DELTA");
    QTest::newRow("DELTA minuscule") << avec([](auto& s) { s.Reel(DELTA, 1e-6f); })
                                     << QStringLiteral("DELTA");
    QTest::newRow("échantillon NaN") << avec([&](auto& s) { s.echantillons[2] = nan; })
                                     << QStringLiteral("échantillon n° 3");
    QTest::newRow("échantillon infini")
        << avec([&](auto& s) { s.echantillons[3] = -inf; }) << QStringLiteral("échantillon n° 4");
    QTest::newRow("spectre") << avec([](auto& s) { s.Entier(IFTYPE, 2); })
                             << QStringLiteral("série temporelle");
    QTest::newRow("données XY") << avec([](auto& s) { s.Entier(IFTYPE, 4); })
                                << QStringLiteral("série temporelle");
    QTest::newRow("pas irrégulier") << avec([](auto& s) { s.Entier(LEVEN, 0); })
                                    << QStringLiteral("régulièrement");
    QTest::newRow("sans heure de référence") << avec([](auto& s) {
        for (int i = NZYEAR; i <= NZMSEC; ++i)
            s.Entier(i, -12345);
    }) << QStringLiteral("heure de référence");
    QTest::newRow("heure de référence incomplète")
        << avec([](auto& s) { s.Entier(NZMSEC, -12345); }) << QStringLiteral("NZMSEC");
    QTest::newRow("jour 367") << avec([](auto& s) { s.Entier(NZJDAY, 367); }) << QStringLiteral("NZJDAY");
    QTest::newRow("jour 366 d'une année non bissextile") << avec([](auto& s) {
        s.Entier(NZYEAR, 2011);
        s.Entier(NZJDAY, 366);
    }) << QStringLiteral("NZJDAY");
    QTest::newRow("jour 0") << avec([](auto& s) { s.Entier(NZJDAY, 0); }) << QStringLiteral("NZJDAY");
    QTest::newRow("24 h") << avec([](auto& s) { s.Entier(NZHOUR, 24); }) << QStringLiteral("NZHOUR");
    QTest::newRow("1000 ms") << avec([](auto& s) { s.Entier(NZMSEC, 1000); }) << QStringLiteral("NZMSEC");
    QTest::newRow("année absurde") << avec([](auto& s) { s.Entier(NZYEAR, 99999); })
                                   << QStringLiteral("NZYEAR");
    QTest::newRow("B NaN") << avec([&](auto& s) { s.Reel(B, nan); }) << QStringLiteral("B");
    QTest::newRow("B absurde") << avec([](auto& s) { s.Reel(B, 1e30f); }) << QStringLiteral("B");
    QTest::newRow("latitude de station NaN") << avec([&](auto& s) {
        s.Reel(STLA, nan);
        s.Reel(STLO, 3);
    }) << QStringLiteral("STLA");
    QTest::newRow("latitude de station au-delà du pôle") << avec([](auto& s) {
        s.Reel(STLA, -90.5f);
        s.Reel(STLO, 3);
    }) << QStringLiteral("STLA");
    QTest::newRow("longitude de station infinie") << avec([&](auto& s) {
        s.Reel(STLA, 3);
        s.Reel(STLO, inf);
    }) << QStringLiteral("STLO");
    QTest::newRow("altitude NaN") << avec([&](auto& s) {
        s.Reel(STLA, 3);
        s.Reel(STLO, 3);
        s.Reel(STEL, nan);
    }) << QStringLiteral("STEL");
    QTest::newRow("latitude d'épicentre 91") << avec([](auto& s) {
        s.Evenement();
        s.Reel(EVLA, 91);
    }) << QStringLiteral("EVLA");
    QTest::newRow("heure d'origine infinie") << avec([&](auto& s) {
        s.Evenement();
        s.Reel(O, inf);
    }) << QStringLiteral("O");
    QTest::newRow("profondeur absurde") << avec([](auto& s) {
        s.Evenement();
        s.Reel(EVDP, 5e6f);
    }) << QStringLiteral("EVDP");
    QTest::newRow("pointé NaN") << avec([&](auto& s) { s.Reel(T0 + 4, nan); }) << QStringLiteral("T4");
}

void TestSac::refus() {
    QFETCH(QByteArray, octets);
    QFETCH(QString, motif);
    const LectureEnregistrements l = Lire(octets);
    QVERIFY(!l.Reussie());
    QVERIFY(l.enregistrements.empty());
    const QString raison = QString::fromStdString(l.erreur);
    QVERIFY2(raison.contains(motif), qPrintable(raison));
    QVERIFY(!raison.endsWith(QLatin1Char('.')));
    // Bytes in the other order are refused for the same reason (an empty or tiny file has none).
    if (octets.size() >= 632) {
        const LectureEnregistrements autre = Lire(Retourner(octets));
        QCOMPARE(QString::fromStdString(autre.erreur), raison);
    }
}

void TestSac::fichiers() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    SacSynthetique s;
    s.Evenement();
    s.Reel(A, 0.02f);
    s.Chaine(KA, 8, "P");
    s.Reel(T0, 0.02f);
    s.Chaine(KT0, 8, "P");
    s.Reel(T0 + 1, 0.01f);
    s.Chaine(KT0 + 8, 8, "Pn");
    s.Chaine(KHOLE, 8, "10");
    const QByteArray octets = s.Octets(false);
    const QString chemin = dossier.filePath(QStringLiteral("séisme.sac"));
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    const LectureEnregistrements depuisFichier = LireFichierSac(chemin.toStdString());
    QVERIFY2(depuisFichier.Reussie(), depuisFichier.erreur.c_str());
    const Enregistrement& r = depuisFichier.enregistrements.front();
    QCOMPARE(QString::fromStdString(r.fichier), QStringLiteral("séisme.sac"));
    QCOMPARE(QString::fromStdString(r.Nom()), QStringLiteral("XX.ABC.10.HHZ"));
    ComparerEnregistrements(r, Lire(octets).enregistrements.front());
    // A and T0 are one pick; T1 comes first.
    QCOMPARE(r.pointes.size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(r.pointes[0].etiquette), QStringLiteral("Pn"));
    QCOMPARE(r.pointes[1].instant - r.debut, InstantNs{20'000'000});

    const auto raison = [](const QString& c) {
        return QString::fromStdString(LireFichierSac(c.toStdString()).erreur);
    };
    QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("données")));
    QCOMPARE(raison(dossier.filePath(QStringLiteral("données"))),
             QStringLiteral("« données » est un dossier"));
    QVERIFY(raison(dossier.filePath(QStringLiteral("absent.sac"))).contains(QStringLiteral("n'existe pas")));
    // The header's checks are the same as in memory.
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets.left(octets.size() - 2));
    }
    QCOMPARE(raison(chemin), QString::fromStdString(Lire(octets.left(octets.size() - 2)).erreur));
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets.left(100));
    }
    QVERIFY(raison(chemin).contains(QStringLiteral("trop court")));
}

// A day at 100 Hz (8.64 million samples, 35 MB): read from memory or from a file, the samples are
// allocated once and nothing else of that size is.
void TestSac::journeeEntiere() {
    SacSynthetique s;
    constexpr std::size_t N = 8'640'000;
    s.echantillons.assign(N, 0.0f);
    for (std::size_t i = 0; i < N; i += 997)
        s.echantillons[i] = static_cast<float>(i);
    const QByteArray octets = s.Octets(false);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("jour.sac"));
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(octets), octets.size());
    }
    for (const bool depuisFichier : {false, true}) {
        grandesAllocations = 0;
        plusGrande = 0;
        compter = true;
        LectureEnregistrements l = depuisFichier ? LireFichierSac(chemin.toStdString()) : Lire(octets);
        compter = false;
        QVERIFY2(l.Reussie(), l.erreur.c_str());
        QCOMPARE(l.enregistrements.front().Taille(), N);
        QCOMPARE(l.enregistrements.front().echantillons->at(997 * 8000), 997.0f * 8000);
        QCOMPARE(grandesAllocations.load(), std::size_t{1});
        QCOMPARE(plusGrande.load(), N * sizeof(float));
    }
}

QTEST_GUILESS_MAIN(TestSac)
#include "tst_sac.moc"
