// The Moho window's picture for print: the section drawn again k times larger from what the last
// animation drew (its segments, focus, seismograph and bands as shapes), the controls and texts
// through a scaled painter; and the exports that use it.

#include "ui/moho/moho.h"

#include "render/raster.h"
#include "ui/common/image_widget.h"
#include "ui/output/export_fichiers.h"
#include "ui/output/export_planche.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace sondavel {

namespace {

QColor EnQColor(std::uint32_t argb) {
    return QColor::fromRgba(argb);
}

// A colour of the section as printed: as on the screen, or, to save ink, the sky, the crust and
// the mantle in pale tints and the rays darker, to stand out on them.
QColor CouleurFeuille(std::uint32_t argb, bool econome) {
    if (!econome)
        return EnQColor(argb);
    switch (argb) {
    case CouleurCoupe::Ciel:
        return {0xE5, 0xF4, 0xFF};
    case CouleurCoupe::Croute:
        return {0xF6, 0xE3, 0xD6};
    case CouleurCoupe::Manteau:
        return {0xD9, 0xD9, 0xD9};
    case CouleurCoupe::RaiVert:
        return {0x00, 0x8A, 0x2E};
    case CouleurCoupe::RaiRouge: // also the focus
        return {0xD0, 0x00, 0x00};
    case CouleurCoupe::Sismographe:
        return {0xB0, 0x00, 0xB0};
    default:
        return EnQColor(argb);
    }
}

} // namespace

void TFMoho::setEconomiserEncre(QAction* action) {
    economiserEncre_ = action;
    Exporter->addSeparator();
    Exporter->addAction(action);
}

bool TFMoho::EncreEconomisee() const {
    return economiserEncre_ && economiserEncre_->isChecked();
}

void TFMoho::DessinerCoupeImpression(QPainter& p) const {
    const bool econome = EncreEconomisee();
    const auto couleur = [econome](std::uint32_t argb) { return CouleurFeuille(argb, econome); };
    const QRectF tout(0, 0, coupe->width(), coupe->height());
    p.save();
    p.setClipRect(tout);
    p.fillRect(tout, couleur(CouleurCoupe::Manteau));
    p.fillRect(QRectF(0, 0, coupe->width(), YSurface), couleur(CouleurCoupe::Ciel));
    p.fillRect(QRectF(0, YSurface, coupe->width(), YMoho - YSurface), couleur(CouleurCoupe::Croute));
    if (dessinCoupe_.marques) {
        const DessinCoupe& d = dessinCoupe_;
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillRect(QRectF(d.xSismo - 1, YSurface - 5, 2, 5), couleur(CouleurCoupe::Sismographe));
        p.setPen(couleur(CouleurCoupe::Sismographe));
        p.setFont(font());
        p.drawText(QRectF(d.xTexte, 2, coupe->width(), coupe->height()), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Sismographe"));
        // Whole coordinates are pixel centres in the section picture.
        p.translate(0.5, 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(couleur(CouleurCoupe::Foyer));
        p.drawEllipse(QPointF(0, d.yFoyer), 3, 3);
        p.setBrush(Qt::NoBrush);
        QPen trait(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        for (const SegmentCoupe& s : d.segments) {
            trait.setColor(couleur(s.couleur));
            p.setPen(trait);
            p.drawLine(QLineF(s.x1, s.y1, s.x2, s.y2));
        }
    }
    p.restore();
}

QImage TFMoho::ImageImpression(int k) const {
    // The same area as ImageFenetre's.
    const QRect zone(8, 0, client_->width() - 10, client_->height() - 4);
    QImage image(zone.size() * k, QImage::Format_ARGB32);
    image.fill(EncreEconomisee() ? QColor(Qt::white) : client_->palette().color(QPalette::Window));
    QPainter p(&image);
    p.scale(k, k);
    p.save();
    p.translate(-zone.topLeft());
    PeindreEchelles(p);
    p.translate(coupe->pos());
    DessinerCoupeImpression(p);
    p.restore();
    // The controls and texts over it, in their order, through the same scaled painter.
    const auto enfants = client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* enfant : enfants) {
        if (enfant == coupe || enfant->isHidden())
            continue;
        QWidget::RenderFlags options = QWidget::DrawChildren;
        if (enfant->autoFillBackground())
            options |= QWidget::DrawWindowBackground;
        enfant->render(&p, enfant->pos() - zone.topLeft(), QRegion(), options);
    }
    p.end();
    image.setDotsPerMeterX(PointsParMetreImages * k);
    image.setDotsPerMeterY(PointsParMetreImages * k);
    return image;
}

void TFMoho::ExporterPngGrandeClick() {
    // As wide as on a landscape A4 sheet at 300 dpi.
    sondavel::ExporterPngGrande(this, client_->width() - 10, true,
                                [this](int k) { return ImageImpression(k); });
}

void TFMoho::ExporterPdfClick() {
    const QString resultat = dessinCoupe_.marques && !LProfMoho->text().isEmpty()
                                 ? QStringLiteral("profondeur du Moho : %1").arg(LProfMoho->text())
                                 : QStringLiteral("aucune onde tracée");
    const bool econome = EncreEconomisee();
    const auto couleur = [econome](std::uint32_t argb) { return CouleurFeuille(argb, econome); };
    ExporterImagePdf(
        this, client_->width() - 10, [this](int k) { return ImageImpression(k); },
        QStringLiteral("Coupe de la croûte — %1").arg(resultat),
        {{couleur(CouleurCoupe::RaiVert), QStringLiteral("Ondes directe et réfléchie vers le sismographe"),
          true},
         {couleur(CouleurCoupe::RaiRouge), QStringLiteral("Autres rais issus du foyer"), true},
         {couleur(CouleurCoupe::Refracte), QStringLiteral("Parties réfractées dans le manteau"), true},
         {couleur(CouleurCoupe::Croute), QStringLiteral("Croûte"), false},
         {couleur(CouleurCoupe::Manteau), QStringLiteral("Manteau"), false},
         {couleur(CouleurCoupe::Ciel), QStringLiteral("Air"), false},
         {couleur(CouleurCoupe::Sismographe), QStringLiteral("Sismographe"), false}});
}

} // namespace sondavel
