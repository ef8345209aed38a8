// The keyboard and the tooltips of the main window: the shortcuts that the menu does not give at
// its creation, and a short sentence on every control and command saying what it does.
#include "ui/main/form_sondavel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

#include <utility>

namespace sondavel {

// Gives one command its shortcut and attaches the French help texts to widgets that already exist.
// Three local tables pair a pointer with a text, one each for commands, menus and controls, and a
// loop after each table applies it. The pointers are read and dereferenced here, so the actions,
// menus and controls must be created before the call. The menus must also hang under the menu bar
// by then, since the sweep over its children sees only those present at that moment. Nothing is
// kept afterwards: the texts live on in the widgets.
void TMainForm::CreerClavier() {
    // Ctrl+E takes the cross-section out as a PNG picture: the export a class uses most, as "Copier"
    // (Ctrl+C) takes the same picture to the clipboard.
    ExporterPng->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

    // The array takes its size from its rows, so a new command needs only a new row. Long texts
    // are split into adjacent literals that the compiler joins as they stand: the space before a
    // closing quote is what keeps two words apart.
    const std::pair<QAction*, const char*> commandes[] = {
        {Quitter, "Ferme Sondavel."},
        {legraphe, "Montre ou cache le graphe de la célérité en fonction de la profondeur."},
        {AfCercle, "Montre ou cache les cercles de profondeur tracés sur le globe."},
        {AfCourbe, "Ouvre la courbe des temps d'arrivée du dernier tracé, comparée au modèle iasp91 et à la "
                   "zone d'ombre observée."},
        {AfSismogrammes, "Ouvre les sismogrammes du dernier tracé, station par station (Ctrl+G), pour y "
                         "lire et pointer les arrivées des ondes."},
        {AfFronts, "Montre ou cache les fronts d'onde du dernier tracé."},
        {Rais, "Trace les rais sismiques à travers le modèle choisi."},
        {Cercle, "Trace un cercle de profondeur en suivant la souris sur le globe."},
        {MNvCercle, "Garde le cercle tracé et en commence un autre."},
        {MEffacerCercles, "Efface tous les cercles de profondeur."},
        {ArretTrace, "Arrête le tracé en cours (Échap) ; les rais déjà tracés restent."},
        {Modusu, "Trace les rais à travers le modèle usuel de la Terre."},
        {ModUti, "Trace les rais à travers le modèle entré sur le graphe."},
        {RefIasp91, "Met le modèle de référence iasp91 dans le modèle entré et le trace."},
        {RefAk135, "Met le modèle de référence ak135 dans le modèle entré et le trace."},
        {RefPrem, "Met le modèle de référence PREM dans le modèle entré et le trace."},
        {DefMod, "Commence un nouveau modèle, point par point, par des clics sur le graphe."},
        {AnnulerPoint, "Enlève le dernier point cliqué sur le graphe (plusieurs fois de suite si besoin)."},
        {PartirModele, "Part d'une copie du modèle actif (usuel, de référence ou chargé) pour le modifier "
                       "par des clics sur le graphe."},
        {MenuItem1, "Montre ou cache le graphe célérité-profondeur."},
        {ChargerMod, "Ouvre un fichier de modèle (.sdv) et le trace."},
        {SauveMod, "Enregistre le modèle entré dans un fichier (.sdv)."},
        {OuvrirSeance,
         "Ouvre une séance enregistrée (.sdvs) : les modèles des ondes P et S, le modèle "
         "choisi, le nombre de rais, les stations et les pointés ; le modèle choisi est tracé."},
        {EnregistrerSeance, "Enregistre la séance (.sdvs) : les modèles des ondes P et S, même en cours de "
                            "définition, le modèle choisi, le nombre de rais, les stations et les pointés."},
        {OndesP, "Trace les rais des ondes P (ondes de compression)."},
        {OndesS, "Trace les rais des ondes S (ondes de cisaillement), arrêtées par un liquide."},
        {Copier, "Copie l'image de la coupe du globe dans le presse-papiers."},
        {Imprimer, "Imprime l'image de la coupe du globe."},
        {ExporterPng, "Enregistre l'image de la coupe du globe dans un fichier PNG."},
        {ExporterPdf, "Enregistre l'image de la coupe du globe dans une page PDF."},
        {ExporterCsv, "Enregistre les temps d'arrivée du dernier tracé dans un fichier CSV."},
        {ExporterPngGrande, "Enregistre la coupe du globe redessinée à 300 points par pouce, pour "
                            "l'imprimer nette."},
        {ExporterFiche, "Enregistre une fiche A4 avec la coupe du globe, la courbe des temps d'arrivée et "
                        "des lignes pour la réponse de l'élève."},
        {ExporterFicheCorrigee, "Enregistre la même fiche avec, à la place des lignes, le verdict de la "
                                "courbe des temps d'arrivée."},
        {EconomiserEncre, "Les exports en PDF et en grande image gardent un fond blanc, pour "
                          "économiser l'encre."},
        {Detail, "Ouvre la coupe de la croûte, pour calculer la profondeur du Moho."},
        {Informations, "Ouvre les explications sur la démarche et le programme."},
        {Aproposde, "Montre le nom, la version et les auteurs du programme."},
    };
    // The accented letters are stored as UTF-8 bytes, so the decoding must match: "é" is the two
    // bytes C3 A9, which read as Latin-1 would show as "Ã©". Inside a menu this text appears only
    // if that menu shows tooltips, which is switched on below.
    for (const auto& [action, aide] : commandes)
        action->setToolTip(QString::fromUtf8(aide));
    // Menus need their own table because a QMenu is a widget, not a QAction, and its tooltip goes
    // through the action that stands for it.
    const std::pair<QMenu*, const char*> menus[] = {
        {Afficher, "Ce que la fenêtre montre en plus du globe."},
        {Tracer, "Les rais sismiques et les cercles de profondeur."},
        {MenuMod, "Choisir, entrer, charger ou sauvegarder le modèle de la Terre."},
        {ChoisirMod, "Le modèle à travers lequel les rais sont tracés."},
        {ModelesReference, "Les modèles de la Terre publiés par les sismologues."},
        {Exporter, "Enregistre la coupe ou les temps d'arrivée dans un fichier."},
    };
    for (const auto& [menu, aide] : menus) {
        // The action returned by menuAction() is the menu's entry in its parent menu or bar. A
        // tooltip set on the QMenu itself would belong to the opened popup instead.
        menu->menuAction()->setToolTip(QString::fromUtf8(aide));
        // Qt leaves this off by default. It governs the entries inside this menu; the menu's own
        // entry depends on the setting of the menu that holds it.
        menu->setToolTipsVisible(true);
    }
    // Submenus do not inherit the setting, so each needs it. findChildren searches recursively and
    // also reaches menus absent from the table; setting the flag twice on the others changes
    // nothing.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setToolTipsVisible(true);

    // The common type is QWidget, which is where setToolTip is declared. Converting a control's
    // pointer to it needs the control's full class definition, so a new row may call for another
    // include.
    const std::pair<QWidget*, const char*> controles[] = {
        {globe, "La coupe du globe : pointer son contour donne la distance à l'épicentre et le temps "
                "d'arrivée."},
        {graphe, "La célérité des ondes en fonction de la profondeur ; pendant l'entrée d'un modèle, "
                 "un clic y place un point (Ctrl+Z enlève le dernier)."},
        {ScrollBar1, "Choisit le nombre de rais tracés."},
        {BRetracer, "Trace de nouveau les rais avec le nombre choisi."},
        {BOKMod, "Termine l'entrée du modèle et trace ses rais."},
        {VitTrace, "Règle la vitesse du tracé des rais : plus le nombre est grand, plus il va vite."},
    };
    // Unlike menu entries, a widget shows its tooltip without any further setting. The text
    // survives hiding, so BRetracer, hidden by its click and shown again when the number of rays
    // changes, keeps it.
    for (const auto& [controle, aide] : controles)
        controle->setToolTip(QString::fromUtf8(aide));
}

} // namespace sondavel
