// Where a record belongs when its file does not say: stations from StationXML, earthquakes from
// QuakeML, both refused whole when hostile or broken; stations the teacher typed, kept in the
// settings.
#include "core/enregistrements/instants.h"
#include "donnees/fichier_sismo.h"
#include "donnees/lecture_xml.h"
#include "donnees/memoire_stations.h"
#include "donnees/quakeml.h"
#include "donnees/stationxml.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <bit>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace sondavel;

// Declared before the fixtures: moc does not read past the raw strings that hold them.
class TestDonnees : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs the private slots in the order declared here. Before a slot such as hostiles it
    // calls the one of the same name ending in _data, then runs the test once for each row of that
    // table.
    void stationXml();
    void stationsLaisseesDeCote();
    void quakeMl();
    void quakeMlPlusieurs();
    void hostiles_data();
    void hostiles();
    void fichiers();
    void formats_data();
    void formats();
    void memoire();
};

namespace {

// Texts written in the test (UTF-8) as a list of strings.
QStringList Liste(std::initializer_list<const char*> textes) {
    // The expected texts hold accents, guillemets and degree signs written as UTF-8, so each is
    // decoded explicitly before it is compared with the reader's strings.
    QStringList l;
    for (const char* t : textes)
        l << QString::fromUtf8(t);
    return l;
}

// 2011-03-11T05:46:23Z.
constexpr InstantNs Tohoku = 1'299'822'383'000'000'000;

QByteArray StationXml(const QByteArray& reseaux) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<FDSNStationXML xmlns="http://www.fdsn.org/xml/station/1" schemaVersion="1.1">
  <Source>IRIS-DMC</Source>
  <Created>2024-05-02T10:11:12.0000Z</Created>
)" + reseaux +
           "</FDSNStationXML>\n";
}

// II.TLY as a data centre gives it: two periods of the station, channels at location 00 in the
// same place as the station and one at location 10 in a borehole nearby.
const QByteArray Tly = R"(
  <Network code="II" startDate="1986-01-01T00:00:00.0000Z" restrictedStatus="open">
    <Description>Global Seismograph Network - IRIS/IDA (GSN)</Description>
    <Station code="TLY" startDate="1996-07-21T00:00:00.0000Z" endDate="2008-06-04T00:00:00.0000Z">
      <Latitude unit="DEGREES" datum="WGS84">51.6807</Latitude>
      <Longitude unit="DEGREES" datum="WGS84">103.6438</Longitude>
      <Elevation>579.0</Elevation>
      <Site><Name>Talaya, Russia</Name></Site>
    </Station>
    <Station code="TLY" startDate="2008-06-04T00:00:00.0000Z">
      <Latitude>51.6807</Latitude>
      <Longitude>103.6438</Longitude>
      <Elevation unit="METERS">579.0</Elevation>
      <Site><Name>Talaya, Russia</Name></Site>
      <CreationDate>1996-07-21T00:00:00.0000Z</CreationDate>
      <Channel code="BHZ" locationCode="00" startDate="2009-07-10T00:00:00.0000Z">
        <Latitude>51.6807</Latitude>
        <Longitude>103.6438</Longitude>
        <Elevation>579.0</Elevation>
        <Depth>20.0</Depth>
        <Azimuth>0.0</Azimuth>
        <Dip>-90.0</Dip>
        <SampleRate>20.0</SampleRate>
        <Response><InstrumentSensitivity><Value>1.0E9</Value></InstrumentSensitivity></Response>
      </Channel>
      <Channel code="BHZ" locationCode="10" startDate="2009-07-10T00:00:00.0000Z">
        <Latitude>51.6809</Latitude>
        <Longitude>103.6441</Longitude>
        <Elevation>560.5</Elevation>
        <Depth>100.0</Depth>
      </Channel>
    </Station>
  </Network>
)";

// A second network, with one open-ended station and no channel. It is appended after faulty
// stations in other tests to show that reading goes on past them.
const QByteArray Anmo = R"(
  <Network code="IU">
    <Station code="ANMO" startDate="2002-11-19T21:07:00.0000Z">
      <Latitude>34.945981</Latitude>
      <Longitude>-106.457133</Longitude>
      <Elevation>1671</Elevation>
    </Station>
  </Network>
)";

// The root element is in the quakeml namespace through its q prefix, while the events inside take
// the default bed namespace. The version 1.1 row of hostiles_data changes both at once.
QByteArray QuakeMl(const QByteArray& evenements) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<q:quakeml xmlns="http://quakeml.org/xmlns/bed/1.2" xmlns:q="http://quakeml.org/xmlns/quakeml/1.2">
  <eventParameters publicID="smi:service.iris.edu/fdsnws/event/1/query">
)" + evenements +
           "  </eventParameters>\n</q:quakeml>\n";
}

