// Setup, backup, restore and printing commands of the main window.
#include "mainwindow/hovedskjerm.h"

void THovedSkjerm::Ordre_utskriftKnappClick()
{
}

void THovedSkjerm::UtskriftsknappClick()
{
}

void THovedSkjerm::Oppsett2Click()
{
}

void THovedSkjerm::TaSikkerhetskopi1Click()
{
}

void THovedSkjerm::Henttilbakesikkerhetskopi1Click()
{
}
