// The curve window's "Exporter": the window's picture drawn again at print resolution as a PNG
// file or a PDF sheet with its caption, and the arrival times beside the real Earth's as CSV.
#include "ui/courbe/courbe.h"
#include "ui/courbe/pointes_courbe.h"

#include "core/courbe/verdict_courbe.h"
#include "core/page/temps_csv.h"
#include "render/raster.h"
#include "ui/common/image_widget.h"
#include "ui/common/kit_fenetre.h"
#include "ui/output/export_fichiers.h"
#include "ui/output/export_planche.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace sondavel {

void TFCourbe::CreerExports() {
    Exporter = new QMenu(QStringLiteral("Exporter"), menuBar());
    Exporter->setObjectName(QStringLiteral("Exporter"));
    menuBar()->addMenu(Exporter);
    ExporterPng = Commande(this, Exporter, "ExporterPng", QStringLiteral("Image PNG (300 ppp)…"),
                           &TFCourbe::ExporterPngClick);
    ExporterPdf =
        Commande(this, Exporter, "ExporterPdf", QStringLiteral("Document PDF…"), &TFCourbe::ExporterPdfClick);
    ExporterCsv = Commande(this, Exporter, "ExporterCsv", QStringLiteral("les temps d'arrivée (CSV)…"),
                           &TFCourbe::ExporterCsvClick);
    Exporter->menuAction()->setToolTip(
        QStringLiteral("Enregistre la courbe ou les temps d'arrivée dans un fichier."));
    Exporter->setToolTipsVisible(true);
    ExporterPng->setToolTip(
        QStringLiteral("Enregistre la courbe et le verdict redessinés à 300 points par pouce."));
    ExporterPdf->setToolTip(
        QStringLiteral("Enregistre la courbe et le verdict sur une page A4, avec une légende."));
    ExporterCsv->setToolTip(QStringLiteral(
        "Enregistre les temps d'arrivée du modèle et du modèle de référence iasp91, degré par degré."));
}

QImage TFCourbe::ImageImpression(int k, bool verdict) {
    const DispositionLarge large(*this);
    const QSize taille = verdict ? Feuille->size() : QSize(LargeurCourbe, HauteurCourbe);
    QImage image = NouvelleImage(taille.width() * k, taille.height() * k, 0xFFFFFFFF);
    QPainter p(&image);
    p.scale(k, k);
    // The hatching as on the screen, k times larger, as the sheets' legends show it.
    p.setRenderHint(QPainter::NonCosmeticBrushPatterns, true);
    if (verdict) {
        p.save();
        p.translate(courbe->pos());
        DessinerCourbe(p, repere_, Donnees());
        DessinerPointesCourbe(p, repere_, pointes_, LargeurCourbe);
        DessinerPointesReellesCourbe(p, repere_, pointesReelles_, LargeurCourbe, pointes_.empty() ? 0 : 1);
        p.restore();
        // The texts beside the plot, through the same scaled painter.
        const auto enfants = Feuille->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* enfant : enfants)
            if (enfant != courbe && !enfant->isHidden())
                enfant->render(&p, enfant->pos(), QRegion(), QWidget::DrawChildren);
    } else {
        DessinerCourbe(p, repere_, Donnees());
        DessinerPointesCourbe(p, repere_, pointes_, LargeurCourbe);
        DessinerPointesReellesCourbe(p, repere_, pointesReelles_, LargeurCourbe, pointes_.empty() ? 0 : 1);
    }
    p.end();
    image.setDotsPerMeterX(PointsParMetreImages * k);
    image.setDotsPerMeterY(PointsParMetreImages * k);
    return image;
}

bool TFCourbe::AttendreAnalyse() {
    if (!seance_ || !disponibles_ || analyse_)
        return true;
    return AnalyseDuDernierTrace(this, *seance_) != nullptr;
}

void TFCourbe::ExporterPngClick() {
    // A sheet shows the model's curve and verdict, never « calcul en cours ».
    if (!AttendreAnalyse())
        return;
    // As wide as on a landscape A4 sheet at 300 dpi.
    sondavel::ExporterPngGrande(this, Feuille->width(), true, [this](int k) { return ImageImpression(k); });
}

void TFCourbe::ExporterPdfClick() {
    if (!AttendreAnalyse())
        return;
    std::vector<EntreeLegende> legende = LegendeCourbe(onde_);
    if (!pointes_.empty())
        legende.push_back(
            {QColor::fromRgba(CouleurPointe), QStringLiteral("Vos pointés sur les sismogrammes"), true});
    ExporterImagePdf(
        this, Feuille->width(), [this](int k) { return ImageImpression(k); },
        QStringLiteral("Courbe des temps d'arrivée — %1")
            .arg(disponibles_ ? description_ : QStringLiteral("aucun rai tracé")),
        std::move(legende));
}

void TFCourbe::ExporterCsvClick() {
    if (seance_)
        ExporterTempsDuDernierTrace(this, *seance_);
}

} // namespace sondavel
