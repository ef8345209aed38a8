#pragma once

#include "core/enregistrements/enregistrement.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace sondavel {

// Binary SAC files (header versions 6 and 7, either byte order): one evenly sampled time series.
//
// What the program takes from the header:
// - the names: KNETWK, KSTNM, KHOLE, KCMPNM (undefined -> empty);
// - the time of the first sample: the reference time (NZYEAR, NZJDAY, NZHOUR, NZMIN, NZSEC, NZMSEC)
//   plus B. A file without a reference time cannot be placed beside the model's seismograms: it is
//   refused;
// - the event when EVLA, EVLO and O are defined (origin = reference time + O), its depth from EVDP
//   (see LireSac's source for metres and kilometres; undefined -> 0 km) and its name from KEVNM;
// - the station's position when STLA and STLO are defined (height STEL, or 0);
// - the picks A and T0..T9 that are defined, with their labels KA and KT0..KT9, as absolute instants,
//   in time order, a pick written twice (same instant, same label) kept once. Picks outside the
//   record are kept: they are what the file says.
//
// Refused, with a French reason and no record: a file shorter than its header or than the samples its
// header announces, a header version other than 6 or 7, a spectrum or XY file, unevenly spaced
// samples, a sampling interval outside 1e-4..1e4 s, no sample or more than a 2 GiB file can hold,
// a record longer than about three years, a sample that is not a finite number, a reference time out of
// range, coordinates that are not numbers or out of range.
//
// The size of the file must be the size its header announces: 632 bytes, NPTS samples of 4 bytes and,
// in version 7, a footer of 22 doubles (176 bytes, not used). Trailing bytes are refused rather than
// ignored: they mean that NPTS is wrong, and reading only the first part would show a truncated record
// as if it were whole.
LectureEnregistrements LireSac(const std::uint8_t* donnees, std::size_t taille,
                               const std::string& nomFichier);

// The same from a file. The path is UTF-8; the record's `fichier` is the file's name without its
// folder. The samples are read from the file straight into the record's vector (no copy of the whole
// file). Files larger than TailleMaxFichierSac are refused.
LectureEnregistrements LireFichierSac(const std::string& chemin);

inline constexpr std::uint64_t TailleMaxFichierSac = std::uint64_t{2} << 30; // 2 GiB
inline constexpr std::size_t TailleEnteteSac = 632;

} // namespace sondavel
