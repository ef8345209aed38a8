// Epicentral distance and azimuth on the sphere of geocentric latitudes, and whether two records'
// events are one.
#include "core/enregistrements/geodesie.h"

#include <QtTest>

#include <cmath>

using namespace sondavel;

// Table-driven Qt Test cases for DistanceEpicentrale, LatitudeGeocentrique and MemeEvenement. Qt
// Test calls a slot named with the suffix _data first, then runs the slot of the same name once
// per row, and QFETCH picks each value up by column name and type. The symetrie slot has no table
// and compares results with one another. The slots share no state, so a row can be added or run
// alone.
class TestGeodesie : public QObject {
    Q_OBJECT

private slots:
    void distance_data();
    void distance();
    void symetrie();
    void memeEvenement_data();
    void memeEvenement();
};

void TestGeodesie::distance_data() {
    QTest::addColumn<double>("latE");
    QTest::addColumn<double>("lonE");
    QTest::addColumn<double>("latS");
    QTest::addColumn<double>("lonS");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("toleranceDistance");
    QTest::addColumn<double>("azimut"); // NaN: not checked
    QTest::addColumn<double>("toleranceAzimut");
    const double nan = std::nan("");
    // The reference record's header (Tōhoku 2011 to II.TLY): GCARC and AZ as the observatory computed.
    QTest::newRow("Tohoku - TLY") << 38.3215 << 142.3693 << 51.6807 << 103.6438 << 30.0855 << 0.01 << 309.015
                                  << 0.1;
    QTest::newRow("même point") << 45.0 << 5.0 << 45.0 << 5.0 << 0.0 << 1e-12 << 0.0 << 1e-12;
    // Every great circle from a point leads to its antipode, so no single azimuth is right.
    QTest::newRow("antipode") << 30.0 << 10.0 << -30.0 << -170.0 << 180.0 << 1e-9 << nan << 0.0;
    QTest::newRow("presque l'antipode") << 0.0 << 0.0 << 0.0 << 179.999 << 179.999 << 1e-9 << 90.0 << 1e-9;
    // The arc cosine of a cosine this close to 1 would be off by up to about 4e-8°, so the 1e-15
    // tolerance demands a formula that stays precise at short range.
    QTest::newRow("voisin à 1 m") << 0.0 << 0.0 << 0.0 << 1e-5 << 1e-5 << 1e-15 << 90.0 << 1e-9;
    QTest::newRow("équateur, quart de tour vers l'ouest")
        << 0.0 << 0.0 << 0.0 << -90.0 << 90.0 << 1e-12 << 270.0 << 1e-9;
    // The poles keep their latitude, so the arc is 90° minus the geocentric latitude of the start
    // (about 19.88°), roughly 70.12°. The station's longitude must not matter.
    QTest::newRow("vers le pôle Nord")
        << 20.0 << 30.0 << 90.0 << 0.0 << 90.0 - LatitudeGeocentrique(20.0) << 1e-9 << 0.0 << 1e-9;
    QTest::newRow("vers le pôle Sud")
        << 20.0 << 30.0 << -90.0 << 77.0 << 90.0 + LatitudeGeocentrique(20.0) << 1e-9 << 180.0 << 1e-9;
    QTest::newRow("d'un pôle à l'autre") << 90.0 << 0.0 << -90.0 << 0.0 << 180.0 << 1e-9 << nan << 0.0;
    // The raw longitude difference is -359°, which must count as 1° eastward.
    QTest::newRow("par-delà la ligne de changement de date")
        << 0.0 << 179.5 << 0.0 << -179.5 << 1.0 << 1e-9 << 90.0 << 1e-9;
    QTest::newRow("longitudes de 0 à 360") << 0.0 << 359.5 << 0.0 << 0.5 << 1.0 << 1e-9 << 90.0 << 1e-9;
    QTest::newRow("vers le nord-ouest par-delà la date")
        << 10.0 << -175.0 << 12.0 << 175.0 << 10.0168 << 1e-3 << 282.365 << 1e-2;
}

void TestGeodesie::distance() {
    QFETCH(double, latE);
    QFETCH(double, lonE);
    QFETCH(double, latS);
    QFETCH(double, lonS);
    QFETCH(double, distance);
    QFETCH(double, toleranceDistance);
    QFETCH(double, azimut);
    QFETCH(double, toleranceAzimut);
    const DistanceAzimut d = DistanceEpicentrale(latE, lonE, latS, lonS);
    QVERIFY2(std::fabs(d.distanceDegres - distance) <= toleranceDistance,
             qPrintable(QString::number(d.distanceDegres, 'g', 17)));
    // This also runs on rows without an expected azimuth: due north must come out as 0, never 360,
    // and a NaN result fails.
    QVERIFY(d.azimutDegres >= 0 && d.azimutDegres < 360);
    if (!std::isnan(azimut)) {
        // Wraps the difference into -180..180, so 359.9999999999 against 0 counts as -1e-10 and
        // not as nearly a full turn.
        const double ecart = std::remainder(d.azimutDegres - azimut, 360.0);
        QVERIFY2(std::fabs(ecart) <= toleranceAzimut, qPrintable(QString::number(d.azimutDegres, 'g', 17)));
    }
}

