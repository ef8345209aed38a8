// Real records: ten one-hour records at 20 Hz (72 000 samples each) read from SAC files and filtered
// with each filter the windows offer, then a one-day record at 100 Hz (8.64 million samples). Prints
// medians of several runs. The record section window opens and draws ten such records, filtered, in
// at most 200 ms in all: reading and filtering must take well under that.
#include "core/enregistrements/filtre.h"
#include "core/enregistrements/sac.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace sondavel;
using Horloge = std::chrono::steady_clock;

namespace {

// A version 6 SAC file in the machine's byte order: noise with an offset, 2011, day 70, 05:47:30.
std::vector<std::uint8_t> FichierSac(std::size_t n, float pas, unsigned graine) {
    // The buffer holds the header plus four bytes per sample, so 72 000 samples take 288 000 bytes
    // after it. The header is filled with SAC's "undefined" markers first and the known fields are
    // written over them, so the order of the steps below matters.
    std::vector<std::uint8_t> octets(TailleEnteteSac + 4 * n);
    // The index counts 32-bit words, not bytes: word 79 lands at byte 316. Copying the bytes keeps
    // the machine's own order and needs no alignment.
    const auto mot = [&](std::size_t i, std::uint32_t v) { std::memcpy(octets.data() + 4 * i, &v, 4); };
    for (std::size_t i = 0; i < 70; ++i)
        mot(i, std::bit_cast<std::uint32_t>(-12345.0f));
    // The same marker as an integer, whose bits differ from those of the float. These words end at
    // 110, and 4 * 110 = 440 is where the text fields start.
    for (std::size_t i = 70; i < 110; ++i)
        mot(i, std::bit_cast<std::uint32_t>(std::int32_t{-12345}));
    for (std::size_t p = 440; p < TailleEnteteSac; ++p)
        octets[p] = ' ';
    mot(0, std::bit_cast<std::uint32_t>(pas));
    mot(5, std::bit_cast<std::uint32_t>(0.0f));
    // Pairs of word index and value: 70 to 75 give the reference time from year to milliseconds,
    // 76 the header version, 79 the number of samples, 85 the file type (time series), 105 even
    // spacing.
    const std::int32_t entiers[][2] = {{70, 2011}, {71, 70}, {72, 5}, {73, 47},
                                       {74, 30},   {75, 0},  {76, 6}, {79, static_cast<std::int32_t>(n)},
                                       {85, 1},    {105, 1}};
    for (const auto& e : entiers)
        mot(static_cast<std::size_t>(e[0]), std::bit_cast<std::uint32_t>(e[1]));
    std::memcpy(octets.data() + 440, "STA", 3);
    // A fixed seed gives the same samples at each run, so timings compare like with like.
    std::mt19937 hasard(graine);
    std::normal_distribution<float> bruit(0, 1000);
    for (std::size_t i = 0; i < n; ++i)
        mot(TailleEnteteSac / 4 + i, std::bit_cast<std::uint32_t>(5e5f + bruit(hasard)));
    return octets;
}

// Median of several runs, wall-clock time and the process's processor time (the latter tells less of
// the other programs sharing the machine).
struct Duree {
    double ms = 0, processeurMs = 0;
};
// `fois` must be at least 1, as the middle element is read without a check; an even count gives
// the upper of the two middle values.
Duree Mediane(int fois, const std::function<void()>& f) {
    std::vector<double> t, p;
    for (int i = 0; i < fois; ++i) {
        const auto debut = Horloge::now();
        const std::clock_t debutProcesseur = std::clock();
        f();
        p.push_back(1000.0 * static_cast<double>(std::clock() - debutProcesseur) / CLOCKS_PER_SEC);
        t.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
    }
    // Each list is sorted on its own, so the two medians may come from different runs. With 21
    // runs, index 10 is taken.
    std::sort(t.begin(), t.end());
    std::sort(p.begin(), p.end());
    return {t[t.size() / 2], p[p.size() / 2]};
}

} // namespace

