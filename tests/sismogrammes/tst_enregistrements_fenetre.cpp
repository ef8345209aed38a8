// Real records in the record section window, through the real main window: the observatory's
// record of the 2011 Tōhoku earthquake at TLY (a file beside the project, never committed) placed at
// its distance, drawn, filtered, shown close up, its P wave picked by a click and carried to the
// travel-time curve and into a lesson file; files that are not records refused with their reasons.
#include "commun/capture_dialogues.h"
#include "commun/pages_pdf.h"
#include "commun/pixels.h"
#include "commun/plateforme.h"
#include "core/enregistrements/filtre.h"
#include "core/enregistrements/trace_reelle.h"
#include "core/modele/fichier_modele.h"
#include "core/seance/fichier_seance.h"
#include "render/couleurs_ondes.h"
#include "ui/common/format_qt.h"
#include "ui/common/image_widget.h"
#include "ui/courbe/courbe.h"
#include "ui/main/form_sondavel.h"
#include "ui/sismogrammes/dessin_section.h"
#include "ui/sismogrammes/sismogrammes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

using namespace sondavel;

#define ATTENDRE_ANALYSE() QTRY_VERIFY_WITH_TIMEOUT(!f->AnalyseEnCours(), 60000)

namespace {

const QString Reference = QStringLiteral(SONDAVEL_REFERENCES "/records/II.TLY.BHZ.SAC");

bool Noir(QRgb c) {
    return qRed(c) < 70 && qGreen(c) < 70 && qBlue(c) < 70;
}

// The reference record with its station code (KSTNM, 8 bytes at 440) replaced.
bool CopieAvecStation(const QString& chemin, const QByteArray& station) {
    QFile original(Reference);
    if (!original.open(QIODevice::ReadOnly))
        return false;
    QByteArray octets = original.readAll();
    octets.replace(440, 8, station.leftJustified(8, ' ', true));
    QFile copie(chemin);
    return copie.open(QIODevice::WriteOnly) && copie.write(octets) == octets.size();
}

} // namespace

class TestEnregistrementsFenetre : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> f;
    QTemporaryDir dossier;

    TFSismogrammes* Montrer() {
        f->AfSismogrammes->trigger();
        TFSismogrammes* s = f->FSismogrammes.get();
        return QTest::qWaitForWindowExposed(s) ? s : nullptr;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // The stations remembered go to a settings file of the test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dossier.path());
        if (!QFile::exists(Reference))
            QSKIP("pas d'enregistrement de référence à côté du projet (../shared/reference/records)");
    }
    void init() {
        f = std::make_unique<TMainForm>();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }
    void cleanup() { f.reset(); }

    void tohokuATly();
    void fichiersRefuses();
    void ligneDeCommandeEtDepot();
    void seanceAvecEnregistrement();
    void stationEtSeismeDesVoisins();
    void travailDeLaSeance_data();
    void travailDeLaSeance();
    void balisesEnTexte();
    void autreSeismeEtRepliques();
    void enregistrementChange_data();
    void enregistrementChange();
    void pointesDuFichier_data();
    void pointesDuFichier();
    void grosPlanPourPointer();
};

