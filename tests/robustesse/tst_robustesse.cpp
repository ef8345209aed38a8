// Sondavel under bad input and faults, with the real windows offscreen: model files of every kind
// and name, a save onto a full disk, the page layout at its bounds, every command chosen in the
// middle of a trace or of a Moho animation, and quitting from the middle of them.
#include "commun/capture_dialogues.h"
#include "commun/imprimantes_fictives.h"
#include "commun/pixels.h"
#include "core/modele/fichier_modele.h"
#include "core/page/mise_en_page.h"
#include "ui/common/arret.h"
#include "ui/info/app.h"
#include "ui/info/info.h"
#include "ui/main/form_sondavel.h"
#include "ui/moho/moho.h"
#include "ui/output/gestion_impression.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#ifdef Q_OS_UNIX
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace sondavel;

namespace {

QByteArray Doubles(std::initializer_list<double> valeurs, int repetitions) {
    QByteArray o;
    for (int i = 0; i < repetitions; ++i)
        for (double v : valeurs)
            o.append(reinterpret_cast<const char*>(&v), sizeof v);
    return o;
}

QByteArray Profil(const VelocityProfile& p) {
    const auto o = EncoderModele(p);
    return QByteArray(reinterpret_cast<const char*>(o.data()), static_cast<qsizetype>(o.size()));
}

// The program still traces the usual model and finds its shadow zone.
void VerifierTraceUsuel(TMainForm& f) {
    f.TempsDisponibles = false;
    f.Modusu->trigger();
    QVERIFY(f.PretATracer);
    QVERIFY(f.ScrollBar1->isEnabled());
    QVERIFY(f.TempsDisponibles);
    QVERIFY(outils::CompterCouleur(f.globe->Bitmap(), CouleurRais) > 5000);
    for (int d = 105; d <= 125; ++d)
        QCOMPARE(f.TempsArrivee[d], -1);
    const auto atteint = [&](int de, int a) {
        for (int d = de; d <= a; ++d)
            if (f.TempsArrivee[d] > 0)
                return true;
        return false;
    };
    QVERIFY(atteint(55, 75));
    QVERIFY(atteint(150, 170));
}

// What goes to stderr through Qt: everything but the offscreen platform's notices that it cannot
// hint window sizes or raise a window.
QStringList& Sorties() {
    static QStringList s;
    return s;
}
QtMessageHandler& GestionnairePrecedent() {
    static QtMessageHandler g = nullptr;
    return g;
}
void Capturer(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
    if (!message.startsWith(QStringLiteral("This plugin does not support")))
        Sorties() << message;
    if (GestionnairePrecedent())
        GestionnairePrecedent()(type, contexte, message);
}

// Runs `action` once, at the n-th pass through the event loop where `pendant` holds.
void Pendant(QObject* contexte, const std::function<bool()>& pendant, int n,
             const std::function<void()>& action) {
    auto* minuteur = new QTimer(contexte);
    minuteur->setInterval(0);
    auto compte = std::make_shared<int>(0);
    QObject::connect(minuteur, &QTimer::timeout, minuteur, [=] {
        if (pendant() && ++*compte == n) {
            minuteur->stop();
            minuteur->deleteLater();
            action();
        }
    });
    minuteur->start();
}

// Rejects the next modal dialog as soon as it is up.
void RepondreAuDialogue(bool* vu) {
    auto* minuteur = new QTimer(qApp);
    minuteur->setInterval(0);
    QObject::connect(minuteur, &QTimer::timeout, minuteur, [=] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            minuteur->stop();
            minuteur->deleteLater();
            *vu = true;
            d->reject();
        }
    });
    minuteur->start();
}

// Posts `action` at the n-th repaint of a control while `pendant` holds: the trace repaints the
// globe from inside its handler, whatever the event that started it (timers do not fire inside a
// handler that a posted event started).
class AuRepeint : public QObject {
public:
    AuRepeint(QWidget* controle, std::function<bool()> pendant, int n, std::function<void()> action)
        : QObject(controle), pendant_(std::move(pendant)), n_(n), action_(std::move(action)) {
        controle->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && action_ && pendant_() && ++compte_ == n_) {
            // Acted on at the trace's next event processing, as a user's command would be.
            QMetaObject::invokeMethod(this, std::move(action_), Qt::QueuedConnection);
            action_ = nullptr;
        }
        return false;
    }

private:
    std::function<bool()> pendant_;
    int n_;
    int compte_ = 0;
    std::function<void()> action_;
};

enum class Sorte { Contenu, Dossier, Absent, ParentFichier, LienCasse, Fifo, Disparu };

} // namespace

