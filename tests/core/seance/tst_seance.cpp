// The lesson's state with no window: each wave keeps its own models and entry, the names the
// windows show, and one last trace that a refusal clears and that a late analysis cannot reach.
#include "core/modele/modele_spherique.h"
#include "core/modele/modeles_reference.h"
#include "core/seance/seance.h"
#include "core/sismogrammes/sismogrammes.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

using namespace sondavel;

namespace {

bool MemesOctets(const VelocityProfile& a, const VelocityProfile& b) {
    return std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}

// Every mask the lesson tells, in order.
struct Ecoute {
    std::vector<unsigned> masques;
    explicit Ecoute(Seance& s) {
        s.setObservateur([this](unsigned m) { masques.push_back(m); });
    }
    unsigned Dernier() const { return masques.empty() ? 0u : masques.back(); }
};

// A record from file `chemin` of station XX.<station> on the equator at `longitude`, of an event at
// (0, 0); n samples of 0.05 s from the origin on.
Enregistrement Releve(const std::string& station, const std::string& canal, double longitude,
                      const std::string& chemin) {
    Enregistrement e;
    e.reseau = "XX";
    e.station = station;
    e.canal = canal;
    e.debut = 1'299'822'383'700'000'000;
    e.pas = 0.05;
    e.echantillons = std::make_shared<const std::vector<float>>(100, 1.0f);
    e.evenement = Evenement{e.debut, 0, 0, 10, "essai"};
    e.position = PositionStation{0, longitude, 0};
    e.chemin = chemin;
    return e;
}

ParametresTrace Reglages(int nbTraces) {
    ParametresTrace p;
    p.nbTraces = nbTraces;
    return p;
}

} // namespace

class TestSeance : public QObject {
    Q_OBJECT

private slots:
    // Points entered in P, then S chosen: the S model has no way back of its own yet, and undoing
    // must not write the P profile into it. Back in P, the P entry is undone where it stopped.
    void chaqueOndeGardeSaSaisie() {
        Seance s;
        InitModeleUsuel(s.courant.profils);
        Ecoute e(s);
        s.DefinirModele(CeleriteDefautKmS);
        s.Cliquer(40, 8.5, CeleriteDefautKmS);
        s.Cliquer(120, 11.0, CeleriteDefautKmS);
        const VelocityProfile enP = s.courant.profils[1];
        const int indiceP = s.courant.dernierIndice;

        s.ChangerOnde(TypeOnde::S);
        QCOMPARE(e.Dernier(), unsigned(ChangeOnde | ChangeModele | ChangeSaisie));
        QCOMPARE(s.onde, TypeOnde::S);
        const VelocityProfile enS = s.courant.profils[1];
        QVERIFY(!MemesOctets(enS, enP));
        QVERIFY(!s.courant.historique.PeutAnnuler());
        QVERIFY(s.courant.historique.Points().empty());
        QVERIFY(!s.Annuler());
        QVERIFY(MemesOctets(s.courant.profils[1], enS));

        s.Cliquer(60, 5.0, CeleriteDefautSKmS);
        s.ChangerOnde(TypeOnde::P);
        QVERIFY(MemesOctets(s.courant.profils[1], enP));
        QCOMPARE(s.courant.dernierIndice, indiceP);
        QCOMPARE(s.courant.historique.Points().size(), std::size_t(2));
        QVERIFY(s.Annuler());
        QCOMPARE(e.Dernier(), unsigned(ChangeModele | ChangeSaisie));
        QCOMPARE(s.courant.historique.Points().size(), std::size_t(1));
        // The S entry waits aside, with its point.
        QCOMPARE(s.autre.historique.Points().size(), std::size_t(1));

        // Choosing the waves in use changes nothing and tells no one.
        const std::size_t dits = e.masques.size();
        s.ChangerOnde(TypeOnde::P);
        QCOMPARE(e.masques.size(), dits);
    }

