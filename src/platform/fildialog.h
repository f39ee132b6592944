#pragma once

// The file dialogs of the program in one place, so that tests can answer them the way
// Meldinger::SkriptetSvar answers message boxes, and so that Qt's own dialog speaks Norwegian
// (Qt ships no Bokmål translation): its labels and buttons are set here.

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace Fildialog {

// One save dialog as the program asked for it.
struct Lagring {
    QString tittel;
    QString filter;
    QString forslag;
    QString endelse;
};

// One open dialog as the program asked for it.
struct Apning {
    QString tittel;
    QString filter;
    QString mappe;
    QString forslag;
    bool maFinnes = true;
};

// A modal save dialog. An existing file is chosen without a question (the caller overwrites
// it), and `endelse` ("pdf") is added to a name chosen without it. The program's current
// folder stays as it was. The chosen path, or nullopt when cancelled.
std::optional<QString> lagreFil(QWidget* forelder, const QString& tittel, const QString& filter,
                                const QString& forslag, const QString& endelse);

// A modal open dialog that starts in `mappe` with `forslag` in its file-name box. With
// `maFinnes` false the name of a file that does not exist may be given too (the folder must
// exist). The program's current folder stays as it was. The chosen path, or nullopt.
std::optional<QString> apneFil(QWidget* forelder, const QString& tittel, const QString& filter,
                               const QString& mappe, const QString& forslag = {}, bool maFinnes = true);

// Test hook. While an object of this class lives, no real dialog is shown: each save or open
// dialog takes the next answer given with svar() (nullopt stands for cancelling), a save dialog
// with the extension added as the real dialog adds it. A dialog without a scripted answer throws std::logic_error.
// Only one object may live at a time. Not for use outside tests.
class SkriptetFil {
public:
    SkriptetFil();
    ~SkriptetFil();
    SkriptetFil(const SkriptetFil&) = delete;
    SkriptetFil& operator=(const SkriptetFil&) = delete;

    void svar(std::optional<QString> sti);
    const QList<Lagring>& lagringer() const;
    const QList<Apning>& apninger() const;
    int ubrukteSvar() const;

    // Used by lagreFil and apneFil themselves.
    std::optional<QString> taSvar(const Lagring& lagring);
    std::optional<QString> taSvar(const Apning& apning);
    static SkriptetFil* aktiv();

private:
    std::optional<QString> nesteSvar(const QString& tittel);

    QList<std::optional<QString>> m_svar;
    QList<Lagring> m_lagringer;
    QList<Apning> m_apninger;
};

} // namespace Fildialog
