#pragma once

#include "orders/registerhooks.h"

class TData;

// The order editor's ways into the register dialogs and the printing dialog, filled with the
// real dialogs.
Registerhooks LagRegisterhooks(TData& data);