void TestEnregistrementsFenetre::tohokuATly() {
    outils::CaptureDialogues dialogues;
    f->RefIasp91->trigger();
    ATTENDRE_ANALYSE();
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    s->OuvrirEnregistrements({Reference});
    QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
    const Seance& lecon = f->seance.Etat();
    QCOMPARE(lecon.releves.Enregistrements().size(), std::size_t(1));
    QCOMPARE(s->Donnees().reels.size(), std::size_t(1));
    const TraceReelleSection& t = s->Donnees().reels.front();
    // Where its header says: 30.0855 degrees from the epicentre.
    QVERIFY2(std::abs(t.distance - 30.0855) < 0.1, qPrintable(QString::number(t.distance)));
    QCOMPARE(t.nom, QStringLiteral("II.TLY.00.BHZ"));
    // The model's (iasp91's) P wave marked on it, a few seconds from the observatory's pick.
    QVERIFY2(std::abs(t.tempsModele - 367.84) < 6, qPrintable(QString::number(t.tempsModele)));

    // Drawn on the section at its row, the ground moving from its P wave on.
    const RepereSection& r = s->Repere();
    const QImage& section = s->findChild<ImageWidget*>(QStringLiteral("section"))->Bitmap();
    const QRect bande(QPoint(int(r.X(430)), int(r.Y(t.distance) - UniteSection(r))),
                      QPoint(int(r.X(680)), int(r.Y(t.distance) + UniteSection(r))));
    QVERIFY(outils::Compter(section, bande, Noir) > 50);

    // Chosen, it shows close up around its P wave; a Ctrl+click there picks it as P.
    s->ChoisirEnregistrement(0);
    QCOMPARE(s->EnregistrementChoisi(), 0);
    QCOMPARE(s->StationChoisie(), -1);
    const RepereGrosPlan& g = s->RepereDuGrosPlan();
    QVERIFY(g.Debut() < 367.84 && g.Fin() > 367.84);
    const QString lecture = s->findChild<QLabel*>(QStringLiteral("LImpulsions"))->text();
    QVERIFY2(lecture.startsWith(QStringLiteral("II.TLY.00.BHZ, à 30")) &&
                 lecture.contains(QStringLiteral("Noté dans le fichier : P à 367")),
             qPrintable(lecture));
    auto* grosPlan = s->findChild<ImageWidget*>(QStringLiteral("grosPlan"));
    QTest::mouseClick(grosPlan, Qt::LeftButton, Qt::ControlModifier,
                      QPoint(int(std::lround(g.X(367.84))), 60));
    QCOMPARE(lecon.releves.Pointes().size(), std::size_t(1));
    const PointeReelle& p = lecon.releves.Pointes().front();
    QCOMPARE(p.station, std::string("II.TLY.00.BHZ"));
    QCOMPARE(p.phase, std::string("P"));
    QVERIFY(std::abs(p.temps - 367.84) <= 1 / g.PixelsParSeconde());
    QCOMPARE(s->Donnees().pointesReelles.size(), std::size_t(1));
    // On the travel-time curve too.
    QCOMPARE(f->FCourbe->PointesReelles().size(), std::size_t(1));

    // Another filter: the samples shown change, the record stays chosen.
    const auto avant = s->Donnees().reels.front().echantillons;
    s->findChild<QAction*>(QStringLiteral("Filtre1"))->trigger();
    QCOMPARE(s->Filtre(), 1);
    QVERIFY(s->Donnees().reels.front().echantillons != avant);
    QCOMPARE(s->EnregistrementChoisi(), 0);

    // Removed, with its pick.
    s->findChild<QAction*>(QStringLiteral("RetirerEnregistrement"))->trigger();
    QVERIFY(lecon.releves.Vide());
    QVERIFY(lecon.releves.Pointes().empty());
    QVERIFY(s->Donnees().reels.empty());
    QCOMPARE(s->EnregistrementChoisi(), -1);
}

void TestEnregistrementsFenetre::fichiersRefuses() {
    const QString vide = dossier.filePath(QStringLiteral("vide.sac"));
    const QString texte = dossier.filePath(QStringLiteral("notes.txt"));
    QFile(vide).open(QIODevice::WriteOnly);
    {
        QFile t(texte);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("station TLY, séisme du 11 mars 2011\n");
    }
    outils::CaptureDialogues dialogues;
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    s->OuvrirEnregistrements({vide, texte, Reference});
    // The record is taken; one message names each file refused with its reason.
    QCOMPARE(f->seance.Etat().releves.Enregistrements().size(), std::size_t(1));
    QCOMPARE(dialogues.messages.size(), 1);
    const QString message = dialogues.messages.front();
    QVERIFY2(message.contains(QStringLiteral("« vide.sac » : ")) &&
                 message.contains(QStringLiteral("« notes.txt » : ")),
             qPrintable(message));
    QVERIFY(!message.contains(QStringLiteral("II.TLY.BHZ.SAC")));

    // No trace yet: the record alone is worth a sheet.
    dialogues.messages.clear();
    dialogues.fichier = dossier.filePath(QStringLiteral("enregistrement.pdf"));
    s->findChild<QAction*>(QStringLiteral("ExporterPdf"))->trigger();
    QTRY_VERIFY(QFileInfo(dialogues.fichier).size() > 0);
    QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
    // Its legend names what the sheet shows: the record and iasp91, none of the model's waves.
    LECTURE_PDF_REQUISE();
    const QString feuille = outils::TextePdf(dialogues.fichier);
    QVERIFY2(feuille.contains(QStringLiteral("Enregistrements réels")) &&
                 feuille.contains(QStringLiteral("iasp91")) &&
                 feuille.contains(QStringLiteral("aucun rai tracé")),
             qPrintable(feuille));
    QVERIFY2(!feuille.contains(QStringLiteral("Ondes directes")) &&
                 !feuille.contains(QStringLiteral("chute de célérité")) &&
                 !feuille.contains(QStringLiteral("étalement des rais")),
             qPrintable(feuille));
}

