#pragma once

#include "ui/output/choix_impression.h"

#include <QFont>
#include <QImage>
#include <QSize>

class QPrinter;
class QWidget;

namespace sondavel {

class TFGestimprim;

// Converts the picture to grey levels in place: every pixel becomes the opaque grey
// (61 R + 174 G + 21 B) div 256. The picture keeps its size; it comes back as Format_ARGB32.
void ConvertirEnGris(QImage& image);

// Prints rows x columns of copies of the picture on one page, as the layout settings say: the
// printer chosen (none: the system's default), the orientation, the copies' size and place, grey
// levels (the picture is then converted in place) and the number of copies.
// `imprimante`: the device to print on instead of the chosen printer (a PDF QPrinter in tests);
// its printer is then left as it is, everything else is set as for a real one.
// Returns true when the page was printed. When the job cannot begin or end, says so through
// MessageErreur (to `parent`) and returns false.
bool ImprimerImage(QImage& image, const ChoixImpression& choix, QPrinter* imprimante = nullptr,
                   QWidget* parent = nullptr);
bool ImprimerImage(QImage&& image, const ChoixImpression& choix, QPrinter* imprimante = nullptr,
                   QWidget* parent = nullptr);

// The cross-section picture for copying and printing: white, as wide as the globe picture and 20
// pixels higher; the globe as displayed (circles composed over it) at the top-left, cut to the
// globe picture's size; a white strip at the bottom with the title "Coupe du globe terrestre"
// underlined at (30, H); and the graph over the globe's top-left corner when it is shown.
// `tailleGlobe` is the size W x H of the globe picture when it differs from what the control
// shows (an invalid size: the size of `globeAffiche`).
QImage ComposerImageCoupe(const QImage& globeAffiche, const QImage* grapheVisible,
                          QSize tailleGlobe = QSize());

// The font of the title of the cross-section picture: "Arial" 10 points, underlined.
QFont PoliceTitreCoupe();

// Puts the picture on the system clipboard.
void CopierImage(const QImage& image);

// The print command shared by the picture windows. Without a printer, says "Pas d'imprimante
// disponible" and returns false (the caller then hides its command). Otherwise writes the
// picture's proportion on the layout window, shows it modally and prints on OK.
// Returns true when something was printed.
bool ImprimerAvecMiseEnPage(QWidget* parent, TFGestimprim& fenetre, const QImage& image);

} // namespace sondavel
