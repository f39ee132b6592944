#pragma once

#include "orders/registerhooks.h"

class TData;

// The order editor's ways into the register dialogs, filled with the real dialogs.
Registerhooks LagRegisterhooks(TData& data);
