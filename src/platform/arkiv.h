#pragma once

#include "platform/fremdrift.h"

#include <QString>
#include <QStringList>

#include <functional>

// ZIP archives of a flat folder of files: reading a backup into a folder, moving the files into
// place, and writing a folder into an archive. Knows nothing of what the files hold.
namespace Arkiv {

struct Resultat {
    bool ok = true;
    QString feilmelding; // Norwegian, for the user, when !ok
    bool avbrutt = false; // stopped on request; nothing was written
};

// Which members to take, by base name; the others are neither read nor written.
using Velger = std::function<bool(const QString& basisnavn)>;

// Reads and verifies the archive `arkivfil` into `tommappe`, an existing empty folder (normally
// a QTemporaryDir). Members go flat under their base names; directory entries are skipped.
// With `velger` given, only the members it takes are read; the base names of the others go
// into `utelatt`, in archive order. Refuses the whole archive on the first doubtful thing: a
// damaged or truncated archive, a member name that is empty, absolute, has a drive letter, a
// ".." part or control characters, two members with the same name or base name (ignoring
// case), symbolic links and other special files, encrypted members, a member taken that is
// above `maksBytePerFil`, members taken above `maksTotalt` together, an archive without files,
// and any member taken whose data fail the CRC check. On failure `tommappe` is left empty and
// `filnavn` and `utelatt` untouched; on success `filnavn` gets the extracted names, in archive
// order.
Resultat pakkUt(const QString& arkivfil, const QString& tommappe, QStringList* filnavn = nullptr,
                qint64 maksBytePerFil = 512LL * 1024 * 1024,
                qint64 maksTotalt = 2LL * 1024 * 1024 * 1024, const Velger& velger = {},
                QStringList* utelatt = nullptr);

// Moves every regular file directly in `fraMappe` into `tilMappe` (flat), replacing files of the
// same name; other files of `tilMappe` stay. All files are first copied to hidden staging names
// in `tilMappe` and synced; only when every copy is whole are they renamed over their targets.
// A failure while copying leaves `tilMappe` as it was; a failure while renaming (which the file
// system hardly ever gives) leaves the files renamed so far in place. The files of `fraMappe`
// are removed once all are in place.
Resultat flyttInn(const QString& fraMappe, const QString& tilMappe);

// Writes every regular file directly in `mappe` (no subfolders, no symbolic links, none named
// in `unntatt`, never `arkivfil` itself) into a new ZIP archive `arkivfil`, deflated at level 6
// (a fifth of the time level 9 takes, for an archive about 1 % larger). The files named in `pakrevde` (bare names) must go in: one that is a
// symbolic link goes in with the contents of the file it points at, under its own name, and one
// that is missing, or a link to nothing, fails the whole archive with a message naming it. Before
// the archive takes its name it is read back, and must hold each of `pakrevde` at its full size.
// The archive is written under a temporary name and renamed into place only when complete, so
// a failure leaves any earlier `arkivfil` as it was and no half archive. `fremdrift` hears the
// percentage written, and stops the writing when asked: then no file is left and `avbrutt` is set.
Resultat pakkInn(const QString& mappe, const QString& arkivfil, const QStringList& unntatt = {},
                 const QStringList& pakrevde = {}, const Fremdrift& fremdrift = {});

} // namespace Arkiv
