// Butterworth filters: the amplitude of sines against the Butterworth magnitude the filter is designed
// for (corners at −3 dB after both passes, or after the causal filter's one), no phase shift, the ends
// of a record with a large offset, corners beyond what a record holds, long records; the causal filter
// shows nothing of a wave before it comes, where the zero-phase one rings ahead of the P wave of a real
// record.
#include "core/enregistrements/filtre.h"
#include "core/enregistrements/sac.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

using namespace sondavel;

namespace {

constexpr double Pi = std::numbers::pi;

// Amplitude after both passes of a Butterworth filter of order n per pass whose two-pass magnitude is
// 1/√2 at the corners: 1 / (1 + (√2 − 1)·Ω^(2n)), Ω the normalised frequency of the analog prototype at
// the pre-warped frequency tan(π f T).
double AmplitudeAttendue(double pas, double fBas, double fHaut, int n, double f) {
    const auto w = [&](double x) { return std::tan(Pi * x * pas); };
    double omega = 0;
    if (fBas <= 0)
        omega = w(f) / w(fHaut);
    else if (fHaut <= 0)
        omega = w(fBas) / w(f);
    else
        omega = std::fabs(w(f) * w(f) - w(fBas) * w(fHaut)) / (w(f) * (w(fHaut) - w(fBas)));
    return 1 / (1 + (std::numbers::sqrt2 - 1) * std::pow(omega, 2 * n));
}

// Least-squares fit of c + a·sin(2πft) + b·cos(2πft) over samples [debut, fin).
struct Ajustement {
    double amplitude, phase, constante;
};
Ajustement Ajuster(const std::vector<float>& y, double pas, double f, std::size_t debut, std::size_t fin) {
    // Normal equations of the three unknowns.
    double m[3][4] = {};
    for (std::size_t i = debut; i < fin; ++i) {
        const double t = static_cast<double>(i) * pas;
        const double v[3] = {1.0, std::sin(2 * Pi * f * t), std::cos(2 * Pi * f * t)};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                m[r][c] += v[r] * v[c];
            m[r][3] += v[r] * y[i];
        }
    }
    for (int p = 0; p < 3; ++p)
        for (int r = p + 1; r < 3; ++r) {
            const double k = m[r][p] / m[p][p];
            for (int c = p; c < 4; ++c)
                m[r][c] -= k * m[p][c];
        }
    double x[3];
    for (int r = 2; r >= 0; --r) {
        double s = m[r][3];
        for (int c = r + 1; c < 3; ++c)
            s -= m[r][c] * x[c];
        x[r] = s / m[r][r];
    }
    return {std::hypot(x[1], x[2]), std::atan2(x[2], x[1]), x[0]};
}

std::vector<float> Sinus(std::size_t n, double pas, double f, double amplitude, double phase,
                         double decalage) {
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<float>(decalage +
                                  amplitude * std::sin(2 * Pi * f * static_cast<double>(i) * pas + phase));
    return x;
}

// The first motion of a trace of TLY's record of the 2011 Tōhoku earthquake (samples `pas` seconds
// apart from `debut`, seconds after the origin). Its level before the P wave is its mean over a quiet
// stretch, 150 s to 250 s after the origin (the P wave comes at 368 s), and its noise the largest
// departure from that level there; its first motion is the first sample after that stretch that
// departs from the level by more than twice the noise. NaN if none does.
double PremierMouvement(const std::vector<float>& y, double debut, double pas) {
    const double calme = 150, finCalme = 250;
    const auto temps = [&](std::size_t i) { return debut + static_cast<double>(i) * pas; };
    double niveau = 0;
    int n = 0;
    for (std::size_t i = 0; i < y.size(); ++i)
        if (temps(i) >= calme && temps(i) < finCalme) {
            niveau += y[i];
            ++n;
        }
    niveau /= std::max(n, 1);
    double bruit = 0;
    for (std::size_t i = 0; i < y.size(); ++i)
        if (temps(i) >= calme && temps(i) < finCalme)
            bruit = std::max(bruit, std::fabs(y[i] - niveau));
    for (std::size_t i = 0; i < y.size(); ++i)
        if (temps(i) >= finCalme && std::fabs(y[i] - niveau) > 2 * bruit)
            return temps(i);
    return std::nan("");
}

} // namespace

