#pragma once

// The one place that shows message boxes and input boxes. Everything the program asks or tells
// the user in a box goes through here, so that tests can answer the boxes (SkriptetSvar) instead
// of a user, and so the buttons carry Norwegian texts (Qt ships no Bokmål translation).

#include <QList>
#include <QString>

#include <exception>
#include <optional>

class QWidget;

namespace Meldinger {

enum class Ikon { Ingen, Informasjon, Advarsel, Feil, Sporsmal };
enum class Knapper { Ok, OkAvbryt, JaNei, JaNeiAvbryt };
enum class Svar { Ok, Avbryt, Ja, Nei };

// One message box as the program asked for it.
struct Melding {
    QString tittel;
    QString tekst;
    Ikon ikon;
    Knapper knapper;
    Svar standard;
    QString detaljer; // shown behind the box's details button; empty for none
};

// One input box as the program asked for it.
struct Inndata {
    QString tittel;
    QString ledetekst;
    QString standard;
};

// Shows a modal message box and returns the button chosen. Esc (and the close box) answers
// Nei or Avbryt where the box has one, otherwise Ok. A default button the box does not have
// falls back to its first button. The text is shown as plain text, never as HTML; `detaljer`
// (the engine's own words behind a message of ours) goes behind the box's details button.
Svar vis(QWidget* forelder, const QString& tittel, const QString& tekst, Ikon ikon,
         Knapper knapper, Svar standard, const QString& detaljer = {});

// Question icon, Ja/Nei, Nei is the default; true only on Ja.
bool sporJaNei(QWidget* forelder, const QString& tittel, const QString& tekst);
// Warning icon, OK.
void advarsel(QWidget* forelder, const QString& tittel, const QString& tekst);
// Information icon, OK.
void info(QWidget* forelder, const QString& tittel, const QString& tekst);
// Error (critical) icon, OK.
void feil(QWidget* forelder, const QString& tittel, const QString& tekst);
// The same with the engine's own text (or another explanation) behind the details button.
void feilMedDetaljer(QWidget* forelder, const QString& tittel, const QString& tekst, const QString& detaljer);

// A command's error with the error icon, caption "Feil". An error of the table engine (DbFeil)
// gets a Norwegian text that says what happened, with the engine's own words as details, so
// no English engine message is ever the whole box; any other error shows its own message.
void visUnntak(QWidget* forelder, const std::exception& unntak);

// A one-line input box with "&OK" and "Avbryt"; the text as entered, or nullopt when cancelled.
std::optional<QString> inputBox(QWidget* forelder, const QString& tittel,
                                const QString& ledetekst, const QString& standard);

// The system beep.
void pip();

// Test hook. While an object of this class lives, no real box is shown: every message box takes
// the next answer given with svar(), every input box the next text given with tekst() (nullopt
// stands for cancelling). A box without a scripted answer, or an answer that is not one of the
// box's buttons, throws std::logic_error, so a test fails instead of waiting for a user.
// Only one object may live at a time. Not for use outside tests.
class SkriptetSvar {
public:
    SkriptetSvar();
    ~SkriptetSvar();
    SkriptetSvar(const SkriptetSvar&) = delete;
    SkriptetSvar& operator=(const SkriptetSvar&) = delete;

    void svar(Svar svar);
    void tekst(std::optional<QString> tekst);

    // Every message box shown, in order.
    const QList<Melding>& meldinger() const;
    // Every input box shown, in order.
    const QList<Inndata>& inndata() const;
    int antallPip() const;
    // Scripted answers not yet taken (message boxes and input boxes together).
    int ubrukteSvar() const;
    // Forgets what was shown and beeped; scripted answers stay.
    void nullstill();

    // Used by the message layer itself.
    Svar taSvar(const Melding& melding);
    std::optional<QString> taTekst(const Inndata& inndata);
    void registrerPip();

    static SkriptetSvar* aktiv();

private:
    QList<Svar> m_svar;
    QList<std::optional<QString>> m_tekster;
    QList<Melding> m_meldinger;
    QList<Inndata> m_inndata;
    int m_pip = 0;
};

} // namespace Meldinger
