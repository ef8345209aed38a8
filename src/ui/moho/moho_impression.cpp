// The Moho window's picture for print: the section drawn again k times larger from what the last
// animation drew (its segments, focus, seismograph and bands as shapes), the controls and texts
// through a scaled painter; and the exports that use it.

#include "ui/moho/moho.h"

#include "output/export_fichiers.h"
#include "output/export_planche.h"
#include "render/raster.h"
#include "ui/common/image_widget.h"

#include <QLabel>
#include <QPainter>

namespace sondavel {

namespace {

QColor EnQColor(std::uint32_t argb) {
    return QColor::fromRgba(argb);
}

} // namespace

void TFMoho::DessinerCoupeImpression(QPainter& p) const {
    const QRectF tout(0, 0, coupe->width(), coupe->height());
    p.save();
    p.setClipRect(tout);
    p.fillRect(tout, EnQColor(CouleurCoupe::Manteau));
    p.fillRect(QRectF(0, 0, coupe->width(), YSurface), EnQColor(CouleurCoupe::Ciel));
    p.fillRect(QRectF(0, YSurface, coupe->width(), YMoho - YSurface), EnQColor(CouleurCoupe::Croute));
    if (dessinCoupe_.marques) {
        const DessinCoupe& d = dessinCoupe_;
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillRect(QRectF(d.xSismo - 1, YSurface - 5, 2, 5), EnQColor(CouleurCoupe::Sismographe));
        p.setPen(EnQColor(CouleurCoupe::Sismographe));
        p.setFont(font());
        p.drawText(QRectF(d.xTexte, 2, coupe->width(), coupe->height()), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Sismographe"));
        // Whole coordinates are pixel centres in the section picture.
        p.translate(0.5, 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(EnQColor(CouleurCoupe::Foyer));
        p.drawEllipse(QPointF(0, d.yFoyer), 3, 3);
        p.setBrush(Qt::NoBrush);
        QPen trait(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        for (const SegmentCoupe& s : d.segments) {
            trait.setColor(EnQColor(s.couleur));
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
    image.fill(client_->palette().color(QPalette::Window));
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
    ExporterImagePdf(
        this, client_->width() - 10, [this](int k) { return ImageImpression(k); },
        QStringLiteral("Coupe de la croûte — %1").arg(resultat),
        {{EnQColor(CouleurCoupe::RaiVert), QStringLiteral("Ondes directe et réfléchie vers le sismographe"),
          true},
         {EnQColor(CouleurCoupe::RaiRouge), QStringLiteral("Autres rais issus du foyer"), true},
         {EnQColor(CouleurCoupe::Refracte), QStringLiteral("Parties réfractées dans le manteau"), true},
         {EnQColor(CouleurCoupe::Croute), QStringLiteral("Croûte"), false},
         {EnQColor(CouleurCoupe::Manteau), QStringLiteral("Manteau"), false},
         {EnQColor(CouleurCoupe::Ciel), QStringLiteral("Air"), false},
         {EnQColor(CouleurCoupe::Sismographe), QStringLiteral("Sismographe"), false}});
}

} // namespace sondavel
