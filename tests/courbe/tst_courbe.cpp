// The travel-time curve window: the verdict's French texts, the window refreshed by the real main
// window's traces, the plot's pixels, the pointer read-out, the commands. With
// SONDAVEL_SORTIE_TESTS set, also writes the window's picture for three models there.
#include "commun/capture_dialogues.h"
#include "commun/images_sortie.h"
#include "commun/plateforme.h"
#include "commun/table_iasp91.h"
#include "core/modele/modele_spherique.h"
#include "core/modele/modeles_reference.h"
#include "ui/common/format_qt.h"
#include "ui/common/image_widget.h"
#include "ui/courbe/courbe.h"
#include "ui/courbe/dessin_courbe.h"
#include "ui/courbe/texte_verdict.h"
#include "ui/main/form_sondavel.h"
#include "ui/output/gestion_impression.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using namespace sondavel;

// Qt Test carries the rows' values in QVariants, so addColumn and QFETCH need both types declared
// as metatypes. The macro has to stand outside any namespace and before the first use of the type
// in this file.
Q_DECLARE_METATYPE(sondavel::VerdictCourbe)
Q_DECLARE_METATYPE(sondavel::ModeleSpherique)

namespace {

// A no-break space cannot be told from an ordinary one in the source, yet QCOMPARE sees them as
// different characters. Expected texts therefore write it as a tilde and pass through Nb().
const QChar Nbsp(0x00A0);

// The string is taken by value, so the replacement works on a copy and the caller's text is
// untouched. An expected text that holds a no-break space but skips this call fails on that one
// character, though it looks identical when printed.
QString Nb(QString s) {
    return s.replace(QLatin1Char('~'), Nbsp);
}

} // namespace

// Drives the real main window and reads the curve window through it. Qt Test pairs textes_data
// with textes and textesOndesS_data with textesOndesS, and runs init() and cleanup() around each
// row as well as around each plain test, so no trace, ray count or model passes from one to the
// next.
class TestCourbe : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> f;

    // The main window holds the curve window, so this pointer is borrowed and must not be kept
    // beyond cleanup().
    TFCourbe* Fenetre() const { return f->FCourbe.get(); }
    // Child labels and actions are looked up by object name here and below, so those strings have
    // to follow the names set in the window.
    QString TexteVerdictAffiche() const {
        return Fenetre()->findChild<QLabel*>(QStringLiteral("LVerdict"))->text();
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void textes_data();
    void textes();
    void textesOndesS_data();
    void textesOndesS();
    void actualiseeApresLesTraces();
    void memeVerdictQuelQueSoitLeNombreDeRais();
    void nomsDesModeles();
    void lectureAuPointeur();
    void commandes();
};

// Runs once, ahead of the first init(), so the windows are built with French as the default
// locale. The expected texts have decimal commas, such as 12,5.
void TestCourbe::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

// A new window for each run. Failing to be exposed stops the run here, before the test function
// starts on a window that is not on screen.
void TestCourbe::init() {
    f = std::make_unique<TMainForm>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
}

void TestCourbe::cleanup() {
    f.reset();
}

