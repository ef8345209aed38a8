#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

#include <optional>

namespace sondavel {

// The number typed in a box, read with "," or "." as the decimal mark whatever the locale (pupils
// type both) and blanks between digits as thousands separators ("1 000", also with the no-break
// spaces U+00A0 and U+202F); nothing when the text is not a complete number (empty, "-", "1,2,3",
// "abc").
std::optional<double> LireNombreSaisi(const QString& texte);

// Number boxes that keep what the pupil types: no keystroke of a number is refused because the
// number is beyond the range or has more decimals than shown, and when editing ends (Entrée, the
// focus leaving) a value beyond the range is held at the nearest bound, extra decimals are rounded
// (halves to the even neighbour); a whole-number box rounds a decimal ("2,5" is 2, "3,5" is 4) and
// shows it. An unreadable text goes back to the previous value, or to `valeurSiIllisible` when one
// is set.
class BoiteReelle : public QDoubleSpinBox {
    Q_OBJECT

public:
    explicit BoiteReelle(QWidget* parent = nullptr);
    void setValeurSiIllisible(std::optional<double> valeur) { siIllisible_ = valeur; }

    QValidator::State validate(QString& texte, int& position) const override;
    void fixup(QString& texte) const override;
    double valueFromText(const QString& texte) const override;

private:
    std::optional<double> siIllisible_;
};

class BoiteEntiere : public QSpinBox {
    Q_OBJECT

public:
    explicit BoiteEntiere(QWidget* parent = nullptr);
    void setValeurSiIllisible(std::optional<int> valeur) { siIllisible_ = valeur; }

    QValidator::State validate(QString& texte, int& position) const override;
    void fixup(QString& texte) const override;
    int valueFromText(const QString& texte) const override;

signals:
    // Every change of the text being typed, readable or not (textChanged only tells readable ones).
    void texteModifie(const QString& texte);

private:
    std::optional<int> siIllisible_;
};

} // namespace sondavel
