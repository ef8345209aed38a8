/*
 * Checks the text format of a lesson: EncoderSeance writes a DonneesSeance, LireSeance reads it
 * back, and Comparer compares the two down to the bits of their doubles. The accepted and refused
 * texts are made by altering the encoded text of one plain lesson, so a row differs from a valid
 * file by the change it names. A refusal is checked by a part of its French message. The last
 * tests cover CheminRelatif and CheminAbsolu, which turn a record's path into the one written in
 * the lesson file and back.
 */
#include "core/modele/fichier_modele.h"
#include "core/seance/fichier_seance.h"

#include <QtTest>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <locale>
#include <string>

using namespace sondavel;

namespace {

using Limites = std::numeric_limits<double>;

// A lesson where every field differs from the defaults; its entered P model holds doubles whose
// shortest text is easy to get wrong, and non-finite samples.
DonneesSeance SeanceVariee() {
    // Both waves start from the usual model, so the samples not replaced below still hold ordinary
    // velocities.
    DonneesSeance s;
    InitModeleUsuel(s.p.profils);
    InitModeleUsuel(s.s.profils, IndiceNoyauDefaut, CeleriteDefautSKmS);
    // Dividing by the square root of 3 gives samples with long decimal texts, so a writer that
    // rounds them would be caught by the bit comparison.
    for (int i = 0; i < NbEchantillons; ++i)
        s.s.profils[0][i] = s.p.profils[0][i] / std::sqrt(3.0);
    // Smallest and largest magnitudes, subnormals, negative zero, NaNs and infinities: a profile
    // may hold them all and must still be readable. The -0.0 must stay at index 3, which
    // allerRetourBitABit looks up by number.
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
    // The 14 values replace samples 0 to 13 of the entered P profile; samples 14 and up keep the
    // usual model.
    for (double d : difficiles)
        s.p.profils[1][i++] = d;
    s.p.nomCharge = "iasp91";
    s.p.deReference = true;
    // P has a name and the reference mark, S a name without the mark: a reader that took the mark
    // from the presence of a name, or mixed up the two waves, would fail.
    s.s.nomCharge = "Terre de Léa — 2ᵉ essai";
    s.onde = TypeOnde::S;
    s.modeleActif = 0;
    s.nbTraces = 2001;
    // Written in increasing order without duplicates, the form in which the reader gives them
    // back. Each pick below is at one of these stations, since a pick elsewhere is dropped on
    // reading.
    s.stations = {1, 7, 90, 180};
    // The picks are not sorted by station (90, 180, 7), so the comparison also checks that their
    // order is kept. The second name holds a ';', the separator of the fields: the name comes last
    // on its line and takes the rest of it.
    s.pointes = {{90, 783.25, FamilleOnde::Directe, ""},
                 {180, 1.0 / 3.0, FamilleOnde::Aucune, "PKP ; la 2ᵉ = la bonne"},
                 {7, 0.0, FamilleOnde::Traversante, ""}};
    // The real records: numbers with long shortest texts, -0.0, an origin before 1970, names and
    // paths with accents, spaces and ';'.
    s.enregistrements = {"Tōhoku/II.TLY.00.BHZ.SAC", "/home/prof/données du séisme/IU MAJO;00.mseed"};
    // The origin time fits in 64 bits but is far beyond 2^53, so passing it through a double would
    // change its last digits.
    s.evenementReleve =
        Evenement{-1'234'567'890'123'456'789, 1.0 / 3.0, -179.99999999999997, -0.0, "Tōhoku ; M 9,1"};
    s.stationsReleves = {{"II.TLY", {51.6807, 103.6438, 579}}, {"IU.MAJO", {-0.0, 0.1, -12.5e-300}}};
    // Two picks share the same record, and one has an empty name: neither may be merged or lost.
    // The time 1e9 s is accepted here, while refus_data expects 2e9 s to be refused.
    s.pointesReelles = {{"II.TLY.00.BHZ", 30.085508, 367.84, "P"},
                        {"IU.MAJO.00.BHZ", 0.1, -1.0 / 3.0, ""},
                        {"IU.MAJO.00.BHZ", 180, 1e9, "PKP ; tardive"}};
    return s;
}

// The == of doubles takes 0.0 and -0.0 for equal and a NaN for different from itself; comparing
// the 64 bits tells a lost sign from a kept one.
bool MemesBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A plain lesson; sample 9 of its usual S model, 12.25, is written nowhere else.
DonneesSeance SeanceSimple() {
    // The wave, the active model and the number of rays keep their defaults, and refus_data relies
    // on their text: "onde=P", "modele=entre" and "rais=201". Changing a default makes Remplacer
    // stop the run there.
    DonneesSeance s;
    InitModeleUsuel(s.p.profils);
    InitModeleUsuel(s.s.profils, IndiceNoyauDefaut, CeleriteDefautSKmS);
    // Index 9 is the tenth number of its line, which is why the refusals speak of "nombre n° 10".
    // It has neighbours on both sides, so the altered rows can search for ";12.25;".
    s.s.profils[0][9] = 12.25;
    s.p.nomCharge = "ak135";
    s.p.deReference = true;
    return s;
}

// The first sample whose bits differ (two NaNs are alike), -1 when none.
int PremierEcart(const VelocityProfile& a, const VelocityProfile& b) {
    // A NaN facing a number is a difference in either direction: when only b is NaN, the bits
    // differ. Returning the index rather than a bool lets a failing QCOMPARE print which sample is
    // wrong.
    for (int i = 0; i < NbEchantillons; ++i) {
        const bool pareils = std::isnan(a[i])
                                 ? std::isnan(b[i])
                                 : std::bit_cast<std::uint64_t>(a[i]) == std::bit_cast<std::uint64_t>(b[i]);
        if (!pareils)
            return i;
    }
    return -1;
}

// A failing check here leaves only this function: the test is marked as failed, but the caller
// goes on with its next line. The order matters inside, since later loops rely on the checks
// before them.
void Comparer(const DonneesSeance& lu, const DonneesSeance& attendu) {
    // Pairs of pointers, so that the profiles are not copied and the same checks serve for P and
    // S.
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
    QCOMPARE(lu.enregistrements, attendu.enregistrements);
    QCOMPARE(lu.evenementReleve, attendu.evenementReleve);
    // Reached only if the previous check passed, so attendu holds an event whenever lu does. The
    // bits are compared as well because == would let a depth of -0.0 come back as 0.0.
    if (lu.evenementReleve)
        for (const auto& [l, a] : {std::pair{lu.evenementReleve->latitude, attendu.evenementReleve->latitude},
                                   {lu.evenementReleve->longitude, attendu.evenementReleve->longitude},
                                   {lu.evenementReleve->profondeurKm, attendu.evenementReleve->profondeurKm}})
            QVERIFY(MemesBits(l, a));
    QCOMPARE(lu.stationsReleves, attendu.stationsReleves);
    // The two lists have the same size here, otherwise the check above would have returned; the
    // index is therefore valid in both.
    for (std::size_t i = 0; i < lu.stationsReleves.size(); ++i) {
        const PositionStation &l = lu.stationsReleves[i].position, &a = attendu.stationsReleves[i].position;
        QVERIFY(MemesBits(l.latitude, a.latitude) && MemesBits(l.longitude, a.longitude) &&
                MemesBits(l.altitude, a.altitude));
    }
    QCOMPARE(lu.pointesReelles, attendu.pointesReelles);
    for (std::size_t i = 0; i < lu.pointesReelles.size(); ++i)
        QVERIFY(MemesBits(lu.pointesReelles[i].temps, attendu.pointesReelles[i].temps) &&
                MemesBits(lu.pointesReelles[i].distance, attendu.pointesReelles[i].distance));
}

LectureSeance Lire(const std::string& texte) {
    return LireSeance(texte.data(), texte.size());
}

// Replaces the first occurrence only. A text that is not found stops the whole run: otherwise the
// row would test an unaltered lesson and its result would mean nothing.
std::string Remplacer(std::string texte, const std::string& avant, const std::string& apres) {
    const auto i = texte.find(avant);
    if (i == std::string::npos)
        qFatal("« %s » absent du texte", avant.c_str());
    return texte.replace(i, avant.size(), apres);
}

// The whole line of `cle` (with its "\n") in a text written by EncoderSeance.
std::string Ligne(const std::string& texte, const std::string& cle) {
    // The line break before the key keeps "nom" from matching inside "P.nom"; the + 1 then steps
    // over it. In "abc\nrais=41\n" the search gives 3, debut is 4 and the next break is at 11, so
    // 11 + 1 - 4 = 8 characters are returned: "rais=41\n". The key must be present and not on the
    // first line.
    const auto debut = texte.find("\n" + cle + "=") + 1;
    return texte.substr(debut, texte.find('\n', debut) + 1 - debut);
}

// The test columns use QByteArray rather than QString because some rows hold bytes that are not
// valid UTF-8, which a QString could not keep.
QByteArray Octets(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
std::string Texte(const QByteArray& b) {
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Sets a locale for the whole process and puts the previous one back at the end of the scope.
class LocaleTemporaire {
public:
    // The name returned by setlocale is copied into a string because a later call to setlocale may
    // overwrite it. Both the C and the C++ locale are saved, since either could affect how numbers
    // are written or read.
    explicit LocaleTemporaire(const char* nom) : c_(std::setlocale(LC_ALL, nullptr)), cpp_(std::locale()) {
        // Tried first because setlocale returns null and changes nothing for an unknown name,
        // while the std::locale constructor would throw.
        actif_ = std::setlocale(LC_ALL, nom) != nullptr;
        if (actif_)
            std::locale::global(std::locale(nom));
    }
    // The C locale is put back last: std::locale::global with a named locale also sets the C
    // locale, and would otherwise have the final word.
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

// Qt Test calls a test slot once per row of the slot with the same name ending in _data;
// fichierEcritALaMain has no table and runs once. A slot without its declaration here would not be
// run.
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
    void chemins_data();
    void chemins();
    void cheminsEcritsALaMain_data();
    void cheminsEcritsALaMain();
};

void TestFichierSeance::allerRetourBitABit_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("locale C") << QByteArray("C");
    // Decimal comma: a number written or read through the locale would be cut at the point.
    QTest::newRow("locale fr_FR") << QByteArray("fr_FR.UTF-8");
}

void TestFichierSeance::allerRetourBitABit() {
    QFETCH(QByteArray, locale);
    // Must live until the end of the test: writing, reading and the second writing all have to
    // happen under this locale.
    const LocaleTemporaire temporaire(locale.constData());
    // The "C" locale exists everywhere, but fr_FR.UTF-8 depends on the system; its absence skips
    // the row instead of failing it.
    if (!temporaire.Actif())
        QSKIP("locale absente de ce système (locale -a)");

    const DonneesSeance seance = SeanceVariee();
    const std::string texte = EncoderSeance(seance);
    // The first line identifies the format and the version must come straight after it, so the
    // start of the text is checked as a block.
    QVERIFY(texte.starts_with("Sondavel séance\nversion=1\nonde=S\nmodele=usuel\nrais=2001\n"));
    // The shortest text of each number, with a point whatever the locale.
    QVERIFY(texte.find("\nP.entre=0.1;1e-300;5e-324;-0;1.7976931348623157e+308;") != std::string::npos);
    QVERIFY(texte.find("\nevenement=-1234567890123456789;0.3333333333333333;-179.99999999999997;-0;Tōhoku ; "
                       "M 9,1\n") != std::string::npos);
    // The pick without a name still ends with its ';', so the number of fields on the line does
    // not vary.
    QVERIFY(texte.find("\npointe_reelle=0.1;-0.3333333333333333;IU.MAJO.00.BHZ;\n") != std::string::npos);
    const LectureSeance lecture = Lire(texte);
    QVERIFY2(lecture.ok, lecture.erreur.c_str());
    Comparer(lecture.seance, seance);
    // Sample 3 is the -0.0 of SeanceVariee. A plain comparison with 0 would also accept a zero
    // that had lost its sign.
    QVERIFY(std::signbit(lecture.seance.p.profils[1][3]));
    // Writing the lesson read must give the same text. This also catches a field that is written
    // but missing from Comparer and would be lost on reading.
    QCOMPARE(EncoderSeance(lecture.seance), texte);
}

void TestFichierSeance::fichierEcritALaMain() {
    // Keys in another order, no names, no reference marks, numbers written as a person would.
    std::string profilP = "1.5", profilS = "0";
    // Starts at 1 because the strings already hold sample 0, which gives NbEchantillons numbers
    // per line. Sample 0 differs from the others so that a shift by one would show.
    for (int i = 1; i < NbEchantillons; ++i) {
        profilP += ";6.72";
        profilS += ";3.88";
    }
    // Only the first line and the version have a fixed place. The other keys are deliberately
    // mixed: S before P, and the entered model before the usual one.
    const std::string texte = "Sondavel séance\nversion=1\nrais=41\nS.entre=" + profilS +
                              "\nmodele=entre\nS.usuel=" + profilS + "\nP.entre=" + profilP +
                              "\nonde=P\nP.usuel=" + profilP + "\n";
    const LectureSeance lecture = Lire(texte);
    QVERIFY2(lecture.ok, lecture.erreur.c_str());
    const DonneesSeance& s = lecture.seance;
    QCOMPARE(s.onde, TypeOnde::P);
    QCOMPARE(s.modeleActif, 1);
    QCOMPARE(s.nbTraces, 41);
    // The names and the reference marks are optional, unlike the profiles or the wave, whose
    // absence is refused.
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
    // A pick in the range 1 to 180 but not at a station costs only that pick; a pick at 200
    // degrees refuses the whole file, as refus_data checks.
    QVERIFY2(section.ok, section.erreur.c_str());
    QCOMPARE(section.seance.stations, (std::vector<int>{5, 90}));
    QCOMPARE(section.seance.pointes, (std::vector<Pointe>{{5, 12.5, FamilleOnde::Traversante, "PKiKP"}}));
    // This looks at the first lesson again, whose text has no line about real records: the lists
    // are empty and there is no event, with no error.
    QVERIFY(s.enregistrements.empty() && !s.evenementReleve && s.stationsReleves.empty() &&
            s.pointesReelles.empty());

    // The real records, prepared by hand: keys mixed with the others, numbers as a person writes
    // them, a name with a tab, a path with '=' and ';'.
    const LectureSeance releves =
        Lire(texte + "pointe_reelle=30;367.8;II.TLY.00.BHZ;P\nenregistrement=donnees/a=b;c.SAC\n"
                     "station_reelle=II.TLY;51.68;103.64;579\nevenement=1299822383700000000;38.32;142.37;24;"
                     "Tōhoku\t2011\nenregistrement=/tmp/x.sac\nstation_reelle=IU.MAJO;36.5;138.2;0\n");
    QVERIFY2(releves.ok, releves.erreur.c_str());
    const DonneesSeance& r = releves.seance;
    // The line is cut at its first '=' only, and the rest is the path as it stands, ';' included.
    // The relative path also stays relative: LireSeance does not resolve it, CheminAbsolu does.
    QCOMPARE(r.enregistrements, (std::vector<std::string>{"donnees/a=b;c.SAC", "/tmp/x.sac"}));
    // The tab in the name has become a space, while a tab in a record's path refuses the file.
    QCOMPARE(r.evenementReleve, (Evenement{1299822383700000000, 38.32, 142.37, 24, "Tōhoku 2011"}));
    QCOMPARE(r.stationsReleves,
             (std::vector<StationReleve>{{"II.TLY", {51.68, 103.64, 579}}, {"IU.MAJO", {36.5, 138.2, 0}}}));
    QCOMPARE(r.pointesReelles, (std::vector<PointeReelle>{{"II.TLY.00.BHZ", 30, 367.8, "P"}}));
}

void TestFichierSeance::lecturesAcceptees_data() {
    QTest::addColumn<QByteArray>("texte");
    // The rows below change only the form of this text, so they must all read back as exactly
    // SeanceSimple.
    const std::string base = EncoderSeance(SeanceSimple());
    std::string crlf;
    for (char c : base)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string bom = "\xEF\xBB\xBF";
    const std::string rais = Ligne(base, "rais");
    // An unknown key may even be repeated, unlike a known one. "P.usuel.bis" and "P.futur" check
    // that keys are compared whole: matching only the beginning would take the first for a second
    // P.usuel.
    const std::string inconnues = "couleur=rouge\nP.futur=1;2\ncouleur=bleu\nP.usuel.bis=\n";
    std::string aLaLimite = base + "remplissage=";
    // The - 1 leaves room for the final line break, so the text is exactly TailleMaxFichierSeance
    // bytes long. The row "trop grand" of refus_data has one byte more.
    aLaLimite += std::string(TailleMaxFichierSeance - aLaLimite.size() - 1, 'x') + "\n";

    QTest::newRow("fins de ligne CRLF") << Octets(crlf);
    QTest::newRow("marque d'ordre des octets") << Octets(bom + base);
    QTest::newRow("marque et CRLF") << Octets(bom + crlf);
    QTest::newRow("cles inconnues, meme repetees") << Octets(Remplacer(base, rais, rais + inconnues));
    // The line of rais already ends with a break, so the "\r\n" added after it is a line holding
    // only a carriage return; it must count as empty too.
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

// A row holds a text with a single fault, because the reader gives one reason: a second fault in
// the same text could hide the one under test.
void TestFichierSeance::refus_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QString>("raison"); // part of the reason

    const std::string base = EncoderSeance(SeanceSimple());
    const std::string pasSeance = "ce n'est pas un fichier de séance Sondavel";
    const auto modele = EncoderModele(SeanceSimple().p.profils[1]);
    const std::string fichierModele(modele.begin(), modele.end());
    const std::string usuelP = Ligne(base, "P.usuel");
    // Cutting at the last ';' removes the last number and leaves 250. The row "252 nombres" takes
    // off the line break and adds two numbers to this line.
    const std::string sansDernier = usuelP.substr(0, usuelP.rfind(';')) + "\n";
    const std::string raisInvalide = "la valeur de « rais » doit être un nombre impair de 41 à 2001";
    const auto avecRais = [&](const std::string& valeur) {
        return Octets(Remplacer(base, "rais=201\n", valeur));
    };
    std::string tropGrand = base + "remplissage=";
    // No - 1 here, unlike in lecturesAcceptees_data: with its final line break the text is one
    // byte over the limit.
    tropGrand += std::string(TailleMaxFichierSeance - tropGrand.size(), 'x') + "\n";

    const auto ligne = [](const char* nom, const std::string& texte, const std::string& raison) {
        QTest::newRow(nom) << Octets(texte) << QString::fromStdString(raison);
    };
    ligne("vide", "", pasSeance);
    ligne("fichier de modele .sdv", fichierModele, pasSeance);
    // The literal is cut after \xE9 because a hexadecimal escape takes as many digits as it can,
    // and the 'a' of "ance" would be read as one of them.
    ligne("premiere ligne en Latin-1",
          Remplacer(base, "séance",
                    "s\xE9"
                    "ance"),
          pasSeance);
    ligne("version absente", Remplacer(base, "version=1\n", ""), "la version du fichier de séance manque");
    // The version is present but not on the second line, and is reported as missing: it must be
    // known before any other key is interpreted.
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
    // An empty value counts as 0 numbers, not as one empty number; the message then uses the
    // singular.
    ligne("profil vide", Remplacer(base, usuelP, "P.usuel=\n"),
          "la ligne « P.usuel » compte 0 nombre au lieu de 251");
    ligne("virgule decimale", Remplacer(base, ";12.25;", ";12,25;"),
          "le nombre n° 10 de « S.usuel » est illisible");
    ligne("nombre vide", Remplacer(base, ";12.25;", ";;"), "le nombre n° 10 de « S.usuel » est illisible");
    ligne("espace avant un nombre", Remplacer(base, ";12.25;", "; 12.25;"),
          "le nombre n° 10 de « S.usuel » est illisible");
    // 1e400 is well formed but larger than the largest double, about 1.8e308. It has its own
    // reason, and does not become an infinity.
    ligne("nombre hors des doubles", Remplacer(base, ";12.25;", ";1e400;"),
          "le nombre n° 10 de « S.usuel » est hors des limites");
    // The bounds 41 and 2001 are themselves valid and read by other tests; these rows take the
    // nearest odd numbers outside them, and an even one between.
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
    // Refused although both lines give the same value: a known key may appear only once, whatever
    // it says.
    ligne("cle en double", base + "rais=201\n", "la ligne « rais » apparaît deux fois");
    // The plain lesson is written on 14 lines, so the added one is the 15th. A new line written by
    // EncoderSeance for this lesson changes the number expected here.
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
    // "inf" is a readable number, accepted in a profile, so a pick needs its own check that the
    // time is finite.
    ligne("pointe de temps infini", base + "pointe=5;inf;directe;\n", pointe);
    ligne("pointe de temps illisible", base + "pointe=5;12,5;directe;\n", pointe);
    ligne("pointe de famille inconnue", base + "pointe=5;12.5;PKP;\n", pointe);
    ligne("pointe a 200 degres", base + "pointe=200;12.5;directe;\n", pointe);
    ligne("trop grand", tropGrand, "ce fichier est trop grand pour être une séance Sondavel");

    const std::string evenement = "la valeur de « evenement » doit donner l'heure d'origine";
    const std::string seismeHors = "le séisme de « evenement » est hors des limites";
    ligne("evenement sans profondeur", base + "evenement=0;1;2\n", evenement);
    ligne("origine decimale", base + "evenement=1.5e18;1;2;3;x\n", evenement);
    // This is 2^63, one more than the largest signed 64-bit integer: it must be refused, not
    // wrapped to a negative time.
    ligne("origine hors des entiers de 64 bits", base + "evenement=9223372036854775808;1;2;3;x\n", evenement);
    ligne("latitude NaN", base + "evenement=0;nan;2;3;x\n", evenement);
    // From here on the numbers are readable but impossible for an earthquake, hence a different
    // reason from the one for a malformed line.
    ligne("latitude 90,5", base + "evenement=0;90.5;2;3;x\n", seismeHors);
    ligne("longitude -361", base + "evenement=0;1;-361;3;x\n", seismeHors);
    ligne("profondeur 801 km", base + "evenement=0;1;2;801;x\n", seismeHors);
    ligne("evenement deux fois", base + "evenement=0;1;2;3;x\nevenement=0;1;2;3;x\n",
          "la ligne « evenement » apparaît deux fois");
    const std::string station = "une ligne « station_reelle » doit donner le nom de la station";
    ligne("station sans altitude", base + "station_reelle=II.TLY;1;2\n", station);
    // The station name comes first and nothing is free text at the end, so an extra field is an
    // error, whereas the names ending "evenement" and "pointe_reelle" lines may hold a ';'.
    ligne("station de plus", base + "station_reelle=II.TLY;1;2;3;4\n", station);
    ligne("station sans nom", base + "station_reelle=;1;2;3\n", station);
    ligne("altitude infinie", base + "station_reelle=II.TLY;1;2;inf\n", station);
    ligne("station a 91 degres", base + "station_reelle=II.TLY;91;2;3\n",
          "la station « II.TLY » est hors des limites");
    const std::string pointeReelle = "une ligne « pointe_reelle » doit donner la distance";
    ligne("pointe reelle a 181 degres", base + "pointe_reelle=181;1;II.TLY.BHZ;P\n", pointeReelle);
    ligne("pointe reelle a distance negative", base + "pointe_reelle=-1;1;II.TLY.BHZ;P\n", pointeReelle);
    ligne("pointe reelle sans enregistrement", base + "pointe_reelle=30;1;;P\n", pointeReelle);
    ligne("pointe reelle de temps NaN", base + "pointe_reelle=30;nan;II.TLY.BHZ;P\n", pointeReelle);
    ligne("pointe reelle a 2e9 s", base + "pointe_reelle=30;2e9;II.TLY.BHZ;P\n", pointeReelle);
    ligne("pointe reelle a virgule", base + "pointe_reelle=30;367,8;II.TLY.BHZ;P\n", pointeReelle);
    ligne("enregistrement vide", base + "enregistrement=\n",
          "une ligne « enregistrement » ne donne aucun fichier");
    // Control characters become spaces in a name, but refuse a path: a path changed in that way
    // would designate another file.
    const std::string chemin = "le fichier d'une ligne « enregistrement » n'est pas un chemin lisible";
    ligne("chemin avec tabulation", base + "enregistrement=a\tb.sac\n", chemin);
    // A carriage return belongs to the line ending only just before the line break; here it is in
    // the middle of the path.
    ligne("chemin avec retour chariot", base + "enregistrement=a\rb.sac\n", chemin);
    ligne("chemin avec DEL", base + "enregistrement=a\x7F.sac\n", chemin);
    ligne("chemin avec U+0085", base + "enregistrement=a\u0085.sac\n", chemin);
    ligne("chemin en Latin-1",
          base + "enregistrement=donn\xE9"
                 "es.sac\n",
          chemin);
    // 400 × 1024 = 409600 bytes, the size quoted in the message.
    ligne("chemin de 400 Kio", base + "enregistrement=" + std::string(400 * 1024, 'a') + "\n",
          "a un chemin de 409600 octets");
    std::string milleUn = base;
    // Counts from 0 to 1000 included, which makes 1001 lines, one more than allowed.
    for (int i = 0; i <= 1000; ++i)
        milleUn += "enregistrement=" + std::to_string(i) + ".sac\n";
    ligne("1001 enregistrements", milleUn, "ce fichier compte plus de 1000 enregistrements");
}

void TestFichierSeance::refus() {
    QFETCH(QByteArray, texte);
    QFETCH(QString, raison);
    const LectureSeance lecture = LireSeance(texte.constData(), static_cast<std::size_t>(texte.size()));
    QVERIFY(!lecture.ok);
    const QString erreur = QString::fromStdString(lecture.erreur);
    QVERIFY2(erreur.contains(raison), qPrintable(erreur));
    // The reasons are fragments without a final full stop; new messages must keep to this form.
    QVERIFY2(!erreur.endsWith(u'.'), qPrintable(erreur));
}

void TestFichierSeance::noms_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<QByteArray>("lu");
    const std::string e = "é";
    std::string cent, cent50;
    // "é" takes two bytes in UTF-8. cent gets 100 of them, 200 bytes, and cent50 the other 50
    // before both are joined below into 300 bytes. The cut at 200 bytes must then give back
    // exactly cent.
    for (int i = 0; i < 150; ++i)
        (i < 100 ? cent : cent50) += e;
    cent50 = cent + cent50;

    QTest::newRow("accents") << QByteArray("Terre de Léa") << QByteArray("Terre de Léa");
    QTest::newRow("vide, marque de reference perdue") << QByteArray() << QByteArray();
    // A line break in a name must not start a line of its own: "rais=41" stays in the name.
    QTest::newRow("saut de ligne") << QByteArray("a\nrais=41") << QByteArray("a rais=41");
    // One space per control character, with no merging: CR, LF and tab give three spaces, DEL
    // gives the last one.
    QTest::newRow("CR, tabulation, DEL") << QByteArray("a\r\n\tb\x7F") << QByteArray("a   b ");
    QTest::newRow("separateur de lignes Unicode") << QByteArray("a\u2028b\u0085c") << QByteArray("a b c");
    QTest::newRow("UTF-8 invalide") << QByteArray("Terre \xE9") << QByteArray();
    QTest::newRow("surrogate en UTF-8") << QByteArray("\xED\xA0\x80") << QByteArray();
    // These three bytes encode '/' in a longer form than needed, which UTF-8 forbids. As for the
    // other invalid texts, the whole name is dropped, not just the bytes at fault.
    QTest::newRow("forme trop longue") << QByteArray("\xE0\x80\xAF") << QByteArray();
    QTest::newRow("200 octets") << QByteArray(200, 'a') << QByteArray(200, 'a');
    QTest::newRow("201 octets") << QByteArray(201, 'a') << QByteArray(200, 'a');
    // 199 bytes plus the two of "é" make 201. Cutting at 200 would split the character, so the
    // name stops at 199 and the "b" is lost as well.
    QTest::newRow("coupe entre deux caracteres") << QByteArray(199, 'a') + "éb" << QByteArray(199, 'a');
    QTest::newRow("150 caracteres de 2 octets") << Octets(cent50) << Octets(cent);
    // The invalid byte lies beyond the 200 kept, yet the name is empty: validity is checked on the
    // whole name before it is cut.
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
    // The second text puts the raw name in the file without going through EncoderSeance, so the
    // reader must apply the same rules on its own.
    for (const std::string& t : {texte, Remplacer(texte, Ligne(texte, "P.nom"), "P.nom=" + aLaMain + "\n")}) {
        const LectureSeance lecture = Lire(t);
        QVERIFY2(lecture.ok, lecture.erreur.c_str());
        QCOMPARE(Octets(lecture.seance.p.nomCharge), lu);
        // A reference mark is kept only with a name: when the name is empty or dropped, the mark
        // goes with it, although it was set above.
        QCOMPARE(lecture.seance.p.deReference, !lu.isEmpty());
        QCOMPARE(lecture.seance.nbTraces, seance.nbTraces);
    }
}

// The root of absolute paths here: "/" (or the drive, "C:/").
QByteArray Racine() {
    // Taken from the current folder because a path starting with "/" is not absolute on Windows
    // without its drive. The generic form uses '/' on every platform, and u8 keeps the accents in
    // UTF-8 whatever the local encoding.
    const std::u8string r = std::filesystem::current_path().root_path().generic_u8string();
    return QByteArray(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()));
}

