/*
 * Finds the depth of the Moho from the delay between the direct and the reflected wave at one
 * seismograph, then words the outcome in French. CalculerMoho works on its own copy of the fields,
 * so each later step reads values already clamped and rounded by ChampReel. In arrival-times mode
 * the delay and crust velocity are derived first; both modes then share the same geometry. The
 * issue tells how far the computation went, and the text functions only read the finished result.
 */
#include "core/moho/calcul_moho.h"

#include "core/modele/format_nombre.h"

#include <cmath>

namespace sondavel {

double ChampReel::Ecrire(double v) const {
    // NaN fails both range comparisons, so without this test it would reach the rounding.
    if (std::isnan(v))
        v = minimum;
    if (v < minimum)
        v = minimum;
    if (v > maximum)
        v = maximum;
    return ArrondiDecimales(v, decimales);
}

namespace {

// Straight path from the focus at depth h to the seismograph at distance D.
double CheminDirect(int h, double distance) {
    if (h == 0)
        return distance;
    return std::sqrt(static_cast<double>(h * h) + distance * distance);
}

} // namespace

ResultatMoho CalculerMoho(const EntreesMoho& entrees) {
    ResultatMoho res;
    res.champs = entrees;
    EntreesMoho& c = res.champs;

    if (c.mode == ModeMoho::TempsArrivee) {
        // Equal times are refused too, before any field has been changed.
        if (c.tod >= c.tor) {
            res.issue = IssueMoho::RefusOrdre;
            return res;
        }
        // The depth is computed from this rounded, clamped delay, not from the raw difference.
        c.deltat = ChampDeltat.Ecrire(c.tor - c.tod);
        // Protects the division by tod below: a direct time of 0 with a later reflected time
        // passes the order test.
        if (!(c.tod > 0.0)) {
            res.issue = IssueMoho::RefusTempsDirectNul;
            return res;
        }
        // A surface focus, 20 km and 3.2 s give 6.25 km/s; 2 s would give 10 (too fast) and 12.5 s
        // would give 1.6 (too slow). The range is tested before Ecrire, which would otherwise
        // clamp such a velocity to 8 or 2 without telling.
        const double v = CheminDirect(c.profFoyer, c.distSismo) / c.tod;
        if (v > ChampCelerCroute.maximum) {
            res.issue = IssueMoho::RefusTropRapide;
            return res;
        }
        if (v < ChampCelerCroute.minimum) {
            res.issue = IssueMoho::RefusTropLent;
            return res;
        }
        c.celerCroute = ChampCelerCroute.Ecrire(v);
    }

    res.Distance = c.distSismo;
    res.Decalage = c.deltat;
    res.ProfFoyerKm = c.profFoyer;
    res.VCroute = c.celerCroute;
    res.VManteau = c.celerManteau;

    // The delay can be 0 even when tor is after tod: a gap of 0.0004 s rounds to 0.000 in its
    // field.
    if (res.Distance <= 0 || res.Decalage <= 0) {
        res.issue = IssueMoho::ArretSilencieux;
        return res;
    }

    const double D = res.Distance;
    const double h = res.ProfFoyerKm;
    // The reflected path is the direct path plus what the wave covers during the delay. Mirrored
    // in the Moho, the focus lies at depth 2H - h, so path² = D² + (2H - h)², which the next line
    // solves for H. With h = 0, D = 20, 6 s and 6.3 km/s: path = 37.8 + 20 = 57.8, root = 54.23, H
    // = 27.1 km.
    const double reflechi = res.VCroute * res.Decalage + std::sqrt(D * D + h * h);
    res.ProfMoho = (std::sqrt(reflechi * reflechi - D * D) + h) / 2;
    const double H = res.ProfMoho;

    const double d = CheminDirect(c.profFoyer, c.distSismo);
    // Slope of the line from the mirrored focus to the seismograph, which both legs of the
    // reflected ray share; 54.23 over 20 gives about 69.8 degrees.
    res.AngleReflechi = c.profFoyer == 0 ? std::atan2(2 * H, D) : std::atan2(2 * H - h, D);

    res.TempsDirect = c.tod;
    res.TempsReflechi = c.tor;
    // Dividing 2H - h by the sine gives back the reflected path length, hence the test for a
    // positive sine. In the example above the times are 20 / 6.3 = 3.175 s and 57.8 / 6.3 = 9.175
    // s, 6 s apart as entered.
    if (c.mode == ModeMoho::Decalage && std::sin(res.AngleReflechi) > 0) {
        res.TempsDirect = d / c.celerCroute;
        res.TempsReflechi = ((2 * H - h) / std::sin(res.AngleReflechi)) / c.celerCroute;
        c.tod = ChampTemps.Ecrire(res.TempsDirect);
        c.tor = ChampTemps.Ecrire(res.TempsReflechi);
    }
    res.issue = IssueMoho::Calcule;
    return res;
}

std::string MessageMoho(IssueMoho issue) {
    switch (issue) {
    case IssueMoho::RefusOrdre:
        return "L'onde réfléchie met plus de temps que l'onde directe";
    case IssueMoho::RefusTropRapide:
        return "La célérité des ondes P n'est pas si élevée dans la croûte.\r"
               "Augmenter les temps ou diminuer la distance";
    case IssueMoho::RefusTropLent:
        return "La célérité des ondes P n'est pas si faible dans la croûte\r"
               "Diminuer les temps ou augmenter la distance";
    case IssueMoho::RefusTempsDirectNul:
        return "Le temps d'arrivée des ondes directes doit être supérieur à 0 s.\r"
               "Indiquer un temps plus grand";
    case IssueMoho::Calcule:
    case IssueMoho::ArretSilencieux:
        // Leaves the switch for the empty string below; having no default lets a compiler warn
        // when a new outcome is not handled.
        break;
    }
    return {};
}

// Meant for a result whose issue is Calcule: on other outcomes the depth and both times are still
// 0. Gives four sentences in arrival-times mode and five in delay mode, where the computed times
// come last.
std::vector<std::string> TexteResultatsMoho(const ResultatMoho& r, const std::string& separateur) {
    const auto nombre = [&separateur](double x, int decimales) {
        return FormaterNombre(x, decimales, separateur);
    };
    const EntreesMoho& c = r.champs;
    const bool temps = c.mode == ModeMoho::TempsArrivee;
    std::vector<std::string> lignes;
    lignes.push_back("Profondeur du Moho : " + TexteProfMoho(r.ProfMoho, separateur));
    lignes.push_back("Foyer à " + nombre(r.ProfFoyerKm, 0) + " km de profondeur, sismographe à " +
                     nombre(r.Distance, 1) + " km de l'épicentre.");
    if (temps)
        lignes.push_back("Temps d'arrivée donnés : " + nombre(r.TempsDirect, 3) +
                         " s pour les ondes directes (P), " + nombre(r.TempsReflechi, 3) +
                         " s pour les ondes réfléchies (PmP), soit un décalage de " + nombre(r.Decalage, 3) +
                         " s.");
    else
        lignes.push_back(
            "Décalage donné entre l'arrivée des ondes directes (P) et celle des ondes réfléchies "
            "(PmP) : " +
            nombre(r.Decalage, 3) + " s.");
    lignes.push_back("Célérité des ondes P : " + nombre(r.VCroute, 2) + " km/s dans la croûte" +
                     (temps ? " (calculée d'après le temps d'arrivée des ondes directes)" : "") + ", " +
                     nombre(r.VManteau, 2) + " km/s dans le manteau.");
    if (!temps)
        lignes.push_back("Temps d'arrivée calculés : " + nombre(r.TempsDirect, 3) +
                         " s pour les ondes directes, " + nombre(r.TempsReflechi, 3) +
                         " s pour les ondes réfléchies.");
    return lignes;
}

std::string TexteProfMoho(double profMoho, const std::string& separateur) {
    return FormaterNombre(profMoho, 1, separateur) + " km";
}

std::string TexteArriveeDirecte(double tod, const std::string& separateur) {
    return "Arrivée des Ondes P directes à t = " + FormaterNombre(tod, 3, separateur) + " s";
}

std::string TexteArriveeReflechie(double tor, const std::string& separateur) {
    return "Arrivée des ondes P réfléchies à t = " + FormaterNombre(tor, 3, separateur) + " s";
}

} // namespace sondavel
