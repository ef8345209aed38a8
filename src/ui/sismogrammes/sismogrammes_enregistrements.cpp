// The record section's real records: opening them (with the files that place them), filtering them,
// their scale, the one shown close up, the arrivals read on them.
#include "core/enregistrements/completer.h"
#include "core/enregistrements/filtre.h"
#include "core/enregistrements/instants.h"
#include "core/enregistrements/releves.h"
#include "core/enregistrements/trace_reelle.h"
#include "core/page/temps_csv.h"
#include "core/sismogrammes/pointes.h"
#include "donnees/fichier_sismo.h"
#include "donnees/memoire_stations.h"
#include "ui/common/dialogues.h"
#include "ui/common/format_qt.h"
#include "ui/common/kit_fenetre.h"
#include "ui/common/travail_en_fond.h"
#include "ui/output/export_fichiers.h"
#include "ui/seance/seance_qt.h"
#include "ui/sismogrammes/dialogue_enregistrement.h"
#include "ui/sismogrammes/sismogrammes.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sondavel {

namespace {

// What a record shows under a filter: its samples less their mean (a seismometer's offset), then
// filtered both ways in time for the section (zero phase: the waves' shapes and places kept) and
// forward only for the close-up where arrivals are picked (causal: nothing shows before an arrival).
// Without a filter both are the same samples.
std::pair<std::shared_ptr<const std::vector<float>>, std::shared_ptr<const std::vector<float>>>
EchantillonsMontres(const std::vector<float>& brut, double pas, const PreReglageFiltre& reglage) {
    // The caller's samples are taken by const reference and centred in a copy: the raw vector
    // stays as it was read, so another filter can later start from it again.
    const auto moyenne = static_cast<float>(MoyenneTrace(brut));
    std::vector<float> centre(brut);
    for (float& v : centre)
        v -= moyenne;
    // A bound of zero or less means no bound on that side; with neither, only the mean has been
    // taken off.
    if (reglage.fBas <= 0 && reglage.fHaut <= 0) {
        auto memes = std::make_shared<const std::vector<float>>(std::move(centre));
        // Both results point to one vector, so an unfiltered record costs a single copy. For a day
        // at 100 Hz that is 8,640,000 samples of 4 bytes, about 35 MB.
        return {memes, memes};
    }
    // Made before the section's version, because the lines below overwrite `centre` with the
    // zero-phase result; done after them, this would filter samples already filtered once.
    auto pointage = std::make_shared<const std::vector<float>>(
        FiltrerPasseBandeCausal(centre, pas, reglage.fBas, reglage.fHaut));
    // The bounds choose the kind of filter. With fBas = 0.5 and fHaut = 2 it is a band-pass, with
    // 0 and 0.1 a low-pass, with 1 and 0 a high-pass; both at zero has already returned above.
    if (reglage.fBas > 0 && reglage.fHaut > 0)
        centre = FiltrerPasseBande(centre, pas, reglage.fBas, reglage.fHaut);
    else if (reglage.fHaut > 0)
        centre = FiltrerPasseBas(centre, pas, reglage.fHaut);
    else
        centre = FiltrerPasseHaut(centre, pas, reglage.fBas);
    return {std::make_shared<const std::vector<float>>(std::move(centre)), std::move(pointage)};
}

// The files read off the window's thread, with the progress box; nothing when « Annuler » was
// pressed (a file that blocks its reading is then left behind).
std::shared_ptr<std::vector<FichierSismo>> LireEnFond(QWidget* parent, const QStringList& chemins) {
    // One slot per path is made before the work starts, so the results stay in the order of the
    // paths. The vector is shared with the work, which holds its own pointer and its own copy of
    // the paths: if the work is left behind, what it writes to still exists.
    auto lus = std::make_shared<std::vector<FichierSismo>>(static_cast<std::size_t>(chemins.size()));
    const bool fini = TravaillerEnFondAbandonnable(
        parent, QStringLiteral("Lecture des enregistrements…"), [lus, chemins](Avancement& avancement) {
            // The stop is looked at between two files only; a file whose reading has begun is read
            // to its end or blocks there.
            for (qsizetype i = 0; i < chemins.size() && !avancement.arret; ++i) {
                (*lus)[static_cast<std::size_t>(i)] = LireFichierSismo(chemins[i]);
                // Progress in thousandths, counted in files and not in bytes: three files give
                // 333, 666, then 1000. With an empty list the loop does not run, so the division
                // by the size is not reached.
                avancement.pourMille = static_cast<int>(1000 * (i + 1) / chemins.size());
            }
        });
    // Work left behind may still be filling the vector, so after « Annuler » the caller gets a
    // null pointer and not a half-read list.
    return fini ? lus : nullptr;
}

} // namespace

