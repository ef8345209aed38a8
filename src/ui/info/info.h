#pragma once

#include <QMainWindow>

class QAction;
class QPlainTextEdit;
class QTabWidget;

namespace sondavel {

class ImageWidget;

// The information window "Informations": four pages of explanations for the pupil, the third
// with a figure, the fourth on the travel-time curve window. Created once at start-up with the main window as
// parent; closing it only hides it, and the commands that open it set its place and its page.
class TFormInfo : public QMainWindow {
    Q_OBJECT

public:
    // The pages of Notebook1.
    enum Page { PageModemploi = 0, PageRais = 1, PageMoho = 2, PageCourbe = 3 };

    explicit TFormInfo(QWidget* parent);

    // Shows the page `index` (PageModemploi, PageRais, PageMoho or PageCourbe).
    void ChoisirPage(int index);

    // Shown, it opens where its opener put it, moved (and, on a small screen, shrunk) as much as
    // it takes to show whole on the screen.
    void setVisible(bool visible) override;

public slots:
    void FermerClick();

private:
    void FormCreate();

    QAction* Fermer = nullptr;
    QTabWidget* Notebook1 = nullptr;
    QWidget* Modemploi = nullptr;
    QWidget* Rais = nullptr;
    QWidget* PMoho = nullptr;
    QPlainTextEdit* MemoGene = nullptr;
    QPlainTextEdit* MemoRais = nullptr;
    QPlainTextEdit* MemoMoho = nullptr;
    QWidget* PCourbe = nullptr;
    QPlainTextEdit* MemoCourbe = nullptr;
    ImageWidget* figure = nullptr;
};

} // namespace sondavel
