#pragma once

#include <string>
#include <vector>

namespace sondavel {

// Butterworth filters for real records: zero-phase ones for looking at waveforms, and a causal one
// (FiltrerPasseBandeCausal, below) for picking the start of a wave.
//
// The filter is designed as second-order sections (analog Butterworth prototype, pre-warped corners,
// bilinear transform), in double precision, and run forward then backward over the record: no phase
// shift, an arrival stays on its sample, and the magnitude is that of one pass squared. It is designed
// for the two passes: at the corners the record as shown is at −3 dB (amplitude 1/√2), so the corners a
// window names are those of what the pupil sees; one pass alone is at −1.5 dB there. Beyond a corner
// the amplitude falls as 1 / (1 + (√2 − 1)·Ω^(2·ordre)), Ω the Butterworth frequency normalised to the
// corner (for a band-pass, |ω² − ω₁ω₂| / (ω·(ω₂ − ω₁)) with the pre-warped angular frequencies), that is
// 2·ordre × 20 dB per decade.
//
// Ends: the record is extended at both ends by its odd reflection (2·x₀ − x₁…, two periods of the lowest
// corner long, at most the record's length) and each pass starts from the sections' steady state for the
// first value, so that neither the record's offset nor its ends ring through the trace.
//
// Corners: fBas <= 0 means no low corner (low-pass), fHaut <= 0 or infinite no high corner (high-pass);
// neither: the record is returned as it is. A record holds nothing above half its sampling rate
// (Nyquist); a corner at or above 0.9 times that frequency is too close to it to design: a high corner
// there is dropped (the filter then only cuts below fBas), a low corner there leaves nothing of the band
// in the record and the record is returned unfiltered. ProblemeFiltre says so in French.
// ordre: the prototype's order per pass, 1..8 (values outside are brought back to that range).
std::vector<float> FiltrerPasseBande(const std::vector<float>& x, double pas, double fBas, double fHaut,
                                     int ordre = 2);
// The same band (or low-pass, or high-pass: fBas, fHaut as above) run once, forward in time only: each
// sample of the result depends on that sample of the record and the ones before it, never on later
// ones. An arrival cannot show in it before it comes, where the zero-phase filter's two passes ring
// ahead of a sharp onset (on the reference record, TLY's P wave from the 2011 Tōhoku earthquake, the
// zero-phase trace leaves its noise 1.2 s before the recorded one with « ondes P », 17 s and 72 s before
// with the longer bands): this is the trace to pick a first motion on. The price is a phase shift: the
// waves come out a little late (there 0.15 s, 0.2 s and 1.1 s) and their shapes change. Designed for
// its one pass: at the corners the result is at −3 dB, beyond them the amplitude falls as
// 1 / √(1 + Ω^(2·ordre)). It starts from the steady state of the first sample, without the zero-phase
// filter's reflection (which would bring later samples before the record).
std::vector<float> FiltrerPasseBandeCausal(const std::vector<float>& x, double pas, double fBas, double fHaut,
                                           int ordre = 2);
std::vector<float> FiltrerPasseBas(const std::vector<float>& x, double pas, double fHaut, int ordre = 2);
std::vector<float> FiltrerPasseHaut(const std::vector<float>& x, double pas, double fBas, int ordre = 2);

// Why the filter cannot be applied to a record sampled every `pas` seconds as asked (French, for the
// window's status line): empty when it is; otherwise what is done instead.
std::string ProblemeFiltre(double pas, double fBas, double fHaut);

// The filters the windows offer; fBas / fHaut as above (0: no such corner).
struct PreReglageFiltre {
    std::string nom; // UTF-8, e.g. « ondes P (0,5–2 Hz) »
    double fBas = 0;
    double fHaut = 0;
};
const std::vector<PreReglageFiltre>& PreReglagesFiltre();

} // namespace sondavel