// Builds the menu of the real records and adds one command to `Exporter`, which therefore has to
// be set before this runs. The filter entries lead to ChoisirFiltre; the two check boxes redraw,
// and the second also reads the records again.
void TFSismogrammes::CreerMenuEnregistrements(QMenuBar* barre) {
    Enregistrements = Nommer(barre->addMenu(QStringLiteral("E&nregistrements")), "Enregistrements");
    auto* ouvrir = Commande(this, Enregistrements, "OuvrirEnregistrements",
                            QStringLiteral("&Ouvrir des enregistrements…"),
                            &TFSismogrammes::OuvrirEnregistrementsClick, QKeySequence(Qt::CTRL | Qt::Key_O));
    ouvrir->setToolTip(QStringLiteral("Ouvre des sismogrammes réels d'un même séisme (SAC, miniSEED), avec "
                                      "si besoin les fichiers qui les situent "
                                      "(StationXML pour les stations, QuakeML pour le séisme)."));
    Enregistrements->addSeparator();
    QMenu* filtre = Enregistrements->addMenu(QStringLiteral("&Filtre"));
    filtre->setObjectName(QStringLiteral("MenuFiltre"));
    auto* groupe = new QActionGroup(this);
    const auto& reglages = PreReglagesFiltre();
    // The position in `filtres_` is the index of the preset, and ChoisirFiltre and
    // LireEnregistrements rely on it. Entry 0, checked at the start, is also the one that a
    // cancelled filtering goes back to.
    for (std::size_t i = 0; i < reglages.size(); ++i) {
        QAction* a = Cochable(filtre->addAction(QString::fromStdString(reglages[i].nom)));
        a->setObjectName(QStringLiteral("Filtre%1").arg(i));
        // The group is exclusive, as QActionGroup is by default: checking one entry unchecks the
        // one before, so the code elsewhere only has to check the new one.
        a->setActionGroup(groupe);
        a->setChecked(i == 0);
        // `triggered` and not `toggled`: setChecked called from the code sends only the latter, so
        // ChoisirFiltre can check its own entry without being called again.
        connect(a, &QAction::triggered, this, [this, i] { ChoisirFiltre(static_cast<int>(i)); });
        if (reglages[i].fBas > 0 || reglages[i].fHaut > 0)
            a->setToolTip(
                QStringLiteral("Sur la coupe, filtre à phase nulle ; dans le gros plan, où l'on pointe, "
                               "le même filtre dans le seul sens du temps (causal)."));
        filtres_.append(a);
    }
    // The two ways a filter is run, said in the menu itself.
    filtre->addSeparator();
    // A line of text in the form of a disabled action. It belongs neither to the group nor to
    // `filtres_`, so the indices of the presets are not shifted.
    QAction* sens = filtre->addAction(
        QStringLiteral("Coupe : phase nulle, pour les formes d'onde ; gros plan : causal, pour pointer"));
    sens->setObjectName(QStringLiteral("FiltreSens"));
    sens->setEnabled(false);
    // A QMenu does not show its actions' tooltips unless told to. The tip set on `menuAction` just
    // below belongs to the parent menu, which gets the same setting further down.
    filtre->setToolTipsVisible(true);
    filtre->menuAction()->setToolTip(QStringLiteral(
        "Filtre les enregistrements réels. Sur la coupe, il est appliqué dans les deux sens du temps (phase "
        "nulle) : les ondes gardent leur forme et leur place, mais une arrivée brusque fait osciller la "
        "trace avant elle, d'autant plus tôt que la bande est basse. Dans le gros plan, où l'on pointe, il "
        "est appliqué dans le seul sens du temps (causal) : rien d'une onde n'y paraît avant son arrivée, "
        "qui peut seulement sembler un peu plus tardive."));
    AmplitudeCommune = Cochable(Commande<TFSismogrammes>(this, Enregistrements, "AmplitudeCommune",
                                                         QStringLiteral("Même échelle pour tous"), nullptr));
    AmplitudeCommune->setToolTip(QStringLiteral(
        "Coché : une seule échelle pour tous les enregistrements (des appareils semblables) ; sinon chacun a "
        "la sienne, sa plus grande oscillation haute d'un écart entre deux stations."));
    // Only the heights change, not the samples: the records are not read or filtered again.
    connect(AmplitudeCommune, &QAction::toggled, this, [this] { MettreAJour(); });
    ToutesComposantes = Cochable(Commande<TFSismogrammes>(this, Enregistrements, "ToutesComposantes",
                                                          QStringLiteral("Toutes les composantes"), nullptr));
    ToutesComposantes->setToolTip(
        QStringLiteral("Montre aussi les composantes horizontales (sinon, seulement les verticales, Z)."));
    // The list of records shown changes here. The choice is dropped first, because
    // LireEnregistrements would otherwise look for the same record by its name and choose it
    // again.
    connect(ToutesComposantes, &QAction::toggled, this, [this] {
        donnees_.reelChoisi = -1;
        LireEnregistrements();
        MettreAJour();
    });
    Enregistrements->addSeparator();
    RetirerEnregistrement = Commande(this, Enregistrements, "RetirerEnregistrement",
                                     QStringLiteral("&Retirer l'enregistrement choisi"),
                                     &TFSismogrammes::RetirerEnregistrementClick);
    RetirerEnregistrements = Commande(this, Enregistrements, "RetirerEnregistrements",
                                      QStringLiteral("Retirer &tous les enregistrements"),
                                      &TFSismogrammes::RetirerEnregistrementsClick);
    Enregistrements->setToolTipsVisible(true);
    ExporterEnregistrementsCsv = Commande(this, Exporter, "ExporterEnregistrementsCsv",
                                          QStringLiteral("les enregistrements et leurs pointés (CSV)…"),
                                          &TFSismogrammes::ExporterEnregistrementsCsvClick);
    ExporterEnregistrementsCsv->setToolTip(QStringLiteral(
        "Enregistre la liste des enregistrements (station, distance, début) et les arrivées pointées."));
}