    // A model loaded keeps its name while the entered model holds it; a file of the other wave
    // brings that wave, and each wave keeps the name of what was loaded into it.
    void nomsDesModeles() {
        Seance s;
        InitModeleUsuel(s.courant.profils);
        QCOMPARE(s.NomModeleActif(), std::string("modèle entré"));
        s.ChoisirModele(0);
        QCOMPARE(s.NomModeleActif(), std::string("modèle usuel"));
        QCOMPARE(s.DescriptionActif(), std::string("modèle usuel, 201 rais"));

        const VelocityProfile iasp = s.courant.profils[0];
        s.ChargerModele(iasp, TypeOnde::P, "iasp91", true);
        QCOMPARE(s.modeleActif, 1);
        QCOMPARE(s.NomModeleActif(), std::string("iasp91"));
        QVERIFY(s.ModeleChargeActif());

        VelocityProfile fichierS;
        fichierS.fill(4.0);
        Ecoute e(s);
        s.ChargerModele(fichierS, TypeOnde::S, "manteau lent.sdv", false);
        QCOMPARE(e.Dernier(), unsigned(ChangeModele | ChangeOnde | ChangeSaisie));
        QCOMPARE(s.onde, TypeOnde::S);
        s.ChoisirNbTraces(401);
        QCOMPARE(s.DescriptionActif(), std::string("manteau lent.sdv (ondes S), 401 rais"));

        s.ChangerOnde(TypeOnde::P);
        QCOMPARE(s.NomModeleActif(), std::string("iasp91"));
        // A click makes it another model; undoing it gives the name back.
        s.Cliquer(100, 9.0, CeleriteDefautKmS);
        QCOMPARE(s.NomModeleActif(), std::string("modèle entré"));
        QVERIFY(s.Annuler());
        QCOMPARE(s.NomModeleActif(), std::string("iasp91"));
        s.ChangerOnde(TypeOnde::S);
        QCOMPARE(s.NomModeleActif(), std::string("manteau lent.sdv"));
    }

    // The last trace is what was traced, whatever is edited after it; a refused trace leaves none,
    // and an analysis made for a trace that is no longer the last one is dropped.
    void dernierTrace() {
        Seance s;
        InitModeleUsuel(s.courant.profils);
        Ecoute e(s);
        QCOMPARE(s.LegendeTrace(), std::string("aucun rai tracé"));

        s.ChoisirModele(0);
        s.CommencerTrace();
        QCOMPARE(e.Dernier(), unsigned(ChangeEnCours));
        QVERIFY(s.RaisDuGlobe().empty());
        s.tempsArrivee[30] = 380;
        const unsigned premier = s.TerminerTrace(Reglages(201), 1234, false);
        QCOMPARE(e.Dernier(), unsigned(ChangeTrace));
        QVERIFY(!s.traceEnCours);
        QCOMPARE(s.LegendeTrace(), std::string("modèle usuel, 201 rais"));
        QCOMPARE(s.RaisDuGlobe(), std::string("modèle usuel, 201 rais"));
        QCOMPARE(s.dernier.segments, 1234L);

        const VelocityProfile trace = s.dernier.Profil();
        s.DefinirModele(CeleriteDefautKmS);
        s.Cliquer(50, 3.0, CeleriteDefautKmS);
        QVERIFY(MemesOctets(s.dernier.Profil(), trace));
        QCOMPARE(s.LegendeTrace(), std::string("modèle usuel, 201 rais"));

        // Refused: nothing is left of the trace before, and its analysis, late, goes nowhere.
        s.CommencerTrace();
        s.RefuserTrace();
        QCOMPARE(s.LegendeTrace(), std::string("aucun rai tracé"));
        QVERIFY(s.RaisDuGlobe().empty());
        QCOMPARE(s.tempsArrivee[30], -1);
        e.masques.clear();
        QVERIFY(!s.MettreAnalyse(premier, std::make_shared<AnalyseModele>()));
        QVERIFY(!s.dernier.analyse);
        QVERIFY(e.masques.empty());

        // Two traces in S, the first one's analysis comes after the second ended.
        s.ChangerOnde(TypeOnde::S);
        s.ChoisirModele(0);
        const unsigned ancien = s.TerminerTrace(Reglages(41), 10, false);
        const unsigned recent = s.TerminerTrace(Reglages(41), 5, true);
        QCOMPARE(s.LegendeTrace(), std::string("modèle usuel, ondes S, 41 rais"));
        QCOMPARE(s.RaisDuGlobe(), std::string("modèle usuel (ondes S), 41 rais (tracé arrêté)"));
        QCOMPARE(s.ParametresAnalyse().onde, TypeOnde::S);
        QVERIFY(!s.MettreAnalyse(ancien, std::make_shared<AnalyseModele>()));
        QVERIFY(s.MettreAnalyse(recent, std::make_shared<AnalyseModele>()));
        QCOMPARE(e.Dernier(), unsigned(ChangeAnalyse));
        QVERIFY(s.dernier.analyse);
    }

