/*
 * Parses layered Earth models from text, interpolates their velocities by depth and samples them
 * into the program's profile. Both file formats go through Lire, which splits each line with
 * Champs and hands point lines to LirePoint; the first wrong line ends the reading with a message
 * in erreur and ok still false. Points are accepted only by non-decreasing depth, and CeleriteA
 * relies on that order to find the two points around a depth. The built-in reference models go
 * through the same two parsers as any other text.
 */
#include "core/modele/modeles_reference.h"

#include <charconv>
#include <cmath>

namespace sondavel {

namespace {

// Lire accepts only an exact, lower-case match; its error message spells out the same names, so
// both change together.
constexpr std::string_view NomsDiscontinuites[] = {"mantle", "outer-core", "inner-core",
                                                   "moho",   "cmb",        "icb"};

// '\r' counts as blank so that lines ending in "\r\n" leave nothing stuck to their last field.
bool Blanc(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The fields are views into `ligne`, valid only as long as the text behind it. Runs of blanks give
// no empty field, and a blank line gives an empty vector.
std::vector<std::string_view> Champs(std::string_view ligne) {
    std::vector<std::string_view> champs;
    std::size_t i = 0;
    while (i < ligne.size()) {
        while (i < ligne.size() && Blanc(ligne[i]))
            ++i;
        const std::size_t debut = i;
        while (i < ligne.size() && !Blanc(ligne[i]))
            ++i;
        if (i > debut)
            champs.push_back(ligne.substr(debut, i - debut));
    }
    return champs;
}

// The whole field as a finite number, or false.
bool Nombre(std::string_view champ, double& valeur) {
    const char* fin = champ.data() + champ.size();
    const char* debut = champ.data();
    if (debut != fin && *debut == '+')
        ++debut; // from_chars takes no plus sign
    const auto [ptr, ec] = std::from_chars(debut, fin, valeur);
    // ptr == fin refuses a number with something after it, such as "12km"; isfinite is needed
    // because from_chars also accepts "inf" and "nan".
    return ec == std::errc() && ptr == fin && std::isfinite(valeur);
}

std::string Ligne(int numero) {
    return "ligne " + std::to_string(numero) + " : ";
}

std::string Cite(std::string_view texte) {
    return "« " + std::string(texte) + " »";
}

// Reads the numbers of a point line into `lecture`; false (with the error) when the line is wrong.
bool LirePoint(const std::vector<std::string_view>& champs, int numero, bool accepteQ,
               LectureModele& lecture) {
    const std::size_t nb = champs.size();
    if (nb != 4 && !(accepteQ && nb == 6)) {
        lecture.erreur = Ligne(numero) + (accepteQ ? "4 ou 6 nombres attendus" : "4 nombres attendus") +
                         " (profondeur, Vp, Vs, densité), " + std::to_string(nb) + " trouvé" +
                         (nb > 1 ? "s" : "") + ".";
        return false;
    }
    double v[6] = {};
    for (std::size_t i = 0; i < nb; ++i)
        if (!Nombre(champs[i], v[i])) {
            lecture.erreur = Ligne(numero) + Cite(champs[i]) + " n'est pas un nombre.";
            return false;
        }
    // With six fields, the two Q values had to be numbers as well, but they are not kept.
    const PointModele p{v[0], v[1], v[2], v[3]};
    std::vector<PointModele>& points = lecture.modele.points;
    if (points.empty() && p.profondeur != 0.0) {
        lecture.erreur = Ligne(numero) +
                         "le modèle doit commencer à la surface (profondeur 0), il commence à " +
                         Cite(champs[0]) + " km.";
        return false;
    }
    // An equal depth passes: the second point is then the lower side of a discontinuity.
    if (!points.empty() && p.profondeur < points.back().profondeur) {
        lecture.erreur = Ligne(numero) + "la profondeur " + Cite(champs[0]) +
                         " est plus petite que celle de la ligne précédente.";
        return false;
    }
    if (!(p.vp > 0)) {
        lecture.erreur =
            Ligne(numero) + "la célérité des ondes P " + Cite(champs[1]) + " doit être positive.";
        return false;
    }
    // Zero is accepted here, unlike for P waves: it marks a liquid layer.
    if (p.vs < 0) {
        lecture.erreur = Ligne(numero) + "la célérité des ondes S " + Cite(champs[2]) + " est négative.";
        return false;
    }
    if (!(p.densite > 0)) {
        lecture.erreur = Ligne(numero) + "la densité " + Cite(champs[3]) + " doit être positive.";
        return false;
    }
    points.push_back(p);
    return true;
}

// Reads the lines of a file; `entete`: lines skipped at the top; `nd`: named discontinuities and
// Q columns allowed.
LectureModele Lire(std::string_view texte, int entete, bool nd) {
    LectureModele lecture;
    int numero = 0;
    std::size_t position = 0;
    while (position < texte.size()) {
        std::size_t fin = texte.find('\n', position);
        if (fin == std::string_view::npos)
            fin = texte.size();
        const std::string_view ligne = texte.substr(position, fin - position);
        // Without a final newline this gives size + 1, which ends the loop just as well.
        position = fin + 1;
        ++numero;
        // Header lines are skipped after being counted, so error messages give line numbers as in
        // the file.
        if (numero <= entete)
            continue;
        const auto champs = Champs(ligne);
        if (champs.empty())
            continue;
        double x = 0;
        // A lone number is no name: it goes on to LirePoint, which refuses it for its count of
        // fields.
        if (nd && champs.size() == 1 && !Nombre(champs[0], x)) {
            bool connu = false;
            for (std::string_view nom : NomsDiscontinuites)
                connu = connu || champs[0] == nom;
            if (!connu) {
                lecture.erreur = Ligne(numero) + Cite(champs[0]) + " n'est pas une discontinuité connue (" +
                                 "mantle, outer-core, inner-core, moho, cmb, icb).";
                return lecture;
            }
            if (lecture.modele.points.empty()) {
                lecture.erreur =
                    Ligne(numero) + "la discontinuité " + Cite(champs[0]) + " précède tout point.";
                return lecture;
            }
            // The name takes the depth of the last point read, so its line must come after the
            // discontinuity's upper point.
            lecture.modele.discontinuites.push_back(
                {std::string(champs[0]), lecture.modele.points.back().profondeur});
            continue;
        }
        if (!LirePoint(champs, numero, nd, lecture))
            return lecture;
    }
    if (numero < entete) {
        lecture.erreur = "le fichier n'a pas ses " + std::to_string(entete) + " lignes d'en-tête.";
        return lecture;
    }
    if (lecture.modele.points.size() < 2) {
        lecture.erreur = "le fichier ne contient pas de modèle (moins de deux lignes de valeurs).";
        return lecture;
    }
    lecture.ok = true;
    return lecture;
}

} // namespace

LectureModele LireTvel(std::string_view texte) {
    return Lire(texte, 2, false);
}

LectureModele LireNd(std::string_view texte) {
    return Lire(texte, 0, true);
}

namespace {

// The member pointer `celerite` picks vp or vs, so one search serves both waves.
double CeleriteA(const ModeleTerre& modele, double profondeur, double PointModele::*celerite) {
    const auto& p = modele.points;
    if (p.empty())
        return 0;
    // The last point at or above the depth: at a discontinuity, the lower side.
    std::size_t k = 0;
    // The <= steps over points sharing a depth: with points at 0, 20, 20 and 35 km, a depth of 20
    // stops at the second 20.
    while (k + 1 < p.size() && p[k + 1].profondeur <= profondeur)
        ++k;
    // Past the last point its value holds. Otherwise the depth lies strictly between points k and
    // k + 1, so the division below cannot be by zero.
    if (p[k].profondeur == profondeur || k + 1 == p.size())
        return p[k].*celerite;
    const PointModele& a = p[k];
    const PointModele& b = p[k + 1];
    // For example, 5.0 km/s at 0 km and 6.0 at 20 km give 5.25 at 5 km.
    return a.*celerite +
           (b.*celerite - a.*celerite) * (profondeur - a.profondeur) / (b.profondeur - a.profondeur);
}

} // namespace

double CeleritePA(const ModeleTerre& modele, double profondeur) {
    return CeleriteA(modele, profondeur, &PointModele::vp);
}

double CeleriteSA(const ModeleTerre& modele, double profondeur) {
    return CeleriteA(modele, profondeur, &PointModele::vs);
}

EchantillonnageModele EchantillonnerModele(const ModeleTerre& modele, int rayonTerre, TypeOnde onde) {
    EchantillonnageModele e;
    if (modele.points.empty() || modele.points.front().profondeur != 0.0) {
        e.erreur = "le modèle ne commence pas à la surface.";
        return e;
    }
    const double fond = modele.points.back().profondeur;
    if (fond < rayonTerre) {
        // Rounded down so that a model ending at 6369.6 km is not said to stop at 6370 km, before
        // a centre at 6370.
        e.erreur = "le modèle s'arrête à " + std::to_string(static_cast<long long>(std::floor(fond))) +
                   " km de profondeur, avant le centre de la Terre (" + std::to_string(rayonTerre) + " km).";
        return e;
    }
    // Multiplying before dividing makes the last sample's depth exactly rayonTerre, which the
    // check above guarantees the model reaches.
    for (int i = 0; i < NbEchantillons; ++i)
        e.profil[i] = CeleriteA(modele, static_cast<double>(i) * rayonTerre / (NbEchantillons - 1),
                                onde == TypeOnde::S ? &PointModele::vs : &PointModele::vp);
    e.ok = true;
    return e;
}

std::string_view NomModeleReference(ModeleReference modele) {
    switch (modele) {
    case ModeleReference::Iasp91:
        return "iasp91";
    case ModeleReference::Ak135:
        return "ak135";
    case ModeleReference::Prem:
        return "PREM";
    }
    return {};
}

LectureModele LireModeleReference(ModeleReference modele) {
    const std::string_view texte = TexteModeleReference(modele);
    // PREM is the one built-in text in the named-discontinuity format; the others have two header
    // lines.
    return modele == ModeleReference::Prem ? LireNd(texte) : LireTvel(texte);
}

} // namespace sondavel

namespace sondavel {

// Parses the built-in text again at each call.
VelocityProfile ModeleUsuelS(int rayonTerre) {
    return EchantillonnerModele(LireModeleReference(ModeleReference::Iasp91).modele, rayonTerre, TypeOnde::S)
        .profil;
}

} // namespace sondavel
