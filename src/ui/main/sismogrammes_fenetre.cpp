// The main window's side of the record section window: its creation and the command that shows it.
#include "ui/main/form_sondavel.h"

#include "core/bureau/ecran.h"
#include "ui/sismogrammes/sismogrammes.h"

#include <QAction>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace sondavel {

void TMainForm::CreerFenetreSismogrammes() {
    FSismogrammes.Fabrique([this] {
        auto* sismogrammes = new TFSismogrammes(this);
        sismogrammes->setImprimeur(
            [this, sismogrammes](const QImage& image) { ImprimerPour(sismogrammes, image); });
        sismogrammes->ActionImprimer()->setVisible(Imprimer->isVisible());
        // It shows the last trace, and follows every one from now on.
        sismogrammes->Suivre(seance);
        connect(sismogrammes, &TFSismogrammes::affichee, this, &TMainForm::DessinerStationsGlobe);
        connect(sismogrammes, &TFSismogrammes::stationChoisie, this, &TMainForm::DessinerStationsGlobe);
        connect(&seance, &SeanceQt::stationsChangees, this, &TMainForm::DessinerStationsGlobe);
        return sismogrammes;
    });
}

// The window already shows the last trace: it follows every one, shown or not. The first time, it
// opens beside the globe (which marks its stations) when the screen has room (PlacerACoteDuGlobe),
// and never larger than the screen.
void TMainForm::AfSismogrammesClick() {
    TFSismogrammes* fenetre = FSismogrammes.get();
    if (!fenetre->isVisible() && !fenetre->property("place").toBool()) {
        fenetre->setProperty("place", true);
        if (const QScreen* ecran = screen()) {
            const auto rect = [](const QRect& q) { return RectEcran{q.x(), q.y(), q.width(), q.height()}; };
            // Its frame is taken as large as the main window's around its client area (a hidden
            // window has none yet), at least what a window manager adds.
            const QSize bords = (frameGeometry().size() - geometry().size()).expandedTo(QSize(2, 30));
            const QRect cercle(globe->mapToGlobal(QPoint(0, 0)), globe->size());
            const RectEcran cadre = PlacerACoteDuGlobe(
                rect(ecran->availableGeometry()), rect(frameGeometry()), rect(cercle),
                fenetre->width() + bords.width(), fenetre->minimumSizeHint().width() + bords.width(),
                fenetre->height() + bords.height());
            fenetre->resize(cadre.largeur - bords.width(), cadre.hauteur - bords.height());
            fenetre->move(cadre.x, cadre.y);
        }
    }
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

void TMainForm::DessinerStationsGlobe() {
    TFSismogrammes* fenetre = FSismogrammes.SiCreee();
    if (!CoucheStations)
        CoucheStations = globe->AjouterCouche();
    if (!fenetre || !fenetre->isVisible()) {
        CoucheStations->Effacer();
        globe->Repeindre();
        return;
    }
    // A small triangle out of the outline at each station, pointing to the centre, on the side the
    // distances are counted clockwise from the focus; the station shown close up in green.
    const qreal ratio = devicePixelRatioF();
    const QSize taille = globe->size();
    QImage& image = CoucheStations->Dessiner(taille * ratio);
    image.fill(0x00FFFFFF);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
    for (int degre : seance.Etat().stations) {
        const bool choisie = degre == fenetre->StationChoisie();
        const double h = choisie ? 9 : 6;
        const PointGlobe pointe = CadreDuGlobe.PointDuContour(degre, AngleFoyer, 2);
        const PointGlobe a = CadreDuGlobe.PointDuContour(degre - h / 6, AngleFoyer, 2 + h);
        const PointGlobe b = CadreDuGlobe.PointDuContour(degre + h / 6, AngleFoyer, 2 + h);
        p.setBrush(choisie ? QColor(0x00, 0xC0, 0x00) : QColor(0xFF, 0xD0, 0x00));
        const QPointF triangle[] = {{pointe.x, pointe.y}, {a.x, a.y}, {b.x, b.y}};
        p.drawPolygon(triangle, 3);
    }
    globe->Repeindre();
}

void TMainForm::globeMouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers, int x, int y) {
    TFSismogrammes* fenetre = FSismogrammes.SiCreee();
    if (bouton != Qt::LeftButton || Cercle->isChecked() || !fenetre || !fenetre->isVisible() ||
        !CadreDuGlobe.SurLeContour(CadreDuGlobe.RayonSous(x, y)))
        return;
    const int degre = CadreDuGlobe.DistanceEpicentrale(x, y, AngleFoyer);
    if (degre < StationMin || degre > StationMax)
        return;
    seance.Etat().AjouterStation(degre);
    fenetre->ChoisirStation(degre);
}

} // namespace sondavel