// The distance does not depend on the direction; the azimuths there and back differ as on the globe;
// geographic latitudes are not geocentric ones (the reference record's distance with geographic
// latitudes would be 30.003°).
void TestGeodesie::symetrie() {
    const DistanceAzimut aller = DistanceEpicentrale(38.3215, 142.3693, 51.6807, 103.6438);
    const DistanceAzimut retour = DistanceEpicentrale(51.6807, 103.6438, 38.3215, 142.3693);
    QVERIFY(std::fabs(aller.distanceDegres - retour.distanceDegres) < 1e-12);
    // On a plane the way back would be 309.015 - 180 = 129.015°.
    QVERIFY(std::fabs(retour.azimutDegres - 101.01) < 0.01); // back azimuth: east-south-east from Lake Baikal
    Evenement e;
    e.latitude = 38.3215;
    e.longitude = 142.3693;
    PositionStation s;
    s.latitude = 51.6807;
    s.longitude = 103.6438;
    // The overload taking structures must hand over the same four values in the same order.
    QCOMPARE(DistanceEpicentrale(e, s).distanceDegres, aller.distanceDegres);
    QVERIFY(std::fabs(LatitudeGeocentrique(45.0) - 44.8076) < 1e-3);
    QCOMPARE(LatitudeGeocentrique(0.0), 0.0);
    QCOMPARE(LatitudeGeocentrique(90.0), 90.0);
}

void TestGeodesie::memeEvenement_data() {
    // Only the time is an offset from the first event; the other columns are the second event's
    // own values.
    QTest::addColumn<double>("ecartS");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("profondeurKm");
    QTest::addColumn<QString>("motif"); // empty: one event
    QTest::newRow("identiques") << 0.0 << 38.3215 << 142.3693 << 24.4 << QString();
    QTest::newRow("deux agences") << 1.3 << 38.30 << 142.50 << 30.0 << QString();
    // A depth gap of 22.4 km alone does not separate two events.
    QTest::newRow("profondeurs différentes") << -2.0 << 38.3215 << 142.3693 << 2.0 << QString();
    // With the 5.5 s row, this brackets the accepted time gap, whichever event comes first.
    QTest::newRow("origine à 4,9 s") << -4.9 << 38.3215 << 142.3693 << 24.4 << QString();
    QTest::newRow("origine à 5,5 s") << 5.5 << 38.3215 << 142.3693 << 24.4 << QStringLiteral("5,5 s");
    QTest::newRow("origine à 6 s") << 6.0 << 38.3215 << 142.3693 << 24.4 << QStringLiteral("6 s");
    QTest::newRow("réplique une heure après")
        << 3600.0 << 38.3215 << 142.3693 << 24.4 << QStringLiteral("heures d'origine");
    // With geocentric latitudes the arc is about 0.9986°, so the reason has to round it.
    QTest::newRow("épicentre à 1°") << 0.0 << 39.3215 << 142.3693 << 24.4 << QStringLiteral("1°");
    QTest::newRow("autre bout du monde") << 0.0 << -38.3215 << -37.6307 << 24.4 << QStringLiteral("180°");
}

void TestGeodesie::memeEvenement() {
    QFETCH(double, ecartS);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, profondeurKm);
    QFETCH(QString, motif);
    Evenement a;
    a.origine = 1'299'822'383'700'000'000;
    a.latitude = 38.3215;
    a.longitude = 142.3693;
    a.profondeurKm = 24.4;
    Evenement b;
    // Only the offset passes through a double: near 1.3e18 doubles are 256 ns apart, so the full
    // instant stays an integer.
    b.origine = a.origine + static_cast<InstantNs>(ecartS * 1e9);
    b.latitude = latitude;
    b.longitude = longitude;
    b.profondeurKm = profondeurKm;
    const QString raison = QString::fromStdString(MemeEvenement(a, b));
    // Swapping the events must give the same text, so a reason cannot carry a signed gap.
    QCOMPARE(QString::fromStdString(MemeEvenement(b, a)), raison);
    // Any string contains the empty string, so without this branch a wrongly separated pair would
    // pass.
    if (motif.isEmpty())
        QVERIFY2(raison.isEmpty(), qPrintable(raison));
    else
        QVERIFY2(raison.contains(motif), qPrintable(raison));
}

// Runs without a display; the moc include below is needed because the Q_OBJECT class is defined in
// a .cpp file.
QTEST_GUILESS_MAIN(TestGeodesie)
#include "tst_geodesie.moc"
