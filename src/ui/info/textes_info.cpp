/*
 * Supplies the built-in French texts of the four information pages as QString. The texts are UTF-8
 * literals that get decoded at each call. Three are fixed and go out as they stand; the text on
 * the travel-time curve carries numbered place markers, which its function fills with results of
 * the iasp91 analyses, so the figures the pupil reads follow the calculation. The window puts
 * these texts in its memos first and may then replace the first three by files from the working
 * directory; the fourth has no such replacement.
 */
#include "ui/info/textes_info.h"

#include "core/courbe/verdict_courbe.h"

// The explanations of the information window, written for secondary-school pupils.
// Each line of these texts is one line of its memo (the memo wraps the lines that are wider than
// it); empty lines separate the paragraphs.

namespace sondavel {

namespace {

// The first line follows the opening quote and the last line ends at the closing quote, so that
// the text has neither a leading nor a trailing line break.
const char* const Gene =
    R"texte(L'intérieur du globe terrestre est inaccessible au delà de quelques km. Les forages
les plus profonds n'atteignent que 12 km : on ne l'étudie qu'indirectement.

Les séismes ont le plus souvent leur foyer près de la surface. Les ondes
sismiques qu'ils émettent traversent le globe et sont enregistrées par de très
nombreuses stations réparties sur toute la Terre. Comme les ultrasons utilisés en
médecine, ces ondes renseignent sur les milieux qu'elles ont traversés : les
données sismiques donnent une sorte d'échographie de notre planète.

Les ondes P, les plus rapides, sont reçues par toutes les stations, sauf par celles
qui se trouvent entre 11 500 et 15 800 km de l'épicentre (de 103° à 142°) :
c'est la zone d'ombre. Au-delà de cette zone, on reçoit de nouveau des ondes,
appelées ondes P', mais elles arrivent en retard par rapport aux temps attendus.
Pour expliquer ces mesures, il faut admettre qu'au centre du globe se trouve une
zone où les ondes P sont ralenties et déviées : c'est ainsi que l'on a découvert le
noyau, dont la surface se trouve à environ 2 900 km de profondeur.

Ce logiciel illustre, de façon simplifiée, une méthode de modélisation : on imagine
un modèle du globe, on trace le trajet des ondes P qui le traversent, puis on
vérifie qu'il explique l'existence et la position de la zone d'ombre.)texte";

// The lines are broken by hand to suit the memo's width; a longer one would wrap and leave a short
// remainder on a line of its own. The two spaces that open the continuation lines of the list are
// part of the text and show as an indent. The fall from 13.7 to 8 km/s also stands in the text on
// the curve, so both must change together. With the sine law quoted here, a ray that meets that
// jump at 60° goes on at about 30°, since 0.866 * 8 / 13.7 is about 0.506.
const char* const Rais =
    R"texte(Les rais sismiques matérialisent le trajet des ondes sismiques (ici des ondes P),
comme les rayons lumineux celui de la lumière. Un rai part du foyer et indique en
chaque point la direction dans laquelle l'onde avance. Son trajet dépend de la
célérité (la vitesse) des ondes dans les roches traversées.

- Là où la célérité est constante, les rais sont des lignes droites.
- Là où la célérité change brusquement (à une discontinuité), les rais sont réfractés
  selon les lois de Descartes, comme la lumière qui passe de l'air dans l'eau
  (sin i1 / V1 = sin i2 / V2) ; une partie des ondes est réfléchie.
- Là où la célérité varie progressivement, les rais se courbent peu à peu, comme
  les rayons lumineux d'un mirage : ils s'incurvent du côté où la célérité est la plus
  faible. La célérité augmentant en général avec la profondeur, les rais remontent
  vers la surface.

La célérité des ondes P dépend de la nature des roches, ainsi que de la pression
et de la température, qui augmentent progressivement avec la profondeur et
provoquent des variations lentes de la célérité. Les sauts de célérité sont dus à
des changements de composition chimique des roches, de minéraux dans la roche
solide (vers 410 et 660 km de profondeur) ou d'état (de solide à liquide).

Une courbe donnant la célérité en fonction de la profondeur est donc un modèle
de la structure du globe : des couches concentriques, séparées par des sauts sur
le graphe. Ainsi, vers 2 900 km, entre le manteau et le noyau, la célérité des
ondes P tombe d'environ 13,7 à 8 km/s. Cela ne suffit pas à montrer que le noyau
externe est liquide : ce sont les ondes S, qui ne traversent pas un liquide, qui le
montrent (aucune onde S directe au-delà de 100° environ), et les marées le confirment.

Ce logiciel permet de dessiner de tels modèles sur le graphe et de tracer leurs
rais, pour vérifier qu'ils donnent une zone d'ombre, et au bon endroit ; la courbe
des temps d'arrivée compare aussi leurs temps à ceux du modèle iasp91. Ajuster un
modèle aux temps mesurés par les stations demande des calculs bien plus poussés.

Un modèle tiré d'un manuel scolaire est fourni : c'est le « modèle usuel ».)texte";

// V, h, D, P and dt are the symbols of the figure, which holds the formula itself; renaming one
// here means renaming it in the drawing too. A worked case: with V = 6 km/s, h = 10 km, D = 120 km
// and a Moho at 30 km, the direct path is 120.4 km and the reflected one 130 km, so dt is about
// 1.6 s. The formula then gives back (10 + √(130² − 120²)) / 2 = 30 km.
const char* const Moho =
    R"texte(La discontinuité de Mohorovicic, ou Moho, découverte en 1909, sépare la croûte
terrestre du manteau. On y passe des roches de la croûte (proches du granite
sous les continents, du basalte sous les océans) à une roche plus homogène, la
péridotite. Le Moho est à environ 30 km de profondeur sous les continents,
jusqu'à 70 km sous les hautes montagnes, 5 à 10 km sous le fond des océans.
On l'étudie grâce à des séismes naturels ou provoqués (explosions), car il réfléchit
une partie des ondes, en particulier des ondes P (voir « Détail (Moho) »).

Dans la croûte, on admet que la célérité des ondes P est la même partout
(environ 6 km/s) : les rais y sont des lignes droites. Un sismographe placé à
quelque distance du foyer reçoit d'abord les ondes directes, qui vont tout droit du
foyer jusqu'à lui, puis les ondes réfléchies sur le Moho, qui ont parcouru un trajet
plus long à la même célérité. Plus le Moho est profond, plus les ondes réfléchies
arrivent tard après les ondes directes. La fenêtre « Détail (Moho) » montre ces
deux trajets et calcule la profondeur du Moho à partir du décalage entre les temps
d'arrivée des deux ondes.

Connaissant la célérité V des ondes P dans la croûte, la profondeur h du foyer et
la distance D du sismographe, on calcule la profondeur P du Moho à partir du
décalage dt des temps d'arrivée (voir la figure ci-dessous) :)texte";

// The fourth page: the travel-time curve window, its verdict and the reference models. One
// paragraph per line; the memo wraps them.
const char* const Courbe =
    R"texte(La fenêtre « Afficher › la courbe des temps d'arrivée » compare le dernier modèle tracé au modèle de référence iasp91 et à la zone d'ombre observée : en abscisse la distance à l'épicentre, en ordonnée le temps d'arrivée des ondes.

TOUS LES RAIS DU MODÈLE
Les rais dessinés sur le globe ne sont qu'un éventail : entre deux rais voisins, des distances peuvent rester sans rai, même là où le modèle n'a pas de zone d'ombre. Pour la courbe et le verdict, le programme calcule, sans les dessiner, tous les rais du modèle par la théorie des rais, en lisant le modèle comme le graphe le dessine : d'un point au suivant (tous les 25,48 km), la célérité varie régulièrement et le rai se courbe ; là où le modèle saute d'une célérité à une autre (une discontinuité, comme au sommet du noyau), le rai est réfracté (loi de Descartes), ou réfléchi en entier s'il ne peut pas la traverser. Les temps sont calculés au dixième de seconde, sans pas de temps, et le calcul suit autant de rais qu'il en faut pour n'oublier aucune distance. Le verdict ne dépend donc pas du nombre de rais choisi. Les points gris sont les arrivées des rais dessinés : ceux-là traversent des couches de 25,48 km de célérité constante, par pas de 5 s, et rendent mal les réflexions sur la graine ; ils peuvent donc s'écarter de la courbe, et arriver au bord de la zone d'ombre du modèle.
Le calcul suit des rais, pas des ondes : il ne trace ni les ondes diffractées le long du noyau, ni les réflexions partielles (une partie de l'onde réfléchie, l'autre transmise), ni les ondes réfléchies sous la surface (PP), ni les ondes converties (de P en S ou de S en P).

DEUX FAMILLES D'ONDES
Une zone d'ombre naît d'une chute de la célérité en profondeur : les rais qui passent sous cette chute sont déviés vers le centre et ressortent bien plus loin. C'est ainsi que Beno Gutenberg a expliqué la zone d'ombre en 1914 : dans le noyau, la célérité des ondes P chute de 13,7 à 8,0 km/s (modèle iasp91). Le programme cherche la plus grande chute de célérité du modèle et sépare :
- les ondes directes, restées au-dessus de la chute (en rouge) ;
- les ondes passées sous la chute (en bleu) : dans la Terre, celles qui ont traversé le noyau.
La zone d'ombre du modèle va du degré qui suit l'onde directe la plus lointaine au degré qui précède le premier rai qui revient au-delà (hachures). Un modèle dont la célérité ne diminue jamais en profondeur n'a pas de zone d'ombre.
Dans le modèle usuel, la chute commence vers 3 020 km de profondeur, 130 km plus bas que la limite du noyau d'iasp91 (2 890 km) : sa zone d'ombre commence donc un peu plus loin.

LE MODÈLE DE RÉFÉRENCE IASP91
Les tirets noirs sont le modèle de référence iasp91 (un modèle de la Terre publié par les sismologues), calculé par la même théorie des rais que les modèles de l'élève, mais sur ses propres couches : sa célérité y varie d'une profondeur publiée à la suivante et change brusquement à ses discontinuités (le Moho, la limite du noyau, celle de la graine). Par ce calcul, ses ondes directes arrivent jusqu'à %1°, et ses premiers rais passés par la graine reviennent à %2° : sa zone d'ombre va de %3° à %4°. Ses temps diffèrent de moins d'un dixième de seconde de ceux des tables d'iasp91. Le modèle iasp91 chargé par « Modèle › Modèles de référence », tant qu'il n'est pas modifié, est calculé de la même façon : il obtient exactement ce résultat.
Près de l'épicentre (jusqu'à 15° environ), les temps dépendent surtout de la croûte, que des points pris tous les 25 km décrivent en une ou deux valeurs : les écarts entre deux modèles y viennent surtout de là. Le verdict donne à part le plus grand écart au-delà de 15°.

