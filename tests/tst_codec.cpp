// The stored form of question text: round trips through the data module,
// values worked out by hand, and every malformed input the decoder may meet.

#include "store/Codec.h"
#include "store/DataModule.h"

#include <QSet>
#include <QTest>

#include <vector>

namespace {

const QString kKey = QStringLiteral("HoPdLuKa");

QString repeated(const QString& piece, int times)
{
    QString text;
    text.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Every byte value once, then a few runs, so that each 6-bit group and each
// padding case is met.
QByteArray allBytes(int length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    }
    return bytes;
}

} // namespace

class TestCodec : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void encodingsDiffer();
    void storedLength_data();
    void storedLength();

    void handWorkedValue_data();
    void handWorkedValue();
    void unEncryptReads_data();
    void unEncryptReads();
    void unEncryptRejects_data();
    void unEncryptRejects();

    void malformedStaysUnchanged_data();
    void malformedStaysUnchanged();
    void unencodableStaysUnchanged_data();
    void unencodableStaysUnchanged();

    void encodeBufSize_data();
    void encodeBufSize();
    void decodeBufSize_data();
    void decodeBufSize();
    void base64MatchesReference_data();
    void base64MatchesReference();
    void base64DecodeLenient_data();
    void base64DecodeLenient();
    void base64DecodeRejects_data();
    void base64DecodeRejects();

    void decodesEveryShortByteSequenceAsTheConverter();
    void decodesLongerTextsAsTheConverter();

private:
    TDataModuleMain m_dm; // only its codec is used: the connection never opens
};

// ------------------------------------------------------------ round trips

void TestCodec::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");

    const QString chinese = QStringLiteral("企业购入原材料一批，价款10000元，增值税1300元，款项尚未支付。");
    QTest::newRow("chinese") << chinese << chinese;
    QTest::newRow("ascii") << QStringLiteral("Debit: Inventory 10,000; Credit: A/P")
                           << QStringLiteral("Debit: Inventory 10,000; Credit: A/P");
    QTest::newRow("mixed") << QStringLiteral("借：原材料 A 10000（元）＋增值税 13%＝11300￥")
                           << QStringLiteral("借：原材料 A 10000（元）＋增值税 13%＝11300￥");
    QTest::newRow("multi-line") << QStringLiteral("第一行\r\n第二行\n\t缩进的第三行\n")
                                << QStringLiteral("第一行\r\n第二行\n\t缩进的第三行\n");
    QTest::newRow("single byte") << QStringLiteral("A") << QStringLiteral("A");
    QTest::newRow("dash") << QStringLiteral("-") << QStringLiteral("-");
    QTest::newRow("empty reads back as dash") << QString() << QStringLiteral("-");
    const QString longText =
        repeated(QStringLiteral("会计要素包括资产、负债、所有者权益、收入、费用和利润。Assets = L + E.\n"), 600);
    QTest::newRow("long (tens of KB)") << longText << longText;
}

void TestCodec::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);

    const QString stored = m_dm.EcStr(text);
    QVERIFY(stored != text);
    QCOMPARE(m_dm.DcStr(stored), readBack);
}

void TestCodec::encodingsDiffer()
{
    // A fresh start offset per encoding: twenty encodings all alike would mean
    // the offset is fixed (the chance of it by luck is 256^-19).
    const QString text = QStringLiteral("资产负债表");
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString stored = m_dm.EcStr(text);
        QCOMPARE(m_dm.DcStr(stored), text);
        seen.insert(stored);
    }
    QVERIFY(seen.size() > 1);
}

void TestCodec::storedLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");

    // Two hex digits for the start offset and two per Base64 character.
    QTest::newRow("1 byte") << QStringLiteral("A") << 10;
    QTest::newRow("3 bytes") << QStringLiteral("中A") << 10;
    QTest::newRow("4 bytes") << QStringLiteral("中文") << 18;
    QTest::newRow("empty, stored as '-'") << QString() << 10;
}

void TestCodec::storedLength()
{
    QFETCH(QString, text);
    QFETCH(int, length);

    QCOMPARE(m_dm.EcStr(text).size(), length);
}

// ------------------------------------------------------- fixed offsets