// The Tōhoku earthquake as a catalogue gives it: two origins, the preferred one second, two
// magnitudes, the region as description.
const QByteArray Seisme = R"(
    <event publicID="smi:service.iris.edu/fdsnws/event/1/query?eventid=3279407">
      <type>earthquake</type>
      <description xmlns:iris="http://service.iris.edu/fdsnws/event/1/">
        <iris:FEcode>229</iris:FEcode>
        <type>Flinn-Engdahl region</type>
        <text>NEAR EAST COAST OF HONSHU, JAPAN</text>
      </description>
      <preferredOriginID>smi:service.iris.edu/fdsnws/event/1/query?originid=9933375</preferredOriginID>
      <preferredMagnitudeID>smi:service.iris.edu/fdsnws/event/1/query?magnitudeid=16642444</preferredMagnitudeID>
      <origin publicID="smi:service.iris.edu/fdsnws/event/1/query?originid=1">
        <time><value>2011-03-11T05:46:24.1200Z</value></time>
        <latitude><value>38.297</value></latitude>
        <longitude><value>142.373</value></longitude>
        <depth><value>29000.0</value></depth>
      </origin>
      <origin publicID="smi:service.iris.edu/fdsnws/event/1/query?originid=9933375">
        <time><value>2011-03-11T05:46:23.700123Z</value><uncertainty>0.1</uncertainty></time>
        <creationInfo><author>ISC</author></creationInfo>
        <latitude><value>38.3215</value></latitude>
        <longitude><value>142.3693</value></longitude>
        <depth><value>24400.0</value></depth>
      </origin>
      <magnitude publicID="smi:service.iris.edu/fdsnws/event/1/query?magnitudeid=1">
        <mag><value>8.9</value></mag><type>MW</type>
      </magnitude>
      <magnitude publicID="smi:service.iris.edu/fdsnws/event/1/query?magnitudeid=16642444">
        <mag><value>9.1</value></mag><type>Mww</type>
      </magnitude>
    </event>
)";

// This event differs from Seisme in what it leaves out: no preferred origin, no magnitude, and a
// time without a zone letter. Its depth is negative, which means above sea level.
const QByteArray Chili = R"(
    <event publicID="quakeml:us.anss.org/event/official20100227063411530_30">
      <description><type>earthquake name</type><text>Maule, Chili</text></description>
      <description><type>region name</type><text>offshore Bio-Bio, Chile</text></description>
      <origin publicID="quakeml:us.anss.org/origin/1">
        <time><value>2010-02-27T06:34:11.53</value></time>
        <latitude><value>-36.122</value></latitude>
        <longitude><value>-72.898</value></longitude>
        <depth><value>-1200</value></depth>
      </origin>
    </event>
)";

// Builds the entry a reader is expected to give. The last three fields start empty, and a date is
// filled in only when its text is passed, so a null fin stands for a period still open. The dates
// go through LireInstantIso, so "2008-06-04" can be compared with the file's
// "2008-06-04T00:00:00.0000Z" as an instant.
StationConnue Station(const char* reseau, const char* station, PositionStation p,
                      std::optional<std::string> emplacement = {}, std::optional<std::string> canal = {},
                      const char* debut = nullptr, const char* fin = nullptr) {
    StationConnue s{reseau, station, std::move(emplacement), std::move(canal), p, {}, {}, {}};
    if (debut)
        s.debut = LireInstantIso(debut);
    if (fin)
        s.fin = LireInstantIso(fin);
    return s;
}

} // namespace

void TestDonnees::stationXml() {
    const LectureStations l = LireStationXml(StationXml(Tly + Anmo));
    QVERIFY2(l.Reussie(), qPrintable(l.erreur));
    // The channel at location 00 is dropped without a remark, since nothing is lost: its place is
    // its station's.
    QCOMPARE(l.remarques, QStringList());
    const PositionStation tly{51.6807, 103.6438, 579};
    // The order matters, as entries are compared one by one: file order, each station period
    // before its channels. The first TLY period ends at the instant the second begins.
    const std::vector<StationConnue> attendues{
        Station("II", "TLY", tly, {}, {}, "1996-07-21", "2008-06-04"),
        Station("II", "TLY", tly, {}, {}, "2008-06-04"),
        // Location 00 stands where its station does: no entry of its own.
        Station("II", "TLY", {51.6809, 103.6441, 560.5}, "10", "BHZ", "2009-07-10"),
        Station("IU", "ANMO", {34.945981, -106.457133, 1671}, {}, {}, "2002-11-19T21:07:00"),
    };
    // A failed QCOMPARE leaves the test function at once, so the loop below cannot index past the
    // end of l.stations.
    QCOMPARE(l.stations.size(), attendues.size());
    for (std::size_t i = 0; i < attendues.size(); ++i)
        QVERIFY2(l.stations[i] == attendues[i], qPrintable(QString::number(i)));

    // The records of both stations take their places; location 10 its own.
    std::vector<Enregistrement> e(3);
    // These records carry codes but no position, like a file that does not say where it was
    // recorded. The first two differ only in their location code, so that code alone must lead
    // them to different places.
    e[0].reseau = "II", e[0].station = "TLY", e[0].emplacement = "00", e[0].canal = "BHZ";
    e[1] = e[0], e[1].emplacement = "10";
    e[2].reseau = "IU", e[2].station = "ANMO", e[2].canal = "BHZ";
    // Stations hold for a period, so the records need a date. March 2011 falls after the second
    // TLY period began in 2008 and after channel 10 opened in July 2009.
    for (Enregistrement& x : e)
        x.debut = Tohoku;
    // An empty sansPosition means that no record was left without a place, so the positions can be
    // dereferenced below.
    QVERIFY(CompleterEnregistrements(e, l.stations, std::nullopt).sansPosition.empty());
    QCOMPARE(*e[0].position, tly);
    // 51.6809 is the latitude of location 10; the station itself is at 51.6807. The fourth decimal
    // is what tells that the borehole's own entry was used.
    QCOMPARE(e[1].position->latitude, 51.6809);
    QCOMPARE(e[2].position->longitude, -106.457133);
}

