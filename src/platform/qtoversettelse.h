#pragma once

// Qt's own texts (the print, page-setup and file dialogs, the message boxes' buttons, the text
// boxes' menus) in Norwegian Bokmål, from the translation carried inside the program. Installed
// once per run, before the first of those windows is made: a translator installed while one is
// open makes it translate itself again.
namespace Qtoversettelse {

// Installs the translation on the running application the first time it is called; later calls
// do nothing. False when the translation could not be loaded (the dialogs stay in English).
bool installer();

} // namespace Qtoversettelse