void TestCodec::handWorkedValue_data()
{
    QTest::addColumn<QString>("base64");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");

    // Key codes: H 72, o 111, P 80, d 100, L 76, u 117, K 75, a 97.
    //
    // "QQ==" (the Base64 of "A"), start offset 0xF0 = 240:
    //   Q 81: (81 + 240) mod 255 =  66 xor H  72 = 10 -> 0A
    //   Q 81: (81 +  10) mod 255 =  91 xor o 111 = 52 -> 34
    //   = 61: (61 +  52) mod 255 = 113 xor P  80 = 33 -> 21
    //   = 61: (61 +  33) mod 255 =  94 xor d 100 = 58 -> 3A
    // (a modulus of 256 would give 65 xor 72 = 09 for the first character)
    QTest::newRow("QQ==") << QStringLiteral("QQ==") << 0xF0 << QStringLiteral("F00A34213A") << QStringLiteral("A");

    // The same at start offset 0xF6 = 246 gives a pair of value 0 (the
    // malformed cases below put pairs that are not hex in its place):
    //   Q 81: (81 + 246) mod 255 =  72 xor H  72 =  0 -> 00
    //   Q 81: (81 +   0) mod 255 =  81 xor o 111 = 62 -> 3E
    //   = 61: (61 +  62) mod 255 = 123 xor P  80 = 43 -> 2B
    //   = 61: (61 +  43) mod 255 = 104 xor d 100 = 12 -> 0C
    QTest::newRow("QQ==, a pair of value 0")
        << QStringLiteral("QQ==") << 0xF6 << QStringLiteral("F6003E2B0C") << QStringLiteral("A");

    // "u+G8xrv5tKE=" (the GBK bytes of 会计基础 as Base64), start offset 0xC8 = 200;
    // the ninth character takes the key from its first character again:
    //   u 117: (117 + 200) mod 255 =  62 xor H  72 = 118 -> 76
    //   + 43:  ( 43 + 118) mod 255 = 161 xor o 111 = 206 -> CE
    //   G 71:  ( 71 + 206) mod 255 =  22 xor P  80 =  70 -> 46
    //   8 56:  ( 56 +  70) mod 255 = 126 xor d 100 =  26 -> 1A
    //   x 120: (120 +  26) mod 255 = 146 xor L  76 = 222 -> DE
    //   r 114: (114 + 222) mod 255 =  81 xor u 117 =  36 -> 24
    //   v 118: (118 +  36) mod 255 = 154 xor K  75 = 209 -> D1
    //   5 53:  ( 53 + 209) mod 255 =   7 xor a  97 = 102 -> 66
    //   t 116: (116 + 102) mod 255 = 218 xor H  72 = 146 -> 92
    //   K 75:  ( 75 + 146) mod 255 = 221 xor o 111 = 178 -> B2
    //   E 69:  ( 69 + 178) mod 255 = 247 xor P  80 = 167 -> A7
    //   = 61:  ( 61 + 167) mod 255 = 228 xor d 100 = 128 -> 80
    QTest::newRow("u+G8xrv5tKE=") << QStringLiteral("u+G8xrv5tKE=") << 0xC8
                                  << QStringLiteral("C876CE461ADE24D16692B2A780") << QStringLiteral("会计基础");

    // An empty source gives the offset digits alone.
    QTest::newRow("empty source") << QString() << 0x07 << QStringLiteral("07") << QString();
}

void TestCodec::handWorkedValue()
{
    QFETCH(QString, base64);
    QFETCH(int, offset);
    QFETCH(QString, stored);
    QFETCH(QString, text);

    QCOMPARE(EncryptString(base64, kKey, offset), stored);
    if (!base64.isEmpty()) {
        QCOMPARE(UnEncryptString(stored, kKey), base64);
        QCOMPARE(DecodeQuestionText(stored, kKey), text);
        // Hex digits are read in either case, though only upper case is written.
        QCOMPARE(DecodeQuestionText(stored.toLower(), kKey), text);
    }
}

