#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace sondavel {

// Bounds on what is read of an information text file, so that the start-up stays quick and the
// memo usable whatever file lies in the working directory (an information text is a few kB):
// - at most 1 MiB is read; a longer file is cut at the last line break within that size;
inline constexpr qint64 TailleMaxFichierInfo = 1024 * 1024;
// - a line longer than 4096 characters is broken into pieces of at most that length, at a blank
//   near the end of a piece when there is one (the memo wraps long lines anyway, and laying out one
//   line of a million characters takes minutes);
inline constexpr qsizetype LongueurMaxLigneInfo = 4096;
// - at most 20000 lines are kept (a memo of millions of empty lines takes many seconds to build).
inline constexpr qsizetype NbMaxLignesInfo = 20000;

// The lines of a text file that replaces a built-in information text, or nothing when the file
// cannot be used: missing, a directory, not a regular file (a pipe, a socket, a device), or an
// error while opening or reading it (then the built-in text stays). Never blocks on a special file.
// The bytes are read as UTF-16 when they start with its byte-order mark (little- or big-endian:
// Notepad's "Unicode"); otherwise as UTF-8 (a leading byte-order mark is dropped) when they are
// valid UTF-8, or when the characters written correctly in UTF-8 outnumber the wrong bytes (each
// shown as U+FFFD); as Windows-1252 otherwise (what Notepad writes on a French Windows). Lines end
// with CR LF, LF or CR; a break after the last line adds no empty line, and an empty file gives no
// line at all.
std::optional<QStringList> LireFichierInfo(const QString& chemin, qint64 tailleMax = TailleMaxFichierInfo);

// Bytes in Windows-1252, the 8-bit code of Windows in Western Europe.
QString DecoderWindows1252(QByteArrayView octets);

// A text cut into lines as above (without the limit on their length).
QStringList LignesDuTexte(const QString& texte);

// Breaks the lines longer than `longueurMax` characters into pieces, as above.
QStringList CouperLignesLongues(const QStringList& lignes, qsizetype longueurMax = LongueurMaxLigneInfo);

} // namespace sondavel
