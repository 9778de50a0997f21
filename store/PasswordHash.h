#pragma once

#include <QString>

// Login passwords are kept as salted PBKDF2-SHA256 hashes, written as
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
namespace PasswordHash {

QString Hash(const QString& password);
// True when password hashes to stored; false for anything malformed.
bool Verify(const QString& password, const QString& stored);

} // namespace PasswordHash