Q_DECLARE_METATYPE(Sorte)

class TstRobustesse : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> f;
    std::unique_ptr<QTemporaryDir> dossier;
    std::optional<outils::ImprimantesFictives> imprimantes;

    // The printer list stays replaced until cleanup(): the layout window reads it when it is
    // first needed.
    void Nouvelle(bool imprimante = false) {
        imprimantes.emplace(imprimante ? QStringList{QStringLiteral("Salle 12")} : QStringList{},
                            imprimante ? 0 : -1);
        f = std::make_unique<TMainForm>();
        f->VitTrace->setValue(1000); // traces in a few repaints, except where a test slows them
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }
    QPushButton* MohoBouton(const char* nom) const {
        return f->FMoho->findChild<QPushButton*>(QString::fromLatin1(nom));
    }
    QString Chemin(const QString& nom) const { return dossier->filePath(nom); }

private slots:
    void init() {
        dossier = std::make_unique<QTemporaryDir>();
        Nouvelle();
    }
    void cleanup() {
        f.reset();
        imprimantes.reset();
        dossier.reset();
        AnnulerFinDuProgramme();
    }

    void fichiersModele_data();
    void fichiersModele();
    void nomsDeFichiers_data();
    void nomsDeFichiers();
    void disquePlein();
    void nomTropLong();
    void miseEnPageAuxBornes();
    void commandesPendantUnTrace_data();
    void commandesPendantUnTrace();
    void commandesPendantUneAnimation_data();
    void commandesPendantUneAnimation();
    void quitter_data();
    void quitter();
};

void TstRobustesse::fichiersModele_data() {
    QTest::addColumn<Sorte>("sorte");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("message"); // part of the expected message; empty: no message
    QTest::addColumn<bool>("trace");      // the loaded model was traced
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QString refus = QStringLiteral("Ce modèle ne peut pas être tracé");
    const QString illisible = QStringLiteral("n'a pas pu être lu");
    QTest::newRow("vide: repli sur le modèle usuel") << Sorte::Contenu << QByteArray() << QString() << true;
    QTest::newRow("1000 octets") << Sorte::Contenu << Doubles({7.0}, 125) << QString() << true;
    QTest::newRow("2007 octets") << Sorte::Contenu << Doubles({7.0}, 250) + QByteArray(7, '\x7F') << QString()
                                 << true;
    QTest::newRow("2009 octets") << Sorte::Contenu << Doubles({7.0}, 251) + QByteArray(1, '\x01') << QString()
                                 << true;
    QTest::newRow("tout NaN") << Sorte::Contenu << Doubles({nan}, 251) << refus << false;
    QTest::newRow("+infini") << Sorte::Contenu << Doubles({inf}, 251) << refus << false;
    QTest::newRow("-infini") << Sorte::Contenu << Doubles({-inf}, 251) << refus << false;
    QTest::newRow("négatif") << Sorte::Contenu << Doubles({-6.0}, 251) << refus << false;
    QTest::newRow("un zéro au milieu")
        << Sorte::Contenu << Doubles({8.0}, 120) + Doubles({0.0}, 1) + Doubles({8.0}, 130)
        << QStringLiteral("à 3057") << false;
    // Finite and positive: traced, every ray given up at once (its step has no meaning), and the
    // user told so.
    const QString perdus = QStringLiteral("Aucun des 201 rais n'a pu être suivi jusqu'à la surface");
    QTest::newRow("1e308") << Sorte::Contenu << Doubles({1e308}, 251) << perdus << true;
    // Rays that a step does not move: given up at once, and the user told so.
    QTest::newRow("dénormaux") << Sorte::Contenu << Doubles({4.9e-324}, 251) << perdus << true;
    QTest::newRow("un dossier") << Sorte::Dossier << QByteArray() << QStringLiteral("c'est un dossier")
                                << false;
    // The reasons in French, whatever the language of the system's messages.
    const QString introuvable = illisible + QStringLiteral(" :\rfichier ou dossier introuvable");
    QTest::newRow("fichier absent") << Sorte::Absent << QByteArray() << introuvable << false;
#ifdef Q_OS_WIN
    const QString parentFichier = QStringLiteral("une partie du chemin n'existe pas");
#else
    const QString parentFichier = QStringLiteral("une partie du chemin n'est pas un dossier");
#endif
    QTest::newRow("dossier parent qui est un fichier")
        << Sorte::ParentFichier << QByteArray() << illisible + QStringLiteral(" :\r") + parentFichier
        << false;
    QTest::newRow("lien vers un fichier disparu") << Sorte::LienCasse << QByteArray() << introuvable << false;
    QTest::newRow("tube nommé sans écrivain") << Sorte::Fifo << QByteArray() << illisible << false;
    QTest::newRow("effacé entre le dialogue et la lecture")
        << Sorte::Disparu << Doubles({7.0}, 251) << introuvable << false;
}

