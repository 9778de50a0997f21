#include "store/Codec.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <optional>
#include <cstring>
#include <vector>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr const char* kCodePage = "GBK";

void appendHex(QString& out, int value)
{
    out += QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// Value of two hex digits, or of one when second is null; -1 when not hex.
int hexPair(QChar first, QChar second)
{
    const int high = hexDigit(first);
    if (second.isNull()) {
        return high;
    }
    const int low = hexDigit(second);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Every scrambled value must fit in one pair of hex digits, so the key holds
// characters up to U+00FF only.
bool usableKey(QStringView key)
{
    if (key.isEmpty()) {
        return false;
    }
    for (const QChar c : key) {
        if (c.unicode() == 0 || c.unicode() > 0xFF) {
            return false;
        }
    }
    return true;
}

// Unscrambles src under key, handing each character code to sink in order.
// False for a value of fewer than three characters or a pair that is not hex.
// A value of exactly three characters reads its third as a one-digit pair; in
// a longer value of odd length the last digit is ignored.
template <class Emit>
bool unscramble(QStringView src, QStringView key, Emit&& sink)
{
    if (src.size() < 3 || !usableKey(key)) {
        return false;
    }
    int offset = hexPair(src[0], src[1]);
    if (offset < 0) {
        return false;
    }
    const qsizetype keyLength = key.size();
    qsizetype keyPos = 0;
    qsizetype readPos = 2; // 0-based start of the next pair
    do {
        const int value = hexPair(src[readPos], readPos + 1 < src.size() ? src[readPos + 1] : QChar());
        if (value < 0) {
            return false;
        }
        keyPos = keyPos < keyLength ? keyPos + 1 : 1;
        const int t = value ^ key[keyPos - 1].unicode();
        sink(t > offset ? t - offset : t + 255 - offset);
        offset = value;
        readPos += 2;
    } while (readPos + 1 < src.size()); // stop at or past the last character
    return true;
}

// 6-bit value of a Base64 character between '+' and 'z'; others of that range count as 0.
int sextet(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c < '+' || c > 'z') {
        throw EConvertError("invalid Base64 character");
    }
    return 0;
}

int trailingPads(const char* source, int size)
{
    int pads = 0;
    while (pads < size && source[size - 1 - pads] == '=') {
        ++pads;
    }
    return pads;
}

// Only what the encoder writes: whole groups of four alphabet characters, at
// most two '=' and only at the end.
bool isWellFormedBase64(const QByteArray& text)
{
    static const auto inAlphabet = [] {
        std::array<bool, 256> table{};
        for (const char* c = kAlphabet; *c; ++c) {
            table[static_cast<unsigned char>(*c)] = true;
        }
        return table;
    }();
    const qsizetype size = text.size();
    if (size == 0 || size % 4 != 0) {
        return false;
    }
    qsizetype pads = 0;
    while (pads < 3 && text[size - 1 - pads] == '=') {
        ++pads;
    }
    if (pads > 2) {
        return false;
    }
    for (qsizetype i = 0; i < size - pads; ++i) {
        if (!inAlphabet[static_cast<unsigned char>(text[i])]) {
            return false;
        }
    }
    return true;
}

// One converter per thread: opening the code page's converter costs more than
// converting a question's text. Stateless converters carry nothing from one
// text to the next but their error count, so one that has seen an error is
// made anew (resetting or moving a converter of this code page breaks it).
template <class Converter>
Converter& codePageConverter()
{
    thread_local std::optional<Converter> converter;
    if (!converter || converter->hasError()) {
        converter.reset();
        converter.emplace(kCodePage, QStringConverter::Flag::Stateless);
    }
    return *converter;
}

} // namespace

QString EncryptString(const QString& Source, const QString& Key)
{
    return EncryptString(Source, Key, static_cast<int>(QRandomGenerator::system()->bounded(256)));
}

QString EncryptString(const QString& Source, const QString& Key, int startOffset)
{
    const int keyLength = static_cast<int>(Key.size());
    if (!usableKey(Key)) {
        throw EConvertError("the key is empty or holds a character beyond U+00FF");
    }
    QString result;
    result.reserve(2 + 2 * Source.size());
    int offset = startOffset;
    appendHex(result, offset);
    int keyPos = 0;
    for (QChar c : Source) {
        int value = (c.unicode() + offset) % 255;
        keyPos = keyPos < keyLength ? keyPos + 1 : 1;
        value ^= Key[keyPos - 1].unicode();
        appendHex(result, value);
        offset = value;
    }
    return result;
}

QString UnEncryptString(const QString& Source, const QString& Key)
{
    if (!usableKey(Key)) {
        throw EConvertError("the key is empty or holds a character beyond U+00FF");
    }
    QString result;
    result.reserve(Source.size() / 2);
    if (!unscramble(Source, Key, [&](int code) { result += QChar(static_cast<char16_t>(code)); })) {
        throw EConvertError("'" + Source.left(40).toStdString() + "' is not a valid stored value");
    }
    return result;
}

int Base64EncodeBufSize(int SourceSize)
{
    return (SourceSize + 2) / 3 * 4;
}

