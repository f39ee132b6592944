#pragma once

#include "platform/modalvisning.h"

#include <optional>

class QWidget;
class TData;

// The main window's product commands. Each returns the id (Vareid) of the product to select
// in the reloaded product list (0 selects the first row), or nullopt when nothing changed and
// the list need not be reloaded.
namespace Varekommandoer {

// The dialogs are shown by `vis` (see VisModalt).
std::optional<int> ny(QWidget* forelder, TData& data, const Modalvisning& vis = {});
std::optional<int> rediger(QWidget* forelder, TData& data, int vareid, const Modalvisning& vis = {});
// 0 after a deletion.
std::optional<int> slett(QWidget* forelder, TData& data, int vareid);
// The search dialog, then the product dialog for every product with the chosen number.
std::optional<int> sok(QWidget* forelder, TData& data, const Modalvisning& vis = {});

} // namespace Varekommandoer
