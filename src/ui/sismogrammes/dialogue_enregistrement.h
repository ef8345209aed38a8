#pragma once

#include "core/enregistrements/completer.h"
#include "core/enregistrements/enregistrement.h"

#include <QDialog>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace sondavel {

// « Où et quand ? »: a small modal box asking the teacher what a record's file does not say, the
// earthquake (date and time of origin in UTC, epicentre, depth) and the station's place. The texts
// are read by the core (LireEvenementSaisi, LirePositionSaisie); a refusal is said in a message and
// the cursor goes to its field. A station's place is pre-filled from the ones typed before, and
// remembered when the box is accepted.
class DialogueEnregistrement : public QDialog {
    Q_OBJECT

public:
    struct Demande {
        bool evenement = false;                    // ask for the earthquake
        std::optional<Evenement> evenementPropose; // its fields' first texts
        bool station = false;                      // ask for the station's place
        std::string reseau;                        // the station's codes, shown and remembered
        std::string nomStation;
        int rang = 0;   // this station's place among those that lack a position (from 1)...
        int nombre = 0; // ...and how many lack one: with several, the box says so and can skip them
    };

    explicit DialogueEnregistrement(const Demande& demande, QWidget* parent = nullptr);

    // What was accepted: the earthquake and the station's place asked for (nothing before OK).
    const std::optional<Evenement>& evenement() const { return evenement_; }
    const std::optional<PositionStation>& position() const { return position_; }
    // « Passer cette station » (1) or « Passer les N stations » (2) was chosen; 0 otherwise. The
    // earthquake asked with it was taken all the same.
    int passer() const { return passer_; }

    void accept() override;

private:
    QLineEdit* Champ(const char* nom, const QString& exemple);
    // Reads the fields asked for (the station's place unless it is skipped) and closes the box.
    void Valider(int passer);

    Demande demande_;
    QLineEdit* date_ = nullptr;
    QLineEdit* heure_ = nullptr;
    QLineEdit* latitudeSeisme_ = nullptr;
    QLineEdit* longitudeSeisme_ = nullptr;
    QLineEdit* profondeur_ = nullptr;
    QLineEdit* latitudeStation_ = nullptr;
    QLineEdit* longitudeStation_ = nullptr;
    QLineEdit* altitudeStation_ = nullptr;
    std::optional<Evenement> evenement_;
    std::optional<PositionStation> position_;
    int passer_ = 0;
};

// Asks the teacher, one box after another, for what CompleterEnregistrements left missing: the
// earthquake once (with the first station lacking a place), then each other station lacking one
// (once per station, whatever its number of channels). The answers go into the records that lack
// them. A station the teacher skips (one, or all those left) takes its records out of
// `enregistrements`; `passees` (when given) then gets one French sentence saying which. False when
// the teacher cancels a box (the records keep what the boxes before gave them).
bool CompleterParLeProfesseur(QWidget* parent, std::vector<Enregistrement>& enregistrements,
                              const ManquesEnregistrements& manques, QStringList* passees = nullptr);

} // namespace sondavel
