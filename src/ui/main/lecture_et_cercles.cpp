// The time read-out on the globe's outline and the circles drawn around the Earth's centre.
#include "ui/main/form_sondavel.h"

#include "core/saisie/lecture_globe.h"
#include "render/polygones.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace sondavel {

namespace {
constexpr Couleur CouleurCercle = CouleurCerclesProfondeur;
constexpr QRgb Transparent = 0x00FFFFFF;
} // namespace

// Cercles[1] to Cercles[NbCercles] hold the kept circles. The one being dragged comes in as
// rayonCourant and is drawn last. The layer is wiped and redrawn in full each time, otherwise
// every earlier radius of the drag would stay on it.
void TMainForm::RedessinerCercles(int rayonCourant) {
    QImage& couche = CoucheCercle->Dessiner(globe->Bitmap().size());
    couche.fill(Transparent);
    for (int i = 1; i <= NbCercles; ++i)
        PolyCircle(couche, CadreDuGlobe.XCentre(), CadreDuGlobe.YCentre(), Cercles[i], CouleurCercle, false);
    PolyCircle(couche, CadreDuGlobe.XCentre(), CadreDuGlobe.YCentre(), rayonCourant, CouleurCercle, false);
    rayonCercleAffiche_ = rayonCourant;
    globe->Repeindre();
}

void TMainForm::globeMouseMove(Qt::MouseButtons boutons, Qt::KeyboardModifiers, int x, int y) {
    const int r = CadreDuGlobe.RayonSous(x, y);
    TextXY->hide();
    // Dragging with the left button while Cercle is checked takes precedence over the time
    // read-out: this branch returns before the outline is tested, even when the pointer is on it.
    if ((boutons & Qt::LeftButton) && Cercle->isChecked()) {
        Cercles[0] = r;
        RedessinerCercles(r);
        RayonCercle = CadreDuGlobe.RayonCercleKm(r);
        LProf->setText(QStringLiteral("Profondeur : %1 Km").arg(RayonTerre - RayonCercle));
        LDiam->setText(QStringLiteral("Diamètre : %1 Km").arg(2 * RayonCercle));
        LTemps->hide();
        return;
    }
    if (TempsDisponibles && CadreDuGlobe.SurLeContour(r)) {
        LTemps->move(globe->x() + x + 10, globe->y() + y);
        const int delta = CadreDuGlobe.DistanceEpicentrale(x, y, AngleFoyer);
        // TempsArrivee is indexed by whole degrees of distance. A delta outside the table gives
        // -1, which the test below treats like a stored 0: the angle is shown without a time.
        const int t = delta >= 0 && delta < static_cast<int>(TempsArrivee.size()) ? TempsArrivee[delta] : -1;
        if (t > 0)
            LTemps->setText(QStringLiteral("Angle : %1° ; Temps : %2 s ").arg(delta).arg(t));
        else
            LTemps->setText(QStringLiteral("Angle : %1° ; Pas de rai calculé").arg(delta));
        LTemps->show();
        LTemps->raise();
        // Beside it, what the model itself does there, whatever the number of rays drawn.
        const auto& trace = seance.Etat().dernier;
        // An empty text, given when there is no trace or no analysis, clears the previous reading.
        MontrerLectureDuModele(
            DernierTrace() && trace.analyse
                ? QString::fromStdString(LectureDuModele(trace.analyse->tempsPremier, TempsArrivee, delta,
                                                         trace.parametres.nbTraces))
                : QString());
        return;
    }
    LTemps->hide();
    MontrerLectureDuModele(QString());
}

void TMainForm::globeMouseLeave() {
    LTemps->hide();
    MontrerLectureDuModele(QString());
}

void TMainForm::MontrerLectureDuModele(const QString& texte) {
    // Called at each mouse move along the outline; an unchanged text returns here and spares
    // rebuilding and resizing the label.
    if (texte == lectureDuModele_)
        return;
    lectureDuModele_ = texte;
    MettreAJourModeleAffiche();
}

void TMainForm::CercleClick() {
    Basculer(Cercle, sender());
    CoucheCercle->visible = true;
    globe->AuPremierPlan(CoucheCercle);
    InfoCercle->show();
    AfCercle->setChecked(true);
    globe->Repeindre();
}

void TMainForm::AfCercleClick() {
    Basculer(AfCercle, sender());
    if (AfCercle->isChecked()) {
        CoucheCercle->visible = true;
        InfoCercle->show();
        if (RayonCercle == 0)
            Cercle->setChecked(true);
    } else {
        CoucheCercle->visible = false;
        // Hiding the circles also ends the drag mode: left checked, Cercle would keep
        // globeMouseMove drawing on the hidden layer.
        Cercle->setChecked(false);
        InfoCercle->hide();
    }
    globe->Repeindre();
}

void TMainForm::MNvCercleClick() {
    if (Cercles[0] <= 0)
        return;
    ++NbCercles;
    // One slot more than the kept circles, since index 0 is the dragged one: the first circle kept
    // makes NbCercles 1, the size 2, and is copied to Cercles[1].
    Cercles.resize(NbCercles + 1);
    Cercles[NbCercles] = Cercles[0];
}

void TMainForm::MEffacerCerclesClick() {
    NbCercles = 0;
    // Slot 0 must survive, as globeMouseMove and MNvCercleClick use it without checking the size.
    Cercles.resize(1);
    rayonCercleAffiche_ = 0;
    CoucheCercle->Effacer();
    globe->Repeindre();
}

} // namespace sondavel