// A station with no place, or an impossible one, is left out and said; the others are read. A
// channel with an impossible place leaves its station's.
void TestDonnees::stationsLaisseesDeCote() {
    // Each station before BON has one faulty coordinate, and each fault is of a different kind:
    // missing, not a number, out of range, infinite, blank. BON itself is good but has a faulty
    // channel, and the last station of the network has no code at all.
    const LectureStations l = LireStationXml(StationXml(R"(
  <Network code="XX">
    <Station code="SANS"><Longitude>10</Longitude><Elevation>5</Elevation></Station>
    <Station code="NAN"><Latitude>NaN</Latitude><Longitude>10</Longitude></Station>
    <Station code="LOIN"><Latitude>95.5</Latitude><Longitude>10</Longitude></Station>
    <Station code="INF"><Latitude>45</Latitude><Longitude>inf</Longitude></Station>
    <Station code="VIDE"><Latitude> </Latitude><Longitude>10</Longitude></Station>
    <Station code="BON">
      <Latitude> 45.5 </Latitude><Longitude>-10.25</Longitude><Elevation>abc</Elevation>
      <Channel code="HHZ" locationCode="--"><Latitude>45.5</Latitude><Longitude>200</Longitude></Channel>
    </Station>
    <Station><Latitude>1</Latitude><Longitude>1</Longitude></Station>
  </Network>)" + Anmo));
    QVERIFY2(l.Reussie(), qPrintable(l.erreur));
    QCOMPARE(l.stations.size(), std::size_t{2});
    // Spaces around a number are ignored, and an unreadable elevation becomes 0 without a remark,
    // unlike a latitude or longitude. No entry comes from the channel, whose longitude of 200 is
    // out of range.
    QCOMPARE(l.stations[0], Station("XX", "BON", {45.5, -10.25, 0}));
    QCOMPARE(l.stations[1].station, std::string("ANMO"));
    // The remarks are compared whole and in file order. A latitude holding only a space counts as
    // absent, not as unreadable, while NaN and inf are called unreadable even though many number
    // parsers accept them.
    QCOMPARE(l.remarques, (Liste({
                              "Station XX.SANS : latitude absente, station laissée de côté.",
                              "Station XX.NAN : latitude « NaN » illisible, station laissée de côté.",
                              "Station XX.LOIN : latitude 95.5 hors de -90° à 90°, station laissée de côté.",
                              "Station XX.INF : longitude « inf » illisible, station laissée de côté.",
                              "Station XX.VIDE : latitude absente, station laissée de côté.",
                              "Canal XX.BON.HHZ : longitude 200 hors de -180° à 180°, canal laissé de côté.",
                              "Une station du réseau XX sans code a été laissée de côté.",
                          })));

    // A file of many broken stations: the first remarks, then how many more.
    QByteArray beaucoup = "<Network code='XX'>";
    // Stations S0 to S39 each give one remark. They lack a longitude too, but the bad latitude is
    // the only fault reported, so the total stays at 40.
    for (int i = 0; i < 40; ++i)
        beaucoup += "<Station code='S" + QByteArray::number(i) + "'><Latitude>91</Latitude></Station>";
    const LectureStations m = LireStationXml(StationXml(beaucoup + "</Network>" + Anmo));
    QCOMPARE(m.stations.size(), std::size_t{1});
    // 30 remarks are kept and one line sums up the rest: 40 - 30 = 10 others. The last one kept is
    // therefore S29, at index 29.
    QCOMPARE(m.remarques.size(), 31);
    QCOMPARE(m.remarques[29],
             QStringLiteral("Station XX.S29 : latitude 91 hors de -90° à 90°, station laissée de côté."));
    QCOMPARE(m.remarques[30], QStringLiteral("… et 10 autres remarques."));
}

void TestDonnees::quakeMl() {
    const LectureEvenements l = LireQuakeMl(QuakeMl(Seisme));
    QVERIFY2(l.Reussie(), qPrintable(l.erreur));
    QCOMPARE(l.remarques, QStringList());
    QCOMPARE(l.evenements.size(), std::size_t{1});
    // Tohoku is the whole second 05:46:23, so the .700123 s of the preferred origin adds
    // 700,123,000 ns, and its 24400 m become 24.4 km. The name comes from the description's text
    // element, not from the type or FEcode beside it.
    const EvenementLu& e = l.evenements[0];
    // The preferred origin, to the microsecond; the depth in km.
    QCOMPARE(e.evenement,
             (Evenement{Tohoku + 700'123'000, 38.3215, 142.3693, 24.4, "NEAR EAST COAST OF HONSHU, JAPAN"}));
    // The preferred magnitude is the second in the file; taking the first would give 8.9 and MW.
    QCOMPARE(e.magnitude, std::optional<double>(9.1));
    QCOMPARE(e.typeMagnitude, QStringLiteral("Mww"));
    QCOMPARE(e.identifiant, QStringLiteral("smi:service.iris.edu/fdsnws/event/1/query?eventid=3279407"));

    // No preferred origin or magnitude named: the first ones.
    QByteArray sansPreference = Seisme;
    // The replacement renames opening and closing tags alike, so the document stays well formed
    // and the preferences become elements the reader does not know. It also shows that unknown
    // elements are passed over without an error.
    sansPreference.replace("preferredOriginID", "autreOriginID").replace("preferredMagnitudeID", "autreID");
    const LectureEvenements p = LireQuakeMl(QuakeMl(sansPreference));
    QVERIFY2(p.Reussie(), qPrintable(p.erreur));
    // The first origin is at 05:46:24.12, which is 1.12 s after Tohoku, and 29000 m deep.
    QCOMPARE(p.evenements[0].evenement.origine, Tohoku + 1'120'000'000);
    QCOMPARE(p.evenements[0].evenement.profondeurKm, 29.0);
    QCOMPARE(p.evenements[0].magnitude, std::optional<double>(8.9));

    // A preferred origin that the file does not hold: the first one, said.
    QByteArray absente = Seisme;
    // The closing tag is part of the text searched for, so only the preference changes. The
    // origin's own publicID, which ends with the same number, stays as it was, and no origin has
    // the number 4.
    absente.replace("originid=9933375</preferredOriginID>", "originid=4</preferredOriginID>");
    const LectureEvenements a = LireQuakeMl(QuakeMl(absente));
    QCOMPARE(a.evenements.size(), std::size_t{1});
    // 38.297 is the latitude of the first origin; the one no longer named has 38.3215. The event
    // is kept and only a remark tells that the preference could not be followed.
    QCOMPARE(a.evenements[0].evenement.latitude, 38.297);
    QCOMPARE(a.remarques.size(), 1);
    QVERIFY(a.remarques[0].contains(QStringLiteral("l'origine préférée")));
}

// Several events: all of them, in order, with a remark for those left out; an earthquake's name
// before its region; a depth above sea level taken as 0 km and said.
void TestDonnees::quakeMlPlusieurs() {
    // Each of these four events lacks one thing needed to place an earthquake, or has it wrong, so
    // each must give exactly one remark and no event.
    const QByteArray sansOrigine =
        R"(<event publicID="smi:x/1"><description><text>Rien</text></description></event>)";
    // A missing depth is not taken as 0: the event is left out. That differs from a station's
    // elevation, which falls back to 0.
    const QByteArray sansProfondeur = R"(<event publicID="smi:x/2"><origin publicID="smi:x/o2">
        <time><value>2011-03-11T05:46:23Z</value></time><latitude><value>1</value></latitude>
        <longitude><value>2</value></longitude></origin></event>)";
    // 801000 m is 801 km, just past the 800 km limit quoted in the remark, so the row also checks
    // that metres are converted before the range is tested.
    const QByteArray tropProfond = R"(<event publicID="smi:x/3"><origin publicID="smi:x/o3">
        <time><value>2011-03-11T05:46:23Z</value></time><latitude><value>1</value></latitude>
        <longitude><value>2</value></longitude><depth><value>801000</value></depth></origin></event>)";
    // Everything here is usable except the time, which is in day/month/year form and not ISO 8601.
    const QByteArray heureIllisible = R"(<event publicID="smi:x/4"><origin publicID="smi:x/o4">
        <time><value>11/03/2011 05:46</value></time><latitude><value>1</value></latitude>
        <longitude><value>2</value></longitude><depth><value>10</value></depth></origin></event>)";
    // The good events are mixed with the faulty ones, Chili after the one with no origin, so a
    // fault must neither stop the reading nor spill into the event that follows.
    const LectureEvenements l =
        LireQuakeMl(QuakeMl(Seisme + sansOrigine + Chili + sansProfondeur + tropProfond + heureIllisible));
    QVERIFY2(l.Reussie(), qPrintable(l.erreur));
    QCOMPARE(l.evenements.size(), std::size_t{2});
    QCOMPARE(l.evenements[0].evenement.latitude, 38.3215);
    const Evenement& chili = l.evenements[1].evenement;
    QCOMPARE(chili.nom, std::string("Maule, Chili"));
    // The file gives this time without a zone letter; comparing it with the same text ending in Z
    // checks that it is read as UTC.
    QCOMPARE(chili.origine, *LireInstantIso("2010-02-27T06:34:11.53Z"));
    QCOMPARE(chili.profondeurKm, 0.0);
    // A magnitude is optional: its absence leaves the value empty and brings no remark.
    QVERIFY(!l.evenements[1].magnitude);
    // Five remarks for six events: Seisme has none, and Chili has one although it is kept, because
    // its depth was changed to 0. They follow the order of the events in the file.
    QCOMPARE(l.remarques,
             (Liste({
                 "Séisme smi:x/1 : aucune origine, séisme laissé de côté.",
                 "Séisme quakeml:us.anss.org/event/official20100227063411530_30 : profondeur de -1200 m "
                 "(au-dessus du niveau de la mer) prise à 0 km.",
                 "Séisme smi:x/2 : profondeur absente, séisme laissé de côté.",
                 "Séisme smi:x/3 : profondeur de 801000 m hors de -10 à 800 km, séisme laissé de côté.",
                 "Séisme smi:x/4 : heure d'origine « 11/03/2011 05:46 » illisible, séisme laissé de côté.",
             })));
}