    // The stations of the record section and the arrivals picked on them: stations stay sorted and
    // single, picks only on a station; a station removed takes its picks with it, and a new trace
    // (or a refused one) clears the picks, which were read off the trace before, not the stations.
    void stationsEtPointes() {
        Seance s;
        InitModeleUsuel(s.courant.profils);
        Ecoute e(s);
        QCOMPARE(s.stations.size(), std::size_t(36));
        QCOMPARE(s.stations.front(), 5);
        QCOMPARE(s.stations.back(), 180);

        QVERIFY(s.AjouterStation(62));
        QCOMPARE(e.Dernier(), unsigned(ChangeStations));
        QVERIFY(std::is_sorted(s.stations.begin(), s.stations.end()));
        QCOMPARE(s.stations[12], 62);
        const std::size_t dits = e.masques.size();
        for (int refusee : {62, 60, 0, -5, 181})
            QVERIFY2(!s.AjouterStation(refusee), qPrintable(QString::number(refusee)));
        QCOMPARE(e.masques.size(), dits);

        const Pointe directe{62, 612.5, FamilleOnde::Directe, {}};
        const Pointe libre{60, 1003.0, FamilleOnde::Aucune, "PP"};
        QVERIFY(s.AjouterPointe(directe));
        QCOMPARE(e.Dernier(), unsigned(ChangePointes));
        QVERIFY(s.AjouterPointe(libre));
        for (const Pointe& refusee :
             {Pointe{63, 600, FamilleOnde::Directe, {}}, Pointe{60, -1, FamilleOnde::Directe, {}},
              Pointe{60, std::numeric_limits<double>::quiet_NaN(), FamilleOnde::Directe, {}}})
            QVERIFY(!s.AjouterPointe(refusee));
        QCOMPARE(s.pointes, (std::vector<Pointe>{directe, libre}));
        QCOMPARE(NomPointe(libre), std::string("PP"));

        // Back to the default stations: 62 goes, with its pick; the pick at 60 stays.
        s.RetablirStations();
        QCOMPARE(e.Dernier(), unsigned(ChangeStations | ChangePointes));
        QCOMPARE(s.stations, StationsParDefaut());
        QCOMPARE(s.pointes, std::vector<Pointe>{libre});
        QVERIFY(!s.RetirerStation(62));
        QVERIFY(s.RetirerStation(100));
        QCOMPARE(e.Dernier(), unsigned(ChangeStations)); // no pick there
        QVERIFY(!s.RetirerPointe(1));
        QVERIFY(s.AjouterPointe(Pointe{60, 700, FamilleOnde::Directe, {}}));
        QVERIFY(s.RetirerPointe(0));
        QCOMPARE(s.pointes.front().temps, 700.0);

        // A trace clears the picks and keeps the stations; so does a refused one.
        s.TerminerTrace(Reglages(201), 10, false);
        QCOMPARE(e.Dernier(), unsigned(ChangeTrace | ChangePointes));
        QVERIFY(s.pointes.empty());
        QCOMPARE(s.stations.size(), std::size_t(35));
        QVERIFY(s.AjouterPointe(libre));
        s.RefuserTrace();
        QCOMPARE(e.Dernier(), unsigned(ChangeTrace | ChangePointes));
        QVERIFY(s.pointes.empty());
        s.EffacerPointes();
        QCOMPARE(e.Dernier(), unsigned(ChangeTrace | ChangePointes)); // nothing to clear, nothing told
    }

