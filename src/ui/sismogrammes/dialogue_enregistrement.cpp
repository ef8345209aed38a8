/*
 * Builds the modal box that asks for an earthquake and a station's place, and runs it in turn for
 * a set of records. The constructor creates only the groups that the Demande asks for, and the
 * fields of a group left out stay null. OK and the skip buttons all lead to Valider, which passes
 * the texts to the core's readers and stores its results just before closing.
 * CompleterParLeProfesseur lists the stations without a position, copies each accepted box's
 * answers into the records, and removes the records of skipped stations after its loop.
 */
#include "ui/sismogrammes/dialogue_enregistrement.h"

#include "core/enregistrements/instants.h"
#include "core/enregistrements/saisie_enregistrement.h"
#include "donnees/memoire_stations.h"
#include "ui/common/dialogues.h"
#include "ui/common/format_qt.h"
#include "ui/common/kit_fenetre.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sondavel {

namespace {

// A null field, one whose group was not built, reads as an empty text instead of being
// dereferenced.
std::string Texte(const QLineEdit* champ) {
    return champ ? champ->text().toStdString() : std::string();
}

// Zero-padded to fixed widths: 11 March 2011 gives « 11/03/2011 », the form shown as the date
// field's example.
QString TexteDate(const DateHeure& d) {
    return QStringLiteral("%1/%2/%3")
        .arg(d.jour, 2, 10, QLatin1Char('0'))
        .arg(d.mois, 2, 10, QLatin1Char('0'))
        .arg(d.annee, 4, 10, QLatin1Char('0'));
}

// « 05:46:23,70 »: hundredths at least, more digits when the instant has them.
QString TexteHeure(const DateHeure& d) {
    // Padding to nine digits keeps the leading zeros of the fraction: 50 000 000 ns is « 050000000
    // », thus « 05 » once trimmed, and not « 5 ».
    QString fraction = QStringLiteral("%1").arg(d.nanosecondes, 9, 10, QLatin1Char('0'));
    // Trailing zeros go, down to two digits: « 700000000 » becomes « 70 », « 123400000 » becomes «
    // 1234 », and a whole second keeps « 00 ».
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return QStringLiteral("%1:%2:%3%4%5")
        .arg(d.heure, 2, 10, QLatin1Char('0'))
        .arg(d.minute, 2, 10, QLatin1Char('0'))
        .arg(d.seconde, 2, 10, QLatin1Char('0'))
        .arg(SeparateurDecimal(), fraction);
}

} // namespace

// The example is a placeholder and not a value: a field the teacher leaves untouched still reads
// as empty.
QLineEdit* DialogueEnregistrement::Champ(const char* nom, const QString& exemple) {
    auto* champ = Nommer(new QLineEdit(this), nom);
    champ->setPlaceholderText(exemple);
    champ->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 24);
    return champ;
}

