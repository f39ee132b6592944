#pragma once

#include "platform/rapportside.h"
#include "platform/rapportskrift.h"

#include <QDate>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

// A banded report: a page header, a detail band printed once per data row, a summary printed
// once after the last row and a page footer, each holding elements at millimetre positions from
// the band's top-left corner (the band starts at the left margin). generer() lays the report
// out into pages (rapportside.h) and paints nothing.
//
// Order of one generation:
//   vedStart; then on each page the page header at the top margin; for each row that nesteRad
//   gives, the detail band below the one before; once after the last row the summary; and on
//   every page, the last included, the page footer directly above the bottom margin.
//   A band that does not fit above the footer begins a new page (unless the page holds nothing
//   but its header: then it is printed where it stands, so a band taller than a page cannot
//   make pages without end).
//
// For each band it prints, the layout calls, in this order:
//   1. the band's forUtskrift: it may change element texts, hide, show and move elements,
//      change the band's height, or skip this printing (Bandutskrift::skriv). For a detail
//      row or the summary, Bandutskrift::side is the page being filled, which the band may
//      still leave in step 2: a page number belongs in a text's vedUtskrift (or is the
//      Sidenummer field);
//   2. the page break, when the band (at its height after step 1) does not fit;
//   3. each visible element's vedUtskrift, which may replace the element's text for this
//      printing (an empty text prints nothing);
//   4. the band's etterUtskrift, once the band stands on its page. Running totals that a page
//      footer shows belong here: a band whose forUtskrift ran may still move to the next page,
//      after the footer of the page before has printed.
// What the hooks change in the bands stays changed for later printings and generations.

struct Marger {
    qreal venstre = 10;
    qreal topp = 10;
    qreal hoyre = 10;
    qreal bunn = 10;
};

// Paper and margins in millimetres. The corrections are added to the margins (a printer that
// places everything 2 mm too low gets topp -2).
struct Sideoppsett {
    QSizeF papir{210, 297};
    Marger marger;
    Marger korreksjoner{0, 0, 0, 0};

    Marger effektiveMarger() const;
};

// What the layout knows when a band prints.
struct Bandutskrift {
    int side = 1;      // the page being generated, from 1
    int rad = 0;       // the detail row, from 1; 0 in the other bands
    bool skriv = true; // forUtskrift sets false to leave this printing of the band out
    // The page footer of the report's last page: every row and the summary have printed.
    bool sisteSide = false;
};

struct Element {
    enum class Type { Tekst, Strek, Bilde };
    // Texts the layout fills in itself.
    enum class Systemfelt { Ingen, Sidenummer, Utskriftsdato };

    QString navn;
    Type type = Type::Tekst;
    qreal venstre = 0; // mm from the band's left edge
    qreal topp = 0;    // mm from the band's top
    // Text: 0 is auto width (the text is as wide as it is, on one line, cut at the band's
    // edge), and `venstre` is then the point the text is aligned at: its left edge, its right
    // edge or its centre. Otherwise a box of this width from `venstre`, the text aligned in it
    // and cut at its edges (unless `klippes` is false). Rule and picture: the box.
    qreal bredde = 0;
    // A text in a box that is wider than the box is cut at its edges. False lets it run over
    // them, as amounts must: a total is never printed without its leading digits. Such a text
    // is not measured at all.
    bool klippes = true;
    qreal hoyde = 0;   // rule and picture: the box; a text is one line of its font high
    Justering justering = Justering::Venstre;
    // A text in a box that does not fit is printed smaller, in half points down to this size
    // (0: never), before it is broken, shortened or cut.
    qreal minstePunkt = 0;
    // A text in a box that does not fit breaks onto further lines `linjeavstand` apart (0: one
    // line of its font), at spaces and inside a word only where the word alone is too wide. In
    // a detail row or the summary the band grows by the lines it adds, so the page breaks follow
    // the grown row; in the page header and footer the band keeps its height and the text at
    // most `maksLinjer` lines (0: as many as it needs), the last shortened with "…".
    bool bryt = false;
    qreal linjeavstand = 0;
    int maksLinjer = 0;
    // A text in a box that does not fit on its one line is shortened with "…" instead of cut.
    bool forkort = false;

    Skrift skrift;
    QString tekst;
    Systemfelt systemfelt = Systemfelt::Ingen;

    qreal strekbredde = 0.2; // pen width of a rule, mm
    QImage bilde;
    // A picture keeps its own size (from its resolution; 96 dpi when it has none), from the
    // box's top-left corner, clipped to the box. With forminsk it is first scaled down, never
    // stretched, until it fits the box.
    bool forminsk = false;