void TstRobustesse::fichiersModele() {
    QFETCH(Sorte, sorte);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, message);
    QFETCH(bool, trace);
    outils::CaptureDialogues seams;
    QString chemin = Chemin(QStringLiteral("m.sdv"));
    switch (sorte) {
    case Sorte::Contenu:
    case Sorte::Disparu: {
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        QCOMPARE(fichier.write(contenu), contenu.size());
        break;
    }
    case Sorte::Dossier:
        QVERIFY(QDir(dossier->path()).mkdir(QStringLiteral("m.sdv")));
        break;
    case Sorte::Absent:
        break;
    case Sorte::ParentFichier: {
        QFile fichier(Chemin(QStringLiteral("pas_un_dossier")));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        chemin = Chemin(QStringLiteral("pas_un_dossier/m.sdv"));
        break;
    }
#ifdef Q_OS_UNIX
    case Sorte::LienCasse:
        QVERIFY(QFile::link(Chemin(QStringLiteral("parti.sdv")), chemin));
        break;
    case Sorte::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
        break;
#else
    case Sorte::LienCasse:
    case Sorte::Fifo:
        QSKIP("symbolic links and named pipes are files of Unix systems");
#endif
    }
    if (sorte == Sorte::Disparu)
        seams.pendantDialogue = [chemin] { QFile::remove(chemin); }; // gone before it is read
    seams.fichier = chemin;
    f->ModeleActif = 0;
    const VelocityProfile avant = f->Profils[1];

    f->ChargerMod->trigger();

    if (message.isEmpty()) {
        QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(u'\n')));
        // Read as the file says, sample after sample.
        const VelocityProfile lu = DecoderModele(reinterpret_cast<const unsigned char*>(contenu.constData()),
                                                 static_cast<std::size_t>(contenu.size()));
        QVERIFY(std::memcmp(lu.data(), f->Profils[1].data(), sizeof lu) == 0);
    } else {
        QCOMPARE(seams.messages.size(), 1);
        QVERIFY2(seams.messages[0].contains(message), qPrintable(seams.messages[0]));
        if (sorte != Sorte::Contenu) {
            // Nothing read: the entered model and the choice are as they were.
            QVERIFY(seams.messages[0].contains(QStringLiteral("« m.sdv »")));
            QVERIFY(std::memcmp(avant.data(), f->Profils[1].data(), sizeof avant) == 0);
            QCOMPARE(f->ModeleActif, 0);
        }
    }
    QCOMPARE(f->TempsDisponibles, trace);
    QVERIFY(f->PretATracer);
    QVERIFY(f->ScrollBar1->isEnabled());
    VerifierTraceUsuel(*f);
}

// A name longer than the file system takes: said in French.
void TstRobustesse::nomTropLong() {
#ifdef Q_OS_WIN
    QSKIP("Windows refuses a path of more than 260 characters before it looks at the name");
#endif
    outils::CaptureDialogues seams;
    seams.fichier = Chemin(QString(300, u'n') + QStringLiteral(".sdv"));
    f->SauveMod->trigger();
    QCOMPARE(seams.messages.size(), 1);
    QVERIFY2(seams.messages[0].endsWith(QStringLiteral(" :\rnom de fichier trop long")),
             qPrintable(seams.messages[0]));
    f->ChargerMod->trigger();
    QCOMPARE(seams.messages.size(), 2);
    QVERIFY2(seams.messages[1].endsWith(QStringLiteral(" :\rnom de fichier trop long")),
             qPrintable(seams.messages[1]));
}

void TstRobustesse::nomsDeFichiers_data() {
    QTest::addColumn<QByteArray>("nom"); // as the file system holds it
    QTest::newRow("espaces") << QByteArray("mon modèle  à moi .sdv");
    QTest::newRow("accents") << QByteArray("Modèle éèàçù ÉÀ.sdv");
    QTest::newRow("octets hors UTF-8") << QByteArray("mod\xE8le \xFF\xFE.sdv");
#ifndef Q_OS_WIN // where a whole path stops at 260 characters
    QTest::newRow("nom de 255 octets") << QByteArray(251, 'n') + ".sdv";
#endif
    QTest::newRow("chemin au-delà de PATH_MAX") << QByteArray();
}