void TestCodec::unEncryptReads_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("plain");

    QTest::newRow("upper-case") << QStringLiteral("F00A34213A") << QStringLiteral("QQ==");
    QTest::newRow("lower-case") << QStringLiteral("f00a34213a") << QStringLiteral("QQ==");
    QTest::newRow("mixed case") << QStringLiteral("F00a34213A") << QStringLiteral("QQ==");
    QTest::newRow("odd length, last digit ignored") << QStringLiteral("F00A34213A7") << QStringLiteral("QQ==");
    // "F0" is the offset 240; the lone "A" is the value 10: 10 xor H 72 = 66,
    // not above 240, so the code is 66 + 255 - 240 = 81, "Q".
    QTest::newRow("three characters, one-digit pair") << QStringLiteral("F0A") << QStringLiteral("Q");
    QTest::newRow("five characters") << QStringLiteral("F00A3") << QStringLiteral("Q");
}

void TestCodec::unEncryptReads()
{
    QFETCH(QString, source);
    QFETCH(QString, plain);

    QCOMPARE(UnEncryptString(source, kKey), plain);
}

void TestCodec::unEncryptRejects_data()
{
    QTest::addColumn<QString>("source");

    QTest::newRow("empty") << QString();
    QTest::newRow("one digit") << QStringLiteral("F");
    QTest::newRow("offset only") << QStringLiteral("F0");
    QTest::newRow("bad offset") << QStringLiteral("G00A");
    QTest::newRow("bad pair") << QStringLiteral("F00AZZ213A");
    QTest::newRow("sign in a pair") << QStringLiteral("F0+A");
    QTest::newRow("space in a pair") << QStringLiteral("F0 A");
}

void TestCodec::unEncryptRejects()
{
    QFETCH(QString, source);

    QVERIFY_THROWS_EXCEPTION(EConvertError, UnEncryptString(source, kKey));
}

// ------------------------------------------------- failures stay quiet

void TestCodec::malformedStaysUnchanged_data()
{
    QTest::addColumn<QString>("stored");

    QTest::newRow("empty") << QString();
    QTest::newRow("dash") << QStringLiteral("-");
    QTest::newRow("two digits") << QStringLiteral("AB");
    QTest::newRow("non-hex pair") << QStringLiteral("F00AZZ213A");
    // "F6003E2B0C" reads as "A" (see the hand-worked values): a pair that is
    // not hex in place of its "00" must not be read as 0, nor as anything else.
    QTest::newRow("non-hex first digit") << QStringLiteral("F6G03E2B0C");
    QTest::newRow("non-hex second digit") << QStringLiteral("F60G3E2B0C");
    QTest::newRow("blank in a pair") << QStringLiteral("F6 03E2B0C");
    // U+3030 and '0' side by side hold the bytes of "00".
    QTest::newRow("character beyond U+00FF in a pair")
        << (QStringLiteral("F6") + QChar(0x3030) + QStringLiteral("03E2B0C"));
    QTest::newRow("odd garbage") << QStringLiteral("xyz");
    QTest::newRow("plain chinese") << QStringLiteral("这不是密文");
    // Scrambles that unscramble fine but whose content is not what the
    // encoder writes.
    QTest::newRow("not Base64 at all") << EncryptString(QStringLiteral("hello, world"), kKey, 0x31);
    QTest::newRow("length not a multiple of 4") << EncryptString(QStringLiteral("QUJDR"), kKey, 0x31);
    QTest::newRow("pad inside") << EncryptString(QStringLiteral("Q=JD"), kKey, 0x31);
    QTest::newRow("outside the alphabet") << EncryptString(QStringLiteral("QU@D"), kKey, 0x31);
    QTest::newRow("three pads") << EncryptString(QStringLiteral("Q==="), kKey, 0x31);
    QTest::newRow("pads only") << EncryptString(QStringLiteral("===="), kKey, 0x31);
    // Well-formed Base64 of bytes that are no GBK text.
    QTest::newRow("bad GBK trail byte") << EncryptString(QString::fromLatin1(QByteArray("\x81\x20").toBase64()), kKey,
                                                         0x31);
    QTest::newRow("dangling GBK lead byte")
        << EncryptString(QString::fromLatin1(QByteArray("ab\xD6").toBase64()), kKey, 0x31);
}

void TestCodec::malformedStaysUnchanged()
{
    QFETCH(QString, stored);

    QString text;
    try {
        text = m_dm.DcStr(stored);
    } catch (...) {
        QFAIL("DcStr raised");
    }
    QCOMPARE(text, stored);
}

