// The Moho window driven through its real controls: modes, refusals, runs, pixels of the section,
// stop, close, copy, print and information.
// With SONDAVEL_SORTIE_TESTS set to a folder, also writes pictures of the window there.

#include "commun/capture_dialogues.h"
#include "commun/images_sortie.h"
#include "commun/pixels.h"
#include "commun/plateforme.h"
#include "ui/common/arret.h"
#include "ui/common/format_qt.h"
#include "ui/common/image_widget.h"
#include "ui/moho/moho.h"

#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <functional>
#include <optional>

using namespace sondavel;

namespace {

constexpr QRgb Ciel = 0xFF00AAFF;
constexpr QRgb Croute = 0xFF7F0000;
constexpr QRgb Manteau = 0xFF000000;
constexpr QRgb Magenta = 0xFFFF00FF;
const QColor Argent(0xC0, 0xC0, 0xC0);
const QColor Blanc(0xFF, 0xFF, 0xFF);

bool Vert(QRgb p) {
    return qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40;
}
bool Rouge(QRgb p) {
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}
bool Violet(QRgb p) {
    return qRed(p) > 30 && qBlue(p) > 30 && qGreen(p) < 30 && std::abs(qRed(p) - qBlue(p)) < 30;
}
bool Noir(QRgb p) {
    return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40;
}

// Whether a pixel within one pixel of (x, y) passes the test.
template <class Test> bool Pres(const QImage& image, double x, double y, Test test) {
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i)
            if (image.valid(i, j) && test(image.pixel(i, j)))
                return true;
    return false;
}

// The longest run of dark pixels along the rows (or columns) of a zone: the scale bars.
int PlusLongueBarre(const QImage& image, const QRect& zone, bool horizontale) {
    int meilleure = 0;
    const QRect r = zone.intersected(image.rect());
    const int nLignes = horizontale ? r.height() : r.width();
    const int longueur = horizontale ? r.width() : r.height();
    for (int l = 0; l < nLignes; ++l) {
        int suite = 0;
        for (int k = 0; k < longueur; ++k) {
            const QPoint p =
                horizontale ? QPoint(r.left() + k, r.top() + l) : QPoint(r.left() + l, r.top() + k);
            suite = Noir(image.pixel(p)) ? suite + 1 : 0;
            meilleure = std::max(meilleure, suite);
        }
    }
    return meilleure;
}

// The section as the window opens: sky, crust and mantle bands only.
QImage Bandes() {
    QImage image(808, 200, QImage::Format_ARGB32);
    for (int y = 0; y < 200; ++y) {
        const QRgb c = y < 20 ? Ciel : y < 180 ? Croute : Manteau;
        for (int x = 0; x < 808; ++x)
            image.setPixel(x, y, c);
    }
    return image;
}

// A Moho window with a stand-in for the main window as its parent, shown.
struct Fenetre {
    QWidget principal;
    TFMoho* f;

    Fenetre() : f(new TFMoho(&principal)) {
        f->show();
        if (!QTest::qWaitForWindowExposed(f))
            qWarning("window not exposed");
        Spin("VitTrace")->setValue(100);
    }

    template <class T> T* Controle(const char* nom) const {
        T* c = f->findChild<T*>(QString::fromLatin1(nom));
        if (!c)
            qFatal("no control %s", nom);
        return c;
    }
    QSpinBox* Spin(const char* nom) const { return Controle<QSpinBox>(nom); }
    QDoubleSpinBox* Reel(const char* nom) const { return Controle<QDoubleSpinBox>(nom); }
    QLabel* Label(const char* nom) const { return Controle<QLabel>(nom); }
    QLineEdit* Boite(const char* nom) const { return Controle<QLineEdit>(nom); }
    QPushButton* Bouton(const char* nom) const { return Controle<QPushButton>(nom); }
    QCheckBox* Case(const char* nom) const { return Controle<QCheckBox>(nom); }
    QAction* Commande(const char* nom) const { return Controle<QAction>(nom); }
    const QImage& Coupe() const { return Controle<ImageWidget>("coupe")->Bitmap(); }
    QWidget* Client() const { return f->centralWidget(); }

    void Regler(int h, double D, double dt, double vc, double vm = 8.2) const {
        Spin("ProfFoyer")->setValue(h);
        Reel("DistSismo")->setValue(D);
        Reel("deltat")->setValue(dt);
        Reel("CelerCroute")->setValue(vc);
        Reel("CelerManteau")->setValue(vm);
    }
    // Presses OK: the computation and the whole animation run before this returns.
    void OK() const { QTest::mouseClick(Bouton("OK"), Qt::LeftButton); }
    // Runs `action` once, at the n-th time the animation lets events through with Stop shown.
    void PendantLAnimation(int n, const std::function<void()>& action) const {
        auto* minuteur = new QTimer(&const_cast<Fenetre*>(this)->principal);
        minuteur->setInterval(0);
        auto compte = std::make_shared<int>(0);
        QPushButton* stop = Bouton("Stop");
        QObject::connect(minuteur, &QTimer::timeout, minuteur, [=] {
            if (stop->isVisible() && ++*compte == n) {
                minuteur->stop();
                minuteur->deleteLater();
                action();
            }
        });
        minuteur->start();
    }
};

QString Sep() {
    return SeparateurDecimal();
}

} // namespace

