/*
 * Lays a banded report out into pages of placed items without painting anything. Sidestrom drives
 * one generation: it pulls rows through nesteRad, hands each detail row and finally the summary to
 * an Oppsetter, and gives out the pages that Oppsetter pushes into their shared deque, one per
 * call. Oppsetter keeps the page being filled and a running y in paper millimetres. nySide must
 * open a page before any band is written, and avsluttSide closes it with the footer. generer
 * drains a Sidestrom into one list.
 */
#include "platform/rapport.h"

#include "platform/millimeter.h"
#include "platform/tekstbryting.h"

#include <stdexcept>

namespace {

constexpr qreal StandardDpi = 96;

// Pixel size to millimetres: dots per metre divided by 1000 is dots per millimetre, so 378 pixels
// at 3780 dots per metre give 100 mm. An image without a resolution falls back to 96 dpi, turned
// into dots per metre.
QSizeF bildestorrelseMm(const QImage& bilde)
{
    const qreal dpmX = bilde.dotsPerMeterX() > 0 ? bilde.dotsPerMeterX() : StandardDpi / MmPerTomme * 1000;
    const qreal dpmY = bilde.dotsPerMeterY() > 0 ? bilde.dotsPerMeterY() : StandardDpi / MmPerTomme * 1000;
    return {bilde.width() / dpmX * 1000, bilde.height() / dpmY * 1000};
}

} // namespace

// One generation: the page being filled and where the next band goes. A page is handed to
// `ferdige` as soon as its footer stands, and the layout keeps nothing of it.
class Oppsetter {
public:
    // Margins, the usable right and bottom edges and the date are fixed once per generation, so
    // every page shows the same date. m_hoyre and m_bunn are paper coordinates, not distances.
    Oppsetter(Rapport& rapport, std::deque<Side>& ferdige)
        : m_rapport(rapport)
        , m_ferdige(ferdige)
        , m_marger(rapport.side.effektiveMarger())
        , m_venstre(m_marger.venstre)
        , m_hoyre(rapport.side.papir.width() - m_marger.hoyre)
        , m_bunn(rapport.side.papir.height() - m_marger.bunn)
        , m_dato(rapport.utskriftsdato.isValid() ? rapport.utskriftsdato : QDate::currentDate())
    {
    }

    // Opens the next page with the header at the top margin. m_yEtterHode then records where rows
    // begin, which skrivLopende uses to recognise a page that holds only its header. When no
    // header prints, it equals the top margin.
    void nySide()
    {
        m_side = Side{};
        ++m_sidenr;
        // Pages of a list hold as many items as the one before; room for them at once spares
        // the list its growing and the trimming at the page's end its copying.
        m_side.elementer.reserve(m_forrigeAntall);
        m_y = m_marger.topp;
        Bandutskrift utskrift{sidenr(), 0, true};
        if (forbered(m_rapport.sidehode, utskrift))
            plasser(m_rapport.sidehode, utskrift);
        m_yEtterHode = m_y;
    }

    // A band after the header: detail rows and the summary.
    void skrivLopende(Band& band, int rad)
    {
        Bandutskrift utskrift{sidenr(), rad, true};
        if (!forbered(band, utskrift))
            return;
        // forbered ran first, so this is the height forUtskrift left, plus the lines that broken
        // texts add.
        const qreal hoyde = band.hoyde + ekstraHoyde(band);
        // On the default 210 by 297 mm paper with 10 mm margins and a 10 mm footer, m_bunn is 287
        // and fotTopp is 277. At m_y 270, an 8 mm band reaches 278 and moves on, unless only the
        // header stands on the page; then it prints where it is, overrunning.
        if (m_y + hoyde > fotTopp() + Slingring && m_y > m_yEtterHode) {
            avsluttSide();
            nySide();
            // Only the page number is updated; forUtskrift is not run again for the new page.
            utskrift.side = sidenr();
        }
        plasser(band, utskrift, hoyde);
    }

    void avsluttSide(bool siste = false)
    {
        Band& fot = m_rapport.sidefot;
        Bandutskrift utskrift{sidenr(), 0, true, siste};
        if (forbered(fot, utskrift)) {
            // The footer sits at the bottom margin whatever m_y is, using its height after
            // forUtskrift.
            m_y = m_bunn - fot.hoyde;
            plasser(fot, utskrift);
        }
        // A long report's pages may be kept by whoever takes them; none of them grows again.
        m_side.elementer.squeeze();
        m_forrigeAntall = m_side.elementer.size();
        m_ferdige.push_back(std::move(m_side));
        m_side = Side{};
    }

private:
    // Floating-point sums of band heights must not push a band that fits exactly to the next page.
    static constexpr qreal Slingring = 1e-6;

