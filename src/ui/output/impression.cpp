/*
 * Prints a picture as one or more copies on a page, and composes the titled picture of a globe
 * cross-section. ImprimerAvecMiseEnPage runs the layout dialog, then passes a copy of the picture
 * and the dialog's choices to ImprimerImage. That settles the device, sets the paper, asks
 * CalculerImpression for rectangles and paints the picture into each. The order matters: the plan
 * depends on the page width in device pixels, so size and orientation come first. Failures are
 * shown through MessageErreur and returned as false.
 */
#include "ui/output/impression.h"

#include "core/page/mise_en_page.h"
#include "render/raster.h"
#include "ui/common/dialogues.h"
#include "ui/output/gestion_impression.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace sondavel {

void ConvertirEnGris(QImage& image) {
    if (image.isNull())
        return;
    // The row loop treats a pixel as one 32-bit word, which holds only once the picture is in a
    // 32-bit format.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        ConvertirPixelsEnGris(reinterpret_cast<std::uint32_t*>(image.scanLine(y)),
                              static_cast<std::size_t>(image.width()));
}

namespace {

QString NomDuPeripherique(const QPrinter& imprimante) {
    if (imprimante.outputFormat() == QPrinter::PdfFormat && !imprimante.outputFileName().isEmpty())
        return imprimante.outputFileName();
    return imprimante.printerName();
}

QString TexteEchec(const QString& debut, const QString& nom, const QString& fin) {
    // Without a name the quotation marks would stand empty. With "Bureau" the text reads:
    // L'impression n'a pas pu commencer sur « Bureau ».
    if (nom.isEmpty())
        return debut + fin;
    return debut + QStringLiteral(" sur « ") + nom + QStringLiteral(" »") + fin;
}

} // namespace

bool ImprimerImage(QImage&& image, const ChoixImpression& choix, QPrinter* imprimante, QWidget* parent) {
    // A named rvalue reference is an lvalue, so this calls the QImage& overload and does not
    // recurse.
    return ImprimerImage(image, choix, imprimante, parent);
}

bool ImprimerImage(QImage& image, const ChoixImpression& choix, QPrinter* imprimante, QWidget* parent) {
    if (!imprimante && choix.sansImprimante) {
        MessageErreur(parent, QStringLiteral("Pas d'imprimante disponible"));
        return false;
    }

    // The printer chosen in the list, or the system's default one.
    std::unique_ptr<QPrinter> propre;
    QString nom;
    if (!imprimante) {
        // propre keeps this printer alive until the return; peintre is declared later and so is
        // destroyed before it.
        propre = std::make_unique<QPrinter>(QPrinter::HighResolution);
        imprimante = propre.get();
        nom = choix.imprimante;
        if (nom.isEmpty())
            nom = QPrinterInfo::defaultPrinterName();
        // A printer removed since the list was made: the print system would silently send the
        // page to another one. The page goes to the chosen printer, or nowhere.
        if (!nom.isEmpty() && !ImprimantesOffertes().noms.contains(nom)) {
            MessageErreur(parent, QStringLiteral("L'imprimante « %1 » ne peut pas être utilisée : elle n'est "
                                                 "plus disponible. Rien n'a été imprimé.")
                                      .arg(nom));
            return false;
        }
        if (!nom.isEmpty())
            imprimante->setPrinterName(nom);
    } else {
        nom = NomDuPeripherique(*imprimante);
    }

    // The lengths of the layout are millimetres of its paper.
    imprimante->setPageSize(QPageSize(choix.page.PetitCoteMm == 297 ? QPageSize::A3 : QPageSize::A4));
    imprimante->setPageOrientation(choix.paysage ? QPageLayout::Landscape : QPageLayout::Portrait);

    // The width is that of the printable area for the paper just set: 200 mm at 600 dots per inch
    // is about 4724 pixels.
    const PlanImpression plan = CalculerImpression(ReglagesPour(choix.page, choix.nombreCopies),
                                                   imprimante->pageRect(QPrinter::DevicePixel).width());

    if (choix.enGris)
        ConvertirEnGris(image);
    imprimante->setCopyCount(plan.copies);

    QPainter peintre;
    if (!peintre.begin(imprimante)) {
        MessageErreur(parent, TexteEchec(QStringLiteral("L'impression n'a pas pu commencer"), nom,
                                         QStringLiteral(".")));
        return false;
    }
    // Each picture pixel becomes a block of printer pixels: no smoothing, and the picture goes to
    // the printer as it is (not JPEG-compressed, which would blur the rays and shift the greys).
    peintre.setRenderHint(QPainter::SmoothPixmapTransform, false);
    peintre.setRenderHint(QPainter::LosslessImageRendering, true);
    for (const RectanglePixels& r : plan.rectangles)
        peintre.drawImage(QRect(r.gauche, r.haut, r.largeur, r.hauteur), image);
    // Called by hand because the painter's destructor would end the job too, but drop the result.
    if (!peintre.end() || imprimante->printerState() == QPrinter::Error) {
        MessageErreur(parent, TexteEchec(QStringLiteral("L'impression n'a pas pu se terminer"), nom,
                                         QStringLiteral(".")));
        return false;
    }
    return true;
}

