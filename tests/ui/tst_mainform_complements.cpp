// The main window's additions: the reference Earth models, the wavefronts and the exports (and
// the Moho window's export).
#include "../output/outils_sortie.h"
#include "cellule_csv.h"
#include "commun/capture_dialogues.h"
#include "commun/images_sortie.h"
#include "commun/pages_pdf.h"
#include "commun/pixels.h"
#include "commun/plateforme.h"
#include "commun/table_iasp91.h"

#include "core/courbe/verdict_courbe.h"
#include "core/modele/constantes.h"
#include "core/modele/fichier_modele.h"
#include "core/modele/modele_spherique.h"
#include "core/modele/modeles_reference.h"
#include "core/page/temps_csv.h"
#include "core/saisie/cadre_globe.h"
#include "render/globe.h"
#include "render/raster.h"
#include "ui/courbe/courbe.h"
#include "ui/main/form_sondavel.h"
#include "ui/moho/moho.h"
#include "ui/output/gestion_impression.h"
#include "ui/output/impression.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace sondavel;

Q_DECLARE_METATYPE(ModeleReference)

namespace {

// The wavefronts' colour.
constexpr QRgb Blanc = 0xFFFFFFFF;

QStringList Textes(const QList<QAction*>& actions) {
    QStringList t;
    for (QAction* a : actions)
        if (!a->isSeparator())
            t << a->text();
    return t;
}

} // namespace

class TstMainFormComplements : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> f;

private slots:
    void init();
    void cleanup();
    void menus();
    void modelesReference_data();
    void modelesReference();
    void titreApresUnChangement_data();
    void titreApresUnChangement();
    void frontsOnde();
    void exporterImages();
    void exporterTemps();
    void exporterMoho();
    void chargerSansExtension();
    void traceRefuse();
    void quitterSansPerdre_data();
    void quitterSansPerdre();
    void usuelJamaisModifie();
    void referenceEnOndesS();
    void lectureDuModeleAuGlobe();
    void celeriteInfime();
};

void TstMainFormComplements::init() {
    f = std::make_unique<TMainForm>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
}

void TstMainFormComplements::cleanup() {
    f.reset();
}