LA ZONE D'OMBRE OBSERVÉE
Les sismographes voient une zone d'ombre de 103° à 142° environ (bande rose). Elle commence là où arrive le rai qui frôle le noyau (vers %1° pour iasp91) : au-delà, les ondes P diffractées le long du noyau, qui ne sont plus des ondes directes, s'affaiblissent jusque vers 103°. Dans la zone, seules des ondes P faibles arrivent : passées par la graine (à partir de %2° pour iasp91) ou réfléchies sur elle. Inge Lehmann les a expliquées en 1936 par une graine où la célérité augmente de nouveau : c'est ainsi que la graine a été découverte. La zone se termine vers 142° à 145°, où reviennent, concentrées, les ondes fortes qui n'ont traversé que le noyau liquide. C'est l'ombre des ondes P qui vont d'un trait du foyer à la station : les ondes PP, les ondes S et les ondes de surface arrivent bien dans la zone. Le calcul des rais compte les rais des ondes faibles comme les autres : sa zone d'ombre s'arrête dès les premiers rais passés par la graine.

RAIS PAR DEGRÉ
Sous la courbe, les barres montrent combien de rais d'un éventail régulier arrivent à chaque degré (rouge : ondes directes, bleu : ondes passées sous la chute). Beaucoup de rais au même endroit, ce sont des ondes fortes (vers 145° pour la Terre) ; peu de rais, des ondes faibles (celles qui ont traversé la graine).

