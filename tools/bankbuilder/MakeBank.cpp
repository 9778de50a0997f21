#include "tools/bankbuilder/MakeBank.h"

#include "tools/bankbuilder/BankParser.h"
#include "tools/bankbuilder/BankWriter.h"

#include <QFileInfo>

namespace {

// The same file by any spelling of its path (relative, with "..", a link).
bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (!first.exists() || !second.exists()) {
        return first.absoluteFilePath() == second.absoluteFilePath();
    }
    return first.canonicalFilePath() == second.canonicalFilePath();
}

} // namespace

BankSource MakeBank(const QString& output, const QStringList& sources)
{
    // The bank would be written over a source it is being made from.
    for (const QString& source : sources) {
        if (sameFile(output, source)) {
            throw EBankSourceError(
                QStringLiteral("%1:1: this source is also the output file; the bank goes to another file").arg(source));
        }
    }
    // Everything is read and checked before the writer touches the disk.
    BankSource source = ParseBankFiles(sources);
    // A bank without questions would replace a working bank with a useless one.
    if (source.questions.empty()) {
        throw EBankSourceError(QStringLiteral("%1:1: the sources hold no [question]; nothing is written")
                                   .arg(sources.isEmpty() ? QStringLiteral("(no source)") : sources.constLast()));
    }
    WriteBank(source, output);
    return source;
}