    // With the usual model in use, a click of the entry goes into the entered model, copied from
    // the usual one: the built-in model never changes, and the name says whose model it is.
    void lesModelesIntegresNeChangentPas() {
        Seance s;
        InitModeleUsuel(s.courant.profils);
        const VelocityProfile usuel = s.courant.profils[0];
        s.DefinirModele(CeleriteDefautKmS);
        s.Cliquer(40, 8.5, CeleriteDefautKmS);
        const VelocityProfile entre = s.courant.profils[1];
        s.ChoisirModele(0);
        s.Cliquer(150, 9.0, CeleriteDefautKmS);
        QVERIFY(MemesOctets(s.courant.profils[0], usuel));
        QCOMPARE(s.modeleActif, 1);
        QCOMPARE(s.NomModeleActif(), std::string("modèle entré"));
        QCOMPARE(s.courant.profils[1][100], usuel[100]);
        QCOMPARE(s.courant.profils[1][200], 9.0);
        QVERIFY(s.Annuler());
        QVERIFY(MemesOctets(s.courant.profils[1], entre));
        QVERIFY(MemesOctets(s.courant.profils[0], usuel));
    }

    // A reference model in use goes on with the other waves, with its velocities of those waves;
    // the pupil's unsaved model of the other waves is never replaced by it.
    void laReferenceSuitLOnde() {
        Seance s;
        std::string erreur;
        QVERIFY(s.ChargerReference(ModeleReference::Iasp91, erreur));
        QVERIFY(!s.TravailNonEnregistre());
        s.ChangerOnde(TypeOnde::S);
        QCOMPARE(s.NomModeleActif(), std::string("iasp91"));
        QCOMPARE(s.modeleActif, 1);
        const LectureModele lecture = LireModeleReference(ModeleReference::Iasp91);
        QVERIFY(MemesOctets(s.courant.profils[1],
                            EchantillonnerModele(lecture.modele, RayonTerreDefaut, TypeOnde::S).profil));
        s.ChangerOnde(TypeOnde::P);
        QCOMPARE(s.NomModeleActif(), std::string("iasp91"));

        // An S model drawn by the pupil, not saved: it stays when PREM is taken in P.
        s.ChangerOnde(TypeOnde::S);
        s.DefinirModele(CeleriteDefautSKmS);
        s.Cliquer(60, 4.5, CeleriteDefautSKmS);
        const VelocityProfile dessin = s.courant.profils[1];
        s.ChangerOnde(TypeOnde::P);
        QVERIFY(s.ChargerReference(ModeleReference::Prem, erreur));
        QVERIFY(s.TravailNonEnregistre());
        s.ChangerOnde(TypeOnde::S);
        QCOMPARE(s.NomModeleActif(), std::string("modèle entré"));
        QVERIFY(MemesOctets(s.courant.profils[1], dessin));
        s.ModeleEnregistre(TypeOnde::S);
        QVERIFY(!s.TravailNonEnregistre());
    }

