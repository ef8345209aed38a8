/*
 * Lays out the crust section in pixels, places its labels and scale bars, and moves the rays
 * across it. DisposerCoupe fixes one scale for both axes, the Moho line and the fan's angles;
 * AnimationMoho keeps that layout and the position of every ray. Each call to Avancer moves one
 * ray by one pixel of length through AvancerRai, which returns the segments to draw. Since y grows
 * downward, a positive angle points down, and angles are measured from the horizontal. SansPoint
 * in a coordinate marks a point that does not exist.
 */
#include "core/moho/geometrie_moho.h"

#include "core/modele/arrondi.h"
#include "core/modele/constantes.h"

#include <cmath>

namespace sondavel {

std::optional<DispositionCoupe> DisposerCoupe(const CadreCoupe& cadre, double profMoho, double distance,
                                              double profFoyer) {
    // NaN would pass the sign test below, since its comparisons are false.
    if (!std::isfinite(profMoho) || !std::isfinite(distance) || !std::isfinite(profFoyer))
        return std::nullopt;
    if (profMoho <= 0 || distance <= 0)
        return std::nullopt;

    DispositionCoupe d;
    // Leaves as much height under the Moho as above the surface, and the crust fills the rest.
    // With a height of 300, a surface at 50 and a Moho at 40 km, YMoho is 250 and the scale 5
    // pixels per km.
    d.YMoho = cadre.hauteur - cadre.ySurface;
    d.EchelleCoupe = (d.YMoho - cadre.ySurface) / profMoho;
    // In that example with a width of 500, a distance of 200 km would need 1000 pixels: the scale
    // drops to 2.5 and YMoho rises to 150.
    if (d.EchelleCoupe * distance > cadre.largeur) {
        // The seismograph would fall outside: it stands at the right edge and the crust gets thinner.
        d.EchelleCoupe = cadre.largeur / distance;
        d.YMoho = cadre.ySurface + ArrondiPair(d.EchelleCoupe * profMoho);
    }
    d.XSismo = ArrondiPair(d.EchelleCoupe * distance);
    d.YFoyer = cadre.ySurface + ArrondiPair(d.EchelleCoupe * profFoyer);
    // The direct ray is aimed at the seismograph in pixels, so that it meets the mark.
    d.AngleDepart = profFoyer == 0 ? 0.0 : -std::atan2(d.YFoyer - cadre.ySurface, d.XSismo);
    // Divides the angle between the direct ray and straight down into nbRais equal steps; a
    // surface focus and 10 rays give 9 degrees.
    d.PasAngle = (Pi / 2 - d.AngleDepart) / cadre.nbRais;

    // The bar stands for 1 km above 20 pixels per km and for 5 km otherwise, so at 5 pixels per km
    // it is 25 pixels long.
    d.EchelleUnKm = d.EchelleCoupe > 20;
    d.LongEchelle = d.EchelleUnKm ? ArrondiPair(d.EchelleCoupe) : ArrondiPair(5 * d.EchelleCoupe);
    return d;
}

// Writes to the right of the mark when the text fits, else to its left, 3 pixels away on either
// side. For a 60-pixel text in a 500-pixel image, a mark at 400 gives 403 and one at 450 gives
// 387.
int XTexteSismographe(int xSismo, int largeurTexte, int largeurImage) {
    const int w = largeurTexte + 3;
    return xSismo + w < largeurImage ? xSismo + 3 : xSismo - w;
}

int HautLabelFoyer(int hautCoupe, int yFoyer, int hauteurLabel) {
    return hautCoupe + yFoyer - hauteurLabel / 2;
}

int HautPanneauCroute(int hautCoupe, int ySurface, int yMoho, int hauteurPanneau, int hautLabelFoyer,
                      int hauteurLabelFoyer) {
    const int epaisseur = yMoho - ySurface;
    int haut = hautCoupe + ySurface + (epaisseur - hauteurPanneau) / 2;
    // A label ending at least 2 pixels above the centred panel leaves it there. Otherwise the
    // panel goes under a label that starts above mid-crust, and over one that starts lower. With
    // hautCoupe 0, a crust from 50 to 250, a 60-pixel panel (centred at 120) and a 20-pixel label,
    // a label at 120 moves it to 142 and one at 160 to 98.
    if (hautLabelFoyer + hauteurLabelFoyer + 2 > haut) {
        if (hautCoupe + ySurface + epaisseur / 2 > hautLabelFoyer)
            haut = hautLabelFoyer + hauteurLabelFoyer + 2;
        else
            haut = hautLabelFoyer - hauteurPanneau - 2;
    }
    return haut;
}

BarresEchelle PlacerBarres(int gaucheLEch, int hautLEch, int largeurLEch, int gaucheLEchV, int hautLEchV,
                           int hauteurLEchV, int longEchelle) {
    BarresEchelle b;
    // A bar longer than its label gives a negative offset and sticks out on both sides.
    b.XEchH = gaucheLEch + (largeurLEch - longEchelle) / 2;
    b.YEchH = hautLEch - 4;
    b.XEchV = gaucheLEchV - 4;
    b.YEchV = hautLEchV + (hauteurLEchV - longEchelle) / 2;
    return b;
}

double AngleCritique(double vCroute, double vManteau) {
    // The field ranges overlap (crust up to 8, mantle from 7.5), so the mantle may be the slower
    // one; no ray is then totally reflected, and asin is spared a ratio above 1.
    if (!(vCroute < vManteau))
        return Pi / 2;
    return std::asin(vCroute / vManteau);
}

// The refraction law counts from the vertical, hence the Pi / 2 on the way in and out. At 6.3 and
// 8.2 km/s, a ray 60 degrees below the horizontal meets the Moho at 30 degrees and goes on at
// 40.6, so 49.4 is returned.
double AngleRefracte(double a, double vCroute, double vManteau) {
    // Rounding can carry the sine just past 1 at the critical angle itself.
    const double s = std::clamp(std::sin(Pi / 2 - a) * vManteau / vCroute, -1.0, 1.0);
    return Pi / 2 - std::asin(s);
}

namespace {

// Does not check for room: segments must hold two entries, the most one AvancerRai call adds
// (refracted and reflected).
void Ajouter(PasRai& pas, double x1, double y1, double x2, double y2, std::uint32_t couleur) {
    pas.segments[pas.nbSegments++] = SegmentCoupe{x1, y1, x2, y2, couleur};
}

// A crust point leaves the picture by the right edge or back above the surface. Written so that
// a point that is not a number also ends the ray.
bool HorsCroute(double x, double y, const MilieuCoupe& m) {
    return !(x <= m.largeur) || !(y >= m.ySurface);
}

} // namespace

// x.Transmis tells the phase: SansPoint until the ray crosses the Moho, set for good afterwards.
// From then on Principal is the reflected ray and y.Transmis alone says whether the refracted one
// is alive. fini is raised once, when Principal leaves the crust; the refracted ray may still be
// moving.
PasRai AvancerRai(CoupleRai& x, CoupleRai& y, double a, const MilieuCoupe& m, std::uint32_t couleur) {
    PasRai pas;
    if (x.Transmis == SansPoint) {
        if (x.Principal > SansPoint) {
            const double nx = x.Principal + std::cos(a);
            const double ny = y.Principal + std::sin(a);
            Ajouter(pas, x.Principal, y.Principal, nx, ny, couleur);
            if (HorsCroute(nx, ny, m)) {
                x.Principal = SansPoint;
                pas.fini = true;
            } else if (ny > m.yMoho) {
                // Both rays start from this same point, up to one pixel below the Moho.
                x.Principal = x.Transmis = nx;
                y.Principal = y.Transmis = ny;
            } else {
                x.Principal = nx;
                y.Principal = ny;
            }
        }
        return pas;
    }

    // Total reflection beyond the critical angle; a ray at it, give or take the rounding of the
    // angles, still refracts (along the Moho).
    constexpr double arrondiAngles = 1e-12;
    // Only y is cleared: resetting x.Transmis would put the ray back in its first phase and send
    // it down again. At 6.3 and 8.2 km/s the critical angle is 50.2 degrees, so a ray 30 degrees
    // below the horizontal (incidence 60) has no refracted part.
    if (Pi / 2 - a > AngleCritique(m.vCroute, m.vManteau) + arrondiAngles)
        y.Transmis = SansPoint;
    if (y.Transmis > SansPoint) {
        const double r = AngleRefracte(a, m.vCroute, m.vManteau);
        const double nx = x.Transmis + std::cos(r);
        const double ny = y.Transmis + std::sin(r);
        Ajouter(pas, x.Transmis, y.Transmis, nx, ny, CouleurCoupe::Refracte);
        if (!(nx <= m.largeur) || !(ny <= m.hauteur)) {
            y.Transmis = SansPoint;
        } else {
            x.Transmis = nx;
            y.Transmis = ny;
        }
    }
    if (x.Principal > SansPoint) {
        const double nx = x.Principal + std::cos(-a);
        const double ny = y.Principal + std::sin(-a);
        Ajouter(pas, x.Principal, y.Principal, nx, ny, couleur);
        if (HorsCroute(nx, ny, m)) {
            x.Principal = SansPoint;
            pas.fini = true;
        } else {
            x.Principal = nx;
            y.Principal = ny;
        }
    }
    return pas;
}

AnimationMoho::AnimationMoho(const CadreCoupe& cadre, const DispositionCoupe& disposition,
                             double angleReflechi, double vCroute, double vManteau)
    : disposition_(disposition), angleReflechi_(angleReflechi) {
    milieu_.largeur = cadre.largeur;
    milieu_.hauteur = cadre.hauteur;
    milieu_.ySurface = cadre.ySurface;
    milieu_.yMoho = disposition.YMoho;
    milieu_.vCroute = vCroute;
    milieu_.vManteau = vManteau;
    // A negative nbRais must be raised to 0 before the cast, which would turn it into a huge size.
    const std::size_t n = static_cast<std::size_t>(std::max(cadre.nbRais, 0)) + 2;
    RaisX.assign(n, CoupleRai{0.0, SansPoint});
    RaisY.assign(n, CoupleRai{static_cast<double>(disposition.YFoyer), SansPoint});
}

double AnimationMoho::Angle(int i) const {
    // The last ray is outside the regular fan: it takes the computed angle that leads it to the
    // seismograph after reflection.
    if (i == NbRaisTotal() - 1)
        return angleReflechi_;
    return i * disposition_.PasAngle + disposition_.AngleDepart;
}

std::uint32_t AnimationMoho::Couleur(int i) const {
    return i == 0 || i == NbRaisTotal() - 1 ? CouleurCoupe::RaiVert : CouleurCoupe::RaiRouge;
}

PasRai AnimationMoho::Avancer(int i) {
    CoupleRai& x = RaisX[static_cast<std::size_t>(i)];
    CoupleRai& y = RaisY[static_cast<std::size_t>(i)];
    // Read before the step, because AvancerRai sets x.Transmis on the very step that crosses the
    // Moho.
    const bool dansLaCroute = x.Transmis == SansPoint;
    const PasRai pas = AvancerRai(x, y, Angle(i), milieu_, Couleur(i));
    if (pas.fini)
        ++nbFinis_;
    // A ray that has left the crust counts as arrived: with the seismograph on the right edge, the
    // step that passes it also clears Principal.
    const bool auSismographe = x.Principal == SansPoint || x.Principal >= disposition_.XSismo;
    if (i == 0 && dansLaCroute && auSismographe)
        arriveeDirecte_ = true;
    // Only the rising leg counts, so passing XSismo on the way down does not announce the
    // reflected wave.
    if (i == NbRaisTotal() - 1 && !dansLaCroute && auSismographe)
        arriveeReflechie_ = true;
    return pas;
}

} // namespace sondavel
