#pragma once

#include "core/enregistrements/enregistrement.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace sondavel {

// miniSEED files (SEED 2.4 data records, as seismological data centres and school stations deliver
// them), read with libmseed.
//
// A file is a run of data records, one after the other from its first byte; each record's length
// comes from its blockette 1000, or else from where the next record starts (the last record of a
// file without blockette 1000 fills the rest of the file when that is a power of two). Records of
// several channels may be mixed and in any order.
//
// Every record of a channel (same network, station, location and channel codes, whatever its
// quality letter) is placed by its start time, and records that follow one another are joined: a
// record continues the previous one when its first sample falls where the next sample was due,
// within half a sample period, at the same sample rate (within 0.01 %). A gap, an overlap or a
// change of rate starts a new segment, and each segment is an Enregistrement of its own: a channel
// with a gap gives two records of the same name, in time order. Nothing is interpolated and no
// sample is dropped (records sent twice give two overlapping segments).
//
// Samples are read from every integer encoding (16- and 32-bit, Steim 1 and 2, and the older
// integer codings libmseed decodes), from 32- and 64-bit floats, and become float (integers beyond
// 2^24 are rounded to the nearest float). Records without samples and text records (a station's
// log) are passed over; a file with nothing else is refused. A sample that is not a finite float
// (NaN, infinite, a double beyond float's range) refuses the file.
//
// debut is the segment's first sample as the record says it (its time correction applied unless
// the record marks it as already applied), to the microsecond; pas is 1 / the sample rate. A start
// whose ten-thousandths of a second say 10000 is on the next second; beyond 10000 (some dataloggers
// write 65535) they are taken as 0, the record starting on the second its header names. The
// format carries neither the earthquake nor the station's position: evenement and position stay
// empty, and pointes too.
//
// A file is taken whole or refused with a short French reason without a final period, naming the
// record (« enregistrement n° 3 (octet 1024) ») when one is at fault: empty, not miniSEED, a record
// cut short or of an absurd length, an unknown encoding, a sample rate that is zero, negative, not a
// number or absurd (outside FrequenceMinMiniSeed..FrequenceMaxMiniSeed), a date outside 1900..2100, a
// record that says more samples than it holds, a record libmseed cannot decode, a Steim record
// whose decoded samples do not end on the last value its first frame states (damaged: its samples
// may be wrong), more than TailleMaxFichierMiniSeed bytes or EchantillonsMaxMiniSeed samples.
//
// Memory: the headers are read first, without decoding, so that a refused file allocates no
// samples; then each segment gets one float vector of its exact size and the records are decoded
// into it one at a time. A day of one channel at 100 Hz (8.64 million samples) holds 35 MB once.
//
// Threads: libmseed 2 keeps its logging and its unpacking settings in process-wide variables; every
// call of these functions holds one lock while libmseed works, so that they may be called from any
// thread (one file at a time). libmseed prints nothing: its messages are silenced and its error
// codes become the French reasons; its warning about damaged Steim samples is caught for the
// record being decoded, on the thread decoding it.
inline constexpr std::size_t TailleMaxFichierMiniSeed = std::size_t{2} << 30; // 2 Gio
inline constexpr std::size_t EchantillonsMaxMiniSeed = EchantillonsMaxEnregistrement;
inline constexpr double FrequenceMinMiniSeed = 1e-6; // Hz
inline constexpr double FrequenceMaxMiniSeed = 1e5;  // Hz

// The records of a miniSEED file held in memory. nomFichier (UTF-8) goes into each record's fichier.
LectureEnregistrements LireMiniSeed(const std::uint8_t* donnees, std::size_t taille,
                                    const std::string& nomFichier);

// The same, from a file (chemin in UTF-8); fichier is the file's name without its folder, chemin the
// path given. A folder,
// a file that is not an ordinary one, a missing or unreadable file are refused with their reason.
LectureEnregistrements LireFichierMiniSeed(const std::string& chemin);

} // namespace sondavel