class TestFiltre : public QObject {
    Q_OBJECT

private slots:
    void reponse_data();
    void reponse();
    void impulsion();
    void bords();
    void coinsHorsEnregistrement_data();
    void coinsHorsEnregistrement();
    void preReglages();
    void longEnregistrement();
    void reponseCausale_data();
    void reponseCausale();
    void causalite();
    void premierMouvementTly_data();
    void premierMouvementTly();
};

void TestFiltre::reponse_data() {
    QTest::addColumn<double>("pas");
    QTest::addColumn<double>("fBas");
    QTest::addColumn<double>("fHaut");
    QTest::addColumn<int>("ordre");
    QTest::addColumn<double>("f");
    const auto ligne = [](const char* nom, double pas, double fBas, double fHaut, int ordre, double f) {
        QTest::newRow(nom) << pas << fBas << fHaut << ordre << f;
    };
    ligne("ondes P, milieu de la bande", 0.05, 0.5, 2, 2, 1);
    ligne("ondes P, coin bas (−3 dB)", 0.05, 0.5, 2, 2, 0.5);
    ligne("ondes P, coin haut (−3 dB)", 0.05, 0.5, 2, 2, 2);
    ligne("ondes P, une décade sous la bande", 0.05, 0.5, 2, 2, 0.05);
    ligne("ondes P, 8 Hz", 0.05, 0.5, 2, 2, 8);
    ligne("ondes P d'ordre 4, coin bas", 0.05, 0.5, 2, 4, 0.5);
    ligne("ondes P d'ordre 4, une octave sous la bande", 0.05, 0.5, 2, 4, 0.25);
    ligne("ondes P d'ordre 3, coin haut", 0.05, 0.5, 2, 3, 2);
    ligne("ondes P d'ordre 3, deux octaves au-dessus", 0.05, 0.5, 2, 3, 8);
    ligne("ordre 1, coin bas", 0.05, 0.5, 2, 1, 0.5);
    ligne("longues périodes à 20 Hz, coin bas", 0.05, 0.01, 0.1, 2, 0.01);
    ligne("longues périodes à 20 Hz, milieu", 0.05, 0.01, 0.1, 2, 0.0316);
    ligne("longues périodes à 20 Hz, coin haut", 0.05, 0.01, 0.1, 2, 0.1);
    ligne("longues périodes à 20 Hz, 1 Hz", 0.05, 0.01, 0.1, 2, 1);
    ligne("longues périodes à 100 Hz, coin bas", 0.01, 0.01, 0.1, 2, 0.01);
    ligne("passe-bas 1 Hz, coin", 0.05, 0, 1, 2, 1);
    ligne("passe-bas 1 Hz, 0,2 Hz", 0.05, 0, 1, 2, 0.2);
    ligne("passe-bas 1 Hz, 4 Hz", 0.05, 0, 1, 2, 4);
    ligne("passe-bas d'ordre 3, coin", 0.05, 0, 1, 3, 1);
    ligne("passe-bas près de Nyquist, coin", 0.05, 0, 8.5, 2, 8.5);
    ligne("passe-haut 0,1 Hz, coin", 0.05, 0.1, 0, 2, 0.1);
    ligne("passe-haut 0,1 Hz, 0,02 Hz", 0.05, 0.1, 0, 2, 0.02);
    ligne("passe-haut 0,1 Hz, 5 Hz", 0.05, 0.1, 0, 2, 5);
    ligne("passe-haut d'ordre 1, coin", 0.05, 0.1, 0, 1, 0.1);
}