// The Demande is copied because Valider needs its flags and the station's codes long after this
// constructor has returned.
DialogueEnregistrement::DialogueEnregistrement(const Demande& demande, QWidget* parent)
    : QDialog(parent), demande_(demande) {
    setWindowTitle(QStringLiteral("Séisme et station"));
    setModal(true);
    auto* colonne = new QVBoxLayout(this);
    auto* titre = Nommer(new QLabel(QStringLiteral("Où et quand ?"), this), "Titre");
    QFont gras = titre->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.2);
    titre->setFont(gras);
    colonne->addWidget(titre);

    // Examples written with the user's decimal separator.
    const auto Decimal = [sep = SeparateurDecimal()](const char* entier, const char* fraction) {
        // The second part may carry words after the digits: with a comma as separator, ("38",
        // "3215 ou ") gives « 38,3215 ou ».
        return QString::fromLatin1(entier) + sep + QString::fromUtf8(fraction);
    };
    if (demande.evenement) {
        auto* explication = new QLabel(QStringLiteral("Le fichier ne dit pas quel séisme il a enregistré : "
                                                      "un catalogue de séismes donne son heure d'origine "
                                                      "et son foyer."),
                                       this);
        explication->setWordWrap(true);
        colonne->addWidget(explication);
        auto* groupe = Nommer(new QGroupBox(QStringLiteral("Séisme"), this), "GroupeSeisme");
        auto* formulaire = new QFormLayout(groupe);
        date_ = Champ("DateOrigine", QStringLiteral("11/03/2011"));
        heure_ = Champ("HeureOrigine", Decimal("05:46:23", "70"));
        latitudeSeisme_ = Champ("LatitudeSeisme", Decimal("38", "3215 ou ") + Decimal("38", "3215 N"));
        longitudeSeisme_ = Champ("LongitudeSeisme", Decimal("142", "3693 ou ") + Decimal("142", "3693 E"));
        profondeur_ = Champ("Profondeur", Decimal("24", "4"));
        formulaire->addRow(QStringLiteral("Date d'origine (UTC) :"), date_);
        formulaire->addRow(QStringLiteral("Heure d'origine (UTC) :"), heure_);
        formulaire->addRow(QStringLiteral("Latitude de l'épicentre (°) :"), latitudeSeisme_);
        formulaire->addRow(QStringLiteral("Longitude de l'épicentre (°) :"), longitudeSeisme_);
        formulaire->addRow(QStringLiteral("Profondeur du foyer (km) :"), profondeur_);
        colonne->addWidget(groupe);
        // A proposed earthquake only fills the fields. Valider reads them back as it reads typed
        // text, so what is accepted is what the fields show, with any change the teacher made.
        if (demande.evenementPropose) {
            const Evenement& e = *demande.evenementPropose;
            const DateHeure d = DateHeureDepuisInstant(e.origine);
            date_->setText(TexteDate(d));
            heure_->setText(TexteHeure(d));
            latitudeSeisme_->setText(TexteNombre(e.latitude, 6));
            longitudeSeisme_->setText(TexteNombre(e.longitude, 6));
            profondeur_->setText(TexteNombre(e.profondeurKm, 3));
        }
    }
    if (demande.station) {
        const QString nom = CleStation(demande.reseau, demande.nomStation);
        auto* groupe = Nommer(new QGroupBox(QStringLiteral("Station %1").arg(nom), this), "GroupeStation");
        auto* formulaire = new QFormLayout(groupe);
        latitudeStation_ = Champ("LatitudeStation", Decimal("51", "6807"));
        longitudeStation_ = Champ("LongitudeStation", Decimal("103", "6438"));
        altitudeStation_ = Champ("AltitudeStation", QStringLiteral("579"));
        formulaire->addRow(QStringLiteral("Latitude (°) :"), latitudeStation_);
        formulaire->addRow(QStringLiteral("Longitude (°) :"), longitudeStation_);
        formulaire->addRow(QStringLiteral("Altitude (m) :"), altitudeStation_);
        // A place typed before for the same network and station codes fills the fields; otherwise
        // they stay empty and the note says where to find it.
        const std::optional<PositionStation> connue = StationMemorisee(demande.reseau, demande.nomStation);
        auto* note = TexteBrut(Nommer(new QLabel(groupe), "NoteStation"));
        note->setWordWrap(true);
        if (demande.nombre > 1) {
            auto* combien = TexteBrut(Nommer(new QLabel(groupe), "NombreStations"));
            combien->setWordWrap(true);
            combien->setText(
                QStringLiteral("Station %1 sur %2 dont les fichiers ne disent pas la position. Le "
                               "fichier StationXML que le centre de données donne avec les "
                               "enregistrements les situe toutes : ouvrez-le avec eux.")
                    .arg(demande.rang)
                    .arg(demande.nombre));
            formulaire->addRow(combien);
        }
        if (connue) {
            latitudeStation_->setText(TexteNombre(connue->latitude, 6));
            longitudeStation_->setText(TexteNombre(connue->longitude, 6));
            altitudeStation_->setText(TexteNombre(connue->altitude, 1));
            note->setText(QStringLiteral("Coordonnées déjà saisies pour cette station : vérifiez-les."));
        } else {
            note->setText(QStringLiteral("Le fichier ne dit pas où se trouve la station : la liste des "
                                         "stations de son réseau le donne."));
        }
        formulaire->addRow(note);
        colonne->addWidget(groupe);
    }
    auto* aide = new QLabel(QStringLiteral("Latitude nord et longitude est positives (ou suivies de N, S, E, "
                                           "O). Virgule ou point pour les décimales."),
                            this);
    aide->setWordWrap(true);
    colonne->addWidget(aide);

    // The captions are set by hand below, since Qt's own depend on the translations that are
    // loaded.
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    Nommer(boutons->button(QDialogButtonBox::Ok), "OK");
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    Nommer(boutons->button(QDialogButtonBox::Cancel), "Annuler");
    // An ActionRole button emits neither accepted nor rejected, so the skip buttons would leave
    // the box open without their own connections to Valider.
    if (demande.station && demande.nombre > 1) {
        // Its records are left out; the others go on.
        auto* une =
            Nommer(boutons->addButton(QStringLiteral("Passer cette station"), QDialogButtonBox::ActionRole),
                   "PasserStation");
        connect(une, &QPushButton::clicked, this, [this] { Valider(1); });
        // At the last station « all those left » would mean this one alone, so the single skip is
        // enough. The count includes the current station: at rank 3 of 5, it is 5 - 3 + 1 = 3.
        if (demande.rang < demande.nombre) {
            auto* toutes = Nommer(
                boutons->addButton(
                    QStringLiteral("Passer les %1 stations restantes").arg(demande.nombre - demande.rang + 1),
                    QDialogButtonBox::ActionRole),
                "PasserToutes");
            connect(toutes, &QPushButton::clicked, this, [this] { Valider(2); });
        }
    }
    connect(boutons, &QDialogButtonBox::accepted, this, &DialogueEnregistrement::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &DialogueEnregistrement::reject);
    colonne->addWidget(boutons);
    // The box keeps the size its layout asks for, and the user cannot resize it.
    colonne->setSizeConstraint(QLayout::SetFixedSize);
}

