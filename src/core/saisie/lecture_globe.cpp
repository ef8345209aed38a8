/*
 * Works out the repaint rate of a ray trace and words the French messages shown around the globe.
 * The messages set the drawn rays, which are few, against the model's own first arrivals, so a
 * degree may have one without the other. Nothing is kept between calls.
 */
#include "core/saisie/lecture_globe.h"

#include "core/modele/arrondi.h"

#include <algorithm>
#include <climits>

namespace sondavel {

int CalculerCadence(long long vitTrace, int nbTraces) {
    // The tenth is rounded before the product: 201 rays at a vitTrace of 3 give 20 x 3 = 60 rays
    // per repaint. With 4 rays the tenth rounds to 0, and the fallback of 10 applies.
    const long long cadence = vitTrace * ArrondiPair(nbTraces / 10.0);
    if (cadence <= 0 || cadence > INT_MAX)
        return 10;
    return static_cast<int>(cadence);
}

namespace {
std::string Revenus(int arrives, int total) {
    return arrives <= 0 ? "aucun des " + std::to_string(total) + " rais n'était revenu"
           : arrives == 1
               ? "1 rai sur " + std::to_string(total) + " était revenu"
               : std::to_string(arrives) + " rais sur " + std::to_string(total) + " étaient revenus";
}
} // namespace

std::string LectureDuModele(const std::vector<double>& tempsPremier, const std::vector<int>& tempsTraces,
                            int degre, int nbTraces) {
    if (degre < 0 || degre >= static_cast<int>(tempsPremier.size()))
        return {};
    // A model time of 0 counts as an arrival, since only negative values mean none, whereas a
    // drawn ray needs a time above 0. The two tables may differ in length: a degree past the end
    // of tempsTraces has no drawn ray.
    const double t = tempsPremier[static_cast<std::size_t>(degre)];
    const bool raiTrace =
        degre < static_cast<int>(tempsTraces.size()) && tempsTraces[static_cast<std::size_t>(degre)] > 0;
    if (t < 0)
        // The drawn rays cross shells of constant velocity, the analysis reads the model as drawn
        // (or a reference model on its layers): at the edge of a shadow zone, a drawn ray may land
        // where the model sends none.
        return raiTrace ? "Aucune onde du modèle n'arrive ici (zone d'ombre du modèle).\nLe rai tracé qui "
                          "arrive ici traverse des couches de célérité constante : au bord de la zone "
                          "d'ombre, il s'écarte du calcul de tous les rais du modèle."
                        : "Aucune onde du modèle n'arrive ici (zone d'ombre du modèle).";
    std::string texte = "Le modèle y fait arriver une onde à " + std::to_string(ArrondiPair(t)) + " s.";
    if (!raiTrace) {
        // Over the degrees the model reaches, one in so many has a drawn ray.
        int atteints = 0;
        int traces = 0;
        for (std::size_t d = 0; d < tempsPremier.size(); ++d) {
            atteints += tempsPremier[d] >= 0;
            traces += tempsPremier[d] >= 0 && d < tempsTraces.size() && tempsTraces[d] > 0;
        }
        // At least 2, because one degree in 1 would contradict the missing ray being explained. If
        // the model reaches 150 degrees and 30 of them have a drawn ray, the text says one in 5; 0
        // stands for no drawn ray at all and selects the other sentence.
        const int ecart = traces > 0 ? std::max(2, ArrondiPair(double(atteints) / traces)) : 0;
        texte += ecart > 0
                     ? "\nLes " + std::to_string(nbTraces) + " rais tracés n'arrivent qu'à un degré sur " +
                           std::to_string(ecart) + " environ : tracez-en plus pour en voir un ici."
                     : "\nAucun des " + std::to_string(nbTraces) + " rais tracés n'arrive en surface.";
    }
    return texte;
}

std::string NoteTraceArrete(int arrives, int total) {
    return "Tracé arrêté : " + Revenus(arrives, total) + " en surface ; les autres ont été abandonnés.";
}

std::string MessageRaisPerdus(int perdus, int total) {
    if (perdus <= 0)
        return {};
    const std::string n = std::to_string(perdus);
    const std::string t = std::to_string(total);
    std::string message;
    // Tested before the singular case, so that one ray lost out of one reads as none followed.
    if (perdus >= total)
        message = "Aucun des " + t +
                  " rais n'a pu être suivi jusqu'à la surface : ce tracé n'a aucun temps d'arrivée.";
    else if (perdus == 1)
        message =
            "1 rai sur " + t + " n'a pas pu être suivi jusqu'à la surface : il n'a pas de temps d'arrivée.";
    else
        message = n + " rais sur " + t +
                  " n'ont pas pu être suivis jusqu'à la surface : ils n'ont pas de temps d'arrivée.";
    return message + "\rLe modèle y donne une célérité inutilisable (beaucoup trop grande ou trop petite) "
                     "ou garde les rais en profondeur.";
}

} // namespace sondavel