int main() {
    namespace fs = std::filesystem;
    // The random suffix keeps two benches running at once out of each other's folder.
    const fs::path dossier =
        fs::temp_directory_path() / ("sondavel-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dossier);

    constexpr int NbRecords = 10;
    std::vector<std::string> chemins;
    for (int i = 0; i < NbRecords; ++i) {
        const auto octets = FichierSac(72'000, 0.05f, static_cast<unsigned>(i));
        chemins.push_back((dossier / ("r" + std::to_string(i) + ".sac")).string());
        // The stream is a temporary: it is flushed and closed at the end of the statement, before
        // the timed reads open the file.
        std::ofstream(chemins.back(), std::ios::binary)
            .write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
    }

    std::vector<Enregistrement> enregistrements;
    const Duree lecture = Mediane(21, [&] {
        // Emptied within each run, so that ten records, not 210, remain after the last one for the
        // filters below.
        enregistrements.clear();
        for (const std::string& c : chemins)
            enregistrements.push_back(LireFichierSac(c).enregistrements.at(0));
    });
    std::printf(
        "ten one-hour 20 Hz records (72 000 samples) read from SAC files: %.2f ms (processor %.2f ms)\n",
        lecture.ms, lecture.processeurMs);

    // Starts at zero, so the first filter measured replaces it.
    Duree pire;
    for (const PreReglageFiltre& p : PreReglagesFiltre()) {
        // A preset with neither cutoff above zero has nothing to filter; one with a single
        // positive cutoff is still timed.
        if (p.fBas <= 0 && p.fHaut <= 0)
            continue;
        for (const int ordre : {2, 4}) {
            const Duree d = Mediane(21, [&] {
                for (const Enregistrement& e : enregistrements) {
                    // The result goes into a new vector and the record is left as it is, so each
                    // run starts again from the raw samples.
                    const std::vector<float> y =
                        FiltrerPasseBande(*e.echantillons, e.pas, p.fBas, p.fHaut, ordre);
                    // Looking at one output sample makes use of the result, so the compiler can't
                    // drop the work being timed.
                    if (!std::isfinite(y[y.size() / 2]))
                        std::printf("?\n");
                }
            });
            // Ranked by wall-clock time; the processor time kept is that of the same filter, even
            // if another used more.
            if (d.ms > pire.ms)
                pire = d;
            std::printf("  filtered « %s », order %d per pass: %.2f ms for the ten (processor %.2f ms)\n",
                        p.nom.c_str(), ordre, d.ms, d.processeurMs);
        }
    }
    std::printf(
        "read + slowest filter: %.2f ms (processor %.2f ms) of the 200 ms for opening and drawing ten "
        "records\n",
        lecture.ms + pire.ms, lecture.processeurMs + pire.processeurMs);

    // A day at 100 Hz.
    const auto jour = FichierSac(8'640'000, 0.01f, 99);
    const std::string cheminJour = (dossier / "jour.sac").string();
    std::ofstream(cheminJour, std::ios::binary)
        .write(reinterpret_cast<const char*>(jour.data()), static_cast<std::streamsize>(jour.size()));
    // Declared outside the timed functions because the filter run below works on the record that
    // the last read left here.
    Enregistrement e;
    const Duree lectureJour = Mediane(5, [&] { e = LireFichierSac(cheminJour).enregistrements.at(0); });
    // The same bytes without the file, so the gap between the two figures is the cost of file
    // access.
    const Duree lectureMemoire =
        Mediane(5, [&] { e = LireSac(jour.data(), jour.size(), "jour.sac").enregistrements.at(0); });
    const Duree filtreJour = Mediane(3, [&] { FiltrerPasseBande(*e.echantillons, e.pas, 0.5, 2); });
    std::printf("one day at 100 Hz (8.64 M samples, 35 MB): read from its file %.1f ms, from memory %.1f ms, "
                "filtered 0.5-2 Hz %.1f ms\n",
                lectureJour.ms, lectureMemoire.ms, filtreJour.ms);

    fs::remove_all(dossier);
    return 0;
}