// A sine with an offset: its amplitude after filtering is the Butterworth magnitude, its phase is
// unchanged (zero-phase at every frequency), the offset is gone unless the filter is a low-pass.
void TestFiltre::reponse() {
    QFETCH(double, pas);
    QFETCH(double, fBas);
    QFETCH(double, fHaut);
    QFETCH(int, ordre);
    QFETCH(double, f);
    const double fMin = std::min({f, fBas > 0 ? fBas : f, fHaut > 0 ? fHaut : f});
    const auto n = static_cast<std::size_t>(std::max(600.0, 30 / fMin) / pas);
    const double phase = 0.7;
    const std::vector<float> x = Sinus(n, pas, f, 1000, phase, 20000);
    const std::vector<float> y = FiltrerPasseBande(x, pas, fBas, fHaut, ordre);
    QCOMPARE(y.size(), x.size());
    const Ajustement a = Ajuster(y, pas, f, n / 4, 3 * n / 4);
    const double attendue = AmplitudeAttendue(pas, fBas, fHaut, ordre, f);
    const QString detail = QStringLiteral("mesurée %1, attendue %2, phase %3")
                               .arg(a.amplitude / 1000, 0, 'g', 6)
                               .arg(attendue, 0, 'g', 6)
                               .arg(a.phase, 0, 'g', 6);
    QVERIFY2(std::fabs(a.amplitude / 1000 - attendue) <= 0.02 * attendue + 1e-6, qPrintable(detail));
    if (attendue > 0.01)
        QVERIFY2(std::fabs(std::remainder(a.phase - phase, 2 * Pi)) < 1e-3, qPrintable(detail));
    const double constante = fBas > 0 ? 0.0 : 20000.0;
    QVERIFY2(std::fabs(a.constante - constante) < 0.5, qPrintable(QString::number(a.constante)));
}

// A pulse in the band stays where it was: its peak on the same sample, its shape symmetric.
void TestFiltre::impulsion() {
    const double pas = 0.05;
    const std::size_t n = 20000, centre = 7000;
    std::vector<float> x(n, 300.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = (static_cast<double>(i) - centre) * pas;
        x[i] += static_cast<float>(1000 * std::exp(-t * t / 2) * std::cos(2 * Pi * 1.0 * t));
    }
    for (const int ordre : {1, 2, 4}) {
        const std::vector<float> y = FiltrerPasseBande(x, pas, 0.5, 2, ordre);
        const auto pic = std::max_element(y.begin(), y.end(),
                                          [](float a, float b) { return std::fabs(a) < std::fabs(b); });
        QCOMPARE(static_cast<std::size_t>(pic - y.begin()), centre);
        for (std::size_t k = 1; k < 400; ++k)
            QVERIFY(std::fabs(y[centre + k] - y[centre - k]) < 1e-3 * std::fabs(*pic));
    }
}

// A record far from zero (counts with a large offset, as a real one) does not ring at its ends: the
// filter starts from its steady state on a reflection of the record. Near an end the filter cannot know
// what came before the record: the trace may part from the sine there, never by more than its size;
// a period of the low corner inside, it is the sine.
void TestFiltre::bords() {
    const double pas = 0.05;
    for (const auto& [fBas, fHaut] : {std::pair{0.5, 2.0}, {0.01, 0.1}, {0.1, 0.0}}) {
        const double f = fBas > 0 && fHaut > 0 ? std::sqrt(fBas * fHaut) : 1.0;
        const std::size_t n = static_cast<std::size_t>(20 / f / pas);
        const std::size_t bord = static_cast<std::size_t>(1 / fBas / pas);
        // A cosine: its odd reflection at the ends is not the cosine continued.
        const std::vector<float> x = Sinus(n, pas, f, 100, Pi / 2, 1e6);
        const std::vector<float> y = FiltrerPasseBande(x, pas, fBas, fHaut);
        const double gain = AmplitudeAttendue(pas, fBas, fHaut, 2, f);
        double pireBord = 0, pireMilieu = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double ecart = std::fabs(y[i] - gain * (x[i] - 1e6));
            double& pire = i < bord || i >= n - bord ? pireBord : pireMilieu;
            pire = std::max(pire, ecart);
        }
        const QString detail = QStringLiteral("%1–%2 Hz : écart %3 aux bords, %4 au milieu")
                                   .arg(fBas)
                                   .arg(fHaut)
                                   .arg(pireBord)
                                   .arg(pireMilieu);
        QVERIFY2(pireBord < 150 * gain && pireMilieu < 5 * gain, qPrintable(detail));
    }
}