// Where the new commands stand, with their texts.
void TstMainFormComplements::menus() {
    QCOMPARE(Textes(f->ModelesReference->actions()),
             (QStringList{QStringLiteral("iasp91"), QStringLiteral("ak135"), QStringLiteral("PREM")}));
    QCOMPARE(f->ModelesReference->title(), QStringLiteral("Modèles de référence"));
    const QList<QAction*> modele = f->MenuMod->actions();
    QCOMPARE(modele.indexOf(f->ModelesReference->menuAction()),
             modele.indexOf(f->ChoisirMod->menuAction()) + 1);

    QCOMPARE(f->AfFronts->text(), QStringLiteral("les fronts d'onde"));
    QVERIFY(f->AfFronts->isCheckable());
    QVERIFY(!f->AfFronts->isChecked());
    QVERIFY(f->Afficher->actions().contains(f->AfFronts));

    QCOMPARE(f->Exporter->title(), QStringLiteral("Exporter"));
    QCOMPARE(Textes(f->Exporter->actions()),
             (QStringList{QStringLiteral("l'image (PNG)…"), QStringLiteral("l'image (PDF)…"),
                          QStringLiteral("les temps d'arrivée (CSV)…"),
                          QStringLiteral("Image PNG grande (300 ppp)…"), QStringLiteral("Fiche élève (PDF)…"),
                          QStringLiteral("Fiche corrigée (PDF)…"), QStringLiteral("Économiser l'encre")}));
    const QList<QAction*> barre = f->menuBar()->actions();
    QCOMPARE(barre.indexOf(f->Exporter->menuAction()), barre.indexOf(f->Imprimer) + 1);
    QCOMPARE(barre.indexOf(f->Detail), barre.indexOf(f->Exporter->menuAction()) + 1);
    for (const char* nom : {"ModelesReference", "RefIasp91", "RefAk135", "RefPrem", "AfFronts", "Exporter",
                            "ExporterPng", "ExporterPdf", "ExporterCsv"})
        QVERIFY2(f->findChild<QObject*>(QString::fromLatin1(nom)), nom);

    // For a look: the menus as they open.
    for (QMenu* menu : {f->MenuMod, f->ModelesReference, f->Afficher, f->Exporter}) {
        menu->popup(f->mapToGlobal(QPoint(100, 30)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        outils::EcrireImage(menu->grab().toImage(), QStringLiteral("menu_%1.png").arg(menu->objectName()));
        menu->hide();
    }
    outils::EcrireImage(f->grab().toImage(), QStringLiteral("fenetre_principale.png"));

    auto* moho = f->FMoho->findChild<QMenu*>(QStringLiteral("Exporter"));
    QVERIFY(moho);
    QCOMPARE(
        Textes(moho->actions()),
        (QStringList{QStringLiteral("l'image (PNG)…"), QStringLiteral("l'image (PDF)…"),
                     QStringLiteral("Image PNG grande (300 ppp)…"), QStringLiteral("Économiser l'encre")}));
}

void TstMainFormComplements::modelesReference_data() {
    QTest::addColumn<ModeleReference>("modele");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("titre");
    QTest::newRow("iasp91") << ModeleReference::Iasp91 << QStringLiteral("RefIasp91")
                            << QStringLiteral("Sondavel — modèle iasp91");
    QTest::newRow("ak135") << ModeleReference::Ak135 << QStringLiteral("RefAk135")
                           << QStringLiteral("Sondavel — modèle ak135");
    QTest::newRow("PREM") << ModeleReference::Prem << QStringLiteral("RefPrem")
                          << QStringLiteral("Sondavel — modèle PREM");
}

// A reference model becomes the entered model, active, drawn on the graph and traced; the title
// names it.
void TstMainFormComplements::modelesReference() {
    QFETCH(ModeleReference, modele);
    QFETCH(QString, action);
    QFETCH(QString, titre);
    outils::CaptureDialogues seams;
    f->ModeleActif = 0;
    f->legraphe->trigger();
    QVERIFY(!f->TempsDisponibles);
    f->findChild<QAction*>(action)->trigger();
    QVERIFY(seams.messages.isEmpty());
    QCOMPARE(f->ModeleActif, 1);
    const EchantillonnageModele attendu = EchantillonnerModele(LireModeleReference(modele).modele);
    QVERIFY(attendu.ok);
    QVERIFY(f->Profils[1] == attendu.profil);
    QCOMPARE(f->Profils[1][114], attendu.profil[114]);
    QCOMPARE(f->windowTitle(), titre);
    QVERIFY(f->TempsDisponibles);
    QVERIFY(f->PretATracer);
    // The graph shows the model: 5.8 km/s at the surface, the drop at the core.
    const QImage& g = f->graphe->Bitmap();
    QVERIFY(!g.isNull());
    // A real Earth: P arrives at 90 degrees 781 s after the shock, about 4.6 s more per degree
    // around it (12 s either way for the program's 5 s steps and 25 km layers; a fan of 201 rays
    // reaches only some degrees), and the core leaves a shadow zone.
    int d = 85;
    while (d < 95 && f->TempsArrivee[d] <= 0)
        ++d;
    const double p90 = 781.3 + 4.6 * (d - 90);
    QVERIFY2(std::abs(f->TempsArrivee[d] - p90) <= 12,
             qPrintable(QStringLiteral("%1 s à %2°").arg(f->TempsArrivee[d]).arg(d)));
    int vides = 0;
    for (int degre = 105; degre <= 140; ++degre)
        vides += f->TempsArrivee[degre] <= 0;
    QVERIFY(vides >= 25);
}

void TstMainFormComplements::titreApresUnChangement_data() {
    QTest::addColumn<int>("changement");
    QTest::addColumn<bool>("garde");
    QTest::newRow("clic de saisie sur le graphe") << 0 << false;
    QTest::newRow("Définir un modèle") << 1 << false;
    QTest::newRow("Charger un fichier") << 2 << false;
    QTest::newRow("modèle usuel choisi") << 3 << false;
    QTest::newRow("modèle usuel puis modèle entré") << 4 << true;
    QTest::newRow("afficher le graphe") << 5 << true;
    QTest::newRow("retracer") << 6 << true;
}

// The title names the reference model while the entered model still holds it and is traced.
void TstMainFormComplements::titreApresUnChangement() {
    QFETCH(int, changement);
    QFETCH(bool, garde);
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    f->RefIasp91->trigger();
    QCOMPARE(f->windowTitle(), QStringLiteral("Sondavel — modèle iasp91"));
    switch (changement) {
    case 0:
        f->DefMod->trigger();
        f->Profils[1][0] = 5.8; // as it was: only the click changes the model
        f->GrapheMouseDown(Qt::LeftButton, {}, f->CadreDuGraphe.OrigineX() + 100,
                           f->CadreDuGraphe.OrigineY() + 60);
        break;
    case 1:
        f->DefMod->trigger();
        break;
    case 2: {
        seams.fichier = dossier.filePath(QStringLiteral("m.sdv"));
        QFile fichier(seams.fichier);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(QByteArray(2008, '\0'));
        fichier.close();
        f->ChargerMod->trigger();
        break;
    }
    case 3:
        f->Modusu->trigger();
        break;
    case 4:
        f->Modusu->trigger();
        QCOMPARE(f->windowTitle(), QStringLiteral("Sondavel"));
        f->ModUti->trigger();
        break;
    case 5:
        f->legraphe->trigger();
        break;
    case 6:
        f->Rais->trigger();
        break;
    }
    QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(QLatin1Char('\n'))));
    QCOMPARE(f->windowTitle(),
             garde ? QStringLiteral("Sondavel — modèle iasp91") : QStringLiteral("Sondavel"));
}