LES MODÈLES DE RÉFÉRENCE
Le menu « Modèle › Modèles de référence » charge un modèle publié par les sismologues, puis le trace : iasp91 (Kennett et Engdahl, 1991), ak135 (Kennett, Engdahl et Buland, 1995) ou PREM (Dziewonski et Anderson, 1981). Le graphe et le globe prennent leur célérité tous les 25,48 km, comme celle des autres modèles du programme ; la courbe et le verdict, eux, calculent le modèle chargé sur ses propres couches, tant qu'il n'est pas modifié. Le modèle chargé devient le modèle entré : on peut le sauvegarder ou le modifier.

Ondes S. Le menu « Modèle › Choisir › Ondes S » trace des ondes S (ondes de cisaillement) au lieu des ondes P, en orange sur le globe : le modèle usuel, le modèle entré et les modèles de référence deviennent alors des modèles de célérité des ondes S. Le modèle usuel des ondes S est celui d'iasp91, pris tous les 25,48 km comme les modèles de référence. Une onde S ne se propage pas dans un liquide : une célérité nulle marque une couche liquide, où les rais S s'arrêtent (pour la dessiner, pointez l'axe des profondeurs). Les sismographes n'enregistrent aucune onde S directe au-delà de 100° environ, sur toute la face du globe opposée au séisme : c'est ainsi que les sismologues savent que le noyau externe est liquide (les marées de la Terre solide le confirment). La chute de célérité des ondes P à la limite du noyau ne suffirait pas à le montrer. Dans iasp91, la célérité des ondes S tombe donc de 7,3 km/s à 0 à la limite du noyau (2 889 km) ; par le même calcul, ses ondes S directes arrivent jusqu'à %5°, et aucune onde S directe n'arrive au-delà. La courbe compare alors les ondes S du modèle à celles d'iasp91, calculées de la même façon. Les sismographes enregistrent pourtant au-delà de 100° des ondes SKS et SKKS : elles ont traversé le noyau externe en ondes P, puis sont redevenues des ondes S en remontant ; ce programme ne trace pas ces conversions. Un modèle d'ondes S se sauvegarde dans un fichier « .sdv » marqué comme tel : il ne peut pas être lu comme un modèle d'ondes P.)texte";

} // namespace

