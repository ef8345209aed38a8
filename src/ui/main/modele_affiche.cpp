// Beside the globe: which model the rays on screen belong to and how many rays there are, and what
// "Tracer" would trace now when that differs.
#include "ui/main/form_sondavel.h"

#include "core/saisie/lecture_globe.h"
#include "ui/common/format_qt.h"
#include "ui/common/kit_fenetre.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace sondavel {

namespace {
// In pixels: both the label's first height and the limit its text can make it grow to.
constexpr int HauteurMaxLabel = 124;
}

void TMainForm::CreerModeleAffiche() {
    // In the free room right of the globe, above the caption "Coupe du globe terrestre".
    LModeleAffiche =
        Etiquette(Client, "LModeleAffiche", QRect(596, 490 - HauteurMaxLabel, 262, HauteurMaxLabel),
                  QString(), Qt::AlignLeft | Qt::AlignBottom);
    LModeleAffiche->setWordWrap(true);
    LModeleAffiche->setMargin(4);
    // Without this the label would not paint its background, and the Button colour set below would
    // not show.
    LModeleAffiche->setAutoFillBackground(true);
    LModeleAffiche->setBackgroundRole(QPalette::Button);
    QPalette p = LModeleAffiche->palette();
    p.setColor(QPalette::Button, QColor(166, 202, 240));
    p.setColor(QPalette::WindowText, Qt::black);
    LModeleAffiche->setPalette(p);
    QFont police = LModeleAffiche->font();
    police.setPixelSize(13);
    LModeleAffiche->setFont(police);
    LModeleAffiche->setToolTip(
        QStringLiteral("Le modèle à travers lequel les rais du globe ont été tracés, et leur nombre."));
    // Placed behind its sibling widgets, so that one overlapping it stays visible.
    LModeleAffiche->lower();

    connect(&seance, &SeanceQt::enCoursChange, this, &TMainForm::MettreAJourModeleAffiche);
    connect(&seance, &SeanceQt::traceTermine, this, &TMainForm::MettreAJourModeleAffiche);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TMainForm::MettreAJourModeleAffiche);
    // Fills the label at once, without waiting for a first signal; the label must be fully set up
    // by then, as its height is computed from its font and margin.
    MettreAJourModeleAffiche();
}

void TMainForm::MettreAJourModeleAffiche() {
    // MettreAJourTitre and the mouse handlers also lead here, possibly before CreerModeleAffiche
    // has made the label.
    if (!LModeleAffiche)
        return;
    const Seance& s = seance.Etat();
    const QString ondes = Onde == TypeOnde::S ? QStringLiteral(" (ondes S)") : QString();
    const QString actif = QString::fromStdString(s.DescriptionActif());
    const QString raisAffiches = QString::fromStdString(s.RaisDuGlobe());
    QString texte;
    // A running trace comes first: the text then names only the model being traced, and the mouse
    // reading is left out further down.
    if (s.traceEnCours) {
        texte = QStringLiteral("Tracé en cours : %1").arg(actif);
    } else if (raisAffiches.isEmpty()) {
        const VelocityProfile& entre = Profils[1];
        // The starting model is recognised by three conditions together: the entered model is
        // active, it bears the plain name "modèle entré", and all its speeds equal the first.
        // Otherwise the active model's description is used.
        const bool depart = ModeleActif == 1 && NomModeleActif() == QStringLiteral("modèle entré") &&
                            std::all_of(entre.begin(), entre.end(), [&](double v) { return v == entre[0]; });
        texte = QStringLiteral("Aucun rai tracé.\n");
        texte += depart ? QStringLiteral("« Tracer » utilise le modèle de départ, uniforme : %1 km/s à "
                                         "toute profondeur%2, %3 rais.")
                              .arg(TexteNombre(entre[0], 2), ondes)
                              .arg(NbTraces)
                        : QStringLiteral("« Tracer » utilise : %1.").arg(actif);
    } else {
        texte = QStringLiteral("Rais du globe : %1").arg(raisAffiches);
        if (s.dernier.arrete)
            texte += QLatin1Char('\n') + QString::fromStdString(NoteTraceArrete(
                                             s.dernierBilan.arrives, s.dernier.parametres.nbTraces));
        // The two descriptions are compared as text; the second line appears only when a new trace
        // would differ from the rays on screen.
        if (raisAffiches != actif)
            texte += QStringLiteral("\n« Tracer » utilisera : %1.").arg(actif);
    }
    if (!lectureDuModele_.isEmpty() && !s.traceEnCours)
        texte += QLatin1Char('\n') + lectureDuModele_;
    LModeleAffiche->setText(texte);
    // As high as its text, its bottom kept above the caption.
    const int bas = LModeleAffiche->geometry().bottom();
    // The bottom edge stays fixed and the top moves. QRect's bottom is y + height - 1, hence the +
    // 1: from top 366 and height 124 the bottom is 489, and a text 40 high is put at 450, ending
    // at 489 again.
    const int hauteur = std::min(LModeleAffiche->heightForWidth(LModeleAffiche->width()), HauteurMaxLabel);
    LModeleAffiche->setGeometry(LModeleAffiche->x(), bas + 1 - hauteur, LModeleAffiche->width(), hauteur);
}

} // namespace sondavel
