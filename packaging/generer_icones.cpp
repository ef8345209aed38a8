// Writes the program's icon into a hicolor theme folder: one PNG per size asked, drawn as the
// window icon is, and a scalable SVG of the same geometry.
//   sondavel_icones DOSSIER NOM TAILLE...  ->  DOSSIER/hicolor/TxT/apps/NOM.png, .../scalable/apps/NOM.svg
#include "render/globe.h"
#include "ui/common/icone.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

using namespace sondavel;

namespace {

// The mask drops the top byte of the colour, and the value is padded with zeros to six hex digits,
// so 0x0000FF gives #0000ff rather than #ff.
QString Hex(Couleur c) {
    return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// PolyCircle centres its discs on pixel centres; the painter's whole coordinates are pixel corners.
QString Svg(const GeometrieIcone& g) {
    QString s;
    s += QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
             .arg(GrilleIcone);
    s += QStringLiteral("<title>Sondavel</title>\n");
    const QString cx = QString::number(g.xCentre + 0.5), cy = QString::number(g.yCentre + 0.5);
    s += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
             .arg(cx, cy, QString::number(g.rayonCiel), Hex(CouleurCiel));
    // SVG paints elements in document order: the Earth's disc has to follow the sky's, and the
    // rays come last, or the later discs would cover them.
    s += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
             .arg(cx, cy, QString::number(g.rayonTerre), Hex(CouleurTerre));
    s += QStringLiteral("<path fill=\"none\" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" "
                        "stroke-linejoin=\"round\" d=\"")
             .arg(Hex(CouleurRais), QString::number(g.epaisseurRais));
    for (const auto& l : g.rais) {
        // Each ray opens its own subpath with M, so one path element carries them all with a
        // single stroke style and no line joins two rays. front() needs every ray to hold at least
        // one point.
        s += QStringLiteral("M%1 %2").arg(l.front().x()).arg(l.front().y());
        // A lone M draws nothing; the zero-length segment h0 lets the round line cap show a
        // one-point ray as a dot.
        if (l.size() == 1)
            s += QStringLiteral("h0");
        for (std::size_t i = 1; i < l.size(); ++i)
            s += QStringLiteral("L%1 %2").arg(l[i].x()).arg(l[i].y());
        s += QLatin1Char('\n');
    }
    s += QStringLiteral("\"/>\n</svg>\n");
    return s;
}

// Creates the missing parent folders first, since opening a QFile does not. Truncating removes the
// tail of a longer earlier file, and a count of bytes written short of the content's size counts
// as a failure.
bool Ecrire(const QString& chemin, const QByteArray& contenu) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage : sondavel_icones DOSSIER NOM TAILLE...\n");
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor/");
    const QString nom = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        // toInt gives 0 for a word that is not a number, so the t <= 0 test below refuses "abc" as
        // well as "0" and "-16".
        const int t = QString::fromLocal8Bit(argv[i]).toInt();
        // arg() applies to the literal alone, where both %1 take the same size (48 gives
        // 48x48/apps/). The folder and the name are joined outside it, so a % in either stays as
        // typed.
        const QString chemin = theme + QStringLiteral("%1x%1/apps/").arg(t) + nom + QStringLiteral(".png");
        QDir().mkpath(QFileInfo(chemin).path());
        if (t <= 0 || !ImageIcone(t).save(chemin, "PNG")) {
            std::fprintf(stderr, "sondavel_icones : impossible d'écrire %s\n", qPrintable(chemin));
            return 1;
        }
    }
    const QString svg = theme + QStringLiteral("scalable/apps/") + nom + QStringLiteral(".svg");
    // Reached only once every PNG is saved: the first failure ends the program with 1 and leaves
    // the files already written in place.
    if (!Ecrire(svg, Svg(CalculerGeometrieIcone()).toUtf8())) {
        std::fprintf(stderr, "sondavel_icones : impossible d'écrire %s\n", qPrintable(svg));
        return 1;
    }
    return 0;
}
