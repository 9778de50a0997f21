#pragma once

#include <QString>
#include <QUrl>

// Where a listed document is shown. A document is a name, an address and a
// local-file flag: with the flag "TRUE" (in any letter case) the address names
// a file of the program's html folder, otherwise it is a web address.

// True when flag marks the address as a file of the html folder. The flag is
// taken as it stands: no trimming.
bool IsLocalDocument(const QString& flag);

// The file URL of address inside htmlDir. Separators may be '/' or '\\';
// '#', '?' and '%' are parts of the file name. Invalid when address is empty,
// absolute, or leads out of the folder once cleaned.
QUrl LocalDocumentUrl(const QString& htmlDir, const QString& address);

// address as a web address: only http and https with a host are shown inside
// the program; anything else (file:, javascript:, data:...) gives an invalid URL.
QUrl WebDocumentUrl(const QString& address);
