#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace sondavel {

// The about window "A Propos du logiciel Sondavel": the program's name, purpose, version and
// author. Created once at start-up with the main window as parent; centred on the screen the first
// time it is shown, then shown again where it was left.
class TAPropos : public QDialog {
    Q_OBJECT

public:
    explicit TAPropos(QWidget* parent);

    void setVisible(bool visible) override;

public slots:
    void Button1Click();

private:
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button1 = nullptr;
    bool dejaMontre_ = false;
};

} // namespace sondavel
