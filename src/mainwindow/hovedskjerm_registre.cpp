// Customer and product commands of the main window. The dialogs they open return their values;
// the command writes the record and reloads the list with the record selected.
#include "mainwindow/hovedskjerm.h"

void THovedSkjerm::Kunde_nyKnappClick()
{
}

void THovedSkjerm::Kunde_RedigerKnappClick()
{
}

void THovedSkjerm::Kunde_InaktiverKnappClick()
{
}

void THovedSkjerm::Kunde_HentKnappClick()
{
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
}

void THovedSkjerm::produkt_RedigerKnappClick()
{
}

void THovedSkjerm::produkt_InaktiverKnappClick()
{
}

void THovedSkjerm::Produkt_hentKnappClick()
{
}
