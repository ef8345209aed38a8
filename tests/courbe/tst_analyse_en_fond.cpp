// The background analysis of a model: only the last request's result comes, once; a stopped
// request never reports; the thread that serves the requests is reused, and an analysis under way
// does not hold up the object's destruction.
#include "core/modele/modele_spherique.h"
#include "core/modele/velocity_model.h"
#include "ui/seance/analyse_en_fond.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace sondavel;

namespace {

// The models as the program analyses them.
ModeleSpherique Usuel() {
    Profils p{};
    InitModeleUsuel(p);
    return ModeleAAnalyser(p[0], std::nullopt, RayonTerreDefaut, TypeOnde::P);
}

ModeleSpherique Uniforme(double v) {
    VelocityProfile p{};
    p.fill(v);
    return ModeleAAnalyser(p, std::nullopt, RayonTerreDefaut, TypeOnde::P);
}

} // namespace

class TstAnalyseEnFond : public QObject {
    Q_OBJECT

private slots:
    void derniereDemandeSeule();
    void arretPuisNouvelleDemande();
    void destructionPendantAnalyse();
};

// Requests made in a row, as traces that end one after another: one result, the last one's.
void TstAnalyseEnFond::derniereDemandeSeule() {
    AnalyseEnFond a;
    QSignalSpy fins(&a, &AnalyseEnFond::terminee);
    const ParametresTrace p;
    for (int tour = 0; tour < 3; ++tour) {
        a.Lancer(Uniforme(6.0), p);
        a.Lancer(Uniforme(9.0), p);
        a.Lancer(Usuel(), p);
        QVERIFY(a.EnCours());
        QTRY_VERIFY_WITH_TIMEOUT(fins.count() == tour + 1, 60000);
        QVERIFY(!a.EnCours());
        const AnalyseModele attendue = AnalyserModele(Usuel(), p);
        QVERIFY(a.Resultat());
        QCOMPARE(a.Resultat()->tempsPremier, attendue.tempsPremier);
    }
    QTest::qWait(200);
    QCOMPARE(fins.count(), 3);
}

void TstAnalyseEnFond::arretPuisNouvelleDemande() {
    AnalyseEnFond a;
    QSignalSpy fins(&a, &AnalyseEnFond::terminee);
    const ParametresTrace p;
    a.Lancer(Usuel(), p);
    a.Arreter();
    QVERIFY(!a.EnCours());
    // Long enough for the stopped analysis to have ended had it gone on.
    AnalyserModele(Usuel(), p);
    QTest::qWait(100);
    QCOMPARE(fins.count(), 0);
    QVERIFY(!a.Resultat());

    a.Lancer(Uniforme(8.0), p);
    QTRY_COMPARE_WITH_TIMEOUT(fins.count(), 1, 60000);
    QCOMPARE(a.Resultat()->tempsPremier, AnalyserModele(Uniforme(8.0), p).tempsPremier);
}

void TstAnalyseEnFond::destructionPendantAnalyse() {
    for (int i = 0; i < 5; ++i) {
        auto a = std::make_unique<AnalyseEnFond>();
        a->Lancer(Usuel(), ParametresTrace{});
        if (i % 2)
            QTest::qWait(5);
        a.reset(); // must return at once, and nothing comes after it
    }
    QTest::qWait(50);
}

QTEST_GUILESS_MAIN(TstAnalyseEnFond)
#include "tst_analyse_en_fond.moc"