void TestDonnees::hostiles_data() {
    // Each row goes to one reader only. The message is compared in full by hostiles, so any change
    // of wording in a reader must be made here too.
    QTest::addColumn<bool>("stationXml"); // read by the StationXML reader (else QuakeML)
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("erreur");

    const QString dtd = QStringLiteral(
        "Le fichier contient une déclaration de type de document (DTD), que Sondavel ne lit pas.");
    const QString pasStationXml = QStringLiteral(
        "Ce fichier n'est pas un fichier StationXML de la FDSN (version 1) : il ne décrit pas de stations.");
    const QString pasQuakeMl =
        QStringLiteral("Ce fichier n'est pas un fichier QuakeML (version 1.2) : il ne décrit pas de séisme.");
    const QString aucuneValable =
        QStringLiteral("Aucune station du fichier StationXML n'a de coordonnées valables.");

    QTest::newRow("vide") << true << QByteArray() << "Le fichier ne contient aucun élément XML.";
    // An XML declaration and a comment are legal but are not elements, so this gives the same
    // message as an empty file.
    QTest::newRow("déclaration seule") << false << QByteArray("<?xml version=\"1.0\"?>\n<!-- rien -->\n")
                                       << "Le fichier ne contient aucun élément XML.";
    QTest::newRow("pas du XML") << true << QByteArray("II TLY 51.6807 103.6438\n")
                                << "Le fichier n'est pas un document XML bien formé (ligne 1, colonne 1).";
    QTest::newRow("balise non fermée")
        << true << StationXml(Tly).replace("</Latitude>", "</Latitud>")
        << "Le fichier n'est pas un document XML bien formé (ligne 9, colonne 62).";
    // The first 900 bytes hold no mistake, they just stop inside the event. This has its own
    // message, so that a teacher can tell an unfinished download from a damaged file.
    QTest::newRow("coupé au milieu") << false << QuakeMl(Seisme).left(900)
                                     << "Le fichier s'arrête avant la fin du document XML (incomplet ?).";
    QTest::newRow("deux racines")
        << true << StationXml(Tly) + "<FDSNStationXML/>"
        << "Le fichier n'est pas un document XML bien formé (ligne 39, colonne 17).";
    // This page is well-formed XML, so it gets past the parser and is turned down for its root
    // element.
    QTest::newRow("page web") << true << QByteArray("<html><body>Erreur 404</body></html>") << pasStationXml;
    // The root's name alone is not enough: the namespace must match too, and the next row shows
    // that its version counts as well.
    QTest::newRow("StationXML sans son espace de noms")
        << true << QByteArray("<FDSNStationXML><Network code='II'/></FDSNStationXML>") << pasStationXml;
    QTest::newRow("StationXML 2") << true
                                  << StationXml(Tly).replace("fdsn.org/xml/station/1",
                                                             "fdsn.org/xml/station/2")
                                  << pasStationXml;
    // Exchanging the two kinds of file is given a message of its own, naming what the file really
    // is, in both directions.
    QTest::newRow("QuakeML lu comme StationXML")
        << true << QuakeMl(Seisme)
        << "Ce fichier est un fichier QuakeML (des séismes), pas un fichier StationXML (des stations).";
    QTest::newRow("StationXML lu comme QuakeML")
        << false << StationXml(Tly)
        << "Ce fichier est un fichier StationXML (des stations), pas un fichier QuakeML (des séismes).";
    QTest::newRow("QuakeML 1.1") << false << QuakeMl(Seisme).replace("/1.2", "/1.1") << pasQuakeMl;
    // A file with no station at all and a file whose stations are all unusable, as in the rows
    // that follow, are told apart by their messages.
    QTest::newRow("aucune station") << true << StationXml("<Network code='II'/>")
                                    << "Le fichier StationXML ne décrit aucune station.";
    QTest::newRow("aucun séisme") << false << QuakeMl("") << "Le fichier QuakeML ne décrit aucun séisme.";
    QTest::newRow("latitude absente")
        << true
        << StationXml("<Network code='II'><Station code='TLY'><Longitude>1</Longitude></Station></Network>")
        << aucuneValable;
    QTest::newRow("latitude NaN")
        << true
        << StationXml(
               "<Network code='II'><Station code='TLY'><Latitude>NaN</Latitude><Longitude>1</Longitude>"
               "</Station></Network>")
        << aucuneValable;
    // -180.01 is just past the limit, so a test that rounded or allowed a margin would let it
    // through.
    QTest::newRow("longitude hors bornes")
        << true
        << StationXml(
               "<Network code='II'><Station code='TLY'><Latitude>1</Latitude><Longitude>-180.01</Longitude>"
               "</Station></Network>")
        << aucuneValable;
    QTest::newRow("profondeur NaN") << false << QuakeMl(QByteArray(Chili).replace("-1200", "NaN"))
                                    << "Aucun séisme du fichier QuakeML n'a d'origine complète (heure, "
                                       "latitude, longitude et profondeur).";
    // Entities that expand a billion times (the « billion laughs »), and one that would read a file
    // of the machine: the DTD that declares them is refused before any is expanded.
    QByteArray rires = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    // lol1 is ten times "lol" and each later entity is ten times the one before, so lol9 stands
    // for 10^9 copies, about 3 GB of text, from a file of less than 2 kB.
    for (int i = 1; i <= 9; ++i) {
        rires += "<!ENTITY lol" + QByteArray::number(i) + " \"";
        for (int k = 0; k < 10; ++k)
            rires += "&lol" + (i > 1 ? QByteArray::number(i - 1) : QByteArray()) + ";";
        rires += "\">\n";
    }
    rires += "]>\n<FDSNStationXML xmlns=\"http://www.fdsn.org/xml/station/1\"><Source>&lol9;</Source>"
             "<Network code=\"II\"><Station code=\"TLY\"><Latitude>1</Latitude><Longitude>1</Longitude>"
             "</Station></Network></FDSNStationXML>\n";
    QTest::newRow("milliard de rires") << true << rires << dtd;
    // Only the name of the root changes, in both its tags. The message is the same as for
    // StationXML, so the DTD is turned down before the root is judged.
    QTest::newRow("milliard de rires, QuakeML")
        << false << QByteArray(rires).replace("FDSNStationXML", "quakeml") << dtd;
    // The first 39 bytes of StationXml are its XML declaration and line break. They are cut
    // because a declaration is allowed only at the very start, and this row puts its own there
    // ahead of the DTD.
    QTest::newRow("entité externe")
        << true
        << "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>" +
               StationXml(Tly).mid(39).replace("Talaya, Russia", "&xxe;")
        << dtd;
    // Without a DTD the entity is an error of form. Column 23 is its semicolon: 6 spaces, 6
    // characters each for Site and Name, then the 5 of the entity.
    QTest::newRow("entité non déclarée")
        << true << StationXml(Tly).replace("Talaya, Russia", "&xxe;")
        << "Le fichier n'est pas un document XML bien formé (ligne 12, colonne 23).";
    // Trailing spaces are legal after the root, so the document would be read if it were shorter.
    // Its size is the only thing that can have it refused.
    QTest::newRow("trop grand")
        << false << QuakeMl(Seisme) + QByteArray(TailleMaxXml, ' ')
        << "Le fichier est trop grand (plus de 50 Mo) : Sondavel ne lit pas de fichier "
           "XML de cette taille.";
    // Elements nested a million deep: read without recursion, refused where the nesting fails to close.
    QTest::newRow("imbrication profonde")
        << true << StationXml(QByteArray("<Network>").repeated(1'000'000))
        << "Le fichier n'est pas un document XML bien formé (ligne 5, colonne "
           "9000017).";
}