// Each row is a verdict built by hand, with no analysis behind it, followed by the texts it must
// give. The values streamed into a row must follow the order and the exact types of these columns:
// an empty QString and an empty QStringList are not interchangeable.
void TestCourbe::textes_data() {
    QTest::addColumn<VerdictCourbe>("verdict");
    QTest::addColumn<QString>("zoneModele");
    QTest::addColumn<QString>("familles");
    QTest::addColumn<QString>("bilanZone");
    QTest::addColumn<QStringList>("temps");

    // The two degrees are the first and last without rays, both included: for 100 to 113 the texts
    // say that waves arrive up to 99° and again from 114°.
    const ZoneOmbre reelle{true, 100, 113};
    // 118 and 119 are the samples on either side of the drop, followed by the velocities there.
    // The expected depths fit samples 6371 / 250 = 25.48 km apart, read halfway between the two
    // and rounded to ten: 118.5 gives 3020 km, and 113.5 gives 2892, written 2890. The gap between
    // them, 127 km, is written 130.
    const ChuteCelerite noyau{true, 118, 119, 13.47, 7.91};
    const ChuteCelerite noyauIasp91{true, 113, 114, 13.69, 8.04};
    const QString courbes = Nb(QStringLiteral(
        "Courbes calculées par la théorie des rais, sans pas de temps, au dixième de seconde. Les points "
        "gris, rais tracés sur le globe, traversent des couches de célérité constante par pas de 5~s et "
        "rendent mal les réflexions sur la graine : ils peuvent s'écarter des courbes, et arriver au bord "
        "de la zone d'ombre du modèle."));
    // The full case, which several later rows copy and change in part. Its zone overlaps the
    // reference's, so the two are compared edge by edge: 102 against 100 is 2° further, 129
    // against 113 is 16° further.
    VerdictCourbe usuel;
    usuel.etat = EtatVerdict::AvecZoneOmbre;
    usuel.nbArrivees = 154;
    usuel.chute = noyau;
    usuel.chuteReelle = noyauIasp91;
    // The last direct wave at 101.917° and the first deeper one at 129.449° leave the whole
    // degrees 102 to 129 without rays, which is the zone given below.
    usuel.directeMax = 101.917;
    usuel.traversanteMin = 129.449;
    usuel.modele = {true, 102, 129};
    usuel.reelle = reelle;
    // In order: the number of distances compared, the mean gap, the mean of its absolute value,
    // the largest gap beyond 15° with its degree and wave family, then the largest up to 15° with
    // its degree. A positive gap is a late arrival. Values are shown to the tenth without a
    // trailing zero: 12.46 gives 12,5, 65.04 gives 65, and -4.23 gives 4,2 early.
    usuel.temps = {140, 12.46, 14.2, 65.04, 150, FamilleOnde::Traversante, -4.23, 7};
    // The usual model's core is 130 km deeper than iasp91's; near the focus the crust is set apart.
    QTest::newRow("modèle usuel")
        << usuel << QStringLiteral("Zone d'ombre du modèle : de 102° à 129°.")
        << Nb(QStringLiteral(
               "Les ondes directes, restées au-dessus de la chute de célérité (vers 3~020~km de "
               "profondeur), arrivent jusqu'à 101°. Les ondes passées sous cette chute sont "
               "déviées vers le centre et ne reviennent en surface qu'à partir de 130°. Cette chute est "
               "130~km plus profonde que le sommet du noyau d'iasp91 (vers 2~890~km)."))
        << QStringLiteral("Le modèle de référence iasp91 (même calcul) en a une de 100° à 113°. Celle du "
                          "modèle commence 2° plus loin et se termine 16° plus loin.")
        << QStringList{
               QStringLiteral("Temps d'arrivée comparés à ceux du modèle de référence iasp91 (même calcul), "
                              "aux 140 distances où les deux ont des rais :"),
               Nb(QStringLiteral("en moyenne, les ondes du modèle arrivent 12,5~s plus tard~;")),
               Nb(QStringLiteral("au-delà de 15°, le plus grand écart est de 65~s de retard à 150° (ondes "
                                 "passées sous la chute de célérité)~;")),
               Nb(QStringLiteral("jusqu'à 15°, l'écart atteint 4,2~s d'avance à 7°.")), courbes};

    // Differences larger near the focus than beyond (PREM against iasp91): the crust is named.
    VerdictCourbe croute = usuel;
    // Near the focus the gap is 5.06 s, more than the 4.59 s beyond 15°, which brings in the
    // sentence about the crust; in the row above, 4.23 against 65.04 does not. The family is
    // Directe, so no note in brackets follows the 16°.
    croute.temps = {160, -1.2, 1.5, -4.59, 16, FamilleOnde::Directe, -5.06, 7};
    QTest::newRow("écarts surtout près de l'épicentre")
        << croute << QStringLiteral("Zone d'ombre du modèle : de 102° à 129°.")
        << TexteVerdict(usuel).familles << TexteVerdict(usuel).bilanZone
        << QStringList{
               QStringLiteral("Temps d'arrivée comparés à ceux du modèle de référence iasp91 (même calcul), "
                              "aux 160 distances où les deux ont des rais :"),
               Nb(QStringLiteral("en moyenne, les ondes du modèle arrivent 1,2~s plus tôt~;")),
               Nb(QStringLiteral("au-delà de 15°, le plus grand écart est de 4,6~s d'avance à 16°~;")),
               Nb(QStringLiteral("jusqu'à 15°, l'écart atteint 5,1~s d'avance à 7° : si près de "
                                 "l'épicentre, les temps dépendent surtout de la croûte, que des "
                                 "échantillons pris tous les 25~km décrivent en une ou deux valeurs.")),
               courbes};

    // The copy keeps the usual model's directeMax and traversanteMin, 101.917 and 129.449, yet the
    // text must say 99° and 114°: its degrees come from the zone's bounds, 100 - 1 and 113 + 1.
    // The drop now equals chuteReelle, so the sentence comparing their depths goes.
    VerdictCourbe terre = usuel;
    terre.chute = noyauIasp91;
    terre.modele = reelle;
    // The ninth value, true, marks the times as identical. The list then shrinks to a single
    // sentence, without the paragraph that explains the curves.
    terre.temps = {157, 0, 0, 0, 16, FamilleOnde::Directe, 0, 1, true};
    QTest::newRow("iasp91 lui-même")
        << terre << QStringLiteral("Zone d'ombre du modèle : de 100° à 113°.")
        << Nb(QStringLiteral(
               "Les ondes directes, restées au-dessus de la chute de célérité (vers 2~890~km de "
               "profondeur), arrivent jusqu'à 99°. Les ondes passées sous cette chute sont "
               "déviées vers le centre et ne reviennent en surface qu'à partir de 114°."))
        << QStringLiteral("C'est exactement le modèle iasp91 (même calcul) : même zone d'ombre, mêmes "
                          "temps d'arrivée.")
        << QStringList{
               QStringLiteral("Mêmes temps d'arrivée que le modèle de référence iasp91 (même calcul), "
                              "aux 157 distances où les deux ont des rais.")};

    // The zone 30 to 45 does not overlap 100 to 113, so the text says that it lies elsewhere
    // instead of giving differences in degrees.
    VerdictCourbe ailleurs = terre;
    ailleurs.modele = {true, 30, 45};
    // A mean of -0.04 s rounds to zero at the tenth, so the text says that the waves arrive at the
    // same time and falls back on the mean absolute gap, 2.5 s. The ninth value is left out, so
    // the times no longer count as identical, and without a gap near the focus the sentence about
    // the first 15° is absent.
    ailleurs.temps = {100, -0.04, 2.5, -10, 60, FamilleOnde::Directe};
    QTest::newRow("zone d'ombre ailleurs, temps égaux en moyenne")
        << ailleurs << QStringLiteral("Zone d'ombre du modèle : de 30° à 45°.")
        << Nb(QStringLiteral(
               "Les ondes directes, restées au-dessus de la chute de célérité (vers 2~890~km de "
               "profondeur), arrivent jusqu'à 29°. Les ondes passées sous cette chute sont "
               "déviées vers le centre et ne reviennent en surface qu'à partir de 46°."))
        << QStringLiteral("Le modèle de référence iasp91 (même calcul) en a une de 100° à 113°. Celle du "
                          "modèle n'est pas au même endroit.")
        << QStringList{
               QStringLiteral("Temps d'arrivée comparés à ceux du modèle de référence iasp91 (même calcul), "
                              "aux 100 distances où les deux ont des rais :"),
               Nb(QStringLiteral("en moyenne, les ondes du modèle arrivent en même temps ; les écarts, "
                                 "en avance ou en retard, sont de 2,5~s en moyenne~;")),
               Nb(QStringLiteral("au-delà de 15°, le plus grand écart est de 10~s d'avance à 60°.")),
               courbes};

    // No drop is set, which selects the sentence saying that the velocity decreases nowhere. The
    // 181 arrivals are the whole degrees 0 to 180. The mean gap and its absolute value are equal,
    // as when the model is late everywhere.
    VerdictCourbe uniforme;
    uniforme.etat = EtatVerdict::SansZoneOmbre;
    uniforme.nbArrivees = 181;
    uniforme.reelle = reelle;
    uniforme.temps = {160, 420.3, 420.3, 735, 180, FamilleOnde::Directe};
    QTest::newRow("sans chute de célérité")
        << uniforme << QStringLiteral("Le modèle n'a pas de zone d'ombre.")
        << QStringLiteral("Sa célérité ne diminue nulle part en profondeur : aucun rai n'est dévié vers le "
                          "centre, et ses rais arrivent à toutes les distances, quel que soit le nombre de "
                          "rais tracés.")
        << QStringLiteral("Le modèle de référence iasp91 (même calcul) en a une de 100° à 113°. Ce modèle ne "
                          "l'explique pas.")
        << QStringList{
               QStringLiteral("Temps d'arrivée comparés à ceux du modèle de référence iasp91 (même calcul), "
                              "aux 160 distances où les deux ont des rais :"),
               Nb(QStringLiteral("en moyenne, les ondes du modèle arrivent 420,3~s plus tard~;")),
               Nb(QStringLiteral("au-delà de 15°, le plus grand écart est de 735~s de retard à 180°.")),
               courbes};

    // A drop does not imply a shadow zone. From 8.1 to 8.0 the velocity falls, but the state stays
    // SansZoneOmbre and the text has to explain why no distance is left empty. The depth is 39.5 x
    // 25.48 = 1006 km, written 1010.
    VerdictCourbe petiteChute = uniforme;
    petiteChute.chute = {true, 39, 40, 8.1, 8.0};
    QTest::newRow("chute sans trou")
        << petiteChute << QStringLiteral("Le modèle n'a pas de zone d'ombre.")
        << Nb(QStringLiteral(
               "Sa célérité diminue vers 1~010~km de profondeur, mais les rais passés sous cette "
               "chute reviennent en surface juste après les ondes directes : aucune distance "
               "n'est privée de rais."))
        << QStringLiteral("Le modèle de référence iasp91 (même calcul) en a une de 100° à 113°. Ce modèle ne "
                          "l'explique pas.")
        << TexteVerdict(uniforme).temps;

    // The times are left as constructed, with no distance compared, and the list must say so in
    // one sentence rather than give a mean over nothing.
    VerdictCourbe aucun;
    aucun.etat = EtatVerdict::TropPeuDArrivees;
    aucun.reelle = reelle;
    QTest::newRow("aucune arrivée")
        << aucun
        << QStringLiteral(
               "Aucun rai du modèle ne revient en surface : impossible de situer une zone d'ombre.")
        << QString() << QString()
        << QStringList{QStringLiteral(
               "Aucune distance où comparer les temps du modèle à ceux du modèle de référence iasp91.")};

    // While the analysis runs, the first text alone is filled; the others must be empty so that no
    // figures from an earlier model stay beside it.
    VerdictCourbe enCours;
    enCours.etat = EtatVerdict::AnalyseEnCours;
    enCours.reelle = reelle;
    QTest::newRow("calcul en cours") << enCours
                                     << QStringLiteral("Calcul de tous les rais du modèle en cours…")
                                     << QString() << QString() << QStringList();

    // The state is not set here: a verdict as constructed must already mean that nothing has been
    // traced, which is also what the window shows before its first trace.
    VerdictCourbe rien;
    rien.reelle = reelle;
    QTest::newRow("pas de tracé")
        << rien
        << Nb(QStringLiteral("Aucun tracé pour l'instant : tracez les rais sismiques (menu «~Tracer~») pour "
                             "comparer votre modèle au modèle de référence iasp91 et à la zone d'ombre "
                             "observée."))
        << QString() << QString() << QStringList{};
}

