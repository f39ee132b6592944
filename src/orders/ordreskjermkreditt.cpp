// The credit-note command of the editor in invoice mode: the credit note is made from the
// document as the editor holds it.
#include "orders/kreditnota.h"
#include "orders/ordreskjerm.h"

void TOrdreskjerm::Krediterfakturaen1Click()
{
    if (!taOverInntasting())
        return;
    int nytt = 0;
    if (!KrediterFaktura(this, m_data, m_dokument, idag(), &nytt))
        return;
    m_kreditnota = nytt;
    accept();
}
