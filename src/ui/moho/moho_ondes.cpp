// The Moho window's OK command: the computation, the section and the wave animation.

#include "ui/moho/moho.h"

#include "core/moho/calcul_moho.h"
#include "render/polygones.h"
#include "render/raster.h"
#include "ui/common/arret.h"
#include "ui/common/dialogues.h"
#include "ui/common/format_qt.h"
#include "ui/common/image_widget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace sondavel {

namespace {

QString Texte(const std::string& s) {
    return QString::fromStdString(s);
}

// A label as wide as its new text, keeping its height.
void Legender(QLabel* label, const QString& texte) {
    // The text comes first because sizeHint() is computed from it; the other way round, the label
    // would get the width of its old text.
    label->setText(texte);
    label->resize(label->sizeHint().width(), label->height());
}

} // namespace

// Runs the computation on the fields' values, writes back what it changed, then goes as far as the
// outcome allows: a message ends the command, an outcome other than Calcule updates the distances
// and speeds only, and Calcule also gives the Moho depth and starts the animation.
void TFMoho::OKClick() {
    // TracerOndes handles events while it animates, so this command can be called again with the
    // first call still on the stack. The flag stops a second animation from starting inside the
    // first.
    if (enCours_)
        return;
    PArrivee->hide();
    PArriveeR->hide();

    EntreesMoho e;
    e.profFoyer = ProfFoyer->value();
    e.distSismo = DistSismo->value();
    e.deltat = deltat->value();
    e.celerCroute = CelerCroute->value();
    e.celerManteau = CelerManteau->value();
    e.tod = TOD->value();
    e.tor = TOR->value();
    e.mode = TA->isChecked() ? ModeMoho::TempsArrivee : ModeMoho::Decalage;
    const ResultatMoho r = CalculerMoho(e);

    // What the computation wrote stays in the fields, also when it then refuses the values.
    deltat->setValue(r.champs.deltat);
    CelerCroute->setValue(r.champs.celerCroute);
    TOD->setValue(r.champs.tod);
    TOR->setValue(r.champs.tor);

    const std::string message = MessageMoho(r.issue);
    if (!message.empty()) {
        MessageErreur(this, Texte(message));
        return;
    }
    Distance = r.Distance;
    Decalage = r.Decalage;
    ProfFoyerKm = r.ProfFoyerKm;
    VCroute = r.VCroute;
    VManteau = r.VManteau;
    // An empty message is not enough to draw: an outcome may have nothing to say and still carry
    // no Moho depth. ProfMoho, AngleReflechi and calcul_ then keep their previous values.
    if (r.issue != IssueMoho::Calcule)
        return;

    ProfMoho = r.ProfMoho;
    AngleReflechi = r.AngleReflechi;
    calcul_ = std::make_shared<const ResultatMoho>(r);
    const std::string separateur = SeparateurDecimal().toStdString();
    Legender(LProfMoho, Texte(TexteProfMoho(ProfMoho, separateur)));
    // The computed times: past 100 s the fields stop at their top, the boxes tell the real time.
    PArrivee->setText(Texte(TexteArriveeDirecte(r.TempsDirect, separateur)));
    PArriveeR->setText(Texte(TexteArriveeReflechie(r.TempsReflechi, separateur)));

    OK->setEnabled(false);
    TracerOndes();
}

// Paints over the whole section in three bands, split at YSurface and YMoho. YMoho must already be
// that of the current layout, and marks or waves drawn earlier are lost.
void TFMoho::DessinerFond() {
    QImage& b = coupe->Bitmap();
    b.fill(CouleurCoupe::Manteau);
    FillRectS(b, 0, 0, b.width(), YSurface, CouleurCoupe::Ciel);
    FillRectS(b, 0, YSurface, b.width(), YMoho, CouleurCoupe::Croute);
    FillRectS(b, 0, YMoho, b.width(), b.height(), CouleurCoupe::Manteau);
    coupe->Repeindre();
}

// False means either that the window was destroyed while events were handled or that the program
// is ending. A caller must test its own QPointer to tell them apart before it touches a member.
bool TFMoho::TraiterEvenements() {
    QPointer<TFMoho> moi(this);
    QCoreApplication::processEvents();
    if (!moi)
        return false;
    return !FinDuProgrammeDemandee();
}

void TFMoho::PeindreEchelles(QPainter& peintre) const {
    // The bars' coordinates are set by TracerOndes, so there is nothing to paint before a first
    // section has been laid out.
    if (!echellesPlacees_)
        return;
    peintre.save();
    QPen stylo(Qt::black);
    stylo.setWidth(2);
    // With QPen's default square cap, a pen 2 wide would add 1 pixel at each end and the bar would
    // be longer than LongEchelle.
    stylo.setCapStyle(Qt::FlatCap);
    peintre.setPen(stylo);
    peintre.drawLine(XEchH, YEchH, XEchH + LongEchelle, YEchH);
    peintre.drawLine(XEchV, YEchV, XEchV, YEchV + LongEchelle);
    peintre.restore();
}

