// Sondavel, first stage: traces the usual model through the globe and writes the pictures to PNG
// files (the windows come next). Run with an optional output folder.
#include "model/ray_tracer.h"
#include "model/velocity_model.h"
#include "render/globe.h"
#include "render/graphe.h"
#include "render/raster.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <cstdio>

using namespace sondavel;

namespace {

QImage GlobeApresTrace(const Profils& profils, int modeleActif, int nbTraces) {
    QImage image;
    const GeometrieGlobe g = DessinerGlobe(image, 500, 500, 20, RayonTerreDefaut);
    MarquerZoneOmbre(image, g);
    ParametresTrace p;
    p.nbTraces = nbTraces;
    p.echelle = g.Echelle;
    p.xCentre = g.XCentre;
    p.yCentre = g.YCentre;
    TraceurRais traceur(profils, modeleActif, p);
    traceur.Demarrer();
    const int cadence = 1000;
    traceur.Balayer(cadence, [&](int x1, int y1, int x2, int y2) { LineS(image, x1, y1, x2, y2, CouleurRais); },
                    [] { return true; });
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("SONDAVEL"));

    const QString dossier = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sondavel-images");
    QDir().mkpath(dossier);
    const QDir sortie(dossier);

    Profils profils{};
    InitModeleUsuel(profils);

    QTextStream out(stdout);
    bool ok = true;
    auto enregistrer = [&](const QImage& image, const QString& nom) {
        const QString chemin = sortie.absoluteFilePath(nom);
        if (image.save(chemin, "PNG")) {
            out << "  " << chemin << Qt::endl;
        } else {
            QTextStream(stderr) << "Impossible d'écrire " << chemin << Qt::endl;
            ok = false;
        }
    };

    out << "Sondavel : images écrites dans " << sortie.absolutePath() << Qt::endl;
    enregistrer(GlobeApresTrace(profils, 0, 201), QStringLiteral("globe_modele_usuel.png"));
    enregistrer(GlobeApresTrace(profils, 1, 201), QStringLiteral("globe_modele_uniforme.png"));
    QImage graphe;
    DessinerGraphe(graphe, 250, 270, ReglagesGraphe{}, profils[0]);
    enregistrer(graphe, QStringLiteral("graphe_modele_usuel.png"));
    DessinerGraphe(graphe, 250, 270, ReglagesGraphe{}, profils[1]);
    enregistrer(graphe, QStringLiteral("graphe_modele_uniforme.png"));
    return ok ? 0 : 1;
}
