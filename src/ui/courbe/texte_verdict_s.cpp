// The verdict's sentences for S waves: where the model's S waves stop, and why the Earth's direct
// S waves stop at about 100°.
#include "ui/courbe/texte_verdict.h"

#include "core/modele/arrondi.h"
#include "core/modele/velocity_model.h"

#include <cmath>

namespace sondavel {

namespace {

// Depth of the top of a liquid layer (half a sample above its first sample), to the nearest 10 km.
QString ToitLiquide(int indice) {
    // Sample i lies i steps of RayonTerreDefaut / (NbEchantillons - 1) below the surface, and the
    // boundary is placed midway between the last solid sample and the first liquid one: a first
    // liquid sample at index 10 gives a top 9.5 steps down.
    const double km = (indice - 0.5) * RayonTerreDefaut / (NbEchantillons - 1);
    // Rounding tenths and multiplying back gives a multiple of 10: 2 889.6 km becomes 288.96, then
    // 289, then 2 890.
    return Km(10 * ArrondiPair(km / 10));
}

} // namespace

// Rewrites in place texts that are already filled. The headings and the observed part change
// whatever the state of the verdict; the model's sentences and the comparison with iasp91 change
// only once the analysis has reached a conclusion, and a field that no branch assigns keeps the
// text it came with.
void AdapterAuxOndesS(TextesVerdict& t, const VerdictCourbe& v) {
    t.titreZone = QStringLiteral("Zone d'ombre des ondes S");
    t.titreObservee = QStringLiteral("Ondes S observées");
    // Where iasp91's S rays graze its core, as the curve shows it.
    const QString frole = v.directeMaxReelle >= 0
                              ? QStringLiteral(" (vers %1° pour iasp91)").arg(ArrondiPair(v.directeMaxReelle))
                              : QString();
    // When the grazing distance is unknown (negative), frole is empty and %1 vanishes, leaving a
    // sentence that still reads correctly.
    t.observee =
        QStringLiteral(
            "Dans la Terre, au-delà du rai qui frôle le noyau%1, les ondes S diffractées le long du "
            "noyau s'affaiblissent peu à peu, et aucune onde S directe n'arrive plus. Les ondes S ne "
            "traversent pas le noyau externe : il est liquide, et une onde S ne se propage pas dans un "
            "liquide. Les sismographes enregistrent pourtant au-delà des ondes SKS et SKKS : converties en "
            "ondes P à l'entrée du noyau, elles l'ont traversé en ondes P, puis sont redevenues des ondes S "
            "en remontant dans le manteau. Ce programme ne trace ni ces conversions, ni la diffraction.")
            .arg(frole);
    // In the other states there is no result to describe, so zoneModele, familles and bilanZone
    // stay as the caller filled them.
    if (v.etat != EtatVerdict::SansZoneOmbre && v.etat != EtatVerdict::AvecZoneOmbre)
        return;

    // A liquid layer alone is not enough: rays that pass below the decrease but turn above the
    // liquid can still come back up, and then the model does not stop its S waves.
    const bool stoppees = v.indiceLiquide >= 0 && !v.TraversantesArrivent();
    if (stoppees && v.modele.existe) {
        t.zoneModele = QStringLiteral("Zone d'ombre des ondes S du modèle : de %1° à %2°.")
                           .arg(v.modele.debut)
                           .arg(v.modele.fin);
        // The zone begins at the first degree without arrival, so the direct waves end one degree
        // before: a zone from 104° gives "jusqu'à 103°".
        t.familles =
            QStringLiteral("Les ondes S directes arrivent jusqu'à %1°. Les rais S qui atteignent la "
                           "couche liquide du modèle (vers %2 de profondeur) s'y arrêtent : une onde "
                           "S ne traverse pas un liquide. Aucune onde S directe du modèle n'arrive au-delà.")
                .arg(v.modele.debut - 1)
                .arg(ToitLiquide(v.indiceLiquide));
    } else if (v.indiceLiquide < 0) {
        // The depth of the decrease can be quoted only if there is one, hence the two wordings.
        t.familles = v.chute.existe
                         ? QStringLiteral("Le modèle n'a pas de couche liquide (célérité nulle) : ses rais "
                                          "S passent aussi sous sa chute de célérité (vers %1 de "
                                          "profondeur) et reviennent en surface jusqu'à %2°.")
                               .arg(Km(ProfondeurChuteKm(v.chute)))
                               .arg(v.degreMax)
                         : QStringLiteral("Le modèle n'a ni couche liquide (célérité nulle) ni chute de "
                                          "célérité : ses rais S traversent toute la Terre et reviennent "
                                          "en surface jusqu'à %1°.")
                               .arg(v.degreMax);
    } else if (v.TraversantesArrivent()) {
        // Here the model has a liquid layer, but deeper than the paths of these rays, so both
        // depths are given.
        t.familles = QStringLiteral("Des rais S passés sous la chute de célérité (vers %1 de profondeur) "
                                    "reviennent en surface, jusqu'à %2° : le modèle laisse passer les "
                                    "ondes S sous cette chute, sa couche liquide étant plus bas (vers %3).")
                         .arg(Km(ProfondeurChuteKm(v.chute)))
                         .arg(v.degreMax)
                         .arg(ToitLiquide(v.indiceLiquide));
    }

    // Without both reference values no S comparison can be written; the sentence is cleared
    // because the one already there speaks of P waves.
    if (v.indiceLiquideReel < 0 || v.directeMaxReelle < 0) {
        t.bilanZone.clear();
        return;
    }
    // Rounded down to the last whole degree the direct waves still reach: 99.7 gives 99 here,
    // whereas the observed part rounds it to 100.
    const int derniereReelle = static_cast<int>(std::floor(v.directeMaxReelle));
    const QString reelle =
        QStringLiteral("Modèle de référence iasp91 (même calcul) : ondes S directes jusqu'à %1°, puis "
                       "plus aucune onde S directe ; ses rais S s'arrêtent au noyau externe, liquide (vers "
                       "%2 de profondeur).")
            .arg(derniereReelle)
            .arg(ToitLiquide(v.indiceLiquideReel));
    // The order of the tests matters: the start of the model's zone is compared only when S waves
    // are stopped, the model is not iasp91 itself and a zone exists. A zone starting at 103°
    // against 100° passes 3 to Decalage. Stopped waves without a zone leave the reference sentence
    // alone.
    if (!stoppees)
        t.bilanZone = reelle + (v.indiceLiquide < 0
                                    ? QStringLiteral(" Ce modèle, lui, n'a pas de couche liquide qui "
                                                     "arrête les ondes S.")
                                    : QStringLiteral(" Ce modèle, lui, laisse passer des ondes S sous sa "
                                                     "chute de célérité."));
    else if (v.CommeLaTerre())
        t.bilanZone = QStringLiteral("C'est exactement le modèle iasp91 (même calcul) : mêmes ondes S, mêmes "
                                     "temps d'arrivée ; elles s'arrêtent au noyau externe, liquide.");
    else if (v.modele.existe)
        t.bilanZone = reelle + QStringLiteral(" Comme lui, le modèle arrête les ondes S dans une couche "
                                              "liquide ; sa zone d'ombre des ondes S commence %1.")
                                   .arg(Decalage(v.modele.debut - v.reelle.debut));
    else
        t.bilanZone = reelle;
}

} // namespace sondavel