// A hostile or broken file is refused whole, with a French reason, and gives nothing.
void TestDonnees::hostiles() {
    QFETCH(bool, stationXml);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, erreur);
    if (stationXml) {
        const LectureStations l = LireStationXml(contenu);
        QCOMPARE(l.erreur, erreur);
        // The error alone is not enough: stations read before the fault, as in the rows damaged
        // halfway, must not be handed over with it.
        QVERIFY(l.stations.empty());
    } else {
        const LectureEvenements l = LireQuakeMl(contenu);
        QCOMPARE(l.erreur, erreur);
        QVERIFY(l.evenements.empty());
    }
}

// Files: read whole; a missing one and one larger than the limit (refused before it is read) said in
// French.
void TestDonnees::fichiers() {
    QTemporaryDir dossier;
    const QString stations = dossier.filePath(QStringLiteral("II.TLY.xml"));
    QFile f(stations);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(StationXml(Tly));
    f.close();
    // Three entries, as in stationXml: the two periods of TLY and the channel at location 10.
    QCOMPARE(LireFichierStationXml(stations).stations.size(), std::size_t{3});
    QCOMPARE(
        LireFichierQuakeMl(stations).erreur,
        QStringLiteral("Ce fichier est un fichier StationXML (des stations), pas un fichier QuakeML (des "
                       "séismes)."));
    QCOMPARE(LireFichierQuakeMl(dossier.filePath(QStringLiteral("absent.xml"))).erreur,
             QStringLiteral("Le fichier « absent.xml » n'existe pas."));
    // A directory exists but cannot be read as a file, so it has a different message from a
    // missing one.
    QCOMPARE(
        LireFichierStationXml(dossier.path()).erreur,
        QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(QFileInfo(dossier.path()).fileName()));
#ifdef Q_OS_UNIX
    // A named pipe with no writer is refused without being opened (opening it would wait for ever).
    const QString tube = dossier.filePath(QStringLiteral("tube.xml"));
    QCOMPARE(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    QCOMPARE(LireFichierQuakeMl(tube).erreur, QStringLiteral("« tube.xml » n'est pas un fichier ordinaire."));
    // The general reader has to make the same check for itself, since it looks at the file's
    // contents to learn its kind.
    const FichierSismo lu = LireFichierSismo(tube);
    QCOMPARE(lu.enregistrements.erreur, std::string("ce n'est pas un fichier ordinaire"));
#endif
#ifdef Q_OS_UNIX
    // A name in Latin-1 reaches the program with U+FFFD in place of its bytes: said, not « n'existe pas ».
    const QByteArray latin1 = QFile::encodeName(dossier.path()) + "/\xE9t\xE9.sac";
    QFile ecrit(QFile::decodeName(latin1));
    {
        // The file is made with fopen and the raw bytes. QFile would encode the decoded name
        // again, with the replacement characters in it, and create a file of another name.
        const std::string brut = latin1.toStdString();
        std::FILE* c = std::fopen(brut.c_str(), "wb");
        QVERIFY(c);
        std::fclose(c);
    }
    QVERIFY(QFileInfo(ecrit.fileName()).fileName().contains(QChar::ReplacementCharacter));
    QVERIFY(QString::fromStdString(LireFichierSismo(ecrit.fileName()).enregistrements.erreur)
                .contains(QStringLiteral("UTF-8")));
    QVERIFY(LireFichierQuakeMl(ecrit.fileName()).erreur.contains(QStringLiteral("renommez-le")));
#endif
    // The file was closed above, and QFile can resize it by name. It now holds good XML followed
    // by zeros, one byte over the limit. This must come after the other uses of the file, which
    // need its contents intact.
    QVERIFY(f.resize(TailleMaxXml + 1)); // sparse: takes no room
    QCOMPARE(
        LireFichierStationXml(stations).erreur,
        QStringLiteral("Le fichier est trop grand (plus de 50 Mo) : Sondavel ne lit pas de fichier XML de "
                       "cette taille."));
}

// The stations typed are kept in the settings file, a line a teacher can read, and found again
// whatever the case of their codes; a value spoilt by hand is ignored, one corrected with commas read.
// Files handed to the record section are read as what they are, whatever their first bytes: a
// big-endian SAC file at 100 Hz starts with « < » (DELTA's first byte); XML may start with a byte
// order mark, be in UTF-16, or hold a long comment before its root.
void TestDonnees::formats_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("sorte");  // "enregistrement", "stations", "evenements"
    QTest::addColumn<QString>("erreur"); // a part of the refusal; empty when read

    // A big-endian SAC header with 10 samples of 0.01 s from 2020, day 100, station XX.ABC HHZ.
    QByteArray sac(632 + 4 * 10, '\0');
    // Writes one 32-bit header word with its highest byte first, which is what makes the file
    // big-endian on any machine. The header has 70 floats, then 40 integers, then text from byte
    // 440 to byte 632, where the samples start.
    const auto mot = [&sac](int i, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            sac[4 * i + k] = static_cast<char>((v >> (24 - 8 * k)) & 0xFF);
    };
    // -12345 is how SAC marks a field that is not set. The whole header is filled with it first,
    // as a float, an integer or padded text according to the area, and then the fields in use are
    // written over it.
    for (int i = 0; i < 70; ++i)
        mot(i, std::bit_cast<std::uint32_t>(-12345.0f));
    for (int i = 70; i < 110; ++i)
        mot(i, static_cast<std::uint32_t>(-12345));
    for (int p = 440; p < 632; p += 8)
        std::memcpy(sac.data() + p, "-12345  ", 8);
    // As a 32-bit float 0.01 is 3C 23 D7 0A, and 3C is the code of "<".
    mot(0, std::bit_cast<std::uint32_t>(0.01f)); // DELTA
    mot(5, 0);                                   // B
    // Words 70 to 75 are the date and time, with the day counted within the year. Then come header
    // version 6, 10 samples, the time series type and the flag for even spacing, which SAC readers
    // need to make sense of the samples.
    for (const auto& [i, v] : {std::pair{70, 2020},
                               {71, 100},
                               {72, 12},
                               {73, 0},
                               {74, 0},
                               {75, 0},
                               {76, 6},
                               {79, 10},
                               {85, 1},
                               {105, 1}})
        mot(i, static_cast<std::uint32_t>(v));
    std::memcpy(sac.data() + 440, "ABC     ", 8);
    std::memcpy(sac.data() + 608, "XX      ", 8);
    std::memcpy(sac.data() + 600, "HHZ     ", 8);
    // The SAC rows are only worth running if this holds, so it is checked here and not assumed.
    QCOMPARE(sac.front(), '<');

    // The declaration is changed along with the bytes, as a file in UTF-16 that claimed UTF-8
    // would contradict itself. The two bytes FF FE announce little-endian order, hence the low
    // byte first.
    const auto utf16 = [](QByteArray xml) {
        xml.replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
        const QString texte = QString::fromUtf8(xml);
        QByteArray b("\xFF\xFE", 2);
        for (const QChar c : texte) {
            b.append(static_cast<char>(c.unicode() & 0xFF));
            b.append(static_cast<char>(c.unicode() >> 8));
        }
        return b;
    };
    // The comment goes after the first line break, since the XML declaration must stay first. It
    // names both roots and is 2000 characters long, so neither a search for a root's name nor a
    // look at the first few hundred bytes can tell the kind of file.
    const auto commentaire = [](QByteArray xml) {
        return xml.insert(xml.indexOf('\n') + 1,
                          "<!-- " + QByteArray(2000, 'x') + " quakeml FDSNStationXML -->\n");
    };
    const QByteArray bom("\xEF\xBB\xBF");
    QTest::newRow("SAC gros-boutiste à 100 Hz") << "abc.sac" << sac << "enregistrement"
                                                << "";
    QTest::newRow("sans extension") << "abc" << sac << "enregistrement"
                                    << "";
    QTest::newRow("StationXML, marque d'ordre") << "st.xml" << bom + StationXml(Tly) << "stations"
                                                << "";
    QTest::newRow("StationXML, UTF-16") << "st.xml" << utf16(StationXml(Tly)) << "stations"
                                        << "";
    QTest::newRow("StationXML, commentaire") << "st" << commentaire(StationXml(Tly)) << "stations"
                                             << "";
    QTest::newRow("QuakeML, marque d'ordre") << "ev.xml" << bom + QuakeMl(Seisme) << "evenements"
                                             << "";
    QTest::newRow("QuakeML, UTF-16") << "ev" << utf16(QuakeMl(Seisme)) << "evenements"
                                     << "";
    QTest::newRow("QuakeML, commentaire") << "ev.xml" << commentaire(QuakeMl(Seisme)) << "evenements"
                                          << "";
    // XML with an unknown root is handed to the station reader, whose refusal is the one expected
    // here.
    QTest::newRow("autre XML") << "carte.kml" << QByteArray("<kml><Placemark/></kml>") << "stations"
                               << "pas un fichier StationXML";
    // The text ends inside a comment, before any root, so its kind cannot be known. It still
    // counts as XML.
    QTest::newRow("XML tronqué") << "ev.xml" << QByteArray("<?xml version=\"1.0\"?>\n<!-- rien") << "stations"
                                 << "XML";
    // What does not look like XML goes to the record reader, even with a .txt name, and the reason
    // for its refusal mentions miniSEED.
    QTest::newRow("texte") << "notes.txt" << QByteArray("station TLY\n") << "enregistrement"
                           << "miniSEED";
    // 300 bytes are less than half of the 632-byte header, yet the refusal must still speak of
    // SAC.
    QTest::newRow("SAC tronqué") << "court.sac" << sac.left(300) << "enregistrement"
                                 << "SAC";
}

