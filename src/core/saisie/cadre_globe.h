#pragma once

namespace sondavel {

// A point of the globe picture, in pixels (not rounded).
struct PointGlobe {
    double x = 0;
    double y = 0;
};

// The frame of the cross-section picture: the Earth's centre and radius in pixels and the scale,
// as the globe was drawn. Reads a pointer's place as a radius, a distance from the focus, a circle
// in km.
class CadreGlobe {
public:
    CadreGlobe() = default;
    // echelle: pixels per km.
    CadreGlobe(int xCentre, int yCentre, int rayonPix, double echelle);

    int XCentre() const { return xCentre_; }
    int YCentre() const { return yCentre_; }
    int RayonPix() const { return rayonPix_; }
    double Echelle() const { return echelle_; }

    // Distance of the pointer (x, y) from the Earth's centre, in whole pixels.
    int RayonSous(int x, int y) const;

    // Angular distance from the focus, in whole degrees 0..180, of the point of the picture in the
    // direction of the pointer (angleFoyer: polar angle of the focus, radians clockwise from up).
    int DistanceEpicentrale(int x, int y, double angleFoyer) const;

    // The point `ecart` pixels out of the outline at `degre` from the focus, going clockwise from it:
    // the place whose DistanceEpicentrale is that degree.
    PointGlobe PointDuContour(double degre, double angleFoyer, double ecart) const;

    // Radius in km of a circle of r pixels, to the nearest 25 km.
    int RayonCercleKm(int rayonPixels) const;

    // A pointer r pixels from the centre reads the outline: from 1 pixel inside the Earth to 19
    // pixels out in the sky.
    bool SurLeContour(int rayonPixels) const;

    // Pixels per km for the ray trace of an Earth of rayonTerre km: the radius in pixels over it.
    double EchelleTrace(int rayonTerre) const;

private:
    int xCentre_ = 0;
    int yCentre_ = 0;
    int rayonPix_ = 0;
    double echelle_ = 0;
};

} // namespace sondavel
