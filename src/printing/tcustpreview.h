#pragma once

#include "platform/sidelager.h"

#include <QDialog>
#include <QSet>

#include <functional>
#include <memory>

class QAction;
class Rapport;
class Sidestrom;
class QActionGroup;
class QKeyEvent;
class QLabel;
class QPrinter;
class QStatusBar;
class QTimer;
class QToolBar;
class TSideflate;

// The print preview: the pages of a generated report, zoomed and paged through, printed
// (generated again for the printer chosen in the system print dialog) or saved as PDF.
// Created for one report, shown maximized and modal, and closed with "Lukk" or Esc.
class TCustPreview : public QDialog {
    Q_OBJECT

public:
    // Generates the report once more, telling `fremdrift` how far it has come (0 to 100).
    using Generator = std::function<Rapportsider(const std::function<void(int prosent)>& fremdrift)>;

    // `dokumentnavn` names one document shown ("Faktura 5001") as its direct print names it: the
    // print job and the proposed PDF file take it. Empty for a list, whose title serves.
    TCustPreview(QWidget* eier, Rapportsider sider, Generator genererPaNytt, const QString& dokumentnavn = {});
    // The report laid out while it is shown: its first page at once, the others a few at a time
    // while the window is idle, with the count in the status bar; the pages are kept packed
    // (Sidelager). Printing and "Lagre som PDF" generate it again, a page at a time. `rapport`
    // must outlive the window.
    TCustPreview(QWidget* eier, Rapport& rapport, const QString& dokumentnavn = {});
    ~TCustPreview() override;

    // Every page, the layout finished first where it still runs.
    Rapportsider sider();
    const Sidelager& lager() const { return m_sider; }
    // Lays out whatever pages are still to come, now.
    void lagResten();
    // The printer that "Skriv ut" prints on, with whatever "Skriveroppsett" and earlier prints
    // chose.
    QPrinter& skriver() { return *m_skriver; }
    const QString& dokumentnavn() const { return m_dokumentnavn; }
    // Where the next "Lagre som PDF" opens: the folder of the last PDF saved from a preview in
    // this run (empty before the first, which opens in the documents folder).
    static void settSistePdfMappe(const QString& mappe);
    // The text of status panel 0, 1 or 2.
    QString statustekst(int panel) const;

    // The toolbar's buttons, left to right.
    QToolBar* Verktoylinje;
    QAction* ZoomFit;
    QAction* ZoomToWidth;
    QAction* Zoom100;
    QAction* ZoomInn;
    QAction* ZoomUt;
    QAction* FirstPage;
    QAction* PreviousPage;
    QAction* nextPage;
    QAction* LastPage;
    QAction* GotoPageButton;
    QAction* PrintSetup;
    QAction* Print;
    QAction* PDFButton;
    QAction* ExitButton;
    QActionGroup* Zoomgruppe;

    TSideflate* QRPreview;
    QStatusBar* StatusBar;
    QTimer* Timer1;
    int LastProgress = 0;

    void ZoomFitClick();
    void ZoomToWidthClick();
    void Zoom100Click();
    void ZoomInnClick();
    void ZoomUtClick();
    void FirstPageClick();
    void PreviousPageClick();
    void nextPageClick();
    void LastPageClick();
    void GotoPageButtonClick();
    void PrintSetupClick();
    void PrintClick();
    void PDFButtonClick();
    void ExitButtonClick();
    void Timer1Timer();

    // The report engine's progress reports while the report is generated again.
    void fremdrift(int prosent);
    // Writes every page to `filnavn` as PDF; throws with the reason when it cannot.
    void LagrePDF(const QString& filnavn);

protected:
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;
    void keyPressEvent(QKeyEvent* hendelse) override;
    void keyReleaseEvent(QKeyEvent* hendelse) override;
    void wheelEvent(QWheelEvent* hendelse) override;
    void showEvent(QShowEvent* hendelse) override;
    void changeEvent(QEvent* hendelse) override;

private:
    void byggVerktoylinje();
    void byggStatuslinje();
    void visSide(int side);
    void oppdaterSidestatus();
    void aktiverFerdigknapper();
    void felles();
    // A slice of the layout while the window is idle; false once every page is there.
    bool lagFlere();
    void handterTast(int tast);
    // The paging keys and Esc act when they are let go: these two take the press and the
    // release, and say whether the key was one of them.
    bool tastTrykket(const QKeyEvent* hendelse);
    bool tastSluppet(const QKeyEvent* hendelse);
    bool handterHjul(QWheelEvent* hendelse);

    Sidelager m_sider;
    Generator m_genererPaNytt;
    Rapport* m_rapport = nullptr;
    std::unique_ptr<Sidestrom> m_strom;
    QTimer* m_lagTimer = nullptr;
    QString m_dokumentnavn;
    std::unique_ptr<QPrinter> m_skriver;
    QLabel* m_panel[3] = {};
    int m_hjulrest = 0;
    // The keys pressed in this window and not yet let go.
    QSet<int> m_trykteTaster;
    // The last of those keys let go, and when (the window system's time of the event).
    struct Slipp {
        int tast = 0;
        quint64 tid = 0;
    } m_sisteSlipp;
};