void TestCodec::unencodableStaysUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");

    QTest::newRow("emoji") << QStringLiteral("😀") << kKey;
    QTest::newRow("emoji inside chinese") << QStringLiteral("资产😀负债") << kKey;
    QTest::newRow("lone high surrogate at the end") << (QStringLiteral("借方") + QChar(0xD83D)) << kKey;
    QTest::newRow("lone low surrogate") << (QChar(0xDE00) + QStringLiteral("贷方")) << kKey;
    QTest::newRow("empty key") << QStringLiteral("资产") << QString();
}

void TestCodec::unencodableStaysUnchanged()
{
    QFETCH(QString, text);
    QFETCH(QString, key);

    QCOMPARE(EncodeQuestionText(text, key), text);
    QCOMPARE(DecodeQuestionText(text, key), text);
}

// --------------------------------------------------------------- Base64

void TestCodec::encodeBufSize_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("chars");

    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 4;
    QTest::newRow("2") << 2 << 4;
    QTest::newRow("3") << 3 << 4;
    QTest::newRow("4") << 4 << 8;
    QTest::newRow("6") << 6 << 8;
    QTest::newRow("7") << 7 << 12;
}

void TestCodec::encodeBufSize()
{
    QFETCH(int, bytes);
    QFETCH(int, chars);

    QCOMPARE(Base64EncodeBufSize(bytes), chars);
}

void TestCodec::decodeBufSize_data()
{
    QTest::addColumn<QByteArray>("base64");
    QTest::addColumn<int>("bytes");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("no padding") << QByteArray("QUJD") << 3;
    QTest::newRow("one '='") << QByteArray("QUI=") << 2;
    QTest::newRow("two '='") << QByteArray("QQ==") << 1;
    QTest::newRow("two groups, two '='") << QByteArray("QUJDRA==") << 4;
    QTest::newRow("one character") << QByteArray("Q") << 0;
    QTest::newRow("partial group") << QByteArray("QUJDRA") << 4;
    QTest::newRow("padding alone") << QByteArray("==") << 0;
}

void TestCodec::decodeBufSize()
{
    QFETCH(QByteArray, base64);
    QFETCH(int, bytes);

    QCOMPARE(Base64DecodeBufSize(base64.constData(), static_cast<int>(base64.size())), bytes);
}

void TestCodec::base64MatchesReference_data()
{
    QTest::addColumn<QByteArray>("bytes");

    for (int length : {0, 1, 2, 3, 4, 5, 256, 1000}) {
        QTest::addRow("%d bytes", length) << allBytes(length);
    }
}

void TestCodec::base64MatchesReference()
{
    QFETCH(QByteArray, bytes);

    const QByteArray encoded = Base64Encode(bytes.constData(), static_cast<int>(bytes.size()));
    QCOMPARE(encoded, bytes.toBase64());

    // Decoded into a buffer of exactly the announced size, so that a write
    // past it shows under the address sanitizer.
    const int size = Base64DecodeBufSize(encoded.constData(), static_cast<int>(encoded.size()));
    QCOMPARE(size, bytes.size());
    std::vector<char> buffer(static_cast<size_t>(size));
    const int written = Base64Decode(encoded.constData(), static_cast<int>(encoded.size()), buffer.data());
    QCOMPARE(QByteArray(buffer.data(), written), bytes);
}

void TestCodec::base64DecodeLenient_data()
{
    QTest::addColumn<QByteArray>("base64");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("characters after the last group") << QByteArray("QUJDRA") << QByteArray("ABC");
    QTest::newRow("one character after the last group") << QByteArray("QUJDR") << QByteArray("ABC");
    QTest::newRow("too short for a group") << QByteArray("QQ=") << QByteArray();
    QTest::newRow("'=' inside counts as 0") << QByteArray("QQ=A") << QByteArray("A\0\0", 3);
    QTest::newRow("'@' counts as 0") << QByteArray("Q@==") << QByteArray("@");
    QTest::newRow("pads after a partial group") << QByteArray("QUJDREVG=") << QByteArray("ABCDE");
}