// Named on the command line (with a model, which still opens), or dropped on the window: the
// records go to the record section.
void TestEnregistrementsFenetre::ligneDeCommandeEtDepot() {
    outils::CaptureDialogues dialogues;
    f->OuvrirArguments({QStringLiteral("sondavel"), Reference});
    QVERIFY(f->FSismogrammes->isVisible());
    QCOMPARE(f->seance.Etat().releves.Enregistrements().size(), std::size_t(1));
    f->FSismogrammes->RetirerEnregistrementsClick();
    QVERIFY(f->seance.Etat().releves.Vide());

    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(Reference)});
    TFSismogrammes* s = f->FSismogrammes.get();
    QDragEnterEvent entree(QPoint(200, 200), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &entree);
    QVERIFY(entree.isAccepted());
    QDropEvent depot(QPointF(200, 200), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &depot);
    QTRY_COMPARE(f->seance.Etat().releves.Enregistrements().size(), std::size_t(1));
    QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
}

void TestEnregistrementsFenetre::seanceAvecEnregistrement() {
    // A lesson prepared in a folder with its record, picked; opened again by another window.
    QTemporaryDir lecon;
    const QString copie = lecon.filePath(QStringLiteral("TLY vertical.sac"));
    QVERIFY(QFile::copy(Reference, copie));
    const QString chemin = lecon.filePath(QStringLiteral("séance Tōhoku.sdvs"));
    {
        outils::CaptureDialogues dialogues;
        dialogues.fichier = chemin;
        TFSismogrammes* s = Montrer();
        QVERIFY(s);
        s->OuvrirEnregistrements({copie});
        s->ChoisirEnregistrement(0);
        QVERIFY(f->seance.Etat().AjouterPointeReelle(
            PointeReelle{"II.TLY.00.BHZ", s->Donnees().reels[0].distance, 368.0, "P"}));
        f->EnregistrerSeance->trigger();
        QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
    }
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QVERIFY2(fichier.readAll().contains("enregistrement=TLY vertical.sac\n"),
             "chemin relatif au dossier de la séance");

    f = std::make_unique<TMainForm>();
    outils::CaptureDialogues dialogues;
    f->OuvrirArguments({QStringLiteral("sondavel"), chemin});
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
    QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
    const Releves& r = f->seance.Etat().releves;
    QCOMPARE(r.Enregistrements().size(), std::size_t(1));
    QCOMPARE(r.Pointes().size(), std::size_t(1));
    QCOMPARE(r.Pointes().front().temps, 368.0);
    QVERIFY(f->FSismogrammes->isVisible());
}

// The reference record's east component as a file that says neither the earthquake nor where the
// station stands (as miniSEED files come): opened with the reference, then after it, it is placed
// from the reference's header without asking the teacher.
void TestEnregistrementsFenetre::stationEtSeismeDesVoisins() {
    QFile original(Reference);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray octets = original.readAll();
    // The header's byte order: NVHDR (integer word 76) is 6.
    const auto mot = [&](int i) { return octets.mid(4 * i, 4); };
    const bool petit = mot(76) == QByteArray("\x06\0\0\0", 4);
    QVERIFY(petit || mot(76) == QByteArray("\0\0\0\x06", 4));
    const float indefini = -12345.0f;
    QByteArray valeur(reinterpret_cast<const char*>(&indefini), 4); // this machine's order: little
    if (!petit)
        std::reverse(valeur.begin(), valeur.end());
    for (const int i : {7, 31, 32, 33, 35, 36, 38}) // O, STLA, STLO, STEL, EVLA, EVLO, EVDP
        octets.replace(4 * i, 4, valeur);
    octets.replace(600, 8, QByteArray("BHE     ")); // KCMPNM
    const QString nu = dossier.filePath(QStringLiteral("tly-est.sac"));
    QFile copie(nu);
    QVERIFY(copie.open(QIODevice::WriteOnly) && copie.write(octets) == octets.size());
    copie.close();

    outils::CaptureDialogues dialogues;
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    // « Où et quand ? » would ask here if the reference's header were not used: closed at once.
    bool demande = false;
    QTimer garde;
    connect(&garde, &QTimer::timeout, [&] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            demande = true;
            d->close();
        }
    });
    garde.start(50);
    const Seance& lecon = f->seance.Etat();
    // Opened together, then one after the other (the lesson's record places the new one).
    for (const bool ensemble : {true, false}) {
        s->RetirerEnregistrementsClick();
        if (ensemble) {
            s->OuvrirEnregistrements({nu, Reference});
        } else {
            s->OuvrirEnregistrements({Reference});
            s->OuvrirEnregistrements({nu});
        }
        QVERIFY(!demande);
        QCOMPARE(lecon.releves.Enregistrements().size(), std::size_t(2));
        // At one distance, in either order.
        const std::vector<EnregistrementPlace>& places = lecon.releves.Enregistrements();
        const bool estEnPremier = places[0].enregistrement.canal == "BHE";
        const EnregistrementPlace& tly = places[estEnPremier ? 1 : 0];
        const EnregistrementPlace& est = places[estEnPremier ? 0 : 1];
        QCOMPARE(tly.enregistrement.canal, std::string("BHZ"));
        QCOMPARE(est.enregistrement.canal, std::string("BHE"));
        QCOMPARE(est.distance, tly.distance);
        QCOMPARE(*est.enregistrement.evenement, *tly.enregistrement.evenement);
    }
    QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
}

