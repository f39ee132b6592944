/*
 * Runs one command callable, reports whether it finished, and turns each error it throws into a
 * box through Meldinger. A DbFeil that reports damaged tables goes instead to the handler kept by
 * SettSkadehandtering when one is set. That handler is a single function-local static shared by
 * every call. Every override cursor is popped before any box appears.
 */
#include "platform/kommando.h"

#include "platform/belop.h"
#include "platform/dbfeil.h"
#include "platform/meldinger.h"

#include <QGuiApplication>

namespace {

const QString tittel = QStringLiteral("Feil");

std::function<void(QWidget*, const DbFeil&)>& skadehandtering()
{
    static std::function<void(QWidget*, const DbFeil&)> handtering;
    return handtering;
}

// An interrupted command must not leave the hourglass behind.
void gjenopprettMarkor()
{
    // Override cursors stack, and one restore pops one level, so the loop removes however many
    // levels the command pushed.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

void SettSkadehandtering(std::function<void(QWidget* vindu, const DbFeil& feil)> handtering)
{
    skadehandtering() = std::move(handtering);
}

bool KjorKommando(QWidget* vindu, const std::function<void()>& kommando)
{
    // DbFeil is a std::exception, since visUnntak takes it as one, so its clause must stay ahead
    // of the general one or it would never be reached.
    try {
        kommando();
        return true;
    } catch (const DbFeil& feil) {
        gjenopprettMarkor();
        // An empty std::function tests false, so clearing the handler sends damaged tables back to
        // the ordinary box.
        if (feil.erSkadet() && skadehandtering())
            skadehandtering()(vindu, feil);
        else
            Meldinger::visUnntak(vindu, feil);
    } catch (const BelopFeil& feil) {
        gjenopprettMarkor();
        Meldinger::feil(vindu, tittel, feil.melding());
    } catch (const std::exception& feil) {
        gjenopprettMarkor();
        Meldinger::feilMedDetaljer(vindu, tittel, QStringLiteral("Kommandoen ble avbrutt av en uventet feil."),
                                   QString::fromUtf8(feil.what()));
    }
    // Reached only after one of the three clauses has shown its box.
    return false;
}