// Saved then loaded back bit for bit; a name the system cannot take (or Qt cannot spell back)
// gives one message naming the file, and loses nothing.
void TstRobustesse::nomsDeFichiers() {
    QFETCH(QByteArray, nom);
    outils::CaptureDialogues seams;
    QString chemin;
    if (nom.isEmpty()) {
        QString long_ = dossier->path();
        while (long_.size() <= PATH_MAX)
            long_ += u'/' + QString(200, u'd');
        chemin = long_ + QStringLiteral("/m.sdv");
    } else {
        chemin = QFile::decodeName(QFile::encodeName(dossier->path()) + '/' + nom);
    }
    // A name that does not come back to the same bytes cannot be found again through Qt.
    const bool lisible = !nom.isEmpty() && QFile::encodeName(chemin).endsWith(nom);

    seams.fichier = chemin;
    f->ModeleActif = 0;
    f->SauveMod->trigger();
    if (lisible) {
        QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(u'\n')));
        f->ChargerMod->trigger();
        QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(u'\n')));
        QVERIFY(std::memcmp(f->Profils[0].data(), f->Profils[1].data(), sizeof f->Profils[0]) == 0);
        QCOMPARE(f->ModeleActif, 1);
        QVERIFY(f->TempsDisponibles);
    } else {
        const VelocityProfile avant = f->Profils[1];
        if (!nom.isEmpty()) {
            // Made with the raw bytes, as a file from another system would be.
            const QByteArray brut = QFile::encodeName(dossier->path()) + '/' + nom;
            const int fd = ::open(brut.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            const QByteArray octets = Profil(f->Profils[0]);
            QCOMPARE(::write(fd, octets.constData(), octets.size()), octets.size());
            ::close(fd);
            // What was saved under the name as Qt spells it goes: only the raw name is left.
            QVERIFY(QFile::remove(chemin));
            f->ChargerMod->trigger();
            QVERIFY(::unlink(brut.constData()) == 0); // Qt could not remove it with the folder
            QCOMPARE(seams.messages.size(), 1);
            QVERIFY(seams.messages.last().contains(QStringLiteral("n'a pas pu être lu")));
            QVERIFY(std::memcmp(avant.data(), f->Profils[1].data(), sizeof avant) == 0);
            VerifierTraceUsuel(*f);
            return;
        } else {
            QCOMPARE(seams.messages.size(), 1);
            QVERIFY(seams.messages[0].contains(QStringLiteral("n'a pas pu être enregistré")));
        }
        f->ChargerMod->trigger();
        QCOMPARE(seams.messages.size(), nom.isEmpty() ? 2 : 1);
        QVERIFY(seams.messages.last().contains(QStringLiteral("n'a pas pu être lu")));
        QVERIFY(seams.messages.last().contains(QFileInfo(chemin).fileName()));
        QVERIFY(std::memcmp(avant.data(), f->Profils[1].data(), sizeof avant) == 0);
    }
    VerifierTraceUsuel(*f);
}