    bool synlig = true;
    std::function<void(QString& tekst, const Bandutskrift& utskrift)> vedUtskrift;
};

class Band {
public:
    enum class Type { Sidehode, Detalj, Sum, Sidefot };

    explicit Band(Type type);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    Type type() const { return m_type; }

    qreal hoyde = 0;   // mm
    // A band that is not visible does not print and, for the page footer, takes no room.
    bool synlig = true;
    std::function<void(Band& band, Bandutskrift& utskrift)> forUtskrift;
    std::function<void(Band& band, const Bandutskrift& utskrift)> etterUtskrift;

    // Adding elements. A name may be empty (fixed captions); a name given twice throws
    // std::logic_error. References stay valid as long as the band lives.
    // Auto-width text, left-aligned at `venstre`.
    Element& tekst(const QString& navn, qreal venstre, qreal topp, const Skrift& skrift,
                   const QString& tekst = {});
    // Auto-width text, right-aligned at the right edge `hoyrekant`.
    Element& tekstHoyre(const QString& navn, qreal hoyrekant, qreal topp, const Skrift& skrift,
                        const QString& tekst = {});
    // Text in a box from `venstre` to `venstre + bredde`, cut at its edges.
    Element& tekstboks(const QString& navn, qreal venstre, qreal topp, qreal bredde,
                       Justering justering, const Skrift& skrift, const QString& tekst = {});
    Element& strek(const QString& navn, qreal venstre, qreal topp, qreal bredde, qreal hoyde = 0.26);
    Element& bilde(const QString& navn, qreal venstre, qreal topp, qreal bredde, qreal hoyde);

    // The element of that name; std::out_of_range when there is none.
    Element& element(const QString& navn);
    const Element& element(const QString& navn) const;
    Element* finn(const QString& navn);
    const Element* finn(const QString& navn) const;

    const std::deque<Element>& elementer() const { return m_elementer; }

private:
    Element& leggTil(Element element);

    Type m_type;
    std::deque<Element> m_elementer;
};

// A report class of the program derives from Rapport, builds its bands in its constructor and
// owns whatever its rows come from; it is freed through a pointer to Rapport.
class Rapport {
public:
    Rapport();
    // Forms and lists derive from it and are handed around as Rapport.
    virtual ~Rapport();
    Rapport(const Rapport&) = delete;
    Rapport& operator=(const Rapport&) = delete;

    Sideoppsett side;
    QString tittel;
    int kopier = 1;
    QDate utskriftsdato;  // today unless set

    Band sidehode{Band::Type::Sidehode};
    Band detalj{Band::Type::Detalj};
    Band sum{Band::Type::Sum};
    Band sidefot{Band::Type::Sidefot};

    // Before the first band of every generation: the place to reset running totals and to
    // rewind the rows.
    std::function<void()> vedStart;
    // The rows: each call makes the next row current and says whether there was one. Without
    // it the report has no rows (header, summary and footer still print).
    std::function<bool()> nesteRad;
    // The number of rows, when it is known, so progress can be reported in percent.
    std::function<int()> antallRader;

    // Lays the report out whole. fremdrift, when given, hears 0 at the start, percentages while
    // the rows are laid out (only when antallRader is set), and 100 at the end. A long report is
    // better taken a page at a time (Sidestrom): this keeps every page.
    Rapportsider generer(const std::function<void(int prosent)>& fremdrift = {});
};

class Oppsetter;

// One generation of a report, a page at a time: each page is handed over as soon as its footer
// stands, and nothing of it is kept here, so a report of ten thousand pages goes to a PDF or a
// printer in the memory of a few. The first call runs vedStart. The report must outlive the
// generation and not be generated otherwise meanwhile.
class Sidestrom {
public:
    explicit Sidestrom(Rapport& rapport, std::function<void(int prosent)> fremdrift = {});
    ~Sidestrom();
    Sidestrom(const Sidestrom&) = delete;
    Sidestrom& operator=(const Sidestrom&) = delete;

    // The next page, or false when every page has been handed over.
    bool nesteSide(Side& side);
    // Pages handed over so far.
    int antallSider() const { return m_utlevert; }
    bool ferdig() const;

private:
    void meld(int prosent);

    Rapport& m_rapport;
    std::function<void(int)> m_fremdrift;
    std::unique_ptr<Oppsetter> m_oppsetter;
    std::deque<Side> m_ferdige;
    int m_rad = 0;
    int m_antall = 0;
    int m_sistMeldt = 0;
    int m_utlevert = 0;
    bool m_ferdig = false;
    bool m_meldtFerdig = false;
};
