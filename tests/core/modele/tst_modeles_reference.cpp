// The reference Earth models: the two file formats, the built-in files, the program's profile
// sampled from them, and the refusal of malformed files.
#include "core/modele/modeles_reference.h"

#include <QtTest>

#include <string>

using namespace sondavel;

// Makes the enum usable as a data column: addColumn and QFETCH pass values through Qt's meta-type
// system. The macro specialises a Qt template, so it has to stand at global scope and not in the
// anonymous namespace below.
Q_DECLARE_METATYPE(ModeleReference)

namespace {

// Linear interpolation between two lines of a file, as written in it.
double Entre(double p1, double v1, double p2, double v2, double profondeur) {
    // The two depths must differ, since their difference is the divisor; at a jump, where a file
    // repeats a depth, callers pass the two lines that bound the layer on one side of it.
    // Entre(35, 8.04, 77.5, 8.045, 50.96) gives 8.04 + 0.005 x 15.96 / 42.5, about 8.0419.
    return v1 + (v2 - v1) * (profondeur - p1) / (p2 - p1);
}

} // namespace

// Qt Test calls a slot ending in _data first, then runs the slot of the same name once per row it
// added. Each test reads its own model and the class holds no state, so the order of the tests
// does not matter.
class TstModelesReference : public QObject {
    Q_OBJECT

private slots:
    void fichiersIntegres_data();
    void fichiersIntegres();
    void echantillons_data();
    void echantillons();
    void coteProfondAuxDiscontinuites();
    void fichiersMalformes_data();
    void fichiersMalformes();
    void modeleTropCourt();
};

// The point counts and the last depth describe the built-in files as they are: adding or removing
// a line of values in one of them means changing its row here.
void TstModelesReference::fichiersIntegres_data() {
    QTest::addColumn<ModeleReference>("modele");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("fond");
    QTest::newRow("iasp91") << ModeleReference::Iasp91 << QStringLiteral("iasp91") << 138 << 6371.0;
    QTest::newRow("ak135") << ModeleReference::Ak135 << QStringLiteral("ak135") << 136 << 6371.0;
    QTest::newRow("PREM") << ModeleReference::Prem << QStringLiteral("PREM") << 88 << 6371.0;
}

// Every built-in file reads whole: all its lines of values, from the surface to the centre.
void TstModelesReference::fichiersIntegres() {
    QFETCH(ModeleReference, modele);
    QFETCH(QString, nom);
    QFETCH(int, points);
    QFETCH(double, fond);
    // The length goes with the pointer, so the conversion does not rely on a terminating zero
    // after the name.
    QCOMPARE(QString::fromUtf8(NomModeleReference(modele).data(), int(NomModeleReference(modele).size())),
             nom);
    const LectureModele l = LireModeleReference(modele);
    QVERIFY2(l.ok, l.erreur.c_str());
    // A failed check leaves the test function, so front() and back() below are reached only with
    // the expected, non-zero number of points.
    QCOMPARE(int(l.modele.points.size()), points);
    QCOMPARE(l.modele.points.front().profondeur, 0.0);
    QCOMPARE(l.modele.points.front().vp, 5.8);
    QCOMPARE(l.modele.points.back().profondeur, fond);
    if (modele == ModeleReference::Prem) {
        // The count is checked before the three entries are indexed. Their order is also fixed:
        // from the surface down.
        QCOMPARE(int(l.modele.discontinuites.size()), 3);
        QCOMPARE(l.modele.discontinuites[0].nom, std::string("mantle"));
        QCOMPARE(l.modele.discontinuites[0].profondeur, 24.4);
        QCOMPARE(l.modele.discontinuites[1].nom, std::string("outer-core"));
        QCOMPARE(l.modele.discontinuites[1].profondeur, 2891.0);
        QCOMPARE(l.modele.discontinuites[2].nom, std::string("inner-core"));
        QCOMPARE(l.modele.discontinuites[2].profondeur, 5149.5);
        // The Q columns are read past, the density kept.
        QCOMPARE(l.modele.points[4].densite, 3.38076);
    } else {
        QVERIFY(l.modele.discontinuites.empty());
    }
}

