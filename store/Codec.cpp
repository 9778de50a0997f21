#include "store/Codec.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr const char* kCodePage = "GBK";

void appendHex(QString& out, int value)
{
    out += QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

constexpr int hexDigit(char16_t u)
{
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// Value of two hex digits, or of one when second is null; -1 when not hex.
int hexPair(QChar first, QChar second)
{
    const int high = hexDigit(first.unicode());
    if (second.isNull()) {
        return high;
    }
    const int low = hexDigit(second.unicode());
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

namespace {

#include "GbkTable.inc"

// The value of a pair of hex digits by the pair's two character codes
// (first | second << 8); 0x100 and above for a pair that is not hex. One
// lookup per pair, and only the few hundred entries of hex pairs are ever
// touched, so they stay in the cache.
constexpr quint16 kNotHex = 0x100;
constexpr std::array<quint16, 65536> kHexPair = [] {
    // Only the 22 x 22 hex pairs are computed: a compiler counts every step of
    // a constant evaluation, and working out all 65,536 entries one by one
    // takes more steps than clang allows by default.
    constexpr char kHexDigits[] = "0123456789ABCDEFabcdef";
    std::array<quint16, 65536> table{};
    table.fill(kNotHex);
    for (const char first : std::string_view(kHexDigits)) {
        for (const char second : std::string_view(kHexDigits)) {
            table[static_cast<size_t>(first | second << 8)] = static_cast<quint16>(
                hexDigit(static_cast<char16_t>(first)) << 4 | hexDigit(static_cast<char16_t>(second)));
        }
    }
    return table;
}();

constexpr quint8 kPad = 64; // '='
constexpr quint8 kNotBase64 = 0xFF;

// The 6-bit value of an unscrambled character code; kPad for '=', kNotBase64
// for anything else.
constexpr std::array<quint8, 256> kSextet = [] {
    std::array<quint8, 256> table{};
    for (auto& v : table) {
        v = kNotBase64;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<size_t>(static_cast<unsigned char>(kAlphabet[i]))] = static_cast<quint8>(i);
    }
    table['='] = kPad;
    return table;
}();

// The pair at p: its value, or kNotHex or more.
template <class CharT>
inline unsigned hexAt(const CharT* p)
{
    const unsigned first = static_cast<std::make_unsigned_t<CharT>>(p[0]);
    const unsigned second = static_cast<std::make_unsigned_t<CharT>>(p[1]);
    if constexpr (sizeof(CharT) > 1) {
        if ((first | second) > 0xFF) {
            return kNotHex;
        }
    }
    return kHexPair[first | second << 8];
}

// Turns the bytes of the text into UTF-16 through the GBK tables, carrying a
// lead byte from one call to the next.
struct GbkWriter
{
    char16_t* out;
    int lead = 0;

    inline bool put(int b)
    {
        if (lead) {
            if (b < kGbkFirstTrail || b > kGbkLastTrail) {
                return false;
            }
            const char16_t u = kGbkPair[(lead - kGbkFirstLead) * kGbkTrails + (b - kGbkFirstTrail)];
            lead = 0;
            if (u == kGbkInvalid) {
                return false;
            }
            *out++ = u;
            return true;
        }
        const char16_t u = kGbkSingle[b];
        if (u == kGbkLead) {
            lead = b;
            return true;
        }
        if (u == kGbkInvalid) {
            return false;
        }
        *out++ = u;
        return true;
    }
};

// The whole decoding of a stored value in one pass: hex pairs, unscramble,
// Base64, GBK, straight into out (room for (size - 2) / 2 * 3 / 4 characters).
// Returns the number of characters written, or -1 when src is not a
// well-formed stored value: fewer than four characters, a pair that is not
// hex, a character that is not Base64, padding anywhere but at the very end,
// a Base64 length that is not a multiple of four, or bytes that are not GBK.
template <class CharT>
qsizetype decodeStoredValue(const CharT* src, qsizetype size, const quint8* key, qsizetype keyLength, char16_t* out)
{
    if (size < 4) {
        return -1;
    }
    const qsizetype chars = (size - 2) / 2; // a last odd digit is ignored
    if (chars % 4 != 0) {
        return -1;
    }
    const unsigned start = hexAt(src);
    if (start >= kNotHex) {
        return -1;
    }
    int offset = static_cast<int>(start);
    const CharT* p = src + 2;
    qsizetype keyPos = 0;
    GbkWriter gbk{out};
    const qsizetype groups = chars / 4;
    for (qsizetype g = 0; g < groups; ++g) {
        quint8 sextets[4];
        unsigned notHex = 0;
        for (int i = 0; i < 4; ++i, p += 2) {
            const unsigned pair = hexAt(p);
            notHex |= pair;
            const int value = static_cast<int>(pair & 0xFF);
            const int t = value ^ key[keyPos];
            keyPos = keyPos + 1 == keyLength ? 0 : keyPos + 1;
            const int d = t - offset;
            offset = value;
            sextets[i] = kSextet[static_cast<size_t>(d > 0 ? d : d + 255)];
        }
        if (notHex >= kNotHex) {
            return -1;
        }
        if ((sextets[0] | sextets[1] | sextets[2] | sextets[3]) < kPad) {
            const unsigned v =
                unsigned(sextets[0]) << 18 | unsigned(sextets[1]) << 12 | unsigned(sextets[2]) << 6 | sextets[3];
            if (!gbk.put(static_cast<int>(v >> 16)) || !gbk.put(static_cast<int>((v >> 8) & 0xFF))
                || !gbk.put(static_cast<int>(v & 0xFF))) {
                return -1;
            }
            continue;
        }
        // Padding: only in the last group, as "xx==" or "xxx=".
        if (g != groups - 1 || sextets[0] >= kPad || sextets[1] >= kPad) {
            return -1;
        }
        const unsigned v = unsigned(sextets[0]) << 18 | unsigned(sextets[1]) << 12;
        if (sextets[2] == kPad) {
            if (sextets[3] != kPad || !gbk.put(static_cast<int>(v >> 16))) {
                return -1;
            }
        } else if (sextets[2] < kPad && sextets[3] == kPad) {
            const unsigned w = v | unsigned(sextets[2]) << 6;
            if (!gbk.put(static_cast<int>(w >> 16)) || !gbk.put(static_cast<int>((w >> 8) & 0xFF))) {
                return -1;
            }
        } else {
            return -1;
        }
    }
    if (gbk.lead) {
        return -1; // a character cut in two
    }
    return gbk.out - out;
}

// The key as bytes, checked once per call; empty when it cannot be used.
QVarLengthArray<quint8, 32> keyBytes(const QString& key)
{
    QVarLengthArray<quint8, 32> bytes;
    if (!usableKey(key)) {
        return bytes;
    }
    for (const QChar c : key) {
        bytes.append(static_cast<quint8>(c.unicode()));
    }
    return bytes;
}

template <class CharT>
std::optional<QString> decodeToString(const CharT* src, qsizetype size, const QString& key)
{
    // The key is the same for every value a loader decodes: check and convert it once.
    thread_local QString lastKey;
    thread_local QVarLengthArray<quint8, 32> lastKeyBytes;
    if (key != lastKey || lastKeyBytes.isEmpty()) {
        lastKeyBytes = keyBytes(key);
        lastKey = key;
    }
    const QVarLengthArray<quint8, 32>& k = lastKeyBytes;
    if (k.isEmpty() || size < 4) {
        return std::nullopt;
    }
    // Decoded into scratch room first, so that the text is allocated once, at
    // its exact size.
    QVarLengthArray<char16_t, 1024> scratch((size - 2) / 2 / 4 * 3 + 1);
    const qsizetype n = decodeStoredValue(src, size, k.constData(), k.size(), scratch.data());
    if (n < 0) {
        return std::nullopt;
    }
    return QString(reinterpret_cast<const QChar*>(scratch.constData()), n);
}

} // namespace

QString DecodeQuestionText(const QString& instr, const QString& key)
{
    std::optional<QString> text =
        decodeToString(reinterpret_cast<const char16_t*>(instr.constData()), instr.size(), key);
    return text ? *std::move(text) : instr;
}

QString DecodeQuestionText(QByteArrayView instr, const QString& key)
{
    std::optional<QString> text = decodeToString(instr.data(), instr.size(), key);
    return text ? *std::move(text) : QString::fromUtf8(instr);
}
