/*
 * Saves pictures, PDF pages and arrival times, and reads ordinary files back. Each export first
 * builds its complete content in memory, then hands it to EcrireFichierAtomique, the one place
 * that touches the destination. Coding a PNG and analysing a model go through TravaillerEnFond,
 * whose false result means the user cancelled: the export then ends without a message. The PDF is
 * printed to a temporary file and read back as bytes. For the times of the last trace, the
 * analysis is taken from the lesson, or computed and stored there, before the CSV is written.
 */
#include "ui/output/export_fichiers.h"

#include "core/courbe/verdict_courbe.h"
#include "core/page/mise_en_page.h"
#include "core/page/temps_csv.h"
#include "ui/common/dialogues.h"
#include "ui/common/travail_en_fond.h"
#include "ui/output/choix_impression.h"
#include "ui/output/impression.h"
#include "ui/seance/seance_qt.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>

namespace sondavel {

namespace {

QString Nom(const QString& chemin) {
    // Only the file name is shown, without its folders: /home/eleve/coupe.png gives « coupe.png ».
    return QStringLiteral("« %1 »").arg(QFileInfo(chemin).fileName());
}

void Echec(QWidget* parent, const QString& echec, const QString& chemin, QString cause) {
    if (cause.isEmpty())
        cause = QStringLiteral("erreur d'écriture");
    // The three texts are replaced in a single arg() call, so a file name that itself contains %1
    // or %3 is left as it is.
    MessageErreur(parent, QStringLiteral("%1 dans %2 :\r%3").arg(echec, Nom(chemin), cause));
}

} // namespace

QByteArray LireFichierOrdinaire(const QString& chemin, qint64 tailleMax, QString& erreur) {
    const QFileInfo info(chemin);
    if (info.isDir()) {
        erreur = QStringLiteral("c'est un dossier");
        return {};
    }
    // A path that does not exist passes this test on purpose: open() then fails and gives the
    // system's own reason.
    if (info.exists() && !info.isFile()) {
        // A named pipe or a device could block the program for ever, or never end.
        erreur = QStringLiteral("ce n'est pas un fichier ordinaire");
        return {};
    }
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        erreur = RaisonErreurFichier(fichier.errorString());
        return {};
    }
    // A longer file is cut at tailleMax without any error, so a result of exactly that size does
    // not prove that the whole file was read.
    QByteArray octets = fichier.read(tailleMax);
    // read() gives an empty array both for an empty file and for a failure; only error() separates
    // them. For an empty file erreur is left untouched, so the caller should pass it in empty.
    if (fichier.error() != QFileDevice::NoError) {
        erreur = RaisonErreurFichier(fichier.errorString());
        return {};
    }
    return octets;
}

bool EcrireFichierAtomique(QWidget* parent, const QString& chemin, const QByteArray& octets,
                           const QString& echec) {
    if (QFileInfo(chemin).isDir()) {
        Echec(parent, echec, chemin, QStringLiteral("c'est un dossier"));
        return false;
    }
    QSaveFile fichier(chemin);
    bool ok = fichier.open(QIODevice::WriteOnly);
    // A disk that fills in the middle takes part of the bytes and Qt reports no error for that
    // write; the next write of the rest is refused with the system's reason (disk full).
    for (qint64 ecrits = 0; ok && ecrits < octets.size();) {
        const qint64 n = fichier.write(octets.constData() + ecrits, octets.size() - ecrits);
        ok = n > 0;
        ecrits += ok ? n : 0;
    }
    // The bytes reach the disk here: a full disk shows now. (QSaveFile's commit does not check its
    // own flush and would put an empty file in place of the old one.)
    if (ok)
        ok = fichier.flush() && fichier.error() == QFileDevice::NoError;
    // The reason is read before cancelling replaces it with "Writing canceled by application".
    QString raison;
    // Only commit() puts the new file in place of the old one, so it is reached only when the
    // opening, the writes and the flush have all succeeded.
    if (ok) {
        ok = fichier.commit();
    } else {
        raison = RaisonErreurFichier(fichier);
        fichier.cancelWriting();
    }
    // Covers a failed commit, whose reason can only be read after the call. If the reason is still
    // empty, Echec puts its general wording instead.
    if (!ok && raison.isEmpty())
        raison = RaisonErreurFichier(fichier);
    if (!ok)
        Echec(parent, echec, chemin, raison);
    return ok;
}

