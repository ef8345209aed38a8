// "Exporter": the cross-section picture as a PNG file or a PDF page, and the arrival times as a
// CSV file, for a class without a printer. The Moho window's pictures come through here too.
#include "ui/main/form_sondavel.h"

#include "core/page/temps_csv.h"
#include "output/export_fichiers.h"
#include "output/gestion_impression.h"
#include "ui/common/dialogues.h"
#include "ui/common/kit_fenetre.h"
#include "ui/moho/moho.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace sondavel {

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

void TMainForm::ExporterPngClick() {
    ExporterImage(this, ImageCoupe(), false);
}

void TMainForm::ExporterPdfClick() {
    ExporterImage(this, ImageCoupe(), true);
}

void TMainForm::ExporterCsvClick() {
    if (!TempsDisponibles) {
        MessageErreur(this, QStringLiteral("Il n'y a pas encore de temps d'arrivée à exporter : "
                                           "tracez d'abord les rais sismiques."));
        return;
    }
    const QString chemin =
        DemanderFichierSauver(this, QStringLiteral("Fichier CSV (*.csv)"), QStringLiteral(".csv"));
    if (chemin.isEmpty())
        return;
    const std::string texte = TexteTempsCsv(TempsArrivee);
    EcrireFichierAtomique(this, chemin, QByteArray(texte.data(), static_cast<qsizetype>(texte.size())),
                          QStringLiteral("Les temps d'arrivée n'ont pas pu être enregistrés"));
}

} // namespace sondavel