void TFSismogrammes::OuvrirEnregistrementsClick() {
    const QStringList chemins =
        DemanderFichiersOuvrir(this, QStringLiteral("Enregistrements et fichiers de stations ou de séisme "
                                                    "(*.sac *.SAC *.mseed *.miniseed *.msd *.xml *.XML);;"
                                                    "Tous les fichiers (*)"));
    if (!chemins.isEmpty())
        OuvrirEnregistrements(chemins);
}

// Sorts the files read into records, stations and earthquakes, settles on one earthquake, fills in
// what the records lack, asks the teacher for the rest, then hands the records to the lesson.
// Refusals and remarks are gathered on the way and shown at the end, so one bad file does not stop
// the others.
void TFSismogrammes::OuvrirEnregistrements(const QStringList& chemins) {
    if (!seance_ || chemins.isEmpty())
        return;
    // Read off the window's thread: a day of samples takes a moment.
    const auto lectures = LireEnFond(this, chemins);
    // Cancelled while reading: the lesson is left as it was, and no message is shown.
    if (!lectures)
        return;
    std::vector<FichierSismo>& lus = *lectures;
    std::vector<Enregistrement> enregistrements;
    std::vector<StationConnue> stations;
    std::vector<EvenementLu> evenements;
    QStringList refus;
    QString information;
    QStringList remarques; // what the StationXML and QuakeML files had that was left out, and why
    for (FichierSismo& lu : lus) {
        // The remarks are taken before the success of the reading is looked at, so a file that is
        // refused can still have its remarks shown.
        const QStringList notes = lu.stations     ? lu.stations->remarques
                                  : lu.evenements ? lu.evenements->remarques
                                                  : QStringList();
        // The arg with two arguments fills both places in one pass: a file name that itself holds
        // « %2 » is left as it is.
        for (const QString& r : notes)
            remarques << QStringLiteral("« %1 » : %2").arg(lu.nom, r);
        // A file counts as stations first, then as earthquakes, and only otherwise as records: for
        // the first two kinds the result of reading records is not looked at.
        if (lu.stations) {
            if (lu.stations->Reussie())
                stations.insert(stations.end(), lu.stations->stations.begin(), lu.stations->stations.end());
            else
                refus << QStringLiteral("« %1 » : %2").arg(lu.nom, lu.stations->erreur);
        } else if (lu.evenements) {
            if (lu.evenements->Reussie())
                evenements.insert(evenements.end(), lu.evenements->evenements.begin(),
                                  lu.evenements->evenements.end());
            else
                refus << QStringLiteral("« %1 » : %2").arg(lu.nom, lu.evenements->erreur);
        } else if (!lu.enregistrements.Reussie()) {
            refus << QStringLiteral("« %1 » : %2")
                         .arg(lu.nom, QString::fromStdString(lu.enregistrements.erreur));
        } else {
            for (Enregistrement& e : lu.enregistrements.enregistrements)
                enregistrements.push_back(std::move(e));
        }
    }
    // What the files did not say: the stations of StationXML files, then those of the records opened
    // with them or already in the lesson (a SAC file of a station places its miniSEED files), then the
    // stations remembered; the event of a QuakeML file (the one whose origin comes before the records,
    // nearest them, when it holds several), else the lesson's, else the one the records opened say.
    std::vector<Enregistrement> voisins = enregistrements;
    // The lesson's records are added to a copy of the list, used only to learn from:
    // `enregistrements` still holds nothing but the new ones, and the lesson is not given its own
    // records a second time.
    for (const EnregistrementPlace& e : seance_->Etat().releves.Enregistrements())
        voisins.push_back(e.enregistrement);
    const ConnuDesEnregistrements connu = ConnuDe(voisins);
    // Added at the end, as are the remembered stations below, so the list runs from the stations
    // read in these files to those merely remembered.
    stations.insert(stations.end(), connu.stations.begin(), connu.stations.end());
    const std::vector<StationConnue> memoire = StationsMemorisees();
    stations.insert(stations.end(), memoire.begin(), memoire.end());
    std::optional<Evenement> evenement;
    // The earthquakes of a QuakeML file are used only to place records opened with it: without
    // records there is no start time to choose by.
    if (!enregistrements.empty() && !evenements.empty()) {
        // The earliest start of all the records decides, so one earthquake serves the whole batch.
        // With records starting at 11:00 and 11:05, and origins at 10:00, 10:58 and 12:00, the one
        // at 10:58 is taken.
        InstantNs debut = enregistrements.front().debut;
        for (const Enregistrement& e : enregistrements)
            debut = std::min(debut, e.debut);
        std::vector<InstantNs> origines;
        for (const EvenementLu& e : evenements)
            origines.push_back(e.evenement.origine);
        if (const auto i = OrigineDesEnregistrements(origines, debut)) {
            const EvenementLu& pris = evenements[*i];
            evenement = pris.evenement;
            // A catalogue of several earthquakes (a main shock and its aftershocks): which one the
            // records are placed on is said.
            if (evenements.size() > 1) {
                // Months, days and times are padded to two digits, so that 7 reads « 07 ».
                const DateHeure d = DateHeureDepuisInstant(pris.evenement.origine);
                QString quoi = QStringLiteral("%1-%2-%3 à %4:%5:%6 UTC")
                                   .arg(d.annee)
                                   .arg(d.mois, 2, 10, QLatin1Char('0'))
                                   .arg(d.jour, 2, 10, QLatin1Char('0'))
                                   .arg(d.heure, 2, 10, QLatin1Char('0'))
                                   .arg(d.minute, 2, 10, QLatin1Char('0'))
                                   .arg(d.seconde, 2, 10, QLatin1Char('0'));
                // The magnitude is optional and the name may be empty: each is added only when the
                // file gives it.
                if (pris.magnitude)
                    quoi += QStringLiteral(", magnitude %1").arg(TexteNombre(*pris.magnitude, 1));
                if (!pris.evenement.nom.empty())
                    quoi += QStringLiteral(", %1").arg(QString::fromStdString(pris.evenement.nom));
                // The count is filled in first and `quoi` last: a marker such as « %2 » inside an
                // earthquake's name is then not mistaken for one of this message's own.
                information =
                    QStringLiteral("Les fichiers QuakeML décrivent %1 séismes : les enregistrements sont "
                                   "placés sur celui du %2, le dernier avant leur début.")
                        .arg(evenements.size())
                        .arg(quoi);
            }
        } else {
            // This refuses the earthquakes, not the records: those go on below with the lesson's
            // earthquake or the one they say themselves.
            refus << QStringLiteral(
                         "Aucun des %1 séismes des fichiers QuakeML n'a eu lieu avant le début des "
                         "enregistrements : ils n'ont pas servi.")
                         .arg(evenements.size());
        }
    }
    if (!evenement && seance_->Etat().releves.EvenementReleve())
        evenement = seance_->Etat().releves.EvenementReleve();
    if (!evenement)
        evenement = connu.evenement;
    // Records whose own file names another earthquake than the one they go on are refused before
    // the teacher is asked anything about them.
    if (evenement && (seance_->Etat().releves.EvenementReleve() || !evenements.empty()))
        for (const std::string& r : EcarterAutresSeismes(enregistrements, *evenement))
            refus << QString::fromStdString(r);
    // Giving up in the questions stops only the adding: the remarks and refusals gathered so far
    // are still shown below.
    bool abandon = false;
    // Tested here because every record may have been set aside just above, and there would then be
    // nothing to ask about.
    if (!enregistrements.empty()) {
        // Fills in what the stations and the earthquake can give and returns what is still
        // missing; the teacher is asked only when something is.
        const ManquesEnregistrements manques = CompleterEnregistrements(enregistrements, stations, evenement);
        if (!manques.Complets())
            abandon = !CompleterParLeProfesseur(this, enregistrements, manques, &refus);
    }
    // Tested again, since the questions to the teacher can add refusals and may leave no record to
    // give.
    if (!abandon && !enregistrements.empty()) {
        // The records are moved into the lesson, so the list must not be used after this line. The
        // text that comes back is empty when there is nothing to report, otherwise it is cut at
        // its line ends into separate refusals.
        const std::string raison = seance_->Etat().AjouterEnregistrements(std::move(enregistrements));
        if (!raison.empty())
            refus << QString::fromStdString(raison).split(u'\n', Qt::SkipEmptyParts);
    }
    // When the choice of an earthquake is already in the message, two line ends leave a blank line
    // between it and the remarks.
    if (!remarques.isEmpty())
        information += (information.isEmpty() ? QString() : QStringLiteral("\r\r")) +
                       QStringLiteral("Laissé de côté dans les fichiers de stations ou de séismes :\r") +
                       remarques.join(u'\r');
    if (!information.isEmpty())
        MessageInformation(this, information);
    if (!refus.isEmpty())
        MessageErreur(this,
                      QStringLiteral("Des fichiers n'ont pas pu être ouverts :\r%1").arg(refus.join(u'\r')));
}

