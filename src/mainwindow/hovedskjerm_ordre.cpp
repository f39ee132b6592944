// Order and invoice commands of the main window: the order editor, deletion, document search.
#include "mainwindow/hovedskjerm.h"

void THovedSkjerm::ordre_NyKnappClick()
{
}

void THovedSkjerm::ordre_RedigerKnappClick()
{
}

void THovedSkjerm::ordre_InaktiverKnappClick()
{
}

void THovedSkjerm::Ordre_hentKnappClick()
{
}

void THovedSkjerm::NyOrdre(int)
{
}

void THovedSkjerm::VisFaktura(int)
{
}
