// The verdict's sentences for S waves: where the model's S waves stop, and why the real Earth's
// stop at about 100°.
#include "ui/courbe/texte_verdict.h"

#include "core/modele/arrondi.h"
#include "core/modele/velocity_model.h"

namespace sondavel {

namespace {

// Depth of the top of a liquid layer (half a sample above its first sample), to the nearest 10 km.
QString ToitLiquide(int indice) {
    const double km = (indice - 0.5) * RayonTerreDefaut / (NbEchantillons - 1);
    return Km(10 * ArrondiPair(km / 10));
}

} // namespace

void AdapterAuxOndesS(TextesVerdict& t, const VerdictCourbe& v) {
    t.titreZone = QStringLiteral("Zone d'ombre des ondes S");
    t.titreObservee = QStringLiteral("Ondes S observées");
    t.observee = QStringLiteral(
        "Dans la Terre réelle, au-delà du rai qui frôle le noyau (vers 100°), les ondes S directes, "
        "diffractées par le noyau, s'affaiblissent peu à peu. Aucune onde S ne traverse le noyau "
        "externe : il est liquide, et une onde S ne se propage pas dans un liquide. Les sismographes "
        "enregistrent pourtant au-delà des ondes SKS et SKKS : converties en ondes P à l'entrée du "
        "noyau, elles l'ont traversé en ondes P, puis sont redevenues des ondes S en remontant dans le "
        "manteau. Ce programme ne trace pas ces conversions.");
    if (v.etat != EtatVerdict::SansZoneOmbre && v.etat != EtatVerdict::AvecZoneOmbre)
        return;

    const bool stoppees = v.indiceLiquide >= 0 && !v.TraversantesArrivent();
    if (stoppees && v.modele.existe) {
        t.zoneModele = QStringLiteral("Zone d'ombre des ondes S du modèle : de %1° à %2°.")
                           .arg(v.modele.debut)
                           .arg(v.modele.fin);
        t.familles =
            QStringLiteral("Les ondes S directes arrivent jusqu'à %1°. Les rais S qui atteignent la "
                           "couche liquide du modèle (vers %2 de profondeur) s'y arrêtent : une onde "
                           "S ne traverse pas un liquide. Aucune onde S du modèle n'arrive au-delà.")
                .arg(v.modele.debut - 1)
                .arg(ToitLiquide(v.indiceLiquide));
    } else if (v.indiceLiquide < 0) {
        t.familles = QStringLiteral("Le modèle n'a pas de couche liquide (célérité nulle) : ses ondes S "
                                    "traversent toute la Terre, noyau compris, et reviennent en surface "
                                    "jusqu'à %1°.")
                         .arg(v.degreMax);
    } else if (v.TraversantesArrivent()) {
        t.familles = QStringLiteral("Des ondes S passées sous la chute de célérité reviennent en surface, "
                                    "jusqu'à %1° : le noyau du modèle laisse passer les ondes S.")
                         .arg(v.degreMax);
    }

    if (v.indiceLiquideReel < 0 || v.directeMaxReelle < 0) {
        t.bilanZone.clear();
        return;
    }
    const int derniereReelle = ArrondiPair(v.directeMaxReelle);
    const QString reelle =
        QStringLiteral("Terre réelle (iasp91, même calcul) : ondes S directes jusqu'à %1°, puis plus "
                       "aucune onde S ; ses rais S s'arrêtent au noyau externe, liquide (vers %2 de "
                       "profondeur).")
            .arg(derniereReelle)
            .arg(ToitLiquide(v.indiceLiquideReel));
    if (!stoppees)
        t.bilanZone = reelle + QStringLiteral(" Le noyau de ce modèle, lui, laisse passer les ondes S, "
                                              "contrairement à celui de la Terre réelle.");
    else if (v.CommeLaTerre())
        t.bilanZone =
            QStringLiteral("C'est exactement la Terre réelle (iasp91, même calcul) : mêmes ondes "
                           "S, mêmes temps d'arrivée ; elles s'arrêtent au noyau externe, liquide.");
    else if (v.modele.existe)
        t.bilanZone = reelle + QStringLiteral(" Comme elle, le modèle arrête les ondes S dans une couche "
                                              "liquide ; sa zone d'ombre des ondes S commence %1.")
                                   .arg(Decalage(v.modele.debut - v.reelle.debut));
    else
        t.bilanZone = reelle;
}

} // namespace sondavel