// Unlike an opening by the pupil, this looks for no stations and asks nothing: the places and
// picks come from the lesson's own data. It works on a copy of that data, whose paths are made
// absolute from the lesson's folder.
void TFSismogrammes::RetablirEnregistrements(const DonneesSeance& donnees, const QString& dossier) {
    if (!seance_)
        return;
    const std::string base = dossier.toStdString();
    DonneesSeance lues = donnees;
    QStringList chemins;
    for (std::string& chemin : lues.enregistrements) {
        // `chemin` is a reference into the copy: the lesson thus receives, along with the records,
        // the same absolute paths that they were read from.
        chemin = CheminAbsolu(chemin, base);
        chemins << QString::fromStdString(chemin);
    }
    // After « Annuler » the lesson is given none of these records, not even those already read.
    const auto lectures = LireEnFond(this, chemins);
    if (!lectures)
        return;
    std::vector<FichierSismo>& lus = *lectures;
    std::vector<Enregistrement> enregistrements;
    QStringList refus;
    for (FichierSismo& lu : lus) {
        // Only records are expected here. A station or earthquake file found at one of these paths
        // is refused even if it was read well, and the message tells that case from a failed
        // reading.
        if (!lu.enregistrements.Reussie() || lu.stations || lu.evenements) {
            refus << QStringLiteral("« %1 » : %2")
                         .arg(lu.nom, lu.enregistrements.Reussie()
                                          ? QStringLiteral("ce n'est pas un enregistrement")
                                          : QString::fromStdString(lu.enregistrements.erreur));
            continue;
        }
        for (Enregistrement& e : lu.enregistrements.enregistrements)
            enregistrements.push_back(std::move(e));
    }
    // Called even when no file could be read: the lesson gets an empty list and can still say what
    // it lacks.
    const std::string manque = seance_->Etat().RetablirEnregistrements(std::move(enregistrements), lues);
    if (!manque.empty())
        refus << QString::fromStdString(manque).split(u'\n', Qt::SkipEmptyParts);
    if (!refus.isEmpty())
        MessageErreur(this,
                      QStringLiteral("Des enregistrements de la séance n'ont pas pu être rouverts :\r%1")
                          .arg(refus.join(u'\r')));
}