// This text gives the limits of the shadow zone both in kilometres and in degrees, and the two
// must be changed together. A degree along the surface is about 111.2 km, so 103° is about 11 450
// km, rounded to 11 500, and 142° is about 15 790 km, rounded to 15 800. These are the observed
// limits, written by hand and repeated in the text on the curve; they are not the zone calculated
// for iasp91.
QString TexteInfoGene() {
    // The bytes of the literal must really be UTF-8, which depends on the encoding of this source
    // and on the compiler's character set. Otherwise the accents, the degree signs and the French
    // quotes would come out as replacement characters or as wrong letters. The result is a string
    // of its own, which the caller may keep or change.
    return QString::fromUtf8(Gene);
}
// No argument is substituted in this text, so a percent sign added to it would show as typed. That
// does not hold for the text on the curve, where a percent sign followed by a digit is a place
// marker.
QString TexteInfoRais() {
    return QString::fromUtf8(Rais);
}
// The text ends with a colon because the figure comes directly below its memo. A file that
// replaces this text leaves the figure as it is, so its wording should still lead into the drawing
// and use the same symbols.
QString TexteInfoMoho() {
    return QString::fromUtf8(Moho);
}
// Unlike its three neighbours, this function depends on calculated results: it asks for the
// analyses of iasp91 for P and for S waves at each call, so the cost of a call includes whatever
// those take. It relies on both having a shadow zone, because it reads the limits without testing
// for one. The numbers are written into the returned string, which therefore keeps no link to the
// analyses.
QString TexteInfoCourbe() {
    // iasp91's figures as the curve window computes them.
    const AnalyseModele& p = AnalyseIasp91();
    // Only the start of the S zone is used. The text says that no direct S wave arrives beyond it,
    // so there is no return distance to quote, as there is for P waves.
    const AnalyseModele& s = AnalyseIasp91S();
    // Each arg() fills every copy of the lowest marker left, so the order of the calls must follow
    // the numbers: %1 and %2 occur twice and are filled in one go. Were %3 removed from the text,
    // the start of the zone would land in %4 and its end in %5. The limits are the first and last
    // degrees without rays, hence the shifts by one: a zone from 99 to 112, for example, would put
    // the last direct wave at 98° and the first return at 113°. The degree sign after each marker
    // also keeps a following digit from being read as part of its number.
    return QString::fromUtf8(Courbe)
        .arg(p.zone.debut - 1)
        .arg(p.zone.fin + 1)
        .arg(p.zone.debut)
        .arg(p.zone.fin)
        .arg(s.zone.debut - 1);
}

} // namespace sondavel
