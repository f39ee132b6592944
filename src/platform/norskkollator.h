#pragma once

#include <unicode/ucol.h>

class QCollator;

// The program's Norwegian order is that of QCollator for Norwegian Bokmål, ignoring case. Qt
// builds it on ICU's collator for "nb_NO" with the attributes set here; the code that compares
// many texts uses that collator directly, so that no text is first made into another form.
const QCollator& norskKollator();

// ICU's collator set up as QCollator sets itself up; nullptr when ICU has none for the locale,
// and the comparisons then go through norskKollator().
const UCollator* norskIcuKollator();