void TestDonnees::formats() {
    QFETCH(QString, nom);
    QFETCH(QByteArray, octets);
    QFETCH(QString, sorte);
    QFETCH(QString, erreur);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(nom);
    QFile f(chemin);
    // The size written is checked too: a short write would make a good row fail as if the reader
    // were at fault.
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size());
    f.close();
    const FichierSismo lu = LireFichierSismo(chemin);
    QCOMPARE(lu.nom, nom);
    // The kind is told by which optional is filled: stations, then evenements, and neither for a
    // record. An error does not change it, so a refused file still shows which reader took it.
    const QString obtenue = lu.stations     ? QStringLiteral("stations")
                            : lu.evenements ? QStringLiteral("evenements")
                                            : QStringLiteral("enregistrement");
    QCOMPARE(obtenue, sorte);
    const QString raison = lu.stations     ? lu.stations->erreur
                           : lu.evenements ? lu.evenements->erreur
                                           : QString::fromStdString(lu.enregistrements.erreur);
    if (erreur.isEmpty()) {
        QVERIFY2(raison.isEmpty(), qPrintable(raison));
        // The counts match what Tly and Seisme give on their own, so the byte order mark, UTF-16
        // or comment lost nothing. The sample step is compared with 0.01f widened to double
        // because the header stores a 32-bit float, which is not equal to the double 0.01.
        if (lu.stations)
            QCOMPARE(lu.stations->stations.size(), std::size_t{3});
        else if (lu.evenements)
            QCOMPARE(lu.evenements->evenements.size(), std::size_t{1});
        else
            QCOMPARE(lu.enregistrements.enregistrements.front().pas, double(0.01f));
    } else {
        QVERIFY2(raison.contains(erreur), qPrintable(raison));
    }
}

