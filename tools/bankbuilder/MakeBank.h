#pragma once

#include "tools/bankbuilder/BankSource.h"

#include <QString>
#include <QStringList>

// Reads every source file in order and, when all of them are sound, writes
// them as one bank at output with the program's settings (database password,
// text key). Returns the rows written. Raises EBankSourceError for a fault in
// a source and EDatabaseError when the bank cannot be written; either way the
// file at output is left as it was.
BankSource MakeBank(const QString& output, const QStringList& sources);