// A pupil's pick on a record is work the lesson file keeps: « Quitter », closing the window and
// opening another lesson ask first, and do what the answer says.
void TestEnregistrementsFenetre::travailDeLaSeance_data() {
    QTest::addColumn<QString>("commande"); // "Quitter", "fermer", "Ouvrir une séance"
    QTest::addColumn<int>("choix"); // 0 Enregistrer la séance, 1 Continuer sans enregistrer, 2 Annuler
    QTest::newRow("Quitter, Annuler") << "Quitter" << 2;
    QTest::newRow("Quitter, sans enregistrer") << "Quitter" << 1;
    QTest::newRow("fermer, enregistrer") << "fermer" << 0;
    QTest::newRow("ouvrir, Annuler") << "Ouvrir une séance" << 2;
    QTest::newRow("ouvrir, sans enregistrer") << "Ouvrir une séance" << 1;
    QTest::newRow("ouvrir, enregistrer") << "Ouvrir une séance" << 0;
}

void TestEnregistrementsFenetre::travailDeLaSeance() {
    QFETCH(QString, commande);
    QFETCH(int, choix);
    QTemporaryDir lecon;
    const QString autre = lecon.filePath(QStringLiteral("autre.sdvs"));
    {
        const std::string texte = EncoderSeance(Seance().Donnees());
        QFile fichier(autre);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(texte.data(), static_cast<qint64>(texte.size()));
    }
    const QString sauvee = lecon.filePath(QStringLiteral("travail.sdvs"));
    outils::CaptureDialogues dialogues;
    dialogues.choix = {choix};
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    // Records opened alone are in no lesson file yet: nothing else asks before the pick.
    s->OuvrirEnregistrements({Reference});
    const Seance& etat = f->seance.Etat();
    QVERIFY(!etat.SeanceNonEnregistree().empty());
    QVERIFY(f->seance.Etat().AjouterPointeReelle(
        PointeReelle{"II.TLY.00.BHZ", etat.releves.Enregistrements()[0].distance, 368.0, "P"}));
    // « Ouvrir une séance » asks for its file first, then where to save the lesson in the window.
    dialogues.reponses =
        commande == QStringLiteral("Ouvrir une séance") ? QStringList{autre, sauvee} : QStringList{sauvee};
    if (commande == QStringLiteral("Quitter"))
        f->Quitter->trigger();
    else if (commande == QStringLiteral("fermer"))
        f->close();
    else
        f->OuvrirSeance->trigger();
    QCOMPARE(dialogues.questions.size(), 1);
    QVERIFY2(dialogues.questions.front().contains(QStringLiteral("les pointés sur les enregistrements")),
             qPrintable(dialogues.questions.front()));
    const bool continue_ = choix != 2;
    QCOMPARE(QFile::exists(sauvee), choix == 0);
    if (commande == QStringLiteral("Ouvrir une séance")) {
        QVERIFY(f->isVisible());
        QCOMPARE(etat.releves.Vide(), continue_);
        QCOMPARE(etat.releves.Pointes().empty(), continue_);
        if (!continue_)
            return;
        QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
        // The lesson opened is the lesson's file: quitting now asks nothing.
        QVERIFY(etat.SeanceNonEnregistree().empty());
        f->Quitter->trigger();
        QCOMPARE(dialogues.questions.size(), 1);
        QVERIFY(!f->isVisible());
    } else {
        QCOMPARE(!f->isVisible(), continue_);
    }
    if (choix == 0) {
        QFile fichier(sauvee);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        QVERIFY(fichier.readAll().contains("pointe_reelle="));
    }
}