void TestFiltre::coinsHorsEnregistrement_data() {
    QTest::addColumn<double>("pas");
    QTest::addColumn<double>("fBas");
    QTest::addColumn<double>("fHaut");
    QTest::addColumn<QString>("probleme"); // a word of the French reason; empty: filtered as asked
    QTest::addColumn<int>("effet");        // 0 unchanged, 1 as asked, 2 high-pass at fBas
    QTest::newRow("dans la bande") << 0.05 << 0.5 << 2.0 << QString() << 1;
    QTest::newRow("coin haut juste sous 0,9 Nyquist") << 0.05 << 0.5 << 8.9 << QString() << 1;
    QTest::newRow("coin haut à Nyquist")
        << 0.25 << 0.5 << 2.0 << QStringLiteral("ne coupe que sous 0,5 Hz") << 2;
    QTest::newRow("coin haut au-delà") << 0.25 << 0.5 << 50.0 << QStringLiteral("ne coupe que sous") << 2;
    QTest::newRow("bande entière au-delà") << 0.25 << 3.0 << 5.0 << QStringLiteral("sans filtre") << 0;
    QTest::newRow("passe-bas au-delà") << 0.25 << 0.0 << 5.0 << QStringLiteral("sans filtre") << 0;
    QTest::newRow("coins inversés") << 0.05 << 2.0 << 0.5 << QStringLiteral("sans filtre") << 0;
    QTest::newRow("brut") << 0.05 << 0.0 << 0.0 << QString() << 0;
    QTest::newRow("pas invalide") << 0.0 << 0.5 << 2.0 << QStringLiteral("sans filtre") << 0;
}

void TestFiltre::coinsHorsEnregistrement() {
    QFETCH(double, pas);
    QFETCH(double, fBas);
    QFETCH(double, fHaut);
    QFETCH(QString, probleme);
    QFETCH(int, effet);
    const QString raison = QString::fromStdString(ProblemeFiltre(pas, fBas, fHaut));
    if (probleme.isEmpty())
        QVERIFY2(raison.isEmpty(), qPrintable(raison));
    else
        QVERIFY2(raison.contains(probleme), qPrintable(raison));
    std::mt19937 hasard(5);
    std::normal_distribution<float> bruit(0, 100);
    std::vector<float> x(4000);
    for (float& v : x)
        v = bruit(hasard);
    const std::vector<float> y = FiltrerPasseBande(x, pas, fBas, fHaut);
    if (effet == 0)
        QVERIFY(y == x);
    else if (effet == 2)
        QVERIFY(y == FiltrerPasseHaut(x, pas, fBas));
    else
        QVERIFY(y != x);
}

void TestFiltre::preReglages() {
    const std::vector<PreReglageFiltre>& r = PreReglagesFiltre();
    QStringList noms;
    for (const PreReglageFiltre& p : r)
        noms << QString::fromStdString(p.nom);
    for (const QString& nom : {QStringLiteral("brut (sans filtre)"), QStringLiteral("ondes P (0,5–2 Hz)"),
                               QStringLiteral("longues périodes (0,01–0,1 Hz)")})
        QVERIFY2(noms.contains(nom), qPrintable(noms.join(QStringLiteral(" | "))));
    // Every preset applies as named to records at 20 Hz and more; the first one filters nothing.
    for (const PreReglageFiltre& p : r)
        for (const double pas : {0.05, 0.01})
            QVERIFY2(ProblemeFiltre(pas, p.fBas, p.fHaut).empty(), p.nom.c_str());
    const std::vector<float> x = Sinus(1000, 0.05, 1, 10, 0, 3);
    QVERIFY(FiltrerPasseBande(x, 0.05, r.front().fBas, r.front().fHaut) == x);
}

// An hour at 20 Hz of noise with an offset and spikes through every preset: finite samples, and a
// narrow long-period band keeps only a small part of white noise.
void TestFiltre::longEnregistrement() {
    const double pas = 0.05;
    std::mt19937 hasard(11);
    std::normal_distribution<float> bruit(0, 1000);
    std::vector<float> x(72000);
    for (float& v : x)
        v = 5e5f + bruit(hasard);
    x[100] = 3e7f;
    x[50000] = -3e7f;
    double rmsEntree = 0;
    for (const float v : x)
        rmsEntree += (v - 5e5) * (v - 5e5);
    for (const PreReglageFiltre& p : PreReglagesFiltre()) {
        const std::vector<float> y = FiltrerPasseBande(x, pas, p.fBas, p.fHaut);
        QVERIFY(std::all_of(y.begin(), y.end(), [](float v) { return std::isfinite(v); }));
        if (p.fBas == 0.01 && p.fHaut == 0.1) {
            double rms = 0;
            for (const float v : y)
                rms += double(v) * v;
            QVERIFY2(rms < 0.05 * rmsEntree, qPrintable(QString::number(rms / rmsEntree)));
        }
    }
}

