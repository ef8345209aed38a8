#pragma once

// Geometry of the Moho window's section: where the crust, the focus, the seismograph and the
// scale go for a computed Moho, and how each of the 22 rays advances one pixel at a time.
// Plain numbers only: the window draws what these functions give it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace sondavel {

// Colours of the section, 0xAARRGGBB.
struct CouleurCoupe {
    static constexpr std::uint32_t Ciel = 0xFF00AAFF;
    static constexpr std::uint32_t Croute = 0xFF7F0000;
    static constexpr std::uint32_t Manteau = 0xFF000000;
    static constexpr std::uint32_t Foyer = 0xFFFF0000;
    static constexpr std::uint32_t Sismographe = 0xFFFF00FF;
    static constexpr std::uint32_t RaiVert =
        0xFF00FF00; // the direct and the reflected ray to the seismograph
    static constexpr std::uint32_t RaiRouge = 0xFFFF0000; // the fan
    static constexpr std::uint32_t Refracte = 0xFF7F007F; // parts refracted into the mantle
};

// The section picture and its fixed rows.
struct CadreCoupe {
    int largeur = 808;
    int hauteur = 200;
    int ySurface = 20;
    int nbRais = 20; // rays of the fan; two more go to the seismograph
};

// Layout of the section for one computed Moho.
struct DispositionCoupe {
    double EchelleCoupe = 0; // pixels per km
    int YMoho = 0;
    int XSismo = 0;
    int YFoyer = 0;
    double AngleDepart = 0;   // angle of the direct ray, radians, positive downwards
    double PasAngle = 0;      // angle between two rays of the fan
    bool EchelleUnKm = false; // the scale bars stand for 1 km (otherwise 5 km)
    int LongEchelle = 0;      // length of both scale bars, pixels
};

// Fits the crust (surface to Moho) into the picture, or the distance to the seismograph into its
// width when that is the tighter constraint. No layout when the depth of the Moho is not positive
// (or any value is not a finite number).
std::optional<DispositionCoupe> DisposerCoupe(const CadreCoupe& cadre, double profMoho, double distance,
                                              double profFoyer);

// Left edge of the text "Sismographe" (of the given width in pixels): right of the mark when it
// fits in the picture, left of it otherwise.
int XTexteSismographe(int xSismo, int largeurTexte, int largeurImage);

// Top of the label "Foyer", level with the focus; `hautCoupe` is the top of the section in the window.
int HautLabelFoyer(int hautCoupe, int yFoyer, int hauteurLabel);

// Top of the crust velocity panel: centred on the crust band, or moved just under or over the
// label "Foyer" when it would run into it.
int HautPanneauCroute(int hautCoupe, int ySurface, int yMoho, int hauteurPanneau, int hautLabelFoyer,
                      int hauteurLabelFoyer);

// Ends of the two scale bars, in window coordinates: the horizontal bar centred over its label,
// the vertical one left of its label and centred on it.
struct BarresEchelle {
    int XEchH = 0;
    int YEchH = 0;
    int XEchV = 0;
    int YEchV = 0;
};
BarresEchelle PlacerBarres(int gaucheLEch, int hautLEch, int largeurLEch, int gaucheLEchV, int hautLEchV,
                           int hauteurLEchV, int longEchelle);

// Critical angle of incidence on the Moho (from the vertical) beyond which a ray is totally
// reflected; a mantle no faster than the crust reflects nothing totally (pi / 2).
double AngleCritique(double vCroute, double vManteau);

// Direction of the part refracted into the mantle (below the horizontal) of a ray of direction a
// meeting the Moho: pi / 2 - arcsin(sin(pi / 2 - a) Vm / Vc). At the critical angle it runs along
// the Moho (0).
double AngleRefracte(double a, double vCroute, double vManteau);

