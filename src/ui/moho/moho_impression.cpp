// The Moho window's pictures for print: the section drawn again k times larger from what the last
// animation drew (its segments, focus, seismograph and bands as shapes), with the controls and
// texts through a scaled painter (the large PNG) or alone with its scale and names (the PDF sheet,
// which gives the values computed as text); and the exports that use them.

#include "ui/moho/moho.h"

#include "core/moho/calcul_moho.h"
#include "render/raster.h"
#include "ui/common/format_qt.h"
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

QRect TFMoho::ZoneCoupe() const {
    // From the names left of the section ("Croûte", "Manteau", "Foyer") to the vertical scale bar
    // right of it, from just above the section to the horizontal scale bar under it.
    const int haut = coupe->y() - 6;
    return {24, haut, client_->width() - 10 - 24, client_->height() - 4 - haut};
}

QImage TFMoho::ImageCoupeImpression(int k) const {
    const QRect zone = ZoneCoupe();
    QImage image(zone.size() * k, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(k, k);
    p.translate(-zone.topLeft());
    PeindreEchelles(p);
    p.save();
    p.translate(coupe->pos());
    DessinerCoupeImpression(p);
    p.restore();
    // The names around the section and the scale's lengths, in black on the white page.
    const QLabel* noms[] = {LFoyer, PCroute->findChild<QLabel*>(QStringLiteral("LCroute")),
                            client_->findChild<QLabel*>(QStringLiteral("Label5")), LEch, LEchV};
    for (const QLabel* nom : noms) {
        if (!nom || nom->isHidden())
            continue;
        p.setPen(Qt::black);
        p.setFont(nom->font());
        p.drawText(QRect(nom->mapTo(client_, QPoint(0, 0)), nom->size()), int(nom->alignment()), nom->text());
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
    // What the section shows: the computation of the OK that drew it.
    const ResultatMoho* r = dessinCoupe_.marques ? dessinCoupe_.resultat.get() : nullptr;
    const std::string separateur = SeparateurDecimal().toStdString();
    const QString resultat = r ? QStringLiteral("profondeur du Moho : %1")
                                     .arg(QString::fromStdString(TexteProfMoho(r->ProfMoho, separateur)))
                               : QStringLiteral("aucune onde tracée");
    BlocPlanche valeurs;
    if (r) {
        valeurs.titre = QStringLiteral("Résultats du calcul");
        for (const std::string& ligne : TexteResultatsMoho(*r, separateur))
            valeurs.html += QStringLiteral("<p style=\"margin-top:0px; margin-bottom:3px\">%1</p>")
                                .arg(QString::fromStdString(ligne).toHtmlEscaped());
    }
    const bool econome = EncreEconomisee();
    const auto couleur = [econome](std::uint32_t argb) { return CouleurFeuille(argb, econome); };
    ExporterImagePdf(
        this, ZoneCoupe().width(), [this](int k) { return ImageCoupeImpression(k); },
        QStringLiteral("Coupe de la croûte — %1").arg(resultat),
        {{couleur(CouleurCoupe::RaiVert), QStringLiteral("Ondes directe et réfléchie vers le sismographe"),
          true},
         {couleur(CouleurCoupe::RaiRouge), QStringLiteral("Autres rais issus du foyer"), true},
         {couleur(CouleurCoupe::Refracte), QStringLiteral("Parties réfractées dans le manteau"), true},
         {couleur(CouleurCoupe::Croute), QStringLiteral("Croûte"), false},
         {couleur(CouleurCoupe::Manteau), QStringLiteral("Manteau"), false},
         {couleur(CouleurCoupe::Ciel), QStringLiteral("Air"), false},
         {couleur(CouleurCoupe::Sismographe), QStringLiteral("Sismographe"), false}},
        valeurs);
}

} // namespace sondavel