QFont PoliceTitreCoupe() {
    QFont police(QStringLiteral("Arial"));
    police.setPointSize(10);
    police.setUnderline(true);
    police.setBold(false);
    return police;
}

QImage ComposerImageCoupe(const QImage& globeAffiche, const QImage* grapheVisible, QSize tailleGlobe) {
    // The default QSize() is invalid (-1 x -1); a size of 0 x 0 counts as valid and is kept.
    if (!tailleGlobe.isValid())
        tailleGlobe = globeAffiche.size();
    const int w = tailleGlobe.width();
    const int h = tailleGlobe.height();
    constexpr Couleur Blanc = 0xFFFFFFFF;
    // A 400 x 300 globe gives a 400 x 320 picture, with the title strip in rows 300 to 319.
    QImage coupe = NouvelleImage(w, h + 20, Blanc);
    {
        QPainter peintre(&coupe);
        // Source mode copies pixels, alpha included, instead of blending them. The block ends the
        // painter before the picture is written to by other means.
        peintre.setCompositionMode(QPainter::CompositionMode_Source);
        peintre.drawImage(QPoint(0, 0), globeAffiche);
    }
    // A displayed globe higher than h has spilled into the strip, so the strip is whitened again
    // before the title is written.
    FillRectS(coupe, 0, h, w, h + 20, Blanc);
    TexteAA(coupe, 30, h, QStringLiteral("Coupe du globe terrestre"), PoliceTitreCoupe(), 0xFF000000);
    if (grapheVisible && !grapheVisible->isNull()) {
        QPainter peintre(&coupe);
        peintre.setCompositionMode(QPainter::CompositionMode_Source);
        peintre.drawImage(QPoint(0, 0), *grapheVisible);
    }
    return coupe;
}

void CopierImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

bool ImprimerAvecMiseEnPage(QWidget* parent, TFGestimprim& fenetre, const QImage& image) {
    if (fenetre.SansImprimante) {
        MessageErreur(parent, QStringLiteral("Pas d'imprimante disponible"));
        return false;
    }
    // Set before the dialog opens. A 400 x 320 picture gives 0.8; the cast avoids an integer
    // division, which would give 0.
    fenetre.MiseEnPage.Proportion =
        image.width() > 0 ? static_cast<double>(image.height()) / image.width() : 0.0;
    if (fenetre.exec() != QDialog::Accepted)
        return false;
    // The grey conversion works in place; on this copy it leaves the caller's picture in colour.
    QImage copie = image;
    return ImprimerImage(copie, fenetre.Choix(), nullptr, fenetre.parentWidget());
}

} // namespace sondavel
