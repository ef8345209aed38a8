#include "ui/common/taille_fenetres.h"

#include "core/bureau/taille_affichage.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>

#include <optional>

namespace sondavel {

namespace {

constexpr char CleTaille[] = "affichage/taille";

int& Courante() {
    static int taille = 100;
    return taille;
}

// The scale factor the desktop asked for before the program set its own (none: not set).
std::optional<QByteArray>& FacteurDuBureau() {
    static std::optional<QByteArray> facteur;
    return facteur;
}

std::function<bool()>& Remplacement() {
    static std::function<bool()> f;
    return f;
}

// An INI file in the user's configuration folder on every system (~/.config/Sondavel on Linux,
// %APPDATA%\Sondavel on Windows): readable before the application object exists, and by a teacher.
QSettings Reglages() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Sondavel"),
                     QStringLiteral("Sondavel"));
}

} // namespace

int TailleEnregistree() {
    return TailleValide(Reglages().value(QLatin1String(CleTaille)).toString().toStdString());
}

void EnregistrerTaille(int pourcent) {
    QSettings reglages = Reglages();
    reglages.setValue(QLatin1String(CleTaille), pourcent);
    reglages.sync();
}

int AppliquerTailleEnregistree() {
    const int taille = TailleEnregistree();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        FacteurDuBureau() = qgetenv("QT_SCALE_FACTOR");
    if (taille != 100) {
        bool lu = false;
        const double bureau = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&lu);
        qputenv("QT_SCALE_FACTOR", QByteArray::fromStdString(FacteurEchelle(taille, lu ? bureau : 1.0)));
    }
    Courante() = taille;
    return taille;
}

int TailleEnCours() {
    return Courante();
}

QProcessEnvironment EnvironnementDuRedemarrage() {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    if (FacteurDuBureau())
        environnement.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLocal8Bit(*FacteurDuBureau()));
    else
        environnement.remove(QStringLiteral("QT_SCALE_FACTOR"));
    return environnement;
}

bool Redemarrer() {
    if (Remplacement())
        return Remplacement()();
    QProcess programme;
    programme.setProgram(QCoreApplication::applicationFilePath());
    programme.setProcessEnvironment(EnvironnementDuRedemarrage());
    return programme.startDetached();
}

void RemplacerRedemarrage(std::function<bool()> fonction) {
    Remplacement() = std::move(fonction);
}

} // namespace sondavel
