// Dates and times as files and the teacher write them, and the earthquake and station typed in the
// « Où et quand ? » box: read, checked, refused with the reason the box shows.
#include "core/enregistrements/instants.h"
#include "core/enregistrements/saisie_enregistrement.h"

#include <QtTest>

#include <random>

using namespace sondavel;

namespace {

// 2011-03-11T05:46:23Z, the Tōhoku earthquake's origin to the second.
constexpr InstantNs Tohoku = 1'299'822'383'000'000'000;
constexpr InstantNs Illisible = std::numeric_limits<InstantNs>::min();

} // namespace

// Lets the enum travel through QTest's columns, which keep their values by metatype, and come back
// through QFETCH.
Q_DECLARE_METATYPE(ChampSaisie)

class TestSaisieEnregistrement : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs slots by name: the slot ending in _data fills a table, then the slot of the same
    // name runs once for each row. Renaming one without the other breaks the pair. calendrier has
    // no table and runs once.
    void instantIso_data();
    void instantIso();
    void calendrier();
    void nombres_data();
    void nombres();
    void evenement_data();
    void evenement();
    void station_data();
    void station();
};

void TestSaisieEnregistrement::instantIso_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<InstantNs>("instant");

    // The digits after the point are a decimal fraction and not a count: "70" is 0.70 s, so
    // 700,000,000 ns.
    QTest::newRow("centièmes, Z") << "2011-03-11T05:46:23.70Z" << Tohoku + 700'000'000;
    QTest::newRow("microsecondes gardées") << "2011-03-11T05:46:23.700123Z" << Tohoku + 700'123'000;
    QTest::newRow("nanosecondes gardées") << "2011-03-11T05:46:23.123456789" << Tohoku + 123'456'789;
    QTest::newRow("sans zone: UTC") << "2011-03-11T05:46:23.7" << Tohoku + 700'000'000;
    // The offset is subtracted to reach UTC: 14:46:23 at +09:00 is 05:46:23. In the next row a
    // negative offset is added back: 01:16:23 plus 4 h 30 is also 05:46:23.
    QTest::newRow("heure du Japon") << "2011-03-11T14:46:23.70+09:00" << Tohoku + 700'000'000;
    QTest::newRow("décalage sans deux-points") << "2011-03-11T01:16:23-0430" << Tohoku;
    QTest::newRow("espace pour T, blancs autour") << "  2011-03-11 05:46:23 " << Tohoku;
    // Missing seconds count as zero, hence 23 s before the reference instant. A date alone
    // likewise means midnight, 20,783 s before it.
    QTest::newRow("sans secondes") << "2011-03-11T05:46Z" << Tohoku - 23'000'000'000;
    QTest::newRow("date seule") << "2011-03-11"
                                << InstantNs{Tohoku - (5 * 3600 + 46 * 60 + 23) * InstantNs{1'000'000'000}};
    // Instants before 1970 are negative and the fraction still runs forward: 23:59:59 is -1 s, and
    // adding 0.5 s gives -500,000,000 ns.
    QTest::newRow("avant 1970") << "1969-12-31T23:59:59.5Z" << InstantNs{-500'000'000};
    QTest::newRow("29 février bissextile") << "2000-02-29T00:00:00" << InstantNs{951'782'400'000'000'000};
    QTest::newRow("29 février 2011") << "2011-02-29T00:00:00" << Illisible;
    QTest::newRow("24 h") << "2011-03-11T24:00:00" << Illisible;
    // Seconds stop at 59, so a leap second written as 60 is refused and not carried into the next
    // minute.
    QTest::newRow("seconde 60") << "2011-03-11T05:46:60Z" << Illisible;
    QTest::newRow("virgule sans chiffre") << "2011-03-11T05:46:23.Z" << Illisible;
    // Nine digits fill a nanosecond count. A tenth is refused rather than dropped, so no precision
    // is lost silently.
    QTest::newRow("dix chiffres après la virgule") << "2011-03-11T05:46:23.1234567891Z" << Illisible;
    QTest::newRow("mois sur un chiffre") << "2011-3-11T05:46:23" << Illisible;
    QTest::newRow("suite inconnue") << "2011-03-11T05:46:23Zz" << Illisible;
    QTest::newRow("décalage incomplet") << "2011-03-11T05:46:23+09" << Illisible;
    QTest::newRow("vide") << "" << Illisible;
    QTest::newRow("année zéro") << "0000-01-01" << Illisible;
    // The lower bound itself is accepted: 62,091 days before 1970, or -5,364,662,400 s. The next
    // row, one millisecond earlier, is refused.
    QTest::newRow("premier jour lu") << "1800-01-01" << InstantNs{-5'364'662'400'000'000'000};
    QTest::newRow("avant le premier") << "1799-12-31T23:59:59.999Z" << Illisible;
    QTest::newRow("au-delà de 2200") << "2201-01-01" << Illisible;
}

void TestSaisieEnregistrement::instantIso() {
    QFETCH(QString, texte);
    QFETCH(InstantNs, instant);
    const std::optional<InstantNs> lu = LireInstantIso(texte.toStdString());
    // A refused text must give an empty optional. Otherwise two optionals are compared, so a text
    // wrongly refused shows up as a failed comparison and an empty value is never dereferenced.
    if (instant == Illisible)
        QVERIFY2(!lu, texte.toUtf8());
    else
        QCOMPARE(lu, std::optional<InstantNs>(instant));
}

// The calendar both ways over the years an instant holds, ns included, and against the day-of-year
// dates of SAC.
void TestSaisieEnregistrement::calendrier() {
    // The seed is fixed so that a failing draw comes back on the next run.
    std::mt19937_64 hasard(7);
    // Both ends of the distribution are inclusive, so the first and last nanoseconds of the
    // accepted years can be drawn too.
    std::uniform_int_distribution<InstantNs> tirage(
        InstantDepuisDate({AnneeMin, 1, 1, 0, 0, 0, 0}),
        InstantDepuisDate({AnneeMax, 12, 31, 23, 59, 59, 999'999'999}));
    for (int i = 0; i < 100000; ++i) {
        const InstantNs t = tirage(hasard);
        const DateHeure d = DateHeureDepuisInstant(t);
        // The round trip alone is not enough: two conversions sharing the same mistake, such as
        // writing 1 May as 31 April, would still agree with each other. The date must also exist.
        QVERIFY(DateExiste(d.annee, d.mois, d.jour));
        QCOMPARE(InstantDepuisDate(d), t);
    }
    QCOMPARE(DateHeureDepuisInstant(Tohoku + 700'000'000), (DateHeure{2011, 3, 11, 5, 46, 23, 700'000'000}));
    // One nanosecond before 1970 belongs to the last second of 1969. The division has to round
    // down: rounding towards zero would leave the date in 1970 with a negative remainder.
    QCOMPARE(DateHeureDepuisInstant(-1), (DateHeure{1969, 12, 31, 23, 59, 59, 999'999'999}));
    // Day 70 of 2011 is 11 March; day 60 of 2000 is 29 February; 31 December of a leap year is day 366.
    QCOMPARE(InstantDepuisDate({2011, 3, 11, 5, 47, 30, 33'000'000}),
             InstantDepuisJourAnnee(2011, 70, 5, 47, 30, 33'000'000));
    QCOMPARE(InstantDepuisDate({2000, 2, 29, 0, 0, 0, 0}), InstantDepuisJourAnnee(2000, 60, 0, 0, 0, 0));
    QCOMPARE(InstantDepuisDate({1904, 12, 31, 0, 0, 0, 0}), InstantDepuisJourAnnee(1904, 366, 0, 0, 0, 0));
    // 1900 divides by 100 but not by 400, so it is not a leap year; a test on multiples of four
    // alone would accept this date.
    QVERIFY(!DateExiste(1900, 2, 29));
    QVERIFY(!DateExiste(2011, 4, 31));
    QVERIFY(!DateExiste(2011, 13, 1));
}

void TestSaisieEnregistrement::nombres_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("latitude"); // read as a latitude (else a longitude)
    QTest::addColumn<double>("valeur"); // NaN: refused

    // NaN can mark a refusal because no accepted text gives it: even "nan" itself must be refused.
    const double refus = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("virgule") << "38,3215" << true << 38.3215;
    QTest::newRow("point") << "38.3215" << true << 38.3215;
    QTest::newRow("signe et blancs") << "  -0,5 " << true << -0.5;
    QTest::newRow("espace insécable copié") << "\u00a038,5\u202f" << true << 38.5;
    QTest::newRow("plus") << "+12" << true << 12.0;
    QTest::newRow("entier") << "142" << false << 142.0;
    // A trailing comma is tolerated here as long as a digit comes before it, while a comma alone
    // is refused below. Instants are stricter: "23." is refused there.
    QTest::newRow("virgule au bout") << "38," << true << 38.0;
    QTest::newRow("sud") << "38,32 S" << true << -38.32;
    QTest::newRow("nord, degré") << "38,32° N" << true << 38.32;
    // West is O in French or W in English, in either case, and makes the value negative just as S
    // does for a latitude.
    QTest::newRow("ouest") << "73,5O" << false << -73.5;
    QTest::newRow("west") << "73.5 w" << false << -73.5;
    QTest::newRow("est") << "142,3693 E" << false << 142.3693;
    // The letter must belong to the axis being read. This catches a longitude typed in the
    // latitude field, which its range alone might let through, as with 38.
    QTest::newRow("est dans une latitude") << "38 E" << true << refus;
    QTest::newRow("nord dans une longitude") << "38 N" << false << refus;
    // A sign and a letter together are refused, because "-38 S" could mean 38 south or its
    // opposite.
    QTest::newRow("signe et hémisphère") << "-38 S" << true << refus;
    QTest::newRow("deux virgules") << "38,32,1" << true << refus;
    // Exponents, "nan" and "inf" are forms that general number parsers such as strtod accept; a
    // typed coordinate must not.
    QTest::newRow("exposant") << "1e2" << true << refus;
    QTest::newRow("nan") << "nan" << true << refus;
    QTest::newRow("infini") << "inf" << true << refus;
    QTest::newRow("signe seul") << "-" << true << refus;
    QTest::newRow("virgule seule") << "," << true << refus;
    QTest::newRow("blanc dans le nombre") << "38 5" << true << refus;
    QTest::newRow("vide") << "" << true << refus;
}

void TestSaisieEnregistrement::nombres() {
    QFETCH(QString, texte);
    QFETCH(bool, latitude);
    QFETCH(double, valeur);
    // Comparing optionals uses plain equality, not QCOMPARE's tolerance for doubles, so the value
    // read must equal the literal exactly.
    const std::optional<double> lu = LireCoordonneeSaisie(texte.toStdString(), latitude);
    // NaN is not equal even to itself, so the marker has to be recognised with isnan.
    if (std::isnan(valeur))
        QVERIFY2(!lu, texte.toUtf8());
    else
        QCOMPARE(lu, std::optional<double>(valeur));
}

void TestSaisieEnregistrement::evenement_data() {
    QTest::addColumn<QStringList>("textes"); // date, heure, latitude, longitude, profondeur
    QTest::addColumn<InstantNs>("origine");
    QTest::addColumn<QList<double>>("valeurs"); // latitude, longitude, profondeur
    QTest::addColumn<ChampSaisie>("champ");
    QTest::addColumn<QString>("erreur");

    const InstantNs origine = Tohoku + 700'000'000;
    // Builds a row that must be accepted. By default it expects the reference earthquake, so the
    // different spellings all have to give the same values. A row with its own valeurs must also
    // pass the instant before them.
    const auto ok = [&](const char* nom, const QStringList& textes, InstantNs t = Tohoku + 700'000'000,
                        QList<double> valeurs = {38.3215, 142.3693, 24.4}) {
        QTest::newRow(nom) << textes << t << valeurs << ChampSaisie::Aucun << QString();
    };
    // Builds a row that must be refused. The zero instant and the empty list only fill their
    // columns. An empty erreur means that the field at fault is checked but not the wording.
    const auto refus = [&](const char* nom, const QStringList& textes, ChampSaisie champ,
                           const QString& erreur) {
        QTest::newRow(nom) << textes << InstantNs{0} << QList<double>{} << champ << erreur;
    };
    ok("virgules", {"11/03/2011", "05:46:23,70", "38,3215", "142,3693", "24,4"});
    ok("points", {"11/03/2011", "05:46:23.70", "38.3215", "142.3693", "24.4"});
    ok("date ISO, blancs", {" 2011-03-11 ", " 05:46:23,7 ", " 38,3215 ", "142,3693", "24,4 "});
    // Day, month and hour may have a single digit; minutes may not, as the row "05:4:23" shows
    // further down.
    ok("date avec tirets, un chiffre", {"11-3-2011", "5:46:23,70", "38,3215 N", "142,3693 E", "24,4"});
    ok("sans secondes", {"11.03.2011", "05:46", "38,3215", "142,3693", "24,4"}, Tohoku - 23'000'000'000);
    ok("hémisphères sud et ouest", {"11/03/2011", "05:46:23,70", "38,3215 S", "142,3693 O", "0"}, origine,
       {-38.3215, -142.3693, 0});
    // The limits are inclusive: exactly -90°, 180° and 800 km are accepted.
    ok("bornes", {"11/03/2011", "05:46:23,70", "-90", "180", "800"}, origine, {-90, 180, 800});
    ok("moins zéro", {"11/03/2011", "05:46:23,70", "-0", "-0,0", "0"}, origine, {0, 0, 0});

    using C = ChampSaisie;
    refus("date vide", {"", "05:46:23,70", "38", "142", "24"}, C::DateOrigine,
          "Indiquez la date d'origine du séisme (UTC), par exemple 11/03/2011.");
    refus("31 février", {"31/02/2011", "05:46:23,70", "38", "142", "24"}, C::DateOrigine,
          "La date d'origine « 31/02/2011 » n'est pas une date du calendrier : écrivez-la jj/mm/aaaa, par "
          "exemple 11/03/2011.");
    // A date that is well formed but out of range gets the message about years, not the one about
    // the calendar.
    refus("année 1700", {"11/03/1700", "05:46:23", "38", "142", "24"}, C::DateOrigine,
          "L'année de la date d'origine doit être comprise entre 1800 et 2200.");
    // The day always comes first. 31 as a month is refused, not swapped, since a swap could not be
    // applied to dates such as 03/04.
    refus("mois et jour inversés", {"03/31/2011", "05:46:23", "38", "142", "24"}, C::DateOrigine, {});
    refus("année sur deux chiffres", {"11/03/11", "05:46:23", "38", "142", "24"}, C::DateOrigine, {});
    refus("séparateurs mêlés", {"11/03-2011", "05:46:23", "38", "142", "24"}, C::DateOrigine, {});
    // A field holding only blanks counts as empty and gets the "Indiquez" message.
    refus("heure vide", {"11/03/2011", " ", "38", "142", "24"}, C::HeureOrigine,
          "Indiquez l'heure d'origine du séisme (UTC), par exemple 05:46:23,70.");
    refus("25 h", {"11/03/2011", "25:46:23,70", "38", "142", "24"}, C::HeureOrigine,
          "L'heure d'origine « 25:46:23,70 » n'est pas une heure : écrivez-la hh:mm:ss,cc (heures, minutes, "
          "secondes et centièmes), par exemple 05:46:23,70.");
    refus("minutes sur un chiffre", {"11/03/2011", "05:4:23", "38", "142", "24"}, C::HeureOrigine, {});
    refus("heure seule", {"11/03/2011", "05", "38", "142", "24"}, C::HeureOrigine, {});
    refus("latitude vide", {"11/03/2011", "05:46:23,70", "", "142", "24"}, C::LatitudeSeisme,
          "Indiquez la latitude de l'épicentre, en degrés.");
    refus("latitude 95", {"11/03/2011", "05:46:23,70", "95", "142", "24"}, C::LatitudeSeisme,
          "La latitude de l'épicentre doit être comprise entre -90° (sud) et 90° (nord).");
    // A degree sign may follow a number, but degrees and minutes are not converted. The message
    // quotes the text as typed.
    refus("latitude illisible", {"11/03/2011", "05:46:23,70", "38°19'", "142", "24"}, C::LatitudeSeisme,
          "La latitude de l'épicentre (« 38°19' ») n'est pas un nombre.");
    refus("longitude 181", {"11/03/2011", "05:46:23,70", "38", "181", "24"}, C::LongitudeSeisme,
          "La longitude de l'épicentre doit être comprise entre -180° (ouest) et 180° (est).");
    refus("profondeur vide", {"11/03/2011", "05:46:23,70", "38", "142", ""}, C::Profondeur,
          "Indiquez la profondeur du foyer, en km.");
    refus("profondeur négative", {"11/03/2011", "05:46:23,70", "38", "142", "-1"}, C::Profondeur,
          "La profondeur du foyer doit être comprise entre 0 et 800 km.");
    refus("profondeur en mètres", {"11/03/2011", "05:46:23,70", "38", "142", "24400"}, C::Profondeur,
          "La profondeur du foyer doit être comprise entre 0 et 800 km.");
    refus("profondeur avec unité", {"11/03/2011", "05:46:23,70", "38", "142", "24 km"}, C::Profondeur, {});
}

void TestSaisieEnregistrement::evenement() {
    QFETCH(QStringList, textes);
    QFETCH(InstantNs, origine);
    QFETCH(QList<double>, valeurs);
    QFETCH(ChampSaisie, champ);
    QFETCH(QString, erreur);
    // The texts go in by position, in the order date, heure, latitude, longitude, profondeur. Each
    // row needs all five, as they are indexed without a check.
    const SaisieEvenement s =
        LireEvenementSaisi({textes[0].toStdString(), textes[1].toStdString(), textes[2].toStdString(),
                            textes[3].toStdString(), textes[4].toStdString()});
    QCOMPARE(s.champ, champ);
    if (champ != ChampSaisie::Aucun) {
        QVERIFY(!s.Reussie());
        if (!erreur.isEmpty())
            QCOMPARE(QString::fromStdString(s.erreur), erreur);
        // Refused rows carry an empty valeurs, so going on would index past its end.
        return;
    }
    QVERIFY2(s.Reussie(), s.erreur.c_str());
    QCOMPARE(s.evenement.origine, origine);
    QCOMPARE(s.evenement.latitude, valeurs[0]);
    QCOMPARE(s.evenement.longitude, valeurs[1]);
    QCOMPARE(s.evenement.profondeurKm, valeurs[2]);
    // Only negative zero fails here: its sign bit is set yet it equals 0. The comparison above
    // cannot see it, since -0.0 == 0.0. For -38.3215 the second half holds, so true southern
    // latitudes pass.
    QVERIFY(!std::signbit(s.evenement.latitude) || s.evenement.latitude != 0);
}

void TestSaisieEnregistrement::station_data() {
    QTest::addColumn<QStringList>("textes"); // latitude, longitude, altitude
    QTest::addColumn<QList<double>>("valeurs");
    QTest::addColumn<ChampSaisie>("champ");
    QTest::addColumn<QString>("erreur");

    using C = ChampSaisie;
    QTest::newRow("TLY") << QStringList{"51,6807", "103.6438", "579"} << QList<double>{51.6807, 103.6438, 579}
                         << C::Aucun << QString();
    // An empty altitude is read as 0 m, whereas an empty depth for the earthquake is refused.
    QTest::newRow("altitude vide: 0") << QStringList{"51,6807 N", "103,6438 E", ""}
                                      << QList<double>{51.6807, 103.6438, 0} << C::Aucun << QString();
    // A blank used to group thousands makes the number unreadable, even though the range message
    // itself writes "-12 000". The next row has the same value without the blank and passes.
    QTest::newRow("fond de l'océan") << QStringList{"-10", "-170", "-5 000,5"} << QList<double>{}
                                     << C::AltitudeStation
                                     << "L'altitude de la station (« -5 000,5 ») n'est pas un nombre.";
    QTest::newRow("fond de l'océan, sans blanc")
        << QStringList{"-10", "-170", "-5000,5"} << QList<double>{-10, -170, -5000.5} << C::Aucun
        << QString();
    QTest::newRow("latitude vide") << QStringList{"", "103", "579"} << QList<double>{} << C::LatitudeStation
                                   << "Indiquez la latitude de la station, en degrés.";
    QTest::newRow("longitude hors bornes")
        << QStringList{"51", "-180,5", "579"} << QList<double>{} << C::LongitudeStation
        << "La longitude de la station doit être comprise entre -180° (ouest) et 180° (est).";
    QTest::newRow("altitude hors bornes")
        << QStringList{"51", "103", "9001"} << QList<double>{} << C::AltitudeStation
        << "L'altitude de la station doit être comprise entre -12 000 et 9 000 m.";
}

void TestSaisieEnregistrement::station() {
    QFETCH(QStringList, textes);
    QFETCH(QList<double>, valeurs);
    QFETCH(ChampSaisie, champ);
    QFETCH(QString, erreur);
    const SaisiePosition s =
        LirePositionSaisie({textes[0].toStdString(), textes[1].toStdString(), textes[2].toStdString()});
    QCOMPARE(s.champ, champ);
    // Checked for accepted rows too, so a successful reading must leave the message empty.
    QCOMPARE(QString::fromStdString(s.erreur), erreur);
    if (champ == ChampSaisie::Aucun)
        QCOMPARE(s.position, (PositionStation{valeurs[0], valeurs[1], valeurs[2]}));
}

// The readers take plain strings and need no event loop, so the test runs without creating an
// application object.
QTEST_APPLESS_MAIN(TestSaisieEnregistrement)
#include "tst_saisie_enregistrement.moc"