// One local file among the things dragged is enough. Without this acceptance Qt does not send the
// drop to the window.
void TFSismogrammes::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
}

// Addresses that are not local files are passed over. The paths are copied into the queued call,
// because the event and its data no longer exist when it runs.
void TFSismogrammes::dropEvent(QDropEvent* event) {
    QStringList chemins;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            chemins << url.toLocalFile();
    event->acceptProposedAction();
    // After the drop has returned to the desktop: the reading may ask questions.
    QMetaObject::invokeMethod(
        this, [this, chemins] { OuvrirEnregistrements(chemins); }, Qt::QueuedConnection);
}

// Fills `filtres_cache_` for the records to be shown that it lacks. It also returns true when it
// leaves light work undone, since LireEnregistrements then prepares those records itself; false
// means cancelled, with the cache untouched.
bool TFSismogrammes::FiltrerEnFond() {
    // A copy, because the work takes it along to its own thread and may outlive this call.
    const PreReglageFiltre reglage = PreReglagesFiltre()[static_cast<std::size_t>(filtre_)];
    // The pointer is tested so that this also works before the menu is built; only vertical
    // components count then.
    const bool toutes = ToutesComposantes && ToutesComposantes->isChecked();
    std::vector<std::pair<std::shared_ptr<const std::vector<float>>, double>> aFiltrer;
    std::size_t echantillons = 0;
    for (const EnregistrementPlace& e : seance_->Etat().releves.Enregistrements()) {
        // The conditions are those LireEnregistrements uses to skip a record, so nothing is
        // filtered that would not be shown. The cache is looked up by the address of the raw
        // samples.
        const auto& brut = e.enregistrement.echantillons;
        if ((toutes || e.enregistrement.Vertical()) && brut && !brut->empty() &&
            !filtres_cache_.count(brut.get())) {
            // The shared pointer keeps the samples alive even if the lesson drops the record
            // during the work, so the address used as a key below cannot meanwhile be given to
            // other samples.
            aFiltrer.emplace_back(brut, e.enregistrement.pas);
            echantillons += brut->size();
        }
    }
    // Without a filter only the mean is taken off: done here for ordinary records, off the window's
    // thread for long ones (a day at 100 Hz is a 35 MB copy, a tenth of a second).
    const bool sansFiltre = reglage.fBas <= 0 && reglage.fHaut <= 0;
    // The limit is on the total and holds only without a filter. Three records of 600,000 samples
    // (1.8 million) are done directly by the caller, four (2.4 million) go to the background; a
    // real filter goes there whatever the length.
    if (aFiltrer.empty() || (sansFiltre && echantillons < 2'000'000))
        return true;
    // The work holds the samples it filters: « Annuler » may leave it behind.
    auto filtres = std::make_shared<std::vector<EchantillonsFiltres>>(aFiltrer.size());
    // While this is set, a call to LireEnregistrements only notes that the records must be read
    // again: it neither starts a second filtering nor rebuilds the list.
    filtrage_ = true;
    const bool fini =
        TravaillerEnFondAbandonnable(this,
                                     sansFiltre ? QStringLiteral("Préparation des enregistrements…")
                                                : QStringLiteral("Filtrage des enregistrements…"),
                                     [aFiltrer, reglage, filtres](Avancement& a) {
                                         for (std::size_t i = 0; i < aFiltrer.size() && !a.arret; ++i) {
                                             const auto [montres, pointage] = EchantillonsMontres(
                                                 *aFiltrer[i].first, aFiltrer[i].second, reglage);
                                             (*filtres)[i] = {montres, pointage};
                                             a.pourMille = static_cast<int>(1000 * (i + 1) / aFiltrer.size());
                                         }
                                     });
    // Cleared before the result is looked at: if it stayed set after « Annuler », every later
    // LireEnregistrements would return without reading anything.
    filtrage_ = false;
    if (!fini)
        return false;
    // The work writes only to its own vector; the cache is filled here, on the window's thread,
    // once all is finished.
    for (std::size_t i = 0; i < aFiltrer.size(); ++i)
        filtres_cache_[aFiltrer[i].first.get()] = (*filtres)[i];
    return true;
}

