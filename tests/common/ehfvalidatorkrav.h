#pragma once

#include <QByteArray>

// Whether the offline EHF validator must be there: a build told so (KV_EHF_VALIDATOR_KREVES,
// defined for the tests that use it) or a run (KV_EHF_VALIDATOR_REQUIRED=1, which .ci/run sets)
// fails without it; elsewhere (a clone without the validation kit beside it) its checks are
// skipped and say so.
inline bool EhfValidatorenKreves()
{
#ifdef KV_EHF_VALIDATOR_KREVES
    return true;
#else
    const QByteArray verdi = qgetenv("KV_EHF_VALIDATOR_REQUIRED");
    return !verdi.isEmpty() && verdi != "0" && verdi.compare("OFF", Qt::CaseInsensitive) != 0;
#endif
}
