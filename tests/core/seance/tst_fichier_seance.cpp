#include "core/modele/fichier_modele.h"
#include "core/seance/fichier_seance.h"

#include <QtTest>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>

using namespace sondavel;

namespace {

using Limites = std::numeric_limits<double>;

// A lesson where every field differs from the defaults; its entered P model holds doubles whose
// shortest text is easy to get wrong, and non-finite samples.
DonneesSeance SeanceVariee() {
    DonneesSeance s;
    InitModeleUsuel(s.p.profils);
    InitModeleUsuel(s.s.profils, IndiceNoyauDefaut, CeleriteDefautSKmS);
    for (int i = 0; i < NbEchantillons; ++i)
        s.s.profils[0][i] = s.p.profils[0][i] / std::sqrt(3.0);
    const double difficiles[] = {0.1,
                                 1e-300,
                                 Limites::denorm_min(),
                                 -0.0,
                                 Limites::max(),
                                 Limites::lowest(),
                                 Limites::min(),
                                 1.0 / 3.0,
                                 3 * Limites::denorm_min(),
                                 123456789012345680000.0,
                                 Limites::quiet_NaN(),
                                 -Limites::quiet_NaN(),
                                 Limites::infinity(),
                                 -Limites::infinity()};
    int i = 0;
    for (double d : difficiles)
        s.p.profils[1][i++] = d;
    s.p.nomCharge = "iasp91";
    s.p.deReference = true;
    s.s.nomCharge = "Terre de Léa — 2ᵉ essai";
    s.onde = TypeOnde::S;
    s.modeleActif = 0;
    s.nbTraces = 2001;
    s.stations = {1, 7, 90, 180};
    s.pointes = {{90, 783.25, FamilleOnde::Directe, ""},
                 {180, 1.0 / 3.0, FamilleOnde::Aucune, "PKP ; la 2ᵉ = la bonne"},
                 {7, 0.0, FamilleOnde::Traversante, ""}};
    return s;
}

// A plain lesson; sample 9 of its usual S model, 12.25, is written nowhere else.
DonneesSeance SeanceSimple() {
    DonneesSeance s;
    InitModeleUsuel(s.p.profils);
    InitModeleUsuel(s.s.profils, IndiceNoyauDefaut, CeleriteDefautSKmS);
    s.s.profils[0][9] = 12.25;
    s.p.nomCharge = "ak135";
    s.p.deReference = true;
    return s;
}

// The first sample whose bits differ (two NaNs are alike), -1 when none.
int PremierEcart(const VelocityProfile& a, const VelocityProfile& b) {
    for (int i = 0; i < NbEchantillons; ++i) {
        const bool pareils = std::isnan(a[i])
                                 ? std::isnan(b[i])
                                 : std::bit_cast<std::uint64_t>(a[i]) == std::bit_cast<std::uint64_t>(b[i]);
        if (!pareils)
            return i;
    }
    return -1;
}

void Comparer(const DonneesSeance& lu, const DonneesSeance& attendu) {
    for (const auto& [l, a] : {std::pair{&lu.p, &attendu.p}, std::pair{&lu.s, &attendu.s}}) {
        for (int m = 0; m < 2; ++m)
            QCOMPARE(PremierEcart(l->profils[m], a->profils[m]), -1);
        QCOMPARE(l->nomCharge, a->nomCharge);
        QCOMPARE(l->deReference, a->deReference);
    }
    QCOMPARE(lu.onde, attendu.onde);
    QCOMPARE(lu.modeleActif, attendu.modeleActif);
    QCOMPARE(lu.nbTraces, attendu.nbTraces);
    QCOMPARE(lu.stations, attendu.stations);
    QCOMPARE(lu.pointes, attendu.pointes); // times bit for bit
}

LectureSeance Lire(const std::string& texte) {
    return LireSeance(texte.data(), texte.size());
}

std::string Remplacer(std::string texte, const std::string& avant, const std::string& apres) {
    const auto i = texte.find(avant);
    if (i == std::string::npos)
        qFatal("« %s » absent du texte", avant.c_str());
    return texte.replace(i, avant.size(), apres);
}

// The whole line of `cle` (with its "\n") in a text written by EncoderSeance.
std::string Ligne(const std::string& texte, const std::string& cle) {
    const auto debut = texte.find("\n" + cle + "=") + 1;
    return texte.substr(debut, texte.find('\n', debut) + 1 - debut);
}

QByteArray Octets(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
std::string Texte(const QByteArray& b) {
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Sets a locale for the whole process and puts the previous one back at the end of the scope.
class LocaleTemporaire {
public:
    explicit LocaleTemporaire(const char* nom) : c_(std::setlocale(LC_ALL, nullptr)), cpp_(std::locale()) {
        actif_ = std::setlocale(LC_ALL, nom) != nullptr;
        if (actif_)
            std::locale::global(std::locale(nom));
    }
    ~LocaleTemporaire() {
        std::locale::global(cpp_);
        std::setlocale(LC_ALL, c_.c_str());
    }
    bool Actif() const { return actif_; }

private:
    std::string c_;
    std::locale cpp_;
    bool actif_ = false;
};

} // namespace

class TestFichierSeance : public QObject {
    Q_OBJECT

private slots:
    void allerRetourBitABit_data();
    void allerRetourBitABit();
    void fichierEcritALaMain();
    void lecturesAcceptees_data();
    void lecturesAcceptees();
    void refus_data();
    void refus();
    void noms_data();
    void noms();
};

void TestFichierSeance::allerRetourBitABit_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("locale C") << QByteArray("C");
    // Decimal comma: a number written or read through the locale would be cut at the point.
    QTest::newRow("locale fr_FR") << QByteArray("fr_FR.UTF-8");
}

void TestFichierSeance::allerRetourBitABit() {
    QFETCH(QByteArray, locale);
    const LocaleTemporaire temporaire(locale.constData());
    if (!temporaire.Actif())
        QSKIP("locale absente de ce système (locale -a)");

    const DonneesSeance seance = SeanceVariee();
    const std::string texte = EncoderSeance(seance);
    QVERIFY(texte.starts_with("Sondavel séance\nversion=1\nonde=S\nmodele=usuel\nrais=2001\n"));
    // The shortest text of each number, with a point whatever the locale.
    QVERIFY(texte.find("\nP.entre=0.1;1e-300;5e-324;-0;1.7976931348623157e+308;") != std::string::npos);
    const LectureSeance lecture = Lire(texte);
    QVERIFY2(lecture.ok, lecture.erreur.c_str());
    Comparer(lecture.seance, seance);
    QVERIFY(std::signbit(lecture.seance.p.profils[1][3]));
    QCOMPARE(EncoderSeance(lecture.seance), texte);
}

void TestFichierSeance::fichierEcritALaMain() {
    // Keys in another order, no names, no reference marks, numbers written as a person would.
    std::string profilP = "1.5", profilS = "0";
    for (int i = 1; i < NbEchantillons; ++i) {
        profilP += ";6.72";
        profilS += ";3.88";
    }
    const std::string texte = "Sondavel séance\nversion=1\nrais=41\nS.entre=" + profilS +
                              "\nmodele=entre\nS.usuel=" + profilS + "\nP.entre=" + profilP +
                              "\nonde=P\nP.usuel=" + profilP + "\n";
    const LectureSeance lecture = Lire(texte);
    QVERIFY2(lecture.ok, lecture.erreur.c_str());
    const DonneesSeance& s = lecture.seance;
    QCOMPARE(s.onde, TypeOnde::P);
    QCOMPARE(s.modeleActif, 1);
    QCOMPARE(s.nbTraces, 41);
    for (const ModelesSeanceOnde* o : {&s.p, &s.s}) {
        QVERIFY(o->nomCharge.empty());
        QVERIFY(!o->deReference);
    }
    for (int m = 0; m < 2; ++m) {
        QCOMPARE(s.p.profils[m][0], 1.5);
        QCOMPARE(s.p.profils[m][250], 6.72);
        QCOMPARE(s.s.profils[m][0], 0.0);
        QCOMPARE(s.s.profils[m][1], 3.88);
    }
    // Written before the record section: its stations every 5 degrees, no pick.
    QCOMPARE(s.stations, StationsParDefaut());
    QVERIFY(s.pointes.empty());

    // Stations in any order, one twice; a pick at a station that is not one is dropped.
    const LectureSeance section =
        Lire(texte + "pointe=6;1;directe;x\nstations=90;5;90\npointe=5;12.5;traversante;PKiKP\n");
    QVERIFY2(section.ok, section.erreur.c_str());
    QCOMPARE(section.seance.stations, (std::vector<int>{5, 90}));
    QCOMPARE(section.seance.pointes, (std::vector<Pointe>{{5, 12.5, FamilleOnde::Traversante, "PKiKP"}}));
}

void TestFichierSeance::lecturesAcceptees_data() {
    QTest::addColumn<QByteArray>("texte");
    const std::string base = EncoderSeance(SeanceSimple());
    std::string crlf;
    for (char c : base)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string bom = "\xEF\xBB\xBF";
    const std::string rais = Ligne(base, "rais");
    const std::string inconnues = "couleur=rouge\nP.futur=1;2\ncouleur=bleu\nP.usuel.bis=\n";
    std::string aLaLimite = base + "remplissage=";
    aLaLimite += std::string(TailleMaxFichierSeance - aLaLimite.size() - 1, 'x') + "\n";

    QTest::newRow("fins de ligne CRLF") << Octets(crlf);
    QTest::newRow("marque d'ordre des octets") << Octets(bom + base);
    QTest::newRow("marque et CRLF") << Octets(bom + crlf);
    QTest::newRow("cles inconnues, meme repetees") << Octets(Remplacer(base, rais, rais + inconnues));
    QTest::newRow("lignes vides") << Octets(Remplacer(base, rais, "\n" + rais + "\r\n\n"));
    QTest::newRow("sans saut de ligne final") << Octets(base.substr(0, base.size() - 1));
    QTest::newRow("taille maximale") << Octets(aLaLimite);
}

void TestFichierSeance::lecturesAcceptees() {
    QFETCH(QByteArray, texte);
    const LectureSeance lecture = LireSeance(texte.constData(), static_cast<std::size_t>(texte.size()));
    QVERIFY2(lecture.ok, lecture.erreur.c_str());
    Comparer(lecture.seance, SeanceSimple());
}

void TestFichierSeance::refus_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QString>("raison"); // part of the reason