// The four texts that depend on the verdict come from the row. The observed zone's text is not a
// column, since its beginning must be the same in every state, even before a trace.
void TestCourbe::textes() {
    QFETCH(VerdictCourbe, verdict);
    QFETCH(QString, zoneModele);
    QFETCH(QString, familles);
    QFETCH(QString, bilanZone);
    QFETCH(QStringList, temps);
    const TextesVerdict t = TexteVerdict(verdict);
    QCOMPARE(t.zoneModele, zoneModele);
    QCOMPARE(t.familles, familles);
    QCOMPARE(t.bilanZone, bilanZone);
    QCOMPARE(t.temps, temps);
    QVERIFY(t.observee.startsWith(QStringLiteral("Observée par les sismographes : de 103° à 142° environ")));
}

// Waits for the analysis of the last trace's model.
#define ATTENDRE_ANALYSE() QTRY_VERIFY_WITH_TIMEOUT(!f->AnalyseEnCours(), 60000)

// S waves: the verdict names only what the model has. A model without a core is never told about
// its core; iasp91 on its own layers is its own reference.
void TestCourbe::textesOndesS_data() {
    // Unlike textes_data, the rows hold models: the verdict is computed by the test, so these
    // cases cover the analysis as well as the wording.
    QTest::addColumn<ModeleSpherique>("modele");
    QTest::addColumn<QString>("familles");
    QTest::addColumn<QString>("bilan"); // what follows iasp91's sentence

    // No reference is passed, so the model is built from its samples, whereas the last row takes
    // iasp91 on its own layers.
    const auto echantillons = [](const VelocityProfile& p) {
        return ModeleAAnalyser(p, std::nullopt, RayonTerreDefaut, TypeOnde::S);
    };
    VelocityProfile uniforme{};
    uniforme.fill(CeleriteDefautSKmS);
    QTest::newRow("modèle S uniforme, sans noyau")
        << echantillons(uniforme)
        << QStringLiteral(
               "Le modèle n'a ni couche liquide (célérité nulle) ni chute de célérité : ses rais S "
               "traversent toute la Terre et reviennent en surface jusqu'à 180°.")
        << QStringLiteral("Ce modèle, lui, n'a pas de couche liquide qui arrête les ondes S.");
    // A liquid layer is marked by a velocity of exactly zero, hence the equality test on doubles.
    // Filling it with 3.5 lets S rays through, while the expected text still finds a drop at about
    // 2890 km: this is the case of a model with a drop but no liquid.
    VelocityProfile solide = ModeleUsuelS();
    for (double& v : solide)
        if (v == 0.0)
            v = 3.5;
    QTest::newRow("iasp91, noyau externe solide")
        << echantillons(solide)
        << Nb(QStringLiteral(
               "Le modèle n'a pas de couche liquide (célérité nulle) : ses rais S passent aussi "
               "sous sa chute de célérité (vers 2~890~km de profondeur) et reviennent en surface "
               "jusqu'à 180°."))
        << QStringLiteral("Ce modèle, lui, n'a pas de couche liquide qui arrête les ondes S.");
    // The degree comes from the analysis itself, so this row checks the wording around it. Its
    // value is held near 100° by a separate check in textesOndesS().
    QTest::newRow("iasp91")
        << ModeleSpheriqueReference(ModeleReference::Iasp91, TypeOnde::S)
        << Nb(QStringLiteral("Les ondes S directes arrivent jusqu'à %1°. Les rais S qui atteignent la couche "
                             "liquide du modèle (vers 2~890~km de profondeur) s'y arrêtent : une onde S ne "
                             "traverse pas un liquide. Aucune onde S directe du modèle n'arrive au-delà.")
                  .arg(AnalyseIasp91S().zone.debut - 1))
        << QString();
}

