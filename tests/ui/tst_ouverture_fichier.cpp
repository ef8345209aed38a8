// A model file opened from outside the program: named on the command line ("sondavel FICHIER.sdv",
// as the file manager starts it) or dropped on the main window. Either way it must do exactly what
// "Charger" does with the same file: same model, same trace, same messages. And lesson files
// (".sdvs"), saved and opened again by another run of the program.
#include "commun/capture_dialogues.h"
#include "core/modele/fichier_modele.h"
#include "ui/main/form_sondavel.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace sondavel;

namespace {

// What a load left behind: the messages shown and the model the window then traces.
struct Bilan {
    QStringList messages;
    QString nom;
    int modeleActif = 0;
    std::vector<int> temps;
};

enum class Chemin { Charger, Argument, Depot };

} // namespace

class TstOuvertureFichier : public QObject {
    Q_OBJECT

    QTemporaryDir dossier;

    void Ouvrir(Chemin chemin, const QString& fichier, Bilan& bilan) {
        auto f = std::make_unique<TMainForm>();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        outils::CaptureDialogues dialogues;
        dialogues.fichier = fichier;
        switch (chemin) {
        case Chemin::Charger:
            f->ChargerMod->trigger();
            break;
        case Chemin::Argument:
            f->OuvrirArguments({QStringLiteral("sondavel"), QStringLiteral("-x"), fichier});
            break;
        case Chemin::Depot: {
            QMimeData donnees;
            donnees.setUrls({QUrl::fromLocalFile(fichier)});
            QDragEnterEvent entree(QPoint(100, 100), Qt::CopyAction, &donnees, Qt::LeftButton,
                                   Qt::NoModifier);
            QApplication::sendEvent(f.get(), &entree);
            if (!entree.isAccepted())
                dialogues.messages << QStringLiteral("(dépôt refusé)");
            QDropEvent depot(QPointF(100, 100), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.get(), &depot);
            // The file is loaded once the drop is over.
            QTest::qWait(50);
            QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 20000);
            break;
        }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!f->AnalyseEnCours(), 60000);
        bilan.messages = dialogues.messages;
        bilan.nom = f->NomModeleActif();
        bilan.modeleActif = f->ModeleActif;
        if (f->TempsDisponibles)
            bilan.temps = f->TempsArrivee;
    }

