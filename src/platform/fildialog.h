#pragma once

// The save dialogs of the program in one place, so that tests can answer them the way
// Meldinger::SkriptetSvar answers message boxes.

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

// A modal save dialog. An existing file is chosen without a question (the caller overwrites
// it), and `endelse` ("pdf") is added to a name chosen without it. The program's current
// folder stays as it was. The chosen path, or nullopt when cancelled.
std::optional<QString> lagreFil(QWidget* forelder, const QString& tittel, const QString& filter,
                                const QString& forslag, const QString& endelse);

// Test hook. While an object of this class lives, no real dialog is shown: each save dialog
// takes the next answer given with svar() (nullopt stands for cancelling), with the extension
// added as the real dialog adds it. A dialog without a scripted answer throws std::logic_error.
// Only one object may live at a time. Not for use outside tests.
class SkriptetFil {
public:
    SkriptetFil();
    ~SkriptetFil();
    SkriptetFil(const SkriptetFil&) = delete;
    SkriptetFil& operator=(const SkriptetFil&) = delete;

    void svar(std::optional<QString> sti);
    const QList<Lagring>& lagringer() const;
    int ubrukteSvar() const;

    // Used by lagreFil itself.
    std::optional<QString> taSvar(const Lagring& lagring);
    static SkriptetFil* aktiv();

private:
    QList<std::optional<QString>> m_svar;
    QList<Lagring> m_lagringer;
};

} // namespace Fildialog
