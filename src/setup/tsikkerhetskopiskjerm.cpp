/*
 * Builds the backup reminder: a large bold heading, an explanation, the data folder as a clickable
 * link, an optional line about the last copy, and one OK button. Clicking the link opens the
 * folder in the file browser, and OK only accepts the dialog. The width is fixed; the height grows
 * only when the contents need more room. The help key opens the backup help topic.
 */
#include "setup/tsikkerhetskopiskjerm.h"

#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/lenkeetikett.h"
#include "platform/stil.h"

#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Fixed width of the dialog, also used to work out how much room the folder path gets.
constexpr int Bredde = 554;
constexpr int Hoyde = 219;
// Margin on all four sides; it is subtracted twice from the width when sizing the path.
constexpr int Marg = 16;

} // namespace

TSikkerhetskopiSkjerm::TSikkerhetskopiSkjerm(QWidget* parent, const QString& datakatalog,
                                             const QString& sisteKopiTekst)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_datakatalog(datakatalog)
{
    setWindowTitle(QStringLiteral("Sikkerhetskopi"));
    Stil::settHvitBakgrunn(this);

    auto* tittel = new QLabel(QStringLiteral("Husk å ta sikkerhetskopi"), this);
    QFont stor = tittel->font();
    stor.setPointSize(16);
    stor.setBold(true);
    tittel->setFont(stor);

    auto* forklaring = new QLabel(QStringLiteral("Ta sikkerhetskopi av alle filene i denne katalogen til en "
                                                 "minnepenn eller et annet media som du kan lagre separat fra din "
                                                 "datamaskin."),
                                  this);
    forklaring->setWordWrap(true);

    auto* ledetekst = new QLabel(QStringLiteral("Datakatalog:"), this);
    QFont fet = ledetekst->font();
    fet.setBold(true);
    ledetekst->setFont(fet);

    m_bane = new Lenkeetikett(QString(), this);
    m_bane->setObjectName(QStringLiteral("bane"));
    const QString vist = QDir::toNativeSeparators(datakatalog);
    // Room for the path is the width less both margins, the label's width and 12 pixels of slack.
    // For a label 80 pixels wide: 554 - 32 - 80 - 12 = 442 pixels.
    const int plass = Bredde - 2 * Marg - ledetekst->sizeHint().width() - 12;
    // A long path is cut in the middle, so both its root and its last folder stay visible; the
    // tooltip and baneTekst keep the whole path.
    m_bane->setText(QFontMetrics(m_bane->font()).elidedText(vist, Qt::ElideMiddle, plass));
    m_bane->setToolTip(vist);
    connect(m_bane, &Lenkeetikett::klikket, this, Kommando(this, &TSikkerhetskopiSkjerm::baneClick));

    auto* baneRad = new QHBoxLayout;
    baneRad->addWidget(ledetekst);
    baneRad->addWidget(m_bane, 1);

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_ok->setMinimumWidth(88);
    connect(m_ok, &QPushButton::clicked, this, Kommando(this, &TSikkerhetskopiSkjerm::Button1Click));

    auto* knapperad = new QHBoxLayout;
    knapperad->addStretch();
    knapperad->addWidget(m_ok);

    auto* oppsett = new QVBoxLayout(this);
    oppsett->setContentsMargins(Marg, Marg, Marg, Marg);
    oppsett->setSpacing(10);
    oppsett->addWidget(tittel);
    oppsett->addWidget(forklaring);
    oppsett->addLayout(baneRad);
    // The extra line is made only when there is text; otherwise m_sisteKopi stays null and
    // sisteKopi() returns null.
    if (!sisteKopiTekst.isEmpty()) {
        m_sisteKopi = new QLabel(sisteKopiTekst, this);
        // Plain text, so the given line is never read as rich text.
        m_sisteKopi->setTextFormat(Qt::PlainText);
        m_sisteKopi->setWordWrap(true);
        oppsett->addWidget(m_sisteKopi);
    }
    oppsett->addStretch();
    oppsett->addLayout(knapperad);

    // The height is at least 219 but grows when the wrapped text or the extra line need more.
    setFixedSize(Bredde, qMax(Hoyde, oppsett->sizeHint().height()));
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstSikkerhetskopi); }));
}

void TSikkerhetskopiSkjerm::baneClick()
{
    // Opens the full path given to the constructor, not the shortened text shown on the label.
    Hjelp::apneMappe(m_datakatalog);
}

void TSikkerhetskopiSkjerm::Button1Click()
{
    accept();
}
