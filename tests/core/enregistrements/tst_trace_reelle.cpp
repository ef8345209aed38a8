// A real record on a picture: samples gathered by pixel column (every sample in exactly one column,
// none outside its time), its amplitude over a stretch, and the model's first arrival between two
// whole degrees.
#include "core/enregistrements/trace_reelle.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace sondavel;

class TestTraceReelle : public QObject {
    Q_OBJECT

private slots:
    void colonnes_data() {
        QTest::addColumn<double>("debut");
        QTest::addColumn<double>("t0");
        QTest::addColumn<double>("largeur");
        QTest::addColumn<int>("n");
        // 100 samples 0.1 s apart: sample i at debut + 0.1 i, value i.
        QTest::newRow("le record entier, 10 colonnes") << 0.0 << 0.0 << 1.0 << 10;
        QTest::newRow("decale, negatif") << -3.0 << 0.0 << 0.5 << 20;
        QTest::newRow("colonnes plus fines que les echantillons") << 2.0 << 1.0 << 0.03 << 400;
        QTest::newRow("au-dela du record") << 0.0 << 50.0 << 1.0 << 10;
        QTest::newRow("avant le record") << 100.0 << 0.0 << 1.0 << 10;
    }
    void colonnes() {
        QFETCH(double, debut);
        QFETCH(double, t0);
        QFETCH(double, largeur);
        QFETCH(int, n);
        std::vector<float> x(100);
        for (int i = 0; i < 100; ++i)
            x[static_cast<std::size_t>(i)] = static_cast<float>(i);
        const auto colonnes = ColonnesTrace(x, debut, 0.1, t0, largeur, n);
        QCOMPARE(int(colonnes.size()), n);
        // Each sample inside the columns' span is in its own column's min..max.
        for (int i = 0; i < 100; ++i) {
            const double t = debut + 0.1 * i;
            const double c = std::floor((t - t0) / largeur);
            if (c < 0 || c >= n)
                continue;
            const ColonneTrace& col = colonnes[static_cast<std::size_t>(c)];
            QVERIFY2(!col.vide && col.min <= float(i) && col.max >= float(i), qPrintable(QString::number(i)));
        }
        // And no column holds a sample from outside its time.
        for (int c = 0; c < n; ++c) {
            const ColonneTrace& col = colonnes[static_cast<std::size_t>(c)];
            if (col.vide)
                continue;
            const double tmin = debut + 0.1 * col.min, tmax = debut + 0.1 * col.max;
            QVERIFY(tmin >= t0 + c * largeur - 1e-9);
            QVERIFY(tmax < t0 + (c + 1) * largeur + 1e-9);
        }
    }

    void amplitude() {
        const std::vector<float> x{1, 2, -7, 3, 10};
        QCOMPARE(AmplitudeTrace(x, 0, 1, 0, 4), 10.0);
        QCOMPARE(AmplitudeTrace(x, 0, 1, 0, 3.5), 7.0);
        QCOMPARE(AmplitudeTrace(x, 0, 1, 0, 3.5, 1.8), 8.8);
        QCOMPARE(AmplitudeTrace(x, 10, 1, 0, 5), 0.0); // nothing there
        QCOMPARE(MoyenneTrace(x), 1.8);
        QCOMPARE(MoyenneTrace({}), 0.0);
    }

    void tempsEntreDeuxDegres() {
        AnalyseModele a;
        a.tempsPremier.assign(181, -1);
        a.famillePremier.assign(181, FamilleOnde::Aucune);
        a.tempsPremier[30] = 360;
        a.tempsPremier[31] = 370;
        a.famillePremier[30] = a.famillePremier[31] = FamilleOnde::Directe;
        a.tempsPremier[100] = 840; // nothing at 101
        QCOMPARE(TempsPremierA(a, 30.0855), 360.855);
        QCOMPARE(TempsPremierA(a, 30.0), 360.0);
        QCOMPARE(TempsPremierA(a, 100.3), 840.0); // the nearer degree
        QCOMPARE(TempsPremierA(a, 100.7), -1.0);
        QCOMPARE(TempsPremierA(a, 50.0), -1.0);
        QCOMPARE(TempsPremierA(a, std::numeric_limits<double>::quiet_NaN()), -1.0);
        QCOMPARE(FamillePremierA(a, 30.4), FamilleOnde::Directe);
        QCOMPARE(FamillePremierA(a, 31.6), FamilleOnde::Aucune);
        QCOMPARE(TempsPremierA(AnalyseModele{}, 10), -1.0);
    }
};

QTEST_APPLESS_MAIN(TestTraceReelle)
#include "tst_trace_reelle.moc"