    const std::string base = EncoderSeance(SeanceSimple());
    const std::string pasSeance = "ce n'est pas un fichier de séance Sondavel";
    const auto modele = EncoderModele(SeanceSimple().p.profils[1]);
    const std::string fichierModele(modele.begin(), modele.end());
    const std::string usuelP = Ligne(base, "P.usuel");
    const std::string sansDernier = usuelP.substr(0, usuelP.rfind(';')) + "\n";
    const std::string raisInvalide = "la valeur de « rais » doit être un nombre impair de 41 à 2001";
    const auto avecRais = [&](const std::string& valeur) {
        return Octets(Remplacer(base, "rais=201\n", valeur));
    };
    std::string tropGrand = base + "remplissage=";
    tropGrand += std::string(TailleMaxFichierSeance - tropGrand.size(), 'x') + "\n";

    const auto ligne = [](const char* nom, const std::string& texte, const std::string& raison) {
        QTest::newRow(nom) << Octets(texte) << QString::fromStdString(raison);
    };
    ligne("vide", "", pasSeance);
    ligne("fichier de modele .sdv", fichierModele, pasSeance);
    ligne("premiere ligne en Latin-1",
          Remplacer(base, "séance",
                    "s\xE9"
                    "ance"),
          pasSeance);
    ligne("version absente", Remplacer(base, "version=1\n", ""), "la version du fichier de séance manque");
    ligne("version apres une autre cle", Remplacer(base, "version=1\nonde=P\n", "onde=P\nversion=1\n"),
          "la version du fichier de séance manque");
    ligne(
        "version 2", Remplacer(base, "version=1", "version=2"),
        "version 2 de fichier de séance inconnue : ce fichier vient d'une version plus récente de Sondavel");
    ligne("version 0", Remplacer(base, "version=1", "version=0"), "version 0 de fichier de séance inconnue");
    ligne("version illisible", Remplacer(base, "version=1", "version=1.0"),
          "la version du fichier de séance est illisible");
    ligne("250 nombres", Remplacer(base, usuelP, sansDernier),
          "la ligne « P.usuel » compte 250 nombres au lieu de 251");
    ligne("252 nombres", Remplacer(base, usuelP, sansDernier.substr(0, sansDernier.size() - 1) + ";1;2\n"),
          "la ligne « P.usuel » compte 252 nombres au lieu de 251");
    ligne("profil vide", Remplacer(base, usuelP, "P.usuel=\n"),
          "la ligne « P.usuel » compte 0 nombre au lieu de 251");
    ligne("virgule decimale", Remplacer(base, ";12.25;", ";12,25;"),
          "le nombre n° 10 de « S.usuel » est illisible");
    ligne("nombre vide", Remplacer(base, ";12.25;", ";;"), "le nombre n° 10 de « S.usuel » est illisible");
    ligne("espace avant un nombre", Remplacer(base, ";12.25;", "; 12.25;"),
          "le nombre n° 10 de « S.usuel » est illisible");
    ligne("nombre hors des doubles", Remplacer(base, ";12.25;", ";1e400;"),
          "le nombre n° 10 de « S.usuel » est hors des limites");
    QTest::newRow("rais pair") << avecRais("rais=200\n") << QString::fromStdString(raisInvalide);
    QTest::newRow("rais 39") << avecRais("rais=39\n") << QString::fromStdString(raisInvalide);
    QTest::newRow("rais 2003") << avecRais("rais=2003\n") << QString::fromStdString(raisInvalide);
    QTest::newRow("rais illisible") << avecRais("rais=201.0\n") << QString::fromStdString(raisInvalide);
    ligne("onde en minuscule", Remplacer(base, "onde=P", "onde=p"), "la valeur de « onde » doit être P ou S");
    ligne("modele inconnu", Remplacer(base, "modele=entre", "modele=entré"),
          "la valeur de « modele » doit être usuel ou entre");
    ligne("marque de reference 2", Remplacer(base, "S.reference=0", "S.reference=2"),
          "la valeur de « S.reference » doit être 0 ou 1");
    ligne("profil absent", Remplacer(base, Ligne(base, "S.entre"), ""), "la ligne « S.entre » manque");
    ligne("onde absente", Remplacer(base, "onde=P\n", ""), "la ligne « onde » manque");
    ligne("cle en double", base + "rais=201\n", "la ligne « rais » apparaît deux fois");
    ligne("ligne sans egal", base + "bonjour\n", "la ligne 15 n'est pas de la forme clé=valeur");
    const std::string stations = "la valeur de « stations » doit être une liste de degrés de 1 à 180";
    const std::string stationsBase = Ligne(base, "stations");
    ligne("station 0", Remplacer(base, stationsBase, "stations=0;5\n"), stations);
    ligne("station 181", Remplacer(base, stationsBase, "stations=5;181\n"), stations);
    ligne("stations separees par des virgules", Remplacer(base, stationsBase, "stations=5,10\n"), stations);
    ligne("station decimale", Remplacer(base, stationsBase, "stations=5;12.5\n"), stations);
    ligne("stations deux fois", base + "stations=5\n", "la ligne « stations » apparaît deux fois");
    const std::string pointe = "une ligne « pointe » doit donner la station (en degrés), le temps";
    ligne("pointe sans famille", base + "pointe=5;12.5\n", pointe);
    ligne("pointe de temps negatif", base + "pointe=5;-1;directe;\n", pointe);
    ligne("pointe de temps infini", base + "pointe=5;inf;directe;\n", pointe);
    ligne("pointe de temps illisible", base + "pointe=5;12,5;directe;\n", pointe);
    ligne("pointe de famille inconnue", base + "pointe=5;12.5;PKP;\n", pointe);
    ligne("pointe a 200 degres", base + "pointe=200;12.5;directe;\n", pointe);
    ligne("trop grand", tropGrand, "ce fichier est trop grand pour être une séance Sondavel");
}

