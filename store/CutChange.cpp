#include "store/CutChange.h"

#include "store/Query.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <array>

namespace {

// The journal's header: its magic, then the record count, the checksum
// nonce, the bank's size before the change (in pages), the sector size and
// the page size, each a big-endian 32-bit number. The header fills a sector;
// the records follow, each a page number, the page as it was (encrypted as
// in the bank) and a checksum.
constexpr std::array<unsigned char, 8> kMagic{0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr qint64 kHeaderSize = 28;
constexpr quint32 kRecordsFromSize = 0xffffffff; // written without syncing: the records fill the file

quint32 number(const QByteArray& bytes, qint64 at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The engine's checksum of a journal record: the nonce plus every 200th
// byte of the page, counted back from 200 before its end.
quint32 checksum(quint32 nonce, const QByteArray& page)
{
    quint32 sum = nonce;
    for (qsizetype i = page.size() - 200; i > 0; i -= 200) {
        sum += static_cast<unsigned char>(page[i]);
    }
    return sum;
}

bool powerOfTwo(quint32 n)
{
    return n != 0 && (n & (n - 1)) == 0;
}

} // namespace

TCutChange TCutChange::Find(const QString& bank)
{
    TCutChange change;
    const QString target = QFileInfo(bank).canonicalFilePath();
    change.journal = (target.isEmpty() ? bank : target) + QStringLiteral("-journal");
    QFile file(change.journal);
    // A journal the program may not read, the engine may not either: it says
    // so itself when it reads the bank.
    if (!file.open(QIODevice::ReadOnly)) {
        return change;
    }
    const QByteArray header = file.read(kHeaderSize);
    // An empty journal, or one whose first byte is zero, belongs to a change
    // that never began to write the bank: the engine leaves it be.
    if (header.isEmpty() || header[0] == 0) {
        return change;
    }
    change.state = State::Unreadable;
    if (header.size() < kHeaderSize) {
        change.fault = QStringLiteral("the journal's header is cut short");
        return change;
    }
    if (!header.startsWith(QByteArrayView(reinterpret_cast<const char*>(kMagic.data()), kMagic.size()))) {
        change.fault = QStringLiteral("the journal does not begin as a journal does");
        return change;
    }
    const quint32 records = number(header, 8);
    const quint32 nonce = number(header, 12);
    const quint32 sector = number(header, 20);
    const quint32 pageSize = number(header, 24);
    if (pageSize != TConnection::BankPageSize && pageSize != TConnection::LegacyBankPageSize) {
        change.fault = QStringLiteral("the journal holds pages of %1 bytes").arg(pageSize);
        return change;
    }
    if (!powerOfTwo(sector) || sector < 32 || sector > 65536) {
        change.fault = QStringLiteral("the journal names a sector of %1 bytes").arg(sector);
        return change;
    }
    const qint64 recordSize = qint64{pageSize} + 8;
    const qint64 count = records == kRecordsFromSize ? (file.size() - sector) / recordSize : qint64{records};
    if (file.size() < sector + count * recordSize) {
        change.fault = QStringLiteral("the journal holds fewer pages than its header names");
        return change;
    }
    // Each record as the engine reads it: the engine stops at the first one
    // it cannot read, leaving every page after it as the change left it.
    file.seek(sector);
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray record = file.read(recordSize);
        const QByteArray page = record.mid(4, pageSize);
        if (record.size() != recordSize || number(record, 0) == 0
            || number(record, 4 + pageSize) != checksum(nonce, page)) {
            change.fault = QStringLiteral("page %1 of the journal cannot be read back").arg(i + 1);
            return change;
        }
    }
    change.state = State::Readable;
    change.pageSize = static_cast<int>(pageSize);
    return change;
}
