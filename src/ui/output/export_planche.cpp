#include "ui/output/export_planche.h"

#include "core/modele/arrondi.h"
#include "core/page/planche.h"
#include "ui/common/dialogues.h"
#include "ui/common/travail_en_fond.h"
#include "ui/output/export_fichiers.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace sondavel {

namespace {

constexpr double MargeMm = 10;
constexpr double EcartMm = 5;
constexpr double LigneMm = 6;         // a line of caption or legend
constexpr int PlafondLegende = 3;     // entries of the legend per line, at most
constexpr int ResolutionPage = 1200;  // device units per inch of the PDF page
constexpr double TitreBlocMm = 7;     // the block's heading, one line
constexpr double InterligneMm = 8;    // the pupil's ruled lines: the height of a handwritten line
constexpr double PixelMotifMm = 0.25; // a pixel of a fill pattern (hatching), as on the pictures
// The block's text is laid out on a device of a pixel a point, then printed at its size: a size in
// points is a whole number of pixels there (at 96 pixels per inch, 10 points would be rounded to 13
// pixels, 9.75 points); its rich text's lengths in pixels are a point each.
constexpr double PpiTexte = 72;

QFont PoliceTexte(double points, bool gras) {
    QFont police(QStringLiteral("Arial"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(points);
    police.setBold(gras);
    return police;
}

QFont PoliceLegende() {
    return PoliceTexte(9.5, false);
}

// Entries of the legend a line: as many as its longest text allows (swatch and room after it
// included), on the page `pdf`.
int ColonnesDeLegende(const Planche& planche, double largeurMm, QPdfWriter& pdf) {
    const QFontMetricsF mesure(PoliceLegende(), &pdf);
    double plusLongue = 0;
    for (const EntreeLegende& e : planche.couleurs)
        plusLongue = std::max(plusLongue, mesure.horizontalAdvance(e.texte));
    return ColonnesLegende(largeurMm, 10 + plusLongue * 25.4 / ResolutionPage + 4, PlafondLegende);
}

double HauteurTexteMm(const Planche& planche, int colonnesLegende) {
    const int n = static_cast<int>(planche.couleurs.size());
    return LigneMm * (1 + (n + colonnesLegende - 1) / colonnesLegende) + 2;
}

// A paragraph all in bold: a heading, kept with the line after it.
bool Titre(const QTextBlock& bloc) {
    bool texte = false;
    for (auto it = bloc.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid())
            continue;
        if (f.charFormat().fontWeight() < QFont::Bold)
            return false;
        texte = true;
    }
    return texte;
}

// The block's text laid out in its columns, in pixels at PpiTexte.
class TexteBloc {
public:
    TexteBloc(const BlocPlanche& bloc, double largeurMm) {
        resolution_.setDotsPerMeterX(ArrondiPair(PpiTexte / 0.0254));
        resolution_.setDotsPerMeterY(ArrondiPair(PpiTexte / 0.0254));
        if (bloc.html.isEmpty())
            return;
        const int n = std::max(bloc.colonnes, 1);
        largeurColonneMm_ = (largeurMm - (n - 1) * EcartMm) / n;
        document_.documentLayout()->setPaintDevice(&resolution_);
        document_.setUseDesignMetrics(true);
        document_.setDocumentMargin(0);
        document_.setDefaultFont(PoliceTexte(PointsBlocPlanche, false));
        document_.setHtml(bloc.html);
        document_.setTextWidth(largeurColonneMm_ / MmParPixel);
        for (QTextBlock b = document_.begin(); b.isValid(); b = b.next()) {
            const QTextLayout* l = b.layout();
            const bool titre = Titre(b);
            for (int i = 0; i < l->lineCount(); ++i) {
                const double haut = l->position().y() + l->lineAt(i).y();
                lignes_.push_back({haut, haut + l->lineAt(i).height(), titre});
            }
        }
        colonnes_ = CouperEnColonnes(lignes_, n);
    }

    double HauteurMm() const { return colonnes_.hauteur * MmParPixel; }

    // Draws the text with its top-left corner at (x, y) mm on a page of `u` device units a mm.
    void Dessiner(QPainter& p, double x, double y, double u) {
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.palette.setColor(QPalette::Text, Qt::black);
        for (std::size_t c = 0; c < colonnes_.debuts.size(); ++c) {
            const std::size_t debut = colonnes_.debuts[c];
            const bool derniere = c + 1 == colonnes_.debuts.size();
            const double haut = lignes_[debut].haut;
            const double bas = derniere ? lignes_.back().bas : lignes_[colonnes_.debuts[c + 1]].haut;
            p.save();
            p.translate((x + static_cast<double>(c) * (largeurColonneMm_ + EcartMm)) * u, y * u);
            p.scale(MmParPixel * u, MmParPixel * u);
            p.translate(0, -haut);
            // A line just above or below the column is left out, not drawn clipped: its text would
            // still be in the document, read twice by whoever copies it.
            contexte.clip = QRectF(0, haut + 0.5, document_.textWidth(), bas - haut - 1);
            p.setClipRect(QRectF(0, haut, document_.textWidth(), bas - haut));
            document_.documentLayout()->draw(&p, contexte);
            p.restore();
        }
    }

private:
    static constexpr double MmParPixel = 25.4 / PpiTexte;
    QImage resolution_{1, 1, QImage::Format_ARGB32};
    QTextDocument document_;
    double largeurColonneMm_ = 0;
    std::vector<LigneTexte> lignes_;
    ColonnesTexte colonnes_;
};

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
    const BlocPlanche& bloc = planche.bloc;
    TexteBloc texteBloc(bloc, largeurPage - 2 * MargeMm);
    const double titreBloc = bloc.titre.isEmpty() ? 0 : TitreBlocMm;
    const double hauteurBloc = bloc.Vide()       ? 0
                               : bloc.lignes > 0 ? HauteurPourLignes(bloc.lignes, titreBloc, InterligneMm)
                                                 : titreBloc + texteBloc.HauteurMm();
    const int colonnesLegende = ColonnesDeLegende(planche, largeurPage - 2 * MargeMm, pdf);
    const DispositionPlanche d =
        DisposerPlanche(largeurPage, hauteurPage, MargeMm, EcartMm, HauteurTexteMm(planche, colonnesLegende),
                        hauteurBloc, proportions);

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

    // Caption, then the legend: a swatch and its text, entries side by side.
    const RectMm& t = d.texte;
    p.setPen(Qt::black);
    p.setFont(PoliceTexte(11, true));
    p.drawText(rect(t.x, t.y, t.largeur, LigneMm), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               planche.legende);
    p.setFont(PoliceLegende());
    const double colonne = t.largeur / colonnesLegende;
    for (std::size_t i = 0; i < planche.couleurs.size(); ++i) {
        const EntreeLegende& e = planche.couleurs[i];
        const auto n = static_cast<std::size_t>(colonnesLegende);
        const double x = t.x + static_cast<double>(i % n) * colonne;
        const double y = t.y + LigneMm * (1 + static_cast<double>(i / n));
        const QRectF pastille = rect(x, y + 1.5, 8, LigneMm - 3);
        if (e.trait) {
            // A light line (white wavefronts, yellow circles) is shown on the dark ground it is
            // drawn over, or it would not show on the white page.
            if (e.couleur.lightness() > 180)
                p.fillRect(pastille, QColor(0x20, 0x20, 0x20));
            QPen plume(e.couleur, 0.8 * u, Qt::SolidLine, Qt::FlatCap);
            if (!e.tirets.isEmpty())
                plume.setDashPattern(e.tirets);
            p.setPen(plume);
            p.drawLine(QPointF(pastille.left(), pastille.center().y()),
                       QPointF(pastille.right(), pastille.center().y()));
        } else {
            if (e.motif == Qt::SolidPattern) {
                p.fillRect(pastille, e.couleur);
            } else {
                // The pattern's pixels as large as the pictures' on the sheet, not the page's.
                p.fillRect(pastille, Qt::white);
                p.save();
                p.setRenderHint(QPainter::NonCosmeticBrushPatterns, true);
                p.translate(pastille.topLeft());
                p.scale(PixelMotifMm * u, PixelMotifMm * u);
                const double s = PixelMotifMm * u;
                p.fillRect(QRectF(0, 0, pastille.width() / s, pastille.height() / s),
                           QBrush(e.couleur, e.motif));
                p.restore();
            }
            p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.15 * u));
            p.setBrush(Qt::NoBrush);
            p.drawRect(pastille);
        }
        p.setPen(Qt::black);
        p.drawText(rect(x + 10, y, colonne - 12, LigneMm),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, e.texte);
    }

    // The block: its heading, then its text or the pupil's lines.
    if (!bloc.Vide()) {
        const RectMm& b = d.bloc;
        p.setPen(Qt::black);
        p.setFont(PoliceTexte(11, true));
        if (!bloc.titre.isEmpty())
            p.drawText(rect(b.x, b.y, b.largeur, TitreBlocMm),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, bloc.titre);
        if (bloc.lignes > 0) {
            p.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 0.25 * u));
            for (double y : LignesReglees(b, titreBloc, InterligneMm))
                p.drawLine(QPointF(b.x * u, y * u), QPointF((b.x + b.largeur) * u, y * u));
        } else {
            texteBloc.Dessiner(p, b.x, b.y + titreBloc, u);
        }
    }
    p.end();
    return octets;
}

bool ExporterPlanchePdf(QWidget* parent, const Planche& planche, const QString& chemin) {
    // Pictures for print in a page take a few tenths of a second to lay out and compress: off the
    // window's thread, which goes on answering.
    const QString titre = QFileInfo(chemin).completeBaseName();
    QByteArray document;
    if (!TravaillerEnFond(parent, QStringLiteral("Enregistrement du document PDF…"),
                          [&](Avancement&) { document = DocumentPlanche(planche, titre); }))
        return false; // cancelled: nothing written
    return EcrireFichierAtomique(parent, chemin, document,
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
                      const QString& legende, std::vector<EntreeLegende> couleurs, BlocPlanche bloc) {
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
    planche.bloc = std::move(bloc);
    ExporterPlanchePdf(parent, planche, chemin);
}

} // namespace sondavel