void TestFichierSeance::refus() {
    QFETCH(QByteArray, texte);
    QFETCH(QString, raison);
    const LectureSeance lecture = LireSeance(texte.constData(), static_cast<std::size_t>(texte.size()));
    QVERIFY(!lecture.ok);
    const QString erreur = QString::fromStdString(lecture.erreur);
    QVERIFY2(erreur.contains(raison), qPrintable(erreur));
    QVERIFY2(!erreur.endsWith(u'.'), qPrintable(erreur));
}

void TestFichierSeance::noms_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<QByteArray>("lu");
    const std::string e = "é";
    std::string cent, cent50;
    for (int i = 0; i < 150; ++i)
        (i < 100 ? cent : cent50) += e;
    cent50 = cent + cent50;

    QTest::newRow("accents") << QByteArray("Terre de Léa") << QByteArray("Terre de Léa");
    QTest::newRow("vide, marque de reference perdue") << QByteArray() << QByteArray();
    // A line break in a name must not start a line of its own: "rais=41" stays in the name.
    QTest::newRow("saut de ligne") << QByteArray("a\nrais=41") << QByteArray("a rais=41");
    QTest::newRow("CR, tabulation, DEL") << QByteArray("a\r\n\tb\x7F") << QByteArray("a   b ");
    QTest::newRow("separateur de lignes Unicode") << QByteArray("a\u2028b\u0085c") << QByteArray("a b c");
    QTest::newRow("UTF-8 invalide") << QByteArray("Terre \xE9") << QByteArray();
    QTest::newRow("surrogate en UTF-8") << QByteArray("\xED\xA0\x80") << QByteArray();
    QTest::newRow("forme trop longue") << QByteArray("\xE0\x80\xAF") << QByteArray();
    QTest::newRow("200 octets") << QByteArray(200, 'a') << QByteArray(200, 'a');
    QTest::newRow("201 octets") << QByteArray(201, 'a') << QByteArray(200, 'a');
    QTest::newRow("coupe entre deux caracteres") << QByteArray(199, 'a') + "éb" << QByteArray(199, 'a');
    QTest::newRow("150 caracteres de 2 octets") << Octets(cent50) << Octets(cent);
    QTest::newRow("trop long et invalide a la fin") << Octets(cent50 + "\xFF") << QByteArray();
}

void TestFichierSeance::noms() {
    QFETCH(QByteArray, nom);
    QFETCH(QByteArray, lu);
    DonneesSeance seance = SeanceSimple();
    seance.p.nomCharge = Texte(nom);
    seance.p.deReference = true;
    // Written by the program, then the same name put by hand into a file.
    const std::string texte = EncoderSeance(seance);
    std::string aLaMain = Texte(nom);
    for (char& c : aLaMain)
        c = c == '\n' ? ' ' : c; // a line of its own otherwise
    for (const std::string& t : {texte, Remplacer(texte, Ligne(texte, "P.nom"), "P.nom=" + aLaMain + "\n")}) {
        const LectureSeance lecture = Lire(t);
        QVERIFY2(lecture.ok, lecture.erreur.c_str());
        QCOMPARE(Octets(lecture.seance.p.nomCharge), lu);
        QCOMPARE(lecture.seance.p.deReference, !lu.isEmpty());
        QCOMPARE(lecture.seance.nbTraces, seance.nbTraces);
    }
}

QTEST_APPLESS_MAIN(TestFichierSeance)
#include "tst_fichier_seance.moc"
