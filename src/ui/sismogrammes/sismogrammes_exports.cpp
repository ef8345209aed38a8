// The record section's "Exporter": the section drawn again at print resolution as a PNG file or a
// PDF sheet with its caption and legend, and the time of every pulse of every station as CSV.
#include "ui/sismogrammes/sismogrammes.h"

#include "core/enregistrements/filtre.h"
#include "core/page/temps_csv.h"
#include "render/couleurs_ondes.h"
#include "ui/common/dialogues.h"
#include "ui/output/export_fichiers.h"
#include "ui/output/export_planche.h"
#include "ui/seance/seance_qt.h"

namespace sondavel {

// Gate shared by the three exports; false means the caller must stop. Without a session it refuses
// silently; without a trace or its times it shows a message, unless the caller accepts real
// records alone and some are loaded. In that case it returns true with no analysis required, so
// callers can't take a true result as proof that analyse_ is set. Otherwise an analysis already
// held is enough, and only when there is none is the last trace's requested, a null result
// refusing the export.
bool TFSismogrammes::AttendreAnalyse(bool enregistrementsSuffisent) {
    if (!seance_)
        return false;
    const Seance& s = seance_->Etat();
    if (!s.dernier.present || !s.tempsDisponibles) {
        // Real records make a picture of their own before any trace.
        if (enregistrementsSuffisent && !donnees_.reels.empty())
            return true;
        MessageErreur(this, QStringLiteral("Il n'y a pas encore de sismogrammes à exporter : tracez d'abord "
                                           "les rais sismiques."));
        return false;
    }
    // A sheet shows the model's seismograms, never « calcul en cours ».
    return analyse_ || AnalyseDuDernierTrace(this, *seance_) != nullptr;
}

void TFSismogrammes::ExporterPngClick() {
    if (!AttendreAnalyse(true))
        return;
    ExporterPngGrande(this, TailleSection().width(), true, [this](int k) { return ImageImpression(k); });
}

void TFSismogrammes::ExporterPdfClick() {
    if (!AttendreAnalyse(true))
        return;
    // Only what the picture shows: before any trace, iasp91 and the records without the model's waves.
    const FamillesSection familles = FamillesEnregistrees(donnees_);
    // Entries appear in the order they are pushed. The reference model and the shadow zone are
    // added unconditionally; the others depend on what donnees_ holds.
    std::vector<EntreeLegende> legende;
    if (familles.directes)
        legende.push_back(
            {QColor::fromRgba(CouleurDirecte), QStringLiteral("Ondes directes du modèle"), true});
    if (familles.traversantes)
        legende.push_back({QColor::fromRgba(CouleurTraversante),
                           QStringLiteral("Ondes passées sous la chute de célérité"), true});
    legende.push_back({QColor::fromRgba(CouleurReelle),
                       QStringLiteral("Modèle de référence iasp91, première arrivée (même calcul)"), true});
    legende.push_back({QColor::fromRgba(CouleurBandeOmbre), QStringLiteral("Zone d'ombre observée"), false});
    if (!donnees_.pointes.empty() || !donnees_.pointesReelles.empty())
        legende.push_back({QColor::fromRgba(CouleurPointe), QStringLiteral("Arrivées pointées"), true});
    // An empty donnees_.filtre falls back to the name of the preset at index filtre_, which must
    // therefore be a valid index into PreReglagesFiltre().
    if (!donnees_.reels.empty())
        legende.push_back(
            {QColor::fromRgba(CouleurEnregistrement),
             QStringLiteral("Enregistrements réels (%1)")
                 .arg(
                     donnees_.filtre.isEmpty()
                         ? QString::fromStdString(PreReglagesFiltre()[static_cast<std::size_t>(filtre_)].nom)
                         : QStringLiteral("%1 ; coupe à phase nulle, gros plan causal").arg(donnees_.filtre)),
             true});
    QString legendeTrace =
        QStringLiteral("Sismogrammes — %1").arg(QString::fromStdString(seance_->Etat().LegendeTrace()));
    // Heights are mentioned only when there is an analysis. An amplification of 5 appends ", × 5",
    // while 1 appends nothing.
    if (analyse_)
        legendeTrace +=
            QStringLiteral(" ; hauteurs données par le seul étalement des rais%1")
                .arg(donnees_.amplification > 1 ? QStringLiteral(", × %1").arg(donnees_.amplification)
                                                : QString());
    ExporterImagePdf(
        this, TailleSection().width(), [this](int k) { return ImageImpression(k); }, legendeTrace,
        std::move(legende));
}

void TFSismogrammes::ExporterCsvClick() {
    if (!AttendreAnalyse())
        return;
    // This shared_ptr copy keeps the analysis alive until the text is built, even if the session
    // replaces its own while the file dialog is open.
    const std::shared_ptr<const AnalyseModele> analyse = seance_->Etat().dernier.analyse;
    // The gate may have passed on analyse_, a separate pointer, so the session's own is tested
    // before being dereferenced below.
    if (!analyse)
        return;
    const QString chemin =
        DemanderFichierSauver(this, QStringLiteral("Fichier CSV (*.csv)"), QStringLiteral(".csv"));
    // An empty path ends the export before any text is built or file written.
    if (chemin.isEmpty())
        return;
    const std::string texte =
        TexteSismogrammesCsv(*analyse, seance_->Etat().stations, seance_->Etat().LegendeTrace());
    // Passing the size explicitly copies the string's bytes unchanged, with no search for a
    // terminating null.
    EcrireFichierAtomique(this, chemin, QByteArray(texte.data(), static_cast<qsizetype>(texte.size())),
                          QStringLiteral("Les temps des ondes n'ont pas pu être enregistrés"));
}

} // namespace sondavel
