#pragma once

#include <functional>
#include <type_traits>
#include <utility>

class DbFeil;
class QWidget;

// Every menu item, button and key of the windows runs its handler through here. An error that the
// handler does not catch itself stops the command where it started: an error of the table
// engine or of a calculation on amounts becomes a message box in Norwegian over `vindu`, with
// the engine's own text behind its details button, and the window stays as usable as before.
// What was stored before stays stored; a write under way is undone by its transaction guard.
// No exception goes on into Qt's signal and slot calls. True when the command ran to its end.
bool KjorKommando(QWidget* vindu, const std::function<void()>& kommando);

// Damaged tables met by a command (the engine's "malformed", "not a database"): instead of the
// ordinary error box, `handtering` runs with the window the command ran over and the error.
// The main window sets it for as long as it lives, to name the file and leave only the restore,
// as start-up does; an empty function puts the ordinary box back.
void SettSkadehandtering(std::function<void(QWidget* vindu, const DbFeil& feil)> handtering);

// The slot to connect a signal to: `handler` (a member function of the window or any callable)
// run through KjorKommando, given the signal's arguments when it takes them.
//     connect(knapp, &QPushButton::clicked, this, Kommando(this, &TOppsettSkjerm::Button3Click));
template <typename Vindu, typename Handler>
auto Kommando(Vindu* vindu, Handler handler)
{
    return [vindu, handler](auto&&... argumenter) {
        KjorKommando(vindu, [&] {
            if constexpr (std::is_member_function_pointer_v<Handler>) {
                if constexpr (std::is_invocable_v<Handler, Vindu*, decltype(argumenter)...>)
                    std::invoke(handler, vindu, std::forward<decltype(argumenter)>(argumenter)...);
                else
                    std::invoke(handler, vindu);
            } else if constexpr (std::is_invocable_v<const Handler&, decltype(argumenter)...>) {
                std::invoke(handler, std::forward<decltype(argumenter)>(argumenter)...);
            } else {
                std::invoke(handler);
            }
        });
    };
}
