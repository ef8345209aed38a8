// « Où et quand ? »: the teacher types the earthquake and the station a record's file does not say;
// a wrong value is refused with its reason and the box stays open; stations typed once are offered
// again.
#include "commun/capture_dialogues.h"
#include "commun/images_sortie.h"
#include "core/enregistrements/instants.h"
#include "donnees/memoire_stations.h"
#include "ui/sismogrammes/dialogue_enregistrement.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace sondavel;

namespace {

// Texts written in the test (UTF-8) as a list of strings.
QStringList Liste(std::initializer_list<const char*> textes) {
    QStringList l;
    for (const char* t : textes)
        l << QString::fromUtf8(t);
    return l;
}

const InstantNs Origine = InstantDepuisDate({2011, 3, 11, 5, 46, 23, 700'000'000});

QLineEdit* Champ(QWidget* d, const char* nom) {
    auto* c = d->findChild<QLineEdit*>(QString::fromLatin1(nom));
    if (!c)
        qFatal("pas de champ %s", nom);
    return c;
}

// Types into the fields named, in order (date, time, epicentre, depth, then station).
void Remplir(QWidget* d, const QStringList& textes) {
    static const char* noms[] = {"DateOrigine", "HeureOrigine",    "LatitudeSeisme",   "LongitudeSeisme",
                                 "Profondeur",  "LatitudeStation", "LongitudeStation", "AltitudeStation"};
    for (int i = 0; i < textes.size(); ++i) {
        QLineEdit* c = Champ(d, noms[i]);
        c->clear();
        QTest::keyClicks(c, textes[i]);
    }
}

void Remplir(QWidget* d, std::initializer_list<const char*> textes) {
    Remplir(d, Liste(textes));
}

void Valider(QWidget* d) {
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
}

DialogueEnregistrement::Demande Demande(bool evenement, const char* reseau = nullptr,
                                        const char* station = nullptr) {
    DialogueEnregistrement::Demande d;
    d.evenement = evenement;
    d.station = station != nullptr;
    d.reseau = reseau ? reseau : "";
    d.nomStation = station ? station : "";
    return d;
}

Enregistrement Trace(const char* reseau, const char* station, const char* canal) {
    Enregistrement e;
    e.reseau = reseau;
    e.station = station;
    e.canal = canal;
    return e;
}

} // namespace

class TestDialogueEnregistrement : public QObject {
    Q_OBJECT

private slots:
    void init();
    void saisie_data();
    void saisie();
    void refus();
    void stationMemorisee();
    void completerParLeProfesseur();
    void annuler();
    void passerDesStations();
};

void TestDialogueEnregistrement::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Sondavel"),
              QStringLiteral("Sondavel"))
        .clear();
}

void TestDialogueEnregistrement::saisie_data() {
    QTest::addColumn<QStringList>("textes");
    QTest::newRow("virgules") << Liste(
        {"11/03/2011", "05:46:23,70", "38,3215", "142,3693", "24,4", "51,6807", "103,6438", "579"});
    QTest::newRow("points") << Liste(
        {"11/03/2011", "05:46:23.70", "38.3215", "142.3693", "24.4", "51.6807", "103.6438", "579"});
    QTest::newRow("hémisphères, date ISO") << Liste(
        {"2011-03-11", "5:46:23,7", "38,3215° N", "142,3693 E", "24,4", "51,6807N", "103,6438E", "579"});
}

