#pragma once

namespace sondavel {

// The frame of the velocity-depth graph: depth 0..rayonTerre km across from the origin, velocity
// upward from it, as the axes were drawn. Reads a pointer's place as a sample, a depth, a velocity.
class CadreGraphe {
public:
    CadreGraphe() = default;
    // echelleCelerite: pixels per km/s; echelleProfondeur: pixels per km of depth; largeurTrace:
    // pixels from the velocity axis to the Earth's centre (the 250th sample).
    CadreGraphe(int origineX, int origineY, double echelleCelerite, double echelleProfondeur,
                int largeurTrace);

    int OrigineX() const { return origineX_; }
    int OrigineY() const { return origineY_; }
    double EchelleCelerite() const { return echelleCelerite_; }
    double EchelleProfondeur() const { return echelleProfondeur_; }
    int LargeurTrace() const { return largeurTrace_; }

    // Depth sample under a pointer at x: Round((x - origineX) / largeurTrace * 250), bounded to
    // +-1,000,000; 0 when the plot has no width.
    int IndiceSous(int x) const;

    // Depth in whole km under a pointer at x; -1 when it cannot be computed.
    int ProfondeurSous(int x) const;

    // Velocity under a pointer at y, km/s (not rounded, not bounded).
    double CeleriteSous(int y) const;

    // Pixel column of a depth and pixel row of a velocity (not rounded).
    double X(double profondeurKm) const;
    double Y(double celerite) const;

private:
    int origineX_ = 0;
    int origineY_ = 0;
    double echelleCelerite_ = 0;
    double echelleProfondeur_ = 0;
    int largeurTrace_ = 0;
};

} // namespace sondavel
