/*
 * Saves a picture as a PNG or as an A4 PDF, with failures to write reported to the user in French.
 * Both exports first produce the complete bytes, in memory or in a temporary folder, then hand
 * them to EcrireFichierAtomique, which replaces the target only once everything has been written.
 * The PDF borrows the layout of the user's print window but works on a page object of its own.
 */
#include "output/export_fichiers.h"

#include "output/gestion_impression.h"
#include "output/impression.h"
#include "ui/common/dialogues.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPrinter>
#include <QSaveFile>
#include <QSpinBox>
#include <QTemporaryDir>

namespace sondavel {

namespace {

QString Nom(const QString& chemin) {
    return QStringLiteral("« %1 »").arg(QFileInfo(chemin).fileName());
}

void Echec(QWidget* parent, const QString& echec, const QString& chemin, QString cause) {
    if (cause.isEmpty())
        cause = QStringLiteral("erreur d'écriture");
    MessageErreur(parent, QStringLiteral("%1 dans %2 :\r%3").arg(echec, Nom(chemin), cause));
}

} // namespace

bool EcrireFichierAtomique(QWidget* parent, const QString& chemin, const QByteArray& octets,
                           const QString& echec) {
    if (QFileInfo(chemin).isDir()) {
        Echec(parent, echec, chemin, QStringLiteral("c'est un dossier"));
        return false;
    }
    // QSaveFile writes to a temporary file and renames it over the target on commit, so an
    // existing file keeps its contents if an earlier step fails. A short write counts as a
    // failure.
    QSaveFile fichier(chemin);
    bool ok = fichier.open(QIODevice::WriteOnly);
    if (ok)
        ok = fichier.write(octets) == octets.size();
    // The bytes reach the disk here: a full disk shows now. (QSaveFile's commit does not check its
    // own flush and would put an empty file in place of the old one.)
    if (ok)
        ok = fichier.flush() && fichier.error() == QFileDevice::NoError;
    // The reason is read before cancelling replaces it with "Writing canceled by application".
    QString raison;
    if (ok) {
        ok = fichier.commit();
    } else {
        raison = RaisonErreurFichier(fichier.errorString());
        fichier.cancelWriting();
    }
    // After a failed commit no reason has been read yet, so it is read here. If the text is still
    // empty, Echec puts « erreur d'écriture ».
    if (!ok && raison.isEmpty())
        raison = RaisonErreurFichier(fichier.errorString());
    if (!ok)
        Echec(parent, echec, chemin, raison);
    return ok;
}

bool ExporterPng(QWidget* parent, const QImage& image, const QString& chemin) {
    const QString echec = QStringLiteral("L'image n'a pas pu être enregistrée");
    QByteArray octets;
    // The picture is encoded in memory, so an encoding failure leaves the target untouched.
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&tampon, "PNG")) {
        Echec(parent, echec, chemin, QStringLiteral("l'image n'a pas pu être codée en PNG"));
        return false;
    }
    return EcrireFichierAtomique(parent, chemin, octets, echec);
}

bool ExporterPdf(QWidget* parent, const QImage& image, const TFGestimprim& source, const QString& chemin) {
    const QString echec = QStringLiteral("Le document PDF n'a pas pu être enregistré");
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        Echec(parent, echec, chemin, QStringLiteral("il n'y a pas d'image"));
        return false;
    }

    // A layout window of its own, set as the user's one, fitted to this picture: the user's
    // window keeps its fields for the next print.
    TFGestimprim page(parent);
    // When this is false the source's settings are not used: the page is portrait, without
    // greyscale, with 10 mm margins and a single picture.
    const bool reglee = !source.SansImprimante;
    const bool paysage = reglee && source.Paysage();
    page.orientation->setItemIndex(paysage ? 1 : 0);
    page.imprimgris->setChecked(reglee && source.EnNiveauxDeGris());
    page.Nombrecopies->setValue(1);
    page.MiseEnPage.GrandCoteMm = 297;
    page.MiseEnPage.PetitCoteMm = 210;
    page.MiseEnPage.LargeurPageMm = paysage ? 297 : 210;
    page.MiseEnPage.HauteurPageMm = paysage ? 210 : 297;
    page.MiseEnPage.MargeGaucheMm = reglee ? source.MiseEnPage.MargeGaucheMm : 10;
    page.MiseEnPage.MargeDroiteMm = reglee ? source.MiseEnPage.MargeDroiteMm : 10;
    page.MiseEnPage.MargeHautMm = reglee ? source.MiseEnPage.MargeHautMm : 10;
    page.MiseEnPage.MargeBasMm = reglee ? source.MiseEnPage.MargeBasMm : 10;
    page.MiseEnPage.EspaceMm = reglee ? source.MiseEnPage.EspaceMm : 5;
    page.MiseEnPage.NbLignes = reglee ? source.MiseEnPage.NbLignes : 1;
    page.MiseEnPage.NbColonnes = reglee ? source.MiseEnPage.NbColonnes : 1;
    // With the default margins in portrait, 210 - 10 - 10 leaves 190 mm of width and 297 - 10 - 10
    // leaves 277 mm of height.
    page.MiseEnPage.LargeurUtileMm = page.MiseEnPage.LargeurPageMm - page.MiseEnPage.MargeGaucheMm - page.MiseEnPage.MargeDroiteMm;
    page.MiseEnPage.HauteurUtileMm = page.MiseEnPage.HauteurPageMm - page.MiseEnPage.MargeHautMm - page.MiseEnPage.MargeBasMm;
    // Height over width, 0.75 for 800 x 600 pixels; the test for an empty picture above keeps the
    // divisor from being zero.
    page.MiseEnPage.Proportion = static_cast<double>(image.height()) / image.width();
    page.CalculerMiseEnPage();
    // isHidden is asked because this window is not shown here: isVisible would be false whether or
    // not the warning was raised.
    if (!page.Avertis->isHidden()) {
        MessageErreur(parent,
                      QStringLiteral("La mise en page choisie pour l'impression laisse l'image trop petite : "
                                     "le document PDF n'a pas été créé.\rAjustez les marges ou le nombre "
                                     "de lignes et de colonnes dans « Imprimer »."));
        return false;
    }

    // The page is made beside, then copied in place as any other export.
    QTemporaryDir dossier;
    if (!dossier.isValid()) {
        Echec(parent, echec, chemin, RaisonErreurFichier(dossier.errorString()));
        return false;
    }
    // The folder and its page.pdf are deleted when `dossier` goes out of scope, so the bytes must
    // be read before returning.
    const QString temporaire = dossier.filePath(QStringLiteral("page.pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(temporaire);
    pdf.setFullPage(true);
    pdf.setCreator(QStringLiteral("Sondavel"));
    // The title comes from the target, « seisme » for seisme.pdf, and not from the temporary file.
    pdf.setDocName(QFileInfo(chemin).completeBaseName());
    QImage copie = image;
    if (!ImprimerImage(copie, page, &pdf))
        return false;

    QFile lu(temporaire);
    if (!lu.open(QIODevice::ReadOnly)) {
        Echec(parent, echec, chemin, RaisonErreurFichier(lu.errorString()));
        return false;
    }
    const QByteArray octets = lu.readAll();
    return EcrireFichierAtomique(parent, chemin, octets, echec);
}

} // namespace sondavel