void TestFiltre::reponseCausale_data() {
    QTest::addColumn<double>("pas");
    QTest::addColumn<double>("fBas");
    QTest::addColumn<double>("fHaut");
    QTest::addColumn<int>("ordre");
    QTest::addColumn<double>("f");
    const auto ligne = [](const char* nom, double pas, double fBas, double fHaut, int ordre, double f) {
        QTest::newRow(nom) << pas << fBas << fHaut << ordre << f;
    };
    ligne("ondes P, milieu de la bande", 0.05, 0.5, 2, 2, 1);
    ligne("ondes P, coin bas (−3 dB)", 0.05, 0.5, 2, 2, 0.5);
    ligne("ondes P, coin haut (−3 dB)", 0.05, 0.5, 2, 2, 2);
    ligne("ondes P, une décade sous la bande", 0.05, 0.5, 2, 2, 0.05);
    ligne("ondes P d'ordre 3, deux octaves au-dessus", 0.05, 0.5, 2, 3, 8);
    ligne("ondes de volume, coin bas", 0.05, 0.05, 1, 2, 0.05);
    ligne("longues périodes, coin haut", 0.05, 0.01, 0.1, 2, 0.1);
    ligne("longues périodes, 1 Hz", 0.05, 0.01, 0.1, 2, 1);
    ligne("passe-bas 1 Hz, coin", 0.05, 0, 1, 2, 1);
    ligne("passe-bas 1 Hz, 4 Hz", 0.05, 0, 1, 2, 4);
    ligne("passe-haut 0,1 Hz, coin", 0.05, 0.1, 0, 2, 0.1);
}

// A sine with an offset through the causal filter: once the start has died away, its amplitude is the
// magnitude of one Butterworth pass whose corners are at −3 dB, 1 / √(1 + Ω^(2n)); the offset is gone
// unless the filter is a low-pass.
void TestFiltre::reponseCausale() {
    QFETCH(double, pas);
    QFETCH(double, fBas);
    QFETCH(double, fHaut);
    QFETCH(int, ordre);
    QFETCH(double, f);
    const double fMin = std::min({f, fBas > 0 ? fBas : f, fHaut > 0 ? fHaut : f});
    const auto n = static_cast<std::size_t>(std::max(600.0, 30 / fMin) / pas);
    const std::vector<float> x = Sinus(n, pas, f, 1000, 0.7, 20000);
    const std::vector<float> y = FiltrerPasseBandeCausal(x, pas, fBas, fHaut, ordre);
    QCOMPARE(y.size(), x.size());
    const Ajustement a = Ajuster(y, pas, f, n / 4, 3 * n / 4);
    // The two passes' amplitude is 1 / (1 + (√2 − 1) Ω^(2n)): Ω^(2n) from it.
    const double deuxPasses = AmplitudeAttendue(pas, fBas, fHaut, ordre, f);
    const double omega2n = (1 / deuxPasses - 1) / (std::numbers::sqrt2 - 1);
    const double attendue = 1 / std::sqrt(1 + omega2n);
    QVERIFY2(std::fabs(a.amplitude / 1000 - attendue) <= 0.02 * attendue + 1e-6,
             qPrintable(QStringLiteral("mesurée %1, attendue %2").arg(a.amplitude / 1000).arg(attendue)));
    const double constante = fBas > 0 ? 0.0 : 20000.0;
    QVERIFY2(std::fabs(a.constante - constante) < 0.5, qPrintable(QString::number(a.constante)));
}

