/*
 * Turns a computed verdict and the analyses into the French sentences shown with the curve.
 * TexteVerdict fills a TextesVerdict, HtmlVerdict lays it out as rich text, and TexteLecture
 * writes the line for one degree straight from the analyses. Filling and layout share a rule about
 * `temps`: one line stands alone, while several are an introduction, list items and a closing
 * caution, in that order. Texts stay plain until HtmlVerdict has them escaped.
 */
#include "ui/courbe/texte_verdict.h"

#include "core/modele/arrondi.h"
#include "core/modele/velocity_model.h"
#include "ui/common/format_qt.h"

#include <cmath>
#include <cstdlib>

namespace sondavel {

namespace {

// A number and its unit stay on one line.
const QString Insecable = QString(QChar(0x00A0));

// The sign is dropped: callers say early or late in words.
QString Secondes(double s, int decimales) {
    return TexteNombre(std::fabs(s), decimales) + Insecable + QStringLiteral("s");
}

QString ZoneReelle(const ZoneOmbre& z) {
    return QStringLiteral("de %1° à %2°").arg(z.debut).arg(z.fin);
}

} // namespace

// The space before the last three digits does not break, like the unit's: 2890 gives 2 890 km, 670
// stays 670 km. Only one group is split off, enough below a million.
QString Km(int km) {
    const QString chiffres = QString::number(km);
    return (km >= 1000 ? chiffres.left(chiffres.size() - 3) + Insecable + chiffres.right(3) : chiffres) +
           Insecable + QStringLiteral("km");
}

// Takes the model's degree minus iasp91's: 100 against 104 is -4, written as 4° plus près.
QString Decalage(int ecart) {
    if (ecart < 0)
        return QStringLiteral("%1° plus près").arg(-ecart);
    if (ecart > 0)
        return QStringLiteral("%1° plus loin").arg(ecart);
    return QStringLiteral("au même degré");
}

int ProfondeurChuteKm(const ChuteCelerite& chute) {
    // Takes the depth half a step past sample `haut`, then rounds it to 10 km. With samples 25 km
    // apart, `haut` = 115 gives 2887.5, written as 2890.
    const double km = (chute.haut + 0.5) * RayonTerreDefaut / (NbEchantillons - 1);
    return 10 * ArrondiPair(km / 10);
}

QString NomFamille(FamilleOnde famille) {
    switch (famille) {
    case FamilleOnde::Directe:
        return QStringLiteral("ondes directes");
    case FamilleOnde::Traversante:
        return QStringLiteral("ondes passées sous la chute de célérité");
    case FamilleOnde::Aucune:
        break;
    }
    return {};
}

namespace {

// Writes the observed zone in all cases, then the model's zone by state, then the times. The first
// two states return from the switch with `temps` empty, having no finished analysis to compare;
// the others go on to the times.
TextesVerdict TexteVerdictP(const VerdictCourbe& v) {
    TextesVerdict t;
    // Where iasp91's rays graze its core and where its first rays through the inner core come back,
    // as the curve shows them.
    const QString frole = v.directeMaxReelle >= 0
                              ? QStringLiteral(" (vers %1° pour iasp91)").arg(ArrondiPair(v.directeMaxReelle))
                              : QString();
    // Like the aside above, this one stays empty when iasp91 has no such value, and the sentence
    // reads on without it. The degree after the zone is the first one reached again: a zone ending
    // at 140 gives 141.
    const QString graine =
        v.reelle.existe ? QStringLiteral(" (à partir de %1° pour iasp91)").arg(v.reelle.fin + 1) : QString();
    t.observee =
        QStringLiteral(
            "Observée par les sismographes : de %1° à %2° environ (bande rose). Elle commence là où arrive "
            "le rai qui frôle le noyau%3 : au-delà, les ondes P diffractées le long du noyau, qui ne sont "
            "plus des ondes directes, s'affaiblissent jusque vers %1°. Dans la zone n'arrivent que des ondes "
            "P faibles, passées par la graine%4 ou réfléchies sur elle : leur découverte a révélé la graine "
            "(Inge Lehmann, 1936). Elle se termine "
            "vers %2°–145°, où reviennent, concentrées, les ondes fortes qui n'ont traversé que le noyau "
            "liquide. C'est l'ombre des ondes P qui vont d'un trait du foyer à la station : les ondes PP "
            "(réfléchies sous la surface), les ondes S et les ondes de surface y arrivent. Le calcul ne suit "
            "que des rais : ni diffraction, ni réflexion partielle, ni conversion ; il compte les rais des "
            "ondes faibles comme les autres, et sa zone d'ombre s'arrête dès les premiers rais passés par la "
            "graine.")
            .arg(OmbreObserveeDebut)
            .arg(OmbreObserveeFin)
            .arg(frole, graine);
    // Empty when iasp91 has no zone; the cases below test for that before building on it.
    const QString reelle = v.reelle.existe
                               ? QStringLiteral("Le modèle de référence iasp91 (même calcul) en a une %1.")
                                     .arg(ZoneReelle(v.reelle))
                               : QString();

    switch (v.etat) {
    case EtatVerdict::PasDeTrace:
        t.zoneModele =
            QStringLiteral("Aucun tracé pour l'instant : tracez les rais sismiques (menu «%1Tracer%1») "
                           "pour comparer votre modèle au modèle de référence iasp91 et à la zone d'ombre "
                           "observée.")
                .arg(Insecable);
        return t;
    case EtatVerdict::AnalyseEnCours:
        t.zoneModele = QStringLiteral("Calcul de tous les rais du modèle en cours…");
        return t;
    case EtatVerdict::TropPeuDArrivees:
        t.zoneModele =
            v.nbArrivees == 0
                ? QStringLiteral("Aucun rai du modèle ne revient en surface : impossible de situer une "
                                 "zone d'ombre.")
                : QStringLiteral("Les rais du modèle ne reviennent en surface qu'à %1 distance%2 : "
                                 "impossible de situer une zone d'ombre.")
                      .arg(v.nbArrivees)
                      .arg(v.nbArrivees > 1 ? QStringLiteral("s") : QString());
        break;
    case EtatVerdict::SansZoneOmbre:
        t.zoneModele = QStringLiteral("Le modèle n'a pas de zone d'ombre.");
        if (!v.chute.existe)
            t.familles = QStringLiteral(
                "Sa célérité ne diminue nulle part en profondeur : aucun rai n'est dévié vers le centre, "
                "et ses rais arrivent à toutes les distances, quel que soit le nombre de rais tracés.");
        else
            t.familles =
                QStringLiteral(
                    "Sa célérité diminue vers %1 de profondeur, mais les rais passés sous cette chute "
                    "reviennent en surface juste après les ondes directes : aucune distance n'est privée "
                    "de rais.")
                    .arg(Km(ProfondeurChuteKm(v.chute)));
        t.bilanZone = reelle.isEmpty() ? QString() : reelle + QStringLiteral(" Ce modèle ne l'explique pas.");
        break;
    case EtatVerdict::AvecZoneOmbre: {
        t.zoneModele =
            QStringLiteral("Zone d'ombre du modèle : de %1° à %2°.").arg(v.modele.debut).arg(v.modele.fin);
        // The zone's ends are themselves without rays, so arrivals are quoted one degree outside:
        // for a zone from 99 to 142, direct waves reach 98 and the others return from 143. A
        // negative traversanteMin means that none returned.
        const QString retour =
            v.traversanteMin >= 0
                ? QStringLiteral("ne reviennent en surface qu'à partir de %1°").arg(v.modele.fin + 1)
                : QStringLiteral("ne reviennent pas en surface au-delà");
        t.familles =
            QStringLiteral("Les ondes directes, restées au-dessus de la chute de célérité (vers %1 de "
                           "profondeur), arrivent jusqu'à %2°. Les ondes passées sous cette chute sont "
                           "déviées vers le centre et %3.")
                .arg(Km(ProfondeurChuteKm(v.chute)))
                .arg(v.modele.debut - 1)
                .arg(retour);
        // A decrease far from the top of iasp91's core: say where the core of the Earth begins.
        if (v.chuteReelle.existe) {
            // Both depths are already rounded to 10 km, so the gap is a multiple of 10: 40 adds
            // nothing, 50 adds the sentence. A positive gap means that the model's drop is the
            // deeper one.
            const int ecart = ProfondeurChuteKm(v.chute) - ProfondeurChuteKm(v.chuteReelle);
            if (std::abs(ecart) >= 50)
                t.familles +=
                    QStringLiteral(" Cette chute est %1 %2 que le sommet du noyau d'iasp91 (vers %3).")
                        .arg(Km(std::abs(ecart)),
                             ecart > 0 ? QStringLiteral("plus profonde") : QStringLiteral("moins profonde"),
                             Km(ProfondeurChuteKm(v.chuteReelle)));
        }
        if (!v.reelle.existe)
            break;
        // The order matters, from the strictest test to the loosest: equal models also have equal
        // zones, and equal zones also overlap. Against iasp91 at 104 to 140, a model at 150 to 160
        // is elsewhere, while one at 100 to 145 begins 4° nearer and ends 5° farther.
        if (v.CommeLaTerre())
            t.bilanZone =
                QStringLiteral("C'est exactement le modèle iasp91 (même calcul) : même zone d'ombre, "
                               "mêmes temps d'arrivée.");
        else if (v.modele == v.reelle)
            t.bilanZone =
                QStringLiteral("Même zone d'ombre que le modèle de référence iasp91 (même calcul).");
        else if (v.modele.fin < v.reelle.debut || v.modele.debut > v.reelle.fin)
            t.bilanZone = reelle + QStringLiteral(" Celle du modèle n'est pas au même endroit.");
        else
            t.bilanZone = reelle + QStringLiteral(" Celle du modèle commence %1 et se termine %2.")
                                       .arg(Decalage(v.modele.debut - v.reelle.debut),
                                            Decalage(v.modele.fin - v.reelle.fin));
        break;
    }
    }

    const EcartsTemps& e = v.temps;
    // With no shared distance, or with identical times further down, a single line is written and
    // the function returns, so neither list nor caution follows.
    if (e.nb == 0) {
        t.temps << QStringLiteral(
            "Aucune distance où comparer les temps du modèle à ceux du modèle de référence iasp91.");
        return t;
    }
    const QString distances =
        e.nb == 1 ? QStringLiteral("1 distance") : QStringLiteral("%1 distances").arg(e.nb);
    if (e.identiques) {
        t.temps << QStringLiteral(
                       "Mêmes temps d'arrivée que le modèle de référence iasp91 (même calcul), aux "
                       "%1 où les deux ont des rais.")
                       .arg(distances);
        return t;
    }
    // From here the order of the lines counts for HtmlVerdict: this one introduces the list and
    // the next ones become its items.
    t.temps << QStringLiteral("Temps d'arrivée comparés à ceux du modèle de référence iasp91 (même calcul), "
                              "aux %1 où les deux ont des rais :")
                   .arg(distances);
    // The mean as written, and its sign from what is written: never "0 s plus tôt".
    const QString moyen = TexteNombre(std::fabs(e.moyen), 1);
    // A mean of 0.04 s is written as zero and comes here. Early and late differences may cancel
    // out, so the mean of their sizes is given too: +3 s and -3 s average 0, but 3 in size.
    if (moyen == TexteNombre(0, 1))
        t.temps << QStringLiteral("en moyenne, les ondes du modèle arrivent en même temps ; les écarts, "
                                  "en avance ou en retard, sont de %1 en moyenne ;")
                       .arg(Secondes(e.moyenAbsolu, 1));
    else
        t.temps << QStringLiteral("en moyenne, les ondes du modèle arrivent %1 plus %2 ;")
                       .arg(Secondes(e.moyen, 1),
                            e.moyen > 0 ? QStringLiteral("tard") : QStringLiteral("tôt"));
    const auto ecart = [](double s) {
        return QStringLiteral("%1 %2").arg(Secondes(s, 1),
                                           s > 0 ? QStringLiteral("de retard") : QStringLiteral("d'avance"));
    };
    // A negative degree means that there is no difference to report beyond DistanceCroute. The
    // line ends with a semicolon only if the one about near distances follows.
    if (e.degrePlusGrand >= 0) {
        QString plusGrand = QStringLiteral("au-delà de %1°, le plus grand écart est de %2 à %3°")
                                .arg(DistanceCroute)
                                .arg(ecart(e.plusGrand))
                                .arg(e.degrePlusGrand);
        if (e.famillePlusGrand == FamilleOnde::Traversante)
            plusGrand += QStringLiteral(" (%1)").arg(NomFamille(e.famillePlusGrand));
        t.temps << plusGrand + (e.degrePlusGrandProche >= 0 ? QStringLiteral(" ;") : QStringLiteral("."));
    }
    // Near the focus the crust is the likely cause only where the differences stand out there: a
    // model late everywhere (a uniform one) is late near the focus for the same reason as beyond.
    if (e.degrePlusGrandProche >= 0) {
        QString proche = QStringLiteral("jusqu'à %1°, l'écart atteint %2 à %3°")
                             .arg(DistanceCroute)
                             .arg(ecart(e.plusGrandProche))
                             .arg(e.degrePlusGrandProche);
        // The crust is named when the near difference is the larger in size, or the only one: 6 s
        // early near the focus against 4 s late beyond names it, 3 against 4 does not.
        if (e.degrePlusGrand < 0 || std::fabs(e.plusGrandProche) > std::fabs(e.plusGrand))
            proche +=
                QStringLiteral(" : si près de l'épicentre, les temps dépendent surtout de la croûte, que "
                               "des échantillons pris tous les 25%1km décrivent en une ou deux valeurs")
                    .arg(Insecable);
        t.temps << proche + QStringLiteral(".");
    }
    // The semicolon that ends a line of the list stays with its last word.
    for (QString& ligne : t.temps)
        if (ligne.endsWith(QStringLiteral(" ;")))
            ligne.replace(ligne.size() - 2, 1, Insecable);
    // Has to stay the last line: HtmlVerdict takes it out of the list and sets it in grey.
    t.temps << QStringLiteral(
                   "Courbes calculées par la théorie des rais, sans pas de temps, au dixième de "
                   "seconde. Les points gris, rais tracés sur le globe, traversent des couches de "
                   "célérité constante par pas de 5%1s et rendent mal les réflexions sur la graine : "
                   "ils peuvent s'écarter des courbes, et arriver au bord de la zone d'ombre du "
                   "modèle.")
                   .arg(Insecable);
    return t;
}

// An empty text gives no paragraph, so the fields a state leaves unset take no room. `style` goes
// in as it is, after the margins, and brings its own leading space. Both arguments are placed in
// one pass, so a percent sign in the text is not taken for a place to fill.
QString Paragraphe(const QString& texte, const QString& style = QString()) {
    if (texte.isEmpty())
        return {};
    return QStringLiteral("<p style=\"margin-top:0px; margin-bottom:6px;%1\">%2</p>")
        .arg(style, texte.toHtmlEscaped());
}

QString Titre(const QString& texte) {
    return QStringLiteral("<p style=\"margin-top:4px; margin-bottom:4px\"><b>%1</b></p>")
        .arg(texte.toHtmlEscaped());
}

} // namespace

TextesVerdict TexteVerdict(const VerdictCourbe& v) {
    // The P wording is built for either wave; for S, AdapterAuxOndesS then receives it already
    // filled.
    TextesVerdict t = TexteVerdictP(v);
    if (v.onde == TypeOnde::S)
        AdapterAuxOndesS(t, v);
    return t;
}

QString HtmlVerdict(const TextesVerdict& t) {
    QString h = Titre(t.titreZone);
    h += Paragraphe(t.zoneModele);
    h += Paragraphe(t.familles);
    h += Paragraphe(t.bilanZone);
    if (!t.temps.isEmpty()) {
        h += Titre(QStringLiteral("Temps d'arrivée"));
        // The first line introduces the list, the last one is a caution; a single line stands alone.
        if (t.temps.size() == 1) {
            h += Paragraphe(t.temps.front());
        } else {
            h += Paragraphe(t.temps.front());
            h += QStringLiteral("<ul style=\"margin-top:0px; margin-bottom:6px; margin-left:-24px\">");
            // Leaves out the first and last lines: with five lines, the items are numbers 1 to 3.
            for (qsizetype i = 1; i + 1 < t.temps.size(); ++i)
                h += QStringLiteral("<li>%1</li>").arg(t.temps[i].toHtmlEscaped());
            h += QStringLiteral("</ul>");
            h += Paragraphe(t.temps.back(), QStringLiteral(" color:#505050"));
        }
    }
    h += Titre(t.titreObservee);
    h += Paragraphe(t.observee, QStringLiteral(" color:#505050"));
    return h;
}

QString TexteLecture(int degre, const AnalyseModele* modele, const AnalyseModele& reelle, bool traceFait) {
    // An empty text for a degree outside the tables also protects the indexing below.
    if (degre < 0 || degre >= NbDegres)
        return {};
    const auto temps = [&](const AnalyseModele& a, bool ombre) {
        if (a.tempsPremier.size() != NbDegres)
            return QStringLiteral("calcul en cours");
        const double t = a.tempsPremier[degre];
        // A degree without a ray is called shadow only inside that analysis's own zone, ends
        // included; elsewhere it is just a distance that no ray reaches.
        if (t < 0)
            return ombre ? QStringLiteral("aucun rai (zone d'ombre)") : QStringLiteral("aucun rai");
        QString texte = Secondes(t, 1);
        if (a.famillePremier[degre] == FamilleOnde::Traversante)
            texte += QStringLiteral(" (passée sous la chute)");
        return texte;
    };
    const auto dansZone = [&](const ZoneOmbre& z) { return z.existe && degre >= z.debut && degre <= z.fin; };
    QString texteModele;
    // Before a trace, the model's analysis is ignored even if one is given; a null one after a
    // trace is reported as still being computed.
    if (!traceFait)
        texteModele = QStringLiteral("pas encore de tracé");
    else if (!modele)
        texteModele = QStringLiteral("calcul en cours");
    else
        texteModele = temps(*modele, dansZone(modele->zone));
    return QStringLiteral("Distance : %1° ; modèle : %2 ; iasp91 : %3")
        .arg(degre)
        .arg(texteModele, temps(reelle, dansZone(reelle.zone)));
}

} // namespace sondavel