// A point of a ray: in the crust (`Principal`, first incident then reflected) and in the mantle
// (`Transmis`). -1 marks what does not exist: x Principal = -1, the ray has ended; x Transmis = -1,
// it has not reached the Moho yet; y Transmis = -1, no refracted part is moving.
struct CoupleRai {
    double Principal = 0;
    double Transmis = -1;
};
inline constexpr double SansPoint = -1.0;

struct SegmentCoupe {
    double x1, y1, x2, y2;
    std::uint32_t couleur;
};

// The medium a ray travels through.
struct MilieuCoupe {
    int largeur = 808;
    int hauteur = 200;
    int ySurface = 20;
    int yMoho = 180;
    double vCroute = 6.3;
    double vManteau = 8.2;
};

// What one step of one ray did: the segments to draw, in order, and whether its crust part ended.
struct PasRai {
    int nbSegments = 0;
    SegmentCoupe segments[2];
    bool fini = false;
};

// Advances the ray of direction a (its points in x, y) by one pixel, in the crust, and in the
// mantle once it has reached the Moho. `couleur` is its colour in the crust.
PasRai AvancerRai(CoupleRai& x, CoupleRai& y, double a, const MilieuCoupe& milieu, std::uint32_t couleur);

// How an animation loop ended.
struct BilanAnimation {
    int balayages = 0;       // sweeps run to their end
    long pas = 0;            // ray steps run (every ray of every sweep counts, moving or not)
    bool arrete = false;     // ended by a stop request at the end of a sweep
    bool interrompu = false; // ended at once by the pace callback
};

// The 22 rays of one animation: ray 0 goes straight to the seismograph, rays 1..nbRais form the
// fan down to the vertical, ray nbRais + 1 reflects on the Moho to the seismograph.
class AnimationMoho {
public:
    AnimationMoho(const CadreCoupe& cadre, const DispositionCoupe& disposition, double angleReflechi,
                  double vCroute, double vManteau);

    int NbRaisTotal() const { return static_cast<int>(RaisX.size()); }
    int NbFinis() const { return nbFinis_; }
    double Angle(int i) const;
    std::uint32_t Couleur(int i) const;

    // One step of ray i; also notes the arrival of the direct and the reflected ray.
    PasRai Avancer(int i);

    // The direct ray has reached the seismograph (or ended); likewise the reflected ray.
    bool ArriveeDirecte() const { return arriveeDirecte_; }
    bool ArriveeReflechie() const { return arriveeReflechie_; }

    // Runs sweeps over all the rays until every crust part has ended, giving each segment to
    // trace(const SegmentCoupe&). After every `cadence` ray steps calls rythme(), which may change
    // `cadence` or set `arret` and returns false to end at once. `arret` is read at the end of each
    // sweep: a stop lets the current sweep finish.
    template <class Trace, class Rythme>
    BilanAnimation Balayer(const int& cadence, const bool& arret, Trace&& trace, Rythme&& rythme);

    std::vector<CoupleRai> RaisX;
    std::vector<CoupleRai> RaisY;

private:
    MilieuCoupe milieu_;
    DispositionCoupe disposition_;
    double angleReflechi_;
    int nbFinis_ = 0;
    bool arriveeDirecte_ = false;
    bool arriveeReflechie_ = false;
};

template <class Trace, class Rythme>
BilanAnimation AnimationMoho::Balayer(const int& cadence, const bool& arret, Trace&& trace, Rythme&& rythme) {
    BilanAnimation bilan;
    const int n = NbRaisTotal();
    int compteur = 0;
    while (nbFinis_ < n) {
        for (int i = 0; i < n; ++i) {
            const PasRai pas = Avancer(i);
            for (int k = 0; k < pas.nbSegments; ++k)
                trace(pas.segments[k]);
            ++bilan.pas;
            if (++compteur >= std::max(cadence, 1)) {
                compteur = 0;
                if (!rythme()) {
                    bilan.interrompu = true;
                    return bilan;
                }
            }
        }
        ++bilan.balayages;
        if (arret) {
            bilan.arrete = nbFinis_ < n;
            break;
        }
    }
    return bilan;
}

} // namespace sondavel
