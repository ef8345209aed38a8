#include "ui/common/format_qt.h"

#include "core/modele/format_nombre.h"

#include <QLocale>

namespace sondavel {

// The default locale is the system's (the program never changes it; tests may).
QString SeparateurDecimal() {
    return QLocale().decimalPoint();
}

QString TexteNombre(double x, int decimales) {
    return QString::fromStdString(FormaterNombre(x, decimales, SeparateurDecimal().toStdString()));
}

} // namespace sondavel
