// "Exporter": the cross-section picture as a PNG file or a PDF page, and the arrival times as a
// CSV file, for a class without a printer. The Moho window's pictures come through here too.
// The PDF sheets and the large PNG draw the globe again at print resolution (k times larger, from
// the same drawing code and the same ray trace), never an enlarged screen picture.
#include "ui/main/form_sondavel.h"

#include "core/courbe/verdict_courbe.h"
#include "core/modele/fronts_onde.h"
#include "core/page/planche.h"
#include "core/page/temps_csv.h"
#include "ui/common/dialogues.h"
#include "ui/common/kit_fenetre.h"
#include "ui/common/travail_en_fond.h"
#include "ui/courbe/courbe.h"
#include "ui/courbe/texte_verdict.h"
#include "ui/moho/moho.h"
#include "ui/output/export_fichiers.h"
#include "ui/output/export_planche.h"
#include "ui/output/gestion_impression.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sondavel {

namespace {

// The least number of lines the pupil's sheet leaves for the answer.
constexpr int LignesReponseFiche = 5;

// The wavefronts of a sheet: white as on the screen over the black Earth; dark blue over the white
// Earth of the ink-saving sheet (told from the red rays by colour-blind eyes too).
QColor CouleurFrontsFeuille(bool econome) {
    return econome ? QColor(0x00, 0x72, 0xB2) : QColor::fromRgba(CouleurFrontsOnde);
}

// The depth circles: yellow as on the screen; dark gold on the white Earth of the ink-saving sheet.
QColor CouleurCerclesFeuille(bool econome) {
    return econome ? QColor(0xB8, 0x86, 0x0B) : QColor::fromRgba(CouleurCerclesProfondeur);
}

// The globe's colours for the legend of an exported sheet.
std::vector<EntreeLegende> LegendeGlobe(bool econome, TypeOnde onde, bool fronts, bool cercles) {
    std::vector<EntreeLegende> l;
    l.push_back({QColor::fromRgba(onde == TypeOnde::S ? CouleurRaisS : CouleurRais),
                 onde == TypeOnde::S ? QStringLiteral("Rais sismiques (ondes S)")
                                     : QStringLiteral("Rais sismiques (ondes P)"),
                 true});
    l.push_back({QColor::fromRgba(CouleurZoneOmbre),
                 onde == TypeOnde::S ? QStringLiteral("Pas d'onde S directe observée (103° à 180°)")
                                     : QStringLiteral("Zone d'ombre observée (103° à 142°)"),
                 false});
    if (econome)
        l.push_back({Qt::black, QStringLiteral("Surface de la Terre"), true});
    else {
        l.push_back({QColor::fromRgba(CouleurTerre), QStringLiteral("Intérieur de la Terre"), false});
        l.push_back({QColor::fromRgba(CouleurCiel), QStringLiteral("Espace autour de la Terre"), false});
    }
    if (fronts)
        l.push_back(
            {CouleurFrontsFeuille(econome), QStringLiteral("Fronts d'onde (toutes les 100 s)"), true});
    if (cercles)
        l.push_back({CouleurCerclesFeuille(econome), QStringLiteral("Cercles de profondeur"), true});
    return l;
}

// The question the pupil answers on the sheet, about the waves traced.
QString QuestionFiche(TypeOnde onde) {
    return onde == TypeOnde::S ? QStringLiteral("Jusqu'à quelle distance arrivent les ondes S directes du "
                                                "modèle ? Comparez avec la Terre réelle.")
                               : QStringLiteral("Le modèle fait-il apparaître une zone d'ombre ? Où ? "
                                                "Comparez avec la Terre réelle.");
}

QString AujourdHui() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

void TMainForm::CreerExports() {
    Exporter = new QMenu(QStringLiteral("Exporter"), menuBar());
    Exporter->setObjectName(QStringLiteral("Exporter"));
    // Beside the other commands that take the picture out: after "Copier" and "Imprimer".
    menuBar()->insertMenu(Detail, Exporter);
    ExporterPng = Commande(this, Exporter, "ExporterPng", QStringLiteral("l'image (PNG)…"),
                           &TMainForm::ExporterPngClick);
    ExporterPdf = Commande(this, Exporter, "ExporterPdf", QStringLiteral("l'image (PDF)…"),
                           &TMainForm::ExporterPdfClick);
    ExporterCsv = Commande(this, Exporter, "ExporterCsv", QStringLiteral("les temps d'arrivée (CSV)…"),
                           &TMainForm::ExporterCsvClick);
    ExporterPngGrande =
        Commande(this, Exporter, "ExporterPngGrande", QStringLiteral("Image PNG grande (300 ppp)…"),
                 &TMainForm::ExporterPngGrandeClick);
    ExporterFiche = Commande(this, Exporter, "ExporterFiche", QStringLiteral("Fiche élève (PDF)…"),
                             &TMainForm::ExporterFicheClick);
    ExporterFicheCorrigee =
        Commande(this, Exporter, "ExporterFicheCorrigee", QStringLiteral("Fiche corrigée (PDF)…"),
                 &TMainForm::ExporterFicheCorrigeeClick);
    Exporter->addSeparator();
    EconomiserEncre = Cochable(Commande<TMainForm>(this, Exporter, "EconomiserEncre",
                                                   QStringLiteral("Économiser l'encre"), nullptr));
}

void TMainForm::ExporterImage(QWidget* parent, const QImage& image, bool pdf) {
    if (pdf) {
        const QString chemin =
            DemanderFichierSauver(parent, QStringLiteral("Document PDF (*.pdf)"), QStringLiteral(".pdf"));
        if (!chemin.isEmpty())
            sondavel::ExporterPdf(parent, image, FGestimprim->Choix(), chemin);
    } else {
        const QString chemin =
            DemanderFichierSauver(parent, QStringLiteral("Image PNG (*.png)"), QStringLiteral(".png"));
        if (!chemin.isEmpty())
            sondavel::ExporterPng(parent, image, chemin);
    }
}

QString TMainForm::LegendeTrace() const {
    return QString::fromStdString(seance.Etat().LegendeTrace());
}

namespace {

// The last trace again, through the same tracer, with the settings `p` of a larger picture (its
// segments are then k times longer), drawn on `image` k pixels wide as one pixel on the screen; no
// more of it than the screen drew (a stopped trace stops at the same segment); the wavefronts too
// when `fronts` is given a colour. A slow model's trace draws millions of steps shorter than a
// pixel: as on the screen, a step that stays on its pixel draws nothing, and the segments are
// drawn one by one (a single path of them all would take the painter minutes to stroke).
void RetracerPourImpression(const TraceSeance& trace, const ParametresTrace& p, int k, const QColor& rais,
                            const QColor& fronts, QImage& image, Avancement& avancement) {
    TraceurRais traceur(trace.profils, trace.modeleActif, p);
    traceur.Demarrer();
    std::vector<QLine> lignes;
    QPainterPath cheminFronts;
    long segments = 0;
    const int cadence = 4096;
    traceur.Balayer(
        cadence,
        [&](int x1, int y1, int x2, int y2) {
            if (++segments > trace.segments || (x1 == x2 && y1 == y2))
                return;
            lignes.emplace_back(x1, y1, x2, y2);
        },
        [&] {
            if (trace.segments > 0)
                avancement.pourMille = int(std::min<long>(900, segments * 900 / trace.segments));
            return segments <= trace.segments && !avancement.arret;
        },
        [&](int balayage) {
            if (segments > trace.segments || !fronts.isValid() || !BalayageDeFront(balayage, p.pasTemps))
                return;
            for (const auto& morceau : FrontOnde(traceur.Rais(), traceur.Parametres())) {
                cheminFronts.moveTo(morceau.front().x, morceau.front().y);
                for (const PointFront& point : morceau)
                    cheminFronts.lineTo(point.x, point.y);
            }
        });
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing, true);
    peintre.setBrush(Qt::NoBrush);
    peintre.setPen(QPen(rais, k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    constexpr std::size_t Paquet = 20000;
    for (std::size_t debut = 0; debut < lignes.size() && !avancement.arret; debut += Paquet) {
        peintre.drawLines(lignes.data() + debut, int(std::min(Paquet, lignes.size() - debut)));
        avancement.pourMille = 900 + int(100 * (debut + Paquet) / std::max<std::size_t>(lignes.size(), 1));
    }
    peintre.setPen(QPen(fronts, 1.5 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.drawPath(cheminFronts);
}

} // namespace

QImage TMainForm::ImageCoupeImpression(int k) {
    // Everything the picture needs is taken from the window here; it is drawn off the window's
    // thread, which goes on answering (a picture for print has several million pixels, and a slow
    // model's rays take long to trace again).
    const bool econome = EconomiserEncre->isChecked();
    const int largeur = globe->Bitmap().width();
    const int hauteur = globe->Bitmap().height();
    const TraceSeance trace = seance.Etat().dernier;
    const bool rayons = DernierTrace() && PremierEchantillonInutilisable(trace.Profil(), trace.onde) < 0;
    const TypeOnde onde = DernierTrace() ? trace.onde : Onde;
    const QColor rais = QColor::fromRgba(trace.onde == TypeOnde::S ? CouleurRaisS : CouleurRais);
    const QColor fronts = AfFronts->isChecked() ? CouleurFrontsFeuille(econome) : QColor();
    std::vector<int> cercles;
    if (CoucheCercle->visible) {
        for (int i = 1; i <= NbCercles; ++i)
            cercles.push_back(Cercles[std::size_t(i)]);
        if (rayonCercleAffiche_ > 0)
            cercles.push_back(rayonCercleAffiche_);
    }
    const QPointF centre((CadreDuGlobe.XCentre() + 0.5) * k, (CadreDuGlobe.YCentre() + 0.5) * k);
    const bool avecGraphe = graphe->isVisible();
    const QSize tailleGraphe = graphe->size();
    const ReglagesGraphe reglages = ReglagesDuGraphe();
    const VelocityProfile profil = Profils[ModeleActif == 0 ? 0 : 1];
    const int marge = Marge;
    const int rayonTerre = RayonTerre;

    QImage image;
    const bool fait = TravaillerEnFond(
        this, QStringLiteral("Les rais sont redessinés pour l'impression…"), [&](Avancement& a) {
            GlobeImpression g =
                DessinerGlobeImpression(largeur, hauteur, marge, rayonTerre, k, econome, onde);
            if (rayons) {
                ParametresTrace p = trace.parametres;
                const GeometrieGlobe& geo = g.geometrie;
                p.echelle =
                    CadreGlobe(geo.XCentre, geo.YCentre, geo.RayonPix, geo.Echelle).EchelleTrace(rayonTerre);
                p.xCentre = geo.XCentre;
                p.yCentre = geo.YCentre;
                RetracerPourImpression(trace, p, k, rais, fronts, g.image, a);
                if (a.arret)
                    return;
            }
            // What lies over the rays on the screen: the depth circles, then the graph when it shows.
            QPainter peintre(&g.image);
            peintre.setRenderHint(QPainter::Antialiasing, true);
            peintre.setBrush(Qt::NoBrush);
            peintre.setPen(QPen(CouleurCerclesFeuille(econome), k));
            for (const int rayon : cercles)
                peintre.drawEllipse(centre, rayon * k, rayon * k);
            if (avecGraphe) {
                peintre.scale(k, k);
                sondavel::DessinerGraphe(peintre, tailleGraphe.width(), tailleGraphe.height(), reglages,
                                         profil);
            }
            peintre.end();
            image = std::move(g.image);
        });
    if (!fait)
        return {}; // cancelled
    image.setDotsPerMeterX(PointsParMetreImages * k);
    image.setDotsPerMeterY(PointsParMetreImages * k);
    return image;
}

QImage TMainForm::ImageCourbeImpression(int k) {
    return FCourbe->ImageImpression(k, false);
}

void TMainForm::ExporterPngClick() {
    ExporterImage(this, ImageCoupe(), false);
}

void TMainForm::ExporterPngGrandeClick() {
    // As wide as on a portrait A4 sheet at 300 dpi.
    sondavel::ExporterPngGrande(this, globe->Bitmap().width(), false,
                                [this](int k) { return ImageCoupeImpression(k); });
}

void TMainForm::ExporterPdfClick() {
    const QString chemin =
        DemanderFichierSauver(this, QStringLiteral("Document PDF (*.pdf)"), QStringLiteral(".pdf"));
    if (chemin.isEmpty())
        return;
    const int k = FacteurAgrandissement(globe->Bitmap().width(), LargeurColonneMm(1, false), PpiImpression);
    Planche planche;
    planche.images.push_back(ImageCoupeImpression(k));
    if (planche.images.back().isNull())
        return; // cancelled while it was drawn
    planche.legende = QStringLiteral("Coupe du globe terrestre — %1 — %2").arg(LegendeTrace(), AujourdHui());
    planche.couleurs = LegendeGlobe(EconomiserEncre->isChecked(), seance.Etat().dernier.onde,
                                    DernierTrace() && AfFronts->isChecked(), CercleAffiche());
    ExporterPlanchePdf(this, planche, chemin);
}

void TMainForm::ExporterFicheClick() {
    ExporterFicheEleve(false);
}

void TMainForm::ExporterFicheCorrigeeClick() {
    ExporterFicheEleve(true);
}

// The globe and the plot side by side, the lesson's question under the legend; on the pupil's
// sheet, lines to answer it; on the teacher's, the verdict the curve window gives.
void TMainForm::ExporterFicheEleve(bool corrigee) {
    const QString chemin =
        DemanderFichierSauver(this, QStringLiteral("Document PDF (*.pdf)"), QStringLiteral(".pdf"));
    if (chemin.isEmpty())
        return;
    const double colonne = LargeurColonneMm(2, true);
    Planche planche;
    planche.paysage = true;
    planche.images.push_back(
        ImageCoupeImpression(FacteurAgrandissement(globe->Bitmap().width(), colonne, PpiImpression)));
    if (planche.images.back().isNull())
        return; // cancelled while it was drawn
    // The curve with its model's analysis, never « calcul en cours ».
    if (DernierTrace() && !AnalyseDuDernierTrace(this, seance))
        return;
    planche.images.push_back(
        ImageCourbeImpression(FacteurAgrandissement(LargeurCourbe, colonne, PpiImpression)));
    planche.legende = QStringLiteral("Coupe du globe et courbe des temps d'arrivée — %1 — %2")
                          .arg(LegendeTrace(), AujourdHui());
    const TypeOnde onde = seance.Etat().dernier.onde;
    planche.couleurs = LegendeGlobe(EconomiserEncre->isChecked(), onde,
                                    DernierTrace() && AfFronts->isChecked(), CercleAffiche());
    for (EntreeLegende& e : LegendeCourbe(onde, QStringLiteral("Courbe : ")))
        planche.couleurs.push_back(std::move(e));
    if (corrigee) {
        planche.bloc.titre = QStringLiteral("Corrigé — %1").arg(QuestionFiche(onde));
        planche.bloc.html = HtmlVerdict(TexteVerdict(FCourbe->Verdict()));
        planche.bloc.colonnes = 2;
    } else {
        planche.bloc.titre = QuestionFiche(onde);
        planche.bloc.lignes = LignesReponseFiche;
    }
    ExporterPlanchePdf(this, planche, chemin);
}

void TMainForm::ExporterCsvClick() {
    ExporterTempsDuDernierTrace(this, seance);
}

} // namespace sondavel