// Rebuilds `donnees_.reels` and `indicesReels_` side by side from the lesson, and keeps the chosen
// record if it is still shown. It draws nothing: the callers in this file call MettreAJour after
// it.
void TFSismogrammes::LireEnregistrements() {
    // Called again while the filter runs (a change of the lesson meanwhile): the outer call reads
    // the records once more when it is done.
    if (filtrage_) {
        relire_ = true;
        return;
    }
    // A further turn costs little: what is already in the cache is not filtered again, only the
    // records that have come since.
    do {
        // Cleared before the filtering and not after, since it is during the filtering that a
        // change of the lesson sets it.
        relire_ = false;
        if (!FiltrerEnFond()) {
            // « Annuler »: the records are shown unfiltered, as the menu then says.
            filtre_ = 0;
            // This sends no `triggered`, so ChoisirFiltre is not called from here.
            filtres_[0]->setChecked(true);
            // Samples kept from the filter just given up would otherwise be shown as unfiltered.
            // The records are then prepared one by one in the loop below.
            filtres_cache_.clear();
        }
    } while (relire_);
    // The lesson is looked at only after the filtering: it may have changed during the wait, and a
    // reference to its records taken earlier might no longer hold.
    const Seance& s = seance_->Etat();
    const auto& places = s.releves.Enregistrements();
    // The choice is remembered by name because the indices change with the list. It has to be read
    // before the list is cleared; an index out of range counts as no choice.
    const QString choisi = donnees_.reelChoisi >= 0 && donnees_.reelChoisi < int(donnees_.reels.size())
                               ? donnees_.reels[std::size_t(donnees_.reelChoisi)].nom
                               : QString();
    donnees_.reels.clear();
    indicesReels_.clear();
    donnees_.reelChoisi = -1;
    const bool toutes = ToutesComposantes && ToutesComposantes->isChecked();
    const PreReglageFiltre& reglage = PreReglagesFiltre()[static_cast<std::size_t>(filtre_)];
    std::map<const void*, EchantillonsFiltres> cache;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const EnregistrementPlace& e = places[i];
        if (!toutes && !e.enregistrement.Vertical())
            continue;
        const auto& brut = e.enregistrement.echantillons;
        if (!brut || brut->empty())
            continue;
        // Both versions are held by shared pointers: the cache and the section use the same
        // samples without copying them.
        EchantillonsFiltres montre;
        if (const auto trouve = filtres_cache_.find(brut.get()); trouve != filtres_cache_.end()) {
            montre = trouve->second;
        } else { // no filter (the mean only), or a record that came while the others were filtered
            const auto [montres, pointage] = EchantillonsMontres(*brut, e.enregistrement.pas, reglage);
            montre = {montres, pointage};
        }
        cache[brut.get()] = montre;
        TraceReelleSection t;
        t.distance = e.distance;
        t.debut = e.debut;
        t.pas = e.enregistrement.pas;
        t.echantillons = montre.montres;
        t.echantillonsPointage = montre.pointage;
        t.nom = QString::fromStdString(e.enregistrement.Nom());
        t.notePosition = QString::fromStdString(e.enregistrement.notePosition);
        // The file's picks are instants, which become seconds after the earthquake's origin:
        // without an earthquake there is none to show. The difference is taken before the
        // conversion to double, which spares its precision: 412,500,000,000 ns after the origin
        // gives 412.5 s.
        if (s.releves.EvenementReleve())
            for (const PointeFichier& p : e.enregistrement.pointes)
                t.pointesFichier.emplace_back(
                    static_cast<double>(p.instant - s.releves.EvenementReleve()->origine) * 1e-9,
                    QString::fromStdString(p.etiquette));
        // The record is not in the list yet, so the present size is the index it is about to get.
        // If the name is no longer found, the choice stays at -1.
        if (t.nom == choisi)
            donnees_.reelChoisi = static_cast<int>(donnees_.reels.size());
        donnees_.reels.push_back(std::move(t));
        // With the lesson's records Z, N, E, Z and only the vertical ones shown, this holds 0 and
        // 3: the second trace on the section is the lesson's record 3.
        indicesReels_.push_back(i);
    }
    filtres_cache_ = std::move(cache); // the records gone take their filtered samples with them
    donnees_.pointesReelles = s.releves.Pointes();
    // An empty name stands for no filter, and TexteEnregistrementChoisi chooses its advice by it.
    donnees_.filtre = reglage.fBas > 0 || reglage.fHaut > 0 ? QString::fromStdString(reglage.nom) : QString();
}

