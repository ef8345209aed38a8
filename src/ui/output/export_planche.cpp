#include "ui/output/export_planche.h"

#include "core/page/planche.h"
#include "ui/common/dialogues.h"
#include "ui/output/export_fichiers.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace sondavel {

namespace {

constexpr double MargeMm = 10;
constexpr double EcartMm = 5;
constexpr double LigneMm = 6;        // a line of caption or legend
constexpr int ColonnesLegende = 2;   // entries of the legend per line
constexpr int ResolutionPage = 1200; // device units per inch of the PDF page

int LignesLegende(const Planche& planche) {
    const int n = static_cast<int>(planche.couleurs.size());
    return (n + ColonnesLegende - 1) / ColonnesLegende;
}

double HauteurTexteMm(const Planche& planche) {
    return LigneMm * (1 + LignesLegende(planche)) + 2;
}

QFont PoliceTexte(double points, bool gras) {
    QFont police(QStringLiteral("Arial"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(points);
    police.setBold(gras);
    return police;
}

} // namespace

double LargeurColonneMm(int n, bool paysage) {
    const double largeur = (paysage ? 297 : 210) - 2 * MargeMm;
    return n <= 1 ? largeur : (largeur - (n - 1) * EcartMm) / n;
}

QByteArray DocumentPlanche(const Planche& planche, const QString& titre) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&tampon);
    pdf.setCreator(QStringLiteral("Sondavel"));
    pdf.setTitle(titre);
    pdf.setResolution(ResolutionPage);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                  planche.paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    const double largeurPage = planche.paysage ? 297 : 210;
    const double hauteurPage = planche.paysage ? 210 : 297;
    std::vector<double> proportions;
    for (const QImage& image : planche.images)
        proportions.push_back(image.width() > 0 ? static_cast<double>(image.height()) / image.width() : 1.0);
    const DispositionPlanche d =
        DisposerPlanche(largeurPage, hauteurPage, MargeMm, EcartMm, HauteurTexteMm(planche), proportions);

    const double u = ResolutionPage / 25.4; // device units per millimetre
    const auto rect = [u](double x, double y, double l, double h) {
        return QRectF(x * u, y * u, l * u, h * u);
    };
    QPainter p(&pdf);
    // Pictures as they are: Qt would otherwise compress them as JPEG.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t i = 0; i < planche.images.size() && i < d.images.size(); ++i) {
        const RectMm& r = d.images[i];
        const QRectF cible = rect(r.x, r.y, r.largeur, r.hauteur);
        p.drawImage(cible, planche.images[i]);
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 0.2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cible);
    }

    // Caption, then the legend: a swatch and its text, two entries a line.
    const RectMm& t = d.texte;
    p.setPen(Qt::black);
    p.setFont(PoliceTexte(11, true));
    p.drawText(rect(t.x, t.y, t.largeur, LigneMm), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               planche.legende);
    p.setFont(PoliceTexte(9.5, false));
    const double colonne = t.largeur / ColonnesLegende;
    for (std::size_t i = 0; i < planche.couleurs.size(); ++i) {
        const EntreeLegende& e = planche.couleurs[i];
        const double x = t.x + static_cast<double>(i % ColonnesLegende) * colonne;
        const double y = t.y + LigneMm * (1 + static_cast<double>(i / ColonnesLegende));
        const QRectF pastille = rect(x, y + 1.5, 8, LigneMm - 3);
        if (e.trait) {
            // A light line (white wavefronts, yellow circles) is shown on the dark ground it is
            // drawn over, or it would not show on the white page.
            if (e.couleur.lightness() > 180)
                p.fillRect(pastille, QColor(0x20, 0x20, 0x20));
            p.setPen(QPen(e.couleur, 0.8 * u));
            p.drawLine(QPointF(pastille.left(), pastille.center().y()),
                       QPointF(pastille.right(), pastille.center().y()));
        } else {
            p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.15 * u));
            p.setBrush(e.couleur);
            p.drawRect(pastille);
        }
        p.setPen(Qt::black);
        p.drawText(rect(x + 10, y, colonne - 12, LigneMm),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, e.texte);
    }
    p.end();
    return octets;
}

bool ExporterPlanchePdf(QWidget* parent, const Planche& planche, const QString& chemin) {
    return EcrireFichierAtomique(parent, chemin,
                                 DocumentPlanche(planche, QFileInfo(chemin).completeBaseName()),
                                 QStringLiteral("Le document PDF n'a pas pu être enregistré"));
}

void ExporterPngGrande(QWidget* parent, int largeur, bool paysage,
                       const std::function<QImage(int)>& dessiner) {
    const QString chemin =
        DemanderFichierSauver(parent, QStringLiteral("Image PNG (*.png)"), QStringLiteral(".png"));
    if (chemin.isEmpty())
        return;
    QImage image = dessiner(FacteurAgrandissement(largeur, LargeurColonneMm(1, paysage), PpiImpression));
    if (image.isNull())
        return;                              // cancelled while it was drawn
    constexpr int PointsParMetre300 = 11811; // 300 dpi
    image.setDotsPerMeterX(PointsParMetre300);
    image.setDotsPerMeterY(PointsParMetre300);
    ExporterPng(parent, image, chemin);
}

void ExporterImagePdf(QWidget* parent, int largeur, const std::function<QImage(int)>& dessiner,
                      const QString& legende, std::vector<EntreeLegende> couleurs) {
    const QString chemin =
        DemanderFichierSauver(parent, QStringLiteral("Document PDF (*.pdf)"), QStringLiteral(".pdf"));
    if (chemin.isEmpty())
        return;
    Planche planche;
    planche.paysage = true;
    planche.images.push_back(
        dessiner(FacteurAgrandissement(largeur, LargeurColonneMm(1, true), PpiImpression)));
    planche.legende =
        QStringLiteral("%1 — %2").arg(legende, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    planche.couleurs = std::move(couleurs);
    ExporterPlanchePdf(parent, planche, chemin);
}

} // namespace sondavel