    int sidenr() const { return m_sidenr; }

    qreal fotTopp() const
    {
        const Band& fot = m_rapport.sidefot;
        return m_bunn - (fot.synlig ? fot.hoyde : 0);
    }

    // Visibility is checked before the hook, so a hidden band never sees forUtskrift, and again
    // after it, since the hook may hide the band. The result is also false when the hook cleared
    // skriv.
    static bool forbered(Band& band, Bandutskrift& utskrift)
    {
        if (!band.synlig)
            return false;
        if (band.forUtskrift)
            band.forUtskrift(band, utskrift);
        return utskrift.skriv && band.synlig;
    }

    // The room a detail row or the summary needs below its designed height for the lines its
    // broken texts add.
    qreal ekstraHoyde(const Band& band)
    {
        qreal ekstra = 0;
        for (const Element& e : band.elementer()) {
            if (!e.synlig || !e.bryt || e.type != Element::Type::Tekst || e.bredde <= 0 || e.tekst.isEmpty())
                continue;
            const Skrift skrift = skriftFor(e, e.tekst);
            const auto n = Tekstbryting::linjer(m_metrikk, skrift, e.tekst, e.bredde, e.maksLinjer).size();
            if (n > 1)
                ekstra = qMax(ekstra, (n - 1) * linjeavstand(e, skrift));
        }
        return ekstra;
    }

    Skrift skriftFor(const Element& e, const QString& tekst)
    {
        if (e.minstePunkt > 0 && e.bredde > 0 && e.minstePunkt < e.skrift.punkt)
            return Tekstbryting::krympet(m_metrikk, e.skrift, tekst, e.bredde, e.minstePunkt);
        return e.skrift;
    }

    qreal linjeavstand(const Element& e, const Skrift& skrift)
    {
        return e.linjeavstand > 0 ? e.linjeavstand : m_metrikk.hoydeMm(skrift);
    }

    void plasser(Band& band, const Bandutskrift& utskrift)
    {
        plasser(band, utskrift, band.hoyde);
    }

    void plasser(Band& band, const Bandutskrift& utskrift, qreal hoyde)
    {
        Side& side = m_side;
        for (const Element& element : band.elementer()) {
            if (element.synlig)
                plasserElement(element, utskrift, side);
        }
        m_y += hoyde;
        if (band.etterUtskrift)
            band.etterUtskrift(band, utskrift);
    }

    void plasserElement(const Element& element, const Bandutskrift& utskrift, Side& side)
    {
        const qreal x = m_venstre + element.venstre;
        const qreal y = m_y + element.topp;
        Sideelement ut;
        switch (element.type) {
        case Element::Type::Tekst: {
            QString tekst = element.tekst;
            // A system field replaces the text before vedUtskrift runs, so the hook can still
            // alter or blank it.
            if (element.systemfelt == Element::Systemfelt::Sidenummer)
                tekst = QString::number(utskrift.side);
            else if (element.systemfelt == Element::Systemfelt::Utskriftsdato)
                tekst = m_dato.toString(QStringLiteral("dd.MM.yyyy"));
            if (element.vedUtskrift)
                element.vedUtskrift(tekst, utskrift);
            // An empty text adds no item at all, not even an empty box.
            if (tekst.isEmpty())
                return;
            ut.type = Sideelement::Type::Tekst;
            ut.skrift = skriftFor(element, tekst);
            ut.justering = element.justering;
            if (element.bryt && element.bredde > 0) {
                const qreal avstand = linjeavstand(element, ut.skrift);
                const QStringList linjer =
                    Tekstbryting::linjer(m_metrikk, ut.skrift, tekst, element.bredde, element.maksLinjer);
                for (qsizetype i = 0; i < linjer.size(); ++i) {
                    Sideelement linje = ut;
                    linje.tekst = linjer[i];
                    plasserTekst(element, x, y + i * avstand, linje);
                    side.elementer.append(std::move(linje));
                }
                return;
            }
            ut.tekst = element.forkort && element.bredde > 0
                ? Tekstbryting::forkortet(m_metrikk, ut.skrift, tekst, element.bredde)
                : tekst;
            plasserTekst(element, x, y, ut);
            break;
        }
        case Element::Type::Strek:
            ut.type = Sideelement::Type::Strek;
            ut.rect = QRectF(x, y, element.bredde, element.hoyde);
            ut.strekbredde = element.strekbredde;
            break;
        case Element::Type::Bilde: {
            if (element.bilde.isNull())
                return;
            ut.type = Sideelement::Type::Bilde;
            ut.bilde = element.bilde;
            ut.klipp = QRectF(x, y, element.bredde, element.hoyde);
            QSizeF storrelse = bildestorrelseMm(element.bilde);
            // Scaled only when larger than the box, keeping the aspect ratio: a 100 by 50 mm
            // picture in a 40 by 40 box becomes 40 by 20, while a smaller one keeps its size.
            if (element.forminsk && (storrelse.width() > element.bredde || storrelse.height() > element.hoyde))
                storrelse.scale(QSizeF(element.bredde, element.hoyde), Qt::KeepAspectRatio);
            ut.rect = QRectF(QPointF(x, y), storrelse);
            break;
        }
        }
        side.elementer.append(std::move(ut));
    }

