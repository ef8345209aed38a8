/*
 * Looks the folder up in the environment at each call, so without the variable a picture is
 * dropped before a save is tried.
 */
#include "commun/images_sortie.h"

#include <QDir>
#include <QImage>
#include <QtGlobal>

namespace outils {

QString DossierSortie() {
    const QString dossier = qEnvironmentVariable("SONDAVEL_SORTIE_TESTS");
    if (!dossier.isEmpty())
        QDir().mkpath(dossier);
    return dossier;
}

bool EcrireImage(const QImage& image, const QString& nom) {
    const QString dossier = DossierSortie();
    return !dossier.isEmpty() && image.save(QDir(dossier).filePath(nom));
}

} // namespace outils
