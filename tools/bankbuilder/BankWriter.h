#pragma once

#include "store/Schema.h"
#include "tools/bankbuilder/BankSource.h"

#include <QString>

// Writes source as a new encrypted bank file at path, question texts in their
// stored form under textKey. The file appears whole or not at all: it is
// written beside path and renamed into place. Raises EDatabaseError.
void WriteBank(const BankSource& source, const QString& path, const QString& password, const QString& textKey);

// The same with the program's settings (database password and text key).
void WriteBank(const BankSource& source, const QString& path);