// Overridden so that OK reads the fields before anything closes; the box stays open when a text is
// refused.
void DialogueEnregistrement::accept() {
    Valider(0);
}

// `passer` is 0 for OK, 1 to skip this station, 2 to skip it and those after it. Any refusal
// returns before the results are stored, so evenement_, position_ and passer_ keep their former
// values.
void DialogueEnregistrement::Valider(int passer) {
    // The table is indexed by the value of ChampSaisie, so its order must follow that enumeration;
    // index 0 stands for no field.
    const auto refuser = [&](const std::string& erreur, ChampSaisie champ) {
        QLineEdit* champs[] = {nullptr,          date_,       heure_,           latitudeSeisme_,
                               longitudeSeisme_, profondeur_, latitudeStation_, longitudeStation_,
                               altitudeStation_};
        MessageErreur(this, QString::fromStdString(erreur));
        // For the null entry, or a field that was not built, the message alone is shown. Otherwise
        // the whole text is selected, so that typing replaces it.
        if (QLineEdit* c = champs[static_cast<int>(champ)]) {
            c->setFocus();
            c->selectAll();
        }
    };
    std::optional<Evenement> evenement;
    std::optional<PositionStation> position;
    // Read even when the station is skipped, since the earthquake serves the other records too. A
    // wrong date therefore also holds back « Passer cette station ».
    if (demande_.evenement) {
        const SaisieEvenement s = LireEvenementSaisi({Texte(date_), Texte(heure_), Texte(latitudeSeisme_),
                                                      Texte(longitudeSeisme_), Texte(profondeur_)});
        if (!s.Reussie())
            return refuser(s.erreur, s.champ);
        evenement = s.evenement;
    }
    // When the station is skipped its fields are not read at all, whatever they contain, and
    // `position` stays empty.
    if (demande_.station && passer == 0) {
        const SaisiePosition s =
            LirePositionSaisie({Texte(latitudeStation_), Texte(longitudeStation_), Texte(altitudeStation_)});
        if (!s.Reussie())
            return refuser(s.erreur, s.champ);
        position = s.position;
        // Reached only after the earthquake, if asked for, was read without error: a box that is
        // refused remembers no place.
        MemoriserStation(demande_.reseau, demande_.nomStation, *position);
    }
    evenement_ = evenement;
    position_ = position;
    passer_ = passer;
    // The base class's accept, named in full: the override would call Valider again without end.
    QDialog::accept();
}