// Follows the chain from model to analysis to verdict to texts, with iasp91's S analysis as the
// reference. The wave set in the parameters has to be the one the rows' models were built for.
void TestCourbe::textesOndesS() {
    QFETCH(ModeleSpherique, modele);
    QFETCH(QString, familles);
    QFETCH(QString, bilan);
    ParametresTrace p;
    p.onde = TypeOnde::S;
    const AnalyseModele a = AnalyserModele(modele, p);
    const TextesVerdict t = TexteVerdict(CalculerVerdict(&a, AnalyseIasp91S(), true));
    QCOMPARE(t.familles, familles);
    // iasp91's last direct S wave, as its analysis has it: near 100°.
    const int derniere = static_cast<int>(std::floor(AnalyseIasp91S().directeMax));
    // The expected sentence below is built from this same degree, so without this bound a wrong
    // analysis would agree with itself.
    QVERIFY2(std::abs(derniere - 100) <= 1, qPrintable(QString::number(derniere)));
    const QString reelle =
        Nb(QStringLiteral("Modèle de référence iasp91 (même calcul) : ondes S directes jusqu'à "
                          "%1°, puis plus aucune onde S directe ; ses rais S s'arrêtent au "
                          "noyau externe, liquide (vers 2~890~km de profondeur).")
               .arg(derniere));
    // An empty bilan marks the row where the model is iasp91 itself. That case has a sentence of
    // its own, which replaces the reference's sentence instead of following it.
    if (bilan.isEmpty())
        QCOMPARE(t.bilanZone,
                 QStringLiteral("C'est exactement le modèle iasp91 (même calcul) : mêmes ondes S, "
                                "mêmes temps d'arrivée ; elles s'arrêtent au noyau externe, liquide."));
    else
        QCOMPARE(t.bilanZone, reelle + QLatin1Char(' ') + bilan);
    // The last pattern forbids "aucune onde S" unless " directe" follows, since the analysis
    // speaks for direct waves: "plus aucune onde S directe" passes, "aucune onde S n'arrive" would
    // fail.
    for (const QString& texte : {t.zoneModele, t.familles, t.bilanZone})
        QVERIFY2(!texte.contains(QStringLiteral("noyau du modèle")) &&
                     !texte.contains(QStringLiteral("Terre réelle")) &&
                     !texte.contains(QRegularExpression(QStringLiteral("aucune onde S(?! directe)"))),
                 qPrintable(texte));
}