    void plasserTekst(const Element& element, qreal x, qreal y, Sideelement& ut)
    {
        const qreal hoyde = m_metrikk.hoydeMm(ut.skrift);
        // In a box, the rect is the box, one font line high. The text is measured only when
        // klippes is set, since && skips passer otherwise.
        if (element.bredde > 0) {
            ut.rect = QRectF(x, y, element.bredde, hoyde);
            if (element.klippes && !m_metrikk.passer(ut.skrift, ut.tekst, element.bredde))
                ut.klipp = ut.rect;
            return;
        }
        const qreal bredde = m_metrikk.breddeMm(ut.skrift, ut.tekst);
        // Auto width: as wide as the text, but never beyond the band's edges.
        qreal venstre = x;
        switch (element.justering) {
        case Justering::Venstre:
            break;
        case Justering::Hoyre:
            venstre = x - bredde;
            break;
        case Justering::Senter:
            venstre = x - bredde / 2;
            break;
        }
        ut.rect = QRectF(venstre, y, bredde, hoyde);
        // Clipped to the band's edges. With the left edge at 10 mm, a 20 mm text right-aligned at
        // 15 mm spans -5 to 15 and keeps 5 mm; the clip width never drops below zero.
        const qreal fra = qMax(venstre, m_venstre);
        const qreal til = qMin(venstre + bredde, m_hoyre);
        if (fra > venstre || til < venstre + bredde)
            ut.klipp = QRectF(fra, y, qMax<qreal>(0, til - fra), hoyde);
    }

    Rapport& m_rapport;
    std::deque<Side>& m_ferdige;
    Side m_side;
    int m_sidenr = 0;
    qsizetype m_forrigeAntall = 0;
    const Marger m_marger;
    const qreal m_venstre;
    const qreal m_hoyre;
    const qreal m_bunn;
    const QDate m_dato;
    qreal m_y = 0;
    qreal m_yEtterHode = 0;
    Rapportskrift::Skriftmetrikk m_metrikk;
};

// Corrections add to the margins: bunn 15 with correction 3 gives 18 mm.
Marger Sideoppsett::effektiveMarger() const
{
    return {marger.venstre + korreksjoner.venstre, marger.topp + korreksjoner.topp,
            marger.hoyre + korreksjoner.hoyre, marger.bunn + korreksjoner.bunn};
}

Band::Band(Type type)
    : m_type(type)
{
}

Element& Band::leggTil(Element element)
{
    // Empty names may repeat. A duplicate name is found by a linear search and throws before
    // anything is added.
    if (!element.navn.isEmpty() && finn(element.navn))
        throw std::logic_error(("Rapport: elementet " + element.navn + " finnes allerede i båndet").toStdString());
    // A deque leaves earlier elements where they are, so references handed out survive later
    // additions.
    m_elementer.push_back(std::move(element));
    return m_elementer.back();
}

Element& Band::tekst(const QString& navn, qreal venstre, qreal topp, const Skrift& skrift, const QString& tekst)
{
    Element e;
    e.navn = navn;
    e.venstre = venstre;
    e.topp = topp;
    e.skrift = skrift;
    e.tekst = tekst;
    return leggTil(std::move(e));
}

Element& Band::tekstHoyre(const QString& navn, qreal hoyrekant, qreal topp, const Skrift& skrift,
                          const QString& tekst)
{
    Element& e = this->tekst(navn, hoyrekant, topp, skrift, tekst);
    e.justering = Justering::Hoyre;
    return e;
}

Element& Band::tekstboks(const QString& navn, qreal venstre, qreal topp, qreal bredde, Justering justering,
                         const Skrift& skrift, const QString& tekst)
{
    Element& e = this->tekst(navn, venstre, topp, skrift, tekst);
    e.bredde = bredde;
    e.justering = justering;
    return e;
}