// Lays out the section, paints the ground, scale bars and marks, then sweeps the waves. Events are
// handled several times on the way, so the window may be gone after each of those points; moi is
// tested before any member is used again.
void TFMoho::TracerOndes() {
    QPointer<TFMoho> moi(this);
    enCours_ = true;
    Arret = false;
    pasDerniereAnimation_ = 0;
    // Undoes the running state. Each exit that leaves the window alive must call it, or OK stays
    // disabled and enCours_ blocks the next computation. It uses this, so it must not run once moi
    // is null.
    const auto finir = [this] {
        OK->setEnabled(true);
        Stop->hide();
        ArretAnimation->setEnabled(false);
        enCours_ = false;
    };

    QImage& bitmap = coupe->Bitmap();
    const CadreCoupe cadre{bitmap.width(), bitmap.height(), YSurface, NbRais};
    const std::optional<DispositionCoupe> disposition = DisposerCoupe(cadre, ProfMoho, Distance, ProfFoyerKm);
    if (!disposition) {
        finir();
        return;
    }
    const DispositionCoupe& d = *disposition;
    // Set before DessinerFond, which reads it to separate the crust from the mantle.
    YMoho = d.YMoho;
    AnimationMoho animation(cadre, d, AngleReflechi, VCroute, VManteau);
    // Starts an empty record, so that the segments of the previous animation do not mix with those
    // of this one.
    dessinCoupe_ = DessinCoupe{};
    dessinCoupe_.resultat = calcul_;
    DessinerFond();

    // Scale bars, beside the section.
    Legender(LEch, d.EchelleUnKm ? QStringLiteral("Echelle : 1 km") : QStringLiteral("Echelle : 5 km"));
    Legender(LEchV, d.EchelleUnKm ? QStringLiteral("1 km") : QStringLiteral("5 km"));
    LongEchelle = d.LongEchelle;
    // The bars are placed from the labels' sizes, so both labels must have been resized to their
    // new text first.
    const BarresEchelle barres = PlacerBarres(LEch->x(), LEch->y(), LEch->width(), LEchV->x(), LEchV->y(),
                                              LEchV->height(), LongEchelle);
    XEchH = barres.XEchH;
    YEchH = barres.YEchH;
    XEchV = barres.XEchV;
    YEchV = barres.YEchV;
    echellesPlacees_ = true;
    client_->update();
    if (!TraiterEvenements()) {
        if (moi)
            finir();
        return;
    }
    LEch->show();
    LEchV->show();
    if (!TraiterEvenements()) {
        if (moi)
            finir();
        return;
    }

    // Focus, seismograph and their labels.
    PolyCircle(bitmap, 0, d.YFoyer, 3, CouleurCoupe::Foyer, true);
    FillRectS(bitmap, d.XSismo - 1, YSurface - 5, d.XSismo + 1, YSurface, CouleurCoupe::Sismographe);
    const QString sismographe = QStringLiteral("Sismographe");
    const int xTexte = XTexteSismographe(d.XSismo, LargeurTexte(font(), sismographe), bitmap.width());
    TexteAA(bitmap, xTexte, 2, sismographe, font(), CouleurCoupe::Sismographe);
    dessinCoupe_.marques = true;
    dessinCoupe_.xSismo = d.XSismo;
    dessinCoupe_.yFoyer = d.YFoyer;
    dessinCoupe_.xTexte = xTexte;
    // The focus label moves first: the crust panel's place is computed from the label's new
    // position.
    LFoyer->move(LFoyer->x(), HautLabelFoyer(coupe->y(), d.YFoyer, LFoyer->height()));
    PCroute->move(PCroute->x(), HautPanneauCroute(coupe->y(), YSurface, YMoho, PCroute->height(), LFoyer->y(),
                                                  LFoyer->height()));

    // The waves, one pixel per sweep.
    Stop->show();
    ArretAnimation->setEnabled(true);
    const auto montrerArrivees = [&] {
        if (animation.ArriveeDirecte())
            PArrivee->show();
        if (animation.ArriveeReflechie())
            PArriveeR->show();
    };
    std::vector<SegmentCoupe>& segments = dessinCoupe_.segments;
    // Each segment is both drawn and recorded, which keeps dessinCoupe_ in step with the pixels of
    // the bitmap.
    const auto trace = [&bitmap, &segments](const SegmentCoupe& s) {
        LineFS(bitmap, s.x1, s.y1, s.x2, s.y2, s.couleur);
        segments.push_back(s);
    };
    // Passes the result of TraiterEvenements on to the sweep: false when the window is gone or the
    // program is ending.
    const auto rythme = [&] {
        montrerArrivees();
        coupe->RepeindreMaintenant();
        return TraiterEvenements();
    };
    // Events run inside this call and may destroy the window, and with it the section and
    // dessinCoupe_ that bitmap and segments refer to. Only locals such as moi and bilan may be
    // used before the test that follows.
    const BilanAnimation bilan = animation.Balayer(Cadence, Arret, trace, rythme);
    if (!moi)
        return;
    pasDerniereAnimation_ = bilan.pas;
    montrerArrivees();
    coupe->Repeindre();
    finir();
}

} // namespace sondavel