// Goes through three traces in one window: the usual model, then the uniform one, then iasp91. The
// window starts hidden and untraced, and the order counts, since each step checks that the
// previous model's verdict and labels have been replaced.
void TestCourbe::actualiseeApresLesTraces() {
    TFCourbe* c = Fenetre();
    QVERIFY(c);
    QVERIFY(!c->isVisible());
    QCOMPARE(c->Verdict().etat, EtatVerdict::PasDeTrace);
    QVERIFY(TexteVerdictAffiche().contains(QStringLiteral("Aucun tracé pour l'instant")));
    // The observed zone's text gives iasp91's figures as its tables have them: its last direct P
    // wave, and its first wave through the inner core.
    if (const std::vector<double> table = TableIasp91(); !table.empty()) {
        // The table may be empty, and these checks are then skipped. Otherwise the zone's
        // neighbours are the last degree reached before it and the first one after: a zone of 100
        // to 113 gives 99° and 114°.
        const ZoneOmbre ombre = OmbreDeLaTable(table);
        QVERIFY2(TexteVerdictAffiche().contains(
                     QStringLiteral("frôle le noyau (vers %1° pour iasp91)").arg(ombre.debut - 1)),
                 qPrintable(TexteVerdictAffiche()));
        QVERIFY(TexteVerdictAffiche().contains(
            QStringLiteral("passées par la graine (à partir de %1° pour iasp91)").arg(ombre.fin + 1)));
    }

    // The usual model, traced by the main window: the hidden window shows the trace at once, and
    // its verdict once the model is analysed.
    f->Modusu->trigger();
    // trigger() returns once the rays are traced, so the arrival times can be read at once; the
    // analysis of the model goes on in the background.
    QVERIFY(f->TempsDisponibles);
    QCOMPARE(c->findChild<QLabel*>(QStringLiteral("LTrace"))->text(),
             QStringLiteral("Dernier tracé : modèle usuel, 201 rais"));
    // Whether the analysis is still running here depends on the machine, so the intermediate state
    // is checked only when it can be seen.
    if (f->AnalyseEnCours())
        QCOMPARE(c->Verdict().etat, EtatVerdict::AnalyseEnCours);
    // Waits with the event loop running, up to 60 s. Reading the verdict without this could find
    // it still at AnalyseEnCours.
    ATTENDRE_ANALYSE();
    QCOMPARE(c->Verdict().etat, EtatVerdict::AvecZoneOmbre);
    // The usual model read as drawn (linear between its samples).
    Profils usuel{};
    InitModeleUsuel(usuel);
    const ZoneOmbre zone =
        AnalyserModele(ModeleSpherique::DepuisProfil(usuel[0], RayonTerreDefaut, TypeOnde::P), {}).zone;
    QCOMPARE(c->Verdict().modele, zone);
    // iasp91's zone: where its tables have no P, no PKP and no PKIKP.
    if (const std::vector<double> table = TableIasp91(); !table.empty())
        QCOMPARE(c->Verdict().reelle, OmbreDeLaTable(table));
    QVERIFY(TexteVerdictAffiche().contains(
        QStringLiteral("Zone d'ombre du modèle : de %1° à %2°.").arg(zone.debut).arg(zone.fin)));

    // The plot, drawn when the window is shown: the model's curve, red for the direct waves and
    // blue for those through the core, the drawn rays' arrivals as grey dots, the observed zone in
    // pink and the model's hatched.
    f->AfCourbe->trigger();
    // The plot is drawn on showing, so its pixels must not be read before the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(c));
    const auto* courbe = c->findChild<ImageWidget*>(QStringLiteral("courbe"));
    // This reference, the scale and the analysis pointer below belong to the usual model's trace.
    // They are used up to the next trigger, after which the window is asked for its scale again.
    const QImage& image = courbe->Bitmap();
    const RepereCourbe& r = c->Repere();
    const AnalyseModele* a = f->DerniereAnalyse.get();
    QVERIFY(a);
    QCOMPARE(r.TempsMax(), 1400.0);
    // Looks for the exact colour in the 3 x 3 pixels around the point, because the coordinates are
    // truncated to integers and a thin curve may pass one pixel away. The point must lie at least
    // one pixel inside the image.
    const auto proche = [&](int x, int y, Couleur couleur) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixel(x + dx, y + dy) == couleur)
                    return true;
        return false;
    };
    for (int d : {20, 60, 95})
        QVERIFY2(proche(int(r.X(d)), int(r.Y(a->tempsPremier[d])), CouleurDirecte),
                 qPrintable(QString::number(d)));
    // Three degrees past the zone's end keeps clear of the very edge, where the curve starts.
    for (int d : {zone.fin + 3, 160})
        QVERIFY2(proche(int(r.X(d)), int(r.Y(a->tempsPremier[d])), CouleurTraversante),
                 qPrintable(QString::number(d)));
    // A negative time means that no drawn ray arrived at that degree. Dots within 15 s of iasp91's
    // time are left out, as its curve may cover them. The count afterwards makes sure that the
    // loop really tested more than 20 dots.
    int points = 0;
    for (int d = 0; d < NbDegres; ++d)
        if (f->TempsArrivee[d] >= 0 && std::abs(f->TempsArrivee[d] - AnalyseIasp91().tempsPremier[d]) > 15) {
            QCOMPARE(image.pixel(int(r.X(d)), int(r.Y(f->TempsArrivee[d]))), CouleurTraces);
            ++points;
        }
    QVERIFY(points > 20);
    // At 140° the observed zone, which runs to about 142°, is past the end of the model's own, so
    // the pink shows there without hatching.
    QCOMPARE(image.pixel(int(r.X(140)), int(r.Y(900))), CouleurBandeOmbre);
    // A blank spot of the plot (the legend, as wide as its texts, ends right of it).
    if (MetriquesDeLinux)
        QCOMPARE(image.pixel(int(r.X(80)), int(r.Y(300))), 0xFFFFFFFFu);
    // Walks along one row of pixels inside the model's zone, adding 1 for each in the hatching's
    // colour. Hatching leaves gaps, so a single fixed pixel could fall between two strokes.
    int hachures = 0;
    for (int x = int(r.X(104)); x < int(r.X(126)); ++x)
        hachures += image.pixel(x, int(r.Y(900))) == CouleurZoneModele;
    QVERIFY(hachures > 3);
    // Under the plot, the rays landing per degree: crowded near the focus, few through the inner core.
    const BandeRais bande = BandeSous(r);
    // The band's lowest row of pixels is covered by a bar of any height, so it tells whether rays
    // land at that degree: some at 20°, none at 115°, which lies in the shadow zone.
    QCOMPARE(image.pixel(int(r.X(20)), bande.bas - 1), CouleurDirecte);
    QCOMPARE(image.pixel(int(r.X(115)), bande.bas - 1), 0xFFFFFFFFu);
    outils::EcrireImage(c->ImageFenetre(), QStringLiteral("courbe_modele_usuel.png"));

    // The uniform entered model: no shadow zone, the time axis stretched for its slow waves.
    f->ModUti->trigger();
    ATTENDRE_ANALYSE();
    QCOMPARE(c->Verdict().etat, EtatVerdict::SansZoneOmbre);
    QCOMPARE(c->findChild<QLabel*>(QStringLiteral("LTrace"))->text(),
             QStringLiteral("Dernier tracé : modèle entré, 201 rais"));
    QVERIFY(TexteVerdictAffiche().contains(QStringLiteral("Le modèle n'a pas de zone d'ombre.")));
    QCOMPARE(c->Repere().TempsMax(), 2000.0);
    outils::EcrireImage(c->ImageFenetre(), QStringLiteral("courbe_modele_uniforme.png"));

    // iasp91 from the menu: the reference curve exactly.
    f->RefIasp91->trigger();
    ATTENDRE_ANALYSE();
    QCOMPARE(c->findChild<QLabel*>(QStringLiteral("LTrace"))->text(),
             QStringLiteral("Dernier tracé : iasp91, 201 rais"));
    QVERIFY(c->Verdict().CommeLaTerre());
    QVERIFY(TexteVerdictAffiche().contains(QStringLiteral("C'est exactement le modèle iasp91")));
    outils::EcrireImage(c->ImageFenetre(), QStringLiteral("courbe_iasp91.png"));
}

