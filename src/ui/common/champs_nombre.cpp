#include "ui/common/champs_nombre.h"

#include "core/modele/arrondi.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {

// A number being typed: a sign, digits, at most one decimal mark and digits (all optional).
bool NombreEnCours(const QString& t, bool decimal) {
    static const QRegularExpression reel(QStringLiteral("^[+-]?[0-9]*([.,][0-9]*)?$"));
    static const QRegularExpression entier(QStringLiteral("^[+-]?[0-9]*$"));
    return (decimal ? reel : entier).match(t).hasMatch();
}

int Decimales(const QString& t) {
    const qsizetype marque = std::max(t.indexOf(u'.'), t.indexOf(u','));
    return marque < 0 ? 0 : static_cast<int>(t.size() - marque - 1);
}

// The text of the box without its prefix, suffix and blanks.
QString Nu(const QAbstractSpinBox& boite, const QString& prefixe, const QString& suffixe, QString t) {
    Q_UNUSED(boite);
    if (!prefixe.isEmpty() && t.startsWith(prefixe))
        t.remove(0, prefixe.size());
    if (!suffixe.isEmpty() && t.endsWith(suffixe))
        t.chop(suffixe.size());
    return t.trimmed();
}

} // namespace

std::optional<double> LireNombreSaisi(const QString& texte) {
    const QString t = texte.trimmed();
    static const QRegularExpression nombre(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    if (!nombre.match(t).hasMatch())
        return std::nullopt;
    QString c = t;
    c.replace(u',', u'.');
    bool ok = false;
    const double v = c.toDouble(&ok); // QString::toDouble reads the C locale's "."
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

BoiteReelle::BoiteReelle(QWidget* parent) : QDoubleSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State BoiteReelle::validate(QString& texte, int&) const {
    const QString t = Nu(*this, prefix(), suffix(), texte);
    if (!NombreEnCours(t, true))
        return QValidator::Invalid;
    const std::optional<double> v = LireNombreSaisi(t);
    if (!v || *v < minimum() || *v > maximum() || Decimales(t) > decimals())
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void BoiteReelle::fixup(QString& texte) const {
    // Unreadable: the value set for it, or the last value read (the box still holds it).
    const double v =
        LireNombreSaisi(Nu(*this, prefix(), suffix(), texte)).value_or(siIllisible_.value_or(value()));
    const double echelle = std::pow(10.0, decimals());
    const double arrondi = ArrondiPairReel(std::clamp(v, minimum(), maximum()) * echelle) / echelle;
    texte = prefix() + textFromValue(std::clamp(arrondi, minimum(), maximum())) + suffix();
}

double BoiteReelle::valueFromText(const QString& texte) const {
    const std::optional<double> v = LireNombreSaisi(Nu(*this, prefix(), suffix(), texte));
    return v ? std::clamp(*v, minimum(), maximum()) : value();
}

BoiteEntiere::BoiteEntiere(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    connect(lineEdit(), &QLineEdit::textChanged, this, &BoiteEntiere::texteModifie);
}

QValidator::State BoiteEntiere::validate(QString& texte, int&) const {
    const QString t = Nu(*this, prefix(), suffix(), texte);
    if (!NombreEnCours(t, false))
        return QValidator::Invalid;
    const std::optional<double> v = LireNombreSaisi(t);
    if (!v || *v < minimum() || *v > maximum())
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void BoiteEntiere::fixup(QString& texte) const {
    const double v =
        LireNombreSaisi(Nu(*this, prefix(), suffix(), texte)).value_or(siIllisible_.value_or(value()));
    texte = prefix() + textFromValue(static_cast<int>(std::clamp(v, double(minimum()), double(maximum())))) +
            suffix();
}

int BoiteEntiere::valueFromText(const QString& texte) const {
    const std::optional<double> v = LireNombreSaisi(Nu(*this, prefix(), suffix(), texte));
    return v ? static_cast<int>(std::clamp(*v, double(minimum()), double(maximum()))) : value();
}

} // namespace sondavel