bool ExporterPng(QWidget* parent, const QImage& image, const QString& chemin) {
    const QString echec = QStringLiteral("L'image n'a pas pu être enregistrée");
    // The work below fills octets and code by reference; they are read only after TravaillerEnFond
    // has returned true.
    QByteArray octets;
    bool code = false;
    // A picture for print (several million pixels) takes a few tenths of a second to code: off the
    // window's thread, which goes on answering.
    if (!TravaillerEnFond(parent, QStringLiteral("Enregistrement de l'image…"), [&](Avancement&) {
            QBuffer tampon(&octets);
            tampon.open(QIODevice::WriteOnly);
            code = !image.isNull() && image.save(&tampon, "PNG");
        }))
        return false; // cancelled: nothing written
    if (!code) {
        Echec(parent, echec, chemin, QStringLiteral("l'image n'a pas pu être codée en PNG"));
        return false;
    }
    return EcrireFichierAtomique(parent, chemin, octets, echec);
}

// Computes a layout for an A4 sheet, prints the picture with it into a temporary PDF, then copies
// the bytes to the chosen path. The destination is not touched until the page has been printed and
// read back.
bool ExporterPdf(QWidget* parent, const QImage& image, const ChoixImpression& choix, const QString& chemin) {
    const QString echec = QStringLiteral("Le document PDF n'a pas pu être enregistré");
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        Echec(parent, echec, chemin, QStringLiteral("il n'y a pas d'image"));
        return false;
    }

    // The user's settings on an A4 sheet, fitted to this picture.
    const bool reglee = !choix.sansImprimante;
    ChoixImpression page;
    page.paysage = reglee && choix.paysage;
    page.enGris = reglee && choix.enGris;
    page.nombreCopies = 1;
    EtatMiseEnPage e;
    e.LargeurPageMm = page.paysage ? 297 : 210;
    e.HauteurPageMm = page.paysage ? 210 : 297;
    e.MargeGaucheMm = reglee ? choix.page.MargeGaucheMm : 10;
    e.MargeDroiteMm = reglee ? choix.page.MargeDroiteMm : 10;
    e.MargeHautMm = reglee ? choix.page.MargeHautMm : 10;
    e.MargeBasMm = reglee ? choix.page.MargeBasMm : 10;
    e.EspaceMm = reglee ? choix.page.EspaceMm : 5;
    e.NbLignes = reglee ? choix.page.NbLignes : 1;
    e.NbColonnes = reglee ? choix.page.NbColonnes : 1;
    // The usable area is what the margins leave: a portrait sheet with margins of 10 mm gives 210
    // - 10 - 10 = 190 mm by 297 - 10 - 10 = 277 mm.
    e.LargeurUtileMm = e.LargeurPageMm - e.MargeGaucheMm - e.MargeDroiteMm;
    e.HauteurUtileMm = e.HauteurPageMm - e.MargeHautMm - e.MargeBasMm;
    // Height over width: 800 by 600 pixels give 0.75. Without the cast the integer division would
    // give 0, and the size test at the top keeps the width from being zero.
    e.Proportion = static_cast<double>(image.height()) / image.width();
    const ResultatMiseEnPage r = CalculerMiseEnPage(e);
    if (r.avertissement) {
        MessageErreur(parent,
                      QStringLiteral("La mise en page choisie pour l'impression laisse l'image trop petite : "
                                     "le document PDF n'a pas été créé.\rAjustez les marges ou le nombre "
                                     "de lignes et de colonnes dans « Imprimer »."));
        return false;
    }
    page.page = r.etat;

    // The page is made beside, then copied in place as any other export.
    QTemporaryDir dossier;
    if (!dossier.isValid()) {
        Echec(parent, echec, chemin, RaisonErreurFichier(dossier.errorString()));
        return false;
    }
    const QString temporaire = dossier.filePath(QStringLiteral("page.pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(temporaire);
    // Puts the origin at the corner of the sheet, so that the layout's margins are not added to
    // the printer's own.
    pdf.setFullPage(true);
    pdf.setCreator(QStringLiteral("Sondavel"));
    // The title comes from the file the user chose; the temporary name page.pdf must not show in
    // the document.
    pdf.setDocName(QFileInfo(chemin).completeBaseName());
    // ImprimerImage works on a copy, so the caller's picture cannot change. QImage shares its
    // pixels until one side is modified, which makes the copy cheap.
    QImage copie = image;
    if (!ImprimerImage(copie, page, &pdf, parent))
        return false;

    QFile lu(temporaire);
    if (!lu.open(QIODevice::ReadOnly)) {
        Echec(parent, echec, chemin, RaisonErreurFichier(lu.errorString()));
        return false;
    }
    const QByteArray octets = lu.readAll();
    return EcrireFichierAtomique(parent, chemin, octets, echec);
}

void ExporterTempsCsv(QWidget* parent, bool disponibles, const std::vector<int>& traces,
                      const QString& modele, const std::vector<double>& calcule,
                      const std::vector<double>& reelle, TypeOnde onde, const std::vector<Pointe>& pointes,
                      const Releves* releves) {
    if (!disponibles) {
        MessageErreur(parent, QStringLiteral("Il n'y a pas encore de temps d'arrivée à exporter : "
                                             "tracez d'abord les rais sismiques."));
        return;
    }
    const QString chemin =
        DemanderFichierSauver(parent, QStringLiteral("Fichier CSV (*.csv)"), QStringLiteral(".csv"));
    // No file was chosen: the export ends without a message.
    if (chemin.isEmpty())
        return;
    const std::string texte =
        TexteTempsCsvCompare(traces, modele.toStdString(), calcule, reelle, onde, pointes, releves);
    EcrireFichierAtomique(parent, chemin, QByteArray(texte.data(), static_cast<qsizetype>(texte.size())),
                          QStringLiteral("Les temps d'arrivée n'ont pas pu être enregistrés"));
}

// Returns the stored analysis if there is one, and null if there is no usable trace. Otherwise it
// computes the analysis, stores it in the lesson and returns it, so that the next export of the
// same trace finds it ready.
std::shared_ptr<const AnalyseModele> AnalyseDuDernierTrace(QWidget* parent, SeanceQt& seance) {
    const Seance& s = seance.Etat();
    if (s.dernier.analyse || !s.dernier.present || !s.tempsDisponibles)
        return s.dernier.analyse;
    // The model, the parameters and the trace number are copied before the wait: the work uses its
    // own values, and the number tells MettreAnalyse which trace the result belongs to.
    const ModeleSpherique modele = s.ModeleAnalyse();
    const ParametresTrace parametres = s.ParametresAnalyse();
    const unsigned numero = s.dernier.numero;
    auto analyse = std::make_shared<AnalyseModele>();
    // The work is given the address of the stop flag, so a cancellation can end it early. The
    // partial result is then dropped, and the lesson's own background analysis is left running.
    if (!TravaillerEnFond(parent, QStringLiteral("Calcul de tous les rais du modèle…"),
                          [&](Avancement& a) { *analyse = AnalyserModele(modele, parametres, &a.arret); }))
        return nullptr;
    // The background analysis of the same trace is not needed any more.
    seance.ArreterAnalyse();
    seance.Etat().MettreAnalyse(numero, analyse);
    return analyse;
}

void ExporterTempsDuDernierTrace(QWidget* parent, SeanceQt& seance) {
    const Seance& s = seance.Etat();
    // Noted before the analysis, because a null analysis has two meanings: without a trace the
    // call goes on to ExporterTempsCsv, which tells the user, while with a trace it means a
    // cancellation.
    const bool disponibles = s.dernier.present && s.tempsDisponibles;
    const std::shared_ptr<const AnalyseModele> analyse = AnalyseDuDernierTrace(parent, seance);
    if (disponibles && !analyse)
        return; // cancelled
    // Both branches of the conditional below are const vectors, so it yields a reference and the
    // times are not copied.
    static const std::vector<double> aucun;
    ExporterTempsCsv(parent, disponibles, s.tempsArrivee, QString::fromStdString(s.LegendeTrace()),
                     analyse ? analyse->tempsPremier : aucun, AnalyseReelle(s.dernier.onde).tempsPremier,
                     s.dernier.onde, s.pointes, &s.releves);
}

} // namespace sondavel
