#include "platform/fildialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QTranslator>

#include <stdexcept>

namespace Fildialog {

namespace {

SkriptetFil* g_aktivtSkript = nullptr;

QString medEndelse(const QString& sti, const QString& endelse)
{
    if (sti.isEmpty() || endelse.isEmpty())
        return sti;
    if (QFileInfo(sti).suffix().compare(endelse, Qt::CaseInsensitive) == 0)
        return sti;
    return sti + QLatin1Char('.') + endelse;
}

// The texts of Qt's own dialog that no label setter reaches: the column headings, the side
// bar, the tool buttons, the context menu and the dialog's own questions.
class Dialogtekster : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* kontekst, const char* kilde, const char*, int) const override
    {
        static const QHash<QByteArray, QString> tekster{
            {"Name", QStringLiteral("Navn")},
            {"Size", QStringLiteral("Størrelse")},
            {"Type", QStringLiteral("Type")},
            {"Kind", QStringLiteral("Type")},
            {"Date Modified", QStringLiteral("Endret")},
            {"Folder", QStringLiteral("Mappe")},
            {"File Folder", QStringLiteral("Mappe")},
            {"Drive", QStringLiteral("Stasjon")},
            {"Alias", QStringLiteral("Snarvei")},
            {"Shortcut", QStringLiteral("Snarvei")},
            {"Unknown", QStringLiteral("Ukjent")},
            {"Computer", QStringLiteral("Datamaskin")},
            {"My Computer", QStringLiteral("Datamaskin")},
            {"Back", QStringLiteral("Tilbake")},
            {"Forward", QStringLiteral("Fram")},
            {"Parent Directory", QStringLiteral("Opp ett nivå")},
            {"Create New Folder", QStringLiteral("Ny mappe")},
            {"List View", QStringLiteral("Liste")},
            {"Detail View", QStringLiteral("Detaljer")},
            {"New Folder", QStringLiteral("Ny mappe")},
            {"&New Folder", QStringLiteral("&Ny mappe")},
            {"&Rename", QStringLiteral("&Gi nytt navn")},
            {"&Delete", QStringLiteral("&Slett")},
            {"Show &hidden files", QStringLiteral("Vis &skjulte filer")},
            {"Recent Places", QStringLiteral("Nylig brukt")},
            {"All Files (*)", QStringLiteral("Alle filer (*)")},
            {"Are you sure you want to delete '%1'?", QStringLiteral("Er du sikker på at du vil slette «%1»?")},
            {"%1\nFile not found.\nPlease verify the correct file name was given.",
             QStringLiteral("%1\nFilen finnes ikke.\nSjekk at filnavnet er riktig.")},
            {"%1\nDirectory not found.\nPlease verify the correct directory name was given.",
             QStringLiteral("%1\nMappen finnes ikke.\nSjekk at mappenavnet er riktig.")},
        };
        if (qstrcmp(kontekst, "QFileDialog") != 0 && qstrcmp(kontekst, "QFileSystemModel") != 0
            && qstrcmp(kontekst, "QAbstractFileIconProvider") != 0)
            return {};
        return tekster.value(QByteArray(kilde));
    }
};

void norskeDialogtekster()
{
    static const bool installert = [] {
        const bool ok = QCoreApplication::installTranslator(new Dialogtekster(QCoreApplication::instance()));
        // A new translator makes every window translate itself again, and a button box then
        // puts Qt's English names back on its buttons. That is let happen now, before the
        // dialog is made, rather than while it is open: the application passes the change on
        // to its windows, and they to their children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        return ok;
    }();
    Q_UNUSED(installert);
}

// Qt has no Norwegian translation of its own dialog: every label and button it shows is set.
void norskeEtiketter(QFileDialog& dialog, bool lagring)
{
    dialog.setLabelText(QFileDialog::LookIn, lagring ? QStringLiteral("Lagre i:") : QStringLiteral("Søk i:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Fil&navn:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Filtype:"));
    dialog.setLabelText(QFileDialog::Accept, lagring ? QStringLiteral("&Lagre") : QStringLiteral("&Åpne"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
}

// The one file the user chose in a dialog that has been shown; none when it was cancelled or
// left empty.
std::optional<QString> valgtFil(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    QString valgt = dialog.selectedFiles().constFirst();
    if (valgt.isEmpty())
        return std::nullopt;
    return valgt;
}

} // namespace

std::optional<QString> lagreFil(QWidget* forelder, const QString& tittel, const QString& filter,
                                const QString& forslag, const QString& endelse)
{
    const Lagring lagring{tittel, filter, forslag, endelse};
    if (SkriptetFil* skript = SkriptetFil::aktiv()) {
        std::optional<QString> svar = skript->taSvar(lagring);
        if (svar)
            return medEndelse(*svar, endelse);
        return svar;
    }

    norskeDialogtekster();
    QFileDialog dialog(forelder, tittel, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(endelse);
    norskeEtiketter(dialog, true);
    if (!forslag.isEmpty())
        dialog.selectFile(forslag);
    const std::optional<QString> valgt = valgtFil(dialog);
    if (!valgt)
        return std::nullopt;
    return medEndelse(*valgt, endelse);
}

std::optional<QString> apneFil(QWidget* forelder, const QString& tittel, const QString& filter,
                               const QString& mappe, const QString& forslag, bool maaFinnes)
{
    const Apning apning{tittel, filter, mappe, forslag, maaFinnes};
    if (SkriptetFil* skript = SkriptetFil::aktiv())
        return skript->taSvar(apning);

    norskeDialogtekster();
    QFileDialog dialog(forelder, tittel, mappe, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(maaFinnes ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    norskeEtiketter(dialog, false);
    if (!forslag.isEmpty())
        dialog.selectFile(forslag);
    return valgtFil(dialog);
}

SkriptetFil::SkriptetFil()
{
    if (g_aktivtSkript)
        throw std::logic_error("Fildialog::SkriptetFil: et skript er allerede aktivt");
    g_aktivtSkript = this;
}

SkriptetFil::~SkriptetFil()
{
    g_aktivtSkript = nullptr;
}

void SkriptetFil::svar(std::optional<QString> sti)
{
    m_svar.append(std::move(sti));
}

const QList<Lagring>& SkriptetFil::lagringer() const
{
    return m_lagringer;
}

int SkriptetFil::ubrukteSvar() const
{
    return static_cast<int>(m_svar.size());
}

const QList<Apning>& SkriptetFil::apninger() const
{
    return m_apninger;
}

std::optional<QString> SkriptetFil::taSvar(const Lagring& lagring)
{
    m_lagringer.append(lagring);
    return nesteSvar(lagring.tittel);
}

std::optional<QString> SkriptetFil::taSvar(const Apning& apning)
{
    m_apninger.append(apning);
    return nesteSvar(apning.tittel);
}

std::optional<QString> SkriptetFil::nesteSvar(const QString& tittel)
{
    if (m_svar.isEmpty())
        throw std::logic_error(("Fildialog::SkriptetFil: intet svar skriptet for \"" + tittel + "\"").toStdString());
    return m_svar.takeFirst();
}

SkriptetFil* SkriptetFil::aktiv()
{
    return g_aktivtSkript;
}

} // namespace Fildialog
