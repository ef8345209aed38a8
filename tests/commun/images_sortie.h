#pragma once

// The pictures a test leaves for a developer to look at, in the folder named by
// SONDAVEL_SORTIE_TESTS (ctest sets it to build/<preset>/images-tests).

#include <QString>

class QImage;

namespace outils {

// The folder named by SONDAVEL_SORTIE_TESTS (created if it can be), or empty when it is not set.
QString DossierSortie();

// Writes the picture as <folder>/<nom>, the format taken from the name's extension. False when
// SONDAVEL_SORTIE_TESTS is not set or the file could not be written.
bool EcrireImage(const QImage& image, const QString& nom);

} // namespace outils