Element& Band::strek(const QString& navn, qreal venstre, qreal topp, qreal bredde, qreal hoyde)
{
    Element e;
    e.navn = navn;
    e.type = Element::Type::Strek;
    e.venstre = venstre;
    e.topp = topp;
    e.bredde = bredde;
    e.hoyde = hoyde;
    return leggTil(std::move(e));
}

Element& Band::bilde(const QString& navn, qreal venstre, qreal topp, qreal bredde, qreal hoyde)
{
    Element e;
    e.navn = navn;
    e.type = Element::Type::Bilde;
    e.venstre = venstre;
    e.topp = topp;
    e.bredde = bredde;
    e.hoyde = hoyde;
    return leggTil(std::move(e));
}

const Element* Band::finn(const QString& navn) const
{
    for (const Element& e : m_elementer) {
        if (e.navn == navn)
            return &e;
    }
    return nullptr;
}

Element* Band::finn(const QString& navn)
{
    return const_cast<Element*>(std::as_const(*this).finn(navn));
}

Element& Band::element(const QString& navn)
{
    return const_cast<Element&>(std::as_const(*this).element(navn));
}

const Element& Band::element(const QString& navn) const
{
    if (const Element* e = finn(navn))
        return *e;
    throw std::out_of_range(("Rapport: båndet har ikke elementet " + navn).toStdString());
}

Rapport::Rapport() = default;

Rapport::~Rapport() = default;

Sidestrom::Sidestrom(Rapport& rapport, std::function<void(int prosent)> fremdrift)
    : m_rapport(rapport)
    , m_fremdrift(std::move(fremdrift))
{
}

Sidestrom::~Sidestrom() = default;

void Sidestrom::meld(int prosent)
{
    if (m_fremdrift)
        m_fremdrift(prosent);
}

bool Sidestrom::nesteSide(Side& side)
{
    // Only the first call starts the generation: it reports 0, runs vedStart, asks for the row
    // count and opens page one. After the end, m_oppsetter is gone and m_ferdig is set, so later
    // calls neither restart nor lay anything out.
    if (!m_oppsetter && !m_ferdig) {
        meld(0);
        if (m_rapport.vedStart)
            m_rapport.vedStart();
        m_antall = m_rapport.antallRader ? m_rapport.antallRader() : 0;
        m_oppsetter = std::make_unique<Oppsetter>(m_rapport, m_ferdige);
        m_oppsetter->nySide();
    }
    // Rows until a page is finished, or the summary and the last footer when the rows end.
    while (m_ferdige.empty() && !m_ferdig) {
        if (m_rapport.nesteRad && m_rapport.nesteRad()) {
            ++m_rad;
            m_oppsetter->skrivLopende(m_rapport.detalj, m_rad);
            if (m_antall > 0) {
                // Capped at 99 so that 100 comes only with the last page, and widened to 64 bits
                // before multiplying. Row 250 of 1000 gives 25, which is reported only when it
                // rises.
                const int prosent = static_cast<int>(qMin<qint64>(99, qint64(m_rad) * 100 / m_antall));
                if (prosent > m_sistMeldt) {
                    m_sistMeldt = prosent;
                    meld(prosent);
                }
            }
            continue;
        }
        // The summary may itself break the page, so this last step can queue two pages. The next
        // call hands out the second without laying anything out.
        m_oppsetter->skrivLopende(m_rapport.sum, 0);
        m_oppsetter->avsluttSide(true);
        m_oppsetter.reset();
        m_ferdig = true;
    }
    if (m_ferdige.empty())
        return false;
    side = std::move(m_ferdige.front());
    m_ferdige.pop_front();
    ++m_utlevert;
    // 100 is reported once, when the last queued page is taken.
    if (m_ferdig && m_ferdige.empty() && !m_meldtFerdig) {
        m_meldtFerdig = true;
        meld(100);
    }
    return true;
}

bool Sidestrom::ferdig() const
{
    return m_ferdig && m_ferdige.empty();
}

Rapportsider Rapport::generer(const std::function<void(int prosent)>& fremdrift)
{
    // Paper, title and copies are copied into the result, and every page is kept, so memory grows
    // with the report.
    Rapportsider ut;
    ut.papir = side.papir;
    ut.tittel = tittel;
    ut.kopier = kopier;
    Sidestrom strom(*this, fremdrift);
    Side s;
    while (strom.nesteSide(s))
        ut.sider.append(std::move(s));
    ut.ferdig = true;
    return ut;
}