// The wavefronts: off at start and then the globe is exactly the picture of the rays; on, white
// lines on circles around the focus (uniform start-up model), in copy and export too.
void TstMainFormComplements::frontsOnde() {
    QVERIFY(!f->AfFronts->isChecked());
    f->Rais->trigger();
    QVERIFY(f->TempsDisponibles);

    // What the globe must show without the fronts: the globe, the shadow-zone marks and the rays,
    // drawn here from the tracer alone.
    QImage attendu;
    const GeometrieGlobe g = DessinerGlobe(attendu, 500, 500, 20, RayonTerreDefaut);
    MarquerZoneOmbre(attendu, g);
    ParametresTrace p;
    p.echelle = g.Echelle;
    p.xCentre = g.XCentre;
    p.yCentre = g.YCentre;
    const int actif = 1;
    TraceurRais traceur(f->Profils, actif, p);
    traceur.Demarrer();
    traceur.Balayer(
        100, [&](int x1, int y1, int x2, int y2) { LineS(attendu, x1, y1, x2, y2, CouleurRais); },
        [] { return true; });
    const QImage sans = f->globe->ImageAffichee();
    QCOMPARE(f->globe->Bitmap(), attendu);
    QCOMPARE(sans, attendu.convertToFormat(sans.format()));
    QCOMPARE(outils::CompterCouleur(sans, Blanc), 0);

    // Checking the command shows the fronts of the trace just made.
    f->AfFronts->trigger();
    QVERIFY(f->AfFronts->isChecked());
    const QImage avec = f->globe->ImageAffichee();
    QCOMPARE(f->globe->Bitmap(), attendu); // the rays' picture is untouched
    const double xFoyer = g.XCentre + RayonTerreDefaut * g.Echelle * std::sin(Pi / 4);
    const double yFoyer = g.YCentre - RayonTerreDefaut * g.Echelle * std::cos(Pi / 4);
    int verts = 0;
    QList<int> parFront(19, 0);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            if (avec.pixel(x, y) == sans.pixel(x, y))
                continue;
            QCOMPARE(avec.pixel(x, y), Blanc); // only the fronts change the picture
            ++verts;
            // On a circle of radius 6.72 km/s x k x 100 s around the focus, within 1.5 pixels.
            const double rayon = std::hypot(x - xFoyer, y - yFoyer) / g.Echelle / 672.0;
            const int k = int(std::nearbyint(rayon));
            QVERIFY2(k >= 1 && k <= 18 && std::abs(rayon - k) * 672.0 * g.Echelle <= 1.5,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            ++parFront[k];
        }
    // Every front from 100 s to 1800 s is there, each a long arc.
    for (int k = 1; k <= 18; ++k)
        QVERIFY2(parFront[k] >= 20, qPrintable(QString::number(k)));
    QVERIFY(verts > 2000);

    // Copy shows what the globe shows.
    QCOMPARE(outils::CompterCouleur(f->ImageCoupe().copy(0, 0, 500, 500), Blanc), verts);

    // Off again: exactly as before.
    f->AfFronts->trigger();
    QCOMPARE(f->globe->ImageAffichee(), sans);

    // A trace with the command checked draws the same rays.
    f->AfFronts->trigger();
    f->Rais->trigger();
    QCOMPARE(f->globe->Bitmap(), attendu);
    QCOMPARE(f->globe->ImageAffichee(), avec);
    // The circles stay over the fronts.
    f->Cercle->trigger();
    f->globeMouseMove(Qt::LeftButton, {}, 250 + 100, 250);
    const QImage cercle = f->globe->ImageAffichee();
    int croisements = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x)
            if (qAlpha(f->CoucheCercle->bitmap.pixel(x, y)) >= 128 &&
                f->CoucheFronts->bitmap.pixel(x, y) == Blanc) {
                // The yellow (anti-aliased) circle blended over the white: blue goes.
                ++croisements;
                QVERIFY(qBlue(cercle.pixel(x, y)) <= 128);
            }
    QVERIFY(croisements > 0);
}

