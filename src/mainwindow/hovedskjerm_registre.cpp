// Customer and product commands of the main window. The dialogs they open return their values;
// the command writes the record and reloads the list with the record selected.
#include "core/tdata.h"
#include "mainwindow/hovedskjerm.h"
#include "registers/kundekommandoer.h"
#include "registers/varekommandoer.h"

void THovedSkjerm::Kunde_nyKnappClick()
{
    if (const std::optional<int> nr = Kundekommandoer::ny(this, m_data))
        HentKundeListe(*nr);
}

void THovedSkjerm::Kunde_RedigerKnappClick()
{
    const int kontonr = valgtKontonr();
    if (kontonr == 0)
        return;
    if (const std::optional<int> nr = Kundekommandoer::rediger(this, m_data, kontonr))
        HentKundeListe(*nr);
}

void THovedSkjerm::Kunde_InaktiverKnappClick()
{
    const int kontonr = valgtKontonr();
    if (kontonr == 0)
        return;
    if (const std::optional<int> nr = Kundekommandoer::slett(this, m_data, kontonr))
        HentKundeListe(*nr);
}

void THovedSkjerm::Kunde_HentKnappClick()
{
    if (const std::optional<int> nr = Kundekommandoer::sok(this, m_data))
        HentKundeListe(*nr);
}

void THovedSkjerm::Kunde_ordreKnappClick()
{
    // Read before the view switch: afterwards the order list is the one on the screen.
    const int kontonr = valgtKontonr();
    OrdreFaktura1Click();
    NyOrdre(kontonr);
}

void THovedSkjerm::Produkt_NyKnappClick()
{
    if (const std::optional<int> id = Varekommandoer::ny(this, m_data))
        HentVareListe(*id);
}

void THovedSkjerm::produkt_RedigerKnappClick()
{
    const int vareid = valgtId();
    if (vareid == 0)
        return;
    if (const std::optional<int> id = Varekommandoer::rediger(this, m_data, vareid))
        HentVareListe(*id);
}

void THovedSkjerm::produkt_InaktiverKnappClick()
{
    const int vareid = valgtId();
    if (vareid == 0)
        return;
    if (const std::optional<int> id = Varekommandoer::slett(this, m_data, vareid))
        HentVareListe(*id);
}

void THovedSkjerm::Produkt_hentKnappClick()
{
    if (const std::optional<int> id = Varekommandoer::sok(this, m_data))
        HentVareListe(*id);
}