// Needs the list made by LireEnregistrements and the time range of `repere_`, so both must be up
// to date before it runs.
void TFSismogrammes::EchellesEnregistrements() {
    // Each record's largest swing over the section's time, one unit high; or the largest of all.
    double commune = 0;
    for (TraceReelleSection& t : donnees_.reels) {
        // Measured on the samples the section shows, not on the causal ones, and only from 0 to
        // the end of the section's time: a large swing later on does not flatten the visible part.
        t.echelle = AmplitudeTrace(*t.echantillons, t.debut, t.pas, 0, repere_.TempsMax());
        commune = std::max(commune, t.echelle);
        // The model's times are taken only from a complete analysis; -1 marks their absence, and
        // the text under the close-up then leaves them out.
        if (analyse_ && analyse_->complete) {
            t.tempsModele = TempsPremierA(*analyse_, t.distance);
            t.familleModele = FamillePremierA(*analyse_, t.distance);
        } else {
            t.tempsModele = -1;
        }
    }
    // A second pass, since the common scale is known only when every record has been measured.
    // With swings of 200 and 50, a common scale gives 200 to both and the second stands a quarter
    // as high; otherwise each keeps its own.
    for (TraceReelleSection& t : donnees_.reels) {
        if (AmplitudeCommune && AmplitudeCommune->isChecked())
            t.echelle = commune;
        // Written this way round, the test catches NaN as well as zero: a flat trace gets a
        // positive scale.
        if (!(t.echelle > 0))
            t.echelle = 1;
    }
}

// To be called only when a record is chosen: the index is used without a check.
QString TFSismogrammes::TexteEnregistrementChoisi() const {
    const TraceReelleSection& t = donnees_.reels[static_cast<std::size_t>(donnees_.reelChoisi)];
    const auto secondes = [](double s) { return TexteNombre(s, 1) + QStringLiteral("\u00A0s"); };
    QString texte = QStringLiteral("%1, à %2° de l'épicentre").arg(t.nom, TexteNombre(t.distance, 1));
    if (!t.notePosition.isEmpty())
        texte += QStringLiteral(" (%1)").arg(t.notePosition);
    QStringList attendus;
    if (t.tempsModele >= 0)
        attendus << QStringLiteral("première onde du modèle à %1").arg(secondes(t.tempsModele));
    // iasp91's time is added only if its first arrivals are loaded and one exists at this
    // distance; a negative time means there is none.
    if (donnees_.reelle && !donnees_.reelle->tempsPremier.empty()) {
        const double iasp91 = TempsPremierA(*donnees_.reelle, t.distance);
        if (iasp91 >= 0)
            attendus << QStringLiteral("iasp91 à %1 (foyer en surface)").arg(secondes(iasp91));
    }
    if (!attendus.isEmpty())
        texte += QStringLiteral(" : ") + attendus.join(QStringLiteral(" ; "));
    texte += QLatin1Char('.');
    // The file's picks: those within the record are its arrivals; a file may also note waves that it
    // does not hold.
    QStringList fichier, avant, apres;
    // Each pick goes into one of three lists by its place in the record. For a record from 300 s
    // to 900 s, a pick at 250 s comes before the start, one at 412 s within, one at 950 s after
    // the end.
    for (const auto& [temps, etiquette] : t.pointesFichier) {
        const QString pointe = QStringLiteral("%1 à %2").arg(
            etiquette.isEmpty() ? QStringLiteral("?") : etiquette, secondes(temps));
        switch (PlaceDansEnregistrement(temps, t.debut, t.Fin())) {
        case PlacePointeFichier::Dedans:
            fichier << pointe;
            break;
        case PlacePointeFichier::AvantLeDebut:
            avant << pointe;
            break;
        case PlacePointeFichier::ApresLaFin:
            apres << pointe;
            break;
        }
    }
    // The texts are compared, not the times: two picks of the same name at 412.51 s and 412.54 s
    // both read 412.5 s and are shown once.
    for (QStringList* liste : {&fichier, &avant, &apres})
        liste->removeDuplicates();
    if (!fichier.isEmpty())
        texte += QStringLiteral(" Noté dans le fichier : %1.").arg(fichier.join(QStringLiteral(" ; ")));
    if (!avant.isEmpty())
        texte += QStringLiteral(" Noté dans le fichier, avant le début de l'enregistrement (%1) : %2.")
                     .arg(secondes(t.debut), avant.join(QStringLiteral(" ; ")));
    if (!apres.isEmpty())
        texte += QStringLiteral(" Noté dans le fichier, après la fin de l'enregistrement (%1) : %2.")
                     .arg(secondes(t.Fin()), apres.join(QStringLiteral(" ; ")));
    // The pupil's picks are found by the record's name, which is what PointerEnregistrement stored
    // as their station.
    QStringList vos;
    for (const PointeReelle& p : donnees_.pointesReelles)
        if (QString::fromStdString(p.station) == t.nom)
            vos << QStringLiteral("%1 à %2").arg(QString::fromStdString(p.phase), secondes(p.temps));
    if (!vos.isEmpty())
        texte += QStringLiteral(" Vos pointés : %1.").arg(vos.join(QStringLiteral(" ; ")));
    // Where to point, on the trace the close-up shows.
    if (donnees_.filtre.isEmpty())
        return texte +
               QStringLiteral(" Dans le gros plan, trace brute : pointez le premier mouvement de l'onde "
                              "(Ctrl+clic ; la molette zoome).");
    return texte +
           QStringLiteral(" Dans le gros plan, filtré dans le seul sens du temps (filtre causal), rien "
                          "d'une onde ne paraît avant son arrivée : pointez son premier mouvement "
                          "(Ctrl+clic ; la molette zoome). Sur la coupe, le filtre à phase nulle peut "
                          "faire osciller la trace avant une arrivée.");
}

