#pragma once

class TData;

// These fill the state of `data` (TData::tilstand()) from its tables and from oppsett.ini in its
// Datakatalog.
void HentMvakoder(TData& data);
void HentSelgere(TData& data);
void LesOppsett(TData& data);
