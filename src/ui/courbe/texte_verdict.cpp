#include "ui/courbe/texte_verdict.h"

#include "ui/common/format_qt.h"
#include "ui/courbe/iasp91.h"

#include <cmath>
#include <cstdlib>

namespace sondavel {

namespace {

// A number and its unit stay on one line.
const QString Insecable = QString(QChar(0x00A0));

QString Secondes(double s) {
    return TexteNombre(std::fabs(s), 0) + Insecable + QStringLiteral("s");
}
QString PourCent(double p) {
    return TexteNombre(std::fabs(p), 1) + Insecable + QStringLiteral("%");
}

QString Debut(int ecart) {
    if (ecart < 0)
        return QStringLiteral("commence %1° avant celle du calcul").arg(-ecart);
    if (ecart > 0)
        return QStringLiteral("commence %1° après celle du calcul").arg(ecart);
    return QStringLiteral("commence au même degré que celle du calcul");
}

QString Fin(int ecart) {
    if (ecart < 0)
        return QStringLiteral("se termine %1° avant").arg(-ecart);
    if (ecart > 0)
        return QStringLiteral("se termine %1° après").arg(ecart);
    return QStringLiteral("se termine au même degré");
}

QString Distances(int n) {
    return n == 1 ? QStringLiteral("1 distance") : QStringLiteral("%1 distances").arg(n);
}

} // namespace

TextesVerdict TexteVerdict(const VerdictCourbe& v) {
    TextesVerdict t;
    switch (v.etat) {
    case EtatVerdict::PasDeTrace:
        t.zoneModele =
            QStringLiteral("Aucun tracé pour l'instant : tracez les rais sismiques (menu «%1Tracer%1») "
                           "pour comparer votre modèle à la Terre réelle.")
                .arg(Insecable);
        break;
    case EtatVerdict::TropPeuDArrivees:
        t.zoneModele =
            v.nbArrivees == 0
                ? QStringLiteral("Aucun rai n'est revenu en surface : impossible de situer une zone d'ombre.")
                : QStringLiteral("Trop peu de rais sont revenus en surface (à %1 seulement) pour situer "
                                 "une zone d'ombre.")
                      .arg(Distances(v.nbArrivees));
        break;
    case EtatVerdict::SansZoneOmbre:
        t.zoneModele =
            QStringLiteral("Le modèle n'a pas de zone d'ombre : des rais arrivent à toutes les distances "
                           "(les petits vides entre les points viennent seulement du nombre limité de "
                           "rais tracés).");
        t.bilanZone = QStringLiteral("La Terre réelle, elle, en a une : ce modèle ne l'explique pas.");
        break;
    case EtatVerdict::AvecZoneOmbre: {
        t.zoneModele = QStringLiteral("Zone d'ombre du modèle : de %1° à %2° (aucun rai n'y arrive).")
                           .arg(v.modele.debut)
                           .arg(v.modele.fin);
        const bool auMemeEndroit = v.modele.fin >= v.reelle.debut && v.modele.debut <= OmbreObserveeFin;
        if (auMemeEndroit)
            t.bilanZone =
                QStringLiteral("Comme la Terre réelle, le modèle a une zone d'ombre : elle %1 et %2.")
                    .arg(Debut(v.modele.debut - v.reelle.debut), Fin(v.modele.fin - v.reelle.fin));
        else
            t.bilanZone =
                QStringLiteral("Le modèle a une zone d'ombre, mais pas au même endroit que la Terre réelle.");
        break;
    }
    }
    t.zoneReelle = QStringLiteral("Terre réelle : de %1° à %2° d'après le calcul des rais (iasp91) ; "
                                  "observée : de %3° à %4° environ (bande rose).")
                       .arg(v.reelle.debut)
                       .arg(v.reelle.fin)
                       .arg(OmbreObserveeDebut)
                       .arg(OmbreObserveeFin);

    if (v.etat != EtatVerdict::PasDeTrace) {
        const EcartsTemps& e = v.temps;
        if (e.nb == 0) {
            t.temps << QStringLiteral(
                "Aucune distance où comparer les temps du modèle à ceux de la Terre réelle.");
        } else {
            t.temps << QStringLiteral("Comparés à %1 où les deux ont une arrivée :").arg(Distances(e.nb));
            if (TexteNombre(std::fabs(e.moyenPourCent), 1) == QStringLiteral("0"))
                t.temps << QStringLiteral(
                    "en moyenne, les ondes du modèle arrivent en même temps que dans la "
                    "Terre réelle ;");
            else
                t.temps << QStringLiteral(
                               "en moyenne, les ondes du modèle arrivent %1 plus %2 que dans la Terre "
                               "réelle (%3) ;")
                               .arg(PourCent(e.moyenPourCent),
                                    e.moyen > 0 ? QStringLiteral("tard") : QStringLiteral("tôt"),
                                    Secondes(e.moyen));
            t.temps << QStringLiteral("écart moyen, en avance ou en retard : %1 (%2) ;")
                           .arg(Secondes(e.moyenAbsolu), PourCent(e.moyenAbsoluPourCent));
            if (e.plusGrand == 0)
                t.temps << QStringLiteral("plus grand écart : 0%1s.").arg(Insecable);
            else
                t.temps << QStringLiteral("plus grand écart : %1 %2 à %3° (%4).")
                               .arg(Secondes(e.plusGrand), e.plusGrand > 0 ? QStringLiteral("de retard")
                                                                           : QStringLiteral("d'avance"))
                               .arg(e.degrePlusGrand)
                               .arg(PourCent(e.plusGrandPourCent));
            // The semicolon that ends a line of the list stays with its last word.
            for (QString& ligne : t.temps)
                if (ligne.endsWith(QStringLiteral(" ;")))
                    ligne.replace(ligne.size() - 2, 1, Insecable);
            t.temps << QStringLiteral(
                           "Temps du modèle comptés par pas de 5%1s : quelques secondes d'écart ne "
                           "comptent pas.")
                           .arg(Insecable);
        }
    }

    t.note = QStringLiteral(
                 "Pourquoi deux zones ? Le calcul s'arrête au rai qui frôle le noyau (%1°) et reprend "
                 "au premier rai qui traverse la graine (%2°). Mais des ondes affaiblies, diffractées par "
                 "le noyau, sont encore enregistrées jusque vers %3°, et celles qui traversent la graine "
                 "restent trop faibles pour être bien vues avant %4° environ.")
                 .arg(v.reelle.debut - 1)
                 .arg(v.reelle.fin + 1)
                 .arg(OmbreObserveeDebut)
                 .arg(OmbreObserveeFin);
    return t;
}

QString TexteLecture(int degre, const std::vector<int>& tempsModele, bool disponibles) {
    if (degre < 0 || degre >= NbDegres)
        return {};
    QString modele;
    if (!disponibles)
        modele = QStringLiteral("pas encore de tracé");
    else if (degre < static_cast<int>(tempsModele.size()) && tempsModele[degre] >= 0)
        modele = QStringLiteral("%1%2s").arg(tempsModele[degre]).arg(Insecable);
    else
        modele = QStringLiteral("aucun rai");
    const double reel = TempsIasp91[degre];
    const QString terre = reel >= 0 ? TexteNombre(reel, 1) + Insecable + QStringLiteral("s")
                                    : QStringLiteral("aucun rai (zone d'ombre)");
    return QStringLiteral("Distance : %1° ; modèle : %2 ; Terre réelle : %3").arg(degre).arg(modele, terre);
}

} // namespace sondavel