void TestCodec::base64DecodeLenient()
{
    QFETCH(QByteArray, base64);
    QFETCH(QByteArray, bytes);

    const int size = Base64DecodeBufSize(base64.constData(), static_cast<int>(base64.size()));
    QVERIFY(size >= 0);
    std::vector<char> buffer(static_cast<size_t>(size));
    const int written = Base64Decode(base64.constData(), static_cast<int>(base64.size()), buffer.data());
    QVERIFY(written <= size);
    QCOMPARE(QByteArray(buffer.data(), written), bytes);
}

void TestCodec::base64DecodeRejects_data()
{
    QTest::addColumn<QByteArray>("base64");

    QTest::newRow("three pads") << QByteArray("Q===");
    QTest::newRow("four pads") << QByteArray("====");
    QTest::newRow("space") << QByteArray("QU D");
    QTest::newRow("beyond 'z'") << QByteArray("QU{D");
    QTest::newRow("high byte") << QByteArray("QU\xC8"
                                             "D");
    QTest::newRow("nul") << QByteArray("QU\0D", 4);
}

void TestCodec::base64DecodeRejects()
{
    QFETCH(QByteArray, base64);

    const int size = Base64DecodeBufSize(base64.constData(), static_cast<int>(base64.size()));
    std::vector<char> buffer(static_cast<size_t>(size));
    QVERIFY_THROWS_EXCEPTION(EConvertError,
                             Base64Decode(base64.constData(), static_cast<int>(base64.size()), buffer.data()));
    QVERIFY_THROWS_EXCEPTION(EConvertError, Base64ToStr(base64));
}

// ------------------------------------------- decoder against the converter

namespace {

// What decoding a stored value must give: the converter's reading of the
// bytes, or the stored value unchanged when the bytes are not GBK.
QString expectedDecoding(const QByteArray& bytes, const QString& stored)
{
    try {
        return FromCodePage(bytes);
    } catch (const EConvertError&) {
        return stored;
    }
}

QString storedFormOf(const QByteArray& bytes, int offset)
{
    return EncryptString(QString::fromLatin1(StrToBase64(bytes)), kKey, offset);
}

} // namespace

// Every sequence of one and two bytes, through both ways in (the engine's
// UTF-8 column text and a QString), gives what the system's converter gives.
void TestCodec::decodesEveryShortByteSequenceAsTheConverter()
{
    int mismatches = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = -1; second < 256; ++second) {
            QByteArray bytes(1, static_cast<char>(first));
            if (second >= 0) {
                bytes += static_cast<char>(second);
            }
            const QString stored = storedFormOf(bytes, (first + second + 256) % 256);
            const QString expected = expectedDecoding(bytes, stored);
            const QString fromText = DecodeQuestionText(stored, kKey);
            const QString fromBytes = DecodeQuestionText(QByteArrayView(stored.toLatin1()), kKey);
            if (fromText != expected || fromBytes != expected) {
                if (++mismatches < 5) {
                    qWarning("bytes %s read otherwise than the converter", bytes.toHex(' ').constData());
                }
            }
        }
    }
    QCOMPARE(mismatches, 0);
}

void TestCodec::decodesLongerTextsAsTheConverter()
{
    // Mostly GBK text with a stray byte now and then, so that both sound
    // texts and texts with one fault somewhere are met.
    const QByteArray sound = ToCodePage(QStringLiteral("资产＝负债＋所有者权益 A/B 10% ￥€"));
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int mismatches = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        const int length = 1 + static_cast<int>(next() % 60);
        while (bytes.size() < length) {
            if (next() % 8 == 0) {
                bytes += static_cast<char>(next() & 0xFF);
            } else {
                const int at = static_cast<int>(next() % static_cast<quint32>(sound.size() - 1));
                bytes += sound.mid(at, 2);
            }
        }
        const QString stored = storedFormOf(bytes, static_cast<int>(next() % 256));
        const QString expected = expectedDecoding(bytes, stored);
        if (DecodeQuestionText(stored, kKey) != expected
            || DecodeQuestionText(QByteArrayView(stored.toLatin1()), kKey) != expected) {
            ++mismatches;
        }
    }
    QCOMPARE(mismatches, 0);
}

QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