// Saving onto a full disk (a small tmpfs): the old file stays as it was and the failure is told.
void TstRobustesse::disquePlein() {
#ifndef Q_OS_LINUX
    QSKIP("a small disk is made with a Linux tmpfs");
#else
    const QString point = Chemin(QStringLiteral("petit"));
    QVERIFY(QDir().mkpath(point));
    const QByteArray p = QFile::encodeName(point);
    if (::mount("tmpfs", p.constData(), "tmpfs", 0, "size=16k") != 0)
        QSKIP(qPrintable(
            QStringLiteral("pas de tmpfs ici (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)))));
    struct Demonter {
        QByteArray p;
        ~Demonter() { ::umount2(p.constData(), MNT_DETACH); }
    } demonter{p};

    outils::CaptureDialogues seams;
    const QString chemin = point + QStringLiteral("/modele.sdv");
    f->ModeleActif = 0;
    seams.fichier = chemin;
    f->SauveMod->trigger();
    QVERIFY(seams.messages.isEmpty());
    QFile ancien(chemin);
    QVERIFY(ancien.open(QIODevice::ReadOnly));
    const QByteArray octetsAvant = ancien.readAll();
    ancien.close();
    QCOMPARE(octetsAvant, Profil(f->Profils[0]));
    // Fill what is left.
    QFile plein(point + QStringLiteral("/remplissage"));
    QVERIFY(plein.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray bloc(512, 'x');
    while (plein.write(bloc) == bloc.size()) {
    }
    plein.close();

    f->ModeleActif = 1; // another model onto the same name
    f->SauveMod->trigger();
    QCOMPARE(seams.messages.size(), 1);
    QVERIFY2(seams.messages[0].startsWith(
                 QStringLiteral("Le modèle n'a pas pu être enregistré dans « modele.sdv » :")),
             qPrintable(seams.messages[0]));
    QVERIFY2(seams.messages[0].endsWith(QStringLiteral("\rdisque plein")), qPrintable(seams.messages[0]));
    QVERIFY(ancien.open(QIODevice::ReadOnly));
    QCOMPARE(ancien.readAll(), octetsAvant);
    ancien.close();
    // No temporary file left behind.
    QCOMPARE(QDir(point).entryList(QDir::Files | QDir::Hidden).size(), 2);
#endif
}

// Every combination of the window's bounds (rows and columns 1 and 10, gap 0 and 200, margins 0
// and 100, A4 and A3 both ways, proportions 0.01 to 100): refused, or copies that fit the page.
void TstRobustesse::miseEnPageAuxBornes() {
    int acceptees = 0, refusees = 0;
    for (int format = 0; format < 4; ++format)
        for (int lignes : {1, 10})
            for (int colonnes : {1, 10})
                for (int espace : {0, 1, 199, 200})
                    for (int marge : {0, 100})
                        for (double p : {0.01, 0.1, 1.0, 1.04, 10.0, 100.0}) {
                            EtatMiseEnPage e;
                            e.LargeurPageMm = (format & 1) ? 297 : 210;
                            e.HauteurPageMm = (format & 1) ? 420 : 297;
                            if (format & 2)
                                std::swap(e.LargeurPageMm, e.HauteurPageMm);
                            e.NbLignes = lignes;
                            e.NbColonnes = colonnes;
                            e.EspaceMm = espace;
                            e.MargeGaucheMm = e.MargeDroiteMm = e.MargeHautMm = e.MargeBasMm = marge;
                            e.Proportion = p;
                            const ResultatMiseEnPage r = CalculerMiseEnPage(e);
                            const QString cas = QStringLiteral("%1x%2 mm, %3x%4, espace %5, marges %6, p %7")
                                                    .arg(e.LargeurPageMm)
                                                    .arg(e.HauteurPageMm)
                                                    .arg(lignes)
                                                    .arg(colonnes)
                                                    .arg(espace)
                                                    .arg(marge)
                                                    .arg(p);
                            if (r.avertissement) {
                                ++refusees;
                                continue;
                            }
                            ++acceptees;
                            const EtatMiseEnPage& s = r.etat;
                            QVERIFY2(s.LargeurImageMm >= 5 && s.HauteurImageMm >= 5, qPrintable(cas));
                            QVERIFY2(s.MargeGaucheMm + s.MargeDroiteMm + colonnes * s.LargeurImageMm +
                                             (colonnes - 1) * espace <=
                                         s.LargeurPageMm,
                                     qPrintable(cas));
                            QVERIFY2(s.MargeHautMm + s.MargeBasMm + lignes * s.HauteurImageMm +
                                             (lignes - 1) * espace <=
                                         s.HauteurPageMm,
                                     qPrintable(cas));
                            // The copies keep the picture's proportions to the millimetre.
                            QVERIFY2(std::fabs(s.HauteurImageMm - s.LargeurImageMm * p) <= std::max(1.0, p),
                                     qPrintable(cas));
                            QCOMPARE(r.tailleImage, std::to_string(s.LargeurImageMm) + " x " +
                                                        std::to_string(s.HauteurImageMm));
                            ReglagesImpression g;
                            g.LargeurPageMm = s.LargeurPageMm;
                            g.LargeurImageMm = s.LargeurImageMm;
                            g.HauteurImageMm = s.HauteurImageMm;
                            g.EspaceMm = espace;
                            g.MargeHautMm = s.MargeHautMm;
                            g.MargeGaucheMm = s.MargeGaucheMm;
                            g.NbLignes = lignes;
                            g.NbColonnes = colonnes;
                            const PlanImpression plan = CalculerImpression(g, 9583);
                            QCOMPARE(int(plan.rectangles.size()), lignes * colonnes);
                            const RectanglePixels& dernier = plan.rectangles.back();
                            QVERIFY2(dernier.gauche + dernier.largeur <= 9583 + colonnes, qPrintable(cas));
                        }
    // Both outcomes happen at the bounds.
    QVERIFY(acceptees > 0);
    QVERIFY(refusees > 0);
}

namespace {
using Commande = std::function<void(TMainForm&, QStringList& messages)>;
}

void TstRobustesse::commandesPendantUnTrace_data() {
    QTest::addColumn<QString>("commande");
    for (const char* c :
         {"Rais", "BRetracer", "Modusu", "ModUti", "DefMod et clics", "ChargerMod", "ChargerMod NaN",
          "SauveMod", "Copier", "Imprimer sans imprimante", "Imprimer (annulé)", "Informations", "Aproposde",
          "Detail et OK Moho", "legraphe", "Cercle", "Quitter"})
        QTest::newRow(c) << QString::fromUtf8(c);
}

// A command chosen while the rays are being traced (from the trace's own event processing): the
// trace goes on or ends cleanly, a second one never starts inside it, and the program is as
// usable as before. A command that loads or chooses another model stops the trace and is carried
// out once it has ended, as at rest.
void TstRobustesse::commandesPendantUnTrace() {
    QFETCH(QString, commande);
    const bool imprimante = commande == QStringLiteral("Imprimer (annulé)");
    if (imprimante)
        Nouvelle(true);
    auto* info = new TFormInfo(f.get());
    auto* aPropos = new TAPropos(f.get());
    f->setFenetresInfo(info, aPropos);
    outils::CaptureDialogues seams;
    QFile modele(Chemin(QStringLiteral("huit.sdv")));
    QVERIFY(modele.open(QIODevice::WriteOnly));
    const bool nan = commande == QStringLiteral("ChargerMod NaN");
    modele.write(Doubles({nan ? std::numeric_limits<double>::quiet_NaN() : 8.0}, 251));
    modele.close();
    seams.fichier =
        commande == QStringLiteral("SauveMod") ? Chemin(QStringLiteral("sauve.sdv")) : modele.fileName();

    f->VitTrace->setValue(1); // a repaint every 20 rays
    bool faite = false, encoreEnCours = false, dialogue = false;
    Pendant(
        f.get(), [&] { return !f->PretATracer; }, 3,
        [&] {
            if (commande == QStringLiteral("Rais"))
                f->Rais->trigger();
            else if (commande == QStringLiteral("BRetracer"))
                f->BRetracerClick();
            else if (commande == QStringLiteral("Modusu"))
                f->Modusu->trigger();
            else if (commande == QStringLiteral("ModUti"))
                f->ModUti->trigger();
            else if (commande == QStringLiteral("DefMod et clics")) {
                f->DefMod->trigger();
                QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(129, 30));
                QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(200, 150));
                QTest::mouseClick(f->BOKMod, Qt::LeftButton);
            } else if (commande.startsWith(QStringLiteral("ChargerMod")))
                f->ChargerMod->trigger();
            else if (commande == QStringLiteral("SauveMod"))
                f->SauveMod->trigger();
            else if (commande == QStringLiteral("Copier"))
                f->Copier->trigger();
            else if (commande.startsWith(QStringLiteral("Imprimer"))) {
                if (imprimante)
                    RepondreAuDialogue(&dialogue);
                f->ImprimerClick();
            } else if (commande == QStringLiteral("Informations"))
                f->Informations->trigger();
            else if (commande == QStringLiteral("Aproposde"))
                f->Aproposde->trigger();
            else if (commande == QStringLiteral("Detail et OK Moho")) {
                f->Detail->trigger();
                f->FMoho->findChild<QSpinBox*>(QStringLiteral("VitTrace"))->setValue(100);
                QTest::mouseClick(MohoBouton("OK"), Qt::LeftButton);
            } else if (commande == QStringLiteral("legraphe"))
                f->legraphe->trigger();
            else if (commande == QStringLiteral("Cercle")) {
                f->Cercle->trigger();
                f->globeMouseMove(Qt::LeftButton, {}, 365, 250);
            } else if (commande == QStringLiteral("Quitter"))
                f->Quitter->trigger();
            // Any trace the command asked for was refused: the same trace is still under way.
            encoreEnCours = !f->PretATracer;
            faite = true;
        });
    f->RaisClick();
    QVERIFY(faite);
    QVERIFY(encoreEnCours);
    QVERIFY(f->PretATracer);
    QVERIFY(f->ScrollBar1->isEnabled());
    QVERIFY(!f->FMoho->AnimationEnCours());

    if (commande == QStringLiteral("Quitter")) {
        QVERIFY(f->DernierBilan.interrompu);
        QVERIFY(!f->TempsDisponibles);
        QVERIFY(!f->isVisible());
        return;
    }
    const bool changeDeModele = commande == QStringLiteral("Modusu") ||
                                commande == QStringLiteral("ModUti") ||
                                commande.startsWith(QStringLiteral("ChargerMod"));
    if (changeDeModele) {
        QVERIFY(f->DernierBilan.interrompu);
        // Then the command, as at rest: its own trace runs to its end (or is refused).
        QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer && (!f->DernierBilan.interrompu || !seams.messages.isEmpty()),
                                 60000);
    }
    if (!nan) {
        QVERIFY(!f->DernierBilan.interrompu);
        QCOMPARE(f->DernierBilan.arrives + f->DernierBilan.perdus, f->NbTraces);
        QVERIFY(f->TempsDisponibles);
    }
    if (commande == QStringLiteral("Imprimer sans imprimante"))
        QCOMPARE(seams.messages, QStringList{QStringLiteral("Pas d'imprimante disponible")});
    else if (nan) {
        // The file was loaded once the trace had stopped, and refused as at rest: no ray of it,
        // no trace left.
        QCOMPARE(seams.messages.size(), 1);
        QVERIFY2(seams.messages[0].startsWith(QStringLiteral("Ce modèle ne peut pas être tracé")),
                 qPrintable(seams.messages[0]));
        QVERIFY(!f->DernierTrace());
        QVERIFY(std::isnan(f->Profils[1][100]));
    } else
        QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(u'\n')));
    if (imprimante)
        QVERIFY(dialogue);
    if (commande == QStringLiteral("ChargerMod"))
        QCOMPARE(f->Profils[1][250], 8.0);
    if (commande == QStringLiteral("SauveMod"))
        QVERIFY(QFileInfo(seams.fichier).size() == 2008);
    if (commande == QStringLiteral("Informations"))
        QVERIFY(info->isVisible());
    if (commande == QStringLiteral("Detail et OK Moho")) {
        QVERIFY(f->FMoho->isVisible());
        QVERIFY(f->FMoho->PasDerniereAnimation() > 800 * 22);
    }
    VerifierTraceUsuel(*f);
}