void TstModelesReference::echantillons_data() {
    // Most rows sit on either side of a boundary, where taking the wrong layer shows clearly. The
    // expected value is worked out from the two file lines around the sample's depth, or is a
    // plain number at the surface and in iasp91's lower crust.
    QTest::addColumn<ModeleReference>("modele");
    QTest::addColumn<int>("indice");
    QTest::addColumn<double>("attendu");
    // Sample i stands for the depth i x 25.48 km.
    QTest::newRow("iasp91 surface") << ModeleReference::Iasp91 << 0 << 5.8;
    QTest::newRow("iasp91 25,48 km (croûte inférieure)") << ModeleReference::Iasp91 << 1 << 6.5;
    QTest::newRow("iasp91 50,96 km (sous le Moho)")
        << ModeleReference::Iasp91 << 2 << Entre(35, 8.04, 77.5, 8.045, 50.96);
    // Samples 113 and 114, at 2879.24 and 2904.72 km, straddle the boundary at 2889 km. This row
    // interpolates towards the upper line there (13.6908), the next one from the lower line
    // (8.0088): about 13.6885, then 8.0361.
    QTest::newRow("iasp91 2879,24 km (manteau)")
        << ModeleReference::Iasp91 << 113 << Entre(2839.33, 13.6793, 2889, 13.6908, 2879.24);
    QTest::newRow("iasp91 2904,72 km (noyau externe)")
        << ModeleReference::Iasp91 << 114 << Entre(2889, 8.0088, 2939.33, 8.0963, 2904.72);
    QTest::newRow("iasp91 5146,96 km (noyau externe)")
        << ModeleReference::Iasp91 << 202 << Entre(5103.57, 10.2454, 5153.9, 10.2578, 5146.96);
    QTest::newRow("iasp91 5172,44 km (graine)")
        << ModeleReference::Iasp91 << 203 << Entre(5153.9, 11.0914, 5204.61, 11.1036, 5172.44);
    // The last sample is at 250 x 25.48 = 6370 km, 1 km short of the file's last depth, so it is
    // still interpolated and not read off the last line.
    QTest::newRow("iasp91 6370 km (centre)")
        << ModeleReference::Iasp91 << 250 << Entre(6320.29, 11.2407, 6371, 11.2409, 6370);
    QTest::newRow("ak135 2879,24 km (manteau)")
        << ModeleReference::Ak135 << 113 << Entre(2839.33, 13.6566, 2891.5, 13.6602, 2879.24);
    QTest::newRow("ak135 2904,72 km (noyau externe)")
        << ModeleReference::Ak135 << 114 << Entre(2891.5, 8.0, 2939.33, 8.0382, 2904.72);
    QTest::newRow("ak135 5146,96 km (noyau externe)")
        << ModeleReference::Ak135 << 202 << Entre(5103.57, 10.2854, 5153.5, 10.2890, 5146.96);
    QTest::newRow("ak135 5172,44 km (graine)")
        << ModeleReference::Ak135 << 203 << Entre(5153.5, 11.0427, 5204.61, 11.0585, 5172.44);
    QTest::newRow("ak135 6370 km") << ModeleReference::Ak135 << 250
                                   << Entre(6320.29, 11.2618, 6371, 11.2622, 6370);
    QTest::newRow("PREM surface") << ModeleReference::Prem << 0 << 5.8;
    // The sample is only 1.08 km below the jump, so it must already have the mantle's velocity:
    // 8.11061 - 0.00942 x 1.08 / 15.6, about 8.1100.
    QTest::newRow("PREM 25,48 km (sous le Moho à 24,4 km)")
        << ModeleReference::Prem << 1 << Entre(24.4, 8.11061, 40, 8.10119, 25.48);
    QTest::newRow("PREM 2879,24 km (manteau)")
        << ModeleReference::Prem << 113 << Entre(2871, 13.71168, 2891, 13.71660, 2879.24);
    QTest::newRow("PREM 2904,72 km (noyau externe)")
        << ModeleReference::Prem << 114 << Entre(2891, 8.06482, 2971, 8.19939, 2904.72);
    QTest::newRow("PREM 5172,44 km (graine)")
        << ModeleReference::Prem << 203 << Entre(5171, 11.03643, 5271, 11.07249, 5172.44);
    QTest::newRow("PREM 6370 km") << ModeleReference::Prem << 250
                                  << Entre(6271, 11.26064, 6371, 11.26220, 6370);
}

