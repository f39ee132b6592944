#pragma once

#include "orders/registerhooks.h"

class Epostokt;
class TData;

// The order editor's ways into the register dialogs and the printing dialog, filled with the
// real dialogs.
// `okt` holds the mail passwords typed in this session.
Registerhooks LagRegisterhooks(TData& data, Epostokt& okt);