void TestFichierSeance::chemins_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QByteArray>("dossier"); // the lesson file's
    QTest::addColumn<QByteArray>("ecrit");   // what the lesson file writes
    QTest::addColumn<QByteArray>("relu");    // where it is read from
    const QByteArray r = Racine();
    const QByteArray seances = r + "home/prof/mes séances";
    const auto ligne = [](const char* nom, const QByteArray& fichier, const QByteArray& dossier,
                          const QByteArray& ecrit, const QByteArray& relu) {
        QTest::newRow(nom) << fichier << dossier << ecrit << relu;
    };
    const QByteArray tly = seances + "/Tōhoku 2011/II TLY.SAC";
    ligne("dans un sous-dossier, accents et espaces", tly, seances, "Tōhoku 2011/II TLY.SAC", tly);
    ligne("dans le dossier même", seances + "/a.sac", seances, "a.sac", seances + "/a.sac");
    ligne("dossier terminé par /", seances + "/a.sac", seances + "/", "a.sac", seances + "/a.sac");
    ligne("à côté du dossier", r + "home/prof/données/a.sac", seances, r + "home/prof/données/a.sac",
          r + "home/prof/données/a.sac");
    // "mes séances 2" begins with the same characters as "mes séances" without being inside it:
    // folders must be compared name by name, not as the start of a string.
    ligne("dossier au nom plus long", seances + " 2/a.sac", seances, seances + " 2/a.sac",
          seances + " 2/a.sac");
    // The ".." is resolved before deciding whether the file is under the folder. Otherwise the
    // next row, which also begins with the folder's path, would be written as relative.
    ligne(".. qui revient dans le dossier", seances + "/x/../y/a.sac", seances, "y/a.sac",
          seances + "/y/a.sac");
    ligne(".. qui en sort", seances + "/../a.sac", seances, r + "home/prof/a.sac", r + "home/prof/a.sac");
    // The folder itself has no useful relative form and is written as absolute.
    ligne("le dossier lui-même", seances, seances, seances, seances);
}

