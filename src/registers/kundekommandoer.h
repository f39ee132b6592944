#pragma once

#include "platform/modalvisning.h"

#include <optional>

class QWidget;
class TData;

// The main window's customer commands. Each returns the customer number to select in the
// reloaded customer list (0 selects the first row), or nullopt when nothing changed and the
// list need not be reloaded.
namespace Kundekommandoer {

// The dialogs are shown by `vis` (see VisModalt).
std::optional<int> ny(QWidget* forelder, TData& data, const Modalvisning& vis = {});
std::optional<int> rediger(QWidget* forelder, TData& data, int kontonr, const Modalvisning& vis = {});
// 0 after a deletion.
std::optional<int> slett(QWidget* forelder, TData& data, int kontonr);
// The search dialog, then the customer dialog for every customer of the chosen name.
std::optional<int> sok(QWidget* forelder, TData& data, const Modalvisning& vis = {});

} // namespace Kundekommandoer