void TestCourbe::memeVerdictQuelQueSoitLeNombreDeRais() {
    // A smooth model drawn without any core, whose drawn fans leave gaps, and the usual model: the
    // verdict does not depend on the number of rays drawn.
    for (int i = 0; i < NbEchantillons; ++i)
        f->Profils[1][i] = 6.0 + 7.0 * i / 250;
    // The entered model, Profils[1], now rises steadily from 6.0 at the first sample, with no
    // drop, which is why it must have no shadow zone, while the usual model must have one.
    for (QAction* modele : {f->ModUti, f->Modusu}) {
        std::optional<VerdictCourbe> premier;
        // The slider's value v gives 2v + 1 rays, so 1000 gives 2001. It has to be set before the
        // trigger, since it applies to the next trace and does not redo the last one.
        for (int valeur : {20, 100, 1000}) { // 41, 201 and 2001 rays
            f->ScrollBar1->setValue(valeur);
            modele->trigger();
            ATTENDRE_ANALYSE();
            const VerdictCourbe v = Fenetre()->Verdict();
            QCOMPARE(v.etat, modele == f->ModUti ? EtatVerdict::SansZoneOmbre : EtatVerdict::AvecZoneOmbre);
            // The first ray count of each model serves as the reference for the other two. The
            // optional is declared inside the outer loop, so one model's verdict is never compared
            // with the other's.
            if (!premier) {
                premier = v;
                continue;
            }
            QCOMPARE(v.modele, premier->modele);
            QCOMPARE(v.temps.nb, premier->temps.nb);
            QCOMPARE(v.temps.moyen, premier->temps.moyen);
        }
    }
    // Shows that the slider did reach the tracer; equal verdicts would prove nothing if each trace
    // had used the same number of rays.
    QCOMPARE(f->NbTraces, 2001);
}