// A record's path in a lesson file: relative when under its folder (the lesson and its records can
// move together, to another computer), absolute otherwise; read back, the same file.
void TestFichierSeance::chemins() {
    QFETCH(QByteArray, fichier);
    QFETCH(QByteArray, dossier);
    QFETCH(QByteArray, ecrit);
    QFETCH(QByteArray, relu);
    const std::string e = CheminRelatif(Texte(fichier), Texte(dossier));
    QCOMPARE(Octets(e), ecrit);
    // Reads back the path just produced, so the two functions are tested as a pair; the result is
    // the file with its ".." resolved.
    QCOMPARE(Octets(CheminAbsolu(e, Texte(dossier))), relu);
    // The lesson file moved with its records: they are found beside it.
    if (!std::filesystem::path(std::u8string(e.begin(), e.end())).is_absolute()) {
        const std::string ailleurs = Texte(Racine() + "clé USB/séance");
        QCOMPARE(Octets(CheminAbsolu(e, ailleurs)), Octets(ailleurs + "/" + e));
    }
}

void TestFichierSeance::cheminsEcritsALaMain_data() {
    QTest::addColumn<QByteArray>("ecrit");
    QTest::addColumn<QByteArray>("relu");
    const QByteArray r = Racine(), dossier = r + "cours/séance 3";
    QTest::newRow("nom seul") << QByteArray("II.TLY.SAC") << dossier + "/II.TLY.SAC";
    QTest::newRow("./") << QByteArray("./donnees/./a.sac") << dossier + "/donnees/a.sac";
    // CheminRelatif writes an absolute path for a file outside the folder, but a person may write
    // "../" and it must be followed.
    QTest::newRow("../") << QByteArray("../données brutes/a.sac") << r + "cours/données brutes/a.sac";
    QTest::newRow("absolu") << r + "tmp/../srv/a.sac" << r + "srv/a.sac";
    // An empty path stays empty instead of becoming the lesson's folder.
    QTest::newRow("vide") << QByteArray() << QByteArray();
}

void TestFichierSeance::cheminsEcritsALaMain() {
    QFETCH(QByteArray, ecrit);
    QFETCH(QByteArray, relu);
    // The folder must be the same as `dossier` in the _data slot, from which the expected paths
    // are built.
    QCOMPARE(Octets(CheminAbsolu(Texte(ecrit), Texte(Racine() + "cours/séance 3"))), relu);
}

// No application object is created, since these tests need neither an event loop nor a window. The
// .moc is included below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestFichierSeance)
#include "tst_fichier_seance.moc"
