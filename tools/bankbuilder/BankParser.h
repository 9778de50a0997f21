#pragma once

#include "tools/bankbuilder/BankSource.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>
#include <vector>

// A fault in a bank source file. The message reads
// "FILE:LINE: field 'KEY': what is wrong", or "FILE:LINE: what is wrong" when
// the line itself is at fault, so that an editor can jump to it.
class EBankSourceError : public std::runtime_error
{
public:
    explicit EBankSourceError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
};

// Reads bank source files (.bank, UTF-8) into one BankSource. Files are read
// in the order given and their rows appended, so a bank may be split over
// several files that refer to each other's ids; those references are checked
// by Finish(), once everything is read. Every fault raises EBankSourceError
// at the first one found.
class BankParser
{
public:
    void ParseFile(const QString& path);
    // The same for text already in memory; fileName is what messages name.
    void ParseText(const QString& text, const QString& fileName);

    // Checks that every chapter, question and sub-question refers to a row
    // that exists, and hands over the bank.
    BankSource Finish();

    struct Location
    {
        QString file;
        int line = 0;
    };

private:
    void parseLines(const std::vector<std::pair<int, QString>>& lines, const QString& fileName);

    BankSource m_source;
    // Where each id was first given, to name both places of a duplicate.
    QHash<QString, Location> m_courseIds;
    QHash<QString, Location> m_chapterIds;
    QHash<QString, Location> m_questionIds;
    QHash<QString, Location> m_subKeys; // question id + '\n' + number
    // Where each row gives the id it refers to, in the order of the rows.
    std::vector<Location> m_chapterCourseAt;
    std::vector<Location> m_questionChapterAt;
    std::vector<Location> m_subQuestionAt;
};

// Reads every file in order and checks the references between them.
BankSource ParseBankFiles(const QStringList& paths);