class TstFMoho : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void creation();
    void controles_data();
    void controles();
    void modes_data();
    void modes();
    void refus_data();
    void refus();
    void execution_data();
    void execution();
    void pixelsCoupe_data();
    void pixelsCoupe();
    void arretPuisRelance();
    void arretParEchap_data();
    void arretParEchap();
    void ouvertureDansLEcran();
    void vitesseChangeeEnCours();
    void fermetureEnCours_data();
    void fermetureEnCours();
    void copierEtImprimer();
    void saisieDesNombres();
    void information();
    void ecrireImages();

private:
    // The messages of each test function, from init() to cleanup().
    std::optional<outils::CaptureDialogues> dialogues_;
};

// What a pupil types in the real fields: kept, held at the bound, with either decimal mark, rounded
// in a whole-number field; an emptied speed is the slowest.
void TstFMoho::saisieDesNombres() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Fenetre w;
    const auto taper = [&](QAbstractSpinBox* boite, const QString& frappe) {
        boite->setFocus();
        boite->selectAll();
        QTest::keyClick(boite, Qt::Key_Delete);
        QTest::keyClicks(boite, frappe);
        QTest::keyClick(boite, Qt::Key_Return);
    };
    taper(w.Reel("DistSismo"), QStringLiteral("1500"));
    QCOMPARE(w.Reel("DistSismo")->value(), 1000.0);
    taper(w.Reel("DistSismo"), QStringLiteral("35.5"));
    QCOMPARE(w.Reel("DistSismo")->value(), 35.5);
    taper(w.Spin("ProfFoyer"), QStringLiteral("25"));
    QCOMPARE(w.Spin("ProfFoyer")->value(), 20);
    // A decimal depth is rounded (halves to even) and shown; a thousands blank is read as one.
    taper(w.Spin("ProfFoyer"), QStringLiteral("1,5"));
    QCOMPARE(w.Spin("ProfFoyer")->value(), 2);
    QCOMPARE(w.Spin("ProfFoyer")->text(), QStringLiteral("2"));
    taper(w.Spin("ProfFoyer"), QStringLiteral("12,5"));
    QCOMPARE(w.Spin("ProfFoyer")->value(), 12);
    taper(w.Spin("ProfFoyer"), QStringLiteral("1 000"));
    QCOMPARE(w.Spin("ProfFoyer")->value(), 20);
    taper(w.Reel("deltat"), QStringLiteral("150"));
    QCOMPARE(w.Reel("deltat")->value(), 100.0);
    QCOMPARE(w.f->CadenceActuelle(), 100);
    auto* vitesse = w.Spin("VitTrace");
    vitesse->setFocus();
    vitesse->selectAll();
    QTest::keyClick(vitesse, Qt::Key_Delete);
    QCOMPARE(w.f->CadenceActuelle(), 1);
    QTest::keyClick(vitesse, Qt::Key_Return);
    QCOMPARE(vitesse->value(), 1);
    QCOMPARE(w.f->CadenceActuelle(), 1);
    QLocale::setDefault(QLocale::system());
}

void TstFMoho::init() {
    dialogues_.emplace();
}

void TstFMoho::cleanup() {
    dialogues_.reset();
    AnnulerFinDuProgramme();
}

void TstFMoho::creation() {
    Fenetre w;
    TFMoho* f = w.f;
    QCOMPARE(f->windowTitle(), QStringLiteral("Sondavel et Moho"));
    QVERIFY(f->windowFlags() & Qt::Window);
    QCOMPARE(f->parentWidget(), &w.principal);
    QVERIFY(!f->windowIcon().isNull());
    QCOMPARE(f->size(), QSize(980, 450));
    QCOMPARE(w.Client()->geometry(), QRect(0, 20, 980, 430));

    // The menu bar: four commands, the print one hidden until the main window shows it, and the
    // "Exporter" menu between "Imprimer" and "Information".
    QList<QAction*> commandes = w.Controle<QMenuBar>("MainMenu1")->actions();
    const auto* exporter = f->findChild<QMenu*>(QStringLiteral("Exporter"));
    QVERIFY(exporter);
    QCOMPARE(commandes.indexOf(exporter->menuAction()), 3);
    commandes.removeOne(exporter->menuAction());
    QCOMPARE(commandes.size(), 4);
    const QStringList noms{QStringLiteral("Fermer"), QStringLiteral("Copier"), QStringLiteral("Imprimer"),
                           QStringLiteral("MInfo")};
    const QStringList textes{QStringLiteral("Fermer"), QStringLiteral("Copier"), QStringLiteral("Imprimer"),
                             QStringLiteral("Information")};
    const QList<int> tags{0, 0, 1, 0};
    const QList<bool> visibles{true, true, false, true};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(commandes[i]->objectName(), noms[i]);
        // The texts as shown, without the mnemonics' marks.
        QCOMPARE(QString(commandes[i]->text()).remove(QLatin1Char('&')), textes[i]);
        QCOMPARE(commandes[i]->data().toInt(), tags[i]);
        QCOMPARE(commandes[i]->isVisible(), visibles[i]);
    }
    QCOMPARE(f->ActionImprimer(), w.Commande("Imprimer"));

    // Delay mode; results, arrival boxes, scale and Stop hidden; the section shows its bands.
    QVERIFY(w.Case("Deca")->isChecked());
    QVERIFY(!w.Case("TA")->isChecked());
    QCOMPARE(w.Label("LProfMoho")->text(), QStringLiteral("... km"));
    QCOMPARE(w.Boite("PArrivee")->text(), QStringLiteral("Arrivée des ondes P directes"));
    QCOMPARE(w.Boite("PArriveeR")->text(), QStringLiteral("Arrivée des ondes P réfléchies"));
    for (const char* nom : {"PArrivee", "PArriveeR", "Stop", "LEch", "LEchV"})
        QVERIFY2(w.Controle<QWidget>(nom)->isHidden(), nom);
    QCOMPARE(w.Coupe(), Bandes());
    QVERIFY(w.Bouton("OK")->isEnabled());
}