// Names from files and from pupils are shown as they are written, never read as HTML: a station code
// « <u>EVIL » in a SAC header, a wave name « <img src=/dev/zero> » typed and picked (as HTML it reads
// the device until memory runs out), a pick named « <b>GRAS</b> », a model file « <i>essai.sdv »,
// a refused file « <b>vide.sac » in the real message box.
void TestEnregistrementsFenetre::balisesEnTexte() {
    const QString station = dossier.filePath(QStringLiteral("evil.sac"));
    QVERIFY(CopieAvecStation(station, "<u>EVIL"));
    const QString modele = dossier.filePath(QStringLiteral("<i>essai.sdv"));
    {
        Profils profils{};
        InitModeleUsuel(profils);
        const auto octets = EncoderModele(profils[0]);
        QFile fichier(modele);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(reinterpret_cast<const char*>(octets.data()), static_cast<qint64>(octets.size()));
    }
    const QString vide = dossier.filePath(QStringLiteral("<b>vide.sac"));
    QFile(vide).open(QIODevice::WriteOnly);
    {
        outils::CaptureDialogues dialogues;
        f->ChargerFichierModele(modele);
        QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
        ATTENDRE_ANALYSE();
        f->AfCourbe->trigger();
        TFSismogrammes* s = Montrer();
        QVERIFY(s);
        s->OuvrirEnregistrements({station});
        QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
        QCOMPARE(f->seance.Etat().releves.Enregistrements().size(), std::size_t(1));
        s->ChoisirEnregistrement(0);
        auto* onde = s->findChild<QComboBox*>(QStringLiteral("OndePointee"));
        QVERIFY(onde && onde->lineEdit());
        onde->lineEdit()->clear();
        QTest::keyClicks(onde->lineEdit(), QStringLiteral("<img src=/dev/zero>"));
        const RepereGrosPlan& g = s->RepereDuGrosPlan();
        QTest::mouseClick(s->findChild<ImageWidget*>(QStringLiteral("grosPlan")), Qt::LeftButton,
                          Qt::ControlModifier, QPoint(int(std::lround(g.X(367.84))), 60));
        QCOMPARE(f->seance.Etat().releves.Pointes().size(), std::size_t(1));
        QCOMPARE(f->seance.Etat().releves.Pointes().front().phase, std::string("<img src=/dev/zero>"));
        const std::string nom = f->seance.Etat().releves.Pointes().front().station;
        QVERIFY(f->seance.Etat().AjouterPointeReelle(PointeReelle{nom, 30, 400, "<b>GRAS</b>"}));
        QTRY_VERIFY(s->findChild<QLabel*>(QStringLiteral("LImpulsions"))
                        ->text()
                        .contains(QStringLiteral("<b>GRAS</b>")));
    }
    // Every label that shows one of those names shows it as plain text; a label made of HTML (the
    // curve's verdict) holds them escaped.
    const QStringList balises = {QStringLiteral("<u>EVIL"), QStringLiteral("<img src"),
                                 QStringLiteral("<b>GRAS"), QStringLiteral("<i>essai")};
    QStringList vus;
    for (QWidget* w : QApplication::allWidgets()) {
        const auto* label = qobject_cast<QLabel*>(w);
        if (!label)
            continue;
        for (const QString& b : balises)
            if (label->text().contains(b)) {
                vus << b;
                QVERIFY2(label->textFormat() == Qt::PlainText,
                         qPrintable(label->objectName() + QStringLiteral(" : ") + label->text()));
            }
    }
    vus.removeDuplicates();
    vus.sort();
    QStringList attendus = balises;
    attendus.sort();
    QCOMPARE(vus, attendus);

    // The real message box of a refusal names the file as it is.
    Qt::TextFormat format = Qt::RichText;
    QString texte;
    QTimer garde;
    connect(&garde, &QTimer::timeout, [&] {
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            format = boite->textFormat();
            texte = boite->text();
            boite->close();
        }
    });
    garde.start(20);
    f->FSismogrammes->OuvrirEnregistrements({vide});
    QVERIFY2(texte.contains(QStringLiteral("« <b>vide.sac »")), qPrintable(texte));
    QCOMPARE(format, Qt::PlainText);
}

