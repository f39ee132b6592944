#pragma once

// A settings file by the rules of Windows INI files: sections and keys are matched without
// regard to case, values are trimmed when read (not when written), a missing file or key reads
// as the default. Writing keeps
// everything else in the file (comments, other sections and keys, their order and spelling).
// Reads UTF-8 with or without BOM, UTF-16 with BOM, and files in the Windows-1252 code page of
// older Windows programs; writes UTF-8 without BOM, with the line ends the file had.

#include <QString>
#include <QStringList>

class IniFil {
public:
    // Reads the file now. A missing, unreadable or damaged file gives no keys.
    explicit IniFil(const QString& filsti);

    QString filsti() const;

    // The value of the first such key in a section of that name, trimmed; standard when there is
    // no such key. A key that is present but empty gives an empty text.
    QString lesTekst(const QString& seksjon, const QString& nokkel, const QString& standard = {}) const;
    // The value read as a whole number (leading sign allowed); standard when the key is missing
    // or its value is not a whole number.
    int lesTall(const QString& seksjon, const QString& nokkel, int standard = 0) const;

    // Sets a key in memory, its value exactly as given; lagre() writes it. An existing key keeps its spelling and place; a new
    // key goes after the last key of its section, a new section at the end of the file. Line
    // breaks in the value become blanks, so a value can never break the file apart.
    void skrivTekst(const QString& seksjon, const QString& nokkel, const QString& verdi);
    void skrivTall(const QString& seksjon, const QString& nokkel, int verdi);

    // Writes the whole file at once (the old file stays whole if writing fails). False when it
    // could not be written, or when the file exists but could not be read, since writing it
    // would lose what it holds.
    bool lagre();

private:
    struct Treff {
        qsizetype linje = -1;
        QString nokkel;
        QString verdi;
    };

    Treff finnNokkel(const QString& seksjon, const QString& nokkel) const;
    qsizetype finnSeksjon(const QString& seksjon) const;
    qsizetype sluttAvSeksjon(qsizetype overskrift) const;

    QString m_filsti;
    QStringList m_linjer;
    bool m_crlf = false;
    bool m_ulesbar = false;
};
