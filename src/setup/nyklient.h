#pragma once

#include <QString>

// Why the wizard cannot finish with this name, or an empty text when it can: the name must not
// be blank, and no file "<name as typed>.kld" may exist in the program's current folder.
QString KlientnavnFeil(const QString& navn);
