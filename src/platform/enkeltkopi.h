#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One copy of the program per data folder. Two copies on one folder would both hand out order
// and invoice numbers and overwrite each other's edits, so the first takes a lock file in the
// folder and the second is told who holds it. A lock left by a copy that was killed is taken
// over. The first copy also listens, so that the second can ask it to bring its window forward.
class Enkeltkopi : public QObject {
    Q_OBJECT

public:
    explicit Enkeltkopi(const QString& datamappe, QObject* forelder = nullptr);
    ~Enkeltkopi() override;

    // Takes the folder for this process. False when another running copy holds it; then
    // holderPid() and holderMaskin() say which. A folder that does not exist yet is made (the
    // first start makes it anyway); one that cannot be made or written is not locked, and true
    // is returned: start-up then reports the folder itself.
    bool ta();

    // The lock file's name in the data folder: a backup leaves it out.
    static QString lasfilnavn();

    qint64 holderPid() const { return m_pid; }
    QString holderMaskin() const { return m_maskin; }
    // "Kornavik er allerede åpen på denne datamappen (prosess N på maskin M)."
    QString opptattMelding() const;

    // Asks the copy that holds the folder to bring its window forward. False when it could not
    // be reached.
    bool vekkDenAndre(int ventMs = 3000) const;

signals:
    // Another start on this folder asked this copy to show itself.
    void vekket();

private:
    QString m_mappe;
    std::unique_ptr<QLockFile> m_las;
    std::unique_ptr<QLocalServer> m_tjener;
    qint64 m_pid = 0;
    QString m_maskin;
};