// PNG and PDF hold the picture of "Copier"; a cancelled dialog writes nothing.
void TstMainFormComplements::exporterImages() {
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    f->RefIasp91->trigger();
    f->AfFronts->trigger();
    f->legraphe->trigger();
    const QImage coupe = f->ImageCoupe();

    seams.fichier = dossier.filePath(QStringLiteral("coupe")); // no extension: .png is added
    f->ExporterPng->trigger();
    QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(QLatin1Char('\n'))));
    const QImage png(dossier.filePath(QStringLiteral("coupe.png")));
    QCOMPARE(png.convertToFormat(QImage::Format_ARGB32), coupe.convertToFormat(QImage::Format_ARGB32));
    QVERIFY(outils::CompterCouleur(png.convertToFormat(QImage::Format_ARGB32), Blanc) > 100);
    outils::EcrireImage(png, QStringLiteral("export_iasp91_fronts.png"));

    seams.fichier = dossier.filePath(QStringLiteral("coupe.pdf"));
    f->ExporterPdf->trigger();
    QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(QLatin1Char('\n'))));
    LECTURE_PDF_REQUISE();
    QCOMPARE(outils::NombrePagesPdf(seams.fichier), 1);
    const QList<QImage> pages = outils::PagesPdf(seams.fichier, 60);
    QCOMPARE(pages.size(), 1);
    outils::EcrireImage(pages.first(), QStringLiteral("export_iasp91_fronts_pdf.png"));
    // White fronts on the black Earth of the page: white pixels next to black ones, far more than
    // on the page of the same picture without the fronts.
    const auto blancsSurNoir = [](const QImage& page) {
        int n = 0;
        for (int y = 1; y + 1 < page.height(); ++y)
            for (int x = 1; x + 1 < page.width(); ++x) {
                const QRgb p = page.pixel(x, y);
                if (std::min({qRed(p), qGreen(p), qBlue(p)}) <= 200)
                    continue;
                bool noir = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QRgb v = page.pixel(x + dx, y + dy);
                        noir = noir || std::max({qRed(v), qGreen(v), qBlue(v)}) < 60;
                    }
                n += noir;
            }
        return n;
    };
    f->AfFronts->trigger();
    f->ExporterPdf->trigger();
    const QList<QImage> sansFronts = outils::PagesPdf(seams.fichier, 60);
    QCOMPARE(sansFronts.size(), 1);
    QVERIFY(blancsSurNoir(pages.first()) > blancsSurNoir(sansFronts.first()) + 20);
    f->AfFronts->trigger();

    seams.fichier.clear();
    f->ExporterPng->trigger();
    f->ExporterPdf->trigger();
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files).size(), 2);
    QVERIFY(seams.messages.isEmpty());

    // A folder that does not exist.
    seams.fichier = dossier.filePath(QStringLiteral("absent/coupe.png"));
    f->ExporterPng->trigger();
    QCOMPARE(seams.messages.size(), 1);
    QVERIFY(seams.messages[0].startsWith(
        QStringLiteral("L'image n'a pas pu être enregistrée dans « coupe.png » :\r")));
    QCOMPARE(seams.parents.last(), f.get());
}

namespace {

// The CSV of the main window's last trace, as lines (without the byte order mark), or empty.
QStringList LignesCsv(TMainForm* f, const QString& chemin) {
    f->ExporterCsv->trigger();
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    const QByteArray octets = fichier.readAll();
    if (!octets.startsWith("\xEF\xBB\xBF"))
        return {};
    return QString::fromUtf8(octets.mid(3)).split(QStringLiteral("\r\n"));
}

QString Cellule(const std::vector<int>& temps, int degre) {
    return temps[std::size_t(degre)] > 0 ? QString::number(temps[std::size_t(degre)]) : QString();
}

} // namespace