void TstRobustesse::commandesPendantUneAnimation_data() {
    QTest::addColumn<QString>("commande");
    for (const char* c : {"OK Moho", "Arrêt puis OK", "Rais", "ModUti", "ChargerMod", "Copier Moho",
                          "Information Moho", "Fermer Moho", "Quitter"})
        QTest::newRow(c) << QString::fromUtf8(c);
}

// A command chosen while the Moho window animates its waves.
void TstRobustesse::commandesPendantUneAnimation() {
    QFETCH(QString, commande);
    auto* info = new TFormInfo(f.get());
    f->setFenetresInfo(info, new TAPropos(f.get()));
    outils::CaptureDialogues seams;
    QFile modele(Chemin(QStringLiteral("huit.sdv")));
    QVERIFY(modele.open(QIODevice::WriteOnly));
    modele.write(Doubles({8.0}, 251));
    modele.close();
    seams.fichier = modele.fileName();

    f->Detail->trigger();
    f->FMoho->findChild<QSpinBox*>(QStringLiteral("VitTrace"))->setValue(20);
    QTest::mouseClick(MohoBouton("OK"), Qt::LeftButton);
    const long complete = f->FMoho->PasDerniereAnimation();
    QVERIFY(complete > 800 * 22);

    bool faite = false, okPendant = true;
    Pendant(
        f.get(), [&] { return f->FMoho->AnimationEnCours(); }, 3,
        [&] {
            okPendant = MohoBouton("OK")->isEnabled();
            if (commande == QStringLiteral("OK Moho"))
                QTest::mouseClick(MohoBouton("OK"), Qt::LeftButton);
            else if (commande == QStringLiteral("Arrêt puis OK")) {
                QTest::mouseClick(MohoBouton("Stop"), Qt::LeftButton);
                QTest::mouseClick(MohoBouton("OK"), Qt::LeftButton);
            } else if (commande == QStringLiteral("Rais"))
                f->Rais->trigger();
            else if (commande == QStringLiteral("ModUti"))
                f->ModUti->trigger();
            else if (commande == QStringLiteral("ChargerMod"))
                f->ChargerMod->trigger();
            else if (commande == QStringLiteral("Copier Moho"))
                f->FMoho->CopierClick();
            else if (commande == QStringLiteral("Information Moho"))
                f->FMoho->MInfoClick();
            else if (commande == QStringLiteral("Fermer Moho"))
                f->FMoho->FermerClick();
            else if (commande == QStringLiteral("Quitter"))
                f->Quitter->trigger();
            faite = true;
        });
    QTest::mouseClick(MohoBouton("OK"), Qt::LeftButton);
    QVERIFY(faite);
    QVERIFY(!okPendant);
    QVERIFY(!f->FMoho->AnimationEnCours());
    QVERIFY(MohoBouton("OK")->isEnabled());
    QVERIFY(MohoBouton("Stop")->isHidden());
    QVERIFY(f->PretATracer);
    QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(u'\n')));
    const long pas = f->FMoho->PasDerniereAnimation();
    if (commande == QStringLiteral("Quitter")) {
        QVERIFY(pas < complete);
        QVERIFY(!f->isVisible());
        return;
    }
    if (commande == QStringLiteral("Arrêt puis OK") || commande == QStringLiteral("Fermer Moho"))
        QVERIFY(pas < complete);
    else
        QCOMPARE(pas, complete); // OK during the animation was ignored; the other commands waited
    if (commande == QStringLiteral("Rais") || commande == QStringLiteral("ModUti") ||
        commande == QStringLiteral("ChargerMod"))
        QVERIFY(f->TempsDisponibles);
    if (commande == QStringLiteral("Information Moho"))
        QVERIFY(info->isVisible());
    // Both windows work as before.
    f->FMoho->show();
    QTest::mouseClick(MohoBouton("OK"), Qt::LeftButton);
    QCOMPARE(f->FMoho->PasDerniereAnimation(), complete);
    VerifierTraceUsuel(*f);
}