void TstFMoho::controles_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometrie"); // width -1: sized to its text
    const auto ligne = [](const char* nom, const char* parent, QRect g) {
        QTest::newRow(nom) << QString::fromLatin1(nom) << QString::fromLatin1(parent) << g;
    };
    ligne("Panel1", "ZoneClient", QRect(104, 16, 328, 160));
    ligne("Panel4", "Panel1", QRect(2, 2, 324, 26));
    ligne("Label1", "Panel3", QRect(0, 0, 70, 55));
    ligne("ProfFoyer", "Panel1", QRect(2, 84, 70, 23));
    ligne("DistSismo", "Panel1", QRect(80, 84, 74, 23));
    ligne("Label3", "Panel6", QRect(0, 0, 174, 55));
    ligne("Deca", "Panel1", QRect(160, 84, 20, 19));
    ligne("deltat", "Panel1", QRect(184, 84, 90, 23));
    ligne("OK", "Panel1", QRect(280, 84, 40, 25));
    ligne("Panel8", "Panel1", QRect(2, 112, 324, 46));
    ligne("TA", "Panel10", QRect(4, 8, 20, 19));
    ligne("Label6", "Panel10", QRect(18, 2, 96, 38));
    ligne("Panel11", "Panel8", QRect(118, 5, 96, 15));
    ligne("Panel12", "Panel8", QRect(214, 5, 108, 15));
    ligne("TOD", "Panel8", QRect(119, 20, 98, 23));
    ligne("TOR", "Panel8", QRect(220, 20, 102, 23));
    ligne("Panel7", "ZoneClient", QRect(448, 16, 384, 80));
    ligne("Panel9", "Panel7", QRect(2, 2, 380, 26));
    ligne("Panel2", "Panel7", QRect(0, 28, 384, 50));
    ligne("LProfMoho", "Panel2", QRect(320, 16, -1, 16));
    ligne("PArrivee", "ZoneClient", QRect(504, 112, 288, 23));
    ligne("PArriveeR", "ZoneClient", QRect(504, 144, 288, 23));
    ligne("Stop", "ZoneClient", QRect(856, 120, 51, 25));
    ligne("Panel13", "ZoneClient", QRect(848, 16, 122, 80));
    ligne("Panel14", "Panel13", QRect(1, 1, 120, 27));
    ligne("VitTrace", "Panel13", QRect(16, 40, 70, 23));
    ligne("Label4", "ZoneClient", QRect(20, 152, 60, 46));
    ligne("LFoyer", "ZoneClient", QRect(64, 200, -1, 16));
    ligne("PCroute", "ZoneClient", QRect(30, 264, 50, 40));
    ligne("LCroute", "PCroute", QRect(0, 0, 50, 16));
    ligne("CelerCroute", "PCroute", QRect(0, 16, 50, 23));
    ligne("Label5", "ZoneClient", QRect(32, 376, -1, 16));
    ligne("CelerManteau", "ZoneClient", QRect(30, 392, 50, 23));
    ligne("coupe", "ZoneClient", QRect(96, 192, 808, 200));
    ligne("Label7", "ZoneClient", QRect(104, 400, -1, -1));
    ligne("LEch", "ZoneClient", QRect(728, 406, -1, 16));
    ligne("LEchV", "ZoneClient", QRect(928, 232, -1, 16));
}

// Every control where the window's drawing and copy expect it, and every text fits its box.
void TstFMoho::controles() {
    QFETCH(QString, nom);
    QFETCH(QString, parent);
    QFETCH(QRect, geometrie);
    METRIQUES_LINUX_REQUISES();
    Fenetre w;
    auto* c = w.f->findChild<QWidget*>(nom);
    QVERIFY(c);
    QCOMPARE(c->parentWidget()->objectName(), parent);
    QCOMPARE(c->pos(), geometrie.topLeft());
    if (geometrie.width() >= 0)
        QCOMPARE(c->width(), geometrie.width());
    if (geometrie.height() >= 0)
        QCOMPARE(c->height(), geometrie.height());
    if (auto* label = qobject_cast<QLabel*>(c)) {
        const QSize texte = label->fontMetrics().size(0, label->text());
        QVERIFY2(texte.width() <= label->contentsRect().width() &&
                     texte.height() <= label->contentsRect().height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(texte.width()).arg(texte.height())));
    }
}

void TstFMoho::modes_data() {
    QTest::addColumn<QStringList>("clics");
    QTest::addColumn<bool>("tempsArrivee");
    const auto l = [](const char* s) { return QString::fromLatin1(s).split(QLatin1Char(' ')); };
    QTest::newRow("TA") << l("TA") << true;
    QTest::newRow("TA deja coche") << l("TA TA") << true;
    QTest::newRow("Deca deja coche") << l("Deca") << false;
    QTest::newRow("TA puis Deca") << l("TA Deca") << false;
    QTest::newRow("TA puis Deca deux fois") << l("TA Deca Deca") << false;
}