// The arrival times of the last complete trace: the drawn rays' times as the read-out gives them,
// then the model's and the real Earth's first arrivals computed the same way. iasp91 loaded as the
// model has exactly the real Earth's column, whereas its drawn fan does not reach every degree at
// its earliest.
void TstMainFormComplements::exporterTemps() {
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    seams.fichier = dossier.filePath(QStringLiteral("temps.csv"));
    f->ExporterCsv->trigger();
    QCOMPARE(seams.messages, QStringList{QStringLiteral("Il n'y a pas encore de temps d'arrivée à exporter : "
                                                        "tracez d'abord les rais sismiques.")});
    QVERIFY(!QFile::exists(seams.fichier));
    seams.messages.clear();

    f->Modusu->trigger();
    QStringList lignes = LignesCsv(f.get(), seams.fichier);
    QVERIFY(seams.messages.isEmpty());
    QCOMPARE(lignes.size(), 2 + 181 + 1);
    QCOMPARE(lignes[0], QStringLiteral("Modèle : modèle usuel, 201 rais"));
    QCOMPARE(lignes[1], QStringLiteral("Distance épicentrale (°);Rais tracés (s);Modèle, tous ses rais "
                                       "(s);Modèle de référence iasp91, même calcul (s)"));
    Profils usuel{};
    InitModeleUsuel(usuel);
    // The model read as drawn.
    const AnalyseModele modele = AnalyserModele(
        ModeleSpherique::DepuisProfil(usuel[0], RayonTerreDefaut, TypeOnde::P), ParametresTrace{});
    const std::vector<double>& reelle = AnalyseReelle(TypeOnde::P).tempsPremier;
    for (int d = 0; d <= 180; ++d) {
        const QStringList cellules = lignes[d + 2].split(QLatin1Char(';'));
        QCOMPARE(cellules.size(), 4);
        QCOMPARE(cellules[0], QString::number(d));
        QCOMPARE(cellules[1], Cellule(f->TempsArrivee, d));
        QVERIFY2(outils::CelluleDixiemes(cellules[2], modele.tempsPremier, d), qPrintable(lignes[d + 2]));
        QVERIFY2(outils::CelluleDixiemes(cellules[3], reelle, d), qPrintable(lignes[d + 2]));
    }
    QVERIFY(lignes[122].section(QLatin1Char(';'), 1, 2) == QStringLiteral(";")); // 120°: in the shadow zone
    // The iasp91 column is iasp91's published travel times: within half a second of its tables at
    // every degree (the caustic of the waves through the outer core, 144.6°, included), and empty
    // where the tables have no P, PKP or PKIKP.
    const std::vector<double> table = TableIasp91();
    if (!table.empty())
        for (int d = 0; d <= 180; ++d) {
            const QString cellule = lignes[d + 2].section(QLatin1Char(';'), 3, 3);
            QCOMPARE(cellule.isEmpty(), table[std::size_t(d)] < 0);
            const double t = QString(cellule).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            QVERIFY2(cellule.isEmpty() || std::abs(t - table[std::size_t(d)]) <= 0.5,
                     qPrintable(lignes[d + 2]));
        }

    f->RefIasp91->trigger();
    lignes = LignesCsv(f.get(), seams.fichier);
    QVERIFY(seams.messages.isEmpty());
    QCOMPARE(lignes[0], QStringLiteral("Modèle : iasp91, 201 rais"));
    int differents = 0;
    for (int d = 0; d <= 180; ++d) {
        const QStringList cellules = lignes[d + 2].split(QLatin1Char(';'));
        QCOMPARE(cellules.size(), 4);
        QCOMPARE(cellules[2], cellules[3]);
        QVERIFY2(outils::CelluleDixiemes(cellules[3], reelle, d), qPrintable(lignes[d + 2]));
        differents += !cellules[1].isEmpty() && cellules[1] != cellules[3] ? 1 : 0;
    }
    QVERIFY(differents > 0);
}