void TstRobustesse::quitter_data() {
    QTest::addColumn<QString>("pendant");
    QTest::addColumn<bool>("parLaCommande"); // "Quitter", or the window closed
    for (const char* p : {"un tracé", "une animation", "la mise en page"}) {
        QTest::newRow(qPrintable(QStringLiteral("Quitter pendant %1").arg(QString::fromUtf8(p))))
            << QString::fromUtf8(p) << true;
        QTest::newRow(qPrintable(QStringLiteral("fermer pendant %1").arg(QString::fromUtf8(p))))
            << QString::fromUtf8(p) << false;
    }
}

// As in the program: the event loop runs, something long is under way, the user quits. The loop
// ends with status 0 and nothing is written to the error output, then the window goes (as main()
// deletes it).
void TstRobustesse::quitter() {
    QFETCH(QString, pendant);
    QFETCH(bool, parLaCommande);
    const bool miseEnPage = pendant == QStringLiteral("la mise en page");
    if (miseEnPage)
        Nouvelle(true);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->setFenetresInfo(new TFormInfo(f.get()), new TAPropos(f.get()));
    f->VitTrace->setValue(1);
    f->FMoho->findChild<QSpinBox*>(QStringLiteral("VitTrace"))->setValue(1);

    outils::CaptureDialogues seams;
    Sorties().clear();
    GestionnairePrecedent() = qInstallMessageHandler(Capturer);
    struct Retablir {
        ~Retablir() { qInstallMessageHandler(GestionnairePrecedent()); }
    } retablir;

    QMetaObject::invokeMethod(
        f.get(),
        [&] {
            if (pendant == QStringLiteral("un tracé"))
                f->Modusu->trigger();
            else if (pendant == QStringLiteral("une animation")) {
                f->Detail->trigger();
                QTest::mouseClick(MohoBouton("OK"), Qt::LeftButton);
            } else
                f->ImprimerClick();
        },
        Qt::QueuedConnection);
    bool vu = false;
    const std::function<bool()> enCours = [&] {
        if (pendant == QStringLiteral("un tracé"))
            return !f->PretATracer;
        if (pendant == QStringLiteral("une animation"))
            return f->FMoho->AnimationEnCours();
        return qobject_cast<TFGestimprim*>(QApplication::activeModalWidget()) != nullptr;
    };
    const auto fermer = [&] {
        vu = true;
        if (parLaCommande)
            f->Quitter->trigger();
        else
            f->close();
    };
    if (pendant == QStringLiteral("un tracé"))
        new AuRepeint(f->globe, enCours, 3, fermer);
    else
        Pendant(f.get(), enCours, 3, fermer);
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
    garde.start(60000);
    const int code = QApplication::exec();
    garde.stop();
    QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(u'\n')));
    QVERIFY(vu);
    QCOMPARE(code, 0);
    QVERIFY(!f->isVisible());
    QVERIFY(f->PretATracer);
    QVERIFY(!f->FMoho->AnimationEnCours());
    QVERIFY(!QApplication::activeModalWidget());
    f.reset();
    QCoreApplication::processEvents();
    QVERIFY2(Sorties().isEmpty(), qPrintable(Sorties().join(u'\n')));
}

QTEST_MAIN(TstRobustesse)
#include "tst_robustesse.moc"