// The program's profile takes the model's P velocity at each of its 251 depths.
void TstModelesReference::echantillons() {
    QFETCH(ModeleReference, modele);
    QFETCH(int, indice);
    QFETCH(double, attendu);
    const LectureModele l = LireModeleReference(modele);
    QVERIFY(l.ok);
    const EchantillonnageModele e = EchantillonnerModele(l.modele);
    QVERIFY2(e.ok, e.erreur.c_str());
    // The tolerance leaves room for rounding if the two interpolations order their operations
    // differently; the message prints nine decimals so that a difference of that size can be seen.
    QVERIFY2(
        std::abs(e.profil[indice] - attendu) < 1e-9,
        qPrintable(
            QStringLiteral("%1 au lieu de %2").arg(e.profil[indice], 0, 'f', 9).arg(attendu, 0, 'f', 9)));
    // The core-mantle boundary lies between samples 113 and 114 in every model: the velocity
    // drops by more than 5 km/s there and nowhere else.
    for (int i = 1; i < NbEchantillons; ++i)
        QCOMPARE(e.profil[i - 1] - e.profil[i] > 5.0, i == 114);
}

// At a discontinuity the deeper side counts, also when a sample falls exactly on it.
void TstModelesReference::coteProfondAuxDiscontinuites() {
    const LectureModele iasp = LireModeleReference(ModeleReference::Iasp91);
    QCOMPARE(CeleritePA(iasp.modele, 20.0), 6.5);
    QCOMPARE(CeleritePA(iasp.modele, 2889.0), 8.0088);
    QCOMPARE(CeleritePA(iasp.modele, 5153.9), 11.0914);
    QCOMPARE(CeleritePA(iasp.modele, 2740.0), 13.6564); // a line repeated as it is
    // One metre above the boundary the mantle still applies: just under 13.6908, against 8.0088 at
    // 2889 km itself.
    QCOMPARE(CeleritePA(iasp.modele, 2888.999), Entre(2839.33, 13.6793, 2889, 13.6908, 2888.999));

    // Sample 1 stands at 6370 / 250 = 25.48 km, exactly where this model jumps.
    const LectureModele l = LireTvel("essai\nessai\n0 5 3 2\n25.48 5 3 2\n25.48 7 4 3\n6371 9 5 4\n");
    // The first two lines of the text are the .tvel header; the values start at the third.
    QVERIFY2(l.ok, l.erreur.c_str());
    const EchantillonnageModele e = EchantillonnerModele(l.modele);
    QVERIFY(e.ok);
    QCOMPARE(e.profil[0], 5.0);
    // The sample takes the second of the two lines at 25.48 km, hence 7 and not 5.
    QCOMPARE(e.profil[1], 7.0);
    // The lower layer runs from 7 to 9 down to 6371 km, so at 6370 km the value is just short of
    // 9, about 8.9997.
    QCOMPARE(e.profil[250], Entre(25.48, 7, 6371, 9, 6370));
}