void TestDonnees::memoire() {
    // Nothing is remembered at first, which holds because main points the settings at an empty
    // directory.
    QVERIFY(!StationMemorisee("II", "TLY"));
    MemoriserStation("ii", "tly", {51.6807, 103.6438, 579});
    MemoriserStation("IU", "ANMO", {34.945981, -106.457133, 1671.5});
    MemoriserStation("", "XYZ", {-0.1, 0.1, 0});
    // Stored in lower case and asked for in upper case with spaces around the code: both come down
    // to the key II.TLY.
    QCOMPARE(StationMemorisee("II", " TLY "), (std::optional<PositionStation>({51.6807, 103.6438, 579})));
    QCOMPARE(CleStation("ii", "tly "), QStringLiteral("II.TLY"));

    const QString chemin = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Sondavel"),
                                     QStringLiteral("Sondavel"))
                               .fileName();
    // Stops the test before it rewrites the file by hand below, should the path ever lead outside
    // the temporary directory set up in main.
    QVERIFY2(chemin.startsWith(qEnvironmentVariable("SONDAVEL_REGLAGES_TEST")), qPrintable(chemin));
    QFile ini(chemin);
    QVERIFY(ini.open(QIODevice::ReadOnly | QIODevice::Text));
    QString texte = QString::fromUtf8(ini.readAll());
    ini.close();
    QVERIFY(texte.contains(QStringLiteral("[stations]\n")));
    // Whole numbers are written without decimals, and the others with just the digits they were
    // typed with, so the line stays easy to correct by hand.
    QVERIFY(texte.contains(QStringLiteral("II.TLY=51.6807 103.6438 579\n")));
    QVERIFY(texte.contains(QStringLiteral("IU.ANMO=34.945981 -106.457133 1671.5\n")));

    std::vector<StationConnue> toutes = StationsMemorisees();
    QCOMPARE(toutes.size(), std::size_t{3});
    // Remembered positions say so on the records they place: a station may have moved since.
    const auto memorisee = [](StationConnue s) {
        s.note = NotePositionMemorisee;
        return s;
    };
    // The entries come back in the order of their codes, not in the order typed: XYZ was
    // remembered last but has no network, so it is first.
    QCOMPARE(toutes[0], memorisee(Station("", "XYZ", {-0.1, 0.1, 0})));
    QCOMPARE(toutes[1], memorisee(Station("II", "TLY", {51.6807, 103.6438, 579})));

    // Corrected by hand: commas between the numbers; spoilt: a latitude of 95, a word.
    texte.replace(QStringLiteral("II.TLY=51.6807 103.6438 579"), QStringLiteral("II.TLY=51.7, 103.6, 580"));
    // Only the start of the line is replaced, leaving 95 -106.457133 1671.5: three readable
    // numbers, of which the latitude is out of range.
    texte.replace(QStringLiteral("IU.ANMO=34.945981"), QStringLiteral("IU.ANMO=95"));
    // In an INI file a line belongs to the section above it, so adding this at the end places it
    // under [stations] as long as that section is the last.
    texte += QStringLiteral("XX.MOT=ici\n");
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
    ini.write(texte.toUtf8());
    ini.close();
    // QSettings splits an unquoted value at its commas and gives a list instead of one string, so
    // this form takes a different path from the one the program writes.
    QCOMPARE(StationMemorisee("II", "TLY"), (std::optional<PositionStation>({51.7, 103.6, 580})));
    QVERIFY(!StationMemorisee("IU", "ANMO"));
    QVERIFY(!StationMemorisee("XX", "MOT"));
    // XYZ, left untouched, and the corrected TLY. The spoilt lines are absent from the full list
    // just as they are from the single lookups.
    QCOMPARE(StationsMemorisees().size(), std::size_t{2});
}

int main(int argc, char** argv) {
    // The test's own settings, never the user's.
    QTemporaryDir reglages;
    // setPath has no effect on QSettings objects that already exist, so it comes before the
    // application and the tests. The test has its own main to be able to do this first.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, reglages.path());
    // Hands the directory to memoire, which checks that the settings file really lies inside it.
    qputenv("SONDAVEL_REGLAGES_TEST", reglages.path().toUtf8());
    QCoreApplication application(argc, argv);
    TestDonnees test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_donnees.moc"
