#include "ui/common/champs_nombre.h"

#include "core/modele/arrondi.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {

bool Chiffre(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The blanks that group digits by thousands: a space, and the no-break spaces that French
// typography (and a copy from a word processor) puts there.
bool BlancDeGroupe(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// The text without the blanks between two digits ("1 000" is 1000).
QString SansBlancsDeGroupe(const QString& t) {
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (BlancDeGroupe(t[i]) && i > 0 && i + 1 < t.size() && Chiffre(t[i - 1]) && Chiffre(t[i + 1]))
            continue;
        r.append(t[i]);
    }
    return r;
}

// A number being typed: a sign, digits (grouped by blanks), at most one decimal mark and digits
// (all optional). A whole-number box takes a decimal too: it is rounded when editing ends.
bool NombreEnCours(const QString& t) {
    static const QRegularExpression nombre(QStringLiteral("^[+-]?[0-9]*([.,][0-9]*)?$"));
    return nombre.match(SansBlancsDeGroupe(t)).hasMatch();
}

// The text as the box writes its value: digits only, with a sign when negative.
bool EntierEcrit(const QString& t) {
    static const QRegularExpression entier(QStringLiteral("^-?[0-9]+$"));
    return entier.match(t).hasMatch();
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
    const QString t = SansBlancsDeGroupe(texte.trimmed());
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
    if (!NombreEnCours(t))
        return QValidator::Invalid;
    const std::optional<double> v = LireNombreSaisi(t);
    if (!v || *v < minimum() || *v > maximum() || Decimales(SansBlancsDeGroupe(t)) > decimals())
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

namespace {

// A number read in a whole-number box: rounded, halves to the even neighbour, within the bounds.
int EntierDansBornes(double v, int minimum, int maximum) {
    return ArrondiPair(std::clamp(v, double(minimum), double(maximum)));
}

} // namespace

QValidator::State BoiteEntiere::validate(QString& texte, int&) const {
    const QString t = Nu(*this, prefix(), suffix(), texte);
    if (!NombreEnCours(t))
        return QValidator::Invalid;
    const std::optional<double> v = LireNombreSaisi(t);
    // A decimal, a grouped number or a "+": kept while typing, then shown as the box writes it.
    if (!v || *v < minimum() || *v > maximum() || !EntierEcrit(t))
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void BoiteEntiere::fixup(QString& texte) const {
    const double v =
        LireNombreSaisi(Nu(*this, prefix(), suffix(), texte)).value_or(siIllisible_.value_or(value()));
    texte = prefix() + textFromValue(EntierDansBornes(v, minimum(), maximum())) + suffix();
}

int BoiteEntiere::valueFromText(const QString& texte) const {
    const std::optional<double> v = LireNombreSaisi(Nu(*this, prefix(), suffix(), texte));
    return v ? EntierDansBornes(*v, minimum(), maximum()) : value();
}

} // namespace sondavel