// The Moho window exports its own picture through the same dialogs.
void TstMainFormComplements::exporterMoho() {
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    f->Detail->trigger();
    auto* png = f->FMoho->findChild<QAction*>(QStringLiteral("ExporterPng"));
    auto* pdf = f->FMoho->findChild<QAction*>(QStringLiteral("ExporterPdf"));
    QVERIFY(png && pdf);
    seams.fichier = dossier.filePath(QStringLiteral("moho.png"));
    png->trigger();
    QVERIFY(seams.messages.isEmpty());
    QCOMPARE(seams.parents.last(), f->FMoho.get());
    const QImage image(seams.fichier);
    QCOMPARE(image.convertToFormat(QImage::Format_ARGB32),
             f->FMoho->ImageFenetre().convertToFormat(QImage::Format_ARGB32));
    seams.fichier = dossier.filePath(QStringLiteral("moho.pdf"));
    pdf->trigger();
    QVERIFY(seams.messages.isEmpty());
    LECTURE_PDF_REQUISE();
    QCOMPARE(outils::NombrePagesPdf(seams.fichier), 1);
    seams.fichier = dossier.filePath(QStringLiteral("absent/moho.pdf"));
    pdf->trigger();
    QCOMPARE(seams.messages.size(), 1);
    QVERIFY(seams.messages[0].startsWith(
        QStringLiteral("Le document PDF n'a pas pu être enregistré dans « moho.pdf » :\r")));
    QCOMPARE(seams.parents.last(), f->FMoho.get());
}

// "Charger" in the real file dialog: a model's name typed without ".sdv" opens the model, as
// "Sauvegarder" adds the extension to a name typed without it.
void TstMainFormComplements::chargerSansExtension() {
    QTemporaryDir dossier;
    {
        outils::CaptureDialogues seams;
        seams.fichier = dossier.filePath(QStringLiteral("entree1"));
        f->RefAk135->trigger();
        f->SauveMod->trigger();
        QVERIFY(QFile::exists(dossier.filePath(QStringLiteral("entree1.sdv"))));
        f->Modusu->trigger();
    }
    // The real file dialog, answered as a user would.
    outils::CaptureDialogues dialogues(outils::CaptureDialogues::Fichiers::Reels);
    QStringList& messages = dialogues.messages;
    bool repondu = false;
    QTimer::singleShot(0, [&] {
        auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialogue);
        dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(dossier.filePath(QStringLiteral("entree1")));
        QMetaObject::invokeMethod(dialogue, "accept", Qt::QueuedConnection);
        repondu = true;
        // A refusal of the dialog's own ("File not found") would block: note it and give up.
        QTimer::singleShot(1000, [&messages] {
            if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages << boite->text();
                boite->reject();
                if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                    d->reject();
            }
        });
    });
    f->ChargerMod->trigger();
    QVERIFY(repondu);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    QCOMPARE(f->ModeleActif, 1);
    QCOMPARE(f->NomModeleActif(), QStringLiteral("entree1.sdv"));
    QTRY_VERIFY_WITH_TIMEOUT(!f->AnalyseEnCours(), 60000);
}

// A refused trace leaves no last trace anywhere: the globe shows no ray, and neither do the
// large picture, the sheets' legend, the CSV or the curve window (opened before or after).
void TstMainFormComplements::traceRefuse() {
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    f->Modusu->trigger();
    f->AfCourbe->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer && !f->AnalyseEnCours(), 60000);
    QVERIFY(f->DernierTrace());
    QVERIFY(outils::CompterCouleur(f->ImageCoupeImpression(2), CouleurRais) > 1000);

    f->Profils[1].fill(CeleriteDefautKmS);
    f->Profils[1][100] = 0.0;
    f->ModUti->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 60000);
    QCOMPARE(seams.messages.size(), 1);
    QVERIFY(seams.messages.first().startsWith(QStringLiteral("Ce modèle ne peut pas être tracé")));
    seams.messages.clear();
    QCOMPARE(outils::CompterCouleur(f->globe->Bitmap(), CouleurRais), 0);
    QVERIFY(!f->DernierTrace());
    QCOMPARE(outils::CompterCouleur(f->ImageCoupeImpression(2), CouleurRais), 0);
    QCOMPARE(f->LegendeTrace(), QStringLiteral("aucun rai tracé"));
    QVERIFY(!f->seance.AnalyseDuTrace());
    QCOMPARE(f->FCourbe->Verdict().etat, EtatVerdict::PasDeTrace);
    seams.fichier = dossier.filePath(QStringLiteral("temps.csv"));
    f->ExporterCsv->trigger();
    QCOMPARE(seams.messages, QStringList{QStringLiteral("Il n'y a pas encore de temps d'arrivée à exporter : "
                                                        "tracez d'abord les rais sismiques.")});
    QVERIFY(!QFile::exists(seams.fichier));
    // The next trace is the last trace again.
    f->Modusu->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 60000);
    QVERIFY(f->DernierTrace());
    QCOMPARE(f->LegendeTrace(), QStringLiteral("modèle usuel, 201 rais"));
}