private slots:
    void initTestCase() {
        QVERIFY(dossier.isValid());
        // A model file as "Sauvegarder" writes it: the usual model with a slower core.
        TMainForm f;
        VelocityProfile profil = f.Profils[0];
        for (int i = 150; i < NbEchantillons; ++i)
            profil[static_cast<std::size_t>(i)] *= 0.9;
        const auto octets = EncoderModele(profil);
        QFile fichier(dossier.filePath(QStringLiteral("noyau lent.sdv")));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(reinterpret_cast<const char*>(octets.data()), static_cast<qint64>(octets.size()));
        fichier.close();
        QDir(dossier.path()).mkdir(QStringLiteral("dossier.sdv"));
        QFile vide(dossier.filePath(QStringLiteral("vide.sdv")));
        QVERIFY(vide.open(QIODevice::WriteOnly));
    }

    void commeCharger_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("message");
        QTest::newRow("modèle") << QStringLiteral("noyau lent.sdv") << QStringLiteral("noyau lent.sdv")
                                << false;
        // 251 zeros: the program falls back to the usual model, silently.
        QTest::newRow("fichier vide")
            << QStringLiteral("vide.sdv") << QStringLiteral("modèle usuel") << false;
        QTest::newRow("dossier") << QStringLiteral("dossier.sdv") << QString() << true;
        QTest::newRow("fichier absent") << QStringLiteral("absent.sdv") << QString() << true;
    }

    // The command line and a drop give what "Charger" gives.
    void commeCharger() {
        QFETCH(QString, fichier);
        QFETCH(QString, nom);
        QFETCH(bool, message);
        const QString chemin = dossier.filePath(fichier);
        Bilan reference;
        Ouvrir(Chemin::Charger, chemin, reference);
        if (QTest::currentTestFailed())
            return;
        if (message) {
            QCOMPARE(reference.messages.size(), 1);
            QVERIFY(reference.messages.front().startsWith(
                QStringLiteral("Le modèle « %1 » n'a pas pu être lu :\r").arg(fichier)));
        } else {
            QVERIFY2(reference.messages.isEmpty(), qPrintable(reference.messages.join(u'\n')));
            QCOMPARE(reference.nom, nom);
            QVERIFY(!reference.temps.empty());
        }
        for (Chemin voie : {Chemin::Argument, Chemin::Depot}) {
            // A directory or a missing file cannot be dragged from a file manager's listing; a
            // drop of one is refused on entry, before any message.
            if (voie == Chemin::Depot && !QFileInfo(chemin).isFile())
                continue;
            Bilan bilan;
            Ouvrir(voie, chemin, bilan);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(bilan.messages, reference.messages);
            QCOMPARE(bilan.nom, reference.nom);
            QCOMPARE(bilan.modeleActif, reference.modeleActif);
            QVERIFY(bilan.temps == reference.temps);
        }
    }

    // What a drag may carry: one local ".sdv" or ".sdvs" file, nothing else.
    void depotAccepte_data() {
        QTest::addColumn<QList<QUrl>>("adresses");
        QTest::addColumn<bool>("accepte");
        const QUrl sdv = QUrl::fromLocalFile(QStringLiteral("/tmp/terre.sdv"));
        QTest::newRow(".sdv") << QList<QUrl>{sdv} << true;
        QTest::newRow(".SDV") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/TERRE.SDV"))} << true;
        QTest::newRow(".sdvs") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/lecon.sdvs"))} << true;
        QTest::newRow("deux fichiers") << QList<QUrl>{sdv, sdv} << false;
        QTest::newRow("image") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/terre.png"))} << false;
        QTest::newRow("adresse web") << QList<QUrl>{QUrl(QStringLiteral("https://exemple.invalid/terre.sdv"))}
                                     << false;
        QTest::newRow("rien") << QList<QUrl>{} << false;
    }

    void depotAccepte() {
        QFETCH(QList<QUrl>, adresses);
        QFETCH(bool, accepte);
        QMimeData donnees;
        donnees.setUrls(adresses);
        QCOMPARE(!FichierSondavelDepose(&donnees).isEmpty(), accepte);
    }

    // A lesson saved while an S model is being entered (iasp91 loaded in P before), then opened by
    // another run of the program, from the menu or the command line: the same models of both
    // waves, bit for bit, the same model in use and the same trace.
    void seanceRouverte() {
        const QString chemin = dossier.filePath(QStringLiteral("séance de Léa.sdvs"));
        Profils p;
        Profils sOnde;
        std::vector<int> temps;
        {
            outils::CaptureDialogues dialogues;
            dialogues.fichier = chemin;
            TMainForm f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.RefIasp91->trigger();
            f.OndesS->trigger();
            f.ScrollBar1->setValue(150);
            f.DefMod->trigger();
            QTest::mouseClick(f.graphe, Qt::LeftButton, {}, QPoint(112, 86));
            QTest::mouseClick(f.graphe, Qt::LeftButton, {}, QPoint(200, 60));
            f.EnregistrerSeance->trigger();
            QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
            QVERIFY(QFileInfo(chemin).isFile());
            f.BOKMod->click();
            QTRY_VERIFY_WITH_TIMEOUT(f.PretATracer, 20000);
            QCOMPARE(f.NbTraces, 301);
            p = f.seance.Etat().autre.profils;
            sOnde = f.Profils;
            temps = f.TempsArrivee;
        }
        for (Chemin voie : {Chemin::Charger, Chemin::Argument}) {
            outils::CaptureDialogues dialogues;
            dialogues.fichier = chemin;
            TMainForm f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            if (voie == Chemin::Charger)
                f.OuvrirSeance->trigger();
            else
                f.OuvrirArguments({QStringLiteral("sondavel"), chemin});
            QTRY_VERIFY_WITH_TIMEOUT(f.PretATracer, 20000);
            QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
            QCOMPARE(f.Onde, TypeOnde::S);
            QVERIFY(f.OndesS->isChecked());
            QCOMPARE(f.ModeleActif, 1);
            QCOMPARE(f.NbTraces, 301);
            QCOMPARE(f.ScrollBar1->value(), 150);
            QVERIFY(std::memcmp(&f.Profils, &sOnde, sizeof(Profils)) == 0);
            QVERIFY(std::memcmp(&f.seance.Etat().autre.profils, &p, sizeof(Profils)) == 0);
            QVERIFY(f.TempsArrivee == temps);
            QCOMPARE(f.NomModeleActif(), QStringLiteral("modèle entré"));
            f.OndesP->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(f.PretATracer, 20000);
            QCOMPARE(f.NomModeleActif(), QStringLiteral("iasp91"));
        }
    }

    // The record section goes with the lesson: its stations, and the arrivals picked on the traced
    // model, back on the seismograms once the opened lesson is traced again.
    void seanceAvecPointes() {
        const QString chemin = dossier.filePath(QStringLiteral("pointés.sdvs"));
        const Pointe pointe{62, 612.5, FamilleOnde::Aucune, "P ; premier"};
        {
            outils::CaptureDialogues dialogues;
            dialogues.fichier = chemin;
            TMainForm f;
            f.Modusu->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(f.PretATracer, 20000);
            QVERIFY(f.seance.Etat().AjouterStation(62));
            QVERIFY(f.seance.Etat().RetirerStation(90));
            QVERIFY(f.seance.Etat().AjouterPointe(pointe));
            f.EnregistrerSeance->trigger();
            QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
        }
        outils::CaptureDialogues dialogues;
        TMainForm f;
        f.OuvrirArguments({QStringLiteral("sondavel"), chemin});
        QTRY_VERIFY_WITH_TIMEOUT(f.PretATracer, 20000);
        QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
        const Seance& s = f.seance.Etat();
        QCOMPARE(f.ModeleActif, 0);
        QVERIFY(std::binary_search(s.stations.begin(), s.stations.end(), 62));
        QVERIFY(!std::binary_search(s.stations.begin(), s.stations.end(), 90));
        QCOMPARE(s.pointes, std::vector<Pointe>{pointe});
    }

    // A file that is not a lesson of this program is refused with its reason, and the lesson in
    // the window stays as it was.
    void seanceRefusee_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("raison");
        QTest::newRow("version future") << QByteArray("Sondavel séance\nversion=2\n")
                                        << QStringLiteral("version 2 de fichier de séance inconnue");
        QTest::newRow("modèle renommé")
            << QByteArray(2008, '\0') << QStringLiteral("ce n'est pas un fichier de séance Sondavel");
    }

    void seanceRefusee() {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, raison);
        const QString chemin = dossier.filePath(QStringLiteral("refus.sdvs"));
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(contenu);
        fichier.close();
        outils::CaptureDialogues dialogues;
        TMainForm f;
        const Profils avant = f.Profils;
        f.OuvrirArguments({QStringLiteral("sondavel"), chemin});
        QCOMPARE(dialogues.messages.size(), 1);
        QVERIFY2(dialogues.messages.front().startsWith(
                     QStringLiteral("La séance « refus.sdvs » n'a pas pu être ouverte :\r") + raison),
                 qPrintable(dialogues.messages.front()));
        QVERIFY(std::memcmp(&f.Profils, &avant, sizeof(Profils)) == 0);
        QCOMPARE(f.Onde, TypeOnde::P);
        QVERIFY(!f.TempsDisponibles);
    }

    // The command line in the window: the first file named is opened, the others are refused by
    // name before it; after "--", a name that starts with "-" is a file; before, an option the
    // program does not know.
    void ligneDeCommande_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("nom"); // the model then in use; empty: the one at start
        QTest::newRow("un second fichier")
            << QStringList{QStringLiteral("noyau lent.sdv"), QStringLiteral("b.sdv")}
            << QStringList{QStringLiteral("Un seul fichier à la fois : « b.sdv » n'a pas été ouvert.")}
            << QStringLiteral("noyau lent.sdv");
        QTest::newRow("deux de plus")
            << QStringList{QStringLiteral("noyau lent.sdv"), QStringLiteral("b.sdv"),
                           QStringLiteral("c.sdvs")}
            << QStringList{QStringLiteral(
                   "Un seul fichier à la fois : « b.sdv » et « c.sdvs » n'ont pas été ouverts.")}
            << QStringLiteral("noyau lent.sdv");
        QTest::newRow("après --, un nom qui commence par -")
            << QStringList{QStringLiteral("--"), QStringLiteral("-noyau.sdv")} << QStringList{}
            << QStringLiteral("-noyau.sdv");
        QTest::newRow("sans --, une option inconnue")
            << QStringList{QStringLiteral("-noyau.sdv")} << QStringList{} << QString();
    }

    void ligneDeCommande() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, messages);
        QFETCH(QString, nom);
        QVERIFY(QFile::copy(dossier.filePath(QStringLiteral("noyau lent.sdv")),
                            dossier.filePath(QStringLiteral("-noyau.sdv"))) ||
                QFileInfo::exists(dossier.filePath(QStringLiteral("-noyau.sdv"))));
        const QString ici = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dossier.path()));
        const auto revenir = qScopeGuard([&] { QDir::setCurrent(ici); });
        outils::CaptureDialogues dialogues;
        TMainForm f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QString auDebut = f.NomModeleActif();
        f.OuvrirArguments(QStringList{QStringLiteral("sondavel")} + arguments);
        QTRY_VERIFY_WITH_TIMEOUT(f.PretATracer, 20000);
        QCOMPARE(dialogues.messages, messages);
        QCOMPARE(f.NomModeleActif(), nom.isEmpty() ? auDebut : nom);
    }

    void aideEtVersion_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("debut");
        QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("Utilisation : sondavel ");
        QTest::newRow("-h et un fichier")
            << QStringLiteral("-h") << QStringLiteral("Utilisation : sondavel ");
        QTest::newRow("--version") << QStringLiteral("--version")
                                   << QStringLiteral("Sondavel " SONDAVEL_VERSION "\n");
    }

    // "sondavel --help" and "--version" print on the standard output and end at once with status 0,
    // without the window system: here no display could be reached, so a window would abort.
    void aideEtVersion() {
        QFETCH(QString, option);
        QFETCH(QString, debut);
        QProcess programme;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":999999"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        programme.setProcessEnvironment(env);
        programme.start(QStringLiteral(SONDAVEL_PROGRAMME),
                        {option, dossier.filePath(QStringLiteral("noyau lent.sdv"))});
        QVERIFY(programme.waitForFinished(60000));
        QString sortie = QString::fromUtf8(programme.readAllStandardOutput());
#ifdef Q_OS_WIN
        // Windows' standard output in text mode ends its lines with CR LF.
        sortie.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programme.exitCode(), 0);
        QVERIFY2(sortie.startsWith(debut), qPrintable(sortie));
        QVERIFY(programme.readAllStandardError().isEmpty());
    }

    // A model file opened while a trace runs stops the trace and is then loaded as at rest: a bad
    // one refused with the same message (and no trace left anywhere), a good one traced; the last
    // trace is then the file's model, as the globe shows it.
    void chargeEnCoursDeTrace_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<bool>("refuse");
        QTest::newRow("célérité négative") << QStringLiteral("négatif.sdv") << true;
        QTest::newRow("bon modèle") << QStringLiteral("noyau lent.sdv") << false;
    }

    void chargeEnCoursDeTrace() {
        QFETCH(QString, fichier);
        QFETCH(bool, refuse);
        if (!QFileInfo::exists(dossier.filePath(QStringLiteral("négatif.sdv")))) {
            VelocityProfile profil;
            profil.fill(8.0);
            profil[100] = -1.0;
            const auto octets = EncoderModele(profil);
            QFile f(dossier.filePath(QStringLiteral("négatif.sdv")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(reinterpret_cast<const char*>(octets.data()), static_cast<qint64>(octets.size()));
        }
        const QString chemin = dossier.filePath(fichier);
        outils::CaptureDialogues dialogues;
        TMainForm f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.VitTrace->setValue(1);
        f.ScrollBar1->setValue(1000);
        bool pendantLeTrace = false;
        bool ondesActives = true;
        QTimer guet;
        connect(&guet, &QTimer::timeout, &f, [&] {
            if (f.PretATracer || pendantLeTrace)
                return;
            pendantLeTrace = true;
            ondesActives = f.OndesS->isEnabled();
            f.OuvrirArguments({QStringLiteral("sondavel"), chemin});
        });
        guet.start(0);
        f.Modusu->trigger();
        guet.stop();
        QVERIFY(pendantLeTrace);
        // P or S is chosen between traces: the commands are off while one runs.
        QVERIFY(!ondesActives);
        QVERIFY(f.DernierBilan.interrompu);
        // The file is loaded once the trace has ended, and traced.
        QTRY_COMPARE_WITH_TIMEOUT(f.NomModeleActif(), fichier, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(f.PretATracer && !f.AnalyseEnCours(), 60000);
        QVERIFY(f.OndesS->isEnabled());
        if (refuse) {
            QCOMPARE(dialogues.messages.size(), 1);
            QVERIFY2(
                dialogues.messages.front().startsWith(QStringLiteral("Ce modèle ne peut pas être tracé")),
                qPrintable(dialogues.messages.front()));
            QVERIFY(!f.DernierTrace());
        } else {
            QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));
            QVERIFY(f.DernierTrace());
            QCOMPARE(QString::fromStdString(f.seance.Etat().dernier.nom), fichier);
            QVERIFY(std::memcmp(&f.seance.Etat().dernier.Profil(), &f.Profils[1], sizeof(VelocityProfile)) ==
                    0);
        }
    }
};

QTEST_MAIN(TstOuvertureFichier)
#include "tst_ouverture_fichier.moc"