// One record of another earthquake among good ones is refused alone, named; a catalogue of the main
// shock and its aftershocks places a record that does not say its event on the main shock (the last
// before the record starts), and says so.
void TestEnregistrementsFenetre::autreSeismeEtRepliques() {
    QFile original(Reference);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray octets = original.readAll();
    // Header word i as a big-endian float (the reference file's order).
    const auto ecrire = [](QByteArray& b, int i, float v) {
        const auto mot = std::bit_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            b[4 * i + k] = static_cast<char>((mot >> (24 - 8 * k)) & 0xFF);
    };
    QByteArray lendemain = octets;
    ecrire(lendemain, 7, -66.3334f - 86400.0f); // O: an earthquake the day before the record
    QByteArray sansSeisme = octets;
    for (const int i : {7, 35, 36, 38}) // O, EVLA, EVLO, EVDP
        ecrire(sansSeisme, i, -12345.0f);
    const QString autre = dossier.filePath(QStringLiteral("veille.sac"));
    const QString nu = dossier.filePath(QStringLiteral("tly sans séisme.sac"));
    for (const auto& [chemin, contenu] : {std::pair{autre, lendemain}, {nu, sansSeisme}}) {
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly) && fichier.write(contenu) == contenu.size());
    }
    const auto evenement = [](const char* id, const char* heure, const char* lat, const char* lon) {
        return QByteArray(R"(<event publicID="smi:essai/)") + id + R"("><origin publicID="smi:essai/o)" + id +
               R"("><time><value>)" + heure + R"(</value></time><latitude><value>)" + lat +
               R"(</value></latitude><longitude><value>)" + lon +
               R"(</value></longitude><depth><value>24400</value></depth></origin></event>)";
    };
    const QString catalogue = dossier.filePath(QStringLiteral("répliques.xml"));
    {
        QFile fichier(catalogue);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<q:quakeml xmlns="http://quakeml.org/xmlns/bed/1.2" xmlns:q="http://quakeml.org/xmlns/quakeml/1.2">
<eventParameters publicID="smi:essai">)" +
                      evenement("3", "2011-03-11T06:25:50Z", "38.0", "144.6") +
                      evenement("1", "2011-03-11T05:46:23.70Z", "38.3215", "142.3693") +
                      evenement("2", "2011-03-11T06:15:40Z", "36.2", "141.3") +
                      "</eventParameters></q:quakeml>\n");
    }
    outils::CaptureDialogues dialogues;
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    s->OuvrirEnregistrements({Reference, autre});
    const Releves& r = f->seance.Etat().releves;
    QCOMPARE(r.Enregistrements().size(), std::size_t(1));
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY2(dialogues.messages.front().contains(QStringLiteral("« veille.sac » : ")) &&
                 dialogues.messages.front().contains(QStringLiteral("24 h")) &&
                 !dialogues.messages.front().contains(QStringLiteral("II.TLY.BHZ.SAC")),
             qPrintable(dialogues.messages.front()));

    s->RetirerEnregistrementsClick();
    dialogues.messages.clear();
    s->OuvrirEnregistrements({nu, catalogue});
    QCOMPARE(r.Enregistrements().size(), std::size_t(1));
    QVERIFY2(std::abs(r.Enregistrements().front().distance - 30.0855) < 0.01,
             qPrintable(QString::number(r.Enregistrements().front().distance)));
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY2(dialogues.messages.front().contains(QStringLiteral("3 séismes")) &&
                 dialogues.messages.front().contains(QStringLiteral("2011-03-11 à 05:46:23 UTC")),
             qPrintable(dialogues.messages.front()));
}

// A lesson's record file replaced under the same name after the lesson was saved: on opening, the
// file is named and the pupil's pick is not given to what it now holds; a record of another
// earthquake is not placed on the lesson's.
void TestEnregistrementsFenetre::enregistrementChange_data() {
    QTest::addColumn<int>("mot"); // the header word changed, as a big-endian float
    QTest::addColumn<float>("valeur");
    QTest::addColumn<bool>("place");                                            // the record is still placed
    QTest::newRow("station déplacée") << 31 << 48.0f << true;                   // STLA
    QTest::newRow("séisme de la veille") << 7 << -66.3334f - 86400.0f << false; // O
}