void TstModelesReference::fichiersMalformes_data() {
    // This column picks the reader: true for .nd, false for .tvel.
    QTest::addColumn<bool>("nd");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("erreur");
    const QString t = QStringLiteral("modèle\nP\n");
    QTest::newRow("vide .tvel") << false << QString()
                                << QStringLiteral("le fichier n'a pas ses 2 lignes d'en-tête.");
    QTest::newRow("vide .nd")
        << true << QString()
        << QStringLiteral("le fichier ne contient pas de modèle (moins de deux lignes de valeurs).");
    QTest::newRow("en-tête seul")
        << false << t
        << QStringLiteral("le fichier ne contient pas de modèle (moins de deux lignes de valeurs).");
    QTest::newRow("pas un nombre") << false << t + QStringLiteral("0 5.8 3.3 2.7\n20 6,5 3.7 2.9\n")
                                   << QStringLiteral("ligne 4 : « 6,5 » n'est pas un nombre.");
    // 1e999 is beyond the range of a double, and is refused with the same sentence as text that is
    // no number.
    QTest::newRow("infini") << false << t + QStringLiteral("0 5.8 3.3 2.7\n20 1e999 3.7 2.9\n")
                            << QStringLiteral("ligne 4 : « 1e999 » n'est pas un nombre.");
    QTest::newRow("nan") << true << QStringLiteral("0 5.8 3.3 2.7\n20 nan 3.7 2.9\n")
                         << QStringLiteral("ligne 2 : « nan » n'est pas un nombre.");
    // Blank lines are skipped but still counted: header on 1 and 2, values on 3, nothing on 4, so
    // the short line is the fifth.
    QTest::newRow("trois nombres")
        << false << t + QStringLiteral("0 5.8 3.3 2.7\n\n20 6.5 3.7\n")
        << QStringLiteral("ligne 5 : 4 nombres attendus (profondeur, Vp, Vs, densité), 3 trouvés.");
    QTest::newRow("six nombres en .tvel")
        << false << t + QStringLiteral("0 5.8 3.3 2.7 1 1\n")
        << QStringLiteral("ligne 3 : 4 nombres attendus (profondeur, Vp, Vs, densité), 6 trouvés.");
    // An .nd line may have two more columns after the density, as PREM's Q values, but not just
    // one; .tvel takes exactly four numbers.
    QTest::newRow("cinq nombres en .nd")
        << true << QStringLiteral("0 5.8 3.3 2.7 1\n")
        << QStringLiteral("ligne 1 : 4 ou 6 nombres attendus (profondeur, Vp, Vs, densité), 5 trouvés.");
    QTest::newRow("ne commence pas à la surface")
        << false << t + QStringLiteral("10 5.8 3.3 2.7\n6371 11 3 13\n")
        << QStringLiteral(
               "ligne 3 : le modèle doit commencer à la surface (profondeur 0), il commence à « 10 » km.");
    // The lines end in \r\n, so the carriage return after the density must not spoil the number.
    // Only a decrease is refused: an equal depth is how a file writes a jump.
    QTest::newRow("profondeur qui remonte")
        << false << t + QStringLiteral("0 5.8 3.3 2.7\r\n35 8 4.4 3.3\r\n30 8 4.4 3.3\r\n")
        << QStringLiteral("ligne 5 : la profondeur « 30 » est plus petite que celle de la ligne précédente.");
    QTest::newRow("célérité P nulle")
        << true << QStringLiteral("0 5.8 3.3 2.7\n2891 0 0 9.9\n")
        << QStringLiteral("ligne 2 : la célérité des ondes P « 0 » doit être positive.");
    // Zero is allowed for S, unlike P, because a liquid such as the outer core has no S velocity;
    // only a negative value is refused.
    QTest::newRow("célérité S négative")
        << true << QStringLiteral("0 5.8 -3.3 2.7\n")
        << QStringLiteral("ligne 1 : la célérité des ondes S « -3.3 » est négative.");
    QTest::newRow("densité nulle") << false << t + QStringLiteral("0 5.8 3.3 0\n")
                                   << QStringLiteral("ligne 3 : la densité « 0 » doit être positive.");
    QTest::newRow("discontinuité inconnue")
        << true << QStringLiteral("0 5.8 3.3 2.7\n24.4 6.8 3.9 2.9\nmanteau\n24.4 8.1 4.5 3.4\n")
        << QStringLiteral("ligne 3 : « manteau » n'est pas une discontinuité connue (mantle, outer-core, "
                          "inner-core, moho, cmb, icb).");
    QTest::newRow("discontinuité avant tout point")
        << true << QStringLiteral("mantle\n0 5.8 3.3 2.7\n")
        << QStringLiteral("ligne 1 : la discontinuité « mantle » précède tout point.");
    // Names have no meaning in .tvel: the word counts as a single field, and the number of fields
    // is reported before the question of whether it is a number.
    QTest::newRow("nom en .tvel")
        << false << t + QStringLiteral("0 5.8 3.3 2.7\nmantle\n")
        << QStringLiteral("ligne 4 : 4 nombres attendus (profondeur, Vp, Vs, densité), 1 trouvé.");
}

// A malformed file is refused, and the sentence says where and why.
void TstModelesReference::fichiersMalformes() {
    QFETCH(bool, nd);
    QFETCH(QString, texte);
    QFETCH(QString, erreur);
    // The view on the next line points into this array, so it needs a name and must outlive the
    // call to the reader.
    const QByteArray octets = texte.toUtf8();
    const std::string_view vue(octets.constData(), std::size_t(octets.size()));
    const LectureModele l = nd ? LireNd(vue) : LireTvel(vue);
    QVERIFY(!l.ok);
    // The whole sentence is compared, line number included, so any rewording in the readers has to
    // be carried over to the rows above.
    QCOMPARE(QString::fromStdString(l.erreur), erreur);
}

// A model that does not reach the centre cannot fill the profile.
void TstModelesReference::modeleTropCourt() {
    const LectureModele l = LireNd("0 5.8 3.3 2.7\n2891.5 13.7 7.3 5.6\n");
    // Reading accepts a model that stops early; it is the sampling, which needs a velocity down to
    // 6370 km, that refuses it.
    QVERIFY(l.ok);
    const EchantillonnageModele e = EchantillonnerModele(l.modele);
    QVERIFY(!e.ok);
    // The sentence gives whole kilometres: 2891.5 appears as 2891.
    QCOMPARE(
        QString::fromStdString(e.erreur),
        QStringLiteral("le modèle s'arrête à 2891 km de profondeur, avant le centre de la Terre (6370 km)."));
}

// The tests need no event loop, so this main creates no application object. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TstModelesReference)
#include "tst_modeles_reference.moc"