// The earthquake and the station typed, with a comma or a point whatever the locale, are what the
// box gives; the station is remembered.
void TestDialogueEnregistrement::saisie() {
    QFETCH(QStringList, textes);
    outils::CaptureDialogues messages;
    DialogueEnregistrement d(Demande(true, "II", "TLY"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Séisme et station"));
    QCOMPARE(d.findChild<QLabel*>(QStringLiteral("Titre"))->text(), QStringLiteral("Où et quand ?"));
    QCOMPARE(d.findChild<QGroupBox*>(QStringLiteral("GroupeStation"))->title(),
             QStringLiteral("Station II.TLY"));
    Remplir(&d, textes);
    outils::EcrireImage(d.grab().toImage(), QStringLiteral("dialogue_enregistrement.png"));
    Valider(&d);
    QCOMPARE(messages.messages, QStringList());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.evenement(), (std::optional<Evenement>({Origine, 38.3215, 142.3693, 24.4, ""})));
    QCOMPARE(d.position(), (std::optional<PositionStation>({51.6807, 103.6438, 579})));
    QCOMPARE(StationMemorisee("II", "TLY"), d.position());
}

// A latitude beyond 90° is refused with its reason; the box stays open with the cursor in that
// field, gives nothing and remembers nothing until it is corrected.
void TestDialogueEnregistrement::refus() {
    outils::CaptureDialogues messages;
    DialogueEnregistrement d(Demande(true, "II", "TLY"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    Remplir(&d, {"11/03/2011", "05:46:23,70", "95", "142,3693", "24,4", "51,6807", "103,6438", "579"});
    Valider(&d);
    QCOMPARE(messages.messages,
             Liste({"La latitude de l'épicentre doit être comprise entre -90° (sud) et 90° (nord)."}));
    QCOMPARE(messages.parents, QList<QWidget*>{&d});
    QVERIFY(d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QTRY_VERIFY(Champ(&d, "LatitudeSeisme")->hasFocus());
    QCOMPARE(Champ(&d, "LatitudeSeisme")->selectedText(), QStringLiteral("95"));
    QVERIFY(!d.evenement() && !d.position());
    QVERIFY(!StationMemorisee("II", "TLY"));

    // The station's field, then corrected.
    Remplir(&d, {"11/03/2011", "05:46:23,70", "38,3215", "142,3693", "24,4", "51,6807", "203,6438", "579"});
    Valider(&d);
    QCOMPARE(
        messages.messages.last(),
        QStringLiteral("La longitude de la station doit être comprise entre -180° (ouest) et 180° (est)."));
    QTRY_VERIFY(Champ(&d, "LongitudeStation")->hasFocus());
    QVERIFY(!StationMemorisee("II", "TLY"));
    Champ(&d, "LongitudeStation")->setText(QStringLiteral("103,6438"));
    Valider(&d);
    QCOMPARE(messages.messages.size(), 2);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.evenement()->latitude, 38.3215);
}

// A station typed before is offered again, in the user's decimal notation (here French), and what is
// typed over it replaces it; a box that asks only for the station has no earthquake's fields.
void TestDialogueEnregistrement::stationMemorisee() {
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const auto retour = qScopeGuard([&] { QLocale::setDefault(avant); });
    MemoriserStation("IU", "ANMO", {34.945981, -106.457133, 1671.5});
    outils::CaptureDialogues messages;
    DialogueEnregistrement d(Demande(false, "iu", "anmo"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(!d.findChild<QLineEdit*>(QStringLiteral("DateOrigine")));
    QVERIFY(!d.findChild<QGroupBox*>(QStringLiteral("GroupeSeisme")));
    QCOMPARE(d.findChild<QGroupBox*>(QStringLiteral("GroupeStation"))->title(),
             QStringLiteral("Station IU.ANMO"));
    const QString virgule = QStringLiteral(",");
    QCOMPARE(Champ(&d, "LatitudeStation")->text(), QStringLiteral("34") + virgule + QStringLiteral("945981"));
    QCOMPARE(Champ(&d, "LongitudeStation")->text(),
             QStringLiteral("-106") + virgule + QStringLiteral("457133"));
    QCOMPARE(Champ(&d, "AltitudeStation")->text(), QStringLiteral("1671") + virgule + QStringLiteral("5"));
    QVERIFY(
        d.findChild<QLabel*>(QStringLiteral("NoteStation"))->text().contains(QStringLiteral("déjà saisies")));
    Champ(&d, "AltitudeStation")->setText(QStringLiteral("1820"));
    Valider(&d);
    QCOMPARE(messages.messages, QStringList());
    QVERIFY(!d.evenement());
    QCOMPARE(StationMemorisee("IU", "ANMO"),
             (std::optional<PositionStation>({34.945981, -106.457133, 1820})));

    // An event proposed fills the earthquake's fields, to the hundredth and beyond when it has more.
    DialogueEnregistrement::Demande demande = Demande(true);
    demande.evenementPropose = Evenement{Origine + 1'230'000, 38.3215, -142.3693, 24.4, ""};
    DialogueEnregistrement e(demande);
    QVERIFY(!e.findChild<QGroupBox*>(QStringLiteral("GroupeStation")));
    QCOMPARE(Champ(&e, "DateOrigine")->text(), QStringLiteral("11/03/2011"));
    QCOMPARE(Champ(&e, "HeureOrigine")->text(),
             QStringLiteral("05:46:23") + virgule + QStringLiteral("70123"));
    QCOMPARE(Champ(&e, "LongitudeSeisme")->text(), QStringLiteral("-142") + virgule + QStringLiteral("3693"));
    e.accept();
    QCOMPARE(e.evenement(), demande.evenementPropose);
}

// Answers each « Où et quand ? » box once, as soon as it shows, while it lives; writes down what
// each box asked (« séisme + Station II.TLY »).
class Repondeur {
public:
    explicit Repondeur(std::function<void(DialogueEnregistrement*)> reponse) : reponse_(std::move(reponse)) {
        QObject::connect(&minuterie_, &QTimer::timeout, [this] {
            auto* d = qobject_cast<DialogueEnregistrement*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d->property("repondu").toBool())
                return;
            d->setProperty("repondu", true);
            auto* station = d->findChild<QGroupBox*>(QStringLiteral("GroupeStation"));
            boites << (d->findChild<QGroupBox*>(QStringLiteral("GroupeSeisme")) ? QStringLiteral("séisme + ")
                                                                                : QString()) +
                          (station ? station->title() : QString());
            reponse_(d);
        });
        minuterie_.start(0);
    }
    QStringList boites;

private:
    std::function<void(DialogueEnregistrement*)> reponse_;
    QTimer minuterie_;
};

// Three records of two stations, none located nor dated: the teacher is asked once for the
// earthquake and the station without a place (the other one is remembered); every record gets what
// it lacked, and the station is remembered.
void TestDialogueEnregistrement::completerParLeProfesseur() {
    MemoriserStation("IU", "ANMO", {34.945981, -106.457133, 1671});
    std::vector<Enregistrement> e{Trace("II", "TLY", "BHZ"), Trace("IU", "ANMO", "BHZ"),
                                  Trace("II", "TLY", "BHN")};
    const ManquesEnregistrements manques = CompleterEnregistrements(e, StationsMemorisees(), std::nullopt);
    QCOMPARE(manques.sansPosition, (std::vector<std::size_t>{0, 2}));
    QVERIFY(manques.sansEvenement);

    outils::CaptureDialogues messages;
    {
        Repondeur r([](DialogueEnregistrement* d) {
            Remplir(d, {"11/03/2011", "05:46:23,70", "38,3215", "142,3693", "24,4", "51,6807", "103,6438",
                        "579"});
            Valider(d);
        });
        QVERIFY(CompleterParLeProfesseur(nullptr, e, manques));
        QCOMPARE(r.boites, Liste({"séisme + Station II.TLY"}));
    }
    QCOMPARE(messages.messages, QStringList());
    for (const Enregistrement& x : e) {
        QCOMPARE(x.evenement, (std::optional<Evenement>({Origine, 38.3215, 142.3693, 24.4, ""})));
        QVERIFY(x.position);
    }
    QCOMPARE(e[1].position->altitude, 1671.0);
    QCOMPARE(e[2].position, (std::optional<PositionStation>({51.6807, 103.6438, 579})));
    QCOMPARE(StationMemorisee("II", "TLY"), e[0].position);

    // Two unknown stations: a box each, the second without the earthquake.
    std::vector<Enregistrement> f{Trace("XX", "UN", "BHZ"), Trace("XX", "DEUX", "BHZ")};
    Repondeur r([&](DialogueEnregistrement* d) {
        if (d->findChild<QGroupBox*>(QStringLiteral("GroupeSeisme")))
            Remplir(d, {"11/03/2011", "05:46:23,70", "38,3215", "142,3693", "24,4"});
        Champ(d, "LatitudeStation")->setText(QString::number(f[0].position ? 2 : 1));
        Champ(d, "LongitudeStation")->setText(QStringLiteral("10"));
        Valider(d);
    });
    QVERIFY(CompleterParLeProfesseur(nullptr, f, CompleterEnregistrements(f, {}, std::nullopt)));
    QCOMPARE(r.boites, (Liste({"séisme + Station XX.UN", "Station XX.DEUX"})));
    QCOMPARE(f[0].position->latitude, 1.0);
    QCOMPARE(f[1].position->latitude, 2.0);
    QVERIFY(f[1].evenement);
}

// « Annuler »: false, the records as they were, nothing remembered.
void TestDialogueEnregistrement::annuler() {
    std::vector<Enregistrement> e{Trace("II", "TLY", "BHZ")};
    Repondeur r([](DialogueEnregistrement* d) {
        Champ(d, "LatitudeStation")->setText(QStringLiteral("51"));
        Champ(d, "LongitudeStation")->setText(QStringLiteral("103"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Annuler")), Qt::LeftButton);
    });
    QVERIFY(!CompleterParLeProfesseur(nullptr, e, CompleterEnregistrements(e, {}, std::nullopt)));
    QCOMPARE(r.boites, Liste({"séisme + Station II.TLY"}));
    QVERIFY(!e[0].position && !e[0].evenement);
    QVERIFY(!StationMemorisee("II", "TLY"));
}

// Many stations without a position: each box says how many, and the teacher skips one, then all the
// others; their records are left out and said, the earthquake typed in the first box is kept.
void TestDialogueEnregistrement::passerDesStations() {
    std::vector<Enregistrement> e{Trace("XX", "A", "BHZ"), Trace("XX", "B", "BHZ"), Trace("XX", "B", "BHN"),
                                  Trace("XX", "C", "BHZ"), Trace("XX", "D", "BHZ")};
    QStringList nombres;
    int boite = 0;
    Repondeur r([&](DialogueEnregistrement* d) {
        nombres << d->findChild<QLabel*>(QStringLiteral("NombreStations"))->text().section(u'.', 0, 0);
        if (++boite == 1) {
            Remplir(d, {"11/03/2011", "05:46:23,70", "38,3215", "142,3693", "24,4", "1", "10", "0"});
            Valider(d); // A placed
        } else if (boite == 2) {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("PasserStation")), Qt::LeftButton);
        } else {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("PasserToutes")), Qt::LeftButton);
        }
    });
    QStringList passees;
    QVERIFY(CompleterParLeProfesseur(nullptr, e, CompleterEnregistrements(e, {}, std::nullopt), &passees));
    QCOMPARE(r.boites, (Liste({"séisme + Station XX.A", "Station XX.B", "Station XX.C"})));
    QCOMPARE(nombres, (Liste({"Station 1 sur 4 dont les fichiers ne disent pas la position",
                              "Station 2 sur 4 dont les fichiers ne disent pas la position",
                              "Station 3 sur 4 dont les fichiers ne disent pas la position"})));
    QCOMPARE(e.size(), std::size_t(1));
    QCOMPARE(e[0].station, std::string("A"));
    QVERIFY(e[0].evenement && e[0].position);
    QCOMPARE(passees.size(), 1);
    QVERIFY2(passees[0].contains(QStringLiteral("XX.B, XX.C, XX.D")), qPrintable(passees[0]));
}

int main(int argc, char** argv) {
    // The test's own settings, never the user's.
    QTemporaryDir reglages;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, reglages.path());
    QApplication application(argc, argv);
    TestDialogueEnregistrement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogue_enregistrement.moc"
