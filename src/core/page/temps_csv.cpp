/*
 * Turns travel times, picks, recordings and pulses into semicolon-separated text with decimal
 * commas and CRLF line ends. The table builders start a string with the UTF-8 byte order mark and
 * pass it by reference to small helpers, which append one cell or line at a time, so the order of
 * the calls is the order of the columns. The helpers write the cell contents and the builders
 * mostly add the separators around them, so a value that cannot be written leaves an empty cell
 * and the columns stay aligned.
 */
#include "core/page/temps_csv.h"

#include "core/enregistrements/instants.h"
#include "core/modele/arrondi.h"
#include "core/modele/ray_tracer.h"
#include "core/sismogrammes/sismogrammes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace sondavel {

namespace {

// Leaves the cell empty past the end of the list and for a time of 0 or less. The degree is used
// directly as an index, so it must not be negative.
void Cellule(std::string& texte, const std::vector<int>& temps, int degre) {
    if (degre < static_cast<int>(temps.size()) && temps[static_cast<std::size_t>(degre)] > 0)
        texte += std::to_string(temps[static_cast<std::size_t>(degre)]);
}

// A number of 0 or more to `decimales` (1 to 3) places, with a decimal comma; nothing for a
// negative or unbounded one.
void Decimal(std::string& texte, double t, int decimales) {
    // Written as negations so that NaN is refused too. The upper bound keeps the scaled value
    // below 1e12, well within a long long.
    if (!(t >= 0) || !(t < 1e9))
        return;
    const long long facteur = decimales == 1 ? 10 : decimales == 2 ? 100 : 1000;
    // Rounding the scaled value before splitting it lets a carry reach the whole part: 9.96 to one
    // place becomes 100 tenths, written 10,0.
    const long long n = ArrondiPair64(t * static_cast<double>(facteur));
    std::string fraction = std::to_string(n % facteur);
    // Puts back the zeros that the remainder loses: 305 hundredths leave 5, which must read 05 to
    // give 3,05.
    fraction.insert(0, static_cast<std::size_t>(decimales) - fraction.size(), '0');
    texte += std::to_string(n / facteur);
    texte += ',';
    texte += fraction;
}

// The same for a number of either sign ("-" before a negative one that does not round to 0).
void DecimalSigne(std::string& texte, double x, int decimales) {
    if (!(std::fabs(x) < 1e9))
        return;
    if (x < 0) {
        std::string valeur;
        Decimal(valeur, -x, decimales);
        // The sign is decided on the rounded text: -0.004 to two places gives 0,00 and no minus,
        // while -0.006 gives -0,01.
        if (valeur.find_first_not_of("0,") != std::string::npos)
            texte += '-';
        texte += valeur;
        return;
    }
    Decimal(texte, x, decimales);
}

// A time to the tenth of a second, with a decimal comma; nothing for a negative time.
void CelluleDixiemes(std::string& texte, const std::vector<double>& temps, int degre) {
    if (degre >= static_cast<int>(temps.size()))
        return;
    Decimal(texte, temps[static_cast<std::size_t>(degre)], 1);
}

// A text cell: quoted (its quotes doubled) when it holds a separator, a quote or a line end, so
// that a name cannot break the table.
void CelluleTexte(std::string& texte, const std::string& valeur) {
    // A comma needs no quoting because the separator is the semicolon.
    if (valeur.find_first_of(";\"\r\n") == std::string::npos) {
        texte += valeur;
        return;
    }
    texte += '"';
    for (char c : valeur) {
        if (c == '"')
            texte += '"';
        texte += c;
    }
    texte += '"';
}

// The first line of a file: the model's name on one line.
void LigneModele(std::string& texte, const std::string& modele) {
    texte += "Modèle : ";
    for (char c : modele)
        texte += (c == '\r' || c == '\n') ? ' ' : c;
    texte += "\r\n";
}

// Two digits, with a leading zero.
std::string DeuxChiffres(std::int64_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The real picks, by distance then time, one line each.
void LignesPointesReelles(std::string& texte, std::vector<PointeReelle> pointes) {
    // The list is taken by value, so sorting leaves the caller's order alone. The stable sort
    // keeps picks of equal distance and time in their given order.
    std::stable_sort(pointes.begin(), pointes.end(), [](const PointeReelle& a, const PointeReelle& b) {
        return std::tie(a.distance, a.temps) < std::tie(b.distance, b.temps);
    });
    texte += EntetePointesReellesCsv;
    texte += "\r\n";
    for (const PointeReelle& p : pointes) {
        CelluleTexte(texte, p.station);
        texte += ';';
        Decimal(texte, p.distance, 2);
        texte += ';';
        DecimalSigne(texte, p.temps, 2);
        texte += ';';
        CelluleTexte(texte, p.phase);
        texte += "\r\n";
    }
}

} // namespace

// Returns the line without a line end, which the callers add.
std::string LigneSeismeCsv(const Evenement& e) {
    // The origin to the hundredth of a second (halves to even), then its date.
    constexpr std::int64_t Centieme = 10'000'000;
    std::int64_t q = e.origine / Centieme, r = e.origine % Centieme;
    // Integer division truncates towards zero, so a negative origin is moved to the hundredth
    // below it and the remainder becomes positive. For -3,000,000, q goes from 0 to -1 and r
    // becomes 7,000,000; the rounding below then brings q back to 0.
    if (r < 0) {
        r += Centieme;
        --q;
    }
    if (r > Centieme / 2 || (r == Centieme / 2 && q % 2 != 0))
        ++q;
    // The date is taken from the rounded instant, so a carry passes through every field: 59.996 s
    // becomes second 00 of the next minute.
    const DateHeure d = DateHeureDepuisInstant(q * Centieme);
    std::string texte = "Séisme : " + std::to_string(d.annee) + "-" + DeuxChiffres(d.mois) + "-" +
                        DeuxChiffres(d.jour) + " " + DeuxChiffres(d.heure) + ":" + DeuxChiffres(d.minute) +
                        ":" + DeuxChiffres(d.seconde) + "," + DeuxChiffres(d.nanosecondes / Centieme) +
                        " UTC ; ";
    Decimal(texte, std::fabs(e.latitude), 2);
    texte += e.latitude < 0 ? "° S ; " : "° N ; ";
    // Brings longitudes counted from 0 to 360 into the signed range: 190 becomes -170, written
    // 170,00° O. Both -180 and 540 come out as -180, which is turned into 180 so that this
    // meridian is always written as east.
    double longitude = std::remainder(e.longitude, 360.0); // -180..180
    if (longitude == -180.0)
        longitude = 180.0;
    Decimal(texte, std::fabs(longitude), 2);
    texte += longitude < 0 ? "° O ; " : "° E ; ";
    DecimalSigne(texte, e.profondeurKm, 1);
    texte += " km";
    if (!e.nom.empty()) {
        texte += " ; ";
        // Separators, quotes and line ends become spaces here because the name sits inside a
        // longer unquoted line.
        for (char c : e.nom)
            texte += (c == ';' || c == '"' || c == '\r' || c == '\n') ? ' ' : c;
    }
    return texte;
}

// Gives the byte order mark alone when there is nothing to list or no event to head the table.
std::string TexteEnregistrementsCsv(const Releves& releves) {
    std::string texte = "\xEF\xBB\xBF";
    if (releves.Vide() || !releves.EvenementReleve())
        return texte;
    texte += LigneSeismeCsv(*releves.EvenementReleve());
    texte += "\r\n";
    texte += EnteteEnregistrementsCsv;
    texte += "\r\n";
    for (const EnregistrementPlace& p : releves.Enregistrements()) {
        const Enregistrement& e = p.enregistrement;
        CelluleTexte(texte, NomStation(e));
        texte += ';';
        CelluleTexte(texte, e.emplacement.empty() ? e.canal : e.emplacement + "." + e.canal);
        texte += ';';
        Decimal(texte, p.distance, 2);
        texte += ';';
        Decimal(texte, p.azimut, 2);
        texte += ';';
        DecimalSigne(texte, p.debut, 3);
        texte += ';';
        // The cell holds the inverse of the sample step: a step of 0.05 gives 20,00.
        Decimal(texte, 1.0 / e.pas, 2);
        texte += ';';
        texte += std::to_string(e.Taille());
        texte += ';';
        CelluleTexte(texte, e.fichier);
        texte += "\r\n";
    }
    // Kept in a local variable because the loop below holds a pointer to it.
    const std::vector<PointeReelle> fichiers = PointesDesFichiers(releves);
    for (const auto& [titre, pointes] : {std::pair{TitrePointesFichiersCsv, &fichiers},
                                         std::pair{TitrePointesReellesCsv, &releves.Pointes()}}) {
        // An empty group writes neither its blank line nor its title.
        if (pointes->empty())
            continue;
        texte += "\r\n";
        texte += titre;
        texte += "\r\n";
        LignesPointesReelles(texte, *pointes);
    }
    return texte;
}

std::string TexteTempsCsv(const std::vector<int>& temps) {
    std::string texte = "\xEF\xBB\xBF";
    texte += EnteteTempsCsv;
    texte += "\r\n";
    // Every degree gets its row, even without a time, so the number of rows does not depend on the
    // data.
    for (int degre = 0; degre < NbDegres; ++degre) {
        texte += std::to_string(degre);
        texte += ';';
        Cellule(texte, temps, degre);
        texte += "\r\n";
    }
    return texte;
}

std::string EnteteComparaisonCsv(TypeOnde onde) {
    return std::string("Distance épicentrale (°);Rais tracés (s);Modèle, tous ses rais (s);Modèle de "
                       "référence iasp91") +
           (onde == TypeOnde::S ? " en ondes S" : "") + ", même calcul (s)";
}

std::string TexteTempsCsvCompare(const std::vector<int>& traces, const std::string& modele,
                                 const std::vector<double>& calcule, const std::vector<double>& reelle,
                                 TypeOnde onde, const std::vector<Pointe>& pointes, const Releves* releves) {
    std::string texte = "\xEF\xBB\xBF";
    LigneModele(texte, modele);
    texte += EnteteComparaisonCsv(onde);
    texte += "\r\n";
    for (int degre = 0; degre < NbDegres; ++degre) {
        texte += std::to_string(degre);
        texte += ';';
        Cellule(texte, traces, degre);
        // Unlike the traced times, a computed time of 0 is written, as 0,0; only a negative,
        // unbounded or absent one leaves the cell empty.
        for (const std::vector<double>* colonne : {&calcule, &reelle}) {
            texte += ';';
            CelluleDixiemes(texte, *colonne, degre);
        }
        texte += "\r\n";
    }
    if (!pointes.empty()) {
        texte += "\r\n";
        texte += TitrePointesCsv;
        texte += "\r\n";
        texte += EntetePointesCsv;
        texte += "\r\n";
        for (const Pointe& p : pointes) {
            texte += std::to_string(p.degre);
            texte += ';';
            Decimal(texte, p.temps, 1);
            texte += ';';
            CelluleTexte(texte, NomPointe(p));
            texte += "\r\n";
        }
    }
    // The pointer may be null; the section also needs at least one pick and an event for its
    // heading line.
    if (releves && !releves->Pointes().empty() && releves->EvenementReleve()) {
        texte += "\r\n";
        texte += TitrePointesReellesCsv;
        texte += "\r\n";
        texte += LigneSeismeCsv(*releves->EvenementReleve());
        texte += "\r\n";
        LignesPointesReelles(texte, releves->Pointes());
    }
    return texte;
}

std::string TexteSismogrammesCsv(const AnalyseModele& analyse, const std::vector<int>& stations,
                                 const std::string& modele) {
    std::string texte = "\xEF\xBB\xBF";
    LigneModele(texte, modele);
    texte += EnteteSismogrammesCsv;
    texte += "\r\n";
    // One scale serves all the stations, so amplitudes can be compared from one row to another.
    const double echelle = EchelleSection(analyse);
    for (int degre : stations) {
        const std::vector<Impulsion> impulsions = ImpulsionsStation(analyse, degre);
        // A station without pulses still keeps a row, with its three value cells empty.
        if (impulsions.empty())
            texte += std::to_string(degre) + ";;;\r\n";
        for (const Impulsion& i : impulsions) {
            texte += std::to_string(degre);
            texte += ';';
            // The family chooses which of the two time columns is filled; the other stays empty,
            // but its separator is still written.
            if (i.famille == FamilleOnde::Directe)
                Decimal(texte, i.temps, 1);
            texte += ';';
            if (i.famille == FamilleOnde::Traversante)
                Decimal(texte, i.temps, 1);
            texte += ';';
            // A scale of 0 would make the division meaningless, so the amplitude cell is then left
            // empty.
            if (echelle > 0 && std::isfinite(i.amplitude))
                Decimal(texte, i.amplitude / echelle, 2);
            texte += "\r\n";
        }
    }
    return texte;
}

} // namespace sondavel