// The two boxes behave as radio buttons, and the fields the program fills are disabled and silver.
void TstFMoho::modes() {
    QFETCH(QStringList, clics);
    QFETCH(bool, tempsArrivee);
    Fenetre w;
    for (const QString& nom : clics)
        QTest::mouseClick(w.Case(nom.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(w.Case("TA")->isChecked(), tempsArrivee);
    QCOMPARE(w.Case("Deca")->isChecked(), !tempsArrivee);
    for (const char* nom : {"deltat", "CelerCroute", "TOD", "TOR"}) {
        const bool saisi = (qstrcmp(nom, "TOD") == 0 || qstrcmp(nom, "TOR") == 0) == tempsArrivee;
        QDoubleSpinBox* champ = w.Reel(nom);
        QVERIFY2(champ->isEnabled() == saisi, nom);
        QCOMPARE(champ->palette().color(QPalette::Base), saisi ? Blanc : Argent);
    }
}

void TstFMoho::refus_data() {
    QTest::addColumn<bool>("tempsArrivee");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("tod");
    QTest::addColumn<double>("tor");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("dtApres");
    // D = 20 km, h = 0, the delay field at 3 s before OK.
    QTest::newRow("reflechie pas apres la directe")
        << true << 3.0 << 5.0 << 5.0
        << QStringLiteral("L'onde réfléchie met plus de temps que l'onde directe") << 3.0;
    QTest::newRow("croute trop rapide")
        << true << 3.0 << 1.0 << 7.0
        << QStringLiteral("La célérité des ondes P n'est pas si élevée dans la croûte.\r"
                          "Augmenter les temps ou diminuer la distance")
        << 6.0;
    QTest::newRow("croute trop lente")
        << true << 3.0 << 15.0 << 21.0
        << QStringLiteral("La célérité des ondes P n'est pas si faible dans la croûte\r"
                          "Diminuer les temps ou augmenter la distance")
        << 6.0;
    QTest::newRow("arrivee directe a 0 s")
        << true << 3.0 << 0.0 << 5.0
        << QStringLiteral("Le temps d'arrivée des ondes directes doit être supérieur à 0 s.\r"
                          "Indiquer un temps plus grand")
        << 5.0;
    QTest::newRow("decalage nul, sans message") << false << 0.0 << 0.0 << 0.0 << QString() << 0.0;
}

// A refusal (or a zero delay) after a first run: the message and the delay written before it, and
// nothing else: the earlier picture, depth and scale stay, the arrival boxes are hidden.
void TstFMoho::refus() {
    QFETCH(bool, tempsArrivee);
    QFETCH(double, dt);
    QFETCH(double, tod);
    QFETCH(double, tor);
    QFETCH(QString, message);
    QFETCH(double, dtApres);
    Fenetre w;
    w.OK();
    QVERIFY(w.Boite("PArriveeR")->isVisible());
    const QImage avant = w.Coupe();
    const QString profondeur = w.Label("LProfMoho")->text();

    if (tempsArrivee)
        QTest::mouseClick(w.Case("TA"), Qt::LeftButton);
    w.Reel("deltat")->setValue(dt);
    w.Reel("TOD")->setValue(tod);
    w.Reel("TOR")->setValue(tor);
    w.OK();

    QCOMPARE(dialogues_->messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(w.Reel("deltat")->value(), dtApres);
    QCOMPARE(w.Reel("CelerCroute")->value(), 6.3);
    QCOMPARE(w.Reel("TOD")->value(), tod);
    QCOMPARE(w.Reel("TOR")->value(), tor);
    QCOMPARE(w.Label("LProfMoho")->text(), profondeur);
    QVERIFY(w.Boite("PArrivee")->isHidden());
    QVERIFY(w.Boite("PArriveeR")->isHidden());
    QVERIFY(w.Bouton("OK")->isEnabled());
    QVERIFY(w.Bouton("Stop")->isHidden());
    QVERIFY(w.Label("LEch")->isVisible());
    QCOMPARE(w.Coupe(), avant);
}

void TstFMoho::execution_data() {
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("D");
    QTest::addColumn<double>("dt");
    QTest::addColumn<QString>("profondeur"); // with '.' for the decimal separator
    QTest::addColumn<QString>("tod");
    QTest::addColumn<QString>("tor");
    QTest::addColumn<int>("km"); // 1 or 5
    QTest::addColumn<int>("longEchelle");
    QTest::addColumn<int>("hautFoyer");
    QTest::addColumn<int>("hautPanneau");
    QTest::addColumn<int>("xSismo");
    QTest::addColumn<int>("yMoho");
    // Vc = 6.3 km/s.
    QTest::newRow("valeurs par defaut") << 0 << 20.0 << 6.0 << "27.1"
                                        << "3.175"
                                        << "9.175" << 5 << 30 << 204 << 272 << 118 << 180;
    QTest::newRow("foyer a 10 km") << 10 << 20.0 << 6.0 << "33.4"
                                   << "3.549"
                                   << "9.549" << 5 << 24 << 252 << 272 << 96 << 180;
    QTest::newRow("foyer a 20 km: le panneau passe sous Foyer")
        << 20 << 20.0 << 6.0 << "41.5"
        << "4.49"
        << "10.49" << 5 << 19 << 281 << 299 << 77 << 180;
    // The times pass the top of their fields (100 s); the boxes tell them all the same.
    QTest::newRow("1000 km: le sismographe au bord") << 0 << 1000.0 << 6.0 << "138.8"
                                                     << "158.73"
                                                     << "164.73" << 5 << 4 << 204 << 248 << 808 << 132;
    QTest::newRow("1 km: echelle de 1 km") << 0 << 1.0 << 1.0 << "3.6"
                                           << "0.159"
                                           << "1.159" << 1 << 44 << 204 << 272 << 44 << 180;
}

void TstFMoho::execution() {
    QFETCH(int, h);
    QFETCH(double, D);
    QFETCH(double, dt);
    QFETCH(QString, profondeur);
    QFETCH(QString, tod);
    QFETCH(QString, tor);
    QFETCH(int, km);
    QFETCH(int, longEchelle);
    QFETCH(int, hautFoyer);
    QFETCH(int, hautPanneau);
    QFETCH(int, xSismo);
    QFETCH(int, yMoho);
    const auto local = [](QString s) { return s.replace(QLatin1Char('.'), Sep()); };

    Fenetre w;
    w.Regler(h, D, dt, 6.3);
    w.OK();
    QVERIFY(dialogues_->messages.isEmpty());

    // Results.
    QCOMPARE(w.Label("LProfMoho")->text(), local(profondeur) + QStringLiteral(" km"));
    QCOMPARE(w.Boite("PArrivee")->text(),
             QStringLiteral("Arrivée des Ondes P directes à t = ") + local(tod) + QStringLiteral(" s"));
    QCOMPARE(w.Boite("PArriveeR")->text(),
             QStringLiteral("Arrivée des ondes P réfléchies à t = ") + local(tor) + QStringLiteral(" s"));
    QCOMPARE(w.Reel("TOD")->value(), std::min(tod.toDouble(), 100.0));
    QCOMPARE(w.Reel("TOR")->value(), std::min(tor.toDouble(), 100.0));
    QVERIFY(w.Boite("PArrivee")->isVisible());
    QVERIFY(w.Boite("PArriveeR")->isVisible());
    QVERIFY(w.Bouton("OK")->isEnabled());
    QVERIFY(w.Bouton("Stop")->isHidden());

    // Scale: labels and the two bars, beside the section.
    QLabel* lEch = w.Label("LEch");
    QLabel* lEchV = w.Label("LEchV");
    QCOMPARE(lEch->text(), QStringLiteral("Echelle : %1 km").arg(km));
    QCOMPARE(lEchV->text(), QStringLiteral("%1 km").arg(km));
    QVERIFY(lEch->isVisible() && lEchV->isVisible());
    const QImage client = w.Client()->grab().toImage();
    QCOMPARE(PlusLongueBarre(client, QRect(lEch->x() - 60, lEch->y() - 6, 320, 4), true), longEchelle);
    QCOMPARE(PlusLongueBarre(client, QRect(lEchV->x() - 6, 100, 4, 330), false), longEchelle);

    // Labels moved level with the focus and the crust.
    QCOMPARE(w.Label("LFoyer")->y(), hautFoyer);
    QCOMPARE(w.Controle<QWidget>("PCroute")->y(), hautPanneau);

    // The seismograph: a mark 2 pixels wide standing on the surface (only its left column when it
    // is at the right edge), its name beside it on the side where it fits.
    const QImage& coupe = w.Coupe();
    for (int y = 15; y < 18; ++y) { // the green ray comes up to its foot
        QCOMPARE(coupe.pixel(xSismo - 1, y), Magenta);
        if (xSismo < 808)
            QCOMPARE(coupe.pixel(xSismo, y), Magenta);
        QCOMPARE(coupe.pixel(xSismo - 2, y), Ciel);
        if (xSismo + 1 < 808)
            QCOMPARE(coupe.pixel(xSismo + 1, y), Ciel);
    }
    QVERIFY(coupe.pixel(xSismo - 1, 14) != Magenta);
    const auto texte = [](QRgb p) { return qRed(p) > 100; }; // nothing else is red in the sky
    const int aDroite = outils::Compter(coupe, QRect(xSismo + 1, 0, 80, 15), texte);
    const int aGauche = outils::Compter(coupe, QRect(xSismo - 81, 0, 80, 15), texte);
    QVERIFY2(xSismo < 700 ? aDroite > 40 && aGauche == 0 : aGauche > 40 && aDroite == 0,
             qPrintable(QStringLiteral("%1 left, %2 right").arg(aGauche).arg(aDroite)));

    // The Moho where the scale puts it (rays are thin: most of each row is a band colour).
    QVERIFY(outils::Compter(coupe, QRect(0, yMoho - 1, 808, 1), [](QRgb p) { return p == Croute; }) > 500);
    QVERIFY(outils::Compter(coupe, QRect(0, yMoho, 808, 1), [](QRgb p) { return p == Manteau; }) > 500);
}

void TstFMoho::pixelsCoupe_data() {
    QTest::addColumn<double>("vc");
    QTest::addColumn<double>("vm");
    QTest::addColumn<int>("violetMin"); // bounds of the rightmost purple pixel in the mantle
    QTest::addColumn<int>("violetMax");
    // Focus on the surface, D = 20 km, delay 6 s. arcsin(2/9) = 0.224: only rays 18 to 20 of the
    // fan refract; ray 18 meets the Moho 25 pixels from the focus and reaches the bottom edge
    // 20 pixels further right. Ray 17, at 39 pixels, is totally reflected.
    QTest::newRow("Vc 2, Vm 9") << 2.0 << 9.0 << 35 << 55;
    // arcsin(6.3/8.2) = 0.876: rays 9 to 20 refract, ray 9 from 188 pixels, nearly along the Moho.
    QTest::newRow("Vc 6,3, Vm 8,2") << 6.3 << 8.2 << 250 << 808;
}

void TstFMoho::pixelsCoupe() {
    QFETCH(double, vc);
    QFETCH(double, vm);
    QFETCH(int, violetMin);
    QFETCH(int, violetMax);
    Fenetre w;
    w.Regler(0, 20, 6, vc, vm);
    w.OK();
    const QImage& c = w.Coupe();

    // Bands where no ray goes.
    QCOMPARE(c.pixel(800, 10), Ciel);
    QCOMPARE(c.pixel(800, 115), Croute);
    QCOMPARE(c.pixel(800, 195), Manteau);
    // The focus: a red disc on the surface at the left edge.
    QCOMPARE(c.pixel(0, 18), 0xFFFF0000);
    QCOMPARE(c.pixel(1, 18), 0xFFFF0000);
    QCOMPARE(c.pixel(5, 18), Ciel);
    // The direct ray runs along the surface to the right edge.
    for (int x : {60, 300, 700, 807})
        QVERIFY2(Vert(c.pixel(x, 20)), qPrintable(QString::number(x)));
    // The ray reflected to the seismograph, on its way down and up.
    const double H = std::sqrt(std::pow(vc * 6 + 20, 2) - 400) / 2;
    const double echelle = 160 / H;
    const double a = std::atan2(2 * H, 20.0);
    const double xMoho = 160 / std::tan(a);
    const double xs = std::nearbyint(echelle * 20);
    int descente = 0;
    int remontee = 0;
    for (int k = 1; k <= 9; ++k) {
        const double f = k / 10.0;
        if (Pres(c, f * xMoho, 20 + f * 160, Vert))
            ++descente;
        if (Pres(c, xMoho + f * (xs - xMoho), 180 - f * 160, Vert))
            ++remontee;
    }
    // Red rays drawn later cross it here and there.
    QVERIFY2(descente >= 7 && remontee >= 7, qPrintable(QStringLiteral("%1 %2").arg(descente).arg(remontee)));
    // A ray of the fan (ray 10, 45 degrees down).
    const double quart = std::atan(1.0);
    QVERIFY(Pres(c, 100 * std::cos(quart), 20 + 100 * std::sin(quart), Rouge));

    // Purple only from the rays within the critical angle.
    int violetDroite = -1;
    for (int y = 180; y < 200; ++y)
        for (int x = 0; x < 808; ++x)
            if (Violet(c.pixel(x, y)))
                violetDroite = std::max(violetDroite, x);
    QVERIFY2(violetDroite >= violetMin && violetDroite <= violetMax,
             qPrintable(QString::number(violetDroite)));
    QCOMPARE(outils::Compter(c, QRect(0, 20, 808, 159), Violet), 0); // none in the crust
}

// "Arrêt" pressed during the animation ends it after the current sweep; OK at once after it runs
// a whole animation again.
void TstFMoho::arretPuisRelance() {
    Fenetre w;
    w.OK();
    const long complete = w.f->PasDerniereAnimation();
    QVERIFY(complete > 800 * 22);

    bool okPendant = true;
    w.PendantLAnimation(3, [&] {
        okPendant = w.Bouton("OK")->isEnabled();
        QTest::mouseClick(w.Bouton("Stop"), Qt::LeftButton);
    });
    w.OK();
    QVERIFY(!okPendant);
    const long arretee = w.f->PasDerniereAnimation();
    QVERIFY2(arretee > 0 && arretee < complete / 2, qPrintable(QString::number(arretee)));
    QCOMPARE(arretee % 22, 0L);
    QVERIFY(w.Bouton("OK")->isEnabled());
    QVERIFY(w.Bouton("Stop")->isHidden());
    QVERIFY(!w.f->AnimationEnCours());
    QVERIFY(!Vert(w.Coupe().pixel(700, 20))); // the direct ray stopped on its way

    w.OK();
    QCOMPARE(w.f->PasDerniereAnimation(), complete);
    QVERIFY(Vert(w.Coupe().pixel(700, 20)));
    QVERIFY(w.Boite("PArriveeR")->isVisible());
}

void TstFMoho::arretParEchap_data() {
    QTest::addColumn<QString>("focus"); // the control that has the keyboard
    QTest::newRow("la fenêtre") << QString();
    QTest::newRow("la vitesse") << QStringLiteral("VitTrace");
    QTest::newRow("la profondeur du foyer") << QStringLiteral("ProfFoyer");
}

// Échap stops the animation as "Arrêt" does, wherever the keyboard is in the window; at rest it
// does nothing.
void TstFMoho::arretParEchap() {
    QFETCH(QString, focus);
    Fenetre w;
    w.f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.f));
    QWidget* cible = focus.isEmpty() ? static_cast<QWidget*>(w.f) : w.Spin(qPrintable(focus));
    cible->setFocus();
    QTest::keyClick(cible, Qt::Key_Escape); // at rest: nothing happens
    QVERIFY(w.f->isVisible());
    QVERIFY(w.Bouton("OK")->isEnabled());
    w.OK();
    const long complete = w.f->PasDerniereAnimation();

    w.PendantLAnimation(3, [&] { QTest::keyClick(cible, Qt::Key_Escape); });
    w.OK();
    const long arretee = w.f->PasDerniereAnimation();
    QVERIFY2(arretee > 0 && arretee < complete / 2, qPrintable(QString::number(arretee)));
    QVERIFY(w.Bouton("OK")->isEnabled());
    QVERIFY(w.Bouton("Stop")->isHidden());
    QVERIFY(!w.f->AnimationEnCours());
}

// The window opens whole inside the screen: where it is made when there is room, moved left and
// up as much as needed on a smaller screen (its results and "Arrêt" in sight at 1024 x 768), and on
// a screen smaller than itself as large as the screen, its client area scrolled.
void TstFMoho::ouvertureDansLEcran() {
    QWidget principale; // the main window, maximized as the program shows it
    principale.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&principale));
    auto* f = new TFMoho(&principale);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    const QRect bureau = f->screen()->availableGeometry();
    const QRect cadre = f->frameGeometry();
    QVERIFY2(bureau.contains(cadre), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(cadre.x())
                                                    .arg(cadre.y())
                                                    .arg(cadre.width())
                                                    .arg(cadre.height())));
    const QSize bords = cadre.size() - f->size();
    const bool assezGrand = bureau.width() >= 980 + bords.width() && bureau.height() >= 450 + bords.height();
    auto* defilement = f->findChild<QScrollArea*>(QStringLiteral("Defilement"));
    QCOMPARE(defilement != nullptr, !assezGrand);
    const auto surLEcran = [&](const char* nom) {
        const QWidget* c = f->findChild<QWidget*>(QString::fromLatin1(nom));
        return bureau.contains(QRect(c->mapToGlobal(QPoint(0, 0)), c->size()));
    };
    if (assezGrand) {
        QCOMPARE(f->size(), QSize(980, 450));
        if (bureau.contains(QRect(QPoint(261, 193), cadre.size())))
            QCOMPARE(f->pos(), QPoint(261, 193));
        for (const char* nom : {"Panel1", "Panel7", "Stop", "Panel13", "coupe"})
            QVERIFY2(surLEcran(nom), nom);
    } else {
        QCOMPARE(defilement->widget()->size(), QSize(980, 430));
        QVERIFY(f->width() < 980 || f->height() < 450);
        // Scrolled to its right edge, the speed and "Arrêt" come into sight.
        defilement->ensureWidgetVisible(f->findChild<QWidget*>(QStringLiteral("Panel13")));
        QVERIFY(surLEcran("Panel13"));
    }
    // It runs there as anywhere.
    auto* vitesse = f->findChild<QSpinBox*>(QStringLiteral("VitTrace"));
    vitesse->setValue(100);
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    QVERIFY(f->PasDerniereAnimation() > 800 * 22);
    // Shown again, it opens where it was left.
    f->hide();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(f->frameGeometry(), cadre);
}