void TestCourbe::nomsDesModeles() {
    // The window names the model as the main window does.
    const auto trace = [&] { return Fenetre()->findChild<QLabel*>(QStringLiteral("LTrace"))->text(); };
    // The label and the title come from the trace, not from the analysis, so they are read
    // straight after the trigger without waiting.
    f->RefAk135->trigger();
    QCOMPARE(trace(), QStringLiteral("Dernier tracé : ak135, 201 rais"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Sondavel — modèle ak135"));
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("entrée ak135.sdv"));
    {
        // Stands in for the file dialogs while it lives, so it must span both the save and the
        // load, which use the same path.
        outils::CaptureDialogues dialogues;
        dialogues.fichier = chemin;
        f->SauveMod->trigger();
        // Tracing another model between the save and the load changes both names, so that finding
        // the file's name afterwards can only come from the load.
        f->Modusu->trigger();
        QCOMPARE(trace(), QStringLiteral("Dernier tracé : modèle usuel, 201 rais"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Sondavel"));
        f->ChargerMod->trigger();
    }
    QCOMPARE(trace(), QStringLiteral("Dernier tracé : entrée ak135.sdv, 201 rais"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Sondavel — entrée ak135.sdv"));
    // A click on the graph changes the model: it is the entered model again.
    f->Profils[1][100] += 1;
    f->RaisClick();
    QCOMPARE(trace(), QStringLiteral("Dernier tracé : modèle entré, 201 rais"));
    ATTENDRE_ANALYSE();
}

void TestCourbe::lectureAuPointeur() {
    // The window is built after the trace (and after another ray count was chosen, not traced):
    // it shows the trace that was made.
    f->Modusu->trigger();
    // 50 would mean 101 rays, but nothing is traced with it: the label must keep the 201 of the
    // trace that was made.
    f->ScrollBar1->setValue(50);
    f->AfCourbe->trigger();
    TFCourbe* c = Fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(c));
    QCOMPARE(c->findChild<QLabel*>(QStringLiteral("LTrace"))->text(),
             QStringLiteral("Dernier tracé : modèle usuel, 201 rais"));
    ATTENDRE_ANALYSE();
    QCOMPARE(c->Verdict().etat, EtatVerdict::AvecZoneOmbre);
    // The pointer goes to the window on top at its place: keep the main window out of the way.
    f->move(c->geometry().bottomRight() + QPoint(50, 50));
    auto* courbe = c->findChild<ImageWidget*>(QStringLiteral("courbe"));
    auto* lecture = c->findChild<QLabel*>(QStringLiteral("LLecture"));
    const RepereCourbe& r = c->Repere();

    // Both references stay good to the end of the test because no further trace is made.
    const AnalyseModele& a = *f->DerniereAnalyse;
    const AnalyseModele& reelle = AnalyseIasp91();
    // 61° is a degree that the 201 drawn rays leave empty: the model's time is read all the same.
    QCOMPARE(f->TempsArrivee[61], -1);
    QTest::mouseMove(courbe, QPoint(static_cast<int>(r.X(61)), 200));
    // Times to the tenth of a second.
    const auto dixiemes = [](double t) { return TexteNombre(t, 1); };
    QCOMPARE(lecture->text(), Nb(QStringLiteral("Distance : 61° ; modèle : %1~s ; iasp91 : %2~s")
                                     .arg(dixiemes(a.tempsPremier[61]), dixiemes(reelle.tempsPremier[61]))));
    // 105° lies in both zones, the model's and iasp91's, so the two sides of the read-out say that
    // no ray arrives.
    QTest::mouseMove(courbe, QPoint(static_cast<int>(r.X(105)), 200));
    QCOMPARE(lecture->text(), QStringLiteral("Distance : 105° ; modèle : aucun rai (zone d'ombre) ; iasp91 : "
                                             "aucun rai (zone d'ombre)"));
    // Beyond the zones the first wave has passed under the drop, and the read-out says so after
    // each time; for the direct wave at 61° it adds nothing.
    QTest::mouseMove(courbe, QPoint(static_cast<int>(r.X(150)), 200));
    QCOMPARE(lecture->text(),
             Nb(QStringLiteral(
                    "Distance : 150° ; modèle : %1~s (passée sous la chute) ; iasp91 : %2~s (passée sous "
                    "la chute)")
                    .arg(dixiemes(a.tempsPremier[150]), dixiemes(reelle.tempsPremier[150]))));
    // Left of the axis, nothing is read.
    QTest::mouseMove(courbe, QPoint(r.Gauche() - 20, 200));
    QVERIFY(lecture->text().startsWith(QStringLiteral("Pointez")));
}

void TestCourbe::commandes() {
    QVERIFY(!Fenetre()->isVisible());
    f->AfCourbe->trigger();
    TFCourbe* c = Fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(c));
    // The text as shown, without the mnemonic's mark.
    QCOMPARE(QString(f->AfCourbe->text()).remove(QLatin1Char('&')),
             QStringLiteral("la courbe des temps d'arrivée"));
    QCOMPARE(c->windowTitle(), QStringLiteral("Courbe des temps d'arrivée"));
    f->Modusu->trigger();

    // Copy: the plot and the verdict beside it, the same from every layout of the window.
    c->setForme(FormeCourbe::Compacte, 700);
    // Taken in the compact layout, before switching to the large one, to be compared with the copy
    // below: the picture must not depend on how the window is laid out.
    const QImage copieCompacte = c->ImageFenetre();
    c->setForme(FormeCourbe::Large, 0);
    // Emptied first, so that a picture left from earlier cannot pass for the one copied here.
    QApplication::clipboard()->clear();
    c->findChild<QAction*>(QStringLiteral("Copier"))->trigger();
    // Images in different formats do not compare equal even when they look the same, so each side
    // is brought to ARGB32 before the comparisons.
    const QImage copie = QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(copie.size(), QSize(964, 496));
    QCOMPARE(copie, c->ImageFenetre().convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(copie, copieCompacte.convertToFormat(QImage::Format_ARGB32));
    const QImage& plot = c->findChild<ImageWidget*>(QStringLiteral("courbe"))->Bitmap();
    const RepereCourbe& r = c->Repere();
    // The plot sits 8 pixels in from the picture's top left corner. Three points check this: one
    // in the pink band, one on the left axis and one on the bottom axis.
    for (const QPoint p : {QPoint(static_cast<int>(r.X(140)), static_cast<int>(r.Y(900))),
                           QPoint(r.Gauche(), 200), QPoint(300, r.Bas())})
        QCOMPARE(copie.pixel(p + QPoint(8, 8)), plot.pixel(p));
    QCOMPARE(copie.pixel(copie.width() - 4, copie.height() - 4), 0xFFFFFFFFu);

    // Print: hidden without a printer, like the main window's; the hook gets the same picture.
    QAction* imprimer = c->findChild<QAction*>(QStringLiteral("Imprimer"));
    QCOMPARE(imprimer->isVisible(), f->Imprimer->isVisible());
    {
        // The main window's print routine: with no printer it says so and hides both commands.
        outils::CaptureDialogues dialogues;
        // Gives the same result with or without a printer on the machine. Both commands are made
        // visible first, otherwise finding them hidden afterwards would not show that the print
        // routine hid them.
        f->FGestimprim->SansImprimante = true;
        imprimer->setVisible(true);
        f->Imprimer->setVisible(true);
        imprimer->trigger();
        QCOMPARE(dialogues.messages, QStringList{QStringLiteral("Pas d'imprimante disponible")});
        QVERIFY(!imprimer->isVisible());
        QVERIFY(!f->Imprimer->isVisible());
    }
    QList<QImage> imprimees;
    c->setImprimeur([&](const QImage& image) { imprimees << image; });
    // The command is still hidden from the check above, but trigger() runs it all the same. With
    // the hook set, the picture goes to the list instead of the main window's routine.
    imprimer->trigger();
    QCOMPARE(imprimees.size(), 1);
    QCOMPARE(imprimees[0].convertToFormat(QImage::Format_ARGB32), copie);

    // Closing only hides it; it keeps following the traces.
    c->findChild<QAction*>(QStringLiteral("Fermer"))->trigger();
    QVERIFY(!c->isVisible());
    // The same object must still be there after closing, and the trace that follows must change
    // its verdict although it is hidden.
    QCOMPARE(f->FCourbe.get(), c);
    f->ModUti->trigger();
    ATTENDRE_ANALYSE();
    QCOMPARE(c->Verdict().etat, EtatVerdict::SansZoneOmbre);
}

// Creates a QApplication, which the widgets need. The moc file is included after it because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestCourbe)
#include "tst_courbe.moc"
