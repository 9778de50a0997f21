#include "tools/bankbuilder/MakeBank.h"

#include "tools/bankbuilder/BankParser.h"
#include "tools/bankbuilder/BankWriter.h"

BankSource MakeBank(const QString& output, const QStringList& sources)
{
    // Everything is read and checked before the writer touches the disk.
    BankSource source = ParseBankFiles(sources);
    WriteBank(source, output);
    return source;
}
