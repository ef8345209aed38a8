#pragma once

#include "core/enregistrements/releves.h"
#include "core/modele/analyse_modele.h"
#include "core/sismogrammes/repere_section.h"

#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace sondavel {

struct DonneesSection;

// A real record as the section draws it: where, its samples as shown (filtered, its mean taken off),
// the amplitude that is one unit of the section high, the model's first arrival at its distance.
struct TraceReelleSection {
    double distance = 0; // degrees
    double debut = 0;    // s of the first sample after the origin
    double pas = 0;      // s
    // As the section shows it: filtered both ways in time (zero phase), the waves' shapes and places
    // kept, though a sharp arrival rings a little before it comes.
    std::shared_ptr<const std::vector<float>> echantillons;
    // As the close-up shows it, where arrivals are picked: the same band filtered forward in time only
    // (causal), so that nothing shows before an arrival; the same samples without a filter. Null: the
    // section's.
    std::shared_ptr<const std::vector<float>> echantillonsPointage;
    double echelle = 1; // amplitude drawn one unit high (before the section's amplification)
    QString nom;        // « II.TLY.BHZ »
    // Why the station's position may not be the record's (remembered, or another period's); empty
    // when the file or a StationXML entry of its date gave it.
    QString notePosition;
    double tempsModele = -1;
    FamilleOnde familleModele = FamilleOnde::Aucune;
    // The pointes the file itself holds (an observatory's), seconds after the origin, within the record
    // or not (PlaceDansEnregistrement).
    std::vector<std::pair<double, QString>> pointesFichier;

    // Seconds after the origin of its last sample.
    double Fin() const;
};

// Over the section: each record at its distance, one unit of the section high for its `echelle` (times
// the section's amplification, clipped as the model's pulses are), the model's first arrival marked on
// it in the colour of its family, its name at the right. `modele` may be null (no trace yet).
void DessinerEnregistrementsSection(QPainter& p, const RepereSection& r, const DonneesSection& donnees,
                                    const AnalyseModele* modele);

// The close-up's stretch for the chosen record: `debut..fin` when the pupil zoomed (fin > debut),
// else from a minute before the model's or iasp91's first arrival there to four minutes after, within
// the record.
RepereGrosPlan CadreGrosPlanReel(const DonneesSection& donnees, const RepereSection& section, double debut,
                                 double fin);

// The chosen record large in the close-up, as it is picked (echantillonsPointage): its own scale (its
// largest swing in the stretch one unit), the model's and iasp91's first arrivals, the file's picks
// that lie within the record, the pupils', and what to point (its first motion) on which trace.
void DessinerGrosPlanReel(QPainter& p, const RepereGrosPlan& r, const DonneesSection& donnees, int largeur);

// Where the record nearest row y is (-1: none within half a default station spacing).
int EnregistrementSous(const DonneesSection& donnees, const RepereSection& r, double y);

} // namespace sondavel