// The speed box read while the animation runs: from a repaint after every ray step to one every
// 100 steps.
void TstFMoho::vitesseChangeeEnCours() {
    Fenetre w;
    w.Spin("VitTrace")->setValue(1);
    int passages = 0;
    QTimer compteur;
    compteur.setInterval(0);
    connect(&compteur, &QTimer::timeout, [&] {
        if (++passages == 50)
            w.Spin("VitTrace")->setValue(100);
    });
    compteur.start();
    w.OK();
    compteur.stop();
    const long pas = w.f->PasDerniereAnimation();
    QVERIFY(pas > 800 * 22);
    // About 50 passes at one step each, then one every 100 steps.
    QVERIFY2(passages < 50 + pas / 100 + 20, qPrintable(QString::number(passages)));
}

void TstFMoho::fermetureEnCours_data() {
    QTest::addColumn<QString>("comment");
    QTest::newRow("commande Fermer") << QStringLiteral("fermer");
    QTest::newRow("fenetre cachee") << QStringLiteral("cacher");
    QTest::newRow("fin du programme") << QStringLiteral("fin");
    QTest::newRow("fenetre detruite") << QStringLiteral("detruire");
}

// Leaving the window, or the program, in the middle of an animation ends it; the window stays
// usable.
void TstFMoho::fermetureEnCours() {
    QFETCH(QString, comment);
    Fenetre w;
    QPointer<TFMoho> f = w.f;
    w.PendantLAnimation(2, [&] {
        if (comment == QLatin1String("fermer"))
            w.Commande("Fermer")->trigger();
        else if (comment == QLatin1String("cacher"))
            f->hide();
        else if (comment == QLatin1String("fin"))
            DemanderFinDuProgramme();
        else
            delete f.data();
    });
    w.OK();
    if (comment == QLatin1String("detruire")) {
        QVERIFY(f.isNull());
        return;
    }
    QVERIFY(f);
    QVERIFY(!f->AnimationEnCours());
    QVERIFY(w.Bouton("OK")->isEnabled());
    QVERIFY(w.Bouton("Stop")->isHidden());
    const long pas = f->PasDerniereAnimation();
    QVERIFY(pas < 300 * 22);
    if (comment == QLatin1String("fin")) {
        QVERIFY(f->isVisible());
        AnnulerFinDuProgramme();
    } else {
        QVERIFY(!f->isVisible());
        QCOMPARE(pas % 22, 0L);
        f->show();
    }
    w.OK();
    QVERIFY(f->PasDerniereAnimation() > 800 * 22);
    QVERIFY(w.Boite("PArriveeR")->isVisible());
}