// The indices in `manques` must refer to `enregistrements` as it stands on entry. Nothing is
// erased before the end of the loop, because aDemander keeps such indices; at() throws on one out
// of range.
bool CompleterParLeProfesseur(QWidget* parent, std::vector<Enregistrement>& enregistrements,
                              const ManquesEnregistrements& manques, QStringList* passees) {
    // The stations to ask for, once each, in the records' order.
    std::vector<std::size_t> aDemander;
    // Parallel to aDemander: cles[n] is the key of the station whose first record is aDemander[n].
    std::vector<QString> cles;
    for (const std::size_t i : manques.sansPosition) {
        const Enregistrement& e = enregistrements.at(i);
        const QString cle = CleStation(e.reseau, e.station);
        // Three channels of one station share a key and give a single entry; a record that has a
        // position by now is passed over.
        if (!e.position && std::find(cles.begin(), cles.end(), cle) == cles.end()) {
            cles.push_back(cle);
            aDemander.push_back(i);
        }
    }
    bool evenementDemande = manques.sansEvenement;
    std::vector<QString> sautees;
    bool toutSauter = false;
    // One turn more than there are stations. With none, the turn n = 0 asks for the earthquake
    // alone; with two, n = 0 asks for it along with the first station, and n = 2 finds nothing
    // left to ask.
    for (std::size_t n = 0; n <= aDemander.size(); ++n) {
        DialogueEnregistrement::Demande demande;
        demande.evenement = evenementDemande;
        if (n < aDemander.size()) {
            // Set only after an accepted box, which has already settled the earthquake, so no
            // question is lost by going on without a box.
            if (toutSauter) {
                sautees.push_back(cles[n]);
                continue;
            }
            const Enregistrement& e = enregistrements.at(aDemander[n]);
            demande.station = true;
            demande.reseau = e.reseau;
            demande.nomStation = e.station;
            demande.rang = static_cast<int>(n + 1);
            demande.nombre = static_cast<int>(aDemander.size());
        }
        if (!demande.evenement && !demande.station)
            continue;
        DialogueEnregistrement dialogue(demande, parent);
        // Leaves before the erasure below: after a cancel, even the records of stations already
        // skipped are still in the vector.
        if (dialogue.exec() != QDialog::Accepted)
            return false;
        // The skip buttons exist only in a box that asks for a station, so n is a valid index of
        // `cles` here.
        if (dialogue.passer() != 0) {
            sautees.push_back(cles[n]);
            toutSauter = dialogue.passer() == 2;
        }
        // Goes through all the records and not only those listed in `manques`. A value already
        // there is not overwritten, and the comparison of keys reaches every channel of the
        // station.
        for (Enregistrement& e : enregistrements) {
            if (dialogue.evenement() && !e.evenement)
                e.evenement = dialogue.evenement();
            if (dialogue.position() && !e.position &&
                CleStation(e.reseau, e.station) == CleStation(demande.reseau, demande.nomStation))
                e.position = dialogue.position();
        }
        evenementDemande = false;
    }
    if (!sautees.empty()) {
        // The key alone is not enough: a record of a skipped station that has its own position
        // stays.
        std::erase_if(enregistrements, [&](const Enregistrement& e) {
            return !e.position && std::find(sautees.begin(), sautees.end(),
                                            CleStation(e.reseau, e.station)) != sautees.end();
        });
        // At most ten names are written: for twelve skipped stations, ten names then « et 2 autres
        // ».
        if (passees) {
            QStringList noms(sautees.begin(),
                             sautees.begin() + std::min<std::ptrdiff_t>(10, std::ssize(sautees)));
            QString liste = noms.join(QStringLiteral(", "));
            if (sautees.size() > 10)
                liste += QStringLiteral(" et %1 autres").arg(sautees.size() - 10);
            *passees << QStringLiteral(
                            "Stations passées, sans position, et leurs enregistrements laissés de côté : "
                            "%1.")
                            .arg(liste);
        }
    }
    // Also true when every station was skipped, so the caller may get back an empty vector.
    return true;
}

} // namespace sondavel
