#include "platform/fildialog.h"

#include "platform/qtoversettelse.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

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

// Qt's dialog writes a file's date in the form of the system's regional settings, which a
// translation does not reach: this writes it as the program writes every date, and the time
// beside it.
class NorskeDatoer : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    static constexpr int Endret = 3; // the column of the last change

    QVariant data(const QModelIndex& indeks, int rolle) const override
    {
        if (indeks.column() == Endret && rolle == Qt::DisplayRole) {
            if (const auto* filer = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QDateTime endret = filer->lastModified(mapToSource(indeks));
                if (endret.isValid())
                    return endret.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
            }
        }
        return QIdentityProxyModel::data(indeks, rolle);
    }
};

// Labels and buttons in Norwegian (the look-in caption says what the dialog is for, which one
// translated text cannot), and the dates as the program writes them.
void norskDialog(QFileDialog& dialog, bool lagring)
{
    dialog.setLabelText(QFileDialog::LookIn, lagring ? QStringLiteral("Lagre i:") : QStringLiteral("Søk i:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Fil&navn:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Filtype:"));
    dialog.setLabelText(QFileDialog::Accept, lagring ? QStringLiteral("&Lagre") : QStringLiteral("&Åpne"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
    dialog.setProxyModel(new NorskeDatoer(&dialog));
    // Wide enough for a whole date and time, which would otherwise be cut in the middle.
    if (auto* liste = dialog.findChild<QTreeView*>()) {
        const int bredde = liste->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + 16;
        if (liste->header()->sectionSize(NorskeDatoer::Endret) < bredde)
            liste->header()->resizeSection(NorskeDatoer::Endret, bredde);
    }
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

    Qtoversettelse::installer();
    QFileDialog dialog(forelder, tittel, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(endelse);
    norskDialog(dialog, true);
    if (!forslag.isEmpty())
        dialog.selectFile(forslag);
    const std::optional<QString> valgt = valgtFil(dialog);
    if (!valgt)
        return std::nullopt;
    return medEndelse(*valgt, endelse);
}

std::optional<QString> apneFil(QWidget* forelder, const QString& tittel, const QString& filter,
                               const QString& mappe, const QString& forslag, bool maFinnes)
{
    const Apning apning{tittel, filter, mappe, forslag, maFinnes};
    if (SkriptetFil* skript = SkriptetFil::aktiv())
        return skript->taSvar(apning);

    Qtoversettelse::installer();
    QFileDialog dialog(forelder, tittel, mappe, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(maFinnes ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    norskDialog(dialog, false);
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