void TestEnregistrementsFenetre::enregistrementChange() {
    QFETCH(int, mot);
    QFETCH(float, valeur);
    QFETCH(bool, place);
    QTemporaryDir lecon;
    const QString copie = lecon.filePath(QStringLiteral("tly.sac"));
    QVERIFY(QFile::copy(Reference, copie));
    QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
    const QString chemin = lecon.filePath(QStringLiteral("séance.sdvs"));
    {
        outils::CaptureDialogues dialogues;
        dialogues.fichier = chemin;
        TFSismogrammes* s = Montrer();
        QVERIFY(s);
        s->OuvrirEnregistrements({copie});
        QVERIFY(f->seance.Etat().AjouterPointeReelle(
            PointeReelle{"II.TLY.00.BHZ", s->Donnees().reels[0].distance, 368.0, "P"}));
        f->EnregistrerSeance->trigger();
        QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
    }
    {
        QFile fichier(copie);
        QVERIFY(fichier.open(QIODevice::ReadWrite));
        const auto bits = std::bit_cast<std::uint32_t>(valeur);
        QByteArray octets(4, '\0');
        for (int k = 0; k < 4; ++k)
            octets[k] = static_cast<char>((bits >> (24 - 8 * k)) & 0xFF);
        QVERIFY(fichier.seek(4 * mot) && fichier.write(octets) == 4);
    }
    f = std::make_unique<TMainForm>();
    outils::CaptureDialogues dialogues;
    f->OuvrirArguments({QStringLiteral("sondavel"), chemin});
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
    const Releves& r = f->seance.Etat().releves;
    QCOMPARE(r.Enregistrements().size(), std::size_t(place ? 1 : 0));
    QVERIFY(r.Pointes().empty());
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY2(dialogues.messages.front().contains(QStringLiteral("« tly.sac » a changé")),
             qPrintable(dialogues.messages.front()));
}

// A pick written in the file is an arrival of the record only when it lies within it: one after the
// record's end (the reference file notes P waves of later earthquakes) or before its start is said as
// such in the read-out, and drawn nowhere on the close-up even zoomed out there. The reference file
// with its picks replaced by one, T4 (header word 14, seconds from its reference time; the origin is
// 66.3334 s after it), labelled « PX » (KT4).
void TestEnregistrementsFenetre::pointesDuFichier_data() {
    QTest::addColumn<float>("t4");
    QTest::addColumn<QString>("ou"); // the read-out's words before the pick; empty: among the arrivals
    QTest::newRow("dans l'enregistrement") << 301.506f << QString();
    QTest::newRow("juste avant le dernier échantillon") << 634.15f << QString();
    QTest::newRow("après la fin de l'enregistrement")
        << 802.857f
        << QStringLiteral("Noté dans le fichier, après la fin de l'enregistrement (700,5\u00A0s) : ");
    QTest::newRow("avant le début de l'enregistrement")
        << -30.0f
        << QStringLiteral("Noté dans le fichier, avant le début de l'enregistrement (66,3\u00A0s) : ");
}