    // A reference model traced as loaded is analysed on its own layers, in either wave; changed,
    // or named by a lesson file that holds another profile, or the usual model (iasp91's S
    // samples), it is analysed through the samples of the program's Earth.
    void referenceAnalyseeSurSesCouches() {
        Seance s;
        InitModeleUsuel(s.courant.profils);
        const auto surSesCouches = [&s](ModeleReference r) {
            const ModeleSpherique a = s.ModeleAnalyse();
            const ModeleSpherique couches = ModeleSpheriqueReference(r, s.dernier.onde);
            return s.dernier.reference == r && a.Rayon() == couches.Rayon() &&
                   a.Pieces().size() == couches.Pieces().size() && a.Onde() == s.dernier.onde;
        };
        const auto echantillons = [&s] {
            return !s.dernier.reference && s.ModeleAnalyse().Rayon() == RayonTerreDefaut &&
                   s.ModeleAnalyse().Onde() == s.dernier.onde;
        };
        std::string erreur;
        for (ModeleReference r : ModelesReference) {
            QVERIFY(s.ChargerReference(r, erreur));
            QCOMPARE(s.ReferenceActive(), std::optional<ModeleReference>(r));
            s.TerminerTrace(Reglages(201), 10, false);
            QVERIFY2(surSesCouches(r), NomModeleReference(r).data());
        }
        QVERIFY(s.ChargerReference(ModeleReference::Iasp91, erreur));
        s.ChangerOnde(TypeOnde::S);
        s.TerminerTrace(Reglages(201), 10, false);
        QVERIFY(surSesCouches(ModeleReference::Iasp91));

        // Changed: the samples. Undone: the reference model again.
        s.Cliquer(100, 5.0, CeleriteDefautSKmS);
        QVERIFY(!s.ReferenceActive());
        s.TerminerTrace(Reglages(201), 10, false);
        QVERIFY(echantillons());
        QVERIFY(s.Annuler());
        s.TerminerTrace(Reglages(201), 10, false);
        QVERIFY(surSesCouches(ModeleReference::Iasp91));
        // The usual S model holds iasp91's S samples, but was drawn from them: the samples.
        s.ChoisirModele(0);
        s.TerminerTrace(Reglages(201), 10, false);
        QVERIFY(echantillons());

        // A lesson file naming iasp91 over another profile.
        Seance autre;
        InitModeleUsuel(autre.courant.profils);
        autre.ChargerModele(autre.courant.profils[0], TypeOnde::P, "iasp91", true);
        const std::string texte = EncoderSeance(autre.Donnees());
        const LectureSeance lecture = LireSeance(texte.data(), texte.size());
        QVERIFY2(lecture.ok, lecture.erreur.c_str());
        s.Ouvrir(lecture.seance);
        QCOMPARE(s.NomModeleActif(), std::string("iasp91"));
        QVERIFY(!s.ReferenceActive());
        s.TerminerTrace(Reglages(201), 10, false);
        QVERIFY(echantillons());
    }