int Base64Encode(const char* Source, int SourceSize, char* Output)
{
    const auto* in = reinterpret_cast<const unsigned char*>(Source);
    int out = 0;
    int i = 0;
    for (; i + 3 <= SourceSize; i += 3) {
        const unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        Output[out++] = kAlphabet[(v >> 18) & 63];
        Output[out++] = kAlphabet[(v >> 12) & 63];
        Output[out++] = kAlphabet[(v >> 6) & 63];
        Output[out++] = kAlphabet[v & 63];
    }
    const int rest = SourceSize - i;
    if (rest > 0) {
        unsigned v = in[i] << 16;
        if (rest == 2) {
            v |= in[i + 1] << 8;
        }
        Output[out++] = kAlphabet[(v >> 18) & 63];
        Output[out++] = kAlphabet[(v >> 12) & 63];
        Output[out++] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        Output[out++] = '=';
    }
    return out;
}

QByteArray Base64Encode(const char* Source, int SourceSize)
{
    QByteArray out(Base64EncodeBufSize(SourceSize), Qt::Uninitialized);
    out.resize(Base64Encode(Source, SourceSize, out.data()));
    return out;
}

QByteArray StrToBase64(const QByteArray& Source)
{
    return Base64Encode(Source.constData(), static_cast<int>(Source.size()));
}

QByteArray StrToBase64(const QString& Source)
{
    return StrToBase64(ToCodePage(Source));
}

int Base64DecodeBufSize(const char* Source, int SourceSize)
{
    const int size = SourceSize / 2 + SourceSize / 4;
    if (size == 0) {
        return 0;
    }
    // Padding alone ("==") would give a negative size; no buffer is smaller than empty.
    return std::max(size - trailingPads(Source, SourceSize), 0);
}

int Base64Decode(const char* Source, int SourceSize, char* Output)
{
    const int pads = trailingPads(Source, SourceSize);
    if (pads > 2) {
        throw EConvertError("too much Base64 padding");
    }
    const int capacity = Base64DecodeBufSize(Source, SourceSize);
    const int groups = SourceSize / 4;
    int out = 0;
    for (int g = 0; g < groups; ++g) {
        const char* q = Source + 4 * g;
        const unsigned v = (sextet(q[0]) << 18) | (sextet(q[1]) << 12) | (sextet(q[2]) << 6) | sextet(q[3]);
        const unsigned char bytes[3] = {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                                        static_cast<unsigned char>(v)};
        // The last group gives three, two or one bytes for zero, one or two '='.
        const int count = (g == groups - 1) ? 3 - std::min(pads, 2) : 3;
        for (int b = 0; b < count && out < capacity; ++b) {
            Output[out++] = static_cast<char>(bytes[b]);
        }
    }
    return out;
}

QString Base64Decode(const char* Source, int SourceSize)
{
    std::vector<char> buffer(static_cast<size_t>(std::max(Base64DecodeBufSize(Source, SourceSize), 0)) + 1);
    const int n = Base64Decode(Source, SourceSize, buffer.data());
    return FromCodePage(QByteArray(buffer.data(), n));
}

QString Base64ToStr(const QByteArray& Source)
{
    return Base64Decode(Source.constData(), static_cast<int>(Source.size()));
}

// Both converters are stateless: a stateful one keeps a lone high surrogate or
// a dangling lead byte at the end as "more to come" and drops it without an
// error, which would lose the last character of a text.
QByteArray ToCodePage(const QString& text)
{
    QStringEncoder& encoder = codePageConverter<QStringEncoder>();
    QByteArray bytes = encoder(text);
    if (!encoder.isValid() || encoder.hasError()) {
        throw EConvertError("text cannot be written in the bank's code page");
    }
    return bytes;
}

QString FromCodePage(const QByteArray& bytes)
{
    QStringDecoder& decoder = codePageConverter<QStringDecoder>();
    QString text = decoder(bytes);
    if (!decoder.isValid() || decoder.hasError()) {
        throw EConvertError("bytes are not valid in the bank's code page");
    }
    return text;
}

QString EncodeQuestionText(const QString& instr, const QString& key)
{
    try {
        const QString text = instr.isEmpty() ? QStringLiteral("-") : instr;
        return EncryptString(QString::fromLatin1(StrToBase64(text)), key);
    } catch (const std::exception&) {
        return instr;
    }
}

QString DecodeQuestionText(const QString& instr, const QString& key)
{
    try {
        // Unscramble straight into bytes: a stored value holds Base64 only, so
        // any code above 127 already shows that instr is not one.
        QByteArray base64;
        base64.reserve(instr.size() / 2);
        bool ascii = true;
        const bool read = unscramble(instr, key, [&](int code) {
            ascii = ascii && code < 128;
            base64.append(static_cast<char>(code));
        });
        if (!read || !ascii || !isWellFormedBase64(base64)) {
            return instr;
        }
        return Base64ToStr(base64);
    } catch (const std::exception&) {
        return instr;
    }
}

QString DecodeQuestionText(QByteArrayView instr, const QString& key)
{
    return DecodeQuestionText(QString::fromUtf8(instr), key);
}