void TestEnregistrementsFenetre::pointesDuFichier() {
    QFETCH(float, t4);
    QFETCH(QString, ou);
    QFile original(Reference);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray octets = original.readAll();
    // Header word i as a big-endian float (the reference file's order).
    const auto ecrire = [&](int i, float v) {
        const auto mot = std::bit_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            octets[4 * i + k] = static_cast<char>((mot >> (24 - 8 * k)) & 0xFF);
    };
    for (const int i : {8, 10, 11, 12, 13}) // A, T0..T3
        ecrire(i, -12345.0f);
    ecrire(14, t4);
    octets.replace(488 + 8 * 4, 8, QByteArray("PX      ")); // KT4, after KT0 at byte 488
    const QString chemin = dossier.filePath(QStringLiteral("tly-pointe.sac"));
    {
        QFile copie(chemin);
        QVERIFY(copie.open(QIODevice::WriteOnly) && copie.write(octets) == octets.size());
    }
    outils::CaptureDialogues dialogues;
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    s->OuvrirEnregistrements({chemin});
    QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
    s->ChoisirEnregistrement(0);
    const TraceReelleSection& t = s->Donnees().reels.front();
    QCOMPARE(t.pointesFichier.size(), std::size_t(1));
    const double temps = t.pointesFichier.front().first;
    const QString pointe = QStringLiteral("PX à %1\u00A0s").arg(TexteNombre(temps, 1));
    const QString lecture = s->findChild<QLabel*>(QStringLiteral("LImpulsions"))->text();
    if (ou.isEmpty()) {
        QVERIFY2(lecture.contains(QStringLiteral("Noté dans le fichier : ") + pointe + QLatin1Char('.')),
                 qPrintable(lecture));
        QVERIFY2(!lecture.contains(QStringLiteral("Noté dans le fichier, ")), qPrintable(lecture));
    } else {
        QVERIFY2(lecture.contains(ou + pointe + QLatin1Char('.')), qPrintable(lecture));
        QVERIFY2(!lecture.contains(QStringLiteral("Noté dans le fichier : ")), qPrintable(lecture));
    }

    // The close-up zoomed to half a minute each side of the pick: its dotted line there (what the
    // picture loses without the pick) only when the pick is within the record.
    DonneesSection d = s->Donnees();
    d.zoomDebut = std::max(0.0, temps - 30);
    d.zoomFin = temps + 30;
    const RepereGrosPlan g = CadreGrosPlan(d, s->Repere());
    QImage avec, sans;
    DessinerGrosPlan(avec, g, d, s->TailleSection().width());
    d.reels.front().pointesFichier.clear();
    DessinerGrosPlan(sans, g, d, s->TailleSection().width());
    const int x = static_cast<int>(g.X(temps));
    int trait = 0;
    for (int y = LigneGrosPlan - 40; y < LigneGrosPlan + 40; ++y)
        for (int dx = -1; dx <= 1; ++dx)
            trait += avec.pixel(x + dx, y) != sans.pixel(x + dx, y) ? 1 : 0;
    QVERIFY2(ou.isEmpty() ? trait > 10 : trait == 0, qPrintable(QString::number(trait)));
}

// The close-up of a filtered record is the causally filtered trace, the section's the zero-phase one;
// it says where to point on it, and the filter menu says which filter runs where. Unfiltered, both
// are the record as recorded.
void TestEnregistrementsFenetre::grosPlanPourPointer() {
    outils::CaptureDialogues dialogues;
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    s->OuvrirEnregistrements({Reference});
    s->ChoisirEnregistrement(0);
    const auto lecture = [&] { return s->findChild<QLabel*>(QStringLiteral("LImpulsions"))->text(); };
    {
        const TraceReelleSection& t = s->Donnees().reels.front();
        QCOMPARE(t.echantillonsPointage, t.echantillons);
        QVERIFY2(lecture().contains(QStringLiteral(
                     "Dans le gros plan, trace brute : pointez le premier mouvement de l'onde")),
                 qPrintable(lecture()));
    }
    s->findChild<QAction*>(QStringLiteral("Filtre1"))->trigger();
    QCOMPARE(s->Filtre(), 1);
    const PreReglageFiltre& p = PreReglagesFiltre()[1];
    const TraceReelleSection& t = s->Donnees().reels.front();
    QVERIFY(t.echantillonsPointage && t.echantillons && t.echantillonsPointage != t.echantillons);
    // As the window shows them: less the mean, filtered.
    std::vector<float> centre =
        *f->seance.Etat().releves.Enregistrements().front().enregistrement.echantillons;
    const auto moyenne = static_cast<float>(MoyenneTrace(centre));
    for (float& v : centre)
        v -= moyenne;
    QVERIFY(*t.echantillonsPointage == FiltrerPasseBandeCausal(centre, t.pas, p.fBas, p.fHaut));
    QVERIFY(*t.echantillons == FiltrerPasseBande(centre, t.pas, p.fBas, p.fHaut));
    QVERIFY2(lecture().contains(QStringLiteral("filtre causal")) &&
                 lecture().contains(QStringLiteral("pointez son premier mouvement")),
             qPrintable(lecture()));
    QVERIFY(!s->findChild<QAction*>(QStringLiteral("FiltreSens"))->isEnabled());
    QVERIFY(s->findChild<QAction*>(QStringLiteral("FiltreSens"))->text().contains(QStringLiteral("causal")));
}

QTEST_MAIN(TestEnregistrementsFenetre)
#include "tst_enregistrements_fenetre.moc"