// Two records the same until a sharp arrival, different after it: through the causal filter their
// traces are the same, sample for sample, until the arrival; through the zero-phase filter they part
// before it (what came after shows ahead of it), for every preset.
void TestFiltre::causalite() {
    const double pas = 0.05;
    std::mt19937 hasard(7);
    std::normal_distribution<float> bruit(0, 50);
    std::vector<float> calme(40000);
    for (float& v : calme)
        v = 1000 + bruit(hasard);
    const std::size_t arrivee = 30000; // 1500 s in
    std::vector<float> onde = calme;
    for (std::size_t i = arrivee; i < onde.size(); ++i) {
        const double t = static_cast<double>(i - arrivee) * pas;
        onde[i] += static_cast<float>(5e4 * std::exp(-t / 20) * std::sin(2 * Pi * 0.8 * t));
    }
    for (const PreReglageFiltre& p : PreReglagesFiltre()) {
        if (p.fBas <= 0 && p.fHaut <= 0)
            continue;
        const std::vector<float> a = FiltrerPasseBandeCausal(calme, pas, p.fBas, p.fHaut);
        const std::vector<float> b = FiltrerPasseBandeCausal(onde, pas, p.fBas, p.fHaut);
        QVERIFY2(std::equal(a.begin(), a.begin() + arrivee, b.begin()), p.nom.c_str());
        QVERIFY2(a[arrivee + 20] != b[arrivee + 20], p.nom.c_str());
        const std::vector<float> za = FiltrerPasseBande(calme, pas, p.fBas, p.fHaut);
        const std::vector<float> zb = FiltrerPasseBande(onde, pas, p.fBas, p.fHaut);
        QVERIFY2(std::fabs(za[arrivee - 10] - zb[arrivee - 10]) > 1, p.nom.c_str());
    }
}

// The reference record (TLY, 30° from the Tōhoku earthquake of 2011; its observatory picked P at
// 367.84 s): under each preset, the causal filter's first motion (PremierMouvement) is not earlier than
// the record's own, as recorded, by more than 0.1 s; the zero-phase filter's is, by more than half a
// second, and the longer its band the earlier (measured: 1.2 s, 16.8 s, 72 s).
void TestFiltre::premierMouvementTly_data() {
    QTest::addColumn<int>("reglage");      // index in PreReglagesFiltre()
    QTest::addColumn<double>("avanceMin"); // how much earlier at least the zero-phase trace moves, s
    const auto& r = PreReglagesFiltre();
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].fBas > 0 || r[i].fHaut > 0)
            QTest::newRow(r[i].nom.c_str()) << static_cast<int>(i) << (r[i].fBas >= 0.5 ? 0.5 : 5.0);
}

void TestFiltre::premierMouvementTly() {
    QFETCH(int, reglage);
    QFETCH(double, avanceMin);
    const LectureEnregistrements l = LireFichierSac(SONDAVEL_REFERENCES "/records/II.TLY.BHZ.SAC");
    if (!l.Reussie())
        QSKIP("pas d'enregistrement de référence à côté du projet (../shared/reference/records)");
    const Enregistrement& e = l.enregistrements.front();
    QVERIFY(e.evenement);
    const double debut = static_cast<double>(e.debut - e.evenement->origine) * 1e-9;
    // As the window shows it: less its mean.
    std::vector<float> x = *e.echantillons;
    double moyenne = 0;
    for (const float v : x)
        moyenne += v;
    moyenne /= static_cast<double>(x.size());
    for (float& v : x)
        v = static_cast<float>(v - moyenne);

    const double brut = PremierMouvement(x, debut, e.pas);
    QVERIFY2(std::fabs(brut - 367.84) < 0.5, qPrintable(QString::number(brut)));
    const PreReglageFiltre& p = PreReglagesFiltre()[static_cast<std::size_t>(reglage)];
    const double causal = PremierMouvement(FiltrerPasseBandeCausal(x, e.pas, p.fBas, p.fHaut), debut, e.pas);
    const double phaseNulle = PremierMouvement(FiltrerPasseBande(x, e.pas, p.fBas, p.fHaut), debut, e.pas);
    const QString detail = QStringLiteral("brut %1 s, causal %2 s, phase nulle %3 s")
                               .arg(brut, 0, 'f', 2)
                               .arg(causal, 0, 'f', 2)
                               .arg(phaseNulle, 0, 'f', 2);
    QVERIFY2(causal >= brut - 0.1, qPrintable(detail));
    QVERIFY2(phaseNulle < brut - avanceMin, qPrintable(detail));
}

QTEST_GUILESS_MAIN(TestFiltre)
#include "tst_filtre.moc"