// « Quitter » with an entered model changed since it was saved: the program asks, and keeps the
// window open unless the pupil quits without saving or the models were saved.
void TstMainFormComplements::quitterSansPerdre_data() {
    QTest::addColumn<QString>("travail"); // "" nothing, "P", "PS" (both waves), "P sauvé"
    QTest::addColumn<QList<int>>("choix");
    QTest::addColumn<int>("fichiersDonnes");
    QTest::addColumn<bool>("ferme");
    QTest::newRow("rien à perdre") << "" << QList<int>{} << 0 << true;
    QTest::newRow("modèle sauvegardé") << "P sauvé" << QList<int>{} << 0 << true;
    QTest::newRow("Annuler") << "P" << QList<int>{2} << 0 << false;
    QTest::newRow("Quitter sans enregistrer") << "P" << QList<int>{1} << 0 << true;
    QTest::newRow("Enregistrer P et S") << "PS" << QList<int>{0} << 2 << true;
    QTest::newRow("Enregistrer, nom refusé") << "P" << QList<int>{0} << 0 << false;
}

void TstMainFormComplements::quitterSansPerdre() {
    QFETCH(QString, travail);
    QFETCH(QList<int>, choix);
    QFETCH(int, fichiersDonnes);
    QFETCH(bool, ferme);
    QTemporaryDir dossier;
    outils::CaptureDialogues seams;
    seams.choix = choix;
    if (travail.contains(QLatin1Char('S'))) {
        f->OndesS->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
        f->DefMod->trigger();
        QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(112, 86));
        f->OndesP->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
    }
    if (!travail.isEmpty()) {
        f->DefMod->trigger();
        QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(150, 70));
    }
    if (travail == QStringLiteral("P sauvé")) {
        seams.fichier = dossier.filePath(QStringLiteral("sauvé.sdv"));
        f->SauveMod->trigger();
    }
    for (int i = 0; i < fichiersDonnes; ++i)
        seams.reponses << dossier.filePath(QStringLiteral("modèle %1.sdv").arg(i));
    seams.fichier.clear(); // a file dialog beyond those answers is cancelled
    f->Quitter->trigger();
    QCOMPARE(seams.questions.size(), choix.size());
    if (!choix.isEmpty())
        QVERIFY2(seams.questions.front().contains(QStringLiteral("modifié")),
                 qPrintable(seams.questions.front()));
    QCOMPARE(!f->isVisible(), ferme);
    for (int i = 0; i < fichiersDonnes; ++i) {
        QFile fichier(dossier.filePath(QStringLiteral("modèle %1.sdv").arg(i)));
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QByteArray octets = fichier.readAll();
        const LectureFichierModele lu =
            LireFichierModele(reinterpret_cast<const unsigned char*>(octets.constData()),
                              static_cast<std::size_t>(octets.size()));
        QVERIFY(lu.ok);
        // The wave in use first, then the other one.
        QCOMPARE(lu.onde, i == 0 ? TypeOnde::P : TypeOnde::S);
    }
}

// Clicks of the entry after « Modèle usuel » was chosen go into the entered model: the usual model
// stays what it is, and the window names the model traced « modèle entré ».
void TstMainFormComplements::usuelJamaisModifie() {
    outils::CaptureDialogues seams;
    const VelocityProfile usuel = f->Profils[0];
    f->DefMod->trigger();
    f->Modusu->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
    QVERIFY(f->DefMod->isChecked());
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(150, 70));
    QVERIFY(std::memcmp(&f->Profils[0], &usuel, sizeof usuel) == 0);
    QCOMPARE(f->ModeleActif, 1);
    QCOMPARE(f->NomModeleActif(), QStringLiteral("modèle entré"));
    f->BOKMod->click();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
    QVERIFY(f->LModeleAffiche->text().contains(QStringLiteral("modèle entré")));
    f->Modusu->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
    QVERIFY(std::memcmp(&f->Profils[0], &usuel, sizeof usuel) == 0);
}