// An index out of range chooses none. Choosing a record takes the close-up from the station shown
// there, if there is one.
void TFSismogrammes::ChoisirEnregistrement(int i) {
    if (i < -1 || i >= static_cast<int>(donnees_.reels.size()))
        i = -1;
    // Choosing the same record again does nothing, unless a station is chosen as well: that one
    // must still be let go.
    if (i == donnees_.reelChoisi && (i < 0 || choisie_ < 0))
        return;
    donnees_.reelChoisi = i;
    // Two equal bounds mean the whole stretch of the record: a zoom made on one record does not
    // carry over to the next.
    donnees_.zoomDebut = donnees_.zoomFin = 0;
    if (i >= 0 && choisie_ >= 0) {
        // Changed before the signal goes out, so that whoever receives it and asks
        // StationChoisie() already gets -1.
        choisie_ = -1;
        emit stationChoisie(-1);
    }
    MettreAJour();
}

void TFSismogrammes::ChoisirFiltre(int i) {
    if (i < 0 || i >= static_cast<int>(PreReglagesFiltre().size()) || i == filtre_)
        return;
    // Set before the records are read, since the filtering takes its preset from it. If the
    // filtering is cancelled, LireEnregistrements puts it back to 0 and checks that entry instead.
    filtre_ = i;
    filtres_[i]->setChecked(true);
    // The cache knows samples by their raw data and not by their filter: left full, it would give
    // back those of the filter before.
    filtres_cache_.clear();
    LireEnregistrements();
    MettreAJour();
}

// A factor below 1 narrows the stretch, above 1 widens it, and `autour` keeps its place on the
// screen. From 400–500 s, around 420 s with a factor of 0.5, a is 410 and b is 460: 420 s is still
// one fifth of the way across.
void TFSismogrammes::ZoomGrosPlan(double facteur, double autour) {
    const double debut = grosPlan_.Debut(), fin = grosPlan_.Fin();
    double a = autour - (autour - debut) * facteur;
    double b = autour + (fin - autour) * facteur;
    if (b - a < 5) // a few periods of the fastest wave still show
        return;
    // The start is held at the earthquake's origin, while the end has no limit here. From 30–130
    // s, around 50 s with a factor of 3, a would be -10 and becomes 0, and b is 290.
    donnees_.zoomDebut = std::max(0.0, a);
    donnees_.zoomFin = b;
    MettreAJour();
}

void TFSismogrammes::PointerEnregistrement(int i, double temps) {
    if (!seance_ || i < 0 || i >= static_cast<int>(donnees_.reels.size()))
        return;
    const TraceReelleSection& t = donnees_.reels[static_cast<std::size_t>(i)];
    // The box's own names of the model's waves become the phases seismologists write; a name the
    // pupil typed stays as it is.
    QString phase = OndePointee->currentText().trimmed();
    // findText gives -1 for a text that is not in the list, and by default it matches the whole
    // text and its case. Row 0 becomes S or P after the wave traced, row 1 PKP; anything else is
    // kept as written, less the spaces around it.
    const int i0 = OndePointee->findText(phase);
    if (i0 == 0)
        phase = donnees_.onde == TypeOnde::S ? QStringLiteral("S") : QStringLiteral("P");
    else if (i0 == 1)
        phase = QStringLiteral("PKP");
    PointeReelle p;
    p.station = t.nom.toStdString();
    p.distance = t.distance;
    p.temps = temps;
    p.phase = phase.toStdString();
    // The pick holds its own copies, and `t` is not used after this call: a change of the lesson
    // may have the list of records rebuilt.
    seance_->Etat().AjouterPointeReelle(p);
}

// The chosen index counts the records shown; `indicesReels_` turns it into the lesson's own, which
// differs as soon as a horizontal component is hidden.
void TFSismogrammes::RetirerEnregistrementClick() {
    if (seance_ && donnees_.reelChoisi >= 0 && donnees_.reelChoisi < static_cast<int>(indicesReels_.size()))
        seance_->Etat().RetirerEnregistrement(indicesReels_[static_cast<std::size_t>(donnees_.reelChoisi)]);
}

void TFSismogrammes::RetirerEnregistrementsClick() {
    if (seance_)
        seance_->Etat().ViderEnregistrements();
}

// The lesson's records are written, not the list on the section: hidden components are included,
// and the filter in use plays no part.
void TFSismogrammes::ExporterEnregistrementsCsvClick() {
    if (!seance_ || seance_->Etat().releves.Vide())
        return;
    const QString chemin =
        DemanderFichierSauver(this, QStringLiteral("Fichier CSV (*.csv)"), QStringLiteral(".csv"));
    if (chemin.isEmpty())
        return;
    const std::string texte = TexteEnregistrementsCsv(seance_->Etat().releves);
    // The length is given, so the text is taken whole and not up to a first null byte.
    EcrireFichierAtomique(this, chemin, QByteArray(texte.data(), static_cast<qsizetype>(texte.size())),
                          QStringLiteral("Les enregistrements n'ont pas pu être enregistrés"));
}

} // namespace sondavel