    // A lesson written to its file and opened in a new lesson (another run of the program): the
    // models of both waves, their names, the wave, the model in use and the rays are the same.
    void fichierDeSeance() {
        Seance s;
        InitModeleUsuel(s.courant.profils);
        s.ChargerModele(s.courant.profils[0], TypeOnde::P, "iasp91", true);
        s.ChangerOnde(TypeOnde::S);
        s.DefinirModele(CeleriteDefautSKmS);
        s.Cliquer(30, 4.7, CeleriteDefautSKmS);
        s.Cliquer(119, 0.0, CeleriteDefautSKmS);
        s.ChoisirNbTraces(601);
        const std::string texte = EncoderSeance(s.Donnees());

        Seance relue;
        Ecoute e(relue);
        const LectureSeance lecture = LireSeance(texte.data(), texte.size());
        QVERIFY2(lecture.ok, lecture.erreur.c_str());
        relue.Ouvrir(lecture.seance);
        QCOMPARE(e.Dernier(), unsigned(ChangeModele | ChangeSaisie | ChangeOnde | ChangeReglages));
        QCOMPARE(relue.onde, TypeOnde::S);
        QCOMPARE(relue.modeleActif, 1);
        QCOMPARE(relue.nbTraces, 601);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(MemesOctets(relue.courant.profils[i], s.courant.profils[i]));
            QVERIFY(MemesOctets(relue.autre.profils[i], s.autre.profils[i]));
        }
        QCOMPARE(relue.NomModeleActif(), std::string("modèle entré"));
        QCOMPARE(relue.DescriptionActif(), s.DescriptionActif());
        QVERIFY(!relue.courant.historique.PeutAnnuler());
        relue.ChangerOnde(TypeOnde::P);
        QCOMPARE(relue.NomModeleActif(), std::string("iasp91"));
        QVERIFY(relue.courant.deReference);
    }

    // The record section in the file: its stations at once, its picks when the trace of the file's
    // model ends (opening a lesson traces it), and only then; picks read off a trace of another
    // model than the one saved are not written.
    void stationsEtPointesDansLeFichier() {
        Seance s;
        InitModeleUsuel(s.courant.profils);
        s.ChoisirModele(0);
        QVERIFY(s.AjouterStation(62));
        s.TerminerTrace(Reglages(201), 10, false);
        const Pointe p62{62, 612.5, FamilleOnde::Directe, {}};
        const Pointe p150{150, 1180.25, FamilleOnde::Aucune, "PKP"};
        QVERIFY(s.AjouterPointe(p62) && s.AjouterPointe(p150));
        const DonneesSeance d = s.Donnees();
        QCOMPARE(d.stations, s.stations);
        QCOMPARE(d.pointes, s.pointes);
        const std::string texte = EncoderSeance(d);
        const LectureSeance lecture = LireSeance(texte.data(), texte.size());
        QVERIFY2(lecture.ok, lecture.erreur.c_str());

        // Opening clears the picks of the trace before; the file's come with its model's trace.
        for (const bool memeModele : {true, false}) {
            Seance relue;
            InitModeleUsuel(relue.courant.profils);
            relue.TerminerTrace(Reglages(201), 10, false);
            QVERIFY(relue.AjouterPointe(Pointe{90, 800, FamilleOnde::Directe, {}}));
            Ecoute e(relue);
            relue.Ouvrir(lecture.seance);
            QCOMPARE(relue.stations, s.stations);
            QVERIFY(relue.pointes.empty());
            QVERIFY(e.Dernier() & ChangeStations);
            QVERIFY(e.Dernier() & ChangePointes);
            if (!memeModele)
                relue.Cliquer(30, 7.5, CeleriteDefautKmS); // another model traced before the file's
            relue.TerminerTrace(Reglages(201), 10, false);
            QCOMPARE(relue.pointes.empty(), !memeModele);
            if (memeModele) {
                QCOMPARE(relue.pointes, (std::vector<Pointe>{p62, p150}));
                QCOMPARE(e.Dernier(), unsigned(ChangeTrace | ChangePointes));
            }
            // Once only: the next trace clears them as any trace does.
            relue.TerminerTrace(Reglages(201), 10, false);
            QVERIFY(relue.pointes.empty());
        }

        // The model changed since the picks: they are not the saved model's and are not written.
        s.Cliquer(30, 7.5, CeleriteDefautKmS);
        QVERIFY(!s.pointes.empty());
        QVERIFY(s.Donnees().pointes.empty());
        QCOMPARE(s.Donnees().stations, s.stations);
    }

    // What a lesson file keeps beyond the models is unsaved work until it is written or opened: each
    // kind of work named once; the picks of a file opened count as saved before and after their trace.
    void travailNonEnregistre() {
        Seance s;
        InitModeleUsuel(s.courant.profils);
        s.ChoisirModele(0);
        QVERIFY(s.SeanceNonEnregistree().empty());
        s.TerminerTrace(Reglages(201), 10, false);
        QVERIFY(s.SeanceNonEnregistree().empty()); // a trace alone is not work to keep
        QVERIFY(s.AjouterStation(62));
        QVERIFY(s.AjouterPointe(Pointe{62, 612.5, FamilleOnde::Directe, {}}));
        QVERIFY(s.AjouterEnregistrements({Releve("EST", "BHZ", 30, "/d/est.sac")}).empty());
        QVERIFY(s.AjouterPointeReelle(PointeReelle{"XX.EST.BHZ", 0, 367.5, "P"}));
        QCOMPARE(s.SeanceNonEnregistree(),
                 (std::vector<std::string>{
                     "les stations des sismogrammes", "les pointés sur les sismogrammes du modèle",
                     "les enregistrements ouverts", "le séisme et les stations des enregistrements",
                     "les pointés sur les enregistrements"}));
        s.SeanceEnregistree();
        QVERIFY(s.SeanceNonEnregistree().empty());
        QVERIFY(s.RetirerPointeReelle(0));
        QCOMPARE(s.SeanceNonEnregistree(), std::vector<std::string>{"les pointés sur les enregistrements"});
        s.SeanceEnregistree();

        // Opened in another lesson: its picks wait for their model's trace, and are the file's.
        Seance relue;
        relue.Ouvrir(s.Donnees());
        relue.SeanceEnregistree();
        QVERIFY(relue.pointes.empty());
        relue.TerminerTrace(Reglages(201), 10, false);
        QCOMPARE(relue.pointes.size(), std::size_t(1));
        QVERIFY(relue.SeanceNonEnregistree().empty());
        relue.EffacerPointes();
        QCOMPARE(relue.SeanceNonEnregistree(),
                 std::vector<std::string>{"les pointés sur les sismogrammes du modèle"});
    }

    // The real records: each change told once as ChangeEnregistrements, none when nothing changed;
    // their picks stay through traces, which clear the model's.
    void enregistrements() {
        Seance s;
        InitModeleUsuel(s.courant.profils);
        Ecoute e(s);
        Enregistrement sansPosition = Releve("EST", "BHZ", 30, "/d/est.sac");
        sansPosition.position.reset();
        Manques m;
        QVERIFY(!s.AjouterEnregistrements({sansPosition}, &m).empty());
        QCOMPARE(m.stations, std::vector<std::string>{"XX.EST"});
        QVERIFY(e.masques.empty());
        QVERIFY(s.AjouterEnregistrements({Releve("EST", "BHZ", 30, "/d/est.sac")}).empty());
        QCOMPARE(e.masques, std::vector<unsigned>{ChangeEnregistrements});
        QVERIFY(s.AjouterEnregistrements({Releve("EST", "BHZ", 30, "/d/est.sac")}).empty()); // already here
        QCOMPARE(e.masques.size(), std::size_t(1));
        QVERIFY(s.AjouterEnregistrements({Releve("OUE", "BHZ", -60, "/d/oue.sac")}).empty());
        QVERIFY(!s.AjouterPointeReelle({"XX.NUL.BHZ", 0, 400, "P"}));
        QVERIFY(s.AjouterPointeReelle({"XX.EST.BHZ", 0, 400, "P"}));
        QVERIFY(s.AjouterPointe(Pointe{60, 612.5, FamilleOnde::Directe, {}}));
        const std::size_t dits = e.masques.size();
        QCOMPARE(dits, std::size_t(4));
        QVERIFY(std::all_of(e.masques.begin(), e.masques.end() - 1,
                            [](unsigned c) { return c == ChangeEnregistrements; }));

        s.TerminerTrace(Reglages(201), 10, false);
        s.RefuserTrace();
        QVERIFY(s.pointes.empty());
        QCOMPARE(s.releves.Pointes().size(), std::size_t(1));
        QVERIFY(std::none_of(e.masques.begin() + dits, e.masques.end(),
                             [](unsigned c) { return c & ChangeEnregistrements; }));

        QVERIFY(!s.RetirerPointeReelle(1));
        QVERIFY(!s.RetirerEnregistrement(2));
        QCOMPARE(e.masques.size(), dits + 2);
        QVERIFY(s.RetirerEnregistrement(0)); // XX.EST.BHZ, the nearer, and its pick
        QCOMPARE(e.Dernier(), unsigned(ChangeEnregistrements));
        QVERIFY(s.releves.Pointes().empty());
        s.EffacerPointesReelles();
        QCOMPARE(e.masques.size(), dits + 3);
        s.ViderEnregistrements();
        QCOMPARE(e.masques.size(), dits + 4);
        QVERIFY(s.releves.Vide());
        s.ViderEnregistrements();
        QCOMPARE(e.masques.size(), dits + 4);
    }

    // A lesson prepared beforehand: its records' files (relative to the lesson's folder), the event
    // and the positions entered for records that do not say them, the pupils' picks. Opened, the
    // records are read again from their files and restored with their picks; what cannot be is said.
    void enregistrementsDansLeFichier() {
        // Absolute paths begin with the root: "/" (or the drive, "C:/").
        const std::u8string r8 = std::filesystem::current_path().root_path().generic_u8string();
        const std::string racine(r8.begin(), r8.end());
        const std::string cours = racine + "cours/séance", ailleurs = racine + "ailleurs/oue.sac";
        Seance s;
        Enregistrement nu = Releve("NU", "BHZ", 90, cours + "/données/nu.mseed");
        const Evenement saisi = *nu.evenement;
        const PositionStation position = *nu.position;
        Enregistrement nord = Releve("EST", "BHN", 30, cours + "/données/est 3 canaux.sac");
        Enregistrement vertical = nord;
        vertical.canal = "BHZ";
        QVERIFY(s.AjouterEnregistrements({nu, nord, vertical, Releve("OUE", "BHZ", -60, ailleurs)}).empty());
        const PointeReelle pNu{"XX.NU.BHZ", 0, 800.25, "PcP"}, pEst{"XX.EST.BHZ", 0, 367.5, "P"},
            pOue{"XX.OUE.BHZ", 0, 612.0, "P"};
        QVERIFY(s.AjouterPointeReelle(pNu) && s.AjouterPointeReelle(pEst) && s.AjouterPointeReelle(pOue));
        const std::vector<PointeReelle> pointes = s.releves.Pointes();

        const DonneesSeance d = s.Donnees(cours);
        QCOMPARE(d.enregistrements,
                 (std::vector<std::string>{"données/est 3 canaux.sac", ailleurs, "données/nu.mseed"}));
        QCOMPARE(s.Donnees().enregistrements.front(), nord.chemin);
        QCOMPARE(d.evenementReleve, saisi);
        QCOMPARE(d.stationsReleves,
                 (std::vector<StationReleve>{
                     {"XX.EST", {0, 30, 0}}, {"XX.OUE", {0, -60, 0}}, {"XX.NU", position}}));
        QCOMPARE(d.pointesReelles, pointes);
        const std::string texte = EncoderSeance(d);
        const LectureSeance lecture = LireSeance(texte.data(), texte.size());
        QVERIFY2(lecture.ok, lecture.erreur.c_str());

        Seance relue;
        QVERIFY(relue.AjouterEnregistrements({Releve("AUTRE", "BHZ", 10, racine + "x.sac")}).empty());
        Ecoute e(relue);
        relue.Ouvrir(lecture.seance);
        QVERIFY(relue.releves.Vide());
        QVERIFY(e.Dernier() & ChangeEnregistrements);
        QCOMPARE(relue.RelevesOuverts().enregistrements, d.enregistrements);
        QCOMPARE(relue.RelevesOuverts().pointesReelles, pointes);
        QCOMPARE(CheminAbsolu(relue.RelevesOuverts().enregistrements[2], cours), nu.chemin);

        // The files read again: the miniSEED one knows neither its event nor its station's position;
        // the one far away could not be read (the caller says so).
        nu.evenement.reset();
        nu.position.reset();
        const std::size_t dits = e.masques.size();
        const std::string manque =
            relue.RetablirEnregistrements({nord, vertical, nu}, relue.RelevesOuverts());
        QCOMPARE(QString::fromStdString(manque),
                 QStringLiteral("1 pointé sur « XX.OUE.BHZ » : cet enregistrement n'est pas ouvert"));
        QCOMPARE(e.masques.size(), dits + 1);
        QCOMPARE(e.Dernier(), unsigned(ChangeEnregistrements));
        QCOMPARE(*relue.releves.EvenementReleve(), saisi);
        QCOMPARE(relue.releves.Enregistrements().size(), std::size_t(3));
        QCOMPARE(relue.releves.Enregistrements().back().enregistrement.Nom(), std::string("XX.NU.BHZ"));
        QCOMPARE(relue.releves.Enregistrements().back().distance,
                 s.releves.Enregistrements().back().distance);
        QCOMPARE(relue.releves.Pointes(), (std::vector<PointeReelle>{pointes[0], pointes[1]}));
        // Twice: nothing more.
        relue.RetablirEnregistrements({nord, vertical, nu}, relue.RelevesOuverts());
        QCOMPARE(e.masques.size(), dits + 1);
        QCOMPARE(relue.releves.Pointes().size(), std::size_t(2));

        // Without the saved positions, the record of an unknown station is left out, the others taken.
        Seance sansStations;
        DonneesSeance d2 = lecture.seance;
        d2.stationsReleves.clear();
        Enregistrement oue = Releve("OUE", "BHZ", -60, ailleurs);
        QCOMPARE(QString::fromStdString(sansStations.RetablirEnregistrements({nu, oue}, d2)),
                 QStringLiteral("« XX.NU.BHZ » : la position de la station XX.NU manque\n"
                                "1 pointé sur « XX.NU.BHZ » : cet enregistrement n'est pas ouvert\n"
                                "1 pointé sur « XX.EST.BHZ » : cet enregistrement n'est pas ouvert"));
        QCOMPARE(sansStations.releves.Pointes(), std::vector<PointeReelle>{pointes[2]});
    }
};

QTEST_APPLESS_MAIN(TestSeance)
#include "tst_seance.moc"
