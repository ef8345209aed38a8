/*
 * Runs poppler's tools as child processes and turns their files or standard output into pictures,
 * a page count or text. Each call blocks until its tool ends or its time limit passes; a tool that
 * cannot start, overruns or exits with a nonzero code gives the failure value.
 */
#include "commun/pages_pdf.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace outils {

QList<QImage> PagesPdf(const QString& pdf, int dpi, QString* erreur) {
    QList<QImage> pages;
    // Deleted with its files on return, so the pictures must be loaded before then.
    QTemporaryDir dossier;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                         pdf, dossier.filePath(QStringLiteral("page"))});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (erreur)
            *erreur = QStringLiteral("pdftoppm : ") + QString::fromLocal8Bit(p.readAllStandardError()) +
                      p.errorString();
        return pages;
    }
    // Name order is page order because pdftoppm pads the numbers with zeros: page-02 comes before
    // page-10.
    const QStringList fichiers =
        QDir(dossier.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& f : fichiers)
        pages.append(QImage(dossier.filePath(f)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

int NombrePagesPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    const QStringList lignes = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The label is 6 characters long, so "Pages:   12" leaves "12" once trimmed.
    for (const QString& ligne : lignes)
        if (ligne.startsWith(QStringLiteral("Pages:")))
            return ligne.mid(6).trimmed().toInt();
    return -1;
}

QString TextePdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

bool ProgrammePresent(const QString& nom) {
    return !QStandardPaths::findExecutable(nom).isEmpty();
}

} // namespace outils