// « Ondes S » after iasp91 was loaded traces iasp91's S velocities: no direct S wave beyond about
// 100 degrees (a uniform S model would reach every distance).
void TstMainFormComplements::referenceEnOndesS() {
    outils::CaptureDialogues seams;
    f->RefIasp91->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
    f->OndesS->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
    QCOMPARE(f->NomModeleActif(), QStringLiteral("iasp91"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Sondavel — modèle iasp91 (ondes S)"));
    QVERIFY(
        std::any_of(f->TempsArrivee.begin() + 20, f->TempsArrivee.begin() + 90, [](int t) { return t > 0; }));
    for (int d = 110; d < NbDegres; ++d)
        QVERIFY2(f->TempsArrivee[std::size_t(d)] < 0, qPrintable(QString::number(d)));
    QVERIFY(seams.messages.isEmpty());
}

// Pointing at the outline after a trace of the usual model with 201 rays: the specified read-out
// stays, and the frame beside the globe says what the model itself does at that degree.
void TstMainFormComplements::lectureDuModeleAuGlobe() {
    outils::CaptureDialogues seams;
    f->Modusu->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer && f->DerniereAnalyse, 60000);
    // A pixel of the outline at each degree wanted.
    const auto pointer = [&](int degre) {
        const CadreGlobe& c = f->CadreDuGlobe;
        for (int a = 0; a < 3600; ++a) {
            const double t = a * Pi / 1800;
            const int x = c.XCentre() + int(std::lround(c.RayonPix() * std::cos(t)));
            const int y = c.YCentre() + int(std::lround(c.RayonPix() * std::sin(t)));
            if (c.SurLeContour(c.RayonSous(x, y)) && c.DistanceEpicentrale(x, y, f->AngleFoyer) == degre) {
                f->globeMouseMove(Qt::NoButton, {}, x, y);
                return true;
            }
        }
        return false;
    };
    QVERIFY(pointer(115));
    QVERIFY(f->LTemps->text().startsWith(QStringLiteral("Angle : 115°")));
    QVERIFY2(f->LModeleAffiche->text().contains(
                 QStringLiteral("Aucune onde du modèle n'arrive ici (zone d'ombre du modèle).")),
             qPrintable(f->LModeleAffiche->text()));
    // Somewhere before the shadow zone where no drawn ray landed, the model's wave is there.
    int degre = 20;
    while (degre < 100 && f->TempsArrivee[std::size_t(degre)] > 0)
        ++degre;
    QVERIFY(degre < 100);
    QVERIFY(pointer(degre));
    QVERIFY(f->LTemps->text().contains(QStringLiteral("Pas de rai calculé")));
    QVERIFY2(f->LModeleAffiche->text().contains(QStringLiteral("Le modèle y fait arriver une onde à ")),
             qPrintable(f->LModeleAffiche->text()));
    QVERIFY(f->LModeleAffiche->text().contains(
        QStringLiteral("Les 201 rais tracés n'arrivent qu'à un degré sur")));
    // A drawn ray, through shells of constant velocity, that lands in the model's shadow zone (the
    // model read as drawn; the usual model has one, where its waves through the core come back): the
    // frame says why.
    int dansLaZone = 0;
    for (int d = 0; d <= 180; ++d)
        if (f->TempsArrivee[std::size_t(d)] > 0 && f->DerniereAnalyse->tempsPremier[std::size_t(d)] < 0) {
            ++dansLaZone;
            QVERIFY(pointer(d));
            QVERIFY2(f->LModeleAffiche->text().contains(
                         QStringLiteral("Le rai tracé qui arrive ici traverse des couches de célérité")),
                     qPrintable(f->LModeleAffiche->text()));
        }
    QVERIFY(dansLaZone > 0);
    f->globeMouseLeave();
    QVERIFY(!f->LModeleAffiche->text().contains(QStringLiteral("Le modèle y fait")));
}

// A model of 1e-300 km/s: its trace ends at once with no ray drawn, and the pupil is told why.
void TstMainFormComplements::celeriteInfime() {
    outils::CaptureDialogues seams;
    f->Profils[1].fill(1e-300);
    f->ModUti->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
    QCOMPARE(seams.messages.size(), 1);
    QVERIFY2(seams.messages.front().startsWith(QStringLiteral("Aucun rai n'a été dessiné")),
             qPrintable(seams.messages.front()));
}

QTEST_MAIN(TstMainFormComplements)
#include "tst_mainform_complements.moc"
