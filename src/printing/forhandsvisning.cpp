#include "printing/forhandsvisning.h"

#include "platform/rapport.h"
#include "printing/tcustpreview.h"
#include "printing/tprogressskjerm.h"

namespace {

// Hides the progress window when a generation stops early with an error.
struct Fremdriftsvakt {
    ~Fremdriftsvakt() { TProgressSkjerm::felles().visFremdrift(100); }
};

} // namespace

void forhandsvis(QWidget* eier, Rapport& rapport, const QString& dokumentnavn)
{
    Rapportsider sider;
    {
        Fremdriftsvakt vakt;
        sider = rapport.generer([](int prosent) { TProgressSkjerm::felles().visFremdrift(prosent); });
    }
    TCustPreview vindu(eier, std::move(sider), [&rapport](const std::function<void(int)>& fremdrift) {
        return rapport.generer(fremdrift);
    }, dokumentnavn);
    vindu.exec();
}