// The picture of "Copier" and "Imprimer": the client area from x = 8, 970 x 426, with the scale
// bars once a section has been laid out.
void TstFMoho::copierEtImprimer() {
    METRIQUES_LINUX_REQUISES();
    Fenetre w;
    QClipboard* pressePapiers = QGuiApplication::clipboard();

    w.Commande("Copier")->trigger();
    QImage vide = pressePapiers->image().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(vide.size(), QSize(970, 426));
    // The section's corners: 96 - 8 from the left, 192 from the top of the client area.
    QCOMPARE(vide.pixel(88, 192), Ciel);
    QCOMPARE(vide.pixel(88 + 807, 192 + 199), Manteau);
    QVERIFY(vide.pixel(87, 192) != Ciel);
    QCOMPARE(vide.pixel(88 + 400, 192 + 100), Croute);
    const QRect barreH(600, 395, 370, 10);
    const QRect barreV(900, 100, 25, 290);
    QCOMPARE(PlusLongueBarre(vide, barreH, true), 0);
    QCOMPARE(PlusLongueBarre(vide, barreV, false), 0);

    w.OK();
    w.Commande("Copier")->trigger();
    const QImage copie = pressePapiers->image().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(copie.size(), QSize(970, 426));
    QCOMPARE(PlusLongueBarre(copie, barreH, true), 30);
    QCOMPARE(PlusLongueBarre(copie, barreV, false), 30);
    QCOMPARE(copie.pixel(88 + 1, 192 + 18), 0xFFFF0000u); // the focus
    QVERIFY(Vert(copie.pixel(88 + 300, 192 + 20)));       // the direct ray
    const QRect arrivee = w.Boite("PArrivee")->geometry().translated(-8, 0);
    QCOMPARE(outils::Compter(copie, arrivee.adjusted(4, 4, -4, -4), [](QRgb p) { return p == 0xFFFF0000u; }) >
                 1000,
             true);

    // "Imprimer" hands the same picture to the print routine, if there is one.
    w.Commande("Imprimer")->trigger(); // no print routine: nothing happens
    QCOMPARE(pressePapiers->image().convertToFormat(QImage::Format_ARGB32), copie);
    QList<QImage> imprimees;
    w.f->setImprimeur([&](const QImage& image) { imprimees << image; });
    w.Commande("Imprimer")->trigger();
    QCOMPARE(imprimees.size(), 1);
    QCOMPARE(imprimees[0].convertToFormat(QImage::Format_ARGB32), copie);
}

