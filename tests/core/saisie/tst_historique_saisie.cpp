#include "core/saisie/historique_saisie.h"
#include "core/saisie/saisie_modele.h"

#include <QtTest>

#include <cstring>

using namespace sondavel;

Q_DECLARE_METATYPE(sondavel::TypeOnde)

namespace {

struct Clic {
    int k;
    double v;
};

// "40:8.5 U 120:11" : clicks at sample:velocity, U an undo.
QStringList Pas(const QString& suite) {
    return suite.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

Clic LireClic(const QString& pas) {
    const QStringList kv = pas.split(QLatin1Char(':'));
    return Clic{kv[0].toInt(), kv[1].toDouble()};
}

// The profile the entry starts from: the usual model (any profile would do; this one is not flat).
VelocityProfile Depart() {
    Profils p{};
    InitModeleUsuel(p);
    return p[0];
}

bool MemesOctets(const VelocityProfile& a, const VelocityProfile& b) {
    return std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}

} // namespace

class TestHistoriqueSaisie : public QObject {
    Q_OBJECT

private slots:
    void commeLaSaisieSimple_data();
    void commeLaSaisieSimple();
    void partirDuModeleAffiche();
};

void TestHistoriqueSaisie::commeLaSaisieSimple_data() {
    QTest::addColumn<QString>("suite");
    QTest::addColumn<TypeOnde>("onde");
    QTest::addColumn<QString>("points"); // samples of the points shown at the end

    const auto P = TypeOnde::P;
    const auto S = TypeOnde::S;
    QTest::newRow("sans annulation") << "40:8.5 120:11.25 200:3.1 250:2" << P << "40,120,200,250";
    QTest::newRow("dernier annulé") << "40:8.5 120:11.25 U" << P << "40";
    QTest::newRow("tout annulé") << "40:8.5 120:11.25 U U" << P << "";
    QTest::newRow("annulation de trop") << "40:8.5 U U U 60:9" << P << "60";
    QTest::newRow("annuler puis reprendre") << "40:8.5 120:11.25 U 80:10 U 90:12.5 200:4" << P << "40,90,200";
    QTest::newRow("de droite à gauche") << "200:12 100:9 30:7" << P << "30";
    QTest::newRow("au-delà du centre") << "100:9 400:13" << P << "100,250";
    QTest::newRow("remise à zéro annulée") << "50:8 150:12 0:5 U 200:3" << P << "50,150,200";
    QTest::newRow("remise à zéro gardée") << "50:8 -3:5 100:9" << P << "100";
    QTest::newRow("célérité négative") << "50:-2 U 50:-1 120:8" << P << "50,120";
    QTest::newRow("S liquide") << "60:4.5 135:0.1 200:3.6 U" << S << "60,135";
    QTest::newRow("S liquide annulé puis solide") << "60:4.5 135:0.2 U 135:3.9" << S << "60,135";
}

// For the same clicks, the profile and the last point are those of the plain entry given only the
// clicks that were not undone, byte for byte, after every step.
void TestHistoriqueSaisie::commeLaSaisieSimple() {
    QFETCH(QString, suite);
    QFETCH(TypeOnde, onde);
    QFETCH(QString, points);
    const double defaut = onde == TypeOnde::S ? CeleriteDefautSKmS : CeleriteDefautKmS;

    HistoriqueSaisie h;
    VelocityProfile profil = Depart();
    int dernier = 0;
    std::vector<Clic> gardes;
    for (const QString& pas : Pas(suite)) {
        if (pas == QLatin1String("U")) {
            QCOMPARE(h.Annuler(profil, dernier), !gardes.empty());
            if (!gardes.empty())
                gardes.pop_back();
        } else {
            const Clic c = LireClic(pas);
            h.Cliquer(profil, dernier, c.k, c.v, defaut, onde);
            gardes.push_back(c);
        }
        VelocityProfile attendu = Depart();
        int dernierAttendu = 0;
        for (const Clic& c : gardes) {
            if (onde == TypeOnde::S)
                SaisirPointS(attendu, dernierAttendu, c.k, c.v, defaut);
            else
                SaisirPoint(attendu, dernierAttendu, c.k, c.v, defaut);
        }
        QVERIFY2(MemesOctets(profil, attendu), qPrintable(pas));
        QCOMPARE(dernier, dernierAttendu);
        QCOMPARE(h.Niveaux(), gardes.size());
    }

    QStringList indices;
    for (const PointSaisi& p : h.Points()) {
        indices << QString::number(p.indice);
        QCOMPARE(p.celerite, profil[static_cast<std::size_t>(p.indice)]);
    }
    QCOMPARE(indices.join(QLatin1Char(',')), points);
}

// The pupil takes the model shown (here the usual one) and clicks once at the top of the core:
// above it the model stays, from it down the velocity is the one clicked. Undo gives back the
// profile entered before, then the history is empty.
void TestHistoriqueSaisie::partirDuModeleAffiche() {
    HistoriqueSaisie h;
    VelocityProfile profil;
    profil.fill(CeleriteDefautKmS);
    int dernier = 0;
    h.Cliquer(profil, dernier, 30, 7.5, CeleriteDefautKmS, TypeOnde::P);
    const VelocityProfile avant = profil;

    const VelocityProfile usuel = Depart();
    h.PartirDe(profil, dernier, usuel);
    QVERIFY(MemesOctets(profil, usuel));
    QVERIFY(h.Points().empty());

    h.Cliquer(profil, dernier, IndiceNoyauDefaut, 13.5, CeleriteDefautKmS, TypeOnde::P);
    for (int i = 0; i < NbEchantillons; ++i)
        QCOMPARE(profil[static_cast<std::size_t>(i)],
                 i < IndiceNoyauDefaut ? usuel[static_cast<std::size_t>(i)] : 13.5);
    QCOMPARE(h.Points().size(), std::size_t{1});

    QVERIFY(h.Annuler(profil, dernier));
    QVERIFY(MemesOctets(profil, usuel));
    QVERIFY(h.Annuler(profil, dernier));
    QVERIFY(MemesOctets(profil, avant));
    QCOMPARE(dernier, 30);
    QCOMPARE(h.Points().size(), std::size_t{1});
    QVERIFY(h.Annuler(profil, dernier));
    QVERIFY(!h.PeutAnnuler());
    QVERIFY(!h.Annuler(profil, dernier));
}

QTEST_APPLESS_MAIN(TestHistoriqueSaisie)
#include "tst_historique_saisie.moc"