// "Information" opens the information window centred on the screen, on its Moho page.
void TstFMoho::information() {
    Fenetre w;
    w.Commande("MInfo")->trigger(); // no information window yet: nothing happens

    QWidget info;
    info.resize(401, 301);
    auto* pages = new QTabWidget(&info);
    pages->setObjectName(QStringLiteral("Notebook1"));
    for (const char* titre : {"Généralités", "Rais", "Recherche du Moho"})
        pages->addTab(new QWidget, QString::fromUtf8(titre));
    w.f->setFormInfo(&info, [pages](int page) { pages->setCurrentIndex(page); });
    w.Commande("MInfo")->trigger();
    QVERIFY(info.isVisible());
    QCOMPARE(pages->currentIndex(), 2);
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(info.pos(),
             QPoint(ecran.x() + (ecran.width() - 401) / 2, ecran.y() + (ecran.height() - 301) / 2));
}

void TstFMoho::ecrireImages() {
    if (outils::DossierSortie().isEmpty())
        QSKIP("SONDAVEL_SORTIE_TESTS is not set");
    const auto enregistrer = [](const QImage& image, const char* nom) {
        QVERIFY(outils::EcrireImage(image, QStringLiteral("fmoho_%1.png").arg(QString::fromLatin1(nom))));
    };

    Fenetre w;
    enregistrer(w.f->grab().toImage(), "ouverture");
    QImage pendant;
    w.PendantLAnimation(60, [&] { pendant = w.f->grab().toImage(); });
    w.OK();
    enregistrer(pendant, "pendant");
    enregistrer(w.f->grab().toImage(), "defaut");
    enregistrer(w.f->ImageFenetre(), "copie");

    struct Cas {
        const char* nom;
        int h;
        double D, dt, vc, vm;
    };
    for (const Cas& c : {Cas{"foyer_20km", 20, 20, 6, 6.3, 8.2}, Cas{"distance_1000km", 0, 1000, 6, 6.3, 8.2},
                         Cas{"distance_1km", 0, 1, 1, 6.3, 8.2}, Cas{"vc2_vm9", 0, 20, 6, 2, 9},
                         Cas{"foyer_10km_vm9", 10, 60, 4, 5, 9}}) {
        w.Regler(c.h, c.D, c.dt, c.vc, c.vm);
        w.OK();
        enregistrer(w.f->grab().toImage(), c.nom);
    }
    QTest::mouseClick(w.Case("TA"), Qt::LeftButton);
    enregistrer(w.f->grab().toImage(), "mode_temps");
}

QTEST_MAIN(TstFMoho)
#include "tst_fmoho.moc"
